#include "mainwindow/frmMDI.h"

#include "core/RegistroFinestre.h"

#include <QMdiArea>

frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velmiran"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaDocumenti"));
    setCentralWidget(area_);
    resize(1024, 700);
}

VELMIRAN_REGISTRA_FINESTRA(frmMDI)
