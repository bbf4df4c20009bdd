#pragma once
// The start picture of the main window: the program's picture, drawn at run time, under the
// user's logo panel.

#include <QWidget>

class ImmagineAvvio : public QWidget {
    Q_OBJECT
public:
    explicit ImmagineAvvio(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};
