#pragma once
// The fixed column or caption row of a ListaBreve: a plain widget beside the list's viewport
// that the list paints and whose mouse events are the list's, as a GrigliaFlex's headers.

#include <QWidget>

class ListaBreve;

class ListaBreveIntestazione : public QWidget {
    Q_OBJECT
public:
    ListaBreveIntestazione(Qt::Orientation verso, ListaBreve* lista);

    Qt::Orientation Verso() const { return verso_; }
    // The section whose edge is under the pointer while it is dragged to size it, or -1.
    int sezioneTrascinata = -1;
    int inizioTrascinamento = 0;
    int misuraIniziale = 0;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    Qt::Orientation verso_;
    ListaBreve* lista_;
};
