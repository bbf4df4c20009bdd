#pragma once
// A status bar that repaints only what changed when one of its panels changes text. The
// standard bar repaints itself whole, every panel with it, each time a panel asks for a new
// layout, as a new text always does even when no panel moves; here the bar does so only when
// its height could change or a panel really moved, resized, showed or hid (the bar draws
// around its panels). A panel whose text changed repaints itself.

#include <QRect>
#include <QStatusBar>
#include <vector>

class BarraStatoQuieta : public QStatusBar {
public:
    using QStatusBar::QStatusBar;

    // How many requests for a new layout found nothing moved (for tests).
    int RichiesteQuiete() const { return quiete_; }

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

    std::vector<StatoPannello> ultimo_;
    // The state found at the last request (kept only for its room).
    std::vector<StatoPannello> stato_;
    int altezzaFont_ = -1;
    bool noto_ = false;
    int quiete_ = 0;
};
