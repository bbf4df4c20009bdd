#include "core/finestre/Avvio.h"
#include "mainwindow/finestre/frmMDI.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Velmiran"));
    if (!PreparaCartelleProgramma())
        return 1;
    frmMDI finestra;
    if (!finestra.AvviaProgramma(QApplication::arguments().mid(1)))
        return 1;
    finestra.show();
    finestra.activateWindow();
    // The first activation's work runs even where no window manager activates the window.
    QTimer::singleShot(0, &finestra, &frmMDI::PrimaAttivazione);
    return app.exec();
}
