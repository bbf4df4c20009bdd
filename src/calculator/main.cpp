/*
 * Runs the calculator as its own program, ending with code 1 before any window if
 * PreparaCartelleProgramma reports failure.
 */
#include "calculator/FrmCalcolatrice.h"
#include "core/finestre/Avvio.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ImpostaApplicazione(app, QStringLiteral("Numerella"));
    if (!PreparaCartelleProgramma())
        return 1;
    FrmCalcolatrice finestra;
    finestra.TieneMarcatore();
    finestra.show();
    return app.exec();
}
