#include "mainwindow/Conversioni.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "prices/RicercaPrezzi.h"

double ConverteImportoPrecedente(double importo, const QString& valuta, int decimaliImporti)
{
    const double convertito = valuta == ValutaLire ? importo * LirePerEuro : importo / LirePerEuro;
    QString testo = Formatta(convertito, valuta, valuta, decimaliImporti);
    return ValNumero(CompattaLire(testo));
}
