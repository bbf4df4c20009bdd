/*
 * Checks the conversions between amounts and text: the display form with thousands points and a
 * comma, the typing form, the plain form with a decimal point, and the way back to a number. Many
 * checks are tables of a value, its settings and the text wanted. Where a table would be too
 * small, a slower path gives the expected result: a printf writer for FormatN, text written and
 * read back for ArrotondaImporto and ValoreTestoFisso. The functions take their inputs as
 * arguments, so the tests set up no shared state.
 */
#include "core/Importi.h"
#include "core/Numeri.h"
#include "supporto/StampaQt.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>

namespace {

QString Q(const char* testo)
{
    return QString::fromUtf8(testo);
}

} // namespace

// Halves go away from zero: 0.005 gives "0,01", -0.005 gives "-0,01". An exact zero and a NaN give
// empty text, while 0.004, which merely rounds to zero, gives "0,00". Unknown currency words come
// out whole, as Lire do. Rounding must come before the grouping in thousands, or 999.995 could not
// become "1.000,00".
TEST(Importi, FormattaNelleValute)
{
    struct {
        double valore;
        const char* valuta;
        const char* lavoro;
        int decimali;
        const char* atteso;
    } casi[] = {
        {0, "Euro", "", 2, ""},
        {1234567.891, "Euro", "", 2, "1.234.567,89"},
        {-1234.5, "Euro", "", 2, "-1.234,50"},
        {1234.6, "Lire", "", 2, "1.235"},
        {-0.5, "Euro", "", 2, "-0,50"},
        {0.999, "Euro", "", 2, "1,00"},
        {0.004, "Euro", "", 2, "0,00"},
        {-0.004, "Euro", "", 2, "0,00"}, // rounds to nothing: no sign
        {-0.4, "Lire", "", 2, "0"},
        {-0.005, "Euro", "", 2, "-0,01"},
        {0.005, "Euro", "", 2, "0,01"},
        {2.6, "Sterline", "", 2, "3"},
        {2.6, "euro", "", 2, "3"}, // currency words are compared exactly
        {1.5, "", "", 0, "1,50"},  // no work currency: Euro, two decimals when not set
        {1.5, "", "Lire", 2, "2"}, // empty currency: the work's
        {1234.56789, "Euro", "", 4, "1.234,5679"},
        {12.5, "Dollari", "", 3, "12,500"},
        {999.995, "Euro", "", 2, "1.000,00"},
        {100, "Euro", "", 2, "100,00"},
        {1000, "Lire", "", 2, "1.000"},
        {123456789012.0, "Lire", "", 2, "123.456.789.012"},
        {0.0001, "Euro", "", 2, "0,00"},
        {std::nan(""), "Euro", "", 2, ""},
        // Either side of a thousand billion, a halfway cent, one decimal.
        {999999999999.99, "Euro", "", 2, "999.999.999.999,99"},
        {999999999999.995, "Euro", "", 2, "1.000.000.000.000,00"},
        {-987654321.125, "Euro", "", 2, "-987.654.321,13"},
        {1234567.84, "Euro", "", 1, "1.234.567,8"},
        {-999.6, "Lire", "", 2, "-1.000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Formatta(c.valore, Q(c.valuta), Q(c.lavoro), c.decimali), Q(c.atteso))
            << c.valore << " " << c.valuta << " " << c.decimali;
}

// The typing form keeps the comma with nothing after it, drops trailing zeros and writes no zero
// before the comma: 12 gives "12,", -0.25 gives "-,25". The pattern's two decimals round 12.345 to
// "12,35", yet 0.123 keeps its three.
TEST(Importi, FormaDiDigitazione)
{
    const QString modello = QStringLiteral("##,##.00");
    struct {
        double valore;
        const char* atteso;
    } casi[] = {
        {12, "12,"},      {12.5, "12,5"},        {12.25, "12,25"}, {0.25, ",25"},   {-0.25, "-,25"},   {0.5, ",5"},
        {1234, "1.234,"}, {-1234.5, "-1.234,5"}, {0, ""},          {0.123, ",123"}, {12.345, "12,35"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(fValuta(0, c.valore, modello), Q(c.atteso)) << c.valore;
}

TEST(Importi, SottoLunitaSenzaDecimaliNonLasciaLaVirgola)
{
    // Lire: a value below one shows as the whole number it rounds to, never "0," or "1,".
    EXPECT_EQ(fValuta(1, 0.4, QStringLiteral("##,##")), QStringLiteral("0"));
    EXPECT_EQ(fValuta(1, 0.6, QStringLiteral("##,##")), QStringLiteral("1"));
    EXPECT_EQ(fValuta(1, -0.6, QStringLiteral("##,##")), QStringLiteral("-1"));
    EXPECT_EQ(fValuta(1, 1.4, QStringLiteral("##,##")), QStringLiteral("1"));
    // The typing form gives a bare whole number here, although with decimals in the pattern it
    // leaves a trailing comma.
    EXPECT_EQ(fValuta(0, 0.6, QStringLiteral("##,##")), QStringLiteral("1"));
}

TEST(Importi, ModelliEFormatiDellaValuta)
{
    EXPECT_EQ(fMoneta(ValutaLire, 2), QStringLiteral("##,##"));
    EXPECT_EQ(fMoneta(ValutaEuro, 0), QStringLiteral("##,##.00"));
    EXPECT_EQ(fMoneta(ValutaEuro, 5), QStringLiteral("##,##.00000"));
    EXPECT_EQ(fMoneta(ValutaDollari, 3), QStringLiteral("##,##.000"));
    // An unknown word has an empty pattern here, but nMoneta below still gives "0", so the number
    // is written whole.
    EXPECT_EQ(fMoneta(QStringLiteral("Yen"), 2), QString());
    EXPECT_EQ(DecimaliModello(QStringLiteral("##,##.000")), 3);
    EXPECT_EQ(DecimaliModello(QStringLiteral("##,##")), 0);

    EXPECT_EQ(nMoneta(ValutaLire, QString(), 2), QStringLiteral("0"));
    EXPECT_EQ(nMoneta(ValutaEuro, QString(), 3), QStringLiteral("0.000"));
    // An empty currency falls back to the second argument; with both empty, as in the next line,
    // the format is that of Euro with two decimals.
    EXPECT_EQ(nMoneta(QString(), ValutaLire, 2), QStringLiteral("0"));
    EXPECT_EQ(nMoneta(QString(), QString(), 0), QStringLiteral("0.00"));
    EXPECT_EQ(nMoneta(QStringLiteral("Yen"), QString(), 2), QStringLiteral("0"));
    // The decimals alone are those of the pattern, for every word and setting.
    for (const QString& valuta : {QString(), ValutaEuro, ValutaLire, ValutaDollari, QStringLiteral("Yen")})
        for (const QString& lavoro : {QString(), ValutaEuro, ValutaLire, ValutaDollari})
            for (int d = -1; d <= 5; ++d)
                EXPECT_EQ(DecimaliValuta(valuta, lavoro, d), DecimaliModello(fMoneta(ValutaInUso(valuta, lavoro), d)))
                    << valuta.toStdString() << " " << lavoro.toStdString() << " " << d;
}

// A 0 in the format is a digit that must appear, a # after the point one that may: 5 with "000.00"
// gives "005.00", 1.5 with "0.0#" gives "1.5". 2.675 must give "2.68" although the stored double
// lies just below the half. A NaN is written as zero, not as empty text.
TEST(Importi, FormatNScriveColPunto)
{
    struct {
        double valore;
        const char* formato;
        const char* atteso;
    } casi[] = {
        {1234.5678, "0.00", "1234.57"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.5, "0.000", "1.500"},
        {0, "0.00", "0.00"},
        {5, "000.00", "005.00"},
        {0.25, "#0.000", "0.250"},
        {0.25, "#.00", ".25"},
        {1.5, "0.0#", "1.5"},
        {1.256, "0.0#", "1.26"},
        {-0.001, "0.00", "0.00"},
        {1.0 / 3.0, "0.00000000000", "0.33333333333"},
        {2.675, "0.00", "2.68"},
        {12345, "0", "12345"},
        {1e15, "0", "1000000000000000"},
        {std::nan(""), "0.0", "0.0"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormatN(c.valore, Q(c.formato)), Q(c.atteso)) << c.valore << " " << c.formato;
}

namespace {

// FormatN written with printf and string steps, the form it had before the one-pass writer:
// the reference the writer must match character for character.
QString FormatNRiferimentoImporti(double valore, const QString& formato)
{
    // The first point splits the pattern. A later one falls in the decimal part and is not
    // counted, so "0.0.0" acts as "0.00".
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    const QString parteIntera = punto < 0 ? formato : formato.left(punto);
    const QString parteDecimale = punto < 0 ? QString() : formato.mid(punto + 1);
    const int cifreIntere = int(parteIntera.count(QLatin1Char('0')));
    const int decimaliMinimi = int(parteDecimale.count(QLatin1Char('0')));
    // The cap can put the maximum below the minimum: 17 zeros after the point give 15 and 17, and
    // the trimming below then finds nothing to cut.
    const int decimaliMassimi = std::min(15, decimaliMinimi + int(parteDecimale.count(QLatin1Char('#'))));
    const double v = std::isfinite(valore) ? valore : 0.0;
    // Rounded before printf sees it: printf alone would write 2.675 at two decimals as 2.67.
    // Working on the magnitude leaves the sign to the end.
    const double r = ArrotondaLontano(std::fabs(v), decimaliMassimi);
    const QString testo = QString::asprintf("%.*f", decimaliMassimi, r);
    const qsizetype p = testo.indexOf(QLatin1Char('.'));
    QString intero = p < 0 ? testo : testo.left(p);
    QString decimali = p < 0 ? QString() : testo.mid(p + 1);
    // Strips even a lone "0", so that the padding below decides what comes back: 0.25 gives ".25"
    // with "#.00" and "0.250" with "#0.000".
    while (intero.startsWith(QLatin1Char('0')))
        intero.remove(0, 1);
    if (intero.size() < cifreIntere)
        intero.prepend(QString(cifreIntere - intero.size(), QLatin1Char('0')));
    // With "0.0#" the minimum is 1 and the maximum 2, so "1.50" loses one zero and stops at "1.5".
    while (decimali.size() > decimaliMinimi && decimali.endsWith(QLatin1Char('0')))
        decimali.chop(1);
    QString risultato = intero;
    if (!decimali.isEmpty())
        risultato += QLatin1Char('.') + decimali;
    // The sign needs a rounded result other than zero: -0.001 with "0.00" stays "0.00".
    if (v < 0 && r != 0)
        risultato.prepend(QLatin1Char('-'));
    return risultato;
}

} // namespace

TEST(Importi, FormatNComeLaFormaConPrintf)
{
    // Patterns of the program and odd ones: # before the point, a second point, more than 15
    // decimals asked, no zero at all, an empty pattern.
    const char* const formati[] = {"0",      "0.00", "0.000",   "0.0000", "0.000000",   "00.00", "000.00",
                                   "#0.000", "#.00", "0.0#",    "0.##",   "#.##",       "0.0.0", "0.00000000000000000",
                                   "",       "#",    "##0.0##", ".000",   "0.#########"};
    QList<double> valori = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            2.675,
                            -2.675,
                            1.005,
                            0.125,
                            1e-7,
                            -1e-7,
                            999.995,
                            1e15,
                            -1e15,
                            1e20,
                            1e300,
                            -1e300,
                            5e-16,
                            0.1,
                            1.0 / 3,
                            123456.789,
                            std::numeric_limits<double>::infinity(),
                            std::nan(""),
                            std::numeric_limits<double>::denorm_min()};
    // Values of every size, the halves of each decimal among them.
    quint64 stato = 0x2545F4914F6CDD1Dull;
    // The xorshift state starts from a fixed number, so a failure can be repeated. It must not
    // start from zero, where it would stay.
    for (int i = 0; i < 400; ++i) {
        stato ^= stato << 13;
        stato ^= stato >> 7;
        stato ^= stato << 17;
        // The remainder runs from 0 to 2000000, so the mantissa goes from -1000 to 1000 in steps
        // of 0.001: 1012345 gives 12.345.
        const double mantissa = double(stato % 2000001) / 1000.0 - 1000.0;
        const int esponente = int((stato >> 24) % 31) - 15;
        valori << mantissa * std::pow(10.0, esponente);
        // Lands halfway between two thousandths: 12.345 becomes 12.3455, a hard case for rounding
        // at three decimals.
        valori << std::round(mantissa * 1000.0) / 1000.0 + 0.0005;
    }
    for (const char* formato : formati)
        for (const double v : valori)
            ASSERT_EQ(FormatN(v, Q(formato)), FormatNRiferimentoImporti(v, Q(formato)))
                << v << " \"" << formato << "\"";
}

// CompattaLire drops spaces and points and turns the comma into the point. A point is read as a
// thousands mark, so "1.5" becomes "15" and a text already compacted must not be passed again. The
// literal with the no-break space is cut in two because the digits after \xa0 would otherwise join
// the hex escape.
TEST(Importi, CompattaLireEMettePunto)
{
    struct {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {" 1.234,50 ", "1234.50"},
        {"1.5", "15"},
        {"-1.234.567,8", "-1234567.8"},
        {"", ""},
        {"1\xc2\xa0"
         "234,5",
         "1234.5"},
        {"12", "12"},
    };
    for (const auto& c : casi) {
        QString t = Q(c.testo);
        EXPECT_EQ(CompattaLire(t), Q(c.atteso)) << c.testo;
        EXPECT_EQ(t, Q(c.atteso)) << "changed in place: " << c.testo;
    }
    QString t = QStringLiteral("1,5,6");
    MettePunto(t);
    EXPECT_EQ(t, QStringLiteral("1.5.6"));
    EXPECT_EQ(MettePunto(QStringLiteral("2,5")), QStringLiteral("2.5"));
}

// The trailing space marks a text that is one plain number other than zero, with an optional sign
// and at most one comma or point. Zeros, products, fractions and texts with two points come back
// trimmed, without the mark.
TEST(Importi, NumeroNormaleMarcaIFattoriSemplici)
{
    struct {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {"2,5", "2,5 "},  {"-1", "-1 "},    {"12", "12 "}, {"+3.5", "+3.5 "}, {"0", "0"},         {" 2a ", "2a"},
        {" 3x4 ", "3x4"}, {"0.00", "0.00"}, {"", ""},      {"1/2", "1/2"},    {"1.2.3", "1.2.3"}, {"-", "-"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NumeroNormale(Q(c.testo)), Q(c.atteso)) << c.testo;
}

// -1e20 does not fit a 64-bit integer, and 1e300 has 301 digits, a single 1 ahead of 100 groups of
// three, hence the start "1.000.000.".
TEST(Importi, NumeriSmisurati)
{
    const QString enorme = Formatta(1e300, ValutaEuro, QString(), 2);
    EXPECT_TRUE(enorme.startsWith(QStringLiteral("1.000.000.")));
    EXPECT_TRUE(enorme.endsWith(QStringLiteral(",00")));
    EXPECT_EQ(Formatta(std::numeric_limits<double>::infinity(), ValutaEuro, QString(), 2), QString());
    EXPECT_EQ(FormatN(-1e20, QStringLiteral("0")), QStringLiteral("-100000000000000000000"));
    EXPECT_EQ(CompattaLire(QString(500, QLatin1Char('9'))).size(), 500);
}

TEST(Importi, ArrotondaImportoComeLoMostraLoSchermo)
{
    // The number is the one the display form reads back as, without going through the text.
    const double valori[] = {0,     1000.005,  -1000.005, 2.675,      0.004,   -0.004,   0.5,
                             0.995, 1234.5678, 999.9999,  1e12 + 0.5, 1936.27, 516.4568, -0.5};
    struct {
        QString valuta;
        int decimali;
    } valute[] = {{ValutaEuro, 2}, {ValutaEuro, 3},    {ValutaEuro, 5},
                  {ValutaLire, 2}, {ValutaDollari, 0}, {QStringLiteral("Franchi"), 2}};
    for (const auto& v : valute) {
        for (double x : valori) {
            // The long way round: 1234.5678 in Euro becomes "1.234,57", then "1234.57", then
            // 1234.57. Zero passes through empty text on the way.
            const double letto = ValNumero(CompattaLire(Formatta(x, v.valuta, QString(), v.decimali)));
            EXPECT_EQ(ArrotondaImporto(x, v.valuta, QString(), v.decimali), letto)
                << x << " " << v.valuta.toStdString();
        }
    }
    EXPECT_EQ(ArrotondaImporto(2.675, QString(), ValutaEuro, 2), 2.68); // the work currency
    EXPECT_EQ(ArrotondaImporto(2.5, QString(), ValutaLire, 2), 3);
    EXPECT_EQ(ArrotondaImporto(std::numeric_limits<double>::infinity(), ValutaEuro, QString(), 2), 0);
}

TEST(Importi, ValoreTestoFissoComeIlTesto)
{
    // Prices of every size as the bills hold them, values with long binary tails, exact halves
    // of the last decimal (k / 2048 at ten decimals), both signs, and values around the bound
    // where the shortcut stops: each against its fixed text read back.
    QList<double> valori = {0.0,
                            -0.0,
                            1e-11,
                            5e-11,
                            0.00048828125,
                            1.00048828125,
                            -3.00048828125,
                            0.1,
                            0.2,
                            0.3,
                            225179.98,
                            225180.0,
                            262143.999,
                            1e15,
                            123456789.123456789,
                            -0.5e-10,
                            std::numeric_limits<double>::infinity(),
                            std::nan("")};
    for (int i = 0; i < 200000; i += 7)
        valori << i / 100.0 << i / 1000.0 << -i / 10000.0 << i * 1.1 << i / 3.0;
    // An odd k leaves eleven decimals ending in 5, halfway at ten: 1 / 2048 is 0.00048828125. An
    // even k would reduce to ten decimals or fewer and test no half.
    for (int k = 1; k < 4096; k += 2)
        valori << k / 2048.0 << 1000 + k / 2048.0 << k / 8192.0;
    quint64 stato = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        stato ^= stato << 13;
        stato ^= stato >> 7;
        stato ^= stato << 17;
        const double mantissa = static_cast<double>(stato % 1000000007ull) / 1000000007.0;
        // Scales a fraction below 1 by a power of two from -40 to 39, so sizes run from far below
        // the last decimal to about 5.5e11.
        valori << std::ldexp(mantissa, static_cast<int>(stato % 80) - 40);
    }
    for (int decimali : {0, 2, 4, 10}) {
        for (double v : std::as_const(valori)) {
            const double atteso = ValNumero(QString::number(v, 'f', decimali));
            const double ottenuto = ValoreTestoFisso(v, decimali);
            // NaN has many bit patterns, so the byte comparison below could refuse two of them.
            if (std::isnan(atteso)) {
                EXPECT_TRUE(std::isnan(ottenuto)) << v;
                continue;
            }
            // Bytes are compared because == takes 0.0 and -0.0 as equal; the sign of a zero must
            // match too.
            ASSERT_EQ(std::memcmp(&atteso, &ottenuto, sizeof atteso), 0)
                << QString::number(v, 'g', 17).toStdString() << " a " << decimali << " decimali: " << atteso << " / "
                << ottenuto;
        }
    }
}
