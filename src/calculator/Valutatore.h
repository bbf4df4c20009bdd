#pragma once
// The calculator's own evaluator of written expressions. It works by rewriting the text:
// every operator becomes a one-character mark, the innermost parentheses go first, and
// each operation is replaced by its value written with eleven decimals. It is not the
// main program's evaluator: its check of operators and its error rules are its own.
#include <QString>

namespace Calcolatrice {

// The marks in the order in which they are applied (the precedence): functions sine,
// cosine, tangent and arc tangent, power, root, division, product, percentage, "+%",
// "-%", sum. A difference is the sum of a negative number.
QString SegniOperazioni();

// Mode of CalcolaEspressione: "/" for a tape line, "" for the memory continuation.
inline const QString ModoNastro = QStringLiteral("/");
inline const QString ModoMemoria = QString();

// g in and out: the expression; on return "errore" or the rewritten text. r out: the
// value; when the operators are malformed or a tape line holds no operator it keeps what
// the caller passed, on other failures it is 0. memoriaAttiva: the memory continuation is
// on and the memory is not empty (a plain number is a value only then, in memory mode).
void CalcolaEspressione(QString& g, double& r, const QString& d, bool memoriaAttiva = false);

// One parenthesis-free piece already rewritten with the marks: every operation is
// replaced by its value; "errore" after a division by zero, an overflow or a power that
// cannot be computed. r gets the value of the last operation, unchanged when none.
void CalcolaParentesi(QString& f, double& r);

// A value as the tape writes it after "=": with the result format ("0", "0.00" …; a
// format holding ">" writes every decimal the number has), "." as decimal point, "0"
// for an exact zero.
QString TestoRisultato(double valore, const QString& formato);

} // namespace Calcolatrice
