#include "mainwindow/Collegamenti.h"

#include "core/ServiziComputo.h"
#include "prices/RicercaPrezzi.h"

Collegamenti& Collegati()
{
    static Collegamenti collegamenti;
    return collegamenti;
}

void CollegaSottosistemi()
{
    // What core asks of the subsystems above it.
    Servizi().CaricaPrezzari = [] { return CaricaPrezzari(); };
}
