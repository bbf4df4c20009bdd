#include "installer/Listorna.h"

#include "core/RegistroFinestre.h"

Listorna::Listorna(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Listorna"));
    setWindowTitle(QStringLiteral("Listorna"));
    resize(674, 512);
}

VELMIRAN_REGISTRA_FINESTRA(Listorna)
