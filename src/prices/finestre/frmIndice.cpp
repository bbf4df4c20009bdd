/*
 * Shows one of three selectors in a single dialog: the chapter tree of a tariff, a plain list, or
 * a button that steps a colour. CaricaCapitoli fills the tree and a parallel list of folder paths,
 * both in depth-first order, so one row number serves for both; Prepara then picks the part to
 * show and clears the answer. Moving in the tree runs EntraRiga, which passes the chapter to the
 * caller's hook or keeps it as the answer. Conferma and Annulla write the answer and hide the
 * window, leaving the loaded tree in place.
 */
#include "prices/finestre/frmIndice.h"

#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/RegistroFinestre.h"
#include "core/StatoProgramma.h"
#include "prices/finestre/GriglieTariffa.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

VELMIRAN_REGISTRA_FINESTRA(frmIndice)

namespace {

// The items of the tree in the order the user walks it (depth first).
void Visita(QStandardItem* item, QList<QStandardItem*>& elementi)
{
    for (int r = 0; r < item->rowCount(); ++r) {
        // A parent goes in before its children: A with A1 and A2, followed by B, gives A 0, A1 1,
        // A2 2, B 3, the same numbering percorsi_ uses.
        elementi << item->child(r);
        Visita(item->child(r), elementi);
    }
}

QList<QStandardItem*> Elementi(QStandardItemModel* modello)
{
    QList<QStandardItem*> elementi;
    if (modello)
        Visita(modello->invisibleRootItem(), elementi);
    return elementi;
}

} // namespace

frmIndice::frmIndice(QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmIndice"));
    setWindowTitle(QStringLiteral("Selezionare la Tabella"));
    auto* v = new QVBoxLayout(this);
    auto* pulsanti = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("O. K."), this);
    ok_->setObjectName(QStringLiteral("cmdIndice(0)"));
    annulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    annulla_->setObjectName(QStringLiteral("cmdIndice(1)"));
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla_);
    v->addLayout(pulsanti);
    albero_ = new QTreeView(this);
    albero_->setObjectName(QStringLiteral("FGrid1"));
    albero_->setHeaderHidden(true);
    albero_->setWordWrap(true);
    albero_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("List1"));
    colore_ = new QPushButton(QStringLiteral("Clic qui per selezionare il colore"), this);
    colore_->setObjectName(QStringLiteral("cmdIndice(2)"));
    colore_->setMinimumHeight(TwipsInPixel(2400));
    v->addWidget(albero_, 1);
    v->addWidget(lista_, 1);
    v->addWidget(colore_, 1);
    connect(ok_, &QPushButton::clicked, this, &frmIndice::Conferma);
    connect(annulla_, &QPushButton::clicked, this, &frmIndice::Annulla);
    connect(colore_, &QPushButton::clicked, this, &frmIndice::CambiaColore);
    connect(albero_, &QTreeView::doubleClicked, this, &frmIndice::Conferma);
    connect(lista_, &QListWidget::itemDoubleClicked, this, &frmIndice::Conferma);
    resize(TwipsInPixel(4500), TwipsInPixel(3500));
    // An empty mode is neither tree nor list, so the window starts with the colour button until a
    // caller prepares it.
    Prepara(QString());
}

void frmIndice::CaricaCapitoli(const QString& tariffa, const AlberoCapitoli& albero)
{
    delete modello_;
    modello_ = ModelloCapitoli(albero, this);
    albero_->setModel(modello_);
    // Connected after setModel, which gives the view a new selection model; a connection to the
    // previous one would no longer report the moves.
    connect(albero_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        const QList<QStandardItem*> elementi = Elementi(modello_);
        EntraRiga(int(elementi.indexOf(modello_->itemFromIndex(i))));
    });
    albero_->expandAll();
    percorsi_.clear();
    for (QStandardItem* e : Elementi(modello_))
        percorsi_ << e->data(Qt::UserRole).toString();
    setWindowTitle(tariffa + QStringLiteral(": Capitoli e SottoCapitoli"));
}

// A negative riga starts from the top. With the paths "", "" and "A", rows 0, 1 and 2 give 2.
int frmIndice::RigaCapitolo(int riga) const
{
    for (int r = std::max(0, riga); r < percorsi_.size(); ++r) {
        if (!percorsi_.at(r).isEmpty())
            return r;
    }
    return -1;
}

// Leading backslashes and case are ignored, so "\Opere" finds "opere"; an empty path matches the
// first grouping row, if there is one.
int frmIndice::RigaDelPercorso(const QString& percorso) const
{
    QString p = percorso;
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    for (int r = 0; r < percorsi_.size(); ++r) {
        if (percorsi_.at(r).compare(p, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

void frmIndice::Prepara(const QString& modo, const QString& capitoloCorrente)
{
    modo_ = modo;
    RispostaSelettore.clear();
    const bool capitoli = modo == QLatin1String("frmPrezzi") || modo == QLatin1String("frmTariffe");
    const bool elenco = modo == QLatin1String("crono") || modo == QLatin1String("quadro");
    albero_->setVisible(capitoli);
    lista_->setVisible(elenco);
    colore_->setVisible(!capitoli && !elenco);
    if (capitoli) {
        const int riga = RigaDelPercorso(capitoloCorrente);
        const QList<QStandardItem*> elementi = Elementi(modello_);
        if (riga >= 0 && riga < elementi.size()) {
            // Signals are blocked so that placing the tree on the current chapter is not taken for
            // the user's choice and does not call CapitoloScelto.
            const QSignalBlocker blocco(albero_->selectionModel());
            albero_->setCurrentIndex(elementi.at(riga)->index());
        }
        // Heights are in twips, 300 a row over a base of 600: 10 rows ask for 3600, and from 28
        // rows on the limit of 9000 holds.
        resize(TwipsInPixel(TariffaCorrente == QLatin1String("Milano 10") ? 7000 : 4500),
               TwipsInPixel(std::min<int>(9000, 600 + 300 * int(percorsi_.size()))));
        albero_->setFocus();
    } else if (elenco) {
        if (modo == QLatin1String("crono")) {
            setWindowTitle(QStringLiteral("Modifica Mesi e/o sue partizioni"));
            resize(width(), TwipsInPixel(1800));
        }
        if (lista_->count() > 0)
            lista_->setCurrentRow(0);
        lista_->setFocus();
    } else {
        setWindowTitle(QStringLiteral("Cambia colore alla pagina degli articoli"));
    }
}

void frmIndice::EntraRiga(int riga)
{
    const int r = RigaCapitolo(riga);
    if (r < 0)
        return;
    if (r != riga) {
        const QList<QStandardItem*> elementi = Elementi(modello_);
        // Without the block this move would enter EntraRiga again through currentChanged and
        // report the chapter twice.
        const QSignalBlocker blocco(albero_->selectionModel());
        albero_->setCurrentIndex(elementi.at(r)->index());
    }
    const QString percorso = percorsi_.at(r);
    if (modo_ == QLatin1String("frmPrezzi") || modo_ == QLatin1String("frmTariffe")) {
        if (CapitoloScelto)
            CapitoloScelto(percorso);
    } else {
        RispostaSelettore = percorso;
    }
}

void frmIndice::Conferma()
{
    RispostaSelettore = QStringLiteral("/");
    hide();
    QDialog::done(QDialog::Accepted);
}

void frmIndice::Annulla()
{
    RispostaSelettore.clear();
    hide();
    QDialog::done(QDialog::Rejected);
}

void frmIndice::CambiaColore()
{
    // ColoreIniziale is only read here: the next click steps further if the caller has stored the
    // new colour in it.
    const int c = ColoreSuccessivo(ColoreIniziale);
    if (ColoreScelto)
        ColoreScelto(c);
}

QString frmIndice::ImpostaCrono(int indice, int valore)
{
    if (indice == 2)
        return QStringLiteral("1");
    if (valore <= 0)
        return QString();
    // With indice 1 a valore of 45 becomes "30"; with indice 0 it stays "45".
    return QString::number(indice == 1 ? std::min(valore, 30) : valore);
}

void frmIndice::closeEvent(QCloseEvent* evento)
{
    // Only hidden: the price-list window keeps using the chapter tree.
    evento->ignore();
    // Annulla also clears the answer, so closing from the title bar counts as a cancel.
    Annulla();
}
