// Plain texts laid out from the font's glyphs: every text accepted is placed glyph for glyph, to
// the 64th of a pixel, where the full layout of a static text places it, with the same width;
// texts that the pairs cannot tell are refused.

#include "core/Grafica.h"
#include "core/finestre/DisposizioneSemplice.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QStringList>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct LayoutProvaSemplice {
    QList<quint32> glifi;
    QList<QPointF> posizioni;
    double larghezza = 0;
    int corse = 0;
};

// The full layout of a static text: one line, unbounded, leading included.
LayoutProvaSemplice LayoutPienoSemplice(const QString& testo, const QFont& font)
{
    QTextLayout layout(testo, font);
    layout.beginLayout();
    QTextLine riga = layout.createLine();
    riga.setLeadingIncluded(true);
    riga.setPosition(QPointF(0, 0));
    layout.endLayout();
    LayoutProvaSemplice l;
    l.larghezza = riga.naturalTextWidth();
    const QList<QGlyphRun> corse = layout.glyphRuns();
    l.corse = static_cast<int>(corse.size());
    for (const QGlyphRun& c : corse) {
        l.glifi += c.glyphIndexes();
        l.posizioni += c.positions();
    }
    return l;
}

// The texts of a bill's sheet: descriptions, codes, numbers and amounts, with the pairs that
// kern ("AV", "To", "11") and those that may join ("fi", "ffl").
QStringList TestiProvaSemplice()
{
    QStringList t = {QStringLiteral("Misura 99985 del locale"),
                     QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico"),
                     QStringLiteral("AVVALLAMENTO TOTALE: WAVE, YACHT, LT. 7,50"),
                     QStringLiteral("Tubo PVC Ø 110 - 1/2\" × 3 m (€ 12,50)"),
                     QStringLiteral("Voce n.12  =3"),
                     QStringLiteral("Fine"),
                     QStringLiteral("A.100"),
                     QStringLiteral("E01.001.a"),
                     QStringLiteral("m³ 1.234.567,89"),
                     QStringLiteral("€ 111.111,11"),
                     QStringLiteral("-1.20"),
                     QStringLiteral("11"),
                     QStringLiteral("1071"),
                     QStringLiteral("2"),
                     QStringLiteral("136.60"),
                     QStringLiteral("Efficienza dell'ufficio, affidabilità, fluido"),
                     QStringLiteral("perché è già così: àèéìòù ÀÈÉÌÒÙ çñ ß"),
                     QStringLiteral("  rientrato"),
                     QStringLiteral("12 rientro di numeri"),
                     QStringLiteral("51 - Gruppo .../Sotto.../Capitolo 51"),
                     QStringLiteral("3° Lotto: AVVALLAMENTO To"),
                     QStringLiteral("(A) Tavola"),
                     QStringLiteral("1234567 fine"),
                     QStringLiteral("dopo   spazi"),
                     QStringLiteral("finisce con spazio "),
                     QStringLiteral("Ελληνικά"),
                     QStringLiteral("a\tb")};
    for (int i = 0; i < 200; i += 7)
        t << QString::number(i * 137.25, 'f', 2) << QStringLiteral("Rg. %1  Col. %2").arg(i).arg(i % 5);
    return t;
}

} // namespace

TEST(DisposizioneSemplice, ComeIlLayoutPienoOppureRifiutato)
{
    int accettati = 0;
    for (const double punti : {6.0, 8.0, 9.0})
        for (const bool grassetto : {false, true}) {
            const QFont font = FontMappato(QStringLiteral("Arial"), punti, grassetto);
            DisposizioneSemplice d(font);
            // Twice: the second time every pair is already known.
            for (int giro = 0; giro < 2; ++giro)
                for (const QString& testo : TestiProvaSemplice()) {
                    QGlyphRun corsa;
                    double larghezza = -1;
                    if (!d.Dispone(testo, corsa, larghezza))
                        continue;
                    ++accettati;
                    const LayoutProvaSemplice pieno = LayoutPienoSemplice(testo, font);
                    ASSERT_EQ(pieno.corse, 1) << testo.toStdString();
                    EXPECT_EQ(corsa.glyphIndexes(), pieno.glifi) << testo.toStdString();
                    EXPECT_EQ(corsa.positions(), pieno.posizioni) << testo.toStdString();
                    EXPECT_EQ(larghezza, pieno.larghezza) << testo.toStdString();
                }
        }
    // The numbers and the plain descriptions take the short way.
    EXPECT_GT(accettati, 6 * 2 * 40);

    // A fresh type takes the short way from its first text on.
    for (const char* testo : {"Misura 12 del locale", "136.60"}) {
        DisposizioneSemplice nuova(FontMappato(QStringLiteral("Arial"), 9, false));
        QGlyphRun corsa;
        double larghezza = 0;
        EXPECT_TRUE(nuova.Dispone(QString::fromUtf8(testo), corsa, larghezza)) << testo;
    }

    // Refused: a blank at the end, a tab, another script, an underlined type.
    const QFont font = FontMappato(QStringLiteral("Arial"), 8, false);
    DisposizioneSemplice d(font);
    QGlyphRun corsa;
    double larghezza = 0;
    for (const char* testo : {"finisce con spazio ", "a\tb", "", "  rientrato"})
        EXPECT_FALSE(d.Dispone(QString::fromUtf8(testo), corsa, larghezza)) << testo;
    // Refused as well once each of its pairs is known: letters after blanks at the start.
    ASSERT_TRUE(d.Dispone(QStringLiteral("x  rientrato"), corsa, larghezza));
    EXPECT_FALSE(d.Dispone(QStringLiteral("  rientrato"), corsa, larghezza));
    EXPECT_FALSE(d.Dispone(QStringLiteral("Ελληνικά"), corsa, larghezza));
    QFont sottolineato = font;
    sottolineato.setUnderline(true);
    DisposizioneSemplice s(sottolineato);
    EXPECT_FALSE(s.Dispone(QStringLiteral("12.50"), corsa, larghezza));
}

// A text wider than its box is cut where the font metrics cut it, and the cut text ("…" at its
// end) is placed as the full layout places it; one that fits is left whole.
TEST(DisposizioneSemplice, TaglioComeLeMetricheDelFont)
{
    int tagliati = 0;
    for (const bool grassetto : {false, true}) {
        const QFont font = FontMappato(QStringLiteral("Arial"), 8, grassetto);
        const QFontMetrics metriche(font);
        DisposizioneSemplice d(font);
        std::vector<quint32> glifi;
        std::vector<double> bordi;
        QString mostrato;
        for (const QString& testo : TestiProvaSemplice())
            for (const int larghezza : {1, 8, 20, 37, 60, 95, 140, 400}) {
                if (!d.MisuraInLarghezza(testo, larghezza, glifi, bordi, mostrato))
                    continue;
                const QString atteso = metriche.horizontalAdvance(testo) > larghezza
                    ? metriche.elidedText(testo, Qt::ElideRight, larghezza)
                    : testo;
                const QString visto = mostrato.isNull() ? testo : mostrato;
                ASSERT_EQ(visto, atteso) << testo.toStdString() << " in " << larghezza;
                tagliati += !mostrato.isNull();
                const LayoutProvaSemplice pieno = LayoutPienoSemplice(visto, font);
                ASSERT_EQ(glifi.size() + 1, bordi.size());
                EXPECT_EQ(QList<quint32>(glifi.begin(), glifi.end()), pieno.glifi) << visto.toStdString();
                for (qsizetype i = 0; i < pieno.posizioni.size(); ++i)
                    EXPECT_EQ(bordi[static_cast<size_t>(i)], pieno.posizioni[i].x()) << visto.toStdString();
                EXPECT_EQ(bordi.back(), pieno.larghezza) << visto.toStdString();
                EXPECT_LE(bordi.back(), larghezza) << visto.toStdString();
            }
        // Too narrow for "…" itself: left to the full layout.
        EXPECT_FALSE(d.MisuraInLarghezza(QStringLiteral("136.60"), d.LarghezzaPuntini() - 1, glifi, bordi, mostrato));
    }
    EXPECT_GT(tagliati, 50);
}

// A text that opens with figures or signs and has letters after them (a chapter title) is one run
// of Latin for the full layout: it takes the short way and is placed as that layout places it, cut
// too, also where the cut leaves only the figures (which the full layout then shapes apart).
TEST(DisposizioneSemplice, CifreInTestaComeIlLayoutPieno)
{
    for (const bool grassetto : {false, true})
        for (const double punti : {8.0, 9.0}) {
            const QFont font = FontMappato(QStringLiteral("Arial"), punti, grassetto);
            const QFontMetrics metriche(font);
            DisposizioneSemplice d(font);
            for (const char* testo : {"51 - Gruppo .../Sotto.../Capitolo 51", "3° Lotto: AVVALLAMENTO To", "(A) Tavola",
                                      "1234567 fine", "-1.20 Yard"}) {
                const QString t = QString::fromUtf8(testo);
                QGlyphRun corsa;
                double larghezza = -1;
                ASSERT_TRUE(d.Dispone(t, corsa, larghezza)) << testo;
                const LayoutProvaSemplice pieno = LayoutPienoSemplice(t, font);
                EXPECT_EQ(corsa.glyphIndexes(), pieno.glifi) << testo;
                EXPECT_EQ(corsa.positions(), pieno.posizioni) << testo;
                EXPECT_EQ(larghezza, pieno.larghezza) << testo;
                // Cut at every width from "…" alone to the whole text, twice (pairs read, then known).
                std::vector<quint32> glifi;
                std::vector<double> bordi;
                QString mostrato;
                for (int giro = 0; giro < 2; ++giro)
                    for (int w = static_cast<int>(d.LarghezzaPuntini()) + 1; w < larghezza + 2; w += 3) {
                        // Wider than its advance, narrower than the layout's width (a last glyph
                        // that overhangs): the font metrics keep the whole text, the layout not.
                        if (w >= QFontMetricsF(font).horizontalAdvance(t) && w < larghezza)
                            continue;
                        if (!d.MisuraInLarghezza(t, w, glifi, bordi, mostrato))
                            continue;
                        const QString visto = mostrato.isNull() ? t : mostrato;
                        ASSERT_EQ(visto, metriche.elidedText(t, Qt::ElideRight, w)) << testo << " in " << w;
                        const LayoutProvaSemplice tagliato = LayoutPienoSemplice(visto, font);
                        EXPECT_EQ(QList<quint32>(glifi.begin(), glifi.end()), tagliato.glifi) << visto.toStdString();
                        ASSERT_EQ(bordi.size(), glifi.size() + 1);
                        for (qsizetype i = 0; i < tagliato.posizioni.size(); ++i)
                            EXPECT_EQ(bordi[static_cast<size_t>(i)], tagliato.posizioni[i].x())
                                << visto.toStdString() << " " << i;
                        EXPECT_EQ(bordi.back(), tagliato.larghezza) << visto.toStdString();
                    }
            }
        }
}

// A long text in a narrow box is measured only as far as it shows: what follows the cut (blanks
// at the end, any length, characters the short way refuses) leaves it cut where the full layout
// of its beginning cuts it, and the cut text placed as the full layout places it.
TEST(DisposizioneSemplice, TestoLungoMisuratoFinDoveSiVede)
{
    const QString frase = QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico ");
    const QStringList testi = {frase.repeated(3),
                               frase.repeated(8),
                               frase + QStringLiteral("Ελληνικά"),
                               frase + QStringLiteral("fino a\tquota"),
                               QStringLiteral("1234567890 ").repeated(4),
                               QStringLiteral("  ") + frase};
    for (const bool grassetto : {false, true}) {
        const QFont font = FontMappato(QStringLiteral("Arial"), 9, grassetto);
        const QFontMetrics metriche(font);
        DisposizioneSemplice d(font);
        std::vector<quint32> glifi;
        std::vector<double> bordi;
        QString mostrato;
        for (const QString& testo : testi)
            for (const int larghezza : {20, 37, 60, 95, 193, 260}) {
                const bool semplice = d.MisuraInLarghezza(testo, larghezza, glifi, bordi, mostrato);
                // The descriptions are never laid out in full, whatever follows their beginning;
                // figures alone and blanks in front keep the full layout.
                if (testo.front() == QLatin1Char('S')) {
                    EXPECT_TRUE(semplice) << testo.left(20).toStdString() << " in " << larghezza;
                }
                if (!semplice)
                    continue;
                ASSERT_FALSE(mostrato.isNull()) << testo.left(20).toStdString() << " in " << larghezza;
                EXPECT_EQ(mostrato, metriche.elidedText(testo, Qt::ElideRight, larghezza)) << larghezza;
                const LayoutProvaSemplice pieno = LayoutPienoSemplice(mostrato, font);
                EXPECT_EQ(QList<quint32>(glifi.begin(), glifi.end()), pieno.glifi) << mostrato.toStdString();
                ASSERT_EQ(bordi.size(), glifi.size() + 1);
                for (qsizetype i = 0; i < pieno.posizioni.size(); ++i)
                    EXPECT_EQ(bordi[static_cast<size_t>(i)], pieno.posizioni[i].x()) << mostrato.toStdString();
                EXPECT_EQ(bordi.back(), pieno.larghezza) << mostrato.toStdString();
            }
    }
}

// The pairs a new text brings are read with the rest of their first character's row: every pair
// so read, in texts with letters and in texts without, is placed as the full layout places it,
// in types that kern, join or are fixed width, and a row that does not lay out pair by pair
// leaves the text's own pairs read as before.
TEST(DisposizioneSemplice, CoppieLetteInFilaComeIlLayoutPieno)
{
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    dejaVu.setPointSizeF(9);
    const QList<QFont> fonts = {FontMappato(QStringLiteral("Arial"), 8), FontMappato(QStringLiteral("Arial"), 9, true),
                                FontMappato(QStringLiteral("Times New Roman"), 10, false, true),
                                FontMappato(QStringLiteral("Courier New"), 8), dejaVu};
    QString caratteri;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        caratteri += QChar(c);
    for (const QFont& font : fonts) {
        const std::string nome = font.key().toStdString();
        DisposizioneSemplice d(font);
        std::vector<quint32> glifi;
        std::vector<double> bordi;
        // Each character read first (alone they bring few pairs), then every pair within a text.
        for (const QChar c : caratteri)
            d.Misura(QString(c), glifi, bordi);
        const qsizetype prima = d.FileLette();
        int accettati = 0, coppie = 0;
        QStringList rifiutati;
        auto prova = [&](const QString& testo) {
            ++coppie;
            if (!d.Misura(testo, glifi, bordi)) {
                // Refused only when the full layout joins some of its characters.
                if (LayoutPienoSemplice(testo, font).glifi.size() == testo.size())
                    rifiutati << testo;
                return;
            }
            ++accettati;
            const LayoutProvaSemplice pieno = LayoutPienoSemplice(testo, font);
            ASSERT_EQ(pieno.corse, 1) << nome << " " << testo.toStdString();
            ASSERT_EQ(QList<quint32>(glifi.begin(), glifi.end()), pieno.glifi) << nome << " " << testo.toStdString();
            for (qsizetype i = 0; i < pieno.posizioni.size(); ++i)
                ASSERT_EQ(bordi[static_cast<size_t>(i)], pieno.posizioni[i].x()) << nome << " " << testo.toStdString();
            ASSERT_EQ(bordi.back(), pieno.larghezza) << nome << " " << testo.toStdString();
        };
        for (const QChar a : caratteri)
            for (const QChar b : QString(caratteri + QLatin1Char(' ')))
                if (!a.isLetter() && !b.isLetter())
                    prova(QString(QLatin1Char('1')) + a + b + QLatin1Char('1'));
        for (const QChar a : QString(caratteri + QLatin1Char(' ')))
            for (const QChar b : QString(caratteri + QLatin1Char(' ')))
                prova(QString(QLatin1Char('x')) + a + b + QLatin1Char('x'));
        // Nearly all of them the short way, off a layout for each first character rather than
        // one for each text.
        EXPECT_TRUE(rifiutati.isEmpty()) << nome << " " << rifiutati.size() << " "
                                         << rifiutati.mid(0, 20).join(u'|').toStdString();
        EXPECT_GT(accettati, coppie * 9 / 10) << nome;
        EXPECT_LT(d.FileLette() - prima, coppie / 10) << nome;
    }
}

// The pairs of a set of characters learnt ahead, in types that kern, join or are fixed width:
// every text made of them is then placed as the full layout places it, or refused where the
// full layout joins glyphs, without a layout of its own; learning them again reads nothing.
TEST(DisposizioneSemplice, CoppieImparateInAnticipoComeIlLayoutPieno)
{
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    dejaVu.setPointSizeF(9);
    const QList<QFont> fonts = {FontMappato(QStringLiteral("Arial"), 8), FontMappato(QStringLiteral("Arial"), 8, true),
                                FontMappato(QStringLiteral("Times New Roman"), 10, false, true),
                                FontMappato(QStringLiteral("Courier New"), 8), dejaVu};
    const QString caratteri = QStringLiteral("0123456789.,-+% AVTLMNOolfiaeEtszg\u00e0\u00e8\u20ac");
    // Figures alone (texts without letters) and among letters, pairs that kern and that join.
    const QStringList testi = {QStringLiteral("1.234.567,89"),
                               QStringLiteral("-12,50"),
                               QStringLiteral("100%"),
                               QStringLiteral("+7.11"),
                               QStringLiteral("AVVALLAMENTO 11"),
                               QStringLiteral("Tetto alto 3,50"),
                               QStringLiteral("fiato e fosso"),
                               QStringLiteral("\u00e8 gi\u00e0 1.000 \u20ac"),
                               QStringLiteral("12 Estate"),
                               QStringLiteral("%")};
    for (const QFont& font : fonts) {
        const std::string nome = font.key().toStdString();
        DisposizioneSemplice d(font);
        d.ImparaCoppie(caratteri);
        const qsizetype lette = d.FileLette();
        EXPECT_GT(lette, 0) << nome;
        std::vector<quint32> glifi;
        std::vector<double> bordi;
        int accettati = 0;
        for (const QString& testo : testi) {
            const LayoutProvaSemplice pieno = LayoutPienoSemplice(testo, font);
            if (!d.Misura(testo, glifi, bordi)) {
                EXPECT_NE(pieno.glifi.size(), testo.size()) << nome << " " << testo.toStdString();
                continue;
            }
            ++accettati;
            ASSERT_EQ(pieno.corse, 1) << nome << " " << testo.toStdString();
            EXPECT_EQ(QList<quint32>(glifi.begin(), glifi.end()), pieno.glifi) << nome << " " << testo.toStdString();
            for (qsizetype i = 0; i < pieno.posizioni.size(); ++i)
                EXPECT_EQ(bordi[static_cast<size_t>(i)], pieno.posizioni[i].x()) << nome << " " << testo.toStdString();
            EXPECT_EQ(bordi.back(), pieno.larghezza) << nome << " " << testo.toStdString();
        }
        EXPECT_GE(accettati, testi.size() - 2) << nome;
        EXPECT_EQ(d.FileLette(), lette) << nome;
        d.ImparaCoppie(caratteri);
        EXPECT_EQ(d.FileLette(), lette) << nome;
    }
}

// The first figure measured in a type brings the pairs of every figure's characters, in texts
// with letters and without: the figures after it read no layout, and each is placed as the full
// layout places it.
TEST(DisposizioneSemplice, PrimaFiguraPortaLeCoppieDelleAltre)
{
    const QStringList figure = {QStringLiteral("987.654,30"), QStringLiteral("-0,15"), QStringLiteral("100%"),
                                QStringLiteral("+2.468,97"), QStringLiteral("13 579")};
    for (const QFont& font : {FontMappato(QStringLiteral("Arial"), 8, true), FontMappato(QStringLiteral("Arial"), 9)})
        for (const QString& prefisso : {QString(), QStringLiteral("Rg. ")}) {
            const std::string nome = font.key().toStdString() + " " + prefisso.toStdString();
            DisposizioneSemplice d(font);
            std::vector<quint32> glifi;
            std::vector<double> bordi;
            ASSERT_TRUE(d.Misura(prefisso + QStringLiteral("12"), glifi, bordi)) << nome;
            const qsizetype lette = d.FileLette();
            for (const QString& figura : figure) {
                const QString testo = prefisso + figura;
                ASSERT_TRUE(d.Misura(testo, glifi, bordi)) << nome << testo.toStdString();
                const LayoutProvaSemplice pieno = LayoutPienoSemplice(testo, font);
                EXPECT_EQ(QList<quint32>(glifi.begin(), glifi.end()), pieno.glifi) << nome << testo.toStdString();
                for (qsizetype i = 0; i < pieno.posizioni.size(); ++i)
                    EXPECT_EQ(bordi[static_cast<size_t>(i)], pieno.posizioni[i].x()) << nome << testo.toStdString();
                EXPECT_EQ(bordi.back(), pieno.larghezza) << nome << testo.toStdString();
            }
            EXPECT_EQ(d.FileLette(), lette) << nome;
        }
}

// The quick pass measures a text only when every pair in it is known and simple: a character
// never read, at the start, in the middle or at the end, or a pair the full layout joins, leaves
// the text to the full pass; what it does measure is what the full pass gives.
TEST(DisposizioneSemplice, MisuraRapidaSoloConCoppieNote)
{
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    dejaVu.setPointSizeF(9);
    const QList<QFont> fonts = {FontMappato(QStringLiteral("Arial"), 8, true),
                                FontMappato(QStringLiteral("Times New Roman"), 10, false, true), dejaVu};
    const QString caratteri = QStringLiteral("0123456789.,-+% AVTolfiae");
    for (const QFont& font : fonts) {
        const std::string nome = font.key().toStdString();
        DisposizioneSemplice d(font);
        d.ImparaCoppie(caratteri);
        const struct {
            const char* testo;
            bool rapida; // all its characters among those learnt
        } casi[] = {
            {"1.234,50", true}, {"-7", true},      {"100%", true},   {"Tela 12", true},
            {"filo", true},     {"x1.20", false},  {"1.x20", false}, {"1.20x", false},
            {"12 zero", false}, {"Tela q", false}, {"ovale", false}, {"1.2\u00e80", false},
        };
        for (const auto& caso : casi) {
            const QString testo = QString::fromUtf8(caso.testo);
            std::vector<quint32> glifi(static_cast<size_t>(testo.size()));
            std::vector<double> bordi(static_cast<size_t>(testo.size()) + 1);
            const bool rapida = d.MisuraRapida(testo, glifi.data(), bordi.data());
            if (!caso.rapida) {
                EXPECT_FALSE(rapida) << nome << " " << caso.testo;
                continue;
            }
            std::vector<quint32> glifiPieni;
            std::vector<double> bordiPieni;
            const bool pieno = d.Misura(testo, glifiPieni, bordiPieni);
            // A joined pair ("fi" in some types) is refused by both.
            EXPECT_EQ(rapida, pieno) << nome << " " << caso.testo;
            if (!rapida || !pieno)
                continue;
            EXPECT_EQ(glifi, glifiPieni) << nome << " " << caso.testo;
            EXPECT_EQ(bordi, bordiPieni) << nome << " " << caso.testo;
        }
    }
}
