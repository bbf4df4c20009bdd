/*
 * Fills the shared table of functions through which windows and services of the subsystems are
 * reached, so that a caller needs only Servizi() and not the header of each window. The two
 * availability checks read the same table, so their answer depends on what has been assigned by
 * then. The engine used for printing goes through a separate hook, SorgenteMotoreComputo().
 */
#include "mainwindow/Collegamenti.h"

#include "core/AperturaComputo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/frmGuida.h"
#include "documents/FrmDocumenti.h"
#include "documents/frmOpzioniStampe.h"
#include "mainwindow/GestioneFile.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/frmProgettista.h"
#include "prices/ComandiPrezzi.h"
#include "prices/RicercaPrezzi.h"
#include "prices/frmCambiaTar.h"
#include "prices/frmPrezzi.h"
#include "prices/frmTabelleMat.h"
#include "prices/frmTariffe.h"
#include "worksheet/FrmDati.h"
#include "worksheet/frmOpzioniRecupero.h"

bool AperturaDisponibile(bool conGestioneFile)
{
    // An entry tests false until a function is assigned to it.
    return Servizi().MostraFinestraComputo && (!conGestioneFile || Servizi().MostraGestioneFile);
}

bool GestioneFileDisponibile()
{
    return bool(Servizi().MostraGestioneFile);
}

void CollegaSottosistemi()
{
    ServiziFinestre& c = Servizi();
    c.CaricaPrezzari = [] { return AvviaPrezzari(); };
    // FinestraPrincipale() is evaluated when the command runs, not when it is wired here.
    c.MostraGestioneFile = [] { MostraGestioneFile(FinestraPrincipale()); };
    c.MostraFinestraComputo = [](int slot) { MostraFinestraComputo(slot); };
    c.OffertaRecupero = [] { OffertaRecupero(); };
    c.NoteApertura = [](const QString& aggiunta) { MostraNoteApertura(aggiunta); };
    c.Guida = [] { MostraGuida(QString(), FinestraPrincipale()); };
    c.Calcolatrice = [] { ChiamaCalcolatrice(); };
    // The tab number is passed on; the second argument is ignored.
    c.Documenti = [](int scheda, bool) { MostraDocumenti(FinestraPrincipale(), scheda); };
    c.AttiDefinitivi = [](const QString&) { MostraListaAtti(FinestraPrincipale()); };
    c.GestioneRiferimenti = [] { GestioneRiferimenti(FinestraPrincipale()); };
    c.Professionisti = [](bool modificati) { MostraProfessionisti(FinestraPrincipale(), modificati); };
    // The documents print the bill shown, through the engine of its window.
    SorgenteMotoreComputo() = [] {
        // SlotCorrente is read at each call, so the engine follows the bill shown; a slot without
        // a FrmDati window gives null.
        auto* finestra = dynamic_cast<FrmDati*>(FinestraDelPosto(SlotCorrente));
        return finestra ? finestra->MotoreCaricato() : nullptr;
    };
    c.PrezziAnalisi = [] { MostraPrezzi(FinestraPrincipale()); };
    c.Tariffe = [] { MostraTariffe(FinestraPrincipale()); };
    c.TabelleMateriali = [] { MostraTabelleMateriali(FinestraPrincipale()); };
    c.SostituisceTariffa = [] { SostituisceTariffa(FinestraPrincipale()); };
    // The factor returned is dropped: the call is made for its effect alone.
    c.AzzeraFattoreValuta = [] {
        double incremento = 0;
        double fattore = 0;
        FattoreValuta(incremento, true, fattore);
    };
}
