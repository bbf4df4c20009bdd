/*
 * Turns the amounts of the periods into a chart of their progressive total. DatiGrafico gathers
 * the figures and prepares the step labels once, so that DisegnaGraficoCrono can be repeated at
 * every paint from that data alone. Positions are worked out in user coordinates and mapped by
 * TrasformazioneGrafico, so the chart follows the size of its area, while line thickness and label
 * spacing are counted in device units. ImmagineGraficoCrono runs the same drawing on an image.
 */
#include "chapters/GraficoCrono.h"

#include "core/Grafica.h"
#include "core/Importi.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

// These limits must enclose the axes, which DisegnaGraficoCrono runs to x = 17 and y = -16.5, and
// the labels left of the plot and below it.
constexpr double SinistraUtente = -2.5;
constexpr double DestraUtente = 17.5;
constexpr double AltoUtente = -17.0;
constexpr double BassoUtente = 1.5;

QPen Penna(const QColor& colore, double larghezza)
{
    QPen p(colore, larghezza);
    // A cosmetic pen keeps its width in pixels whatever transformation the painter has.
    p.setCosmetic(true);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

} // namespace

QString MessaggioGraficoSenzaImporti()
{
    return QStringLiteral("Impossibile eseguire il grafico per mancanza di importi");
}

QString EtichettaImporto(const DatiGraficoCrono& d, int passo)
{
    const int g = d.mesi * d.parti;
    // The total is multiplied before the division, so the sum stays in floating point; passo / g
    // alone would be an integer division. A total of 120000 over 3 months of 2 parts gives 40000
    // at step 2.
    return g > 0 ? Formatta(d.totale * passo / g, QString(), d.valuta.valutaLavoro, d.valuta.decimali) : QString();
}

DatiGraficoCrono DatiGrafico(const GrigliaRaggruppamento& g, const ImportiCrono& importi, const ValutaCrono& valuta)
{
    DatiGraficoCrono d;
    d.mesi = g.MesiCrono;
    d.parti = g.PartiMese;
    d.progressivi = importi.progressiviMostrati;
    d.totale = importi.Totale();
    d.valuta = valuta;
    // Comes last because EtichettaImporto reads the fields set above. The labels follow the order
    // of PassiGriglia, and the drawing pairs them with the steps by position.
    for (const PassoGrafico& s : PassiGriglia(d.mesi, d.parti))
        d.etichette << EtichettaImporto(d, s.passo);
    return d;
}

QList<PassoGrafico> PassiGriglia(int mesi, int parti)
{
    QList<PassoGrafico> passi;
    const int g = mesi * parti;
    for (int i = 1; i <= g; ++i) {
        const bool fine = parti > 0 && i % parti == 0;
        // 12 months of 4 parts make 48 steps, all with a line; 12 months of 5 parts make 60, so
        // only steps 5, 10 and so on to 60 remain.
        if (g <= PassiGrigliaMassimi || fine)
            passi << PassoGrafico{i, fine};
    }
    return passi;
}

QList<QPointF> PuntiGrafico(const DatiGraficoCrono& d)
{
    QList<QPointF> punti{QPointF(0, 0)};
    const int g = int(d.progressivi.size());
    // Without periods or without a total only the origin is returned, which also avoids dividing
    // by zero.
    if (g == 0 || d.totale == 0)
        return punti;
    // With 4 periods and a quarter of the total reached in the first, the first point after the
    // origin is (4.125, -4).
    for (int k = 1; k <= g; ++k)
        punti << QPointF(LarghezzaGrafico * k / g, -AltezzaGrafico * d.progressivi.at(k - 1) / d.totale);
    return punti;
}

QTransform TrasformazioneGrafico(const QRectF& area)
{
    // The two axes are scaled separately, so the chart fills the area without keeping its
    // proportions. An area of 1000 by 740 at (0, 0) gives scales of 50 and 40 and puts the user
    // origin at (125, 680).
    const double sx = area.width() / (DestraUtente - SinistraUtente);
    const double sy = area.height() / (BassoUtente - AltoUtente);
    return QTransform(sx, 0, 0, sy, area.left() - SinistraUtente * sx, area.top() - AltoUtente * sy);
}

namespace {

// Labels of digits and a few words: their glyphs placed from the font's advances, without the
// shaping a text layout does, and drawn all together at the end (the chart is painted again at
// every resize of the window).
class EtichetteGrafico {
public:
    explicit EtichetteGrafico(const QFont& font)
        : font_(QRawFont::fromFont(font))
    {
    }
    // Leaves the text prepared, so an Aggiunge of the same text right after does not work out its
    // glyphs again.
    double Larghezza(const QString& testo)
    {
        Prepara(testo);
        return larghezza_;
    }
    // A label with its left end at x and its baseline at y.
    void Aggiunge(double x, double y, const QString& testo)
    {
        Prepara(testo);
        tutti_ << indici_;
        for (const QPointF& q : std::as_const(posizioni_))
            posizioniTutte_ << QPointF(x + q.x(), y);
    }
    void Disegna(QPainter& p)
    {
        // The positions already hold each label's place, so the run is drawn from (0, 0). The
        // glyphs take the colour of the painter's current pen.
        QGlyphRun run;
        run.setRawFont(font_);
        run.setGlyphIndexes(tutti_);
        run.setPositions(posizioniTutte_);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    double Ascendente() const { return font_.ascent(); }
    double Discendente() const { return font_.descent(); }
    double Altezza() const { return font_.ascent() + font_.descent(); }

private:
    // Glyph and advance of each character, asked of the font once per character.
    void Prepara(const QString& testo)
    {
        // At the start testo_ and the lists are both empty, so an empty text is answered correctly
        // as well.
        if (testo == testo_)
            return;
        testo_ = testo;
        indici_.clear();
        posizioni_.clear();
        larghezza_ = 0;
        for (const QChar c : testo) {
            auto i = glifi_.constFind(c);
            if (i == glifi_.cend()) {
                const QList<quint32> g = font_.glyphIndexesForString(QString(c));
                // A character for which the font returns no index falls back to glyph 0.
                const quint32 indice = g.value(0);
                i = glifi_.insert(c, qMakePair(indice, font_.advancesForGlyphIndexes({indice}).value(0).x()));
            }
            indici_ << i->first;
            // Each glyph starts at the width reached so far; its own advance is added only
            // afterwards.
            posizioni_ << QPointF(larghezza_, 0);
            larghezza_ += i->second;
        }
    }

    QRawFont font_;
    QString testo_;
    QList<quint32> indici_;
    QList<QPointF> posizioni_;
    double larghezza_ = 0;
    QList<quint32> tutti_;
    QList<QPointF> posizioniTutte_;
    QHash<QChar, QPair<quint32, double>> glifi_;
};

} // namespace

void DisegnaGraficoCrono(QPainter& p, const QRectF& area, const DatiGraficoCrono& d)
{
    p.save();
    p.fillRect(area, Qt::white);
    const int g = d.mesi * d.parti;
    // A list of amounts that does not have one entry per period also leaves just the background,
    // since the curve would not match the grid.
    if (d.totale == 0 || g <= 0 || d.progressivi.size() != g) {
        p.restore();
        return;
    }
    const QTransform t = TrasformazioneGrafico(area);
    const auto punto = [&t](double x, double y) {
        const QPointF q = t.map(QPointF(x, y));
        return QPoint(int(std::lround(q.x())), int(std::lround(q.y())));
    };
    // Grid lines and axes run along the pixels: filled as thin rectangles on whole pixels.
    const auto orizzontale = [&](double x0, double x1, double y, int spessore, const QColor& c) {
        // The + 1 takes in the last pixel. The first x must be the smaller one, or the rectangle
        // would get a negative width.
        const QPoint a = punto(x0, y), b = punto(x1, y);
        p.fillRect(QRect(a.x(), a.y() - spessore / 2, b.x() - a.x() + 1, spessore), c);
    };
    const auto verticale = [&](double x, double y0, double y1, int spessore, const QColor& c) {
        // y1 is the upper end, the smaller value, and so gives the top of the rectangle; callers
        // must pass the lower end first.
        const QPoint a = punto(x, y1), b = punto(x, y0);
        p.fillRect(QRect(a.x() - spessore / 2, a.y(), spessore, b.y() - a.y() + 1), c);
    };
    const QColor nero(Qt::black), griglia(150, 150, 150), mese = griglia.darker(140), curva(ColoreQB(1));

    QFont font = FontMappato(QStringLiteral("Arial"), 8);
    // Readable on the screen and, in the larger picture of the document, on paper.
    font.setPixelSize(std::clamp(int(area.height() / 48), 9, 30));
    EtichetteGrafico etichette(font);
    const double alto = etichette.Altezza();
    // How far the baseline must lie below a grid line for the text to be centred on it.
    const double centro = (etichette.Ascendente() - etichette.Discendente()) / 2;
    const double spazio = alto / 3;

    // Grid lines with the amount of each step on the left and the month under each month end;
    // a label that would touch the one drawn before it is left out.
    double ultimaEtichettaY = 1e9, ultimaEtichettaX = -1e9;
    p.setPen(nero);
    const QList<PassoGrafico> passi = PassiGriglia(d.mesi, d.parti);
    for (qsizetype k = 0; k < passi.size(); ++k) {
        const PassoGrafico& s = passi.at(k);
        const double y = -AltezzaGrafico * s.passo / g;
        const double x = LarghezzaGrafico * s.passo / g;
        orizzontale(0, LarghezzaGrafico, y, s.fineMese ? 2 : 1, s.fineMese ? mese : griglia);
        verticale(x, 0, -AltezzaGrafico, s.fineMese ? 2 : 1, s.fineMese ? mese : griglia);
        const QPoint sinistra = punto(-0.15, y);
        if (ultimaEtichettaY - sinistra.y() >= alto) {
            const QString importo = k < d.etichette.size() ? d.etichette.at(k) : EtichettaImporto(d, s.passo);
            etichette.Aggiunge(sinistra.x() - etichette.Larghezza(importo), sinistra.y() + centro, importo);
            ultimaEtichettaY = sinistra.y();
        }
        if (s.fineMese) {
            const QString testo = QString::number(s.passo / d.parti) + QStringLiteral("° Mese");
            const double l = etichette.Larghezza(testo);
            const QPoint sotto = punto(x, 0.2);
            if (sotto.x() - l / 2 >= ultimaEtichettaX + spazio) {
                etichette.Aggiunge(sotto.x() - l / 2, sotto.y() + etichette.Ascendente(), testo);
                ultimaEtichettaX = sotto.x() + l / 2;
            }
        }
    }
    const QString titolo = QStringLiteral("IMPORTI");
    const QPoint etichetta = punto(-0.15, 0.2);
    etichette.Aggiunge(etichetta.x() - etichette.Larghezza(titolo), etichetta.y() + etichette.Ascendente(), titolo);

    // Has to come while the black pen is still set, because the pen is changed for the curve
    // further down.
    etichette.Disegna(p);

    // Axes.
    orizzontale(LarghezzaGrafico * -1.25 / AltezzaGrafico, 17, 0, 2, nero);
    verticale(0, 0.7, -16.5, 2, nero);

    // The points are mapped here and not by the painter, so the shift of -1 below is not stretched
    // by the chart's scale.
    QList<QPointF> punti = PuntiGrafico(d);
    for (QPointF& q : punti)
        q = t.map(q);
    // The progressive amount two pixels thick: the same one-pixel line twice, a pixel apart
    // (a wide pen costs a stroke of the whole outline).
    p.setPen(Penna(curva, 1));
    p.drawPolyline(punti.constData(), int(punti.size()));
    p.translate(0, -1);
    p.drawPolyline(punti.constData(), int(punti.size()));
    p.restore();
}

QImage ImmagineGraficoCrono(const DatiGraficoCrono& d, const QSize& dimensione)
{
    // The pixels of a new image are not initialised; the white fill at the start of the drawing
    // covers them.
    QImage immagine(dimensione, QImage::Format_RGB32);
    QPainter p(&immagine);
    DisegnaGraficoCrono(p, QRectF(QPointF(0, 0), QSizeF(dimensione)), d);
    // Painting is ended before the image is returned, so it is not handed over with a painter
    // still active on it.
    p.end();
    return immagine;
}
