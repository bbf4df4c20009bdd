/*
 * Turns a decimal number text into Italian words joined into one. Diconsi separates sign, integer
 * part and decimals and checks that they hold digits; NumeroInLettere splits the integer into
 * groups of three digits, and Gruppo writes each with its thousands, millions or billions name.
 * Decimals in words go back through NumeroInLettere after their leading zeros are spelled out.
 * Input that is not a number yields an empty text instead of an error.
 */
#include "core/Diconsi.h"

#include "core/Numeri.h"

namespace {

const char* const Unita[] = {"", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"};
const char* const Decine[] = {"",          "",         "venti",    "trenta",  "quaranta",
                              "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
const char* const Dieci[] = {"dieci",    "undici", "dodici",      "tredici",  "quattordici",
                             "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
// The name bound to a group: units, thousands, millions, billions.
const char* const NomeGruppo[] = {"", "mila", "milioni", "miliardi"};
// A group worth exactly one: "mille", "unmilione", "unmiliardo" (so 1 001 000 is
// unmilionemille, not unmilioneunomila).
const char* const UnoDelGruppo[] = {"uno", "mille", "unmilione", "unmiliardo"};

constexpr qint64 Limite = 1000000000000LL;

// elisa is set when the tens digit is 8: 380 gives "trecent" and then "ottanta".
QString Centinaia(int cifra, bool elisa)
{
    QString parola = cifra == 1 ? QStringLiteral("cento") : QString::fromLatin1(Unita[cifra]) + QStringLiteral("cento");
    if (elisa)
        parola.chop(1); // centottanta
    return parola;
}

// Takes 0 to 999 and a level from 0 to 3. For 21 at level 1, "venti" loses its last letter and the
// result is "ventunomila". A group of zero adds nothing, not even its name.
QString Gruppo(int valore, int livello)
{
    if (valore == 0)
        return QString();
    if (valore == 1)
        return QString::fromLatin1(UnoDelGruppo[livello]);
    const int c = valore / 100;
    const int d = (valore / 10) % 10;
    const int u = valore % 10;
    QString parole;
    if (c > 0)
        parole += Centinaia(c, d == 8);
    const QString nome = QString::fromLatin1(NomeGruppo[livello]);
    // Ten to nineteen have words of their own that cover both digits.
    if (d == 1)
        return parole + QString::fromLatin1(Dieci[u]) + nome;
    if (d >= 2) {
        QString decina = QString::fromLatin1(Decine[d]);
        if (u == 1 || u == 8)
            decina.chop(1); // ventuno, ventotto
        parole += decina;
    }
    return parole + QString::fromLatin1(Unita[u]) + nome;
}

bool SoloCifre(const QString& testo)
{
    for (QChar c : testo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString DecimaliInLettere(QString cifre)
{
    // At most ten decimals: what follows is rounded into the tenth.
    if (cifre.size() > 10) {
        qint64 v = cifre.left(10).toLongLong();
        if (cifre.at(10) >= QLatin1Char('5'))
            ++v;
        // The cap stops a carry that would need an eleventh digit, since the integer part is
        // already written.
        if (v > 9999999999LL)
            v = 9999999999LL;
        // Padding restores leading zeros: "00000000015" rounds to 2 and becomes "0000000002".
        cifre = QStringLiteral("%1").arg(v, 10, 10, QLatin1Char('0'));
    }
    QString parole;
    qsizetype i = 0;
    // "050" gives "zerocinque": leading zeros are spoken, trailing ones dropped.
    while (i < cifre.size() && cifre.at(i) == QLatin1Char('0')) {
        parole += QStringLiteral("zero");
        ++i;
    }
    QString resto = cifre.mid(i);
    while (resto.endsWith(QLatin1Char('0')))
        resto.chop(1);
    if (resto.isEmpty())
        return QStringLiteral("zero"); // no decimals worth a word: one "zero", not one per digit
    return parole + NumeroInLettere(resto.toLongLong());
}

} // namespace

QString NumeroInLettere(qint64 n)
{
    if (n < 0 || n >= Limite)
        return QString();
    if (n < 1)
        return QStringLiteral("zero");
    QString parole;
    for (int livello = 3; livello >= 0; --livello) {
        qint64 divisore = 1;
        for (int k = 0; k < livello; ++k)
            divisore *= 1000;
        // 1234 gives "mille" at level 1 and "duecentotrentaquattro" at level 0.
        parole += Gruppo(int((n / divisore) % 1000), livello);
    }
    return parole;
}

QString Diconsi(QString& numero, bool conDecimali, bool decimaliInLettere, const QString& separatore)
{
    QString testo = TrimSpazi(numero);
    QString segno;
    if (testo.startsWith(QLatin1Char('-'))) {
        segno = QStringLiteral("meno");
        testo.remove(0, 1);
    }
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    QString intero = punto < 0 ? testo : testo.left(punto);
    const QString decimali = punto < 0 ? QString() : testo.mid(punto + 1);
    // Leading zeros go first so that they do not count towards the twelve digits allowed below.
    while (intero.size() > 1 && intero.startsWith(QLatin1Char('0')))
        intero.remove(0, 1);
    if (intero.isEmpty())
        intero = QStringLiteral("0");
    // Twelve digits are the most NumeroInLettere accepts. An empty decimal part passes SoloCifre.
    if (!SoloCifre(intero) || !SoloCifre(decimali) || intero.size() > 12) {
        numero.clear();
        return numero;
    }

    QString parole = segno + NumeroInLettere(intero.toLongLong());
    if (conDecimali) {
        parole += separatore.isEmpty() ? QStringLiteral("/") : separatore;
        if (decimaliInLettere)
            parole += DecimaliInLettere(decimali);
        else
            parole += decimali.count(QLatin1Char('0')) == decimali.size() ? QStringLiteral("00") : decimali;
    }
    numero = parole;
    return numero;
}

QString Diconsi(QString&& numero, bool conDecimali, bool decimaliInLettere, const QString& separatore)
{
    // The named parameter is an lvalue here, so this reaches the other overload and does not call
    // itself.
    return Diconsi(numero, conDecimali, decimaliInLettere, separatore);
}
