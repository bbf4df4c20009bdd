#include "core/Avvio.h"
#include "mainwindow/frmMDI.h"

#include <QApplication>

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
    return app.exec();
}
