#include "core/finestre/LineeRette.h"

#include "core/GlifiRaster.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// Where the scratch drawing puts the line along it (device pixels), and how far an upright one
// runs there.
constexpr int PostoProvaLinee = 4;
constexpr int LunghezzaProvaLinee = 8;

bool InteroLinee(double v)
{
    return std::abs(v) < 1e6 && v == std::floor(v);
}

} // namespace

const LineeRette::Appresa& LineeRette::Impara(QPainter& p, double x1, double x2, bool orizzontale, int dx, int dy)
{
    const QPen& pen = p.pen();
    const int suggerimenti = static_cast<int>(p.renderHints());
    for (const Appresa& a : apprese_)
        if (a.x1 == x1 && a.x2 == x2 && a.orizzontale == orizzontale && a.dx == dx && a.dy == dy
            && a.larghezza == pen.widthF() && a.estremi == pen.capStyle() && a.cosmetica == pen.isCosmetic()
            && a.suggerimenti == suggerimenti)
            return a;
    // Few places and pens: the list stays short; past a bound it starts over.
    if (apprese_.size() >= 64)
        apprese_.clear();
    Appresa nuova{x1, x2, orizzontale, dx, dy, pen.widthF(), pen.capStyle(), pen.isCosmetic(), suggerimenti};
    // The line drawn in white on black by the painter's engine, with the same pen and hints,
    // along it at whole pixels; across, its ends at the same coordinates shifted a few pixels
    // more where that leaves their fractions exact, else with the very same shift.
    const int margine = 4 + static_cast<int>(std::ceil(pen.widthF()));
    const auto esatto = [&](double x) {
        return (x + dx) - dx == x && (x + (dx + margine)) - (dx + margine) == x
            && (x + dx) + margine == x + (dx + margine);
    };
    const int scarto = esatto(x1) && esatto(x2) ? margine : 0;
    const double destra = std::max(x1, x2) + dx;
    if (destra > -margine / 2.0 && destra < 1e5 && std::min(x1, x2) + dx > -margine / 2.0) {
        QImage prova(static_cast<int>(std::ceil(destra)) + 3 * margine,
                     PostoProvaLinee + LunghezzaProvaLinee + 2 * margine, QImage::Format_RGB32);
        prova.fill(Qt::black);
        QPainter q(&prova);
        q.setRenderHints(p.renderHints());
        QPen bianca(pen);
        bianca.setColor(Qt::white);
        q.setPen(bianca);
        q.setTransform(QTransform::fromTranslate(dx + scarto, dy));
        const double y = PostoProvaLinee + margine - dy;
        if (orizzontale)
            q.drawLine(QPointF(x1, y), QPointF(x2, y));
        else
            q.drawLine(QPointF(x1, y), QPointF(x1, y + LunghezzaProvaLinee));
        q.end();
        // The pixels painted must be one full rectangle of white, clear of the image's edges.
        int sinistra = prova.width(), destro = -1, alto = prova.height(), basso = -1;
        for (int r = 0; r < prova.height(); ++r) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(prova.constScanLine(r));
            for (int c = 0; c < prova.width(); ++c)
                if ((riga[c] & 0xffffff) != 0) {
                    sinistra = std::min(sinistra, c);
                    destro = std::max(destro, c);
                    alto = std::min(alto, r);
                    basso = std::max(basso, r);
                }
        }
        // Unshifted, the image's left edge is the device's: a line cut there is cut alike.
        bool pieno = destro >= 0 && (sinistra > 0 || scarto == 0) && alto > 0 && destro < prova.width() - 1
            && basso < prova.height() - 1;
        for (int r = alto; pieno && r <= basso; ++r) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(prova.constScanLine(r));
            for (int c = sinistra; pieno && c <= destro; ++c)
                pieno = (riga[c] & 0xffffff) == 0xffffff;
        }
        if (pieno) {
            nuova.rettangolo = true;
            nuova.primo = sinistra - scarto;
            nuova.ultimo = destro - scarto;
            const int inizio = PostoProvaLinee + margine;
            nuova.sopra = alto - inizio;
            nuova.sotto = basso - (orizzontale ? inizio : inizio + LunghezzaProvaLinee);
        }
    }
    apprese_.push_back(nuova);
    return apprese_.back();
}

void LineeRette::Disegna(QPainter& p, const QPointF& a, const QPointF& b, DisegnoGlifi* diretto)
{
    const QPen& pen = p.pen();
    const QTransform t = p.deviceTransform();
    const bool orizzontale = a.y() == b.y() && a.x() < b.x();
    const bool verticale = a.x() == b.x() && a.y() < b.y();
    // A raster device (a printer draws its own lines), ends whole along the line, a whole-pixel
    // shift, a plain opaque solid pen painting over.
    const bool adatta = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster
        && (orizzontale ? InteroLinee(a.y()) : verticale && InteroLinee(a.y()) && InteroLinee(b.y()))
        && t.type() <= QTransform::TxTranslate && InteroLinee(t.dx()) && InteroLinee(t.dy())
        && pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255
        && p.opacity() == 1.0 && p.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!adatta) {
        p.drawLine(a, b);
        return;
    }
    const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
    const Appresa& l = Impara(p, a.x(), orizzontale ? b.x() : a.x(), orizzontale, dx, dy);
    if (!l.rettangolo) {
        p.drawLine(a, b);
        return;
    }
    // Along the line the pixels follow its whole ends; across they are the ones learnt.
    const int inizio = static_cast<int>(a.y()) + dy, fine = static_cast<int>(b.y()) + dy;
    const int sopra = inizio + l.sopra, sotto = (orizzontale ? inizio : fine) + l.sotto;
    if (sotto < sopra)
        return;
    ++riempite_;
    const QRect rettangolo(l.primo - dx, sopra - dy, l.ultimo - l.primo + 1, sotto - sopra + 1);
    if (diretto)
        diretto->Riempie(p, rettangolo, pen.color());
    else
        p.fillRect(rettangolo, pen.color());
}
