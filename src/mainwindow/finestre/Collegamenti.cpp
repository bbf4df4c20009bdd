/*
 * Connects the parts of the program by filling tables of callbacks, so that a window can ask for
 * another without including its header. CollegaSottosistemi() stores the functions in Servizi()
 * and in the smaller tables of the schedule, the group editor and the price list. The callbacks
 * capture nothing: the main window and the current slot are looked up when each one runs. The two
 * query functions report whether the opening callbacks are set, so they return false until the
 * wiring has been done.
 */
#include "mainwindow/finestre/Collegamenti.h"

#include "accounting/finestre/ContabilitaComputo.h"
#include "accounting/finestre/frmVociSic.h"
#include "accounting/finestre/frmRaffronto.h"
#include "chapters/finestre/frmCrono.h"
#include "chapters/finestre/frmCrono1.h"
#include "exchange/finestre/ComandiPWE.h"
#include "exchange/finestre/frmImporta.h"
#include "worksheet/ComputoAperto.h"

#include "core/finestre/AperturaComputo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmGuida.h"
#include "documents/finestre/frmElenco.h"
#include "documents/finestre/FrmDocumenti.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "mainwindow/finestre/GestioneFile.h"
#include "mainwindow/finestre/frmMDI.h"
#include "mainwindow/finestre/frmProgettista.h"
#include "prices/finestre/ComandiPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/finestre/frmCambiaTar.h"
#include "prices/finestre/frmPrezzi.h"
#include "prices/finestre/frmTabelleMat.h"
#include "prices/finestre/frmTariffe.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/frmOpzioniRecupero.h"

// Tests whether the callbacks are set, without calling them. With conGestioneFile false the bill
// window is enough; with true the file manager must be wired as well.
bool AperturaDisponibile(bool conGestioneFile)
{
    return Servizi().MostraFinestraComputo && (!conGestioneFile || Servizi().MostraGestioneFile);
}

namespace {
// The bill the grouping windows read: the one shown, or none from the start screen.
ComputoGruppi ComputoGruppiDelPostoCorrente()
{
    // The slot may hold no open bill, so the pointer is tested before its engine is used.
    if (ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente))
        return ComputoDaMotore(computo->Motore());
    // A default-built value stands for "no bill", which lets callers pass the result on without a
    // test of their own.
    return ComputoGruppi();
}
} // namespace

bool GestioneFileDisponibile()
{
    // The conversion is written out because a std::function does not turn into bool in a return
    // statement, whereas the && in AperturaDisponibile() converts it implicitly.
    return bool(Servizi().MostraGestioneFile);
}

// Has to run before the first use of these services. Running it again only assigns the same
// callbacks once more.
void CollegaSottosistemi()
{
    ServiziFinestre& c = Servizi();
    c.CaricaPrezzari = [] { return AvviaPrezzari(); };
    c.MostraGestioneFile = [] { MostraGestioneFile(FinestraPrincipale()); };
    c.MostraFinestraComputo = [](int slot) { MostraFinestraComputo(slot); };
    c.OffertaRecupero = [] { OffertaRecupero(); };
    // The only callback here that calls a method on the main window, hence the null test; without
    // a main window the request is dropped.
    c.RileggeTariffeAllApertura = [] {
        if (frmMDI* principale = FinestraPrincipale())
            principale->RileggeAllaProssimaApertura();
    };
    c.NoteApertura = [](const QString& aggiunta) { MostraNoteApertura(aggiunta); };
    c.Guida = [] { MostraGuida(QString(), FinestraPrincipale()); };
    c.Calcolatrice = [] { ChiamaCalcolatrice(); };
    // The second argument is required by the callback's signature but not used; AttiDefinitivi
    // ignores its string in the same way.
    c.Documenti = [](int scheda, bool) { MostraDocumenti(FinestraPrincipale(), scheda); };
    c.AttiDefinitivi = [](const QString&) { MostraListaAtti(FinestraPrincipale()); };
    c.GestioneRiferimenti = [] { GestioneRiferimenti(FinestraPrincipale()); };
    c.Professionisti = [](bool modificati) { MostraProfessionisti(FinestraPrincipale(), modificati); };
    c.PrezziAnalisi = [] { MostraPrezzi(FinestraPrincipale()); };
    c.Tariffe = [] { MostraTariffe(FinestraPrincipale()); };
    c.TabelleMateriali = [] { MostraTabelleMateriali(FinestraPrincipale()); };
    c.SostituisceTariffa = [] { SostituisceTariffa(FinestraPrincipale()); };
    c.Crono = [] { MostraCrono(FinestraPrincipale()); };
    // The bill is looked up at the moment of the call, so the editor gets the one shown then, or
    // an empty ComputoGruppi from the start screen.
    c.AssociazioneParcella = [] {
        MostraEditoreGruppi(FinestraPrincipale(), Modo::Pcl, ComputoGruppiDelPostoCorrente());
    };
    // The schedule's own holder edited in place: the editor saves it into the schedule's file.
    CollegatiCrono().EditoreGruppi = [](QWidget* genitore, GrigliaRaggruppamento& griglia) {
        EditaContenitoreGruppi(genitore, griglia, ComputoGruppiDelPostoCorrente());
    };
    // The "_Sic" editor's incidences window, on the editor's own grid.
    CollegatiEditoreGruppi().Incidenze = [](frmCrono1& editore) { MostraVociSic(editore); };
    c.QuadroEconomico = [] { QuadroEconomicoDelComputo(FinestraPrincipale(), true); };
    c.CertificatoLibero = [] { CertificatoLibero(FinestraPrincipale()); };
    c.Raffronto = [](const QString& primo, const QString& secondo, const QString& titoloPrimo,
                     const QString& titoloSecondo) {
        MostraRaffronto(FinestraPrincipale(), primo, secondo, titoloPrimo, titoloSecondo);
    };
    // Returns the result of the dialog to the caller, unlike most of the neighbouring callbacks,
    // which only open a window.
    c.DatiGenerali = [](bool schedaDate) { return DatiGeneraliDelComputo(FinestraPrincipale(), schedaDate); };
    c.ScriveDatiGenerali = [](const QString& cartella) { ScriveDatiGeneraliDelLavoro(FinestraPrincipale(), cartella); };
    c.ImportaPWE = [](const QString& cartella, const QString& convertito) {
        ImportaPWE(FinestraPrincipale(), cartella, convertito);
    };
    // Export needs the engine and path of an open bill; if the current slot has none, nothing
    // happens and no message appears.
    c.EsportaPWE = [] {
        if (ComputoAperto* computo = ComputoApertoDelPosto(SlotCorrente))
            EsportaPWE(FinestraPrincipale(), computo->Motore(), computo->Percorso());
    };
    c.CreaPWEDaRtf = [](const QString& cartella) { return CreaPWEDaRtf(FinestraPrincipale(), cartella); };
    // The price list's editor browses the tariffs in the price-list window ("elenco" mode).
    CollegatiElenco().SfogliaTariffe = [](QWidget* genitore, const QList<RigaElenco>& righe) {
        // The window is a local object destroyed when the callback ends, so EseguiDialogo() must
        // not return while it is still in use. Its rows and its context, with the current slot,
        // are handed over before it is run.
        frmPrezzi finestra(genitore);
        finestra.ListaElenco().Imposta(righe);
        ContestoPrezzi contesto;
        contesto.slot = SlotCorrente;
        finestra.Apre(contesto);
        EseguiDialogo(finestra);
    };
    // In its submission-act mode the editor hands the new prices to the act.
    CollegatiElenco().AttoSottomissione = AttoSottomissioneDelComputo;
    // Both numbers are local and dropped afterwards: the call is made for what FattoreValuta()
    // does when its second argument is true, not for a result.
    c.AzzeraFattoreValuta = [] {
        double incremento = 0;
        double fattore = 0;
        FattoreValuta(incremento, true, fattore);
    };
}
