/*
 * Loads the price lists at start-up, shows the messages gathered whether or not loading succeeded,
 * and requests exit code 1 on failure. A scoped wait cursor completes it.
 */
#include "prices/ComandiPrezzi.h"

#include "prices/RicercaPrezzi.h"

#include "core/Interfaccia.h"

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

// Without a GUI application attivo_ is false, and neither constructor nor destructor touches the
// cursor.
CursoreAttesa::CursoreAttesa()
    : attivo_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (attivo_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursoreAttesa::~CursoreAttesa()
{
    if (attivo_)
        QGuiApplication::restoreOverrideCursor();
}
