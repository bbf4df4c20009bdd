#pragma once
// The option a scroll bar gives its style, built in tests the way the bar builds it.

#include <QColor>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

// The bar's option with its slider at valore; attivo under the mouse, pressed when premuto.
inline QStyleOptionSlider OpzioneBarraProva(const QScrollBar& barra, int valore,
                                            QStyle::SubControl attivo = QStyle::SC_None, bool premuto = false)
{
    QStyleOptionSlider o;
    o.initFrom(&barra);
    o.orientation = barra.orientation();
    if (o.orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = barra.minimum();
    o.maximum = barra.maximum();
    o.pageStep = barra.pageStep();
    o.singleStep = barra.singleStep();
    o.sliderPosition = o.sliderValue = valore;
    o.subControls = QStyle::SC_All;
    o.activeSubControls = attivo;
    if (premuto)
        o.state |= QStyle::State_Sunken;
    else if (attivo != QStyle::SC_None)
        o.state |= QStyle::State_MouseOver;
    return o;
}

// The ground a side panel gives its lists, so the bar's half-transparent edges show.
inline const QColor SfondoProvaFasce(67, 196, 196);

// A window that lays that ground under its bars.
inline void SfondoFinestraProvaFasce(QWidget& finestra)
{
    QPalette tavolozza = finestra.palette();
    tavolozza.setColor(QPalette::Window, SfondoProvaFasce);
    finestra.setPalette(tavolozza);
    finestra.setAutoFillBackground(true);
}
