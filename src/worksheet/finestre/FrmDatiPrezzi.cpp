// The worksheet's two ways of taking articles from the price lists: the price-list window
// (its list inserted when it closes) and the direct insertion of the code typed in the
// current row (Ctrl+I). The insertion itself is InserimentoArticoli.h.

#include "core/finestre/Finestre.h"
#include "core/Percorsi.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmPrezzi.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/operazioni/PrezziInterniComputi.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// Both ways of inserting articles build their options here: direct insertion passes 0 as the
// total, the price-list window passes the one it holds. The lookup shows its messages over the
// given window at each call, and it keeps only the pointer, so the options must not outlive that
// window.
OpzioniInserimento OpzioniDelFoglio(QWidget* finestra, double totaleCorpi)
{
    OpzioniInserimento o;
    o.totaleCorpiDopera = totaleCorpi;
    o.preleva = [finestra](const QString& tariffa, const QString& codice) {
        Messaggi messaggi;
        DatiArticolo d = PrelevaDaiPrezzari(tariffa, codice, messaggi);
        MostraMessaggi(finestra, messaggi);
        return d;
    };
    return o;
}

} // namespace

void FrmDati::RecuperaDatiMancanti()
{
    if (!caricato_ || !motore_)
        return;
    // The row being edited is stored before the engine works on the items, and loaded again
    // afterwards; a copy taken earlier would otherwise be written back over the recovered data.
    Salvarigo(-1);
    Messaggi messaggi;
    OpzioniRecupero o;
    // Messages are gathered across the whole run and shown together, after the wait cursor has
    // ended, instead of one box for each article.
    o.preleva = PrelievoRaccolto(messaggi);
    CursoreAttesa attesa;
    ::RecuperaDatiMancanti(*motore_, 0, 0, o, messaggi);
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    CaricaRigoCorrente();
    AggiornaArticoloAttivo();
    GrigliaSub();
}

// Only the exact text "/" rebuilds the reference list; with any other value the call does nothing.
void FrmDati::ListaArticoloDiRiferimento(const QString& rif)
{
    if (rif != QLatin1String("/"))
        return;
    Messaggi messaggi;
    RicostruisceListaRif(dati_.ListaRif, PrelievoRaccolto(messaggi));
    MostraMessaggi(this, messaggi);
}

void FrmDati::DopoInserimento(int I)
{
    SelezionaRigo(vista_, I, UltimoRigo());
    RidisegnaFoglio();
}

void FrmDati::InserimentoDiretto()
{
    if (!caricato_ || !ControllaOperazione(false))
        return;
    Salvarigo(-1);
    // The engine receives no row number, so the view's current row is copied into the shared data
    // before the insertion.
    dati_.RgAttivo = vista_.RgAttivo;
    Messaggi messaggi;
    const QString modo = ModoScambio;
    ModoScambio = QString(Modo::InsDiretto);
    CursoreAttesa attesa;
    const RisultatoDiretto r = ::InserimentoDiretto(*motore_, OpzioniDelFoglio(this, 0), messaggi);
    attesa.Fine();
    // The former mode word returns before any message appears; an empty one becomes the plain bill
    // mode, so the word is not left empty.
    ModoScambio = modo.isEmpty() ? QString(Modo::Computo) : modo;
    MostraMessaggi(this, messaggi);
    if (r.esito != EsitoDiretto::Inserito) {
        CaricaRigoCorrente();
        return;
    }
    // The cursor on the new article's first row under its code row (its lump-sum price row).
    DopoInserimento(motore_->RigoCodiceVoce(r.voce) + 1);
}

// Takes the pairs of changed internal prices gathered while the window was open and applies them
// to the work's bills. The table belongs to this method from here on: it is removed at the end
// even when it holds no pairs.
void FrmDati::RiportaPrezziInterniModificati(int indiceModifiche)
{
    const TabellaVoci* coppie = TabellaVociIndice(indiceModifiche);
    // Row 0 of an item table is not an item, so a table of one row is empty.
    if (coppie && coppie->Righe() > 1 && motore_) {
        const QString percorso = PercorsoComputo();
        // This bill is handed over as an open one, its path beside its item table; the same path
        // then tells whether it was among those changed.
        const QList<VociComputoAperto> aperti{{percorso, &TabellaVociSlot(slot_)}};
        CursoreAttesa attesa;
        const EsitoPrezziInterni esito =
            AggiornaPrezziInterni(*coppie, CartellaDelPercorso(percorso), true, aperti, motore_->ctx);
        if (esito.apertiCambiati.contains(percorso)) {
            if (esito.ricalcolo)
                motore_->NuovoRicalcolo(0);
            SegnaRighiCambiati();
            GrigliaSub();
            ScriveFoglio(true);
        }
        attesa.Fine();
        MostraMessaggi(this, esito.messaggi);
    }
    RimuoveTabellaVoci(indiceModifiche);
}

// The window and the insertion read the current tariff, article, mode and slot from program-wide
// variables. They are saved here, set for this sheet and put back on both ways out.
void FrmDati::InserimGestionePrezzi()
{
    if (!caricato_)
        return;
    Salvarigo(-1);
    CaricaRigoCorrente();
    const QString tariffa = TariffaCorrente, articolo = ArticoloCorrente, percorso = PercorsoTariffa;
    const QString modo = ModoScambio;
    const TabellaVoci& voci = TabellaVociSlot(slot_);
    const int voce = dati_.ArticoloAttivo;
    // With no current article (0) the window starts from an empty tariff and code.
    TariffaCorrente = voce > 0 ? voci.Cella(voce, ColTariffa) : QString();
    ArticoloCorrente = voce > 0 ? voci.Cella(voce, ColArticolo) : QString();
    PercorsoTariffa.clear();
    ModoScambio = QString(Modo::Computo);
    // The lump-sum accounting chapter of a statement inserts from its works archive only.
    const bool corpi = CapitoloCorpiContabili();
    // On this early exit the slot is not restored, because it has not been changed yet.
    if (corpi && !PreparaArchivioCorpi()) {
        ModoScambio = modo;
        TariffaCorrente = tariffa;
        ArticoloCorrente = articolo;
        PercorsoTariffa = percorso;
        return;
    }
    const int slotPrima = SlotCorrente;
    SlotCorrente = slot_;

    // The price editor records here the internal prices it changes, for the work's bills.
    const int modifiche = CreaTabellaVoci();
    frmPrezzi finestra(this);
    ContestoPrezzi contesto;
    contesto.slot = slot_;
    contesto.capitolo = dati_.CapitoloAttivo;
    contesto.scarto = dati_.ScartoNumerazione();
    contesto.cella0Corrente = dati_.Cella(dati_.CapitoloAttivo, vista_.RgAttivo, 0);
    contesto.modificabile = ControllaOperazione(false);
    contesto.corpiDopera = corpi;
    finestra.Apre(contesto);
    EseguiDialogo(finestra);
    // Price changes are applied whether or not the window delivers a list, and before the
    // insertion.
    RiportaPrezziInterniModificati(modifiche);
    if (finestra.DaConsegnare()) {
        CursoreAttesa attesa;
        const int inseriti = InseriscePrezzi(*motore_, finestra.ListaArticoli().Righe(),
                                             OpzioniDelFoglio(this, finestra.TotaleCorpiDopera()));
        attesa.Fine();
        if (inseriti > 0)
            DopoInserimento(dati_.RgAttivo);
    }
    // Restored only after the insertion, which still runs under this sheet's slot and mode.
    SlotCorrente = slotPrima;
    ModoScambio = modo;
    TariffaCorrente = tariffa;
    ArticoloCorrente = articolo;
    PercorsoTariffa = percorso;
}
