/*
 * Replaces a style's stroked PE_Frame with four filled lines when the result would be the same
 * pixels. The proxy style hands each frame to CorniceImparata::Riempie, which checks the size and
 * the painter, then asks Impara for the colour learnt for that palette and state. On false nothing
 * has been painted and the base style draws the frame. CorniciSemplici gives the shared proxy
 * style to the scroll areas of a window.
 */
#include "core/finestre/CorniciSemplici.h"

#include "core/finestre/StileSopraApplicazione.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTransform>
#include <cmath>

namespace {

long long riempiteCorniciSemplici = 0;

// The side of the picture the colour is learnt on.
constexpr int LatoCorniciSemplici = 6;

class StileCorniciSempliciImpl : public QProxyStyle {
public:
    explicit StileCorniciSempliciImpl(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* widget) const override
    {
        if (elemento == PE_Frame && opzione && pittore && baseStyle()
            && cornice_.Riempie(*baseStyle(), *opzione, *pittore, widget)) {
            ++riempiteCorniciSemplici;
            return;
        }
        QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
    }

private:
    CorniceImparata cornice_;
};

} // namespace

bool PittoreAPixelInteri(const QPainter* pittore)
{
    if (!pittore || !pittore->isActive() || !pittore->paintEngine()
        || pittore->paintEngine()->type() != QPaintEngine::Raster || pittore->testRenderHint(QPainter::Antialiasing)
        || pittore->opacity() != 1.0 || pittore->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // A shift of 10 passes and one of 10.5 does not; any scaling, as on a high-density screen,
    // fails the type test.
    const QTransform& t = pittore->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

bool CorniceImparata::Riempie(const QStyle& base, const QStyleOption& opzione, QPainter& pittore,
                              const QWidget* widget) const
{
    // The style strokes with the painter's brush inside; a combo's pop-up has a frame of its own.
    const QRect& r = opzione.rect;
    // Below 3 pixels a side there is no inside left between the lines.
    if (r.width() < 3 || r.height() < 3 || !PittoreAPixelInteri(&pittore) || pittore.brush().style() != Qt::NoBrush
        || (widget && widget->inherits("QComboBoxPrivateContainer")))
        return false;
    const Imparata& imparata = Impara(base, opzione, widget);
    if (!imparata.semplice)
        return false;
    // The top and bottom rows take the corners and the sides fill what is between: a 10 by 5 frame
    // gets two rows of 10 and two columns of 3, no pixel twice.
    pittore.fillRect(QRect(r.x(), r.y(), r.width(), 1), imparata.colore);
    pittore.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), imparata.colore);
    pittore.fillRect(QRect(r.x(), r.y() + 1, 1, r.height() - 2), imparata.colore);
    pittore.fillRect(QRect(r.right(), r.y() + 1, 1, r.height() - 2), imparata.colore);
    return true;
}

// The style's frame on a small picture: one opaque colour on every edge pixel and nothing
// inside, or it is not a frame filled here.
const CorniceImparata::Imparata& CorniceImparata::Impara(const QStyle& base, const QStyleOption& opzione,
                                                         const QWidget* widget) const
{
    // The returned reference points into the vector, so it holds only until the next call, which
    // may clear it or move its entries.
    const qint64 chiave = opzione.palette.cacheKey();
    for (const Imparata& i : imparate_)
        if (i.tavolozza == chiave && i.stato == opzione.state)
            return i;
    // Emptied before the new entry is added, never after, so the entry returned is a live one; at
    // most 65 are held.
    if (imparate_.size() > 64)
        imparate_.clear();
    QImage immagine(LatoCorniciSemplici, LatoCorniciSemplici, QImage::Format_ARGB32_Premultiplied);
    // Pixels the style leaves alone must read as 0 for the test of the inside below.
    immagine.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is read.
        QPainter p(&immagine);
        QStyleOption piccola(opzione);
        piccola.rect = immagine.rect();
        base.drawPrimitive(QStyle::PE_Frame, &piccola, &p, widget);
    }
    // The corner gives the colour to compare: the other 19 edge pixels must equal it and the 16
    // inside must be untouched.
    const QRgb colore = immagine.pixel(0, 0);
    bool semplice = qAlpha(colore) == 255;
    for (int y = 0; y < LatoCorniciSemplici && semplice; ++y)
        for (int x = 0; x < LatoCorniciSemplici && semplice; ++x) {
            const bool bordo = x == 0 || y == 0 || x == LatoCorniciSemplici - 1 || y == LatoCorniciSemplici - 1;
            semplice = immagine.pixel(x, y) == (bordo ? colore : QRgb(0));
        }
    // A frame that failed is kept as well, so the style is not tried again for it at every paint.
    imparate_.push_back({chiave, opzione.state, semplice, QColor::fromRgb(colore)});
    return imparate_.back();
}

QStyle* StileCorniciSemplici()
{
    // The QPointer turns null by itself if the shared style is deleted.
    static QPointer<QStyle> stile;
    return StileSopraApplicazione(stile,
                                  [](QStyle* base) -> QProxyStyle* { return new StileCorniciSempliciImpl(base); });
}

void CorniceSemplice(QAbstractScrollArea* area)
{
    AssegnaStileNostro(area, StileCorniciSemplici);
}

// isVisibleTo also holds before the window is shown, so this can run ahead of that. An area
// revealed later needs its own CorniceSemplice.
void CorniciSemplici(QWidget* finestra)
{
    if (!finestra)
        return;
    // Those hidden in it are left: a new style costs a widget more than its frame's paint.
    for (QAbstractScrollArea* a : finestra->findChildren<QAbstractScrollArea*>())
        if (a->isVisibleTo(finestra))
            CorniceSemplice(a);
}

long long CorniciSempliciRiempite()
{
    return riempiteCorniciSemplici;
}
