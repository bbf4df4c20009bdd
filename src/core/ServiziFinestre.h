#pragma once
// The one way up: everything core and the subsystems ask of the windows above them, which
// they cannot include. The main window fills the entries at start-up (CollegaSottosistemi and
// its own constructor); until then an entry is empty and the caller goes on without it, and a
// command whose entry is empty stays visible but disabled. Tests put their own functions here
// and start from an empty set (Servizi() = ServiziFinestre()).
//
// Only the asking goes through here: computations and readers return their results and
// messages (Messaggi.h), and the window or command that called them shows them.

#include <QString>
#include <functional>

struct StatoBarraImporti;
class TabellaVoci;

struct ServiziFinestre {
    // --- Asked by core ---------------------------------------------------------------------
    // The scan of the installed price lists into ListaTariffeInstallate (price lists); false
    // when the program cannot go on without them.
    std::function<bool()> CaricaPrezzari;
    // The file manager, shown modally in the mode of ModoScambio (main window).
    std::function<void()> MostraGestioneFile;
    // The recent list changed: the File menu shows its first four entries (main window).
    std::function<void()> AggiornaMenuRecenti;
    // The main window's amount bar laid out for the current bill or contract (AggiornaBarraImporti).
    std::function<void(const StatoBarraImporti& stato)> BarraImporti;
    // The main window's side icons and open-bill buttons laid out again after a bill opens or
    // closes (DisponeIcone).
    std::function<void()> DisponeIcone;
    // A document of the guide offered to the user (the documents' offer window); without it
    // the guide opens the document with the shell.
    std::function<void(const QString& percorso)> OffreDocumento;

    // --- Asked by the main window's commands -----------------------------------------------
    // Opening a bill: the worksheet window of a slot, made and shown (it loads the bill).
    std::function<void(int slot)> MostraFinestraComputo;
    // Asks the next opening to re-read the bill's articles from their price lists.
    std::function<void()> RileggeTariffeAllApertura;
    // The reference-bill manager (the file manager under the tag "GestioneRiferimenti").
    std::function<void()> GestioneRiferimenti;
    // The recovery offer after an interrupted run.
    std::function<void()> OffertaRecupero;

    // A block of rows deleted from chapter capitolo of the editable bill (rows from 1, in the
    // form of the block buffer) kept for the recovery of deleted blocks (the recovery window).

    // The notes on opening bills, with a first paragraph of the caller's.
    std::function<void(const QString& aggiunta)> NoteApertura;

    // Common windows.
    std::function<void()> Guida;        // the HTML guide, from its first page
    std::function<void()> Calcolatrice; // the tape calculator, started once

    // Price lists.
    std::function<void()> Tariffe;             // the tariffs window
    std::function<void()> PrezziAnalisi;       // the price-list window on the analysis archive
    std::function<void()> TabelleMateriali;    // the material tables
    std::function<void()> SostituisceTariffa;  // the tariff replacement of the shown bill
    std::function<void()> AzzeraFattoreValuta; // forgets the cached price-list factors

    // Groupings and schedule.
    std::function<void()> Crono;                // the schedule window ("_Crn" already set)
    std::function<void()> AssociazioneParcella; // the fee-category association ("_Pcl" set)

    // Works accounting.
    std::function<void()> QuadroEconomico;
    std::function<void()> CertificatoLibero;                   // the general-data window as a free certificate
    std::function<QString(bool schedaContratto)> DatiGenerali; // the window's tag on return
    std::function<void(const QString& cartella)> ScriveDatiGenerali;
    // The professionals of the current bill's work (main window), asked by the general-data
    // window with whether it holds unsaved changes itself.
    std::function<void(bool datiGeneraliModificati)> Professionisti;
    std::function<void()> ChiudeControlloQuantita;
    // The comparison of two bills of one work ("QUADRO DI RAFFRONTO"): their full paths and
    // the titles given to them; builds and shows the comparison window.
    std::function<void(const QString& primo, const QString& secondo, const QString& titoloPrimo,
                       const QString& titoloSecondo)>
        Raffronto;

    // Documents.
    std::function<void(int scheda, bool imposta)> Documenti;
    std::function<void(const QString& cartellaLavoro)> AttiDefinitivi;
    std::function<void()> ScartaElencoPrezzi;

    // PWE exchange.
    std::function<void()> EsportaPWE;
    // The import of a PWE or XPWE file into a new bill of the work; convertito is the scratch
    // PWE file of an RTF document ("" for a file the user chooses). Leaves in ModoScambio the
    // last two characters of the new bill's name ("" when nothing was imported).
    std::function<void(const QString& cartellaLavoro, const QString& convertito)> ImportaPWE;
    // An RTF bill document of the work converted into a scratch PWE file: that file's path,
    // "" when nothing was converted.
    std::function<QString(const QString& cartellaLavoro)> CreaPWEDaRtf;
};

ServiziFinestre& Servizi();
