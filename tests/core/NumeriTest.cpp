/*
 * Pins down the rules for trimming blanks, reading numbers and rounding, with tables of inputs and
 * expected results. ValNumero reads the number a text opens with, ValIntero gives it as a bounded
 * int, and LeggeNumeroPiano is the short reading for plain decimals, which must agree with
 * ValNumero wherever it accepts a text. The two rounding functions are run on the same inputs, so
 * the table shows where they part: on ties.
 */
#include "core/Numeri.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

#include <cmath>

// Only the plain space is trimmed. QString::trimmed would also take the tab and the line ends,
// which have to stay here.
TEST(Numeri, TrimSoloSpazi)
{
    const QString nbsp(Segno::SpazioFisso);
    EXPECT_EQ(TrimSpazi(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(TrimSpazi(nbsp + QStringLiteral(" a ") + nbsp), nbsp + QStringLiteral(" a ") + nbsp);
    EXPECT_EQ(TrimSpazi(QStringLiteral("\ta\r\n")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(TrimSpaziSinistra(QStringLiteral("  a  ")), QStringLiteral("a  "));
    EXPECT_EQ(TrimSpaziDestra(QStringLiteral("  a  ")), QStringLiteral("  a"));
    EXPECT_EQ(TrimSpazi(QStringLiteral("   ")), QString());
}

TEST(Numeri, ValLeggeIlNumeroIniziale)
{
    // Blanks, tabs and line ends are skipped even between digits, so "1 2 3" is 123, while a comma
    // or a second point ends the number. D works as an exponent letter like E. Four hex digits are
    // taken as signed 16 bit: "&HFFFF" is -1, but "&hff" is 255. A value too big for a double,
    // "1e400", gives 0 and not infinity.
    struct {
        const char* testo;
        double valore;
    } casi[] = {{"", 0},      {"abc", 0},    {"12", 12},     {"12.5", 12.5}, {"  12.5m", 12.5},  {"1,5", 1},
                {"-3", -3},   {"+4", 4},     {" - 3", -3},   {"1 2 3", 123}, {"1\t2\n3", 123},   {".5", 0.5},
                {"5.", 5},    {"1e3", 1000}, {"1D2", 100},   {"2E", 2},      {"1.2.3", 1.2},     {"--1", 0},
                {"&H10", 16}, {"&hff", 255}, {"&HFFFF", -1}, {"&O17", 15},   {"&HFFFFFFFF", -1}, {"&Z", 0},
                {"1e400", 0}, {"0012", 12},  {"12\r3", 12}};
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(ValNumero(QString::fromUtf8(c.testo)), c.valore) << c.testo;
}

TEST(Numeri, InteroTenutoNelCampo)
{
    // Stored numbers come from files anyone may have edited: out of range is held, not UB.
    struct {
        // Fractions are cut towards zero, so "-12.9" gives -12. The limit is 2147483646 on both
        // sides, one short of the largest int, so even "2147483647" comes down by one.
        // "&HFFFFFFFF" reads as -1, as in ValNumero, and not as a large value held at the limit.
        const char* testo;
        int valore;
    } casi[] = {{"", 0},
                {"12.9", 12},
                {"-12.9", -12},
                {"00042", 42},
                {"2147483646", 2147483646},
                {"2147483647", 2147483646},
                {"99999999999", 2147483646},
                {"9E99", 2147483646},
                {"-2147483648", -2147483646},
                {"-9E307", -2147483646},
                {"&HFFFFFFFF", -1}};
    for (const auto& c : casi)
        EXPECT_EQ(ValIntero(QString::fromUtf8(c.testo)), c.valore) << c.testo;
}

TEST(Numeri, Arrotondamenti)
{
    // pari takes a tie to the even digit, lontano away from zero: 2.5 gives 2 and 3, while 3.5
    // gives 4 both times. Ties are judged on the decimal digits and not on the stored binary
    // value: 1.005 is held slightly below what is written, yet lontano gives 1.01.
    struct {
        double x;
        int d;
        double pari;
        double lontano;
    } casi[] = {{2.5, 0, 2, 3},
                {3.5, 0, 4, 4},
                {-2.5, 0, -2, -3},
                {0.5, 0, 0, 1},
                {1.5, 0, 2, 2},
                {0.125, 2, 0.12, 0.13},
                {0.135, 2, 0.14, 0.14},
                {2.675, 2, 2.68, 2.68},
                {1.005, 2, 1.0, 1.01},
                {1234.5678, 2, 1234.57, 1234.57},
                {-1234.5650, 2, -1234.56, -1234.57},
                {0.4, 0, 0, 0},
                {0.6, 0, 1, 1},
                {9.995, 2, 10.0, 10.0},
                {99999.5, 0, 100000, 100000},
                {0.0001, 2, 0, 0},
                {123.0, 2, 123.0, 123.0},
                {1e20, 2, 1e20, 1e20},
                {0.0, 3, 0, 0},
                {1.23456789012345, 11, 1.23456789012, 1.23456789012},
                // Negative exponents, a carry into a new first digit, nothing left, a tie in
                // an amount of nine digits.
                {0.000123456, 8, 0.00012346, 0.00012346},
                {-0.000999996, 8, -0.001, -0.001},
                {1e-7, 6, 0, 0},
                {6e-7, 6, 1e-6, 1e-6},
                {987654321.125, 2, 987654321.12, 987654321.13}};
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(ArrotondaPari(c.x, c.d), c.pari) << c.x << " " << c.d;
        EXPECT_DOUBLE_EQ(ArrotondaLontano(c.x, c.d), c.lontano) << c.x << " " << c.d;
    }
}

TEST(Numeri, LetturaPianaComeLetturaPiena)
{
    // What the short reading takes it must read as the full one: a character no number goes on
    // with, put after the text, sends ValNumero down its full path, which stops there.
    const QString arabo(QChar(0x0663)), trattino(QChar(0x2013)), nbsp(QChar(0x00A0));
    // piano tells whether the short reading takes the text. A run of 39 nines is accepted and one
    // of 40 refused. "12/" and "12:" hold the characters just before 0 and just after 9, which a
    // digit test with a loose bound would let in; the Arabic digit does the same for a test that
    // accepts any Unicode digit.
    struct {
        QString testo;
        bool piano;
    } casi[] = {{QStringLiteral("0"), true},
                {QStringLiteral("12"), true},
                {QStringLiteral("  12.50  "), true},
                {QStringLiteral("-3"), true},
                {QStringLiteral("+4"), true},
                {QStringLiteral("-0"), true},
                {QStringLiteral(".5"), true},
                {QStringLiteral("5."), true},
                {QStringLiteral("-.25"), true},
                {QStringLiteral("0012.0300"), true},
                {QStringLiteral("123456789012345"), true},
                {QStringLiteral("0.00000000000001"), true},
                {QStringLiteral("1234567890123.45"), true},
                {QStringLiteral("1234567890123456"), true},
                {QStringLiteral("-12345678901234567890.123"), true},
                {QStringLiteral("+0.1234567890123456789"), true},
                {QStringLiteral("9007199254740993"), true},
                {QString(39, QLatin1Char('9')), true},
                {QString(40, QLatin1Char('9')), false},
                {QStringLiteral("1.2.3"), false},
                {QStringLiteral("1 2"), false},
                {QStringLiteral("- 3"), false},
                {QStringLiteral("--1"), false},
                {QStringLiteral("+-1"), false},
                {QStringLiteral("-+1"), false},
                {QStringLiteral("1-"), false},
                {QStringLiteral("+"), false},
                {QStringLiteral("-"), false},
                {QStringLiteral("."), false},
                {QStringLiteral("-."), false},
                {QStringLiteral(""), false},
                {QStringLiteral("   "), false},
                {QStringLiteral("1e3"), false},
                {QStringLiteral("2D2"), false},
                {QStringLiteral("&H10"), false},
                {QStringLiteral("1,5"), false},
                {QStringLiteral("\t12"), false},
                {QStringLiteral("12\t"), false},
                {QStringLiteral("12\r"), false},
                {nbsp + QStringLiteral("12"), false},
                {QStringLiteral("1") + arabo, false},
                {trattino + QStringLiteral("1"), false},
                {QStringLiteral("12/"), false},
                {QStringLiteral("12:"), false}};
    for (const auto& c : casi) {
        // A value that none of the cases yields, so the check below can tell that a refused text
        // left letto untouched.
        double letto = 12345;
        EXPECT_EQ(LeggeNumeroPiano(c.testo, letto), c.piano) << qPrintable(c.testo);
        if (!c.piano) {
            EXPECT_EQ(letto, 12345) << qPrintable(c.testo);
            continue;
        }
        const double pieno = ValNumero(c.testo + QLatin1Char('x'));
        EXPECT_EQ(letto, pieno) << qPrintable(c.testo);
        // For "-0" the equality holds whatever the sign, so the sign bit is looked at apart.
        EXPECT_EQ(std::signbit(letto), std::signbit(pieno)) << qPrintable(c.testo);
        EXPECT_EQ(ValNumero(c.testo), pieno) << qPrintable(c.testo);
    }
}
