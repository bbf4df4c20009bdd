/*
 * Turns text into numbers and rounds doubles on their decimal digits. ValNumero first tries
 * LeggeNumeroPiano, which takes plain decimals without building strings, and only when that
 * refuses does it strip the blanks and read prefix, sign, digits and exponent itself; ValIntero
 * narrows its result to an int. The two public roundings share Arrotonda and differ only in what
 * they do with an exact half. No state is kept between calls.
 */
#include "core/Numeri.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

QString TrimSpaziSinistra(const QString& testo)
{
    qsizetype i = 0;
    while (i < testo.size() && testo.at(i) == QLatin1Char(' '))
        ++i;
    return testo.mid(i);
}

QString TrimSpaziDestra(const QString& testo)
{
    qsizetype n = testo.size();
    while (n > 0 && testo.at(n - 1) == QLatin1Char(' '))
        --n;
    return testo.left(n);
}

QString TrimSpazi(const QString& testo)
{
    return TrimSpaziDestra(TrimSpaziSinistra(testo));
}

// The view points into the caller's characters, so it must not outlive them. The second loop stops
// at i, so a text of blanks alone gives an empty view.
QStringView VistaSenzaSpazi(QStringView testo)
{
    qsizetype i = 0, n = testo.size();
    while (i < n && testo[i] == QLatin1Char(' '))
        ++i;
    while (n > i && testo[n - 1] == QLatin1Char(' '))
        --n;
    return testo.mid(i, n - i);
}

namespace {

bool Ignorato(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// The width follows the value, not the number of digits written: FFFF gives -1 and 8000 gives
// -32768, while 10000 (hexadecimal) gives 65536 and FFFFFFFF gives -1 again. No digits give 0.
double Intero(const QString& cifre, int base)
{
    // The Basic gave a 16-bit integer when it fitted, else a 32-bit one, both signed.
    quint64 valore = 0;
    for (QChar c : cifre) {
        valore = valore * base
            + static_cast<quint64>(c.digitValue() >= 0 ? c.digitValue() : c.toLower().unicode() - 'a' + 10);
        // Leaving here keeps valore from wrapping around 64 bits on a long run of digits, which
        // could bring it back into range; the test below then gives 0.
        if (valore > 0xFFFFFFFFull)
            break;
    }
    if (valore > 0xFFFFFFFFull)
        return 0.0;
    if (valore <= 0xFFFF)
        return static_cast<double>(static_cast<qint16>(static_cast<quint16>(valore)));
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(valore)));
}

} // namespace

int ValIntero(const QString& testo)
{
    const double v = ValNumero(testo);
    if (std::isnan(v))
        return 0;
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. The cast cuts towards zero: "3.9" gives 3 and "-3.9" gives -3.
    return static_cast<int>(std::clamp(v, -2147483646.0, 2147483646.0));
}

bool LeggeNumeroPiano(QStringView testo, double& valore)
{
    QStringView v = testo;
    while (!v.isEmpty() && v.front() == QLatin1Char(' '))
        v = v.mid(1);
    while (!v.isEmpty() && v.back() == QLatin1Char(' '))
        v.chop(1);
    char buf[40];
    const qsizetype n = v.size();
    // A text of 40 characters or more would not fit buf; it is refused here and ValNumero reads it
    // the long way.
    if (n == 0 || n >= static_cast<qsizetype>(sizeof buf))
        return false;
    int cifre = 0, punti = 0, decimali = 0;
    quint64 intero = 0; // the digits as one whole number, while they fit a double exactly
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = v.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            ++cifre;
            // With many digits this may wrap, which does no harm: intero is used only when there
            // are at most 15.
            intero = intero * 10 + static_cast<quint64>(c - u'0');
            // punti is 0 before the point and 1 after it, so this counts the digits after the
            // point.
            decimali += punti;
        } else if (c == u'.') {
            if (punti++ > 0)
                return false;
        } else if ((c == u'-' || c == u'+') && i == 0) {
        } else {
            return false;
        }
        buf[i] = static_cast<char>(c);
    }
    if (cifre == 0)
        return false;
    // Up to 15 digits the whole number and the power of ten are exact, so their quotient is the
    // text's value rounded once, as the full reading gives it.
    if (cifre <= 15) {
        // decimali cannot exceed cifre, so the index stays within the 16 entries. "12.50" gives
        // intero 1250 and decimali 2, hence 1250 / 100 = 12.5.
        static constexpr double potenzeNumeroPiano[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double letto = static_cast<double>(intero) / potenzeNumeroPiano[decimali];
        valore = buf[0] == '-' ? -letto : letto;
        return true;
    }
    // from_chars takes a leading "-" but not a "+", so the plus is stepped over.
    const char* inizio = buf[0] == '+' ? buf + 1 : buf;
    double letto = 0;
    const auto esito = std::from_chars(inizio, buf + n, letto);
    if (esito.ec != std::errc() || esito.ptr != buf + n || !std::isfinite(letto))
        return false;
    valore = letto;
    return true;
}

double ValNumero(const QString& testo)
{
    double piano = 0;
    // Texts such as "1 234", "1e3" or "12.5.6" are refused here and go on to the reading below,
    // which gives 1234, 1000 and 12.5.
    if (LeggeNumeroPiano(testo, piano))
        return piano;
    QString t;
    t.reserve(testo.size());
    for (QChar c : testo) {
        if (!Ignorato(c))
            t.append(c);
    }
    // "&H1F" gives 31 and "&O17" gives 15; another letter after "&" gives 0. A lone "&" goes on to
    // the decimal reading, which finds no digit and also gives 0.
    if (t.startsWith(QLatin1Char('&')) && t.size() > 1) {
        const QChar tipo = t.at(1).toUpper();
        const int base = tipo == QLatin1Char('H') ? 16 : (tipo == QLatin1Char('O') ? 8 : 0);
        if (base == 0)
            return 0.0;
        QString cifre;
        for (qsizetype i = 2; i < t.size(); ++i) {
            const QChar c = t.at(i);
            const bool valida = base == 16 ? (c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c))
                                           : (c >= QLatin1Char('0') && c <= QLatin1Char('7'));
            // isDigit also accepts the digits of other scripts; the limit of 127 keeps them out of
            // the hexadecimal reading.
            if (!valida || c.unicode() > 127)
                break;
            cifre.append(c);
        }
        return Intero(cifre, base);
    }

    QByteArray numero;
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        numero.append(char(t.at(i++).unicode()));
    bool cifre = false;
    while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9')) {
        numero.append(char(t.at(i++).unicode()));
        cifre = true;
    }
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        numero.append('.');
        ++i;
        while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9')) {
            numero.append(char(t.at(i++).unicode()));
            cifre = true;
        }
    }
    if (!cifre)
        return 0.0;
    // The exponent is built apart and joined only if it has digits, so "5e" and "5e+" give 5. "D"
    // is written as "e", the letter strtod knows: "2D3" gives 2000.
    if (i < t.size() && QStringLiteral("eEdD").contains(t.at(i))) {
        QByteArray esponente("e");
        qsizetype j = i + 1;
        if (j < t.size() && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-')))
            esponente.append(char(t.at(j++).unicode()));
        bool cifreEsp = false;
        while (j < t.size() && t.at(j) >= QLatin1Char('0') && t.at(j) <= QLatin1Char('9')) {
            esponente.append(char(t.at(j++).unicode()));
            cifreEsp = true;
        }
        if (cifreEsp)
            numero.append(esponente);
    }
    const double v = std::strtod(numero.constData(), nullptr);
    // An exponent too large for a double, as in "1e999", gives infinity in strtod and 0 here.
    return std::isfinite(v) ? v : 0.0;
}

namespace {

// Works on the printed digits. For 2.675 at 2 decimals they are 2675 and zeros with exponent 0, so
// tenute is 3; the digit after is an exact half, and the 7 before it is odd, so both rules go up
// and "0.268e1" is read back as 2.68. For 2.665 the 6 is even: half to even gives 2.66, away from
// zero 2.67.
double Arrotonda(double x, int decimali, bool pari)
{
    if (!std::isfinite(x) || x == 0.0)
        return x;
    if (decimali < 0)
        decimali = 0;
    if (decimali > 15)
        decimali = 15;
    // x as 15 significant digits: d.dddddddddddddde±X, the text printf("%.14e") writes. Worked
    // in plain buffers: every amount shown is rounded here.
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific, 14).ptr = '\0';
    const bool negativo = buf[0] == '-';
    const char* p = buf + (negativo ? 1 : 0);
    char cifre[40];
    int n = 0;
    cifre[n++] = p[0];
    const char* q = p + 2;
    while (*q && *q != 'e')
        cifre[n++] = *q++;
    const int esponente = std::atoi(q + 1); // value = 0.cifre × 10^(esponente+1)
    // Number of digits of cifre that stay: those before the point plus decimali.
    const int tenute = esponente + 1 + decimali;
    // All 15 digits are kept, so there is nothing to round: 1234567890123.45 at 2 decimals comes
    // back unchanged.
    if (tenute >= n)
        return x;
    // The first digit lies more than one place beyond the last decimal kept, as for 0.0004 at 2
    // decimals, so even a carry could not reach it. At tenute 0, as for 0.005, the rounding below
    // still decides.
    if (tenute < 0)
        return 0.0;
    const char prima = cifre[tenute];
    bool suBoundary = prima == '5';
    for (int k = tenute + 1; suBoundary && k < n; ++k)
        suBoundary = cifre[k] == '0';
    bool suSu;
    if (prima > '5' || (prima == '5' && !suBoundary))
        suSu = true;
    else if (prima < '5')
        suSu = false;
    else if (!pari)
        suSu = true;
    else {
        // With no digit kept the one before the half counts as 0, which is even: 0.005 at 2
        // decimals gives 0 under half to even.
        const int ultima = tenute > 0 ? cifre[tenute - 1] - '0' : 0;
        suSu = (ultima % 2) == 1;
    }
    // The digits kept, from tenuto[inizio]; one place before them for a carry out of the first.
    char tenuto[42];
    int inizio = 1;
    std::memcpy(tenuto + 1, cifre, static_cast<size_t>(tenute));
    const int fine = 1 + tenute;
    int esp = esponente;
    // 9.995 at 2 decimals keeps 999, which turns to 000; the carry then takes the spare place in
    // front and raises the exponent, giving "0.1000e2", that is 10.
    if (suSu) {
        int k = fine - 1;
        while (k >= inizio && tenuto[k] == '9') {
            tenuto[k] = '0';
            --k;
        }
        if (k >= inizio)
            tenuto[k] = char(tenuto[k] + 1);
        else {
            tenuto[--inizio] = '1';
            ++esp;
        }
    }
    // No digit was kept and no carry made one. 0.005 rounded away from zero does not stop here:
    // its carry leaves a single 1, read back as 0.01.
    if (fine == inizio)
        return 0.0;
    // tenuto holds the significant digits, the first at 10^esp.
    char testo[64];
    int t = 0;
    if (negativo)
        testo[t++] = '-';
    testo[t++] = '0';
    testo[t++] = '.';
    std::memcpy(testo + t, tenuto + inizio, static_cast<size_t>(fine - inizio));
    t += fine - inizio;
    testo[t++] = 'e';
    *std::to_chars(testo + t, testo + sizeof testo - 1, esp + 1).ptr = '\0';
    return std::strtod(testo, nullptr);
}

} // namespace

double ArrotondaPari(double x, int decimali)
{
    return Arrotonda(x, decimali, true);
}

double ArrotondaLontano(double x, int decimali)
{
    return Arrotonda(x, decimali, false);
}
