#include "mainwindow/Collegamenti.h"

#include "core/AperturaComputo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/ServiziComputo.h"
#include "core/frmGuida.h"
#include "documents/FrmDocumenti.h"
#include "documents/frmOpzioniStampe.h"
#include "mainwindow/frmMDI.h"
#include "prices/ComandiPrezzi.h"
#include "prices/RicercaPrezzi.h"

Collegamenti& Collegati()
{
    static Collegamenti collegamenti;
    return collegamenti;
}

bool AperturaDisponibile(bool conGestioneFile)
{
    return Collegati().MostraFinestraComputo && (!conGestioneFile || Servizi().MostraGestioneFile);
}

void CollegaSottosistemi()
{
    // What core asks of the subsystems above it.
    Servizi().CaricaPrezzari = [] { return AvviaPrezzari(); };

    Collegamenti& c = Collegati();
    c.NoteApertura = [](const QString& aggiunta) { MostraNoteApertura(aggiunta); };
    c.Guida = [] { MostraGuida(QString(), FinestraPrincipale()); };
    c.Calcolatrice = [] { ChiamaCalcolatrice(); };
    c.Documenti = [](int scheda, bool) { MostraDocumenti(FinestraPrincipale(), scheda); };
    c.AttiDefinitivi = [](const QString&) { MostraListaAtti(FinestraPrincipale()); };
    c.AzzeraFattoreValuta = [] {
        double incremento = 0;
        double fattore = 0;
        FattoreValuta(incremento, true, fattore);
    };
}
