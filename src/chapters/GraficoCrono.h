#pragma once
// The chart of the schedule: the progressive amount of the works over time, drawn once with
// QPainter into whatever device the caller gives (the window's widget, the PNG of the chart
// document). User coordinates: the plot is 16.5 wide (one step per period) and 16 high (the
// total amount), amounts growing upwards (negative y); the axes and their labels lie around it.

#include "chapters/ResocontoCrono.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

class QPainter;

struct DatiGraficoCrono {
    int mesi = 0;
    int parti = 0;
    QList<double> progressivi; // progressive amount at the end of each period
    double totale = 0;         // the progressive amount of the last period
    ValutaCrono valuta;
    // The amount of each step of PassiGriglia as its label shows it (made once with the data,
    // not at every paint; made while painting when missing).
    QStringList etichette;
};

inline constexpr double LarghezzaGrafico = 16.5;
inline constexpr double AltezzaGrafico = 16.0;
// Grid lines at every period up to this many periods, at month ends only beyond.
inline constexpr int PassiGrigliaMassimi = 59;

QString MessaggioGraficoSenzaImporti();

// The label of the amount reached at a step: total × step / steps.
QString EtichettaImporto(const DatiGraficoCrono& dati, int passo);
// The chart's data from the amounts of the periods (the progressive amounts as shown).
DatiGraficoCrono DatiGrafico(const GrigliaRaggruppamento& griglia, const ImportiCrono& importi,
                             const ValutaCrono& valuta);

struct PassoGrafico {
    int passo = 0; // 1 … mesi × parti
    bool fineMese = false;
};
// The steps that get a grid line.
QList<PassoGrafico> PassiGriglia(int mesi, int parti);
// The curve in user coordinates: the origin, then (16.5·k / g, −16·progressive_k / total).
QList<QPointF> PuntiGrafico(const DatiGraficoCrono& dati);
// User coordinates onto the area: x from −2.5 to 17.5, y from −17 (top) to 1.5 (bottom), so the
// axes, the last periods and the labels under the plot stay inside.
QTransform TrasformazioneGrafico(const QRectF& area);

// Draws the chart filling area (white background). Nothing but the background when the total
// is 0.
void DisegnaGraficoCrono(QPainter& pittore, const QRectF& area, const DatiGraficoCrono& dati);
// The chart as a picture of the given size in pixels.
QImage ImmagineGraficoCrono(const DatiGraficoCrono& dati, const QSize& dimensione);
