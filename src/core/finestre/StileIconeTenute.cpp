#include "core/finestre/StileIconeTenute.h"

#include <QApplication>

namespace {

bool IconaTenutaBarraTitolo(QStyle::StandardPixmap icona)
{
    switch (icona) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton: return true;
    default: return false;
    }
}

} // namespace

StileIconeTenute::StileIconeTenute(QStyle* base)
    : QProxyStyle(base)
{
}

QIcon StileIconeTenute::standardIcon(StandardPixmap icona, const QStyleOption* opzione, const QWidget* widget) const
{
    if (opzione || !IconaTenutaBarraTitolo(icona))
        return QProxyStyle::standardIcon(icona, opzione, widget);
    if (const auto tenuta = tenute_.constFind(int(icona)); tenuta != tenute_.constEnd())
        return *tenuta;
    return *tenute_.insert(int(icona), QProxyStyle::standardIcon(icona, nullptr, widget));
}

const QStyle* StileDiFondo(const QStyle* stile)
{
    // Only this proxy is looked through: the others draw things of their own.
    const auto* tenute = qobject_cast<const StileIconeTenute*>(stile);
    return tenute ? tenute->baseStyle() : stile;
}

void TieneIconeStile()
{
    QStyle* attuale = QApplication::style();
    if (!attuale || qobject_cast<StileIconeTenute*>(attuale))
        return;
    // The application's style, whatever chose it, goes under the proxy as it is; the proxy takes
    // it as its child, so the application does not delete it on replacing it.
    QApplication::setStyle(new StileIconeTenute(attuale));
}
