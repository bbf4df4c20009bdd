#pragma once
// Proxy styles laid over the application's style for some widgets only, each kind made once.

#include <QPointer>
#include <QStyle>

class QProxyStyle;
class QWidget;

// The proxy kept in tenuto, made by fa over a fresh instance of the application's style when
// there is none yet (a proxy owns its base: the application's own must stay the application's)
// and owned by the application; null without an application or such a style, or when fa refuses
// the base (nullptr).
QStyle* StileSopraApplicazione(QPointer<QStyle>& tenuto, QProxyStyle* (*fa)(QStyle* base));

// widget given the style stile() makes, unless it or the application has chosen its own.
void AssegnaStileNostro(QWidget* widget, QStyle* (*stile)());
