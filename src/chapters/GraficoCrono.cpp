#include "chapters/GraficoCrono.h"

#include "core/Grafica.h"
#include "core/Importi.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr double SinistraUtente = -2.5;
constexpr double DestraUtente = 17.5;
constexpr double AltoUtente = -17.0;
constexpr double BassoUtente = 1.5;

QPen Penna(const QColor& colore, double larghezza)
{
    QPen p(colore, larghezza);
    p.setCosmetic(true);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

} // namespace

QString MessaggioGraficoSenzaImporti()
{
    return QStringLiteral("Impossibile eseguire il grafico per mancanza di importi");
}

DatiGraficoCrono DatiGrafico(const GrigliaRaggruppamento& g, const ImportiCrono& importi, const ValutaCrono& valuta)
{
    DatiGraficoCrono d;
    d.mesi = g.MesiCrono;
    d.parti = g.PartiMese;
    d.progressivi = importi.progressiviMostrati;
    d.totale = importi.Totale();
    d.valuta = valuta;
    return d;
}

QList<PassoGrafico> PassiGriglia(int mesi, int parti)
{
    QList<PassoGrafico> passi;
    const int g = mesi * parti;
    for (int i = 1; i <= g; ++i) {
        const bool fine = parti > 0 && i % parti == 0;
        if (g <= PassiGrigliaMassimi || fine)
            passi << PassoGrafico{i, fine};
    }
    return passi;
}

QList<QPointF> PuntiGrafico(const DatiGraficoCrono& d)
{
    QList<QPointF> punti{QPointF(0, 0)};
    const int g = int(d.progressivi.size());
    if (g == 0 || d.totale == 0)
        return punti;
    for (int k = 1; k <= g; ++k)
        punti << QPointF(LarghezzaGrafico * k / g, -AltezzaGrafico * d.progressivi.at(k - 1) / d.totale);
    return punti;
}

QTransform TrasformazioneGrafico(const QRectF& area)
{
    const double sx = area.width() / (DestraUtente - SinistraUtente);
    const double sy = area.height() / (BassoUtente - AltoUtente);
    return QTransform(sx, 0, 0, sy, area.left() - SinistraUtente * sx, area.top() - AltoUtente * sy);
}

void DisegnaGraficoCrono(QPainter& p, const QRectF& area, const DatiGraficoCrono& d)
{
    p.save();
    p.fillRect(area, Qt::white);
    const int g = d.mesi * d.parti;
    if (d.totale == 0 || g <= 0 || d.progressivi.size() != g) {
        p.restore();
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QTransform t = TrasformazioneGrafico(area);
    const auto punto = [&t](double x, double y) { return t.map(QPointF(x, y)); };
    const QColor nero(Qt::black), griglia(150, 150, 150), curva(ColoreQB(1));

    QFont font = FontMappato(QStringLiteral("Arial"), 8);
    // Readable on the screen and, in the larger picture of the document, on paper.
    font.setPixelSize(std::clamp(int(area.height() / 48), 9, 30));
    p.setFont(font);
    const QFontMetricsF metriche(font);
    const double alto = metriche.height();

    // Grid lines with the amount of each step on the left and the month under each month end;
    // a label that would touch the one drawn before it is left out.
    double ultimaEtichettaY = 1e9, ultimaEtichettaX = -1e9;
    for (const PassoGrafico& s : PassiGriglia(d.mesi, d.parti)) {
        p.setPen(s.fineMese ? Penna(griglia.darker(140), 2) : Penna(griglia, 1));
        const double y = -AltezzaGrafico * s.passo / g;
        const double x = LarghezzaGrafico * s.passo / g;
        p.drawLine(punto(0, y), punto(LarghezzaGrafico, y));
        p.drawLine(punto(x, 0), punto(x, -AltezzaGrafico));
        p.setPen(nero);
        const QPointF sinistra = punto(-0.15, y);
        if (ultimaEtichettaY - sinistra.y() >= alto) {
            const QString importo =
                Formatta(d.totale * s.passo / g, QString(), d.valuta.valutaLavoro, d.valuta.decimali);
            const double l = metriche.horizontalAdvance(importo);
            p.drawText(QRectF(sinistra.x() - l, sinistra.y() - alto / 2, l, alto), Qt::AlignRight | Qt::AlignVCenter,
                       importo);
            ultimaEtichettaY = sinistra.y();
        }
        if (s.fineMese) {
            const QString mese = QString::number(s.passo / d.parti) + QStringLiteral("° Mese");
            const double l = metriche.horizontalAdvance(mese);
            const QPointF sotto = punto(x, 0.2);
            if (sotto.x() - l / 2 >= ultimaEtichettaX + metriche.averageCharWidth()) {
                p.drawText(QRectF(sotto.x() - l / 2, sotto.y(), l, alto), Qt::AlignHCenter | Qt::AlignTop, mese);
                ultimaEtichettaX = sotto.x() + l / 2;
            }
        }
    }

    // Axes.
    p.setPen(Penna(nero, 2));
    p.drawLine(punto(LarghezzaGrafico * -1.25 / AltezzaGrafico, 0), punto(17, 0));
    p.drawLine(punto(0, -16.5), punto(0, 0.7));
    const QString titolo = QStringLiteral("IMPORTI");
    const QPointF etichetta = punto(-0.15, 0.2);
    const double l = metriche.horizontalAdvance(titolo);
    p.drawText(QRectF(etichetta.x() - l, etichetta.y(), l, alto), Qt::AlignRight | Qt::AlignTop, titolo);

    // The progressive amount.
    QPainterPath percorso;
    const QList<QPointF> punti = PuntiGrafico(d);
    percorso.moveTo(t.map(punti.first()));
    for (qsizetype k = 1; k < punti.size(); ++k)
        percorso.lineTo(t.map(punti.at(k)));
    p.setPen(Penna(curva, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(percorso);
    p.restore();
}

QImage ImmagineGraficoCrono(const DatiGraficoCrono& d, const QSize& dimensione)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    DisegnaGraficoCrono(p, QRectF(QPointF(0, 0), QSizeF(dimensione)), d);
    p.end();
    return immagine;
}
