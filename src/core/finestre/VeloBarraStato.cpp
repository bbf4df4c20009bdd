#include "core/finestre/VeloBarraStato.h"

#include "core/finestre/BarraStatoQuieta.h"
#include "core/finestre/EtichettaSemplice.h"

#include <QBrush>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

VeloBarraStato::VeloBarraStato(BarraStatoQuieta& barra)
    : QWidget(&barra)
    , barra_(barra)
{
    setObjectName(QStringLiteral("VeloBarraStato"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QColor VeloBarraStato::FondoSotto(const QWidget& barra)
{
    // What the widgets from the bar up paint under it, as the window paints its own ground and
    // a widget its filled background; a style's drawn background is not known.
    for (const QWidget* w = &barra; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_StyledBackground) || w->testAttribute(Qt::WA_StyleSheet))
            return {};
        const QBrush* pennello = nullptr;
        if (w->autoFillBackground())
            pennello = &w->palette().brush(w->backgroundRole());
        else if (w->isWindow())
            pennello = &w->palette().brush(QPalette::Window);
        if (pennello)
            return pennello->style() == Qt::SolidPattern && pennello->color().alpha() == 255 ? pennello->color()
                                                                                             : QColor();
    }
    return {};
}

void VeloBarraStato::paintEvent(QPaintEvent* evento)
{
    const QRegion& regione = evento->region();
    QPainter pittore(this);
    const QColor fondo = FondoSotto(barra_);
    pittore.fillRect(evento->rect(), fondo);
    // The veil stands at the bar's corner: the bar's and its panels' places are its own.
    barra_.DipingeStile(pittore, evento->rect());
    for (QObject* o : barra_.children()) {
        if (o == this || !o->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(o);
        const QRect posto = w->geometry();
        if (w->isHidden() || w->isWindow() || !regione.intersects(posto))
            continue;
        // A panel's own ground, as the widget paints it before its contents.
        if (w->autoFillBackground())
            pittore.fillRect(posto, w->palette().brush(w->backgroundRole()));
        auto* etichetta = dynamic_cast<EtichettaSemplice*>(w);
        if (etichetta && etichetta->DipingeSemplice(pittore, posto.topLeft())) {
            ++semplici_;
            continue;
        }
        ++daSe_;
        // Painted by the widget itself, on what lies under it here.
        QImage immagine(posto.size(), QImage::Format_ARGB32_Premultiplied);
        immagine.fill(fondo);
        {
            QPainter sotto(&immagine);
            sotto.translate(-posto.topLeft());
            barra_.DipingeStile(sotto, posto);
        }
        w->render(&immagine, QPoint(), QRegion(), QWidget::DrawChildren);
        pittore.drawImage(posto.topLeft(), immagine);
    }
}
