#include "core/finestre/StileRigheListe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>
#include <cstring>

bool StileRigheListe::chiedeSempre_ = false;
qsizetype StileRigheListe::risparmiate_ = 0;
qsizetype StileRigheListe::fondiCelle_ = 0;
qsizetype StileRigheListe::cornici_ = 0;

namespace {

bool FusionRigheListe(const QStyle* stile)
{
    return stile && std::strcmp(stile->metaObject()->className(), "QFusionStyle") == 0;
}

// One style for every list so painted, over a fresh instance of the application's style (a
// proxy owns its base: the application's own must stay the application's).
QStyle* StileRigheListeComune()
{
    static QPointer<QStyle> stile;
    if (!stile && qApp && FusionRigheListe(QApplication::style())) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        if (!FusionRigheListe(base)) {
            delete base;
            return nullptr;
        }
        stile = new StileRigheListe(base);
        stile->setParent(qApp);
    }
    return stile;
}

// Whether rectangles filled by this painter land on whole pixels exactly as its one-pixel
// aliased strokes do: the raster engine, no transform but a whole-pixel shift, no antialiasing,
// plain composition.
bool PittoreSempliceRigheListe(const QPainter* pittore)
{
    if (!pittore || !pittore->isActive() || !pittore->paintEngine()
        || pittore->paintEngine()->type() != QPaintEngine::Raster || pittore->testRenderHint(QPainter::Antialiasing)
        || pittore->opacity() != 1.0 || pittore->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform& t = pittore->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// A list's frame as Fusion strokes it: a one-pixel line of its outline colour around the
// rectangle, with the painter's own brush inside. Its stroke goes through the painter's general
// rectangle path at every paint of the view; here it is four opaque fills, taken only where
// those fill exactly the stroke's pixels (no brush, a plain painter, an opaque colour). false:
// nothing painted.
bool CorniceFusionRigheListe(const QStyleOption* opzione, QPainter* pittore, const QWidget* widget)
{
    if (!opzione || !PittoreSempliceRigheListe(pittore) || pittore->brush().style() != Qt::NoBrush
        || (widget && widget->inherits("QComboBoxPrivateContainer")))
        return false;
    const QRect& r = opzione->rect;
    if (r.width() < 3 || r.height() < 3)
        return false;
    const QBrush& finestra = opzione->palette.window();
    if (finestra.style() == Qt::TexturePattern)
        return false;
    const QColor colore = finestra.color().darker(140).lighter(108);
    if (colore.alpha() != 255)
        return false;
    pittore->fillRect(QRect(r.left(), r.top(), r.width(), 1), colore);
    pittore->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colore);
    pittore->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colore);
    pittore->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colore);
    return true;
}

// The corner between a list's two scroll bars as Fusion paints it: the window's brush over the
// rectangle, then its outline colour, partly transparent, stroked one pixel wide around it (the
// stroke's right and bottom lines just outside it). Here the ground is one fill and the stroke
// four translucent ones that meet no pixel twice; only with a plain painter and an opaque,
// plain window colour.
bool AngoloFusionRigheListe(const QStyleOption* opzione, QPainter* pittore)
{
    if (!opzione || !PittoreSempliceRigheListe(pittore))
        return false;
    const QRect& r = opzione->rect;
    // A stroke one pixel wide or high meets itself: left to the painter.
    if (r.width() < 2 || r.height() < 2)
        return false;
    const QBrush& finestra = opzione->palette.window();
    if (finestra.style() != Qt::SolidPattern || finestra.color().alpha() != 255)
        return false;
    QColor linea = finestra.color().darker(140);
    linea.setAlpha(180);
    const int x = r.left(), y = r.top(), w = r.width(), h = r.height();
    pittore->fillRect(r, finestra.color());
    pittore->fillRect(QRect(x, y, w + 1, 1), linea);
    pittore->fillRect(QRect(x, y + h, w + 1, 1), linea);
    pittore->fillRect(QRect(x, y + 1, 1, h - 1), linea);
    pittore->fillRect(QRect(x + w, y + 1, 1, h - 1), linea);
    return true;
}

} // namespace

StileRigheListe::StileRigheListe(QStyle* base)
    : QProxyStyle(base)
{
}

void StileRigheListe::ChiedeSempre(bool si)
{
    chiedeSempre_ = si;
}

void StileRigheListe::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                    const QWidget* widget) const
{
    // The common style fills a row's panel only when selected or alternate.
    if (elemento == PE_PanelItemViewRow && !chiedeSempre_ && FusionRigheListe(baseStyle())) {
        const auto* cella = qstyleoption_cast<const QStyleOptionViewItem*>(opzione);
        if (cella && !(cella->state & State_Selected) && !(cella->features & QStyleOptionViewItem::Alternate)) {
            ++risparmiate_;
            return;
        }
    }
    if (elemento == PE_Frame && !chiedeSempre_ && FusionRigheListe(baseStyle())
        && CorniceFusionRigheListe(opzione, pittore, widget)) {
        ++cornici_;
        return;
    }
    if (elemento == PE_PanelScrollAreaCorner && !chiedeSempre_ && FusionRigheListe(baseStyle())
        && AngoloFusionRigheListe(opzione, pittore)) {
        ++cornici_;
        return;
    }
    if (elemento == PE_PanelItemViewItem)
        ++fondiCelle_;
    QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
}

void RigheListaSemplici(QAbstractItemView* vista)
{
    if (!vista)
        return;
    if (QStyle* stile = StileRigheListeComune(); stile && vista->style() != stile)
        vista->setStyle(stile);
}

const QStyle* StileCelleListe(const QStyle* stile)
{
    // Asked for every cell: the last style seen is kept with its answer.
    static QPointer<const QStyle> visto;
    static const QStyle* dietro = nullptr;
    if (!stile)
        return stile;
    if (visto.data() != stile) {
        const auto* righe = dynamic_cast<const StileRigheListe*>(stile);
        visto = stile;
        dietro = righe && righe->baseStyle() ? righe->baseStyle() : stile;
    }
    return dietro;
}
