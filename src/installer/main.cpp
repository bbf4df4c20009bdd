#include "core/finestre/Avvio.h"
#include "installer/Listorna.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Listorna"));
    // The window may never be shown: the program ends when the installer says so.
    QApplication::setQuitOnLastWindowClosed(false);
    Listorna finestra;
    QObject::connect(&finestra, &Listorna::ProgrammaTerminato, &app, &QApplication::exit, Qt::QueuedConnection);
    QTimer::singleShot(0, &finestra, &Listorna::Avvia);
    return app.exec();
}
