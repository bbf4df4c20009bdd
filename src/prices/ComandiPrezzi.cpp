#include "prices/ComandiPrezzi.h"

#include "prices/RicercaPrezzi.h"

#include "core/Interfaccia.h"

#include <QCoreApplication>
#include <QGuiApplication>

void MostraMessaggiPrezzi(QWidget* genitore, const MessaggiPrezzi& messaggi)
{
    for (const MessaggioPrezzi& m : messaggi) {
        if (m.tipo == MessaggioPrezzi::Tipo::Errore)
            SegnalaErrore(genitore, m.testo);
        else
            Avvisa(genitore, m.testo);
    }
}

bool AvviaPrezzari()
{
    MessaggiPrezzi messaggi;
    const bool caricati = CaricaPrezzari(messaggi);
    MostraMessaggiPrezzi(nullptr, messaggi);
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
