// Scroll bars painted in bands: every pixel the same as the bar painted whole by the style, on
// the parent's ground and at an offset as in a window's backing store, for tall and short bars,
// each position of the slider, the slider or an arrow pressed or under the mouse; a painter the
// bands cannot serve is left to the style.

#include "core/finestre/BarreAFasce.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The ground a side panel gives its lists, so the bar's half-transparent edges show.
const QColor SfondoProvaFasce(67, 196, 196);

QStyleOptionSlider OpzioneProvaFasce(const QScrollBar& barra, int valore, QStyle::SubControl attivo, bool premuto)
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

} // namespace

TEST(BarreAFasce, StessiPixelDellaBarraDipintaIntera)
{
    QStyle* stile = QApplication::style();
    const QPoint posto(7, 5);
    const struct {
        Qt::Orientation verso;
        QSize misura;
    } barre[] = {{Qt::Vertical, {14, 417}},
                 {Qt::Vertical, {14, 105}},
                 {Qt::Vertical, {17, 2 * RigheFasciaBarre}},
                 {Qt::Vertical, {14, 2 * RigheFasciaBarre + 1}},
                 {Qt::Horizontal, {400, 14}}};
    const QStyle::SubControl attivi[] = {QStyle::SC_None, QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarAddLine,
                                         QStyle::SC_ScrollBarSubLine};
    for (const auto& b : barre) {
        QScrollBar barra(b.verso);
        barra.resize(b.misura);
        barra.setRange(0, 47);
        barra.setPageStep(21);
        for (const int valore : {0, 1, 23, 46, 47}) {
            for (const QStyle::SubControl attivo : attivi) {
                for (const bool premuto : {false, true}) {
                    const QStyleOptionSlider o = OpzioneProvaFasce(barra, valore, attivo, premuto);
                    QImage intera(b.misura + QSize(20, 20), QImage::Format_RGB32);
                    intera.fill(SfondoProvaFasce);
                    QImage fasce = intera;
                    {
                        // A widget's painter is clipped to the widget.
                        QPainter p(&intera);
                        p.translate(posto);
                        p.setClipRect(QRect(QPoint(), b.misura));
                        stile->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
                    }
                    bool inFasce = false;
                    {
                        QPainter p(&fasce);
                        p.translate(posto);
                        p.setClipRect(QRect(QPoint(), b.misura));
                        inFasce = DipingeBarraAFasce(*stile, o, p, &barra);
                        if (!inFasce)
                            stile->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
                    }
                    SCOPED_TRACE(QStringLiteral("%1x%2 valore %3 attivo %4 premuto %5")
                                     .arg(b.misura.width())
                                     .arg(b.misura.height())
                                     .arg(valore)
                                     .arg(int(attivo))
                                     .arg(premuto)
                                     .toStdString());
                    EXPECT_EQ(inFasce, b.misura.height() > RigheFasciaBarre);
                    EXPECT_EQ(PixelDiversi(intera, fasce), 0);
                }
            }
        }
    }
}

TEST(BarreAFasce, PittoreNonSempliceLasciatoAlloStile)
{
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    const QStyleOptionSlider o = OpzioneProvaFasce(barra, 0, QStyle::SC_None, false);
    QImage immagine(100, 900, QImage::Format_RGB32);
    immagine.fill(SfondoProvaFasce);
    const QImage prima = immagine;
    {
        QPainter p(&immagine);
        p.scale(1.5, 1.5);
        EXPECT_FALSE(DipingeBarraAFasce(*QApplication::style(), o, p, &barra));
    }
    {
        QPainter p(&immagine);
        p.translate(0.5, 0);
        EXPECT_FALSE(DipingeBarraAFasce(*QApplication::style(), o, p, &barra));
    }
    {
        QPainter p(&immagine);
        p.setOpacity(0.5);
        EXPECT_FALSE(DipingeBarraAFasce(*QApplication::style(), o, p, &barra));
    }
    EXPECT_EQ(immagine, prima);
}

TEST(BarreAFasce, ListaConBarreAFasceDipintaComePrima)
{
    // The whole list as a window paints it: ground, cells and both bars.
    auto lista = [](bool aFasce) {
        auto* t = new QTableWidget(300, 3);
        t->resize(160, 420);
        if (aFasce)
            BarreAFasce(t);
        t->scrollToBottom();
        QImage immagine(t->size(), QImage::Format_RGB32);
        immagine.fill(SfondoProvaFasce);
        t->render(&immagine);
        const bool stileNuovo = t->verticalScrollBar()->style() != QApplication::style();
        delete t;
        return std::make_pair(immagine, stileNuovo);
    };
    const auto [prima, stilePrima] = lista(false);
    const auto [dopo, stileDopo] = lista(true);
    EXPECT_FALSE(stilePrima);
    EXPECT_TRUE(stileDopo);
    EXPECT_EQ(PixelDiversi(prima, dopo), 0);
}
