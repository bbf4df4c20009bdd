/*
 * Builds a proxy style at the first request and returns the same one while it lives; if it is
 * destroyed, the QPointer empties and the next call builds another.
 */
#include "core/finestre/StileSopraApplicazione.h"
#include "core/finestre/StileIconeTenute.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

QStyle* StileSopraApplicazione(QPointer<QStyle>& tenuto, QProxyStyle* (*fa)(QStyle* base))
{
    if (!tenuto && qApp) {
        QStyle* base = QStyleFactory::create(StileDiFondo(QApplication::style())->name());
        if (!base)
            return nullptr;
        QProxyStyle* fatto = fa(base);
        if (!fatto) {
            // A refused base has no owner yet, so it is deleted here.
            delete base;
            return nullptr;
        }
        fatto->setParent(qApp);
        tenuto = fatto;
    }
    return tenuto;
}

void AssegnaStileNostro(QWidget* widget, QStyle* (*stile)())
{
    if (!widget || widget->testAttribute(Qt::WA_SetStyle) || widget->testAttribute(Qt::WA_StyleSheet)
        || !qApp->styleSheet().isEmpty())
        return;
    if (QStyle* s = stile())
        widget->setStyle(s);
}
