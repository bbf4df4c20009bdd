/*
 * Converts an amount between lire and euro and rounds it: 1936.27 lire become 1 euro before
 * rounding.
 */
#include "mainwindow/Conversioni.h"

#include "core/Importi.h"
#include "prices/ricerca/RicercaPrezzi.h"

double ConverteImportoPrecedente(double importo, const QString& valuta, int decimaliImporti)
{
    const double convertito = valuta == ValutaLire ? importo * LirePerEuro : importo / LirePerEuro;
    return ArrotondaImporto(convertito, valuta, valuta, decimaliImporti);
}
