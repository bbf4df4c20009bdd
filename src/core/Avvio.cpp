/*
 * Sets the application's names and Italian locale, and prepares the folders needed at start; when
 * PreparaCartelleProgramma returns false, the user has already seen the reason.
 */
#include "core/Avvio.h"

#include "core/Cartelle.h"
#include "core/Interfaccia.h"

#include <QApplication>
#include <QLocale>

void ImpostaApplicazione(QApplication& app, const QString& nome)
{
    QApplication::setApplicationName(nome);
    QApplication::setOrganizationName(QStringLiteral("Velmiran"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Q_UNUSED(app);
}

bool PreparaCartelleProgramma()
{
    QString errore;
    // The second step is skipped if the first fails.
    if (!PreparaCartellaDati(&errore) || !PreparaCartellaProgramma(&errore)) {
        SegnalaErrore(nullptr, errore + QStringLiteral("\n\nIl programma non può essere avviato."));
        return false;
    }
    return true;
}
