#pragma once
// The evaluator of the expressions typed in place of a number (factors of measurement
// rows, averages, imported factors): "+", "-", "x" or "*", "/" or ":", "^", "r" (a r b is
// the b-th root of a), "%", "+%", "-%", the functions "s" "c" "t" "a" in degrees, and
// parentheses. The text is rewritten pass by pass and every intermediate value is written
// back with eleven decimals, so 1/3x3 is 0.99999999999.

#include "core/Messaggi.h"

#include <QString>

// The text as the evaluator wants it: trimmed, lower case, "," read as ".", doubled
// characters collapsed ("5--3" is "5-3", "2xxx3" is "2x3"). Changed in place and returned.
QString VerificaEspressione(QString& testo);
QString VerificaEspressione(QString&& testo);

// The message CalcolaEspressione gives back when asked to report a failure.
extern const QString MessaggioEspressioneErrata;

// The mode that only asks whether the text is an expression.
constexpr int ModoSoloVerifica = -2;

// Evaluates testo (already through VerificaEspressione).
// - modo ModoSoloVerifica: nothing is computed for an expression, modo becomes 1; a plain
//   number sets modo to 0 and risultato to the number.
// - any other modo: risultato receives the value; a plain number sets modo to 0, an
//   expression leaves it as it was.
// On failure (unbalanced parentheses, division by zero, root of index 0, overflow, a
// character the evaluator does not know, a number written straight before a function
// letter) testo becomes "errore", risultato 0 and the result is false; with messaggi the
// message for the user (MessaggioEspressioneErrata) goes into it.
bool CalcolaEspressione(QString& testo, double& risultato, int& modo, Messaggi* messaggi = nullptr);
