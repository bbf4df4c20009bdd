#pragma once
#include <QWidget>

// The installer's one window.
class Listorna : public QWidget {
    Q_OBJECT
public:
    explicit Listorna(QWidget* parent = nullptr);
};
