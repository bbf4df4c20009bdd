// The chart of the schedule: which steps get grid lines, the points of the curve, and the
// picture drawn with every part of the plot inside it.

#include "chapters/Cronoprogramma.h"
#include "chapters/GraficoCrono.h"
#include "supporto/InterfacciaProva.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(GraficoCrono, LineeDellaGriglia)
{
    // Up to 59 steps a line at every step, thick at month ends; beyond, at month ends only.
    const QList<PassoGrafico> undici = PassiGriglia(11, 5);
    ASSERT_EQ(undici.size(), 55);
    EXPECT_EQ(std::count_if(undici.begin(), undici.end(), [](const PassoGrafico& p) { return p.fineMese; }), 11);
    EXPECT_FALSE(undici[3].fineMese);
    EXPECT_TRUE(undici[4].fineMese);
    const QList<PassoGrafico> dodici = PassiGriglia(12, 5);
    ASSERT_EQ(dodici.size(), 12);
    EXPECT_EQ(dodici.first().passo, 5);
    EXPECT_EQ(dodici.last().passo, 60);
    EXPECT_EQ(PassiGriglia(59, 1).size(), 59);
}

TEST(GraficoCrono, PuntiDellaCurva)
{
    DatiGraficoCrono d;
    d.mesi = 1;
    d.parti = 4;
    d.progressivi = {100, 100, 300, 400};
    d.totale = 400;
    const QList<QPointF> punti = PuntiGrafico(d);
    ASSERT_EQ(punti.size(), 5);
    EXPECT_EQ(punti[0], QPointF(0, 0));
    EXPECT_EQ(punti[1], QPointF(16.5 / 4, -4));
    EXPECT_EQ(punti[2], QPointF(16.5 / 2, -4));
    EXPECT_EQ(punti[4], QPointF(16.5, -16));
}

TEST(GraficoCrono, DisegnoDentroLImmagine)
{
    GrigliaRaggruppamento g;
    g.MesiCrono = 12;
    g.PartiMese = 5;
    g.AggiungeRiga(QStringLiteral("Tutto"));
    g.ImpostaCella(1, ColonnaGruppo::Importi, QStringLiteral("120.000,00"));
    for (int k = 0; k < 60; ++k)
        g.ImpostaCella(1, ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
    ScriveIntervalli(g, 1);
    const ImportiCrono importi = DistribuisceImporti(g, ValutaCrono());
    const DatiGraficoCrono d = DatiGrafico(g, importi, ValutaCrono());
    ASSERT_EQ(d.totale, 120000);
    for (const QSize dimensione : {QSize(1360, 1275), QSize(1000, 560)}) {
        const QImage i = ImmagineGraficoCrono(d, dimensione);
        ASSERT_EQ(i.size(), dimensione);
        // The end of the curve (the last period, the total) lies inside the picture, on the curve.
        const QTransform t = TrasformazioneGrafico(QRectF(QPointF(0, 0), QSizeF(dimensione)));
        const QPoint fine = t.map(PuntiGrafico(d).last()).toPoint();
        ASSERT_TRUE(i.rect().adjusted(2, 2, -2, -2).contains(fine));
        bool curva = false;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                curva = curva || i.pixelColor(fine + QPoint(dx, dy)).blue() > 100;
        EXPECT_TRUE(curva) << dimensione.width();
        // So do the end of the horizontal axis and the top of the vertical one.
        EXPECT_TRUE(i.rect().contains(t.map(QPointF(17, 0)).toPoint()));
        EXPECT_TRUE(i.rect().contains(t.map(QPointF(0, -16.5)).toPoint()));
    }
    // Without amounts only the white background.
    DatiGraficoCrono vuoto = d;
    vuoto.totale = 0;
    const QImage bianca = ImmagineGraficoCrono(vuoto, QSize(200, 200));
    EXPECT_EQ(bianca.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_EQ(bianca.pixelColor(20, 180), QColor(Qt::white));
}
