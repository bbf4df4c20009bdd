#pragma once
// Amounts and quantities as texts. In cells and files a number text has "." before the
// decimals and no grouping; on screen and in documents an amount has "." between groups
// of three, "," before the decimals, and zero is the empty text.
//
// The work-wide values ValutaLavoro and DecimaliImporti belong to the program state:
// callers pass them in (valutaLavoro, decimaliImporti).

#include <QString>
#include <QtGlobal>

// The integer digits cifre[0, interi) written at scritto with "." between groups of three (from
// the right); the end of what was written. Callers writing amounts into buffers of their own
// share it with the display form.
template <class Cifra>
inline char16_t* ScriveGruppiMigliaia(const Cifra* cifre, qsizetype interi, char16_t* scritto)
{
    for (qsizetype i = 0; i < interi; ++i) {
        if (i > 0 && (interi - i) % 3 == 0)
            *scritto++ = u'.';
        *scritto++ = static_cast<char16_t>(cifre[i]);
    }
    return scritto;
}

// The currency words the program knows; they are compared exactly.
inline const QString ValutaEuro = QStringLiteral("Euro");
inline const QString ValutaLire = QStringLiteral("Lire");
inline const QString ValutaDollari = QStringLiteral("Dollari");

// The currency in force: valuta, else the work currency, else Euro.
QString ValutaInUso(const QString& valuta, const QString& valutaLavoro);

// The pattern of a currency: "##,##" for Lire, "##,##." and one "0" per decimal for Euro
// and Dollari (decimaliImporti 2 to 5, two when not yet set), "" for any other word.
QString fMoneta(const QString& valuta, int decimaliImporti);
// The decimals of a pattern: the characters after its first ".".
int DecimaliModello(const QString& modello);

// forma 1: display form ("1.234,50", "0,50", zero ""); forma 0: the form shown while an
// amount is typed, trailing zero decimals dropped and the "," kept ("12,", ",25").
QString fValuta(int forma, double valore, const QString& modello);

// The display form of an amount in a currency; "" means the work currency, and Euro
// when that is not set either.
QString Formatta(double valore, const QString& valuta, const QString& valutaLavoro, int decimaliImporti);

// Formatta(valore, valuta, valuta, decimali) kept for the last amount asked: a panel written
// again with the same amount (bit for bit), currency and decimals formats nothing.
class ImportoFormattato {
public:
    const QString& Testo(double valore, const QString& valuta, int decimaliImporti);

private:
    unsigned long long valore_ = 0;
    int decimali_ = -1;
    QString valuta_;
    QString testo_;
};

// The amount as its display form (Formatta) shows it, as a number: rounded half away from
// zero to the currency's decimals; not a finite number gives 0.
double ArrotondaImporto(double valore, const QString& valuta, const QString& valutaLavoro, int decimaliImporti);

// ValNumero(QString::number(valore, 'f', decimali)): the value as its fixed text with those
// decimals reads back. A value whose shortest text already has no more decimals, and whose
// neighbours lie much closer than the last decimal, is its own answer without any text.
double ValoreTestoFisso(double valore, int decimali);

// A numeric format with the currency's decimals: "0", "0.00", "0.000" …
QString nMoneta(const QString& valuta, const QString& valutaLavoro, int decimaliImporti);
// Those decimals (the decimals of fMoneta's pattern), without building a text.
int DecimaliValuta(const QString& valuta, const QString& valutaLavoro, int decimaliImporti);

// The value written with a numeric format ("0", "0.00", "#0.000", "000.00"): "0" is a digit
// always written, "#" a digit written when needed, "." the decimal point. Halves round
// away from zero. The result always has "." as decimal sign.
QString FormatN(double valore, const QString& formato);
// ValNumero(FormatN(valore, "0." and decimali zeros)) without the texts: what an amount
// written with that format reads back as.
double ValoreFormatN(double valore, int decimali);

// These change the text in place and give it back as well.
// A display amount back to a number text: blanks around and characters 160 removed,
// "." removed, "," to "." (so "1.5" becomes "15": only display amounts may be passed).
QString CompattaLire(QString& testo);
QString CompattaLire(QString&& testo);
// Every "," to ".".
QString MettePunto(QString& testo);
QString MettePunto(QString&& testo);
// A plain non-zero number (digits and . - + / :) comes back with one blank appended,
// by which the caller tells a plain factor from a formula; any other text is trimmed.
QString NumeroNormale(QString& testo);
QString NumeroNormale(QString&& testo);
