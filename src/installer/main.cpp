#include "core/Avvio.h"
#include "installer/Listorna.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Listorna"));
    Listorna finestra;
    finestra.show();
    return app.exec();
}
