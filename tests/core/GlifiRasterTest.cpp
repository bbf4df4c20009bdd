// Glyphs blended straight into a raster image give the very pixels the painter's own glyph
// drawing gives, on every background, position within the pixel, colour, clip and translation;
// where they could not (scaling, a half-pixel shift, other pixel formats) the painter draws.

#include "core/GlifiRaster.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stripes of many colours, wide enough for whole blocks of pixels of one colour, so every
// coverage falls on light, dark and coloured pixels.
QImage FondoGlifiRaster(QImage::Format formato)
{
    QImage immagine(300, 120, formato);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const int k = (x / 13 + y / 5) % 6;
            const QColor colori[] = {Qt::white,         QColor(255, 255, 0), QColor(224, 224, 224),
                                     QColor(0, 0, 128), Qt::black,           QColor(51, 153, 204)};
            immagine.setPixelColor(x, y, colori[k]);
        }
    return immagine;
}

struct TestoGlifiRaster {
    QRawFont font;
    QList<quint32> glifi;
    QList<QPointF> posizioni;
};

// A line of text placed at many positions within the pixel, some glyphs running off the image.
TestoGlifiRaster ComponeGlifiRaster(int pixel, bool grassetto, double x0, double y0)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixel);
    font.setBold(grassetto);
    TestoGlifiRaster t;
    t.font = QRawFont::fromFont(font);
    const QString testo = QStringLiteral("Fornitura e posa AVTY-W.13 1.234.567,89 € %%; gjqpy");
    const QList<quint32> glifi = t.font.glyphIndexesForString(testo);
    const QList<QPointF> avanzamenti = t.font.advancesForGlyphIndexes(glifi);
    for (int riga = 0; riga < 4; ++riga) {
        double x = x0 + riga * 0.37;
        for (qsizetype i = 0; i < glifi.size(); ++i) {
            t.glifi.append(glifi[i]);
            t.posizioni.append(QPointF(x, y0 + riga * (pixel + 3) + riga * 0.3));
            x += avanzamenti[i].x() + 0.11;
        }
    }
    return t;
}

// The text drawn by Qt's painter, the reference of every comparison.
void DisegnaCorsaPittoreGlifi(QPainter& p, const TestoGlifiRaster& t, const QColor& colore)
{
    QGlyphRun corsa;
    corsa.setRawFont(t.font);
    corsa.setGlyphIndexes(t.glifi);
    corsa.setPositions(t.posizioni);
    p.setPen(colore);
    p.drawGlyphRun(QPointF(), corsa);
}

// The same drawing twice: by the painter, and straight into the image; the image compared.
void ConfrontaGlifiRaster(QImage::Format formato, const std::function<void(QPainter&)>& prepara,
                          const TestoGlifiRaster& t, const QColor& colore, bool diretto, const char* caso,
                          const QColor& sfondo = QColor())
{
    QImage atteso = FondoGlifiRaster(formato);
    QImage ottenuto = atteso.copy();
    {
        QPainter p(&atteso);
        prepara(p);
        DisegnaCorsaPittoreGlifi(p, t, colore);
    }
    DisegnoGlifi disegno;
    {
        QPainter p(&ottenuto);
        prepara(p);
        const QRegion tutto(p.deviceTransform().inverted().mapRect(ottenuto.rect()).adjusted(-2, -2, 2, 2));
        // Twice: the first call checks the type and colour, the second draws on what it knows.
        disegno.Disegna(p, tutto, t.font, colore, t.glifi.mid(0, 20), t.posizioni.mid(0, 20), sfondo);
        disegno.Disegna(p, tutto, t.font, colore, t.glifi.mid(20), t.posizioni.mid(20), sfondo);
    }
    int diversi = 0;
    QString primo;
    for (int y = 0; y < atteso.height(); ++y)
        for (int x = 0; x < atteso.width(); ++x)
            if (atteso.pixel(x, y) != ottenuto.pixel(x, y) && diversi++ == 0)
                primo = QStringLiteral("(%1,%2) %3 invece di %4")
                            .arg(x)
                            .arg(y)
                            .arg(ottenuto.pixel(x, y), 8, 16)
                            .arg(atteso.pixel(x, y), 8, 16);
    EXPECT_EQ(diversi, 0) << caso << " " << primo.toStdString() << " sfondo " << sfondo.name().toStdString();
    if (diretto)
        EXPECT_GT(disegno.DisegnatiDiretti(), t.glifi.size() / 2) << caso;
    else
        EXPECT_EQ(disegno.DisegnatiDiretti(), 0) << caso;
}

} // namespace

TEST(GlifiRaster, ComeIlPittoreSuOgniFondo)
{
    const auto nulla = [](QPainter&) {};
    const struct {
        int pixel;
        bool grassetto;
        double x0, y0;
        QColor colore;
        const char* caso;
    } casi[] = {
        {12, false, 3.2, 14.7, Qt::black, "nero"},
        {12, true, -5.6, 20.25, QColor(255, 0, 0), "grassetto rosso, oltre il bordo sinistro"},
        {13, false, 250.45, 9.5, QColor(255, 255, 0), "giallo, oltre il bordo destro"},
        {22, false, 0.9, 100.1, Qt::white, "grande, oltre il fondo"},
        {11, false, 17.03, -3.8, QColor(0, 0, 128), "oltre la cima"},
    };
    // With the processor's widest instructions, where it has them, and with 128-bit ones.
    for (const bool larghe : {true, false}) {
        DisegnoGlifi::UsaIstruzioniLarghe(larghe);
        for (const auto& c : casi) {
            const TestoGlifiRaster t = ComponeGlifiRaster(c.pixel, c.grassetto, c.x0, c.y0);
            // Without a background, and with one of the stripes' colours given as the
            // background most glyphs stand on (the others stand on other colours, or across two).
            for (const QColor& sfondo : {QColor(), QColor(Qt::white), QColor(0, 0, 128)}) {
                ConfrontaGlifiRaster(QImage::Format_ARGB32_Premultiplied, nulla, t, c.colore, true, c.caso, sfondo);
                ConfrontaGlifiRaster(QImage::Format_RGB32, nulla, t, c.colore, true, c.caso, sfondo);
            }
        }
    }
    DisegnoGlifi::UsaIstruzioniLarghe(true);
}

TEST(GlifiRaster, GlifiGiaProntiComeIlPittore)
{
    // A page shown after others: every glyph's coverage and blended pixels are made already, so
    // each glyph is clipped and blended as it comes. Clip edges cut through glyphs at columns
    // off the blocks of eight and four pixels, and rows through their middle.
    const struct {
        std::function<void(QPainter&)> prepara;
        const char* caso;
    } casi[] = {
        {[](QPainter&) {}, "intero"},
        {[](QPainter& p) { p.setClipRect(QRect(37, 19, 201, 47)); }, "ritagliato"},
        {[](QPainter& p) { p.setClipRect(QRect(5, 3, 288, 100)); }, "ritagliato ai margini"},
        {[](QPainter& p) {
             p.translate(7, -3);
             p.setClipRect(QRect(-2, 24, 253, 33));
         },
         "spostato e ritagliato"},
    };
    const TestoGlifiRaster t = ComponeGlifiRaster(13, false, -2.6, 15.35);
    for (const bool larghe : {true, false}) {
        DisegnoGlifi::UsaIstruzioniLarghe(larghe);
        for (const auto& c : casi)
            for (const QColor& sfondo : {QColor(), QColor(Qt::white), QColor(224, 224, 224)})
                for (const QColor& colore : {QColor(Qt::black), QColor(0, 0, 128)}) {
                    DisegnoGlifi disegno;
                    {
                        // Every glyph made once, on an image thrown away.
                        QImage prima = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
                        QPainter p(&prima);
                        c.prepara(p);
                        const QRegion tutto(p.deviceTransform().inverted().mapRect(prima.rect()));
                        disegno.Disegna(p, tutto, t.font, colore, t.glifi, t.posizioni, sfondo);
                    }
                    QImage atteso = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
                    QImage ottenuto = atteso.copy();
                    {
                        QPainter p(&atteso);
                        c.prepara(p);
                        DisegnaCorsaPittoreGlifi(p, t, colore);
                    }
                    const qsizetype primaDiretti = disegno.DisegnatiDiretti();
                    {
                        QPainter p(&ottenuto);
                        c.prepara(p);
                        const QRegion tutto(p.deviceTransform().inverted().mapRect(ottenuto.rect()));
                        disegno.Disegna(p, tutto, t.font, colore, t.glifi, t.posizioni, sfondo);
                    }
                    const std::string caso = std::string(c.caso) + ", sfondo " + sfondo.name().toStdString()
                        + ", colore " + colore.name().toStdString() + (larghe ? "" : ", 128 bit");
                    EXPECT_TRUE(ottenuto == atteso) << caso;
                    // None left to the painter: the glyphs off the image or out of the clip
                    // count as drawn.
                    EXPECT_EQ(disegno.DisegnatiDiretti() - primaDiretti, t.glifi.size()) << caso;
                }
    }
    DisegnoGlifi::UsaIstruzioniLarghe(true);
}

TEST(GlifiRaster, GlifiImparatiPrimaComeIlPittore)
{
    // A type's glyphs learnt ahead, out of any paint, in a colour over a background: drawn
    // after at any position within the pixel, in that colour over that background, they make
    // no coverage and no blended pixel, and give the painter's pixels; on other colours and
    // backgrounds as well (those make what they lack).
    const TestoGlifiRaster t = ComponeGlifiRaster(13, true, -2.6, 15.35);
    const QColor sfondo(Qt::white), colore(0, 0, 128);
    for (const bool giusti : {true, false}) {
        DisegnoGlifi disegno;
        disegno.ImparaGlifi(t.font, t.glifi.constData(), t.glifi.size(), colore, sfondo);
        const qsizetype fatti = disegno.PixelFatti();
        EXPECT_GT(fatti, 0);
        const QColor inColore = giusti ? colore : QColor(Qt::black);
        QImage atteso = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
        QImage ottenuto = atteso.copy();
        {
            QPainter p(&atteso);
            DisegnaCorsaPittoreGlifi(p, t, inColore);
        }
        {
            QPainter p(&ottenuto);
            disegno.Disegna(p, QRegion(ottenuto.rect()), t.font, inColore, t.glifi, t.posizioni, sfondo);
        }
        EXPECT_TRUE(ottenuto == atteso) << giusti;
        if (giusti)
            EXPECT_EQ(disegno.PixelFatti(), fatti);
        else
            EXPECT_GT(disegno.PixelFatti(), fatti);
    }
}

TEST(GlifiRaster, RitagliSpostamentiEPittoreDaSolo)
{
    const TestoGlifiRaster t = ComponeGlifiRaster(12, false, 4.3, 15.6);
    const auto formato = QImage::Format_ARGB32_Premultiplied;
    ConfrontaGlifiRaster(
        formato, [](QPainter& p) { p.translate(7, -3); }, t, Qt::black, true, "spostato di pixel interi");
    ConfrontaGlifiRaster(
        formato,
        [](QPainter& p) { p.setClipRegion(QRegion(10, 0, 61, 40) + QRegion(90, 22, 33, 90) + QRegion(150, 5, 5, 5)); },
        t, QColor(0, 0, 128), true, "ritaglio di più rettangoli");
    // The painter alone: a fraction of a pixel, a scale, a non-premultiplied image, a
    // translucent painter.
    ConfrontaGlifiRaster(
        formato, [](QPainter& p) { p.translate(0.5, 0); }, t, Qt::black, false, "mezzo pixel");
    ConfrontaGlifiRaster(
        formato, [](QPainter& p) { p.scale(1.5, 1.5); }, t, Qt::black, false, "ingrandito");
    ConfrontaGlifiRaster(
        QImage::Format_ARGB32, [](QPainter&) {}, t, Qt::black, false, "ARGB32");
    ConfrontaGlifiRaster(
        formato, [](QPainter& p) { p.setOpacity(0.5); }, t, Qt::black, false, "semitrasparente");
}

TEST(GlifiRaster, NienteFuoriDallaRegioneDipinta)
{
    // A widget's paint event paints only its region: what lies outside stays as it was.
    const TestoGlifiRaster t = ComponeGlifiRaster(14, false, 2.4, 16.2);
    QImage immagine = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
    const QImage prima = immagine.copy();
    const QRegion regione = QRegion(0, 0, 120, 30) + QRegion(200, 40, 60, 60);
    DisegnoGlifi disegno;
    {
        QPainter p(&immagine);
        disegno.Disegna(p, regione, t.font, Qt::black, t.glifi, t.posizioni);
    }
    EXPECT_GT(disegno.DisegnatiDiretti(), 0);
    int fuori = 0, dentro = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (immagine.pixel(x, y) != prima.pixel(x, y))
                ++(regione.contains(QPoint(x, y)) ? dentro : fuori);
    EXPECT_EQ(fuori, 0);
    EXPECT_GT(dentro, 0);
}

TEST(GlifiRaster, MoltiTipiUnoDopoLAltro)
{
    // More types than are kept, drawn one after another and back: what was kept for the types
    // let go is never used for the new ones.
    DisegnoGlifi disegno;
    for (int giro = 0; giro < 2; ++giro)
        for (int pixel = 9; pixel <= 19; ++pixel) {
            const TestoGlifiRaster t = ComponeGlifiRaster(pixel, pixel % 2 == 0, 2.3, 18.4);
            QImage atteso = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
            QImage ottenuto = atteso.copy();
            {
                QPainter p(&atteso);
                DisegnaCorsaPittoreGlifi(p, t, Qt::black);
            }
            {
                QPainter p(&ottenuto);
                disegno.Disegna(p, QRegion(ottenuto.rect()), t.font, Qt::black, t.glifi, t.posizioni, Qt::white);
            }
            EXPECT_TRUE(ottenuto == atteso) << "giro " << giro << ", " << pixel << " pixel";
        }
    EXPECT_GT(disegno.DisegnatiDiretti(), 0);
}

TEST(GlifiRaster, MoltiSfondiUnoDopoLAltro)
{
    // More colours over backgrounds than are kept, each on an image of its background (so the
    // glyphs take their blended pixels as they stand), drawn one after another and back: what a
    // type kept of the blended pixels let go is never used for the new ones.
    const TestoGlifiRaster t = ComponeGlifiRaster(13, true, 1.45, 16.3);
    DisegnoGlifi disegno;
    for (int giro = 0; giro < 2; ++giro)
        for (int k = 0; k < 20; ++k) {
            const QColor sfondo(255 - 6 * k, 250 - 3 * k, 240);
            const QColor colore = k % 2 == 0 ? QColor(Qt::black) : QColor(0, 0, 128 + 5 * k);
            QImage atteso(300, 120, QImage::Format_RGB32);
            atteso.fill(sfondo);
            QImage ottenuto = atteso.copy();
            {
                QPainter p(&atteso);
                DisegnaCorsaPittoreGlifi(p, t, colore);
            }
            for (int volta = 0; volta < 2; ++volta) {
                // Twice: the second time every glyph is ready over this background.
                QImage immagine = ottenuto.copy();
                {
                    QPainter p(&immagine);
                    disegno.Disegna(p, QRegion(immagine.rect()), t.font, colore, t.glifi, t.posizioni, sfondo);
                }
                EXPECT_TRUE(immagine == atteso) << "giro " << giro << ", sfondo " << k << ", volta " << volta;
            }
        }
    EXPECT_GT(disegno.DisegnatiDiretti(), 0);
}

TEST(GlifiRaster, TipiAlternatiComeIlPittore)
{
    // A few types handed again and again in turn, as a sheet's rows hand them (the same raw
    // fonts each time), among them a raw font made anew for a type already kept: each text in
    // its own type, as the painter draws it.
    QList<TestoGlifiRaster> testi;
    for (int k = 0; k < 4; ++k)
        testi.append(ComponeGlifiRaster(10 + 2 * k, k % 2 == 1, 1.7 + 0.29 * k, 14.2 + 0.13 * k));
    TestoGlifiRaster rifatto = testi[1];
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    rifatto.font = QRawFont::fromFont(font);
    testi.append(rifatto);
    const int ordine[] = {0, 1, 0, 2, 1, 3, 3, 0, 4, 2, 1, 4, 0};
    QImage atteso = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
    QImage ottenuto = atteso.copy();
    DisegnoGlifi disegno;
    for (int i : ordine) {
        const TestoGlifiRaster& t = testi[i];
        const QColor colore = i % 2 == 0 ? QColor(Qt::black) : QColor(0, 0, 160);
        {
            QPainter p(&atteso);
            DisegnaCorsaPittoreGlifi(p, t, colore);
        }
        QPainter p(&ottenuto);
        disegno.Disegna(p, QRegion(ottenuto.rect()), t.font, colore, t.glifi, t.posizioni, Qt::white);
    }
    EXPECT_TRUE(ottenuto == atteso);
    EXPECT_GT(disegno.DisegnatiDiretti(), testi[0].glifi.size());
}

TEST(GlifiRaster, LottiRipresiNellaStessaPittura)
{
    // One painting, many batches in turn over a few colours and grounds, as a sheet hands them:
    // batches found ready go straight to the blending loop, and a batch whose ready glyphs are
    // followed by glyphs never made (new characters, new positions within the pixel) goes on
    // from the first of those, each glyph blended once, in its own colour, as the painter draws.
    const TestoGlifiRaster t = ComponeGlifiRaster(13, false, -2.6, 15.35);
    const qsizetype riga = t.glifi.size() / 4;
    TestoGlifiRaster nuovi;
    nuovi.font = t.font;
    nuovi.glifi = t.font.glyphIndexesForString(QStringLiteral("#@&ZXQkxz"));
    for (qsizetype i = 0; i < nuovi.glifi.size(); ++i)
        nuovi.posizioni.append(QPointF(40.21 + 9.53 * i, 100.6));
    struct Lotto {
        QList<quint32> glifi;
        QList<QPointF> posizioni;
        QColor colore, sfondo;
    };
    const QColor colori[] = {QColor(Qt::black), QColor(0, 0, 128)};
    const QColor sfondi[] = {QColor(Qt::white), QColor(), QColor(224, 224, 224)};
    QList<Lotto> lotti;
    for (int giro = 0; giro < 3; ++giro)
        for (int k = 0; k < 6; ++k) {
            // The first text row, a part at a time, in every colour over every ground.
            const qsizetype da = (giro * 6 + k) % 4 * (riga / 4);
            lotti.append(Lotto{t.glifi.mid(da, riga / 4), t.posizioni.mid(da, riga / 4), colori[k % 2], sfondi[k % 3]});
        }
    for (int k = 0; k < 6; ++k) {
        // Glyphs known at their positions, then new ones, then known ones again.
        Lotto l{t.glifi.mid(0, 6), t.posizioni.mid(0, 6), colori[k % 2], sfondi[k % 3]};
        for (QPointF& q : l.posizioni)
            q += QPointF(0, 18 * (k + 1) % 90);
        l.glifi += nuovi.glifi;
        for (const QPointF& q : nuovi.posizioni)
            l.posizioni.append(q + QPointF(0.17 * k, -11.0 * k));
        l.glifi += t.glifi.mid(riga, riga / 2);
        l.posizioni += t.posizioni.mid(riga, riga / 2);
        lotti.append(l);
    }
    for (const bool larghe : {true, false}) {
        DisegnoGlifi::UsaIstruzioniLarghe(larghe);
        QImage atteso = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
        QImage ottenuto = atteso.copy();
        DisegnoGlifi disegno;
        {
            QPainter p(&atteso);
            for (const Lotto& l : lotti)
                DisegnaCorsaPittoreGlifi(p, TestoGlifiRaster{t.font, l.glifi, l.posizioni}, l.colore);
        }
        qsizetype glifi = 0;
        {
            QPainter p(&ottenuto);
            disegno.Prepara(p, QRegion(ottenuto.rect()));
            for (const Lotto& l : lotti) {
                disegno.Disegna(p, t.font, l.colore, l.glifi, l.posizioni, l.sfondo);
                glifi += l.glifi.size();
            }
        }
        EXPECT_TRUE(ottenuto == atteso) << (larghe ? "256 bit" : "128 bit");
        EXPECT_GT(disegno.DisegnatiDiretti(), glifi / 2) << (larghe ? "256 bit" : "128 bit");
    }
    DisegnoGlifi::UsaIstruzioniLarghe(true);
}

TEST(GlifiRaster, RiempimentiComeIlPittore)
{
    // Plain fills of rectangles, some running off the image, straight into the image where the
    // glyphs go there, by the painter otherwise: the pixels the painter's own fill gives.
    // Lines down the page one and two pixels wide (a sheet's rules), of a few heights. Widths
    // within the region of whole blocks of 64 or 8 pixels, or with pixels past them (128, 8, 71, 9).
    const QList<QRect> rettangoli = {QRect(3, 4, 40, 9),     QRect(-5, 30, 400, 20), QRect(100, -4, 1, 200),
                                     QRect(0, 119, 300, 1),  QRect(290, 60, 30, 70), QRect(8, 8, 0, 5),
                                     QRect(140, -3, 2, 130), QRect(50, 5, 2, 7),     QRect(297, 2, 2, 3),
                                     QRect(10, 60, 128, 6),  QRect(170, 90, 8, 4),   QRect(161, 100, 71, 3),
                                     QRect(200, 70, 9, 5)};
    const QList<QColor> colori = {QColor(0, 0, 128), QColor(255, 255, 0), QColor::fromHsvF(0.3, 0.7, 0.9),
                                  QColor(255, 0, 0, 128)};
    const QRegion regione = QRegion(0, 0, 150, 70) + QRegion(160, 40, 140, 80);
    const struct {
        std::function<void(QPainter&)> prepara;
        bool diretto;
        const char* caso;
    } casi[] = {
        {[](QPainter&) {}, true, "semplice"},
        {[](QPainter& p) { p.translate(7, -3); }, true, "spostato di pixel interi"},
        {[](QPainter& p) { p.setClipRect(QRect(20, 10, 200, 50), Qt::IntersectClip); }, true, "ritagliato"},
        {[](QPainter& p) { p.translate(0.5, 0); }, false, "mezzo pixel"},
        {[](QPainter& p) { p.setOpacity(0.5); }, false, "semitrasparente"},
    };
    for (const bool larghe : {true, false})
        for (const QImage::Format formato : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
            for (const auto& c : casi) {
                DisegnoGlifi::UsaIstruzioniLarghe(larghe);
                QImage atteso = FondoGlifiRaster(formato);
                QImage ottenuto = atteso.copy();
                {
                    // As in a paint event: the painter clipped to the region being painted.
                    QPainter p(&atteso);
                    p.setClipRegion(regione);
                    c.prepara(p);
                    for (const QRect& r : rettangoli)
                        for (const QColor& colore : colori)
                            p.fillRect(r.translated(colori.indexOf(colore), 0), colore);
                }
                DisegnoGlifi disegno;
                {
                    QPainter p(&ottenuto);
                    p.setClipRegion(regione);
                    c.prepara(p);
                    disegno.Prepara(p, p.deviceTransform().inverted().map(regione));
                    EXPECT_EQ(disegno.Diretto(), c.diretto) << c.caso;
                    for (const QRect& r : rettangoli)
                        for (const QColor& colore : colori)
                            disegno.Riempie(p, r.translated(colori.indexOf(colore), 0), colore);
                }
                EXPECT_TRUE(ottenuto == atteso) << c.caso << ", formato " << formato << (larghe ? "" : ", 128 bit");

                // Many rectangles of one colour in one call (a row's grid lines), reversed ones
                // read as the painter reads them: the same as one at a time.
                QList<QRect> molti = rettangoli;
                molti << QRect(QPoint(60, 20), QPoint(40, 25)) << QRect(QPoint(10, 50), QPoint(30, 45));
                QImage unoAllaVolta = FondoGlifiRaster(formato);
                QImage insieme = unoAllaVolta.copy();
                {
                    QPainter p(&unoAllaVolta);
                    p.setClipRegion(regione);
                    c.prepara(p);
                    for (const QColor& colore : colori)
                        for (const QRect& r : molti)
                            p.fillRect(r.translated(colori.indexOf(colore), 0), colore);
                }
                {
                    QPainter p(&insieme);
                    p.setClipRegion(regione);
                    c.prepara(p);
                    disegno.Prepara(p, p.deviceTransform().inverted().map(regione));
                    for (const QColor& colore : colori) {
                        QList<QRect> spostati;
                        for (const QRect& r : molti)
                            spostati << r.translated(colori.indexOf(colore), 0);
                        disegno.Riempie(p, spostati.constData(), spostati.size(), colore);
                    }
                }
                EXPECT_TRUE(insieme == unoAllaVolta)
                    << c.caso << " insieme, formato " << formato << (larghe ? "" : ", 128 bit");
            }
    DisegnoGlifi::UsaIstruzioniLarghe(true);
}

TEST(GlifiRaster, FasceComeRiempimentiUnoAllaVolta)
{
    // Rectangles over the same rows, each in its colour, laid a row at a time across all: the
    // pixels the painter gives filling them one after the other, where they meet, overlap, run
    // off the image or the painted region; stretches shorter than a block and not on its grid.
    const QColor giallo(255, 255, 0), blu(0, 0, 128), grigio(224, 224, 224), rosso(255, 0, 0, 128);
    const struct {
        QList<QRect> rettangoli;
        QList<QColor> colori;
        const char* caso;
    } fasce[] = {
        {{QRect(0, 10, 32, 20), QRect(32, 10, 211, 20), QRect(243, 10, 57, 20)},
         {grigio, Qt::white, grigio},
         "colonne di un foglio"},
        {{QRect(5, 3, 100, 7), QRect(50, 3, 3, 7), QRect(40, 3, 120, 7)}, {blu, giallo, grigio}, "sovrapposti"},
        {{QRect(-9, 100, 30, 40), QRect(290, 100, 50, 40), QRect(21, 100, 5, 40)},
         {giallo, blu, Qt::black},
         "fuori dall'immagine, tratti corti"},
        {{QRect(1, 60, 7, 1), QRect(9, 60, 9, 1), QRect(145, 60, 30, 1)}, {blu, giallo, grigio}, "una riga"},
        {{QRect(10, 20, 50, 10), QRect(60, 20, 50, 10)}, {blu, rosso}, "un colore trasparente"},
        {{QRect(10, 20, 50, 10), QRect(60, 21, 50, 10)}, {blu, giallo}, "righe diverse"},
    };
    const QRegion regione = QRegion(0, 0, 150, 70) + QRegion(160, 40, 140, 80);
    const std::function<void(QPainter&)> preparazioni[] = {
        [](QPainter&) {},
        [](QPainter& p) { p.translate(7, -3); },
        [](QPainter& p) { p.setClipRect(QRect(20, 10, 200, 50), Qt::IntersectClip); },
        [](QPainter& p) { p.translate(0.5, 0); },
    };
    for (const bool larghe : {true, false})
        for (const QImage::Format formato : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
            for (size_t k = 0; k < std::size(preparazioni); ++k)
                for (const auto& f : fasce) {
                    DisegnoGlifi::UsaIstruzioniLarghe(larghe);
                    QImage atteso = FondoGlifiRaster(formato);
                    QImage ottenuto = atteso.copy();
                    {
                        QPainter p(&atteso);
                        p.setClipRegion(regione);
                        preparazioni[k](p);
                        for (qsizetype i = 0; i < f.rettangoli.size(); ++i)
                            p.fillRect(f.rettangoli[i], f.colori[i]);
                    }
                    DisegnoGlifi disegno;
                    {
                        QPainter p(&ottenuto);
                        p.setClipRegion(regione);
                        preparazioni[k](p);
                        disegno.Prepara(p, p.deviceTransform().inverted().map(regione));
                        disegno.RiempieFascia(p, f.rettangoli.constData(), f.colori.constData(), f.rettangoli.size());
                    }
                    EXPECT_TRUE(ottenuto == atteso)
                        << f.caso << ", preparazione " << k << ", formato " << formato << (larghe ? "" : ", 128 bit");
                }
    DisegnoGlifi::UsaIstruzioniLarghe(true);
}

TEST(GlifiRaster, RiempimentiDiMoltiColoriDiSeguito)
{
    // One drawing filling band after band in more colours than it keeps the pixels of, some
    // alike but told apart (the same red by other models, a grey a unit off), translucent ones
    // among them (never kept): each fill the pixels the painter's gives.
    const QColor colori[] = {
        QColor(255, 0, 0),     QColor::fromHsv(0, 255, 255),       QColor(224, 224, 224), QColor(255, 0, 0, 128),
        QColor(225, 224, 224), QColor::fromRgbF(0.2f, 0.4f, 0.6f), QColor(0, 0, 128),     QColor(0, 0, 128, 254),
        QColor(Qt::white),     QColor::fromCmyk(10, 20, 30, 40)};
    constexpr int n = static_cast<int>(std::size(colori));
    for (const QImage::Format formato : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        QImage atteso = FondoGlifiRaster(formato);
        QImage ottenuto = atteso.copy();
        DisegnoGlifi disegno;
        {
            QPainter pa(&atteso);
            QPainter po(&ottenuto);
            disegno.Prepara(po, QRegion(ottenuto.rect()));
            for (int i = 0; i < 40; ++i) {
                const QColor& a = colori[(i * 7) % n];
                const QColor& b = colori[(i * 3 + 1) % n];
                const QRect r(i * 7 % 280, i * 3 % 110, 17, 9);
                pa.fillRect(r, a);
                disegno.Riempie(po, r, a);
                const QRect fascia[] = {QRect(0, i * 3, 90, 2), QRect(90, i * 3, 120, 2), QRect(210, i * 3, 90, 2)};
                const QColor fondi[] = {b, a, b};
                for (int k = 0; k < 3; ++k)
                    pa.fillRect(fascia[k], fondi[k]);
                disegno.RiempieFascia(po, fascia, fondi, 3);
            }
        }
        EXPECT_TRUE(ottenuto == atteso) << "formato " << formato;
    }
}

namespace {

// Cells of a list, each prepared alone and given its ground and the same line of text (running
// over its edges), one cell by its rectangle, or by the region of that rectangle.
class CelleGlifiRaster : public QWidget {
public:
    CelleGlifiRaster(const TestoGlifiRaster& testo, bool perRettangolo, std::function<void(QPainter&)> prepara)
        : testo_(testo)
        , perRettangolo_(perRettangolo)
        , prepara_(std::move(prepara))
    {
        resize(300, 120);
    }
    DisegnoGlifi disegno;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        prepara_(p);
        const QRect celle[] = {QRect(0, 0, 90, 20),   QRect(90, 0, 120, 20),  QRect(-8, 20, 60, 30),
                               QRect(50, 20, 0, 30),  QRect(60, 50, 300, 25), QRect(250, 90, 80, 40),
                               QRect(10, 80, 40, 20), QRect(80, 30, 100, 40)};
        const QColor fondi[] = {QColor(255, 255, 0), Qt::white, QColor(224, 224, 224), QColor(200, 230, 255)};
        int k = 0;
        for (const QRect& cella : celle) {
            if (perRettangolo_)
                disegno.Prepara(p, cella);
            else
                disegno.Prepara(p, QRegion(cella));
            disegno.Riempie(p, cella, fondi[k++ % 4]);
            disegno.Disegna(p, testo_.font, Qt::black, testo_.glifi, testo_.posizioni);
        }
    }

private:
    const TestoGlifiRaster& testo_;
    bool perRettangolo_;
    std::function<void(QPainter&)> prepara_;
};

} // namespace

TEST(GlifiRaster, UnRettangoloComeLaSuaRegione)
{
    // A cell prepared by its rectangle gives the pixels its region gives, whatever part of the
    // widget is being painted and whatever clip or shift the painter has; nothing outside.
    const TestoGlifiRaster t = ComponeGlifiRaster(13, false, -3.4, 12.7);
    const struct {
        QRegion dipinta;
        std::function<void(QPainter&)> prepara;
        const char* caso;
    } casi[] = {
        {QRegion(0, 0, 300, 120), [](QPainter&) {}, "tutto"},
        {QRegion(30, 10, 200, 70), [](QPainter&) {}, "una parte"},
        {QRegion(0, 0, 100, 40) + QRegion(150, 60, 100, 50), [](QPainter&) {}, "due parti"},
        {QRegion(20, 5, 260, 100), [](QPainter& p) { p.translate(7, -3); }, "spostato"},
        {QRegion(0, 0, 300, 120), [](QPainter& p) { p.setClipRect(QRect(40, 10, 150, 60)); }, "ritagliato"},
        {QRegion(0, 0, 300, 120), [](QPainter& p) { p.translate(0.5, 0); }, "mezzo pixel"},
    };
    for (const auto& c : casi) {
        QImage immagini[2];
        qsizetype diretti[2] = {};
        for (const bool perRettangolo : {false, true}) {
            CelleGlifiRaster celle(t, perRettangolo, c.prepara);
            QImage& immagine = immagini[perRettangolo ? 1 : 0];
            immagine = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
            celle.render(&immagine, QPoint(), c.dipinta, QWidget::RenderFlags());
            diretti[perRettangolo ? 1 : 0] = celle.disegno.DisegnatiDiretti();
        }
        EXPECT_TRUE(immagini[1] == immagini[0]) << c.caso;
        EXPECT_EQ(diretti[1], diretti[0]) << c.caso;
        if (std::string(c.caso) != "mezzo pixel") {
            EXPECT_GT(diretti[1], 0) << c.caso;
        }
    }
}

TEST(GlifiRaster, GlifiDelPittoreRitagliatiAllaCella)
{
    // A cell prepared by its rectangle, its text running out of it, the painter not clipped:
    // the glyphs go straight into the image or, where the painter draws them itself (a
    // half-pixel shift), clipped to the cell. The pixels of the painter clipped to the cell.
    const TestoGlifiRaster t = ComponeGlifiRaster(13, false, -3.4, 12.7);
    const QRect cella(30, 8, 150, 40);
    for (const double spostamento : {0.0, 0.5}) {
        SCOPED_TRACE(spostamento);
        QImage atteso = FondoGlifiRaster(QImage::Format_ARGB32_Premultiplied);
        QImage ottenuto = atteso.copy();
        {
            QPainter p(&atteso);
            p.translate(spostamento, 0);
            p.setClipRect(cella);
            DisegnaCorsaPittoreGlifi(p, t, Qt::black);
        }
        DisegnoGlifi disegno;
        {
            QPainter p(&ottenuto);
            p.translate(spostamento, 0);
            disegno.Prepara(p, cella);
            disegno.RitagliaPittore(cella);
            disegno.Disegna(p, t.font, Qt::black, t.glifi, t.posizioni);
            EXPECT_FALSE(p.hasClipping());
        }
        EXPECT_TRUE(ottenuto == atteso);
        EXPECT_EQ(disegno.DisegnatiDiretti() > 0, spostamento == 0.0);
    }
}

TEST(GlifiRaster, CopiaRigheComeMemcpy)
{
    // Rows of every length around the 32- and 128-byte steps, from an image's block to one below
    // it and from a buffer of other row length, with both instruction widths: the bytes memcpy
    // gives row by row, and nothing past each row touched.
    const qsizetype perRiga = 1200;
    std::vector<uchar> sorgente(size_t(perRiga) * 40);
    for (size_t i = 0; i < sorgente.size(); ++i)
        sorgente[i] = uchar(i * 37 + i / 251);
    for (const bool larghe : {true, false}) {
        DisegnoGlifi::UsaIstruzioniLarghe(larghe);
        for (const size_t byte : {4, 31, 32, 33, 60, 64, 95, 127, 128, 129, 160, 255, 256, 300, 1000}) {
            for (const int righe : {1, 3, 7}) {
                const qsizetype perRigaDa = qsizetype(byte) + 12;
                std::vector<uchar> atteso = sorgente;
                std::vector<uchar> ottenuto = sorgente;
                // Within the image: rows 2.. to rows 20.., from column 5.
                for (int y = 0; y < righe; ++y)
                    std::memcpy(atteso.data() + (20 + y) * perRiga + 5, atteso.data() + (2 + y) * perRiga + 5, byte);
                DisegnoGlifi::CopiaRighe(ottenuto.data() + 20 * perRiga + 5, perRiga, ottenuto.data() + 2 * perRiga + 5,
                                         perRiga, byte, righe);
                EXPECT_TRUE(ottenuto == atteso)
                    << byte << " byte, " << righe << " righe" << (larghe ? "" : ", 128 bit");
                // From a buffer whose rows are perRigaDa apart.
                for (int y = 0; y < righe; ++y)
                    std::memcpy(atteso.data() + (30 + y) * perRiga + 9, sorgente.data() + 3 + y * perRigaDa, byte);
                DisegnoGlifi::CopiaRighe(ottenuto.data() + 30 * perRiga + 9, perRiga, sorgente.data() + 3, perRigaDa,
                                         byte, righe);
                EXPECT_TRUE(ottenuto == atteso)
                    << byte << " byte dal buffer, " << righe << " righe" << (larghe ? "" : ", 128 bit");
            }
        }
    }
    DisegnoGlifi::UsaIstruzioniLarghe(true);
}
