#pragma once
#include <QString>
#include <QStringView>

// The string and number semantics the stored formats and the arithmetic rely on.

// Removes blanks (code 32) only, at both ends / at the left / at the right:
// QString::trimmed would also take the title separator (code 160), tabs and line ends.
QString TrimSpazi(const QString& testo);
QString TrimSpaziSinistra(const QString& testo);
QString TrimSpaziDestra(const QString& testo);
// The same trim as a view into testo, no copy.
QStringView VistaSenzaSpazi(QStringView testo);

// The number at the start of testo, as the Basic Val read it: blanks, tabs and line
// feeds are skipped wherever they are; "." is the only decimal point; an exponent "E"
// or "D" is taken; "&H" and "&O" introduce hexadecimal and octal integers; the reading
// stops at the first character that cannot continue the number; no number gives 0.
double ValNumero(const QString& testo);
// The common case of ValNumero without copies: blanks around an optional sign, digits and at
// most one ".", with at least one digit. False for anything else (valore then untouched).
bool LeggeNumeroPiano(QStringView testo, double& valore);
// ValNumero cut to an int, as stored counts and numbers are read: any text may stand in a
// file, so a value out of range is held at ±2147483646 (room for a +1) and no number is 0.
int ValIntero(const QString& testo);

// Rounding to a number of decimals (0 to 15) on the decimal form of x (its 15 significant
// digits), so 2.675 is taken as 2.675 and not as the binary 2.67499…
// Half to even: 2.5 → 2, 3.5 → 4, 0.125 → 0.12 (the rule of Round and of integer conversion).
double ArrotondaPari(double x, int decimali = 0);
// Half away from zero: 2.5 → 3, -2.5 → -3, 0.125 → 0.13 (the rule of number formatting).
double ArrotondaLontano(double x, int decimali = 0);
