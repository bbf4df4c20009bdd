#include "core/StatoProgramma.h"
#include "mainwindow/ColoriFoglio.h"
#include "mainwindow/Schermo.h"

#include <gtest/gtest.h>

namespace {

struct CasoColori {
    int sfondo, evidenza, negativi;
    int compagno;      // ColoriFoglio(1,1)
    int evidenzaDopo;  // ColoriFoglio(2,0)
    int margineCodice; // ColoriFoglio(6,0)
    int testo2;        // ColoriTesto(2,0)
    int compagnoNegativi;
    int cursore0, cursore1; // ColoriFoglio(4)
};

} // namespace

TEST(ColoriFoglio, TabellaDerivata)
{
    const CasoColori casi[] = {
        // White sheet with the code rows highlighted: grey margin and grey second text colour.
        {15, 7, 14, 0, 7, 7, 7, 0, 1, 15},
        // Highlight off (0) is taken as 15; red negatives get a yellow companion.
        {15, 0, 12, 0, 15, 15, 15, 14, 1, 15},
        // Dark backgrounds read in white, red (4) in yellow, grey (7) in black.
        {1, 7, 14, 15, 7, 15, 15, 0, 15, 0},
        {4, 7, 14, 14, 7, 15, 15, 0, 15, 0},
        {7, 7, 14, 0, 7, 15, 15, 0, 15, 0},
        {9, 0, 14, 15, 15, 15, 15, 0, 15, 0},
        {13, 15, 14, 0, 15, 15, 15, 0, 15, 0},
    };
    for (const CasoColori& c : casi) {
        SCOPED_TRACE(testing::Message() << "sfondo " << c.sfondo << ", evidenza " << c.evidenza);
        ColoriFoglio[1][0] = c.sfondo;
        ColoriFoglio[2][0] = c.evidenza;
        ColoriTesto[3][0] = c.negativi;
        DerivaColoriFoglio();
        EXPECT_EQ(ColoriFoglio[1][1], c.compagno);
        EXPECT_EQ(ColoriFoglio[2][0], c.evidenzaDopo);
        EXPECT_EQ(ColoriFoglio[6][0], c.margineCodice);
        EXPECT_EQ(ColoriTesto[2][0], c.testo2);
        EXPECT_EQ(ColoriTesto[3][1], c.compagnoNegativi);
        EXPECT_EQ(ColoriFoglio[4][0], c.cursore0);
        EXPECT_EQ(ColoriFoglio[4][1], c.cursore1);
        EXPECT_EQ(ColoriFoglio[3][0], 14);
        EXPECT_EQ(ColoriFoglio[5][0], 11);
        EXPECT_EQ(ColoriTesto[1][0], 11);
    }
}

TEST(ColoriFoglio, ColoreContrario)
{
    EXPECT_EQ(InvertColors(QColor(255, 255, 0)), QColor(0, 0, 255));
    EXPECT_EQ(InvertColors(QColor(255, 255, 255)), QColor(0, 0, 0));
    EXPECT_EQ(InvertColors(QColor(128, 10, 200)), QColor(127, 245, 55));
}

TEST(Schermo, ClasseEScalaDelleBarre)
{
    struct Caso {
        double larghezza;
        int tpp;
        int classe, punti, cima;
        double scala;
    } casi[] = {
        {15360, 15, 5, 9, 0, 1.0},   {15359, 15, 5, 8, -10, 0.7}, {12288, 15, 5, 8, -10, 0.7},
        {12288, 12, 3, 8, -10, 0.7}, {12287, 15, 2, 8, 10, 0.8},  {12000, 15, 2, 8, 10, 0.8},
        {11999, 15, 1, 6, -10, 1.0}, {9600, 12, 1, 6, -10, 1.0},  {9599, 12, 4, 0, 0, 1.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.larghezza);
        const ScalaSchermo s = ScalaPerSchermo(c.larghezza, c.tpp, 4);
        EXPECT_EQ(s.classe, c.classe);
        EXPECT_EQ(s.puntiAiuto, c.punti);
        EXPECT_EQ(s.cimaAiuto, c.cima);
        EXPECT_DOUBLE_EQ(s.scala, c.scala);
    }
    EXPECT_EQ(TwipsPerPixelDaDpi(96), 15);
    EXPECT_EQ(TwipsPerPixelDaDpi(120), 12);
    EXPECT_EQ(TwipsPerPixelDaDpi(144), 10);
}

TEST(Schermo, AvvisiDellAvvio)
{
    const QString a = QStringLiteral("La risoluzione dello schermo è stata personalizzata");
    const QString b = QStringLiteral("La risoluzione dello schermo adottata non è idonea");
    // 1024 and 800 pixels wide at 15 twips per pixel: no warning.
    EXPECT_EQ(AvvisoSchermo(15, 1024 * 15), QString());
    EXPECT_EQ(AvvisoSchermo(15, 800 * 15), QString());
    // 800 pixels at 12 twips per pixel: the narrow screen alone, with its own heading.
    const QString stretto = AvvisoSchermo(12, 800 * 12);
    EXPECT_TRUE(stretto.startsWith(QStringLiteral("Attenzione !\r\n====================\r\n") + b));
    EXPECT_FALSE(stretto.contains(a));
    EXPECT_TRUE(stretto.endsWith(QStringLiteral("1024 x 768 con caratteri piccoli")));
    // 10 twips per pixel: the font scale, and on a narrow screen both, joined by "E ancora:".
    const QString scala = AvvisoSchermo(10, 1600 * 10);
    EXPECT_TRUE(scala.startsWith(QStringLiteral("Attenzione !\r\n====================\r\n") + a));
    EXPECT_FALSE(scala.contains(b));
    const QString entrambi = AvvisoSchermo(10, 1024 * 10);
    EXPECT_TRUE(
        entrambi.contains(QStringLiteral("rilanciare il sistema.\r\n\r\nE ancora:\r\n====================\r\n") + b));
}
