#include "core/finestre/StileSopraApplicazione.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

QStyle* StileSopraApplicazione(QPointer<QStyle>& tenuto, QProxyStyle* (*fa)(QStyle* base))
{
    if (!tenuto && qApp) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        if (!base)
            return nullptr;
        tenuto = fa(base);
        tenuto->setParent(qApp);
    }
    return tenuto;
}

bool StileNostroAmmesso(const QWidget* widget)
{
    return widget && !widget->testAttribute(Qt::WA_SetStyle) && !widget->testAttribute(Qt::WA_StyleSheet)
        && qApp->styleSheet().isEmpty();
}
