#include "core/finestre/BarreAFasce.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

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

// The parts a band may leave out when they do not reach into it, and how far a style may
// paint beyond a part's rectangle (Fusion's slider outline: one pixel).
constexpr QStyle::SubControl PartiBarreAFasce[] = {
    QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage,
    QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,    QStyle::SC_ScrollBarSlider};
constexpr int MargineParteBarreAFasce = 4;
// The arrows: painted by the style after the slider.
constexpr QStyle::SubControl PartiFrecceBarreAFasce[] = {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine,
                                                         QStyle::SC_ScrollBarFirst, QStyle::SC_ScrollBarLast};

// Styles whose groove and arrows do not depend on the slider: a slider moved changes only the
// rows it leaves and the rows it reaches.
bool SoloCursoreCambiaBarreAFasce(const QStyle& stile)
{
    return stile.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// The bar painted in bands; with soloFasceDi (quante rectangles), only the bands they reach.
bool DipingeFasceBarre(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                       const QWidget* widget, const QRect* soloFasceDi, int quante = 2);

class StileBarreAFasce : public QProxyStyle {
public:
    explicit StileBarreAFasce(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* widget) const override
    {
        if (controllo == CC_ScrollBar && opzione && pittore && baseStyle() && widget
            && DipingeBarraRicordata(*baseStyle(), *opzione, *pittore, widget, Memoria(widget)))
            return;
        if (controllo != CC_ScrollBar || !opzione || !pittore || !baseStyle()
            || !DipingeBarraAFasce(*baseStyle(), *opzione, *pittore, widget))
            QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
    }

private:
    MemoriaBarraAFasce& Memoria(const QWidget* widget) const
    {
        auto trovata = memorie_.find(widget);
        if (trovata == memorie_.end()) {
            trovata = memorie_.insert(widget, MemoriaBarraAFasce());
            trovata->soloCursoreCambia = SoloCursoreCambiaBarreAFasce(*baseStyle());
            connect(widget, &QObject::destroyed, this, [this, widget] { memorie_.remove(widget); });
        }
        return *trovata;
    }

    mutable QHash<const QWidget*, MemoriaBarraAFasce> memorie_;
};

// The same bar but for where its slider stands and how long it is.
bool StessaBarraBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.rect == b.rect && a.state == b.state && a.direction == b.direction
        && a.palette.cacheKey() == b.palette.cacheKey() && a.styleObject == b.styleObject
        && a.subControls == b.subControls && a.activeSubControls == b.activeSubControls
        && a.orientation == b.orientation && a.upsideDown == b.upsideDown && a.notchTarget == b.notchTarget
        && a.dialWrapping == b.dialWrapping && a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval;
}

bool StessoCursoreBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.minimum == b.minimum && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition
        && a.sliderValue == b.sliderValue && a.singleStep == b.singleStep && a.pageStep == b.pageStep;
}

// Whether the ground under zona of immagine is the one kept.
bool StessoSottoBarreAFasce(const QImage& immagine, const QRect& zona, const QImage& sotto)
{
    if (sotto.size() != zona.size() || sotto.format() != immagine.format())
        return false;
    const qsizetype byte = qsizetype(zona.width()) * immagine.depth() / 8;
    const qsizetype inizio = qsizetype(zona.left()) * immagine.depth() / 8;
    for (int y = 0; y < zona.height(); ++y)
        if (std::memcmp(immagine.constScanLine(zona.top() + y) + inizio, sotto.constScanLine(y), size_t(byte)) != 0)
            return false;
    return true;
}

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
    return DipingeFasceBarre(stile, opzione, pittore, widget, nullptr);
}

namespace {

bool DipingeFasceBarre(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                       const QWidget* widget, const QRect* soloFasceDi, int quante)
{
    const QRect r = opzione.rect;
    QPoint origine;
    QImage* immagine = r.height() > RigheFasciaBarre ? ImmagineFasceBarre(&pittore, origine) : nullptr;
    if (!immagine)
        return false;
    // Each band is given only the parts of the bar that reach into it: arrows and slider are
    // painted once (twice where they straddle two bands), not once per band. The groove spans
    // the bar and goes to every band. A part may spill a pixel or two over its rectangle.
    const QStyleOptionSlider* cursore = qstyleoption_cast<const QStyleOptionSlider*>(&opzione);
    QStyleOptionSlider parti;
    QRect rettangoli[std::size(PartiBarreAFasce)];
    if (cursore) {
        parti = *cursore;
        for (size_t i = 0; i < std::size(PartiBarreAFasce); ++i)
            rettangoli[i] = stile.subControlRect(QStyle::CC_ScrollBar, cursore, PartiBarreAFasce[i], widget)
                                .adjusted(-MargineParteBarreAFasce, -MargineParteBarreAFasce, MargineParteBarreAFasce,
                                          MargineParteBarreAFasce);
    }
    // The band's image bounds what the style paints (a clip it could replace would not).
    for (int y = r.top(); y <= r.bottom(); y += RigheFasciaBarre) {
        const QRect zona(r.left(), y, r.width(), std::min(RigheFasciaBarre, r.bottom() + 1 - y));
        if (soloFasceDi
            && std::none_of(soloFasceDi, soloFasceDi + quante, [&](const QRect& f) { return f.intersects(zona); }))
            continue;
        QImage fascia = immagine->copy(zona.translated(origine));
        if (cursore) {
            parti.subControls = cursore->subControls & QStyle::SC_ScrollBarGroove;
            for (size_t i = 0; i < std::size(PartiBarreAFasce); ++i)
                if (rettangoli[i].intersects(zona))
                    parti.subControls |= cursore->subControls & PartiBarreAFasce[i];
        }
        {
            QPainter p(&fascia);
            p.translate(-zona.topLeft());
            // Clipped to the band itself: the engine then cuts a tall outline's rows to the band
            // before it decides to share them among its threads (nothing outside the band is
            // painted either way).
            p.setClipRect(zona);
            stile.drawComplexControl(QStyle::CC_ScrollBar, cursore ? &parti : &opzione, &p, widget);
        }
        pittore.save();
        pittore.setCompositionMode(QPainter::CompositionMode_Source);
        pittore.drawImage(zona.topLeft(), fascia);
        pittore.restore();
    }
    return true;
}

// The bands of the bar just painted that the slider does not reach, kept as the bar without it
// (a tall vertical bar of a style whose groove does not depend on the slider).
void RicordaSenzaCursoreBarreAFasce(const QStyle& stile, const QStyleOptionSlider& cursore, const QWidget* widget,
                                    MemoriaBarraAFasce& memoria)
{
    const QRect& r = cursore.rect;
    if (!memoria.soloCursoreCambia || cursore.orientation != Qt::Vertical || r.height() <= RigheFasciaBarre
        || memoria.dipinta.size() != r.size())
        return;
    if (memoria.senzaCursore.size() != memoria.dipinta.size()
        || memoria.senzaCursore.format() != memoria.dipinta.format()) {
        memoria.senzaCursore = QImage(memoria.dipinta.size(), memoria.dipinta.format());
        memoria.fasceSenzaCursore = 0;
    }
    QRect c = stile.subControlRect(QStyle::CC_ScrollBar, &cursore, QStyle::SC_ScrollBarSlider, widget);
    c = QRect(r.left(), c.top() - MargineParteBarreAFasce, r.width(), c.height() + 2 * MargineParteBarreAFasce);
    const size_t byte = size_t(r.width()) * size_t(memoria.dipinta.depth()) / 8;
    for (int y = 0, i = 0; y < r.height() && i < 64; y += RigheFasciaBarre, ++i) {
        const QRect fascia(r.left(), r.top() + y, r.width(), std::min(RigheFasciaBarre, r.height() - y));
        const quint64 bit = quint64(1) << i;
        if ((memoria.fasceSenzaCursore & bit) || c.intersects(fascia))
            continue;
        for (int riga = y; riga < y + fascia.height(); ++riga)
            std::memcpy(memoria.senzaCursore.scanLine(riga), memoria.dipinta.constScanLine(riga), byte);
        memoria.fasceSenzaCursore |= bit;
    }
}

} // namespace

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

bool DipingeBarraRicordata(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                           const QWidget* widget, MemoriaBarraAFasce& memoria)
{
    const auto* cursore = qstyleoption_cast<const QStyleOptionSlider*>(&opzione);
    QPoint origine;
    QImage* immagine = cursore ? ImmagineFasceBarre(&pittore, origine) : nullptr;
    if (!immagine || cursore->rect.isEmpty() || !immagine->rect().contains(cursore->rect.translated(origine))
        || stile.styleHint(QStyle::SH_ScrollBar_Transient, cursore, widget))
        return false;
    const QRect zona = cursore->rect.translated(origine);
    // Fusion takes the scroll area's ground from the bar's grandparent.
    qint64 tavolozze[3] = {};
    const QWidget* w = widget;
    for (qint64& t : tavolozze) {
        t = w ? w->palette().cacheKey() ^ (qint64(w->backgroundRole()) << 56) : 0;
        w = w ? w->parentWidget() : nullptr;
    }
    const bool stessaBarra = memoria.valida && StessaBarraBarreAFasce(memoria.opzione, *cursore)
        && std::equal(std::begin(tavolozze), std::end(tavolozze), std::begin(memoria.tavolozze))
        && StessoSottoBarreAFasce(*immagine, zona, memoria.sotto);
    if (stessaBarra && !StessoCursoreBarreAFasce(memoria.opzione, *cursore) && memoria.soloCursoreCambia
        && cursore->orientation == Qt::Vertical && cursore->rect.height() > RigheFasciaBarre) {
        // Only the bands the slider leaves or reaches, painted anew on their ground.
        const QRect r = cursore->rect;
        QRect cursori[2] = {
            stile.subControlRect(QStyle::CC_ScrollBar, &memoria.opzione, QStyle::SC_ScrollBarSlider, widget),
            stile.subControlRect(QStyle::CC_ScrollBar, cursore, QStyle::SC_ScrollBarSlider, widget)};
        for (QRect& c : cursori)
            c = QRect(r.left(), c.top() - MargineParteBarreAFasce, r.width(), c.height() + 2 * MargineParteBarreAFasce);
        const size_t byte = size_t(r.width()) * size_t(memoria.sotto.depth()) / 8;
        // Bands an arrow reaches are painted whole: the style paints the arrows after the slider.
        QRect frecce[4];
        for (size_t i = 0; i < std::size(frecce); ++i)
            frecce[i] = stile.subControlRect(QStyle::CC_ScrollBar, cursore, PartiFrecceBarreAFasce[i], widget)
                            .adjusted(-MargineParteBarreAFasce, -MargineParteBarreAFasce, MargineParteBarreAFasce,
                                      MargineParteBarreAFasce);
        QStyleOptionSlider soloCursore = *cursore;
        soloCursore.subControls = cursore->subControls & QStyle::SC_ScrollBarSlider;
        for (int y = 0, i = 0; y < r.height(); y += RigheFasciaBarre, ++i) {
            const QRect fascia(r.left(), r.top() + y, r.width(), std::min(RigheFasciaBarre, r.height() - y));
            if (!cursori[0].intersects(fascia) && !cursori[1].intersects(fascia))
                continue;
            const bool conFrecce =
                std::any_of(std::begin(frecce), std::end(frecce), [&](const QRect& f) { return f.intersects(fascia); });
            const quint64 bit = i < 64 ? quint64(1) << i : 0;
            if (!conFrecce && bit && !(memoria.fasceSenzaCursore & bit)
                && memoria.senzaCursore.size() == memoria.dipinta.size()) {
                // The band without the slider painted once on its ground and kept: the slider's
                // next steps in it paint only the slider.
                for (int riga = y; riga < y + fascia.height(); ++riga)
                    std::memcpy(memoria.senzaCursore.scanLine(riga), memoria.sotto.constScanLine(riga), byte);
                QStyleOptionSlider senza = *cursore;
                senza.subControls &= ~QStyle::SC_ScrollBarSlider;
                QPainter p(&memoria.senzaCursore);
                p.translate(-r.topLeft());
                DipingeFasceBarre(stile, senza, p, widget, &fascia, 1);
                memoria.fasceSenzaCursore |= bit;
            }
            const bool nota = !conFrecce && (memoria.fasceSenzaCursore & bit);
            const QImage& base = nota ? memoria.senzaCursore : memoria.sotto;
            for (int riga = y; riga < y + fascia.height(); ++riga)
                std::memcpy(memoria.dipinta.scanLine(riga), base.constScanLine(riga), byte);
            const bool cursoreQui = cursori[1].intersects(fascia);
            if (nota && !cursoreQui)
                continue;
            QPainter p(&memoria.dipinta);
            p.translate(-r.topLeft());
            p.setClipRect(fascia);
            if (nota) {
                // Only the slider over the bar without it, as the style paints it after the groove.
                QImage pezzo = memoria.dipinta.copy(fascia.translated(-r.topLeft()));
                {
                    QPainter q(&pezzo);
                    q.translate(-fascia.topLeft());
                    q.setClipRect(fascia);
                    stile.drawComplexControl(QStyle::CC_ScrollBar, &soloCursore, &q, widget);
                }
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(fascia.topLeft(), pezzo);
                continue;
            }
            DipingeFasceBarre(stile, *cursore, p, widget, &fascia, 1);
        }
        memoria.opzione = *cursore;
        RicordaSenzaCursoreBarreAFasce(stile, *cursore, widget, memoria);
    } else if (!stessaBarra || !StessoCursoreBarreAFasce(memoria.opzione, *cursore)) {
        // Painted anew over the same ground, away from the painter's clip: a pixel of the bar
        // depends only on the ground at that pixel, so the pixels in the clip come out the same.
        memoria.valida = false;
        memoria.fasceSenzaCursore = 0;
        memoria.sotto = immagine->copy(zona);
        memoria.dipinta = memoria.sotto;
        {
            QPainter p(&memoria.dipinta);
            p.translate(-cursore->rect.topLeft());
            if (!DipingeBarraAFasce(stile, *cursore, p, widget))
                stile.drawComplexControl(QStyle::CC_ScrollBar, cursore, &p, widget);
        }
        memoria.opzione = *cursore;
        std::copy(std::begin(tavolozze), std::end(tavolozze), std::begin(memoria.tavolozze));
        memoria.valida = true;
        RicordaSenzaCursoreBarreAFasce(stile, *cursore, widget, memoria);
    }
    // Put back in bands too: a tall image drawn at once would go to the engine's threads.
    pittore.save();
    pittore.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect& r = cursore->rect;
    for (int y = 0; y < r.height(); y += RigheFasciaBarre)
        pittore.drawImage(QPoint(r.left(), r.top() + y), memoria.dipinta,
                          QRect(0, y, r.width(), std::min(RigheFasciaBarre, r.height() - y)));
    pittore.restore();
    return true;
}
