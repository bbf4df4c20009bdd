#pragma once
#include <QMainWindow>

// The calculator's one window: a paper tape for written expressions.
class FrmCalcolatrice : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmCalcolatrice(QWidget* parent = nullptr);
};
