// The worksheet's share of the main window's side panel and status panels: the chapter list with
// its tooltips, the article list (a model over the bill's items, bound while the bill is shown),
// the current article's text and the amounts under the sheet.

#include "worksheet/finestre/FrmDati.h"

#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "core/finestre/BarraStatoQuieta.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/CorrenteDalFoglio.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/finestre/PannelloArticoli.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>

QString SuggerimentoCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& capitolo)
{
    QString testo;
    if (!gruppo.isEmpty())
        testo += QStringLiteral("(G)") + gruppo + QStringLiteral("  ");
    if (!sottogruppo.isEmpty())
        testo += QStringLiteral("(Sg)") + sottogruppo + QStringLiteral("  ");
    if (!gruppo.isEmpty() || !sottogruppo.isEmpty())
        testo += QStringLiteral("(C)");
    return testo + (capitolo.isEmpty() ? QStringLiteral("Senza Titolo") : capitolo);
}

namespace {

// The reduced text the user keeps for a price-list article in the tariff's side file; the last
// one read is kept, so moving within an article reads no file.
QString RidottoTariffaPannello(const QString& tariffa, const QString& codice, const QString& ridotto)
{
    static QString chiave, valore;
    const QString nuova = tariffa + QLatin1Char('\t') + codice + QLatin1Char('\t') + ridotto;
    if (nuova == chiave)
        return valore;
    chiave = nuova;
    valore.clear();
    ConservaValore<QString> corrente(TariffaCorrente);
    TariffaCorrente = tariffa;
    QString letto;
    Messaggi messaggi;
    if (GestisceRidottiIncidenze(letto, codice, 0, 0, messaggi))
        valore = letto;
    return valore;
}

} // namespace

QString TestoArticoloPannello(const TabellaVoci& voci, int voce)
{
    if (voce < 1 || voce >= voci.Righe())
        return {};
    QString testo = voci.Cella(voce, ColTestoRidotto);
    const QString tariffa = voci.Cella(voce, ColTariffa);
    if (!testo.isEmpty() && !tariffa.isEmpty() && tariffa != QLatin1String("Prezzi Interni")) {
        const QString np = voci.Cella(voce, ColNuovoPrezzo).trimmed();
        const QString ridotto =
            RidottoTariffaPannello(tariffa, np.isEmpty() ? voci.Cella(voce, ColArticolo).trimmed() : np, testo);
        if (!ridotto.isEmpty())
            testo = ridotto;
    }
    if (testo.isEmpty())
        testo = voci.Cella(voce, ColTesto);
    // A line break is stored as two characters of code 4 (most texts hold none).
    if (testo.contains(QChar(4)))
        testo.replace(QStringLiteral("\x04\x04"), QStringLiteral("\n"));
    return testo;
}

void FrmDati::RiempiePannelloLaterale()
{
    frmMDI* m = FinestraPrincipale();
    QTableWidget* lista = m ? m->ListaCapitoli() : nullptr;
    if (!lista)
        return;
    QObject::disconnect(lista, nullptr, this, nullptr);
    const int n = dati_.righi.nSub();
    // One chapter at a time: a drag over the list selects no more than one row.
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setRowCount(n);
    lista->setColumnCount(1);
    for (int k = 1; k <= n; ++k) {
        const QStringList etichette = motore_->EtichetteCapitolo(k, {});
        // The labels stand " /" and "/" for an empty group, sub-group or title.
        auto parte = [&](int i) {
            const QString t = etichette.value(i);
            return t.trimmed() == QLatin1String("/") ? QString() : t;
        };
        auto* voce = new QTableWidgetItem(QStringLiteral("%1  %2").arg(k).arg(parte(3)));
        voce->setToolTip(SuggerimentoCapitolo(parte(1), parte(2), parte(3)));
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        lista->setItem(k - 1, 0, voce);
    }
    lista->resizeRowsToContents();
    PreparaListaCapitoliDalFoglio(*lista);
    if (dati_.CapitoloAttivo >= 1)
        lista->setCurrentCell(dati_.CapitoloAttivo - 1, 0);
    connect(lista, &QTableWidget::cellClicked, this, [this](int riga, int) {
        ApreCapitolo(riga + 1);
        FuocoAlFoglio();
    });
}

PannelloArticoli* FrmDati::PannelloLaterale()
{
    if (!pannello_ && motore_)
        pannello_ = new PannelloArticoli(*this, motore_->voci);
    if (pannello_ && SlotCorrente == slot_)
        if (frmMDI* m = FinestraPrincipale())
            pannello_->Collega(m->ArticoliCapitolo(), m->SommeParziali(), m->TestoArticolo());
    return pannello_;
}

void FrmDati::GrigliaSub()
{
    PannelloArticoli* p = motore_ ? PannelloLaterale() : nullptr;
    if (!p)
        return;
    const int k = dati_.CapitoloAttivo;
    const int primo = dati_.UltimoArticoloCapitolo.value(k - 1) + 1;
    const int ultimo = std::min(dati_.UltimoArticoloCapitolo.value(k), motore_->voci.Righe() - 1);
    const bool altroCapitolo = p->Modello().PrimaVoce() != primo;
    if (!selezioneRinviabile_ && p->RinviateSulleStesseVoci(primo, ultimo)) {
        // A chapter opened in this turn and the cursor moved in it: the list scrolls first, so
        // that the refresh learns the rows the next paint shows, not those scrolled past.
        p->SelezionaGrigliaPrezzi(dati_.ArticoloAttivo);
        p->Aggiorna(primo, ultimo);
        return;
    }
    p->Aggiorna(primo, ultimo);
    if (altroCapitolo)
        p->ImportiParzialiGrigliaSub();
    p->SelezionaGrigliaPrezzi(dati_.ArticoloAttivo, selezioneRinviabile_);
}

MisureFoglioPannello FrmDati::MisurePannello()
{
    if (!foglio_ || !picScrol_)
        return {};
    MisureFoglioPannello m;
    m.colonna1 = static_cast<int>(std::ceil(foglio_->Colonne()[1] * foglio_->UnitaX()));
    m.colonna6 = foglio_->LarghezzaFoglio();
    m.sinistraScorrimento = sinistraScorrimento_ < 0 ? m.colonna6 : sinistraScorrimento_;
    m.larghezzaScorrimento = picScrol_->width();
    return m;
}

void FrmDati::SpostaScorrimento(int sinistra)
{
    if (!foglio_ || !picScrol_)
        return;
    // The sheet is cut at the bar: what lies right of it is under the widened panel.
    sinistra = std::clamp(sinistra, 0, foglio_->LarghezzaFoglio());
    sinistraScorrimento_ = sinistra;
    foglio_->setFixedWidth(sinistra);
    if (cmdHelp_)
        cmdHelp_->move(sinistra, cmdHelp_->y());
    resize(sinistra + picScrol_->width(), height());
}

void FrmDati::OrdinaGrigliaSub()
{
    // The list shows the chapter's items in item order; the current article is selected again.
    QScopedValueRollback<bool> aggiornamento(AggiornamentoGriglia, true);
    GrigliaSub();
}

void FrmDati::PannelloNormale()
{
    if (frmMDI* m = FinestraPrincipale(); m && SlotCorrente == slot_)
        m->RegolaPicDes(0);
}

void FrmDati::ScriveRigoSotto()
{
    frmMDI* m = FinestraPrincipale();
    if (!m || SlotCorrente != slot_)
        return;
    // The article list follows every change of the bill and every move of the cursor: its
    // rows read the items when painted, so this costs the rows shown, not the chapter.
    GrigliaSub();
    DisponeBarraSuperiore();
    // One walk over the chapters before for the strip and the article's progressive amounts.
    const std::array<double, 4> importi = motore_->ImportiFoglio(dati_.CapitoloAttivo);
    ScriveImportiFoglio(importi);
    ScriveResto();
    if (pannello_)
        pannello_->MostraTesto(TestoArticoloPannello(motore_->voci, dati_.ArticoloAttivo));
    const QStringList articolo = motore_->PannelliArticolo(dati_.ArticoloAttivo, dati_.CapitoloAttivo, importi);
    for (int i = 1; i <= 7; ++i)
        if (QLabel* p = m->Pannello(i))
            TestoPannelloBarraQuieta(*p, articolo.value(i - 1));
    const TotaliPannelli totali = motore_->CalcolaTotaliSotto();
    const int numeri[] = {9, 11, 12, 13, 14};
    for (int i = 0; i < 5; ++i)
        if (QLabel* p = m->Pannello(numeri[i]))
            TestoPannelloBarraQuieta(*p, totali.pannelli.value(i));
}
