/*
 * Checks the unit, colour, font and text-width helpers against fixed values. Lengths go between
 * twips and pixels at 15 to 1, and text widths come out in twips, 20 to the point. The width
 * checks take their fonts from FontMappato, so they depend on the same name mapping that the font
 * test pins down, and on the Liberation fonts being installed.
 */
#include "core/Grafica.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Grafica, TwipsEPixel)
{
    EXPECT_EQ(TwipsInPixel(1500), 100);
    EXPECT_EQ(TwipsInPixel(12000), 800);
    // Rounds to the nearest pixel: 7 / 15 is 0.47 and gives 0, 8 / 15 is 0.53 and gives 1.
    EXPECT_EQ(TwipsInPixel(7), 0);
    EXPECT_EQ(TwipsInPixel(8), 1);
    EXPECT_EQ(PixelInTwips(800), 12000);
}

TEST(Grafica, ColoriQB)
{
    EXPECT_EQ(ColoreQB(0), QColor(0, 0, 0));
    EXPECT_EQ(ColoreQB(1), QColor(0, 0, 128));
    EXPECT_EQ(ColoreQB(4), QColor(128, 0, 0));
    EXPECT_EQ(ColoreQB(7), QColor(192, 192, 192));
    EXPECT_EQ(ColoreQB(9), QColor(0, 0, 255));
    EXPECT_EQ(ColoreQB(12), QColor(255, 0, 0));
    EXPECT_EQ(ColoreQB(14), QColor(255, 255, 0));
    EXPECT_EQ(ColoreQB(15), QColor(255, 255, 255));
    // The first index past the sixteen colours gives black.
    EXPECT_EQ(ColoreQB(16), QColor(0, 0, 0));
    // The long holds blue in its third byte and red in its lowest, so 0x800000 is dark blue and
    // 0xFFFF is red plus green.
    EXPECT_EQ(ColoreDaLong(0x00800000), QColor(0, 0, 128));
    EXPECT_EQ(ColoreDaLong(0x0000FFFF), QColor(255, 255, 0));
}

TEST(Grafica, FontDiWindowsSuLiberation)
{
    EXPECT_EQ(NomeFontLinux(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(NomeFontLinux(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(NomeFontLinux(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    // The lookup ignores case.
    EXPECT_EQ(NomeFontLinux(QStringLiteral("courier new")), QStringLiteral("Liberation Mono"));
    const QFont f = FontMappato(QStringLiteral("Courier New"), 11.25, true);
    // QFontInfo tells the font really found, where QFont would only repeat the family asked for.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(f.bold());
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 11.25);
}

TEST(Grafica, MisuraDelTestoDaiDatiDelFont)
{
    // Liberation Sans, 2048 units to the em: "M" 1706, "i" 455. At 10 points (200 twips).
    const QFont arial = FontMappato(QStringLiteral("Arial"), 10);
    // 2161 units / 2048 * 200 twips is about 211.04.
    EXPECT_NEAR(LarghezzaTesto(QStringLiteral("Mi"), arial), (1706.0 + 455.0) / 2048.0 * 200.0, 0.01);
    EXPECT_DOUBLE_EQ(LarghezzaTesto(QString(), arial), 0.0);
    // Monospaced: every character 1229 units.
    const QFont courier = FontMappato(QStringLiteral("Courier New"), 12);
    // Nine characters with the space and the euro sign, at 12 points or 240 twips: about 1296.2.
    EXPECT_NEAR(LarghezzaTesto(QStringLiteral("Computo €"), courier), 9 * 1229.0 / 2048.0 * 240.0, 0.01);
    // Twice the size, twice the width; bold is wider.
    EXPECT_NEAR(LarghezzaTesto(QStringLiteral("Computo"), FontMappato(QStringLiteral("Arial"), 20)),
                2 * LarghezzaTesto(QStringLiteral("Computo"), arial), 0.01);
    EXPECT_GT(LarghezzaTesto(QStringLiteral("Computo"), FontMappato(QStringLiteral("Arial"), 10, true)),
              LarghezzaTesto(QStringLiteral("Computo"), arial));
}
