#pragma once
// Amounts the settings dialog carries over when the work's currency changes.

#include <QString>

// The amount of the earlier progress statements after the work went over to valuta ("Euro":
// divided by 1936.27, "Lire": multiplied), rounded as its display form shows it.
double ConverteImportoPrecedente(double importo, const QString& valuta, int decimaliImporti);
