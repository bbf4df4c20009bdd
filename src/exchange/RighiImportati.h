#pragma once
// A measurement line of an exchange file ("@M": description, equal parts, length, width,
// height or weight, flags, quantity) made rows of the bill's sheet: factors in the sheet's
// forms, half-sums and deductions recognised, long texts wrapped, values too wide for a cell
// left as notes for the user to type again.

#include "worksheet/motore/TipiRigo.h"

#include <QList>
#include <QString>

struct FattoriImportati {
    QString parti, lunghezza, larghezza, altezza;
};

// NormalizzaFattori: signs taken off (a leading "-" makes the row a deduction), decimal commas,
// "*" and ":" in the sheet's forms, half-sums (a+b)/2 and a/2 kept as "a+b/2" and "a+/2",
// expressions computed (the description then says what they were). False, with the text that
// does not compute in errato, when a value cannot be computed.
bool NormalizzaFattori(FattoriImportati& f, QString& descrizione, bool& deduzione, QString* errato = nullptr);

// FattoreDaQuantita: equal parts that make the four factors give the quantity: the missing
// factor ("0.00") followed by "x" and the equal parts as they were.
QString FattoreDaQuantita(const QString& quantita, const FattoriImportati& f);

// The sheet rows of the value of one "@M" record, appended to righi. decimaliQuantita is the
// quantity format of the new bill. False, with the value that does not compute in errato.
bool RighiMisura(const QString& valore, int decimaliQuantita, QList<RigoFoglio>& righi, QString* errato = nullptr);

// The text of a measurement line without the characters the program keeps for itself, but
// for the row-kind mark where a row of the program's own files carries it (positions 1, 2, 7
// and 8).
QString FiltraDescrizioneMisura(const QString& testo);
