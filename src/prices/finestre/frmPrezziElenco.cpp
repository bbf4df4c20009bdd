// The price-list window in its "elenco" mode: the price-list document's list on the right,
// the selected article added to it first, and at closing the added articles merged into the
// document's item table in code order.

#include "core/Grafica.h"
#include "core/finestre/ListaBreve.h"
#include "core/finestre/Interfaccia.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

class ModelloElencoFinestraPrezzi : public QAbstractTableModel {
public:
    ModelloElencoFinestraPrezzi(const ListaArticoliElenco& lista, QObject* genitore)
        : QAbstractTableModel(genitore)
        , lista_(lista)
    {
    }
    void Aggiorna()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& g = QModelIndex()) const override
    {
        return g.isValid() ? 0 : int(lista_.Righe().size());
    }
    int columnCount(const QModelIndex& g = QModelIndex()) const override { return g.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!i.isValid() || i.row() >= lista_.Righe().size())
            return {};
        const RigaElenco& r = lista_.Righe().at(i.row());
        if (ruolo == Qt::DisplayRole) {
            switch (i.column()) {
            case 0: return r.numero;
            case 1: return r.codice;
            case 2: return r.unita;
            default: return QString(r.testo).replace(QChar(2), QLatin1Char(' '));
            }
        }
        // The articles added here, in yellow as in the chapter's list.
        if (ruolo == Qt::BackgroundRole && r.Aggiunta())
            return ColoreQB(14);
        return {};
    }

private:
    const ListaArticoliElenco& lista_;
};

} // namespace

QTableView* frmPrezzi::CostruisceElenco()
{
    if (vistaElenco_)
        return vistaElenco_;
    QTableView* listaCapitolo = ListaCapitolo(); // the document's list goes right under it
    vistaElenco_ = new QTableView(destra_);
    vistaElenco_->setObjectName(QStringLiteral("ListaArticoliElenco"));
    vistaElenco_->setModel(new ModelloElencoFinestraPrezzi(elenco_, this));
    vistaElenco_->verticalHeader()->hide();
    vistaElenco_->horizontalHeader()->hide();
    vistaElenco_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vistaElenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    vistaElenco_->setAcceptDrops(true);
    vistaElenco_->viewport()->installEventFilter(this);
    vistaElenco_->hide();
    // Right under the chapter's list, in its place.
    auto* vd = static_cast<QBoxLayout*>(destra_->layout());
    vd->insertWidget(vd->indexOf(listaCapitolo) + 1, vistaElenco_);
    if (filtroComandi_) {
        vistaElenco_->viewport()->installEventFilter(filtroComandi_);
        vistaElenco_->installEventFilter(filtroComandi_);
        connect(vistaElenco_, &QTableView::doubleClicked, this,
                [this](const QModelIndex& i) { ApreArticoloLista(true, i.row()); });
    }
    return vistaElenco_;
}

void frmPrezzi::PreparaElenco()
{
    if (modo_ != QLatin1String("elenco"))
        return;
    // The document's list instead of the chapter's: no new prices, no editing here.
    cmdInserisce_->setText(QStringLiteral("&Aggiunge all'Elenco"));
    for (QPushButton* p : {cmdNP_, cmdSalva_, cmdEdita_}) {
        p->setText(QString());
        p->setEnabled(false);
    }
    ListaCapitolo()->hide();
    CostruisceElenco()->show();
    vistaElenco_->setColumnHidden(0, true);
    vistaElenco_->setColumnWidth(1, TwipsInPixel(10000));
    if (TariffaCorrente == Archivi::PrezziInterni || elenco_.Righe().isEmpty()) {
        TariffaCorrente.clear();
        ArticoloCorrente.clear();
    }
    AggiornaElenco();
}

void frmPrezzi::AggiornaElenco()
{
    if (!vistaElenco_)
        return; // the model reads the list when the view is built
    static_cast<ModelloElencoFinestraPrezzi*>(vistaElenco_->model())->Aggiorna();
    if (elenco_.Selezionata() >= 0)
        vistaElenco_->selectRow(elenco_.Selezionata());
}

void frmPrezzi::AggiungeAllElenco()
{
    const QString rifiuto = elenco_.ControllaArticolo(RigCod, TariffaCorrente);
    if (!rifiuto.isEmpty()) {
        Avvisa(this, rifiuto);
        return;
    }
    if (PercorsoTariffa.isEmpty() || TrovaPercorso(PercorsoTariffa).isEmpty()) {
        Avvisa(this, MessaggiLista::NonRegistrato);
        return;
    }
    // The long text handed over as it stands in the archive: the clipboard is left alone.
    int inizio = 0, lunghezza = 0;
    const QString testo = IntervalloParteArticolo(testo_.Testo(), RigCod, 2, inizio, lunghezza)
        ? testo_.Testo().mid(inizio, lunghezza)
        : QString();
    elenco_.AggiungeRiga(RigCod, TariffaCorrente, testo);
    AggiornaElenco();
}

void frmPrezzi::ConsegnaElenco()
{
    if (modo_ != QLatin1String("elenco") || contesto_.slot < 1 || TariffaCorrente == Archivi::Analisi
        || ModoScambio.isEmpty() || !TabellaVociEsterna())
        return;
    elenco_.UnisceInTabella(*TabellaVociEsterna());
}
