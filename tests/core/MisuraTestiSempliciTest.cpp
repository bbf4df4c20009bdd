// Texts opening with figures or blanks before their first letter, measured from the font's
// glyphs: exactly the glyphs, the places and the width of the full layout, in several types;
// texts the plain layout cannot take stay refused.

#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/MisuraTestiSemplici.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <gtest/gtest.h>

TEST(MisuraTestiSemplici, TestiConCifrePrimaDelleLettereComeIlLayoutPieno)
{
    const QString testi[] = {QStringLiteral("95  Capitolo 95"),    QStringLiteral("1  AVVIO To"),
                             QStringLiteral("3° Lotto - Scavi"),   QStringLiteral("(a) Opere d'arte"),
                             QStringLiteral("  Rientro"),          QStringLiteral("12.4 Demolizioni"),
                             QStringLiteral("€ 12,50 al m³ Vano"), QStringLiteral("7 fiÀ ffl Wave"),
                             QStringLiteral("Capitolo 9"),         QStringLiteral("1.234,56")};
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    QFont piccolo(QStringLiteral("DejaVu Sans"), 7);
    QFont serif(QStringLiteral("DejaVu Serif"), 11);
    serif.setItalic(true);
    for (const QFont& font : {QApplication::font(), grassetto, piccolo, serif}) {
        DisposizioneSemplice d(font);
        MisuraTestiSemplici m;
        int presi = 0;
        for (const QString& testo : testi) {
            SCOPED_TRACE((font.toString() + QStringLiteral(" | ") + testo).toStdString());
            if (!m.Misura(d, testo))
                continue;
            ++presi;
            const RigaImpaginata pieno(testo, font);
            const QList<QGlyphRun> corse = pieno.layout.glyphRuns();
            ASSERT_EQ(corse.size(), 1);
            const QList<quint32> glifi = corse.front().glyphIndexes();
            const QList<QPointF> posizioni = corse.front().positions();
            ASSERT_EQ(m.glifi.size(), size_t(glifi.size()));
            ASSERT_EQ(m.bordi.size(), m.glifi.size() + 1);
            for (qsizetype i = 0; i < glifi.size(); ++i) {
                EXPECT_EQ(m.glifi[size_t(i)], glifi.at(i)) << i;
                EXPECT_EQ(m.bordi[size_t(i)], posizioni.at(i).x()) << i;
            }
            EXPECT_EQ(m.bordi.back(), pieno.riga.naturalTextWidth());
        }
        // Titles with their number first are what this is for: all of those are taken.
        EXPECT_GE(presi, 6);
    }
}

TEST(MisuraTestiSemplici, TagliatiEdEsclusi)
{
    DisposizioneSemplice d(QApplication::font());
    MisuraTestiSemplici m;
    // Cut with "…" as the font metrics cut it, also when the number comes first.
    const QString titolo = QStringLiteral("95  Capitolo novantacinque");
    ASSERT_TRUE(m.Misura(d, titolo));
    const double intero = m.bordi.back();
    ASSERT_TRUE(m.MisuraInLarghezza(d, titolo, intero));
    EXPECT_TRUE(m.mostrato.isEmpty());
    ASSERT_TRUE(m.MisuraInLarghezza(d, titolo, intero / 2));
    EXPECT_EQ(m.mostrato, QFontMetricsF(QApplication::font()).elidedText(titolo, Qt::ElideRight, intero / 2));
    EXPECT_LE(m.bordi.back(), intero / 2);
    // A blank at the end, a tab, another script: refused however they open.
    EXPECT_FALSE(m.Misura(d, QStringLiteral("12 Capitolo ")));
    EXPECT_FALSE(m.Misura(d, QStringLiteral("12\tCapitolo")));
    EXPECT_FALSE(m.Misura(d, QStringLiteral("12 Κεφάλαιο")));
    EXPECT_FALSE(m.Misura(d, QString()));
}
