#include "core/Importi.h"

#include "core/Numeri.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// x (already rounded to decimali) written with exactly decimali decimals and "." as sign.
QString Fisso(double x, int decimali)
{
    return QString::asprintf("%.*f", decimali, x);
}

// The shortest decimal form of a positive x, as the Basic wrote a double: 15 significant
// digits, no exponent, no trailing zeros.
QString FormaBreve(double x)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    const char* e = std::strchr(buf, 'e');
    const int esponente = e ? std::atoi(e + 1) : 0;
    const int decimali = std::max(0, 14 - esponente);
    QString testo = Fisso(x, decimali);
    if (testo.contains(QLatin1Char('.'))) {
        while (testo.endsWith(QLatin1Char('0')))
            testo.chop(1);
        if (testo.endsWith(QLatin1Char('.')))
            testo.chop(1);
    }
    return testo;
}

QString RaggruppaMigliaia(const QString& cifre)
{
    QString risultato(cifre.size() + cifre.size() / 3, Qt::Uninitialized);
    char16_t* inizio = reinterpret_cast<char16_t*>(risultato.data());
    risultato.truncate(ScriveGruppiMigliaia(cifre.utf16(), cifre.size(), inizio) - inizio);
    return risultato;
}

double Finito(double x)
{
    return std::isfinite(x) ? x : 0.0;
}

bool SoloCaratteri(const QString& testo, QLatin1StringView ammessi)
{
    for (QChar c : testo) {
        if (!c.isDigit() && !ammessi.contains(c))
            return false;
    }
    return true;
}

// An optional sign, digits and at most one decimal point, with at least one digit.
bool NumeroSemplice(const QString& testo)
{
    qsizetype i = 0;
    if (i < testo.size() && (testo.at(i) == QLatin1Char('+') || testo.at(i) == QLatin1Char('-')))
        ++i;
    bool cifre = false;
    bool punto = false;
    for (; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifre = true;
        else if (c == QLatin1Char('.') && !punto)
            punto = true;
        else
            return false;
    }
    return cifre;
}

} // namespace

QString ValutaInUso(const QString& valuta, const QString& valutaLavoro)
{
    if (!valuta.isEmpty())
        return valuta;
    return valutaLavoro.isEmpty() ? ValutaEuro : valutaLavoro;
}

QString fMoneta(const QString& valuta, int decimaliImporti)
{
    if (valuta == ValutaLire)
        return QStringLiteral("##,##");
    if (valuta == ValutaEuro || valuta == ValutaDollari)
        return QStringLiteral("##,##.") + QString(decimaliImporti > 0 ? decimaliImporti : 2, QLatin1Char('0'));
    return QString();
}

int DecimaliModello(const QString& modello)
{
    const qsizetype punto = modello.indexOf(QLatin1Char('.'));
    return punto < 0 ? 0 : int(modello.size() - punto - 1);
}

QString fValuta(int forma, double valore, const QString& modello)
{
    const int d = std::min(DecimaliModello(modello), 15);
    const double v = Finito(valore);
    const double a = std::fabs(v);
    const QString segnoValore = v < 0 ? QStringLiteral("-") : QString();

    if (a > 0 && a < 1) {
        // A small amount never vanishes: it shows its leading zero (or the unit it rounds to).
        if (forma == 1 || d == 0) {
            const double r = ArrotondaLontano(a, d);
            const QString intero = r >= 1 ? QStringLiteral("1") : QStringLiteral("0");
            // What rounds to nothing has no sign.
            const QString segno = r == 0 ? QString() : segnoValore;
            if (d == 0)
                return segno + intero;
            const QString testo = Fisso(r, d);
            return segno + intero + QLatin1Char(',') + testo.mid(testo.indexOf(QLatin1Char('.')) + 1);
        }
        const QString breve = FormaBreve(a);
        return segnoValore + QLatin1Char(',') + breve.mid(breve.indexOf(QLatin1Char('.')) + 1);
    }

    const double r = ArrotondaLontano(a, d);
    if (r == 0)
        return QString();
    if (d <= 2 && r < 1e12) {
        // The common amount, written in a buffer. Here r is the double nearest a number of d
        // decimals and never halfway between two, so every correct conversion gives these digits.
        char cifre[32];
        const char* fine = std::to_chars(cifre, cifre + sizeof cifre, r, std::chars_format::fixed, d).ptr;
        const int interi = static_cast<int>(fine - cifre) - (d > 0 ? d + 1 : 0);
        char16_t scritto[48];
        int n = 0;
        if (v < 0)
            scritto[n++] = u'-';
        n = static_cast<int>(ScriveGruppiMigliaia(cifre, interi, scritto + n) - scritto);
        if (d > 0) {
            const char* decimali = cifre + interi + 1;
            int quanti = d;
            while (forma == 0 && quanti > 0 && decimali[quanti - 1] == '0')
                --quanti;
            scritto[n++] = u',';
            for (int i = 0; i < quanti; ++i)
                scritto[n++] = static_cast<char16_t>(decimali[i]);
        }
        return QString(reinterpret_cast<const QChar*>(scritto), n);
    }
    const QString testo = Fisso(r, d);
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    QString decimali = punto < 0 ? QString() : testo.mid(punto + 1);
    QString risultato = segnoValore + RaggruppaMigliaia(punto < 0 ? testo : testo.left(punto));
    if (forma == 0) {
        while (decimali.endsWith(QLatin1Char('0')))
            decimali.chop(1);
    }
    if (d > 0)
        risultato += QLatin1Char(',') + decimali;
    return risultato;
}

QString Formatta(double valore, const QString& valuta, const QString& valutaLavoro, int decimaliImporti)
{
    return fValuta(1, valore, fMoneta(ValutaInUso(valuta, valutaLavoro), decimaliImporti));
}

const QString& ImportoFormattato::Testo(double valore, const QString& valuta, int decimaliImporti)
{
    const auto bit = std::bit_cast<unsigned long long>(valore);
    if (decimali_ != decimaliImporti || valore_ != bit || valuta_ != valuta) {
        testo_ = Formatta(valore, valuta, valuta, decimaliImporti);
        valore_ = bit;
        decimali_ = decimaliImporti;
        valuta_ = valuta;
    }
    return testo_;
}

double ArrotondaImporto(double valore, const QString& valuta, const QString& valutaLavoro, int decimaliImporti)
{
    const int d = std::min(DecimaliValuta(valuta, valutaLavoro, decimaliImporti), 15);
    return ArrotondaLontano(Finito(valore), d);
}

int DecimaliValuta(const QString& valuta, const QString& valutaLavoro, int decimaliImporti)
{
    // The decimals of fMoneta's pattern: none for Lire and unknown words.
    const QString& inUso = !valuta.isEmpty() ? valuta : (valutaLavoro.isEmpty() ? ValutaEuro : valutaLavoro);
    if (inUso == ValutaEuro || inUso == ValutaDollari)
        return decimaliImporti > 0 ? decimaliImporti : 2;
    return 0;
}

QString nMoneta(const QString& valuta, const QString& valutaLavoro, int decimaliImporti)
{
    const int d = DecimaliValuta(valuta, valutaLavoro, decimaliImporti);
    return d == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, QLatin1Char('0'));
}

double ValoreTestoFisso(double valore, int decimali)
{
    // Below 2^52 * 10^-d / 2 the distance to the next double is under half the last decimal:
    // the shortest text that reads back as the value is then the nearest text with d decimals,
    // so writing d decimals and reading them gives the value itself.
    if (decimali >= 0 && decimali <= 15 && valore == 0) {
        // Zero (an item without a price yet) reads back as its text does, sign included,
        // taken once for each sign and number of decimals.
        static const std::array<double, 32> zeri = [] {
            std::array<double, 32> z{};
            for (int d = 0; d < 16; ++d) {
                z[2 * d] = ValNumero(QString::number(0.0, 'f', d));
                z[2 * d + 1] = ValNumero(QString::number(-0.0, 'f', d));
            }
            return z;
        }();
        return zeri[2 * decimali + (std::signbit(valore) ? 1 : 0)];
    }
    if (std::isfinite(valore) && decimali >= 0 && decimali <= 15
        && std::fabs(valore) < std::ldexp(1.0, 52) * std::pow(10.0, -decimali) / 2) {
        char testo[64];
        const auto scritto = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::fixed);
        if (scritto.ec == std::errc()) {
            const char* punto = std::find(testo, scritto.ptr, '.');
            if (punto == scritto.ptr || scritto.ptr - punto - 1 <= decimali)
                return valore;
        }
    }
    return ValNumero(QString::number(valore, 'f', decimali));
}

double ValoreFormatN(double valore, int decimali)
{
    decimali = std::clamp(decimali, 0, 15);
    const double v = Finito(valore);
    const double r = ArrotondaLontano(std::fabs(v), decimali);
    if (r == 0)
        return 0.0;
    // Below 10^13 units of the last decimal the value was rounded to at most 14 digits: it is
    // its own decimal with no half left to settle, so any correct printing writes FormatN's
    // digits. Above, FormatN itself.
    constexpr double Potenze[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (r * Potenze[decimali] >= 1e13)
        return ValNumero(
            FormatN(valore, decimali == 0 ? QStringLiteral("0") : "0." + QString(decimali, QLatin1Char('0'))));
    char testo[400];
    const auto scritto = std::to_chars(testo, testo + sizeof testo, r, std::chars_format::fixed, decimali);
    double letto = 0;
    std::from_chars(testo, scritto.ptr, letto);
    return v < 0 ? -letto : letto;
}

QString FormatN(double valore, const QString& formato)
{
    // The pattern read in one pass: zeros before the first point, zeros and # after it.
    int cifreIntere = 0;
    int decimaliMinimi = 0;
    int facoltativi = 0;
    bool dopoPunto = false;
    for (const QChar c : formato) {
        if (c == QLatin1Char('0'))
            ++(dopoPunto ? decimaliMinimi : cifreIntere);
        else if (c == QLatin1Char('.'))
            dopoPunto = true;
        else if (c == QLatin1Char('#') && dopoPunto)
            ++facoltativi;
    }
    const int decimaliMassimi = std::min(15, decimaliMinimi + facoltativi);

    const double v = Finito(valore);
    const double r = ArrotondaLontano(std::fabs(v), decimaliMassimi);
    // The digits in a plain buffer: a commit formats its figures several times, and the
    // strings of each step were most of the cost. Below 10^14 units of the last decimal r is
    // the double nearest its rounded decimal, far from any half: every correct writer gives the
    // same digits. Above, r may sit on a half, which Qt's writer settles its own way: it writes.
    constexpr double potenzeFormatN[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    char testo[400];
    const char* fine = testo;
    if (r * potenzeFormatN[decimaliMassimi] < 1e14) {
        fine = std::to_chars(testo, testo + sizeof testo, r, std::chars_format::fixed, decimaliMassimi).ptr;
    } else {
        const QByteArray scritto = Fisso(r, decimaliMassimi).toLatin1();
        const qsizetype n = std::min<qsizetype>(scritto.size(), qsizetype(sizeof testo));
        std::memcpy(testo, scritto.constData(), size_t(n));
        fine = testo + n;
    }
    const char* punto = std::find(static_cast<const char*>(testo), fine, '.');
    const char* intero = testo;
    while (intero < punto && *intero == '0')
        ++intero;
    const char* fineDecimali = fine;
    if (punto != fine)
        while (fineDecimali - punto - 1 > decimaliMinimi && fineDecimali[-1] == '0')
            --fineDecimali;
    const qsizetype cifre = punto - intero;
    const qsizetype zeri = std::max<qsizetype>(0, cifreIntere - cifre);
    const qsizetype decimali = punto == fine ? 0 : fineDecimali - punto - 1;
    const bool segno = v < 0 && r != 0;
    QString risultato(qsizetype(segno) + zeri + cifre + (decimali > 0 ? decimali + 1 : 0), Qt::Uninitialized);
    QChar* p = risultato.data();
    if (segno)
        *p++ = QLatin1Char('-');
    for (qsizetype i = 0; i < zeri; ++i)
        *p++ = QLatin1Char('0');
    for (const char* c = intero; c < punto; ++c)
        *p++ = QLatin1Char(*c);
    if (decimali > 0)
        for (const char* c = punto; c < fineDecimali; ++c)
            *p++ = QLatin1Char(*c);
    return risultato;
}

QString CompattaLire(QString& testo)
{
    testo = TrimSpazi(testo);
    testo.remove(QChar(0xA0));
    testo.remove(QLatin1Char('.'));
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    return testo;
}

QString CompattaLire(QString&& testo)
{
    return CompattaLire(testo);
}

QString MettePunto(QString& testo)
{
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    return testo;
}

QString MettePunto(QString&& testo)
{
    return MettePunto(testo);
}

QString NumeroNormale(QString& testo)
{
    QString prova = testo;
    prova = TrimSpazi(prova.replace(QLatin1Char(','), QLatin1Char('.')));
    const bool numero = NumeroSemplice(prova) && ValNumero(prova) != 0
        && SoloCaratteri(prova, QLatin1StringView(".-+/:"));
    if (numero)
        testo += QLatin1Char(' ');
    else
        testo = TrimSpazi(testo);
    return testo;
}

QString NumeroNormale(QString&& testo)
{
    return NumeroNormale(testo);
}
