// "Gestione &Prezzi" of the worksheet: the work's prices and incidences shown in their window
// over the bill's rows, and what the user confirmed applied to the bill; the silent run after
// the tender data changed.

#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "prices/finestre/frmGestPrezzi.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/operazioni/GestionePrezziComputo.h"

#include <QApplication>
#include <QFileInfo>

// Both entries store the pending row, set the engine's unit-price-offer flag and redraw the sheet
// at the end. The interactive one builds a price grid from the engine and the work's folder, shows
// it in a modal dialog, and applies the returned list of corrections only if the user confirmed.
// The silent one skips grid and dialog and updates the prices directly.
void FrmDati::GestionePrezzi()
{
    if (!caricato_ || !motore_)
        return;
    Salvarigo(-1);
    const QString percorso = PercorsoComputo();
    ContestoGestionePrezzi contesto;
    // Any slot other than 1 counts as read-only, whatever the state of its bill.
    contesto.solaLettura = slot_ != 1 || ComputoInSolaLettura();
    contesto.sal = motore_->ctx.numeroSal > 0 || SalCorrente > 0;
    contesto.cartellaLavoro = EstraeCartella(percorso);
    contesto.computoCorrente = QFileInfo(percorso).fileName();
    const RegolePrezziLavoro regole = RegolePrezziDelLavoro(slot_, contesto.solaLettura || contesto.sal);
    contesto.valutaLavoro = regole.opzioni.valutaLavoro;
    motore_->ctx.offertaPrezziUnitari = regole.opzioni.offertaPrezziUnitari;

    Messaggi messaggi;
    CursoreAttesa attesa;
    const GrigliaPrezziLavoro griglia =
        GrigliaGestionePrezziComputo(*motore_, contesto.cartellaLavoro, regole, messaggi);
    // The wait cursor ends before any message box can open.
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    // A text here stands in for the grid: it is shown and the dialog never opens.
    if (!griglia.messaggio.isEmpty()) {
        Avvisa(this, griglia.messaggio);
        return;
    }
    // Copied now and put back after the dialog, so changes made to these shared globals meanwhile
    // do not last.
    const QString tariffa = TariffaCorrente, articolo = ArticoloCorrente;
    bool confermata = false;
    QStringList corretti;
    {
        frmGestPrezzi finestra(this);
        finestra.Carica(griglia, regole, contesto);
        // Over the main window's work area.
        if (QWidget* principale = window())
            finestra.resize(principale->size());
        EseguiDialogo(finestra);
        // Read out before the block closes, since the dialog is destroyed there.
        confermata = finestra.Confermata();
        corretti = finestra.Corretti();
    }
    TariffaCorrente = tariffa;
    ArticoloCorrente = articolo;
    if (confermata) {
        Messaggi letti;
        CursoreAttesa applicazione;
        ApplicaCorretti(*motore_, corretti, letti);
        applicazione.Fine();
        MostraMessaggi(this, letti);
    }
    RidisegnaFoglio();
}

void FrmDati::GestionePrezziSilenziosa()
{
    // With no dialog to show a read-only view, slots other than 1 and read-only bills are left
    // untouched.
    if (!caricato_ || !motore_ || slot_ != 1 || ComputoInSolaLettura())
        return;
    Salvarigo(-1);
    motore_->ctx.offertaPrezziUnitari = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
    Messaggi messaggi;
    CursoreAttesa attesa;
    AggiornaPrezziLavoro(*motore_, EstraeCartella(PercorsoComputo()), messaggi);
    attesa.Fine();
    MostraMessaggi(this, messaggi);
    RidisegnaFoglio();
}
