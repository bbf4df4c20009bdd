#include "core/finestre/StileRigheListe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <cstring>

bool StileRigheListe::chiedeSempre_ = false;
qsizetype StileRigheListe::risparmiate_ = 0;
qsizetype StileRigheListe::fondiCelle_ = 0;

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
