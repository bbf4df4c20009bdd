#include "mainwindow/finestre/Collegamenti.h"

#include "core/finestre/AperturaComputo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmGuida.h"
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

bool AperturaDisponibile(bool conGestioneFile)
{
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
    c.MostraGestioneFile = [] { MostraGestioneFile(FinestraPrincipale()); };
    c.MostraFinestraComputo = [](int slot) { MostraFinestraComputo(slot); };
    c.OffertaRecupero = [] { OffertaRecupero(); };
    c.NoteApertura = [](const QString& aggiunta) { MostraNoteApertura(aggiunta); };
    c.Guida = [] { MostraGuida(QString(), FinestraPrincipale()); };
    c.Calcolatrice = [] { ChiamaCalcolatrice(); };
    c.Documenti = [](int scheda, bool) { MostraDocumenti(FinestraPrincipale(), scheda); };
    c.AttiDefinitivi = [](const QString&) { MostraListaAtti(FinestraPrincipale()); };
    c.GestioneRiferimenti = [] { GestioneRiferimenti(FinestraPrincipale()); };
    c.Professionisti = [](bool modificati) { MostraProfessionisti(FinestraPrincipale(), modificati); };
    c.PrezziAnalisi = [] { MostraPrezzi(FinestraPrincipale()); };
    c.Tariffe = [] { MostraTariffe(FinestraPrincipale()); };
    c.TabelleMateriali = [] { MostraTabelleMateriali(FinestraPrincipale()); };
    c.SostituisceTariffa = [] { SostituisceTariffa(FinestraPrincipale()); };
    c.AzzeraFattoreValuta = [] {
        double incremento = 0;
        double fattore = 0;
        FattoreValuta(incremento, true, fattore);
    };
}
