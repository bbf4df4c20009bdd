#pragma once
// The number readings and writings the bill's arithmetic repeats over every row, done
// without the allocations of the general helpers they stand for (ValNumero, FormatN with a
// fixed number of decimals, the 15-digit general form). Their results are the same, which a
// test checks value by value against those helpers.

#include "core/TabellaVoci.h" // NumeroCella

#include <QString>
#include <QStringView>

// FormatN(valore, "0") or FormatN(valore, "0." followed by decimali zeros).
QString TestoFisso(double valore, int decimali);
// The same text written into the caller's buffer, with no string made in the common case; the
// view lasts as long as the buffer and its next use. letto is the value the text reads as
// (NumeroCella of it), known without reading it again.
struct TestoFissoBuffer {
    char16_t cifre[32];
    QString lungo;
    double letto = 0;
};
QStringView TestoFisso(double valore, int decimali, TestoFissoBuffer& buffer);
// ArrotondaLontano(valore, decimali).
double ArrotondaImporto(double valore, int decimali);
// The value as its 15-digit general text form ("%.15g") reads back.
double Generale15(double x);
// Decimals of that general form ("1.2345" 4, "7" 0, "1e-05" 5).
int DecimaliGenerale(double v);
