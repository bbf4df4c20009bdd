#include "core/finestre/Avvio.h"

#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/StileIconeTenute.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QFont CaratterePredefinito()
{
    // The face the windows are measured for: every window of the three programs shares it,
    // whatever the desktop's own, so captions fit the sizes given in twips.
    QFont carattere(NomeFontLinux(QStringLiteral("MS Sans Serif")));
    carattere.setPointSizeF(8.25);
    return carattere;
}

void ImpostaApplicazione(QApplication& app, const QString& nome)
{
    QApplication::setApplicationName(nome);
    QApplication::setOrganizationName(QStringLiteral("Velmiran"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QApplication::setFont(CaratterePredefinito());
    TieneIconeStile();
    // Qt's own texts (context menus of the text boxes, standard dialogs) in Italian.
    auto* traduzione = new QTranslator(&app);
    if (traduzione->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduzione);
    else
        delete traduzione;
}

bool PreparaCartelleProgramma()
{
    QString errore;
    if (!PreparaCartellaDati(&errore) || !PreparaCartellaProgramma(&errore)) {
        SegnalaErrore(nullptr, errore + QStringLiteral("\n\nIl programma non può essere avviato."));
        return false;
    }
    return true;
}
