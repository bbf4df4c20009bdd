/*
 * Runs the start-up scan, shows its messages and, on failure, requests exit code 1 if an
 * application object exists.
 */
#include "prices/finestre/ComandiPrezzi.h"

#include "prices/ricerca/RicercaPrezzi.h"

#include "core/finestre/Interfaccia.h"

#include <QCoreApplication>
#include <QGuiApplication>

bool AvviaPrezzari()
{
    Messaggi messaggi;
    const bool caricati = CaricaPrezzari(messaggi);
    MostraMessaggi(nullptr, messaggi);
    if (!caricati && QCoreApplication::instance())
        QCoreApplication::exit(1);
    return caricati;
}

