#include "mainwindow/Collegamenti.h"

#include "core/AperturaComputo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/ServiziComputo.h"
#include "core/frmGuida.h"
#include "mainwindow/GestioneFile.h"
#include "mainwindow/frmMDI.h"
#include "prices/ComandiPrezzi.h"
#include "prices/RicercaPrezzi.h"
#include "worksheet/FrmDati.h"
#include "worksheet/frmOpzioniRecupero.h"

Collegamenti& Collegati()
{
    static Collegamenti collegamenti;
    return collegamenti;
}

bool AperturaDisponibile(bool conGestioneFile)
{
    return Collegati().MostraFinestraComputo && (!conGestioneFile || Servizi().MostraGestioneFile);
}

bool GestioneFileDisponibile()
{
    return bool(Servizi().MostraGestioneFile);
}

void CollegaSottosistemi()
{
    // What core asks of the subsystems above it.
    Servizi().CaricaPrezzari = [] { return AvviaPrezzari(); };
    Servizi().MostraGestioneFile = [] { MostraGestioneFile(FinestraPrincipale()); };

    Collegamenti& c = Collegati();
    c.MostraFinestraComputo = [](int slot) { MostraFinestraComputo(slot); };
    c.OffertaRecupero = [] { OffertaRecupero(); };
    c.NoteApertura = [](const QString& aggiunta) { MostraNoteApertura(aggiunta); };
    c.Guida = [] { MostraGuida(QString(), FinestraPrincipale()); };
    c.Calcolatrice = [] { ChiamaCalcolatrice(); };
    c.AzzeraFattoreValuta = [] {
        double incremento = 0;
        double fattore = 0;
        FattoreValuta(incremento, true, fattore);
    };
}
