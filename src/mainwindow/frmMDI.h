#pragma once
#include <QMainWindow>

class QMdiArea;

// The main window of Velmiran: the bills' worksheets are its MDI children.
class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    QMdiArea* AreaDocumenti() const { return area_; }

private:
    QMdiArea* area_ = nullptr;
};
