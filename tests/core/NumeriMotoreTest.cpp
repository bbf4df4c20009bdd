/*
 * Checks one set of number routines against a second one: FormatN with ValNumero, snprintf with
 * strtod, and ArrotondaLontano. A list of doubles, partly hand picked and partly drawn at random,
 * goes through rounding, fixed text and rereading at zero to five decimals. A second list, of
 * plain decimal texts, goes through NumeroCella alone. The generators have constant seeds, so a
 * failing value comes back on the next run.
 */
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/NumeriMotore.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Builds the pattern that makes FormatN write a given number of decimals: 2 gives "0.00". Zero is
// set apart because the general form would leave a bare point, "0.".
QString Formato(int decimali)
{
    return decimali > 0 ? "0." + QString(decimali, '0') : QStringLiteral("0");
}

} // namespace

TEST(NumeriMotore, ComeGliAiutiGenerali)
{
    // Halves at every decimal, values that print with noise, tiny and large ones, signs.
    QList<double> valori{0,
                         0.005,
                         0.015,
                         0.025,
                         1.005,
                         2.675,
                         -2.675,
                         0.0049999,
                         0.5,
                         -0.5,
                         1e-9,
                         -1e-9,
                         999.995,
                         9.995,
                         0.1 + 0.2,
                         123456789012.345,
                         1e14,
                         99999999999999.5,
                         1234567890123.455,
                         0.000123456,
                         7,
                         -0.004,
                         1e15,
                         12.5};
    // Running sums of a chapter's amounts, which drift off the decimal they were typed with;
    // values either side of 1e13, where the digits are written out again.
    double progressivo = 0;
    // The first sums are 0.1, 12.55 and 37.35; each addition brings its own binary error, so later
    // ones can sit a hair beside the two-decimal value.
    for (int i = 0; i < 3000; ++i)
        valori << (progressivo += (i % 7) * 12.35 + 0.1);
    valori << 9999999999999.995 << 1e13 - 0.01 << 1e13 + 0.02 << -0.005 << -0.0050001 << 1e-300;
    std::mt19937_64 caso(11);
    for (int i = 0; i < 20000; ++i) {
        const int cifre = static_cast<int>(caso() % 14) + 1;
        const int decimali = static_cast<int>(caso() % 6);
        // The quotient stays below ten to the power of cifre: with cifre 3 the divisor is 1e9 and
        // the result is under 1000.
        double v = static_cast<double>(caso() % 1000000000000ull) / std::pow(10.0, 12 - cifre);
        // Keeps one digit more than decimali, so that some values end in 5 there and are ties when
        // the loop below rounds them at d equal to decimali. With decimali 2, 3.14159 becomes
        // 3.142.
        v = std::round(v * std::pow(10.0, decimali + 1)) / std::pow(10.0, decimali + 1);
        valori << (caso() % 2 ? -v : v) << v * 1.0000001 << v / 3;
    }
    TestoFissoBuffer buffer;
    for (double v : std::as_const(valori)) {
        for (int d = 0; d <= 5; ++d) {
            ASSERT_EQ(TestoFisso(v, d), FormatN(v, Formato(d))) << v << " " << d;
            const QStringView testo = TestoFisso(v, d, buffer);
            ASSERT_EQ(testo, FormatN(v, Formato(d))) << v << " " << d;
            // The value handed along is the text read again, to the bit.
            const double letto = NumeroCella(testo);
            // Comparing the bytes also tells -0 from 0, which == calls equal.
            ASSERT_EQ(std::memcmp(&buffer.letto, &letto, sizeof letto), 0) << v << " " << d;
            ASSERT_EQ(ArrotondaImporto(v, d), ArrotondaLontano(v, d)) << v << " " << d;
            ASSERT_EQ(ValoreFormatN(v, d), ValNumero(FormatN(v, Formato(d)))) << v << " " << d;
        }
        char g[40];
        // Fifteen significant digits hide the binary noise: 0.1 + 0.2 prints as 0.3, and strtod
        // turns that into the double nearest to 0.3.
        std::snprintf(g, sizeof g, "%.15g", v);
        ASSERT_EQ(Generale15(v), std::strtod(g, nullptr)) << v;
        const QString testo = QString::number(v, 'f', static_cast<int>(caso() % 7));
        ASSERT_EQ(NumeroCella(testo), ValNumero(testo)) << testo.toStdString();
    }
    // A plain decimal text reads as the C library reads it, also with many digits, leading
    // zeros, a sign, a bare point or sixteen digits and more.
    std::mt19937_64 testi(29);
    QStringList piani{QStringLiteral("0.1"),
                      QStringLiteral("-0.00"),
                      QStringLiteral("+12.50"),
                      QStringLiteral("5."),
                      QStringLiteral(".5"),
                      QStringLiteral("007.0700"),
                      QStringLiteral("999999999999999"),
                      QStringLiteral("9007199254740993"),
                      QStringLiteral("0.000000000000001"),
                      QStringLiteral("1234567890.12345678"),
                      QStringLiteral("-98765432109876.5")};
    for (int i = 0; i < 20000; ++i) {
        QString t = testi() % 5 == 0 ? QStringLiteral("-") : QString();
        const int cifre = static_cast<int>(testi() % 20) + 1;
        // When punto equals cifre the loop never reaches it and the text has no point; 0 puts the
        // point first. Three digits can give ".407", "4.07" or "407".
        const int punto = static_cast<int>(testi() % static_cast<unsigned>(cifre + 1));
        for (int c = 0; c < cifre; ++c) {
            if (c == punto)
                t += QLatin1Char('.');
            t += QChar(u'0' + static_cast<char16_t>(testi() % 10));
        }
        piani << t;
    }
    for (const QString& t : std::as_const(piani)) {
        const double atteso = std::strtod(t.toLatin1().constData(), nullptr);
        const double letto = NumeroCella(t);
        ASSERT_EQ(letto, atteso) << t.toStdString();
        // "-0.00" must keep its sign, which the equality above cannot see.
        ASSERT_EQ(std::signbit(letto), std::signbit(atteso)) << t.toStdString();
    }
    EXPECT_EQ(DecimaliGenerale(1.2345), 4);
    EXPECT_EQ(DecimaliGenerale(7), 0);
    // The product is 0.30000000000000004, yet it counts as one decimal: the noise in the last
    // digits is left out.
    EXPECT_EQ(DecimaliGenerale(0.1 * 3), 1);
    EXPECT_EQ(DecimaliGenerale(1e-5), 5);
    EXPECT_EQ(DecimaliGenerale(1.5e20), 0);
    // Texts that are not plain numbers read as ValNumero reads them.
    for (const QString& t :
         {QStringLiteral("1 2"), QStringLiteral("&H10"), QStringLiteral("1e3"), QStringLiteral("abc"),
          QStringLiteral("-"), QStringLiteral("+5"), QStringLiteral("3.5.1"), QStringLiteral(" 4 ")})
        EXPECT_EQ(NumeroCella(t), ValNumero(t)) << t.toStdString();
}
