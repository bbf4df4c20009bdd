#include "mainwindow/Collegamenti.h"

#include "core/AperturaComputo.h"
#include "core/AvvioCalcolatrice.h"
#include "core/frmGuida.h"
#include "mainwindow/frmMDI.h"
#include "prices/ComandiPrezzi.h"
#include "prices/RicercaPrezzi.h"

bool AperturaDisponibile(bool conGestioneFile)
{
    return Servizi().MostraFinestraComputo && (!conGestioneFile || Servizi().MostraGestioneFile);
}

void CollegaSottosistemi()
{
    ServiziFinestre& c = Servizi();
    c.CaricaPrezzari = [] { return AvviaPrezzari(); };
    c.NoteApertura = [](const QString& aggiunta) { MostraNoteApertura(aggiunta); };
    c.Guida = [] { MostraGuida(QString(), FinestraPrincipale()); };
    c.Calcolatrice = [] { ChiamaCalcolatrice(); };
    c.AzzeraFattoreValuta = [] {
        double incremento = 0;
        double fattore = 0;
        FattoreValuta(incremento, true, fattore);
    };
}
