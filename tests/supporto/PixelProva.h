#pragma once
// Pixels that differ between two pictures (-1 when their sizes differ); primo, when given,
// gets the first one as "(x,y)" for the failure message.

#include <QImage>
#include <QString>

class QWidget;

int PixelDiversi(const QImage& a, const QImage& b, QString* primo = nullptr);

// A window as the screen shows it: its backing store after the pending events (repaints) have
// run, copied; null when the window has no raster backing store.
QImage SchermoDellaFinestra(QWidget* finestra);
