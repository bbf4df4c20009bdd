#include "core/finestre/CorniciSemplici.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTransform>
#include <vector>

namespace {

long long riempiteCorniciSemplici = 0;

// The side of the picture the colour is learnt on: the smallest frame filled the short way.
constexpr int LatoCorniciSemplici = 6;

class StileCorniciSempliciImpl : public QProxyStyle {
public:
    explicit StileCorniciSempliciImpl(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* widget) const override
    {
        if (elemento != PE_Frame || !opzione || !pittore || !Riempie(*opzione, *pittore, widget))
            QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
    }

private:
    struct Imparata {
        qint64 tavolozza;
        QStyle::State stato;
        bool semplice;
        QColor colore;
    };

    bool Riempie(const QStyleOption& opzione, QPainter& pittore, const QWidget* widget) const
    {
        const QRect& r = opzione.rect;
        const QTransform& t = pittore.transform();
        if (r.width() < LatoCorniciSemplici || r.height() < LatoCorniciSemplici
            || pittore.testRenderHint(QPainter::Antialiasing) || t.type() > QTransform::TxTranslate
            || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy())
            || pittore.compositionMode() != QPainter::CompositionMode_SourceOver || pittore.opacity() != 1.0)
            return false;
        const Imparata& imparata = Impara(opzione, widget);
        if (!imparata.semplice)
            return false;
        pittore.fillRect(QRect(r.x(), r.y(), r.width(), 1), imparata.colore);
        pittore.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), imparata.colore);
        pittore.fillRect(QRect(r.x(), r.y() + 1, 1, r.height() - 2), imparata.colore);
        pittore.fillRect(QRect(r.right(), r.y() + 1, 1, r.height() - 2), imparata.colore);
        ++riempiteCorniciSemplici;
        return true;
    }

    // The style's frame on a small picture: one opaque colour on every edge pixel and nothing
    // inside, or it is not a frame this class fills.
    const Imparata& Impara(const QStyleOption& opzione, const QWidget* widget) const
    {
        const qint64 chiave = opzione.palette.cacheKey();
        for (const Imparata& i : imparate_)
            if (i.tavolozza == chiave && i.stato == opzione.state)
                return i;
        if (imparate_.size() > 64)
            imparate_.clear();
        QImage immagine(LatoCorniciSemplici, LatoCorniciSemplici, QImage::Format_ARGB32_Premultiplied);
        immagine.fill(Qt::transparent);
        {
            QPainter p(&immagine);
            QStyleOption piccola(opzione);
            piccola.rect = immagine.rect();
            QProxyStyle::drawPrimitive(PE_Frame, &piccola, &p, widget);
        }
        const QRgb colore = immagine.pixel(0, 0);
        bool semplice = qAlpha(colore) == 255;
        for (int y = 0; y < LatoCorniciSemplici && semplice; ++y)
            for (int x = 0; x < LatoCorniciSemplici && semplice; ++x) {
                const bool bordo = x == 0 || y == 0 || x == LatoCorniciSemplici - 1 || y == LatoCorniciSemplici - 1;
                semplice = immagine.pixel(x, y) == (bordo ? colore : QRgb(0));
            }
        imparate_.push_back({chiave, opzione.state, semplice, QColor::fromRgb(colore)});
        return imparate_.back();
    }

    mutable std::vector<Imparata> imparate_;
};

} // namespace

QStyle* StileCorniciSemplici()
{
    static QPointer<QStyle> stile;
    if (!stile && qApp) {
        // A proxy owns its base: the application's own style must stay the application's.
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        if (!base)
            return nullptr;
        stile = new StileCorniciSempliciImpl(base);
        stile->setParent(qApp);
    }
    return stile;
}

void CorniceSemplice(QAbstractScrollArea* area)
{
    if (!area || area->testAttribute(Qt::WA_SetStyle) || area->testAttribute(Qt::WA_StyleSheet)
        || !qApp->styleSheet().isEmpty())
        return;
    if (QStyle* stile = StileCorniciSemplici())
        area->setStyle(stile);
}

void CorniciSemplici(QWidget* finestra)
{
    if (!finestra)
        return;
    // Those hidden in it are left: a new style costs a widget more than its frame's paint.
    for (QAbstractScrollArea* a : finestra->findChildren<QAbstractScrollArea*>())
        if (a->isVisibleTo(finestra))
            CorniceSemplice(a);
}

long long CorniciSempliciRiempite()
{
    return riempiteCorniciSemplici;
}
