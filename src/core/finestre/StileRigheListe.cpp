#include "core/finestre/StileRigheListe.h"

#include "core/finestre/StileIconeTenute.h"
#include "core/finestre/StileSopraApplicazione.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <cstring>

bool StileRigheListe::chiedeSempre_ = false;
qsizetype StileRigheListe::risparmiate_ = 0;
qsizetype StileRigheListe::fondiCelle_ = 0;
qsizetype StileRigheListe::cornici_ = 0;

namespace {

bool FusionRigheListe(const QStyle* stile)
{
    return stile && std::strcmp(StileDiFondo(stile)->metaObject()->className(), "QFusionStyle") == 0;
}

// One style for every list so painted, under Fusion only.
QStyle* StileRigheListeComune()
{
    static QPointer<QStyle> stile;
    if (!stile && !(qApp && FusionRigheListe(QApplication::style())))
        return nullptr;
    return StileSopraApplicazione(stile, [](QStyle* base) -> QProxyStyle* {
        return FusionRigheListe(base) ? new StileRigheListe(base) : nullptr;
    });
}

// The corner between a list's two scroll bars as Fusion paints it: the window's brush over the
// rectangle, then its outline colour, partly transparent, stroked one pixel wide around it (the
// stroke's right and bottom lines just outside it). Here the ground is one fill and the stroke
// four translucent ones that meet no pixel twice; only with a plain painter and an opaque,
// plain window colour.
bool AngoloFusionRigheListe(const QStyleOption* opzione, QPainter* pittore)
{
    if (!opzione || !PittoreAPixelInteri(pittore))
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

bool StileRigheListe::RigheVuoteSubito(const QStyle* stile)
{
    const auto* righe = dynamic_cast<const StileRigheListe*>(stile);
    return righe && !chiedeSempre_ && FusionRigheListe(righe->baseStyle());
}

void StileRigheListe::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                    const QWidget* widget) const
{
    // The common style fills a row's panel only when selected or alternate.
    if (elemento == PE_PanelItemViewRow && !chiedeSempre_ && FusionRigheListe(baseStyle())) {
        const auto* cella = qstyleoption_cast<const QStyleOptionViewItem*>(opzione);
        if (cella && PannelloVuoto(*cella)) {
            ++risparmiate_;
            return;
        }
    }
    if (elemento == PE_Frame && !chiedeSempre_ && FusionRigheListe(baseStyle()) && opzione && pittore
        && cornice_.Riempie(*baseStyle(), *opzione, *pittore, widget)) {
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
