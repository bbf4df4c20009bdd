/*
 * Carries out the menu commands and strip buttons of the main window on the bill in the current
 * slot, and starts the linked procedures. Worksheet commands fetch the sheet through Foglio() and
 * leave it alone when there is none; several drop the block selection or move the focus before
 * they act. Linked procedures run through the functions held in Servizi(), which are tested before
 * the call, so one that is not set is skipped. The handlers share program-wide state such as
 * SlotCorrente, TariffaCorrente and ModoScambio, which the code they call can read, so the order
 * of assignments and calls matters.
 */
#include "mainwindow/finestre/frmMDI.h"
#include "core/TestoFile.h"

#include "core/finestre/Finestre.h"
#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/finestre/FinestrePosti.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmSoloHelp.h"
#include "mainwindow/finestre/Collegamenti.h"
#include "mainwindow/ColoriFoglio.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/TestiAiuto.h"
#include "mainwindow/finestre/frmImpostazioni.h"
#include "mainwindow/finestre/frmMDIInterno.h"
#include "worksheet/motore/QuantitaSal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

// The commands on the shown bill (Modifica, Strumenti), the linked procedures and the strips'
// own buttons.

using namespace FinestraMDI;

// ---------------------------------------------------------------------------------------------
// On the shown bill

void frmMDI::mnuRic_Click(int indice)
{
    // indice picks the command: 0 recalculates, 1 deals with the reference bill, 2 recovers
    // missing data, and other values do nothing. The sheet is tested before the read-only state,
    // so without a sheet the user gets no message, while a read-only bill is refused for every
    // index.
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    if (ComputoInSolaLettura()) {
        Avvisa(this, SoloLetturaNegata);
        return;
    }
    switch (indice) {
    case 0:
        foglio->RicalcolaSub(0, true);
        if (Servizi().AzzeraFattoreValuta)
            Servizi().AzzeraFattoreValuta();
        break;
    case 1: {
        if (!Servizi().GestioneRiferimenti)
            return;
        // The reference is read before and after the service, and a reload follows only if the two
        // differ. QuantitaRiferimento is emptied first, so no quantity of the old reference is
        // left when the new ones are loaded. If dopo is "Base", the path loaded is the bill's own
        // folder plus "Base_Prz".
        const QString prima = ComputiRiferimento(SlotCorrente, 1);
        Servizi().GestioneRiferimenti();
        const QString dopo = ComputiRiferimento(SlotCorrente, 1);
        if (dopo != prima) {
            QuantitaRiferimento.clear();
            const QString cartella = CartellaDelPercorso(PercorsoComputo());
            CaricaQuantitaSAL(UnisciPercorso(cartella, dopo + QStringLiteral("_Prz")), 1);
            AvvisaComputoMostrato();
        }
        break;
    }
    case 2: {
        // The price list service comes before the recovery, and the bill is marked as changed
        // before the display is refreshed. attesa ends last, so the wait cursor covers the refresh
        // as well.
        CursoreAttesa attesa;
        if (Servizi().ScartaElencoPrezzi)
            Servizi().ScartaElencoPrezzi();
        foglio->RecuperaDatiMancanti();
        foglio->ListaArticoloDiRiferimento(QStringLiteral("/"));
        SegnaModificato();
        AvvisaComputoMostrato();
        attesa.Fine();
        break;
    }
    default: break;
    }
}

void frmMDI::mnuMCopia_Click()
{
    // The focus goes to the sheet first, so the block command does not start with the focus still
    // on some other part of the window.
    if (ComandiFoglio* f = Foglio()) {
        f->FuocoAlFoglio();
        f->BloccoRighi(QStringLiteral("C"));
    }
}

// Shares BloccoRighi with the copy command, which passes "C": here index 1 passes "canc" and any
// other index passes no command text.
void frmMDI::mnuMTaglia_Click(int indice)
{
    if (ComandiFoglio* f = Foglio()) {
        f->FuocoAlFoglio();
        f->BloccoRighi(indice == 1 ? QStringLiteral("canc") : QString());
    }
}

void frmMDI::mnuMIncolla_Click()
{
    if (ComandiFoglio* f = Foglio())
        f->IncollaBlocco();
}

void frmMDI::mnuMTutto_Click()
{
    if (ComandiFoglio* f = Foglio())
        f->SelezionaTutto();
}

void frmMDI::mnuMTrova_Click()
{
    // A find panel that is already open is left as it is, so a second call neither drops the
    // selection nor disables the menu again.
    ComandiFoglio* foglio = Foglio();
    if (!foglio || foglio->PannelloTrovaAperto())
        return;
    foglio->DeselezionaBlocco();
    // The flag is true for a bill with exactly one chapter. Two chapters give false, and so does a
    // slot without a bill, because the pointer is tested first.
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    foglio->ApreTrova(computo && computo->NumeroCapitoli() == 1);
    // The worksheet enables the menu again when its find panel closes.
    AbilitaMenuModifica(false);
}

// Common path for notes and dates. ModoScambio holds the requested mode while the summary grid is
// set up, then goes back to Modo::Computo, so code called in between sees modo and later code sees
// the plain bill. An early return leaves ModoScambio untouched.
void frmMDI::NotaODate(const QString& modo)
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio || !foglio->ControllaOperazione(true))
        return;
    ModoScambio = modo;
    foglio->GriglieRiepilogo(0);
    // For notes the display is refreshed while ModoScambio already says notes, and the sheet has
    // the focus before the grid is set up. Dates skip both steps.
    if (modo == Modo::Note) {
        AvvisaComputoMostrato();
        foglio->FuocoAlFoglio();
    }
    foglio->ImpostaGrigliaRiepilogo(modo);
    // The worksheet marks the bill changed when a note or a date did change.
    ModoScambio = Modo::Computo;
}

void frmMDI::mnuNote_Click()
{
    NotaODate(Modo::Note);
}

void frmMDI::mnuDate_Click()
{
    NotaODate(Modo::Date);
}

void frmMDI::mnuSRecupera_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->FuocoAlFoglio();
    if (foglio->ControllaOperazione(true))
        foglio->RecuperaRighiEliminati();
}

void frmMDI::mnuSSposta_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    if (ComputoInSolaLettura()) {
        Avvisa(this, SoloLetturaNegata);
        return;
    }
    foglio->FuocoAlFoglio();
    // Moving needs at least two articles in the chapter, so a missing model or a count of 0 or 1
    // ends here, before anything in the bill is touched.
    if (!articoliCapitolo_->model() || articoliCapitolo_->model()->rowCount() < 2)
        return;
    // Salvarigo runs on the bill before AggiungeRighi and SpostaArticoli work on the sheet, so
    // keep the three in this order.
    if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
        computo->Salvarigo(-1);
    foglio->AggiungeRighi(0);
    foglio->SpostaArticoli();
}

// Nothing is deleted until the sheet accepts the operation and the user has confirmed the choice
// box; cancelling leaves the bill as it was.
void frmMDI::mnuEliminaDati_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio || !foglio->ControllaOperazione(true))
        return;
    const QString testo =
        QStringLiteral("Questa procedura Elimina tutti i dati numerici e mantiene solo i prezzi ed eventuali "
                       "riferimenti.")
        + AcapoFile + AcapoFile
        + QStringLiteral("Per conservare eventuali correzioni apportate a questo file si consiglia di salvarlo con "
                         "altro nome (menù_File->Salva_Come) prima di eseguire questa operazione.")
        + AcapoFile + AcapoFile
        + QStringLiteral("Scegliere tra le opzioni disponibili e fare click su OK per confermare");
    frmSoloHelp messaggio(this);
    messaggio.ImpostaScelta(QString());
    if (messaggio.ImpostaHelp(testo, frmSoloHelp::OkAnnulla, 0, 0, QString(), true) == frmSoloHelp::Annullato)
        return;
    // A choice of 1 is passed on as 1 and every other value as 0. The bill is marked as changed
    // before the recalculation, which goes through the same path as the menu command and brings
    // the totals in line with the emptied rows.
    foglio->EliminaDati(messaggio.Scelta() == 1 ? 1 : 0);
    SegnaModificato();
    mnuRic_Click(0);
}

void frmMDI::mnuImpostazioni_Click()
{
    // The bill's Salvarigo runs before the settings dialog is prepared, so it is done by the time
    // a setting can change.
    if (ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente))
        computo->Salvarigo(-1);
    frmImpostazioni impostazioni(this);
    impostazioni.Prepara();
    EseguiDialogo(impostazioni);
}

// ---------------------------------------------------------------------------------------------
// Linked procedures

void frmMDI::mnuGruppi_Click()
{
    Avvisa(this, QStringLiteral("Il Capitolato è disponibile solamente se è attivo un computo di progetto."));
}

void frmMDI::mnuSicMan_Click()
{
    Avvisa(this, QStringLiteral("Questa procedura è disponibile solamente se è attivo un Computo Metrico."));
}

void frmMDI::mnuGestioneTariffe_Click()
{
    // Runs only with no bill shown; otherwise the message sends the user to the command that
    // changes a tariff for the current job alone.
    if (ComputoMostrato()) {
        Avvisa(
            this,
            QStringLiteral("Questa procedura è disponibile solamente dalla videata d'avvio, senza computi aperti. In "
                           "tal caso le eventuali correzioni apportate ai parametri delle Tariffe saranno applicate a "
                           "tutti i Lavori per i quali non sono stati esplicitamente modificati.\n\n"
                           "In questo contesto occorre utilizzare il Comando \"Inserimento_e/o_Gestione_Articoli\".\n"
                           "Da questa procedura per modificare i parametri di una Tariffa, ma SOLO per essere "
                           "utilizzati nel Lavoro Corrente, utilizzare il Comanto \"GESTIONE_TARIFFE\" posto in alto "
                           "a sinistra nella relativa schermata."));
        return;
    }
    if (Servizi().Tariffe)
        Servizi().Tariffe();
}

void frmMDI::mnuAnalisi_Click()
{
    // The folder is looked up before the service is tested, so a missing folder is reported even
    // when no analysis procedure is set.
    const QString cartella = UnisciPercorso(CartellaProgramma(), QStringLiteral("Prezzari/#perAnalisi"));
    if (TrovaPercorso(cartella).isEmpty()) {
        Avvisa(this,
               QStringLiteral("La cartella ") + cartella + QStringLiteral("/ NON ESISTE\nContattare il fornitore"));
        return;
    }
    if (!Servizi().PrezziAnalisi)
        return;
    // The analysis procedure works through the same globals as the bill. Tariff, slot and SAL are
    // kept here and put back after the call, so the bill on show is current again; slot 0 means no
    // bill while it runs.
    const QString tariffa = TariffaCorrente;
    const int slot = SlotCorrente;
    const int sal = SalCorrente;
    TariffaCorrente = QStringLiteral("A");
    // The path must end with a slash because file names are appended to it: a folder found as "X"
    // gives "X/Analisi/".
    PercorsoTariffa = UnisciPercorso(TrovaPercorso(cartella), QStringLiteral("Analisi")) + QLatin1Char('/');
    ArticoloCorrente.clear();
    SlotCorrente = 0;
    SalCorrente = 0;
    Servizi().PrezziAnalisi();
    SlotCorrente = slot;
    SalCorrente = sal;
    TariffaCorrente = tariffa;
}

void frmMDI::mnuTabelleMat_Click()
{
    if (Servizi().TabelleMateriali)
        Servizi().TabelleMateriali();
}

void frmMDI::mnuCrono_Click()
{
    if (!Servizi().Crono)
        return;
    // precedente is built while ModoScambio still has its old value and lives until Crono has
    // returned, so it must stay above the assignment.
    ConservaModoScambio precedente;
    ModoScambio = Modo::Crn;
    Servizi().Crono();
}

void frmMDI::mnuUominiGiorno_Click()
{
    // Has no calculation of its own: on a yes it opens the Crono Programma, where the man-days are
    // worked out.
    if (ChiedeConferma(
            this,
            QStringLiteral("Il calcolo degli Uomini Giorni è una procedura collegata al Crono Programma.\n"
                           "Per cui, per l'operazione richiesta, occorrerà prima attivare il Crono Programma "
                           "ed eseguire le varie fasi operative, e poi fare clic sul pulsante di comando "
                           "\"Uomini Giorni / Resoconto\".\n"
                           "Attivare ora il Crono Programma ?")))
        mnuCrono_Click();
}

void frmMDI::mnuQuadroEconomico_Click()
{
    if (Servizi().QuadroEconomico)
        Servizi().QuadroEconomico();
}

void frmMDI::mnuCertificato_Click()
{
    if (!Servizi().CertificatoLibero)
        return;
    ModoScambio = Modo::Certificato;
    Servizi().CertificatoLibero();
}

void frmMDI::mnuPHelp_Click()
{
    if (ComputoMostrato())
        Avvisa(this, AiutoProcedureConComputo());
    else
        Aiuto(AiutoProcedureCollegate());
}

void frmMDI::mnuDatiGen_Click()
{
    // The service gets true only for a bill that is shown and not read-only; with no bill, or a
    // read-only one, it gets false. Its returned tag says what has to follow.
    if (!Servizi().DatiGenerali)
        return;
    DeselezionaBloccoFoglio();
    const QString tag = Servizi().DatiGenerali(ComputoMostrato() && !ComputoInSolaLettura());
    // The tender data changed: the contract prices follow them without the window.
    if (tag == QLatin1String("GestionePrezzi")) {
        if (ComandiFoglio* foglio = Foglio()) {
            foglio->DeselezionaBlocco();
            foglio->GestionePrezziSilenziosa();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The strips' own buttons and boxes

void frmMDI::cmdRiepilogo_Click()
{
    // Brings the sheet back from a summary to the plain bill: the mode is reset before the grids
    // are switched, so the switch already runs in Modo::Computo. The bar takes the focus even when
    // there is no sheet.
    barraSuperiore_->setFocus();
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    ModoScambio = Modo::Computo;
    foglio->GriglieRiepilogo(0);
    foglio->FuocoAlFoglio();
}

void frmMDI::chImporti_Click()
{
    // The box counts only while both the bill's window and the amounts frame are visible.
    // ImportiNetti is set before the refresh, which draws with it.
    ComandiFoglio* foglio = Foglio();
    QWidget* finestra = WidgetDelPosto(SlotCorrente);
    if (!foglio || !finestra || !finestra->isVisible() || !fraImporti_->isVisible())
        return;
    // -1 as the bill's header gives it, so that switching on and off again is no change.
    ImportiNetti = chRibasso_->isChecked();
    AvvisaComputoMostrato();
    foglio->FuocoAlFoglio();
}

void frmMDI::txtSal_Click()
{
    // "sal" must start the last six characters of the caption, in any case: "Lavori SAL 12" ends
    // in "SAL 12" and passes, while "Lavori SAL 3" ends in " SAL 3" and does not. A caption
    // shorter than six characters is tested from its start.
    const QString didascalia = DidascaliaComputo(1);
    if (!didascalia.right(6).toLower().startsWith(QLatin1String("sal"))) {
        Avvisa(this,
               QStringLiteral("La visualizzazione del Quadro Generale delle Quantità Contabilizzate è disponibile "
                              "solo se il Computo Attivo è un SAL."));
        return;
    }
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    foglio->GriglieRiepilogo(1);
    if (Servizi().ChiudeControlloQuantita)
        Servizi().ChiudeControlloQuantita();
}

void frmMDI::cmdCapitoli_Click()
{
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    foglio->DeselezionaBlocco();
    pannelloLaterale_->setFocus();
    foglio->ApreRiepilogoCapitoli();
}

// numero goes straight into pannelli_, so it has to be the index of an existing panel. The message
// is the panel's own tooltip, or a fixed sentence when that is empty.
void frmMDI::PannelloCliccato(int numero)
{
    const QString suggerimento = pannelli_.at(numero)->toolTip();
    Avvisa(this,
           suggerimento.isEmpty() ? QStringLiteral("Nessuna informazione, in questo contesto, per la cella selezionata")
                                  : suggerimento);
}

void frmMDI::ImpostaColoriFoglio()
{
    // The colours are derived even without a sheet, so they are ready for later use. With a sheet,
    // one background colour serves twice and its inverse is passed beside it, so the two change
    // together.
    DerivaColoriFoglio();
    ComandiFoglio* foglio = Foglio();
    if (!foglio)
        return;
    const QColor sfondo = ColoreQB(ColoriFoglio[1][0]);
    foglio->ColoraFoglio(sfondo, InvertColors(sfondo), ColoreQB(ColoriFoglio[1][1]), sfondo);
}
