/*
 * Checks the calculator's expression evaluator, its parenthesis step and the text of results with
 * tables of inputs and expected outputs. The evaluator changes both its arguments: the expression
 * becomes the result or "errore", and the number is set, kept or zeroed according to the fault.
 * For this reason the cases look at text and value together and choose the starting number with
 * care.
 */
#include "calculator/Valutatore.h"

#include <gtest/gtest.h>

using namespace Calcolatrice;

namespace {

struct Caso {
    const char* espressione;
    double valore;
};

// Works on a copy, since CalcolaEspressione overwrites its text. iniziale is the number held
// before the call, returned as it was when the evaluator leaves it alone.
double Valuta(const QString& espressione, QString* testo = nullptr, double iniziale = 0.0,
              const QString& modo = ModoNastro, bool memoriaAttiva = false)
{
    QString g = espressione;
    double r = iniziale;
    CalcolaEspressione(g, r, modo, memoriaAttiva);
    if (testo)
        *testo = g;
    return r;
}

} // namespace

TEST(Valutatore, RisultatiDelleRegole)
{
    // Equal operators go from left to right: 2^3^2 is (2^3)^2 = 64 and 8/2/2 is 2. A number
    // written right before a function has no effect: 2s30 gives the same as s30.
    const Caso casi[] = {
        {"((2+3/45*0.15)^(1/2.45))/2+15.25+s45+45r3*2+2*(45.254+15.25)", 144.7437431202},
        {"2+3x4", 14},
        {"8/2/2", 2},
        {"2^3^2", 64},
        {"4525%25.35", 1147.0875},
        {"4525+%25.35", 5672.0875},
        {"4525-%25.35", 3377.9125},
        {"8300-(4525+%25.35)", 2627.9125},
        // Without parentheses the increase works on the magnitude of -4525.
        {"8300-4525+%25.35", 13972.0875},
        {"-(2+3)", -5},
        {"-2^2", -4},
        {"-2^3", -8},
        {"2-3^2", -7},
        {"-8r3", -2},
        {"27r3", 3},
        // pi is 3.14159265 and every step is written with eleven decimals.
        {"2-c60", 1.49999999896},
        {"s30", 0.49999999948},
        {"s(30)", 0.49999999948},
        {"2s30", 0.49999999948},
        {"(5)+1", 6},
        {"2,5x2", 5},
        {"2*3", 6},
        {"9:3", 3},
        {"2 + 3", 5},
        {"-", -1},
        {"2+3=5.00", 5},
        {"2(3+1)", 8},
        // A later operator of a kind may stand before a function.
        {"2*3*s30", 2.99999999688},
    };
    for (const Caso& c : casi) {
        QString testo;
        const double v = Valuta(QString::fromUtf8(c.espressione), &testo);
        // Valuta starts from 0, so the text is what tells a refused expression from a computed
        // value.
        EXPECT_NE(testo, QStringLiteral("errore")) << c.espressione;
        // Half a unit of the tenth decimal. It is tight enough to tell 0.49999999948 for s30 from
        // an exact 0.5, which is 5.2e-10 away.
        EXPECT_NEAR(v, c.valore, 5e-11) << c.espressione;
    }
}

TEST(Valutatore, ErroriDelleRegole)
{
    // Value kept: malformed operators and a tape line without operators.
    for (const char* e : {"2*s30", "3*-2", "2+", "125", "(5)", "totale lavori", "", "2x3x", "2+3+", "5x", "0^-1",
                          "1+s45", "2x3+(3x)"}) {
        QString testo;
        // Starting from 7, a result of 7 shows that the number was not touched.
        EXPECT_EQ(Valuta(QString::fromUtf8(e), &testo, 7.0), 7.0) << e;
        EXPECT_EQ(testo, QStringLiteral("errore")) << e;
    }
    // Value 0: parentheses and faults while computing.
    for (const char* e : {"5/0", "(2+3", "2+3)", "0r0", "2r0", "0^(0-1)", "(5/0)+1", "10^400", "2+(3"}) {
        QString testo;
        // The same start of 7 shows here that the evaluator itself writes the 0.
        EXPECT_EQ(Valuta(QString::fromUtf8(e), &testo, 7.0), 0.0) << e;
        EXPECT_EQ(testo, QStringLiteral("errore")) << e;
    }
}

TEST(Valutatore, NumeroSempliceInModoMemoria)
{
    QString testo;
    EXPECT_EQ(Valuta(QStringLiteral("125"), &testo, 0.0, ModoMemoria, true), 125.0);
    EXPECT_EQ(testo, QStringLiteral("125"));
    // The sign set apart at the start is not applied to a plain number.
    EXPECT_EQ(Valuta(QStringLiteral("-125"), &testo, 0.0, ModoMemoria, true), 125.0);
    // Without the active memory a plain number is refused even in this mode.
    EXPECT_EQ(Valuta(QStringLiteral("125"), &testo, 0.0, ModoMemoria, false), 0.0);
    EXPECT_EQ(testo, QStringLiteral("errore"));
    // A plain zero is refused too, though its value reads the same as a valid 0.
    EXPECT_EQ(Valuta(QStringLiteral("0"), &testo, 0.0, ModoMemoria, true), 0.0);
    EXPECT_EQ(testo, QStringLiteral("errore"));
    // An expression computes the same in both modes.
    EXPECT_EQ(Valuta(QStringLiteral("100x1.22"), &testo, 0.0, ModoMemoria, true), 122.0);
}

TEST(Valutatore, ParentesiSenzaOperatoriLascianoIlValore)
{
    QString f = QStringLiteral("12.5");
    double r = 3.0;
    CalcolaParentesi(f, r);
    EXPECT_EQ(f, QStringLiteral("12.5"));
    EXPECT_EQ(r, 3.0);
    // The @ joins the pieces as a sum: 2 + 3x4 = 14, and the text gets the eleven decimals of
    // every step.
    f = QStringLiteral("2@3x4");
    CalcolaParentesi(f, r);
    EXPECT_EQ(f, QStringLiteral("14.00000000000"));
    EXPECT_EQ(r, 14.0);
    // A function at the start of a piece and a minus before it.
    f = QStringLiteral("2@-c60");
    CalcolaParentesi(f, r);
    EXPECT_EQ(f, QStringLiteral("1.49999999896"));
}

TEST(Valutatore, TestoDelRisultato)
{
    // An exact 0 is "0" in any of these formats, while 0.001 rounds to "0.00" and -0.001 loses its
    // minus. Halves go away from zero, 2.5 to "3". The arrow format keeps fifteen significant
    // digits and turns to an exponent for 1e20.
    struct {
        double valore;
        const char* formato;
        const char* atteso;
    } casi[] = {
        {5, "0.00", "5.00"},
        {0, "0.00", "0"},
        {0, "0.---->", "0"},
        {0.001, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"},
        {144.7437431202, "0.0000", "144.7437"},
        {2.5, "0", "3"},
        {-6, "0.00", "-6.00"},
        {1234567.891, "0.00", "1234567.89"},
        {10.0 / 3.0, "0.---->", "3.33333333333333"},
        {0.5, "0.---->", "0.5"},
        {1e20, "0.---->", "1E+20"},
        {36, "0.000", "36.000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TestoRisultato(c.valore, QString::fromUtf8(c.formato)), QString::fromUtf8(c.atteso))
            << c.valore << " " << c.formato;
}
