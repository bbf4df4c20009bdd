#pragma once
// A status bar that repaints only what changed when one of its panels changes text. The
// standard bar repaints itself whole, every panel with it, each time a panel asks for a new
// layout, as a new text always does even when no panel moves; here the bar does so only when
// its height could change or a panel really moved, resized, showed or hid (the bar draws
// around its panels). A panel whose text changed repaints itself.
// When its panels do move, the bar lays them out with its updates held: each move would mark
// the panel's old and new places to repaint, and the bar repaints whole anyway.

#include <QLayout>
#include <QRect>
#include <QStatusBar>
#include <vector>

class BarraStatoQuieta : public QStatusBar {
public:
    using QStatusBar::QStatusBar;

    // How many requests for a new layout found nothing moved (for tests).
    int RichiesteQuiete() const { return quiete_; }

    void setVisible(bool visibile) override;

protected:
    bool event(QEvent* evento) override;

private:
    // What the bar's height and drawing depend on: each panel's place and heights.
    struct StatoPannello {
        QRect posto;
        bool visibile = false;
        int alto = 0, altoMinimo = 0, minimo = 0, massimo = 0;
        int politica = 0;
        bool operator==(const StatoPannello&) const = default;
    };
    // Each panel's state into stato (its room kept from call to call).
    void Stato(std::vector<StatoPannello>& stato) const;
    // The event to the bar's layout as the application hands it to an active layout; a resize
    // or a new layout with the updates of the bar and its panels held.
    void AlLayout(QLayout& layout, QEvent* evento);
    // The layout kept off between events: the bar hands it each event itself.
    void SpegneLayout();
    // What the bar does with an event once its layout has seen it.
    bool DopoIlLayout(QEvent* evento);

    std::vector<StatoPannello> ultimo_;
    // The state found at the last request (kept only for its room).
    std::vector<StatoPannello> stato_;
    int altezzaFont_ = -1;
    bool noto_ = false;
    int quiete_ = 0;
    bool mostrando_ = false;
};
