#include "core/Grafica.h"
#include "core/StatoProgramma.h"
#include "core/TrascinamentoGriglia.h"

#include <gtest/gtest.h>

namespace {

// Rows of 16 pixels under a caption row of 16: scrolled row r spans [16r, 16r + 16).
GrigliaMemoria GrigliaSegni()
{
    GrigliaMemoria g(12, 9, 1, 1);
    g.SetHeight(400);
    g.ImpostaLarghezza(900);
    return g;
}

QString Segni(const Griglia& g, int colonna)
{
    QString s;
    for (int r = 1; r < g.Rows(); ++r)
        s += g.TextMatrix(r, colonna).isEmpty() ? QLatin1Char('.') : QLatin1Char('X');
    return s;
}

class Trascinamento : public ::testing::Test {
protected:
    void TearDown() override
    {
        GrigliaMemoria g;
        TerminaTrascinamento(g);
    }
};

} // namespace

TEST_F(Trascinamento, ClicSenzaMovimento)
{
    GrigliaMemoria g = GrigliaSegni();
    g.SetRow(3);
    g.SetCol(5);
    IniziaTrascinamento(g, 8, 2, false, false);
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("X"));
    EXPECT_TRUE(g.CellFontBold(3, 2));
    EXPECT_EQ(g.Col(), 8);
    EXPECT_EQ(InizioSelezione, 3);
    TerminaTrascinamento(g);
    EXPECT_EQ(InizioSelezione, -1);
    // A second click unmarks.
    IniziaTrascinamento(g, 8, 2, false, false);
    EXPECT_EQ(g.TextMatrix(3, 2), QString());
}

TEST_F(Trascinamento, TrascinaGiuEPoiIndietro)
{
    GrigliaMemoria g = GrigliaSegni();
    g.SetRow(3);
    IniziaTrascinamento(g, 8, 2, false, false);
    // Slowly down over rows 4 to 7, several events in each row.
    for (int y = 50; y <= 126; y += 2)
        SegueTrascinamento(g, 100, y, 2, false);
    EXPECT_EQ(Segni(g, 2), QStringLiteral("..XXXXX...."));
    EXPECT_EQ(g.Col(), 8); // the current column is the one before each move
    // Back up over rows 7 and 6.
    for (int y = 124; y >= 98; y -= 2)
        SegueTrascinamento(g, 100, y, 2, false);
    EXPECT_EQ(Segni(g, 2), QStringLiteral("..XXX......"));
    TerminaTrascinamento(g);
    EXPECT_FALSE(AggiornamentoGriglia);
}

TEST_F(Trascinamento, SogliaDelQuartoDiCella)
{
    GrigliaMemoria g = GrigliaSegni();
    g.SetRow(3);
    IniziaTrascinamento(g, 8, 2, false, false);
    SegueTrascinamento(g, 100, 60, 2, false);
    // Row 4 spans [64, 80): its first quarter ends at 68.
    SegueTrascinamento(g, 100, 70, 2, false);
    EXPECT_EQ(g.TextMatrix(4, 2), QString()); // jumped past the quarter: not toggled
    SegueTrascinamento(g, 100, 84, 2, false);
    EXPECT_EQ(g.TextMatrix(5, 2), QStringLiteral("X"));
    // Many events in the same cell toggle it once.
    for (int y = 84; y <= 95; ++y)
        SegueTrascinamento(g, 100, y, 2, false);
    EXPECT_EQ(g.TextMatrix(5, 2), QStringLiteral("X"));
}

TEST_F(Trascinamento, SopraLaRigaFissaNonCambiaNulla)
{
    GrigliaMemoria g = GrigliaSegni();
    g.SetRow(3);
    IniziaTrascinamento(g, 8, 2, false, false);
    SegueTrascinamento(g, 100, 8, 2, false);
    EXPECT_EQ(Segni(g, 2), QStringLiteral("..X........"));
    EXPECT_TRUE(AggiornamentoGriglia);
    EXPECT_EQ(g.Row(), 3);
    TerminaTrascinamento(g);
    EXPECT_FALSE(AggiornamentoGriglia);

    // A mouse-up with no marking under way does nothing.
    AggiornamentoGriglia = true;
    TerminaTrascinamento(g);
    EXPECT_TRUE(AggiornamentoGriglia);
    AggiornamentoGriglia = false;
    SegueTrascinamento(g, 100, 100, 2, false);
    EXPECT_EQ(Segni(g, 2), QStringLiteral("..X........"));
}

TEST_F(Trascinamento, ModoColonnaConColori)
{
    // The schedule: columns of 64 pixels, marking along row 4.
    GrigliaMemoria g = GrigliaSegni();
    g.SetRow(4);
    g.SetCol(2);
    IniziaTrascinamento(g, 4, -1, true, true);
    EXPECT_EQ(FineSelezione, 2);
    EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral("X"));
    EXPECT_EQ(g.CellBackColor(4, 2), ColoreQB(1));
    EXPECT_EQ(g.CellForeColor(4, 2), ColoreQB(1));
    for (int x = 140; x <= 330; x += 4)
        SegueTrascinamento(g, x, 300, 4, true);
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(g.TextMatrix(4, c), QStringLiteral("X")) << c;
    EXPECT_EQ(g.Row(), 4);
    // Back left over column 5: it takes the grid's back colour.
    for (int x = 330; x >= 300; x -= 4)
        SegueTrascinamento(g, x, 300, 4, true);
    EXPECT_EQ(g.TextMatrix(4, 5), QString());
    EXPECT_EQ(g.CellBackColor(4, 5), g.BackColor());
    // Over the fixed column nothing happens.
    SegueTrascinamento(g, 10, 300, 4, true);
    EXPECT_EQ(g.TextMatrix(4, 0), QString());
}

TEST_F(Trascinamento, InverteSegnoCellaConIlColoreDellaFinestra)
{
    GrigliaMemoria g = GrigliaSegni();
    g.SetRow(2);
    g.SetCol(3);
    g.SetText(QStringLiteral("X"));
    InverteSegnoCella(g, 14, true);
    EXPECT_EQ(g.Text(), QString());
    EXPECT_EQ(g.CellBackColor(2, 3), ColoreQB(14));
    InverteSegnoCella(g, 14, false);
    EXPECT_EQ(g.Text(), QStringLiteral("X"));
    EXPECT_EQ(g.CellBackColor(2, 3), ColoreQB(14));
}
