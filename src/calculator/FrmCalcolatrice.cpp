#include "calculator/FrmCalcolatrice.h"

#include "core/RegistroFinestre.h"

FrmCalcolatrice::FrmCalcolatrice(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmCalcolatrice"));
    setWindowTitle(QStringLiteral("Numerella"));
    resize(480, 600);
}

VELMIRAN_REGISTRA_FINESTRA(FrmCalcolatrice)
