#include "installer/Listorna.h"

Listorna::Listorna(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Listorna"));
    setWindowTitle(QStringLiteral("Listorna"));
    resize(674, 512);
}
