#include "core/finestre/BarreAFasce.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cmath>

namespace {

// The image a painter really paints on and the offset of its logical origin there, when the
// bar can be painted in bands on it.
QImage* ImmagineFasceBarre(QPainter* pittore, QPoint& origine)
{
    QPaintEngine* motore = pittore->paintEngine();
    QPaintDevice* dispositivo = motore ? motore->paintDevice() : nullptr;
    if (!dispositivo || dispositivo->devType() != QInternal::Image || !pittore->isActive() || pittore->opacity() != 1.0
        || pittore->compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QTransform m = pittore->deviceTransform();
    if (m.type() > QTransform::TxTranslate || m.dx() != std::round(m.dx()) || m.dy() != std::round(m.dy()))
        return nullptr;
    auto* immagine = static_cast<QImage*>(dispositivo);
    if (immagine->devicePixelRatio() != 1.0 || immagine->depth() < 8)
        return nullptr;
    origine = QPoint(static_cast<int>(m.dx()), static_cast<int>(m.dy()));
    return immagine;
}

class StileBarreAFasce : public QProxyStyle {
public:
    explicit StileBarreAFasce(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* widget) const override
    {
        if (controllo != CC_ScrollBar || !opzione || !pittore || !baseStyle()
            || !DipingeBarraAFasce(*baseStyle(), *opzione, *pittore, widget))
            QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
    }
};

// One style for every bar painted in bands, made over a fresh instance of the application's
// style (a proxy owns its base: the application's own must stay the application's).
QStyle* StileBarreAFasceComune()
{
    static QPointer<QStyle> stile;
    if (!stile && qApp) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        if (!base)
            return nullptr;
        stile = new StileBarreAFasce(base);
        stile->setParent(qApp);
    }
    return stile;
}

} // namespace

bool DipingeBarraAFasce(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                        const QWidget* widget)
{
    const QRect r = opzione.rect;
    QPoint origine;
    QImage* immagine = r.height() > RigheFasciaBarre ? ImmagineFasceBarre(&pittore, origine) : nullptr;
    if (!immagine)
        return false;
    // The band's image bounds what the style paints (a clip it could replace would not).
    for (int y = r.top(); y <= r.bottom(); y += RigheFasciaBarre) {
        const QRect zona(r.left(), y, r.width(), std::min(RigheFasciaBarre, r.bottom() + 1 - y));
        QImage fascia = immagine->copy(zona.translated(origine));
        {
            QPainter p(&fascia);
            p.translate(-zona.topLeft());
            stile.drawComplexControl(QStyle::CC_ScrollBar, &opzione, &p, widget);
        }
        pittore.save();
        pittore.setCompositionMode(QPainter::CompositionMode_Source);
        pittore.drawImage(zona.topLeft(), fascia);
        pittore.restore();
    }
    return true;
}

void BarraAFasce(QScrollBar* barra)
{
    if (!barra)
        return;
    if (QStyle* stile = StileBarreAFasceComune(); stile && barra->style() != stile)
        barra->setStyle(stile);
}

void BarreAFasce(QAbstractScrollArea* area)
{
    if (!area)
        return;
    BarraAFasce(area->verticalScrollBar());
    BarraAFasce(area->horizontalScrollBar());
}
