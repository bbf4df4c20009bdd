#pragma once
// The status bar and its panels painted in one paint by one widget laid over them. Each panel
// painted as a widget of its own costs the painter's and the widget's setting up, and the bar's
// window painted beneath them costs as much again: code that after a long pause (the opening of
// a work) is out of the processor's caches and costs far more than the drawing. The veil is
// opaque, so neither the window, the bar nor a panel is painted beneath it; it lets the mouse
// through, so the panels keep their places, tooltips, clicks and names for screen readers.

#include <QColor>
#include <QWidget>

class BarraStatoQuieta;
class QPaintEvent;

class VeloBarraStato : public QWidget {
public:
    explicit VeloBarraStato(BarraStatoQuieta& barra);

    // The one opaque colour the bar's window (or a widget between) paints under the bar;
    // invalid when it paints anything else there, and the veil cannot stand for it.
    static QColor FondoSotto(const QWidget& barra);

    // How many panels the veil has painted the short way, and how many it had painted by the
    // panel itself (for tests).
    int PannelliSemplici() const { return semplici_; }
    int PannelliDaSe() const { return daSe_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    BarraStatoQuieta& barra_;
    int semplici_ = 0, daSe_ = 0;
};
