/*
 * Lets tests compare images pixel by pixel, copy what a window has painted, and collect the
 * regions a widget repaints.
 */
#include "PixelProva.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QWidget>

int PixelDiversi(const QImage& a, const QImage& b, QString* primo)
{
    if (a.size() != b.size())
        return -1;
    // Rows are scanned from the top, and n++ is reached only at a differing pixel, so primo gets
    // the first one and stays untouched when there is none.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0 && primo)
                *primo = QStringLiteral("(%1,%2)").arg(x).arg(y);
    return n;
}

QImage SchermoDellaFinestra(QWidget* finestra)
{
    QApplication::processEvents();
    QBackingStore* b = finestra->backingStore();
    if (!b || !b->paintDevice() || b->paintDevice()->devType() != QInternal::Image)
        return {};
    // A deep copy, so that later painting does not change the image the test holds.
    return static_cast<QImage*>(b->paintDevice())->copy();
}

SpiaPittura::SpiaPittura(QWidget* w)
    : w_(w)
{
    w->installEventFilter(this);
}

SpiaPittura::~SpiaPittura()
{
    if (w_)
        w_->removeEventFilter(this);
}

bool SpiaPittura::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::Paint)
        dipinto += static_cast<QPaintEvent*>(e)->region();
    // Returning false lets the widget still receive the event and paint as usual.
    return false;
}
