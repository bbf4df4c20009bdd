#include "core/finestre/BarraStatoQuieta.h"

#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

QVector<BarraStatoQuieta::StatoPannello> BarraStatoQuieta::Stato() const
{
    QVector<StatoPannello> stato;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        StatoPannello s;
        s.posto = w->geometry();
        s.visibile = w->isVisibleTo(this);
        s.alto = w->sizeHint().height();
        s.altoMinimo = w->minimumSizeHint().height();
        s.minimo = w->minimumHeight();
        s.massimo = w->maximumHeight();
        s.politica = static_cast<int>(w->sizePolicy().verticalPolicy());
        stato.append(s);
    }
    return stato;
}

bool BarraStatoQuieta::event(QEvent* evento)
{
    if (evento->type() == QEvent::Resize) {
        // The layout has placed the panels for the new size before the bar sees the event, and
        // a resized bar is repainted whole: what it draws around is where they stand now (kept
        // from the last request, the first new text after a resize found every panel moved).
        const bool fatto = QStatusBar::event(evento);
        if (noto_) {
            ultimo_ = Stato();
            altezzaFont_ = fontMetrics().height();
        }
        return fatto;
    }
    if (evento->type() != QEvent::LayoutRequest)
        return QStatusBar::event(evento);
    // The layout has placed the panels already (before the bar sees the request): when
    // nothing moved and no height changed, the panels that changed text repaint themselves.
    QVector<StatoPannello> stato = Stato();
    const int altezzaFont = fontMetrics().height();
    if (noto_ && stato == ultimo_ && altezzaFont == altezzaFont_) {
        ++quiete_;
        return QWidget::event(evento);
    }
    const bool fatto = QStatusBar::event(evento);
    // What the standard bar did may have placed the panels again.
    ultimo_ = Stato();
    altezzaFont_ = altezzaFont;
    noto_ = true;
    return fatto;
}
