#pragma once
// Pixels that differ between two pictures (-1 when their sizes differ); primo, when given,
// gets the first one as "(x,y)" for the failure message.

#include <QImage>
#include <QString>

int PixelDiversi(const QImage& a, const QImage& b, QString* primo = nullptr);
