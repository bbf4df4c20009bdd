#pragma once
// Scroll areas whose plain frame is filled as the four lines it is made of: the style strokes
// it as a path at every paint, a few tenths of a millisecond for a window's lists and panes. The
// frame's colour is learnt from the style's own stroke on a small picture (for each palette and
// state); a frame the style does not draw as one opaque line all round, or a painter that is
// turned, scaled, smoothed or blends otherwise, is left to the style.

#include <QColor>
#include <QStyle>
#include <vector>

class QAbstractScrollArea;
class QPainter;
class QStyleOption;
class QWidget;

// Whether rectangles filled by this painter land on whole pixels exactly as its one-pixel aliased
// strokes do: the raster engine, no transform but a whole-pixel shift, no smoothing, plain
// composition at full opacity.
bool PittoreAPixelInteri(const QPainter* pittore);

// A style's plain frame filled as four one-pixel lines of the colour learnt from the style's own
// stroke (for each palette and state). One per style: what is learnt is that style's.
class CorniceImparata {
public:
    // false: nothing painted, the frame is the style's.
    bool Riempie(const QStyle& base, const QStyleOption& opzione, QPainter& pittore, const QWidget* widget) const;

private:
    struct Imparata {
        qint64 tavolozza;
        QStyle::State stato;
        bool semplice;
        QColor colore;
    };
    const Imparata& Impara(const QStyle& base, const QStyleOption& opzione, const QWidget* widget) const;

    mutable std::vector<Imparata> imparate_;
};

// The shared style over a fresh instance of the application's style; null without one.
QStyle* StileCorniciSemplici();
// The area's frame drawn the short way; left alone when it has a style or a style sheet of its own.
void CorniceSemplice(QAbstractScrollArea* area);
// Every scroll area in finestra not hidden in it, as CorniceSemplice.
void CorniciSemplici(QWidget* finestra);
// How many frames were filled the short way (for the tests).
long long CorniciSempliciRiempite();
