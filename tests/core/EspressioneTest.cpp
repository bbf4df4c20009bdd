/*
 * Checks the expression calculator from raw text to result. Most cases go through Valuta, which
 * normalises the text with VerificaEspressione and hands it to CalcolaEspressione, then returns
 * the flag, number, rewritten text and mode together. The cases fix the order of operations, the
 * rounding left by writing intermediate values back into the text, the failure results and the
 * meaning of the mode. Only the long-text test calls CalcolaEspressione directly.
 */
#include "core/Espressione.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Esito {
    bool riuscito;
    double valore;
    // The text after the calculation has rewritten it: the result with eleven decimals, or
    // "errore".
    QString testo;
    int modo;
};

Esito Valuta(const char* espressione, int modo = 0, Messaggi* messaggi = nullptr)
{
    QString testo = VerificaEspressione(QString::fromUtf8(espressione));
    // A marker no case expects as a result: finding 123 afterwards proves the calculation left the
    // value alone, while 0 proves it was written.
    double valore = 123;
    const bool riuscito = CalcolaEspressione(testo, valore, modo, messaggi);
    return {riuscito, valore, testo, modo};
}

} // namespace

TEST(Espressione, Normalizzazione)
{
    struct {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {"", ""},       {"  2XXX3 ", "2x3"}, {"5--3", "5-3"}, {"7,5", "7.5"},     {"1,,5", "1.5"},  {"2++3", "2+3"},
        {"S30", "s30"}, {"2^^3", "2^3"},     {"8//2", "8/2"}, {"27rrr3", "27r3"}, {"1...5", "1.5"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(VerificaEspressione(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso)) << c.testo;
    // A named string is changed in place, even with the return value ignored. The outer blanks go,
    // the inner ones stay.
    QString t = QStringLiteral(" 2 X 3 ");
    VerificaEspressione(t);
    EXPECT_EQ(t, QStringLiteral("2 x 3"));
}

TEST(Espressione, ValoriCalcolati)
{
    // Operators of equal rank run from the left: 8/2x4 is 4x4 = 16 and 2^3^2 is 8^2 = 64. A
    // leading minus applies after the power, so -2^2 is -4; a bracket is replaced by its value
    // first, so (-2)^2 gives the same -4. With +%, the second number is a share of the first:
    // 200+%10 is 200+20 = 220. 5--3 gives 2 because normalising has already made it 5-3.
    struct {
        const char* espressione;
        double valore;
    } casi[] = {
        {"2+3x4", 14},
        {"8/2x4", 16},
        {"2^3^2", 64},
        {"27r3", 3},
        {"200%15", 30},
        {"200+%10", 220},
        {"200-%10", 180},
        {"-200+%10", 220},
        {"5-2^3", -3},
        {"-2^2", -4},
        {"(-2)^2", -4},
        {"2^-3", 0.125},
        {"-8r3", -2},
        {"3*-2", -6},
        {"3x-2", -6},
        {"3 * -2", -6},
        {"5--3", 2},
        {"2(3+1)", 8},
        {"-(2+3)", -5},
        {"- (2+3)", -5},
        {"-", -1},
        {"7,5", 7.5},
        {"12", 12},
        {"-12", -12},
        {"1/3x3", 0.99999999999},
        {"10-2-3", 5},
        {"2x(3+(4-1)x2)", 18},
        {"(2+3)", 5},
        {"(5)", 5},
        {"((5))", 5},
        {"-(5)", -5},
        {"(2+1)(3+1)", 12},
        {"(2+1)3", 9},
        {"12:4", 3},
        {"2.5x4", 10},
        {"5-(-2)", 7},
        {"4x(1-3)", -8},
        {"100-10%", 100},
        {"2+", 2},
        {".5(2)", 1},
        {"0^0", 1},
        // The example the worksheet shows, worked out step by step with the write-back.
        {"((2+3/45*0.15)^(1/2.45))/2+15.25+s45+45r3*2+2*(45.254+15.25)", 144.7437431202},
    };
    for (const auto& c : casi) {
        const Esito e = Valuta(c.espressione);
        EXPECT_TRUE(e.riuscito) << c.espressione;
        // The tolerance is wider than the eleven-decimal rounding of intermediate values.
        EXPECT_NEAR(e.valore, c.valore, 1e-9) << c.espressione;
    }
}

TEST(Espressione, FunzioniConPiGrecoAOttoDecimali)
{
    const Esito s30 = Valuta("s30");
    // Pi cut to 3.14159265 is slightly small, so each angle in radians falls short: s30 lands just
    // under 0.5, c60 just over, and s180 stays above zero.
    EXPECT_LT(s30.valore, 0.5);
    EXPECT_GT(s30.valore, 0.4999999);
    EXPECT_GT(Valuta("c60").valore, 0.5);
    EXPECT_GT(Valuta("s180").valore, 0.0);
    EXPECT_GT(Valuta("a1").valore, 45.0);
    EXPECT_DOUBLE_EQ(Valuta("-s30").valore, -s30.valore);
    EXPECT_LT(Valuta("-c60").valore, -0.5);
    const Esito t90 = Valuta("t90");
    EXPECT_TRUE(t90.riuscito);
    // The shortened right angle misses the pole by about 1.8e-9 radians, so the tangent is finite,
    // near 5.6e8, and not an error.
    EXPECT_GT(t90.valore, 1e8);
    EXPECT_NEAR(Valuta("2xs30").valore, 2 * s30.valore, 1e-10);
    EXPECT_NEAR(Valuta("2x-s30").valore, -2 * s30.valore, 1e-10);
    EXPECT_NEAR(Valuta("2-s30").valore, 2 - s30.valore, 1e-10);
}

TEST(Espressione, ScritturaAUndiciDecimali)
{
    // Every intermediate value is written back with eleven decimals.
    const Esito e = Valuta("1/3x3");
    // Exact equality holds because 1/3 is read back as 0.33333333333 before the multiplication.
    EXPECT_EQ(e.valore, 0.33333333333 * 3);
    EXPECT_EQ(e.testo, QStringLiteral("0.99999999999"));
    EXPECT_EQ(Valuta("-8r3").testo, QStringLiteral("-2.00000000000"));
}

TEST(Espressione, Fallimenti)
{
    const char* casi[] = {"(2+3",     "2+3)", "1/0",  "8r0",     "0^-1",        "2+3y",   "2s30",
                          "(1+1)s30", "3y",   "2+3=", "1/(2-2)", "2x(3+(1/0))", "10^400", "2;3"};
    for (const char* c : casi) {
        const Esito e = Valuta(c);
        EXPECT_FALSE(e.riuscito) << c;
        // Failure overwrites the 123 with 0.
        EXPECT_EQ(e.valore, 0) << c;
        EXPECT_EQ(e.testo, QStringLiteral("errore")) << c;
    }
    // Without a list from the caller, a failure must stay silent and not reach the shared test
    // interface.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(Espressione, SegnalazioneDellErrore)
{
    Messaggi messaggi;
    const Esito e = Valuta("1/0", 0, &messaggi);
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(e.testo, QStringLiteral("errore"));
    EXPECT_EQ(messaggi, (Messaggi{{TipoMessaggio::Semplice, MessaggioEspressioneErrata}}));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    // A good expression adds nothing.
    EXPECT_TRUE(Valuta("2+3", 0, &messaggi).riuscito);
    // Still one: success neither appends to the caller's list nor clears it.
    EXPECT_EQ(messaggi.size(), 1);
}

TEST(Espressione, ModoSoloVerificaECifraSemplice)
{
    Esito e = Valuta("12", ModoSoloVerifica);
    // A plain number resets the mode to 0 and is read even when only a check was asked; 1 marks
    // text that needs computing.
    EXPECT_EQ(e.modo, 0);
    EXPECT_EQ(e.valore, 12);

    e = Valuta("12+1", ModoSoloVerifica);
    EXPECT_EQ(e.modo, 1);
    EXPECT_EQ(e.valore, 123); // nothing computed

    // Asking is not computing: an unknown letter is not reported here.
    e = Valuta("12+1y", ModoSoloVerifica);
    EXPECT_TRUE(e.riuscito);
    EXPECT_EQ(e.modo, 1);

    e = Valuta("12+1", 5);
    EXPECT_EQ(e.modo, 5); // an expression leaves the mode alone
    EXPECT_EQ(e.valore, 13);
    e = Valuta("7.5", 5);
    EXPECT_EQ(e.modo, 0);
    EXPECT_EQ(e.valore, 7.5);
    e = Valuta("", 5);
    EXPECT_TRUE(e.riuscito);
    // Empty text succeeds and writes 0 over the 123.
    EXPECT_EQ(e.valore, 0);
}

TEST(Espressione, TestiLunghi)
{
    QString lunga;
    // 2000 times "1+" and a final 1 make 2001 ones.
    for (int i = 0; i < 2000; ++i)
        lunga += QStringLiteral("1+");
    lunga += QStringLiteral("1");
    double valore = 0;
    int modo = 0;
    EXPECT_TRUE(CalcolaEspressione(lunga, valore, modo));
    EXPECT_DOUBLE_EQ(valore, 2001);

    QString profonda = QString(300, QLatin1Char('(')) + QStringLiteral("2") + QString(300, QLatin1Char(')'));
    EXPECT_TRUE(CalcolaEspressione(profonda, valore, modo));
    EXPECT_DOUBLE_EQ(valore, 2);

    // 400 digits exceed the largest double, about 1.8e308, so the number fails both as an operand
    // and alone.
    QString cifre = QString(400, QLatin1Char('9')) + QStringLiteral("x2");
    EXPECT_FALSE(CalcolaEspressione(cifre, valore, modo));
    EXPECT_EQ(cifre, QStringLiteral("errore"));
    cifre = QString(400, QLatin1Char('9'));
    EXPECT_FALSE(CalcolaEspressione(cifre, valore, modo));
}
