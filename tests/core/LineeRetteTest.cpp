// Level and upright lines filled as the rectangles of pixels they cover give the very pixels
// the painter's own line drawing gives: pens of several widths and ends, ends across at many
// fractions of a pixel, whole-pixel shifts, clips; the lines it cannot take (slanted, with
// antialiasing, semi-transparent, ends off whole pixels along them, not on a raster image) the
// painter draws. Filled straight into the image, the same pixels again.

#include "core/GlifiRaster.h"
#include "core/finestre/LineeRette.h"
#include "supporto/PixelProva.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

namespace {

QImage FondoLineeRette()
{
    QImage immagine(420, 160, QImage::Format_RGB32);
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            immagine.setPixelColor(x, y, (x / 7 + y / 3) % 2 ? QColor(224, 224, 224) : Qt::white);
    return immagine;
}

// The lines drawn by the painter, through LineeRette, and through LineeRette filling straight
// into the image (a DisegnoGlifi prepared on the painter as it then stands) on the same
// background, the painters prepared alike; the pictures compared.
// Returns how many lines were filled as rectangles.
qsizetype ConfrontaLineeRette(const QPen& pen, const std::function<void(QPainter&)>& prepara,
                              const QList<QLineF>& linee, const char* caso)
{
    QImage atteso = FondoLineeRette(), ottenuto = FondoLineeRette(), diretto = FondoLineeRette();
    LineeRette rette, retteDirette;
    DisegnoGlifi riempimento;
    // Twice through LineeRette: the second time from what it learnt.
    for (int volta = 0; volta < 2; ++volta) {
        QPainter p(&atteso), q(&ottenuto), d(&diretto);
        prepara(p);
        prepara(q);
        prepara(d);
        // The whole image may be painted: its rectangle in the painter's coordinates.
        riempimento.Prepara(d, QRegion(d.deviceTransform().inverted().mapRect(diretto.rect())));
        p.setPen(pen);
        q.setPen(pen);
        d.setPen(pen);
        for (const QLineF& l : linee) {
            p.drawLine(l.p1(), l.p2());
            rette.Disegna(q, l.p1(), l.p2());
            retteDirette.Disegna(d, l.p1(), l.p2(), &riempimento);
        }
    }
    EXPECT_EQ(PixelDiversi(atteso, ottenuto), 0) << caso << " pen " << pen.widthF() << " estremi " << pen.capStyle();
    EXPECT_EQ(PixelDiversi(atteso, diretto), 0)
        << caso << " (nell'immagine) pen " << pen.widthF() << " estremi " << pen.capStyle();
    EXPECT_EQ(retteDirette.Riempite(), rette.Riempite()) << caso;
    return rette.Riempite();
}

} // namespace

TEST(LineeRette, ComeIlPittore)
{
    // Ends across at many fractions (the sheet's columns are multiples of an odd unit), along at
    // whole pixels; some lines run off the image.
    QList<QLineF> linee;
    const double unita = 7.9876;
    for (int i = 0; i < 12; ++i) {
        const double x1 = i * 0.37 - 2, x2 = 150 + i * unita * 3.3;
        linee.append(QLineF(x1, 3 + i * 11, x2, 3 + i * 11));
        linee.append(QLineF(20 + i * unita * 4.1, -1, 20 + i * unita * 4.1, 140 + i));
    }
    linee.append(QLineF(0, 0, 419.6, 0));
    linee.append(QLineF(410.3, 5, 430.7, 5));
    linee.append(QLineF(417.5, 0, 417.5, 200));

    QPen sottile(QColor(0, 0, 128));
    QPen doppia(QColor(128, 0, 0), 2);
    QPen cosmetica(Qt::black, 0);
    QPen piatta(QColor(0, 128, 0), 3);
    piatta.setCapStyle(Qt::FlatCap);
    QPen tonda(Qt::black, 2);
    tonda.setCapStyle(Qt::RoundCap);
    const struct {
        const char* caso;
        std::function<void(QPainter&)> prepara;
        bool riempite;
    } casi[] = {
        {"nessuno spostamento", [](QPainter&) {}, true},
        {"spostato di pixel interi", [](QPainter& p) { p.translate(17, 23); }, true},
        {"spostato a sinistra", [](QPainter& p) { p.translate(-9, -4); }, true},
        {"ritagliato", [](QPainter& p) { p.setClipRect(QRect(31, 17, 203, 91)); }, true},
        {"ritaglio di tre rettangoli",
         [](QPainter& p) {
             p.translate(5, 2);
             p.setClipRegion(QRegion(0, 0, 60, 160) + QRegion(100, 30, 90, 40) + QRegion(250, 0, 170, 80));
         },
         true},
        // What it cannot take goes through the painter: the same pixels all the same.
        {"antialiasing", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }, false},
        {"mezzo pixel", [](QPainter& p) { p.translate(0.5, 0.5); }, false},
        {"scala", [](QPainter& p) { p.scale(1.5, 1.5); }, false},
        {"trasparente", [](QPainter& p) { p.setOpacity(0.5); }, false},
    };
    // Unshifted, every line of a thin pen is filled, both times.
    EXPECT_EQ(ConfrontaLineeRette(
                  sottile, [](QPainter&) {}, linee, "sottile"),
              2 * linee.size());
    for (const auto& caso : casi)
        for (const QPen& pen : {sottile, doppia, cosmetica, piatta, tonda}) {
            const qsizetype riempite = ConfrontaLineeRette(pen, caso.prepara, linee, caso.caso);
            // Where a shift would change the fraction of an end (a sum past a power of two) the
            // painter draws that line.
            if (caso.riempite) {
                EXPECT_GT(riempite, 0) << caso.caso << " pen " << pen.widthF();
            } else if (pen.widthF() <= 1) {
                EXPECT_EQ(riempite, 0) << caso.caso << " pen " << pen.widthF();
            }
        }

    // Slanted, ends off whole pixels along them, drawn backwards, a semi-transparent pen.
    const QList<QLineF> altre{QLineF(3, 4, 200, 90), QLineF(10, 20.5, 300, 20.5), QLineF(40, 10.25, 40, 99),
                              QLineF(300, 30, 10, 30), QLineF(60, 150, 60, 2)};
    EXPECT_EQ(ConfrontaLineeRette(
                  sottile, [](QPainter&) {}, altre, "linee che non prende"),
              0);
    EXPECT_EQ(ConfrontaLineeRette(
                  QPen(QColor(0, 0, 0, 128)), [](QPainter&) {}, linee, "penna trasparente"),
              0);
}
