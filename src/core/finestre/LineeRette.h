#pragma once
// Straight lines across or down a widget drawn as the rectangles of pixels they cover. The
// raster engine draws a thin line one pixel at a time (a sheet's rules and row frames cost more
// than its fills); the pixels a line of a given pen and place covers are learnt once from the
// painter itself, on a scratch image with the same transform, and then filled as a rectangle:
// the same pixels, also where a clip cuts them. Lines that are not level or upright, with ends
// off whole pixels along them, on a device other than a raster image, or drawn with a pen,
// transform, opacity or hints whose pixels are not one plain rectangle go through the painter.

#include <QPointF>
#include <QtGlobal>
#include <vector>

class DisegnoGlifi;
class QPainter;

class LineeRette {
public:
    // The line from a to b (left to right or top to bottom) with the painter's pen, as
    // p.drawLine(a, b) draws it. With diretto (prepared for this painting, the painter's
    // transform and clip unchanged since) its rectangle is filled straight into the image.
    void Disegna(QPainter& p, const QPointF& a, const QPointF& b, DisegnoGlifi* diretto = nullptr);
    // How many lines were filled as rectangles (for tests).
    qsizetype Riempite() const { return riempite_; }

private:
    struct Appresa {
        // A level line: its ends' x; an upright one: its x twice.
        double x1, x2;
        bool orizzontale;
        int dx, dy;
        qreal larghezza;
        int estremi;
        bool cosmetica;
        int suggerimenti;
        // The device pixels covered: columns primo..ultimo, rows from the line's first whole
        // pixel along it plus sopra to its last plus sotto. Not rettangolo: the painter draws it.
        int primo = 0, ultimo = -1, sopra = 0, sotto = -1;
        bool rettangolo = false;
    };
    const Appresa& Impara(QPainter& p, double x1, double x2, bool orizzontale, int dx, int dy);

    std::vector<Appresa> apprese_;
    qsizetype riempite_ = 0;
};
