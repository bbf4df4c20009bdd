#include "core/NumeriMotore.h"

#include "core/Importi.h"
#include "core/Numeri.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

QString FormatoNumeriMotore(int decimali)
{
    return decimali > 0 ? QStringLiteral("0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("0");
}

} // namespace

namespace {

// The digits kept when a value is rounded half away from zero at a decimal, from its 15
// significant digits: false when all fifteen are kept (nothing is rounded then).
struct CifreNumeriMotore {
    char tenuto[20] = {};
    int quante = 0;
    int esponente = 0; // of the first digit kept
    bool zero = true;
};

bool ArrotondaCifreNumeriMotore(double a, int decimali, CifreNumeriMotore& c)
{
    char cifre[20] = {};
    if (a != 0) {
        char buf[40];
        const auto esito = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
        *esito.ptr = 0;
        cifre[0] = buf[0];
        std::memcpy(cifre + 1, buf + 2, 14);
        c.esponente = std::atoi(std::strchr(buf, 'e') + 1);
    }
    const int tenute = a == 0 ? 0 : c.esponente + 1 + decimali;
    if (tenute >= 15)
        return false;
    if (tenute >= 0 && a != 0) {
        c.quante = tenute;
        std::memcpy(c.tenuto, cifre, static_cast<size_t>(c.quante));
        if (cifre[tenute] >= '5') {
            int k = c.quante - 1;
            while (k >= 0 && c.tenuto[k] == '9')
                c.tenuto[k--] = '0';
            if (k >= 0) {
                ++c.tenuto[k];
            } else {
                std::memmove(c.tenuto + 1, c.tenuto, static_cast<size_t>(c.quante));
                c.tenuto[0] = '1';
                ++c.quante;
                ++c.esponente;
            }
        }
    }
    for (int i = 0; i < c.quante; ++i)
        c.zero = c.zero && c.tenuto[i] == '0';
    return true;
}

} // namespace

double ArrotondaImporto(double valore, int decimali)
{
    const double a = std::fabs(valore);
    CifreNumeriMotore c;
    if (!std::isfinite(valore) || a == 0 || decimali < 0 || decimali > 15 || a >= 1e15
        || !ArrotondaCifreNumeriMotore(a, decimali, c))
        return ArrotondaLontano(valore, decimali);
    if (c.zero)
        return 0.0;
    char testo[48];
    int p = 0;
    if (valore < 0)
        testo[p++] = '-';
    testo[p++] = '0';
    testo[p++] = '.';
    std::memcpy(testo + p, c.tenuto, static_cast<size_t>(c.quante));
    p += c.quante;
    p += std::snprintf(testo + p, sizeof testo - static_cast<size_t>(p), "e%d", c.esponente + 1);
    double v = 0;
    std::from_chars(testo, testo + p, v);
    return v;
}

namespace {

// A sum of amounts lies near a whole number of its last decimal, far from a half: rounding its
// 15 significant digits or the value itself there gives the same whole number, which is written
// without printing the digits first. Those digits differ from the value by less than 1e-14 of
// it; near a half by that much the digits decide (0). The text ends at fine; its length. letto
// gets the value the text reads as: the whole number over the power of ten, both exact below
// 2^53, is the text's value rounded once, as NumeroCella reads it.
int TestoFissoRapido(double v, double a, int decimali, char16_t* fine, double* letto = nullptr)
{
    static constexpr double potenzeTestoFisso[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimali > 6)
        return 0;
    const double s = a * potenzeTestoFisso[decimali];
    if (!(s < 1e13))
        return 0;
    const double intero = std::floor(s);
    const double frazione = s - intero;
    if (std::fabs(frazione - 0.5) <= s * 1e-14 + 1e-300)
        return 0;
    const long long tutto = static_cast<long long>(intero) + (frazione > 0.5 ? 1 : 0);
    long long n = tutto;
    char16_t* p = fine;
    for (int d = 0; d < decimali; ++d) {
        *--p = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    }
    if (decimali > 0)
        *--p = u'.';
    do {
        *--p = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    // No sign on a value that rounds to nothing.
    if (v < 0 && tutto != 0)
        *--p = u'-';
    if (letto) {
        const double numero = static_cast<double>(tutto) / potenzeTestoFisso[decimali];
        *letto = v < 0 && tutto != 0 ? -numero : numero;
    }
    return static_cast<int>(fine - p);
}

} // namespace

QString TestoFisso(double valore, int decimali)
{
    const double v = std::isfinite(valore) ? valore : 0.0;
    const double a = std::fabs(v);
    if (decimali < 0 || decimali > 15 || a >= 1e15)
        return FormatN(v, FormatoNumeriMotore(decimali));
    char16_t rapido[32];
    if (const int n = TestoFissoRapido(v, a, decimali, rapido + 32))
        return QString(reinterpret_cast<const QChar*>(rapido + 32 - n), n);
    // The 15 significant digits FormatN rounds from, then the rounding half away from zero at
    // the asked decimal, done on those digits; with all fifteen kept FormatN prints the value
    // as it is.
    CifreNumeriMotore c;
    if (!ArrotondaCifreNumeriMotore(a, decimali, c))
        return FormatN(v, FormatoNumeriMotore(decimali));
    const char* tenuto = c.tenuto;
    const int quante = c.quante;
    const int esponente = c.esponente;
    const bool zero = c.zero;
    // tenuto holds the digits kept, the first at 10^esponente.
    char testo[48];
    int p = 0;
    if (v < 0 && !zero)
        testo[p++] = '-';
    const int intere = zero ? 0 : esponente + 1;
    if (intere <= 0) {
        testo[p++] = '0';
    } else {
        for (int i = 0; i < intere; ++i)
            testo[p++] = i < quante ? tenuto[i] : '0';
    }
    if (decimali > 0) {
        testo[p++] = '.';
        for (int d = 0; d < decimali; ++d) {
            const int i = intere + d; // index in tenuto of this decimal's digit
            testo[p++] = zero || i < 0 || i >= quante ? '0' : tenuto[i];
        }
    }
    return QString::fromLatin1(testo, p);
}

QStringView TestoFisso(double valore, int decimali, TestoFissoBuffer& buffer)
{
    const double v = std::isfinite(valore) ? valore : 0.0;
    char16_t* fine = buffer.cifre + std::size(buffer.cifre);
    if (decimali >= 0)
        if (const int n = TestoFissoRapido(v, std::fabs(v), decimali, fine, &buffer.letto))
            return QStringView(fine - n, n);
    buffer.lungo = TestoFisso(valore, decimali);
    buffer.letto = NumeroCella(buffer.lungo);
    return buffer.lungo;
}

double Generale15(double x)
{
    if (x == 0 || !std::isfinite(x))
        return x;
    char buf[40];
    const auto esito = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    double v = x;
    std::from_chars(buf, esito.ptr, v);
    return v;
}

int DecimaliGenerale(double v)
{
    if (v == 0 || !std::isfinite(v))
        return 0;
    char buf[40];
    const auto esito = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    *esito.ptr = 0;
    const char* e = std::strchr(buf, 'e');
    const char* punto = std::strchr(buf, '.');
    int decimali = 0;
    if (punto && (!e || punto < e))
        decimali = static_cast<int>((e ? e : esito.ptr) - punto - 1);
    if (e)
        decimali -= std::atoi(e + 1);
    return decimali > 0 ? decimali : 0;
}
