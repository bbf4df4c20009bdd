#pragma once
// Pixels that differ between two pictures (-1 when their sizes differ); primo, when given,
// gets the first one as "(x,y)" for the failure message.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <map>

class QWidget;

int PixelDiversi(const QImage& a, const QImage& b, QString* primo = nullptr);

// A window as the screen shows it: its backing store after the pending events (repaints) have
// run, copied; null when the window has no raster backing store.
QImage SchermoDellaFinestra(QWidget* finestra);

// How many times each widget it is installed on is painted.
class ContaPitture : public QObject {
public:
    std::map<QObject*, int> volte;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++volte[o];
        return false;
    }
};

// The rectangles painted in a widget, collected while the spy lives.
class SpiaPittura : public QObject {
public:
    explicit SpiaPittura(QWidget* w);
    ~SpiaPittura() override;
    QRegion dipinto;

protected:
    bool eventFilter(QObject*, QEvent* e) override;

private:
    QPointer<QWidget> w_;
};
