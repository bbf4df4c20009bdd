#include "calculator/FrmCalcolatrice.h"

FrmCalcolatrice::FrmCalcolatrice(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmCalcolatrice"));
    setWindowTitle(QStringLiteral("Numerella"));
    resize(480, 600);
}
