#pragma once
// The windows and services of other subsystems that the main window reaches. An entry stays
// empty until its subsystem is built and wired in CollegaSottosistemi(); a command whose entry
// is empty stays visible but disabled, so no command pretends to work. Tests put their own
// functions here.

#include <QString>
#include <functional>

class QWidget;

struct Collegamenti {
    // Opening a bill: the worksheet window of a slot, made and shown (it loads the bill).
    std::function<void(int slot)> MostraFinestraComputo;
    // Asks the next opening to re-read the bill's articles from their price lists.
    std::function<void()> RileggeTariffeAllApertura;
    // The reference-bill manager (the file manager under the tag "GestioneRiferimenti").
    std::function<void()> GestioneRiferimenti;
    // The recovery offer after an interrupted run.
    std::function<void()> OffertaRecupero;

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
    std::function<void()> ChiudeControlloQuantita;

    // Documents.
    std::function<void(int scheda, bool imposta)> Documenti;
    std::function<void(const QString& cartellaLavoro)> AttiDefinitivi;
    std::function<void()> ScartaElencoPrezzi;

    // PWE exchange.
    std::function<void()> EsportaPWE;
};

Collegamenti& Collegati();

// A bill can be opened: its worksheet window exists, and, unless the path is already chosen
// (a recent bill), the file manager to choose it.
bool AperturaDisponibile(bool conGestioneFile = true);
// Works and bills can be managed (File > Apre/Crea), even before a bill can be opened.
bool GestioneFileDisponibile();

// Wires every entry whose subsystem is built. Called once at start-up.
void CollegaSottosistemi();
