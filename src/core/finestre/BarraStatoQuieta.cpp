#include "core/finestre/BarraStatoQuieta.h"

#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

void BarraStatoQuieta::Stato(std::vector<StatoPannello>& stato) const
{
    // The panels are the bar's widget children, in their order (no list made for them): asked at
    // every new text, the bar's answer must cost little.
    stato.clear();
    for (QObject* o : children()) {
        if (!o->isWidgetType())
            continue;
        const auto* w = static_cast<const QWidget*>(o);
        StatoPannello& s = stato.emplace_back();
        s.posto = w->geometry();
        s.visibile = w->isVisibleTo(this);
        s.alto = w->sizeHint().height();
        s.altoMinimo = w->minimumSizeHint().height();
        s.minimo = w->minimumHeight();
        s.massimo = w->maximumHeight();
        s.politica = static_cast<int>(w->sizePolicy().verticalPolicy());
    }
}

bool BarraStatoQuieta::event(QEvent* evento)
{
    if (evento->type() == QEvent::Resize) {
        // The layout has placed the panels for the new size before the bar sees the event, and
        // a resized bar is repainted whole: what it draws around is where they stand now (kept
        // from the last request, the first new text after a resize found every panel moved).
        const bool fatto = QStatusBar::event(evento);
        if (noto_) {
            Stato(ultimo_);
            altezzaFont_ = fontMetrics().height();
        }
        return fatto;
    }
    if (evento->type() != QEvent::LayoutRequest)
        return QStatusBar::event(evento);
    // The layout has placed the panels already (before the bar sees the request): when
    // nothing moved and no height changed, the panels that changed text repaint themselves.
    Stato(stato_);
    const int altezzaFont = fontMetrics().height();
    if (noto_ && stato_ == ultimo_ && altezzaFont == altezzaFont_) {
        ++quiete_;
        return QWidget::event(evento);
    }
    const bool fatto = QStatusBar::event(evento);
    // What the standard bar did may have placed the panels again.
    Stato(ultimo_);
    altezzaFont_ = altezzaFont;
    noto_ = true;
    return fatto;
}
