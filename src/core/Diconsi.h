#pragma once
// Numbers in Italian words, written as one word ("milleduecentotrentaquattro/50"), for the
// amounts "in lettere" of the documents and the years and days of dates.

#include <QString>

// numero: a number text with "." before the decimals (a display amount goes through
// CompattaLire first); it is replaced by its words and returned.
// conDecimali: the separator ("/" when empty) and the decimals follow the integer words,
// as digits ("00" when there are none) or, with decimaliInLettere, in words.
// Integers up to 999 999 999 999 are written; a larger number, or a text that is not a
// number, gives the empty text. A leading "-" is written "meno".
QString Diconsi(QString& numero, bool conDecimali, bool decimaliInLettere, const QString& separatore = QString());
QString Diconsi(QString&& numero, bool conDecimali, bool decimaliInLettere, const QString& separatore = QString());

// The words of a whole number (0 to 999 999 999 999; "" beyond).
QString NumeroInLettere(qint64 n);
