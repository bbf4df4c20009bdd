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

CursoreAttesa::CursoreAttesa()
    : m_attivo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_attivo)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursoreAttesa::~CursoreAttesa()
{
    if (m_attivo)
        QGuiApplication::restoreOverrideCursor();
}
