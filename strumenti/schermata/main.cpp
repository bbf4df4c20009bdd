// Saves a PNG of any window of the three programs, drawn offscreen as a user sees it.
//   Schermata <Classe> <file.png> [larghezza altezza]
//   Schermata --elenco
//   Schermata --tutte <cartella>      (one PNG per registered window)

#include "core/Avvio.h"
#include "core/RegistroFinestre.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

bool SalvaSchermata(const QString& classe, const QString& file, QSize misura)
{
    QWidget* finestra = CreaFinestra(classe);
    if (!finestra)
        return false;
    if (misura.isValid())
        finestra->resize(misura);
    finestra->show();
    // Let layouts and deferred painting settle before the picture.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const bool ok = finestra->grab().save(file, "PNG");
    delete finestra;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Velmiran"));
    const QStringList argomenti = QApplication::arguments();
    if (argomenti.size() == 2 && argomenti[1] == QLatin1String("--elenco")) {
        for (const QString& c : FinestreRegistrate())
            std::printf("%s\n", qPrintable(c));
        return 0;
    }
    if (argomenti.size() == 3 && argomenti[1] == QLatin1String("--tutte")) {
        if (!PreparaCartelleProgramma())
            return 1;
        int errori = 0;
        for (const QString& c : FinestreRegistrate()) {
            if (!SalvaSchermata(c, argomenti[2] + QLatin1Char('/') + c + QStringLiteral(".png"), QSize())) {
                std::fprintf(stderr, "schermata non riuscita: %s\n", qPrintable(c));
                ++errori;
            }
        }
        return errori == 0 ? 0 : 1;
    }
    if (argomenti.size() != 3 && argomenti.size() != 5) {
        std::fprintf(stderr, "uso: Schermata <Classe> <file.png> [larghezza altezza] | --elenco\n");
        return 2;
    }
    if (!PreparaCartelleProgramma())
        return 1;
    if (!FinestreRegistrate().contains(argomenti[1])) {
        std::fprintf(stderr, "finestra sconosciuta: %s (vedere --elenco)\n", qPrintable(argomenti[1]));
        return 2;
    }
    const QSize misura = argomenti.size() == 5 ? QSize(argomenti[3].toInt(), argomenti[4].toInt()) : QSize();
    return SalvaSchermata(argomenti[1], argomenti[2], misura) ? 0 : 1;
}
