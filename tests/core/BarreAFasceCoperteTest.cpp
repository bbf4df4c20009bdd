// Scroll bars that cover their ground: a bar painted the same on any ground is made opaque at its
// first paint, so that a new value repaints the bar alone (neither the scroll area's frame nor the
// panel under it), and the screen stays the one a whole repaint gives. A style whose bar lets its
// ground show keeps the bar as it was, with the ground painted under it.

#include "core/finestre/BarreAFasce.h"
#include "supporto/BarreProva.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QColor SfondoProvaCoperte(67, 196, 196);

// Fusion's bar, its groove left out: the ground shows between arrows and slider.
class StileSenzaSolcoCoperte : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* widget) const override
    {
        if (controllo == CC_ScrollBar)
            if (const auto* cursore = qstyleoption_cast<const QStyleOptionSlider*>(opzione)) {
                QStyleOptionSlider senza = *cursore;
                senza.subControls &= ~SC_ScrollBarGroove;
                QProxyStyle::drawComplexControl(controllo, &senza, pittore, widget);
                return;
            }
        QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
    }
};

// Two lists on the panel's ground, as the main window's side panel holds its lists: one with its
// bars in bands, one as Qt makes it, side by side.
struct PannelloCoperte {
    QWidget finestra;
    QTableWidget* lista;
    QTableWidget* normale;
    PannelloCoperte()
    {
        QPalette tavolozza = finestra.palette();
        tavolozza.setColor(QPalette::Window, SfondoProvaCoperte);
        finestra.setPalette(tavolozza);
        finestra.setAutoFillBackground(true);
        auto* riga = new QHBoxLayout(&finestra);
        riga->setContentsMargins(2, 2, 2, 2);
        lista = new QTableWidget(400, 6, &finestra);
        normale = new QTableWidget(400, 6, &finestra);
        riga->addWidget(lista);
        riga->addWidget(normale);
        BarreAFasce(lista);
        finestra.resize(360, 430);
        finestra.move(400, 200);
        finestra.show();
    }
    // A bar of either list on the screen.
    static QImage Barra(const QImage& schermo, const QScrollBar* barra)
    {
        return schermo.copy(QRect(barra->mapTo(barra->window(), QPoint()), barra->size()));
    }
};

} // namespace

TEST(BarreAFasceCoperte, BarraCheCopreIlFondo)
{
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    StileSenzaSolcoCoperte senzaSolco(QApplication::style()->name());
    struct CasoCoperte {
        const char* nome;
        Qt::Orientation verso;
        QSize misura;
        int valore;
        bool senzaSolco;
        bool copre;
    };
    const CasoCoperte casi[] = {
        {"alta, in cima", Qt::Vertical, {14, 417}, 0, false, true},
        {"alta, in fondo", Qt::Vertical, {14, 417}, 1000, false, true},
        {"corta", Qt::Vertical, {14, 60}, 500, false, true},
        {"orizzontale", Qt::Horizontal, {103, 14}, 300, false, true},
        {"senza solco, alta", Qt::Vertical, {14, 417}, 500, true, false},
        {"senza solco, orizzontale", Qt::Horizontal, {103, 14}, 0, true, false},
    };
    for (const CasoCoperte& c : casi) {
        QScrollBar barra(c.verso);
        barra.resize(c.misura);
        barra.setRange(0, 1000);
        barra.setPageStep(40);
        const QStyle& stile = c.senzaSolco ? static_cast<const QStyle&>(senzaSolco) : *QApplication::style();
        EXPECT_EQ(BarraCopreIlFondo(stile, OpzioneBarraProva(barra, c.valore), &barra), c.copre) << c.nome;
    }
}

TEST(BarreAFasceCoperte, NuovoValoreRidipingeLaSolaBarra)
{
    // Each step of the bars: the list's frame (and the panel) under them are never painted again,
    // each bar shows what the same bar of a plain list shows, and the screen is the window
    // repainted whole.
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    PannelloCoperte p;
    SchermoDellaFinestra(&p.finestra);
    for (QScrollBar* b : {p.lista->verticalScrollBar(), p.lista->horizontalScrollBar()}) {
        ASSERT_TRUE(b->isVisible());
        EXPECT_TRUE(b->testAttribute(Qt::WA_OpaquePaintEvent));
    }
    ContaPitture conta;
    p.lista->installEventFilter(&conta);
    const int passi[][2] = {{120, 0}, {121, 0}, {390, 1}, {0, 2}, {37, 3}, {200, 0}, {200, 1}};
    for (const auto& passo : passi) {
        for (QTableWidget* l : {p.lista, p.normale}) {
            l->verticalScrollBar()->setValue(passo[0]);
            l->horizontalScrollBar()->setValue(passo[1]);
        }
        const QImage schermo = SchermoDellaFinestra(&p.finestra);
        EXPECT_EQ(conta.volte[p.lista], 0) << passo[0] << " " << passo[1];
        QString primo;
        for (const bool verticale : {true, false}) {
            const QScrollBar* a = verticale ? p.lista->verticalScrollBar() : p.lista->horizontalScrollBar();
            const QScrollBar* b = verticale ? p.normale->verticalScrollBar() : p.normale->horizontalScrollBar();
            EXPECT_EQ(PixelDiversi(p.Barra(schermo, a), p.Barra(schermo, b), &primo), 0)
                << passo[0] << " " << passo[1] << (verticale ? " verticale" : " orizzontale")
                << ", primo pixel diverso " << primo.toStdString();
        }
        p.finestra.repaint();
        ASSERT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(&p.finestra), &primo), 0)
            << passo[0] << " " << passo[1] << ", primo pixel diverso " << primo.toStdString();
        conta.volte.clear();
    }
    p.lista->removeEventFilter(&conta);
}

TEST(BarreAFasceCoperte, RispostaTenutaPerBarreDelloStessoGenere)
{
    // Every window brings bars of its own: a bar like one already tried (another widget, another
    // place) takes that answer; a bar of another palette, size or value, or of another style, is
    // tried again, and a style gone takes its answers with it.
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    const auto barra = [](QScrollBar& b, QSize misura, int valore) {
        b.resize(misura);
        b.setRange(0, 777);
        b.setPageStep(33);
        b.setValue(valore);
    };
    QScrollBar prima(Qt::Vertical), seconda(Qt::Vertical), altraMisura(Qt::Vertical), altroValore(Qt::Vertical),
        altraTavolozza(Qt::Vertical);
    barra(prima, {14, 391}, 12);
    barra(seconda, {14, 391}, 12);
    barra(altraMisura, {14, 392}, 12);
    barra(altroValore, {14, 391}, 13);
    barra(altraTavolozza, {14, 391}, 12);
    QPalette tavolozza = altraTavolozza.palette();
    tavolozza.setColor(QPalette::Button, QColor(10, 20, 30));
    altraTavolozza.setPalette(tavolozza);
    const QStyle& fusion = *QApplication::style();
    QStyleOptionSlider primaSpostata = OpzioneBarraProva(prima, 12);
    primaSpostata.rect.translate(250, 40);

    struct CasoTenuta {
        const char* nome;
        QScrollBar* barra;
        QStyleOptionSlider opzione;
        bool provata;
    };
    const CasoTenuta casi[] = {
        {"prima", &prima, OpzioneBarraProva(prima, 12), true},
        {"la stessa di nuovo", &prima, OpzioneBarraProva(prima, 12), false},
        {"un'altra uguale", &seconda, OpzioneBarraProva(seconda, 12), false},
        {"uguale altrove", &prima, primaSpostata, false},
        {"un pixel piu' alta", &altraMisura, OpzioneBarraProva(altraMisura, 12), true},
        {"un altro valore", &altroValore, OpzioneBarraProva(altroValore, 13), true},
        {"un'altra tavolozza", &altraTavolozza, OpzioneBarraProva(altraTavolozza, 12), true},
    };
    for (const CasoTenuta& c : casi) {
        const int prove = ProveCoperturaBarre();
        EXPECT_TRUE(BarraCopreIlFondo(fusion, c.opzione, c.barra)) << c.nome;
        EXPECT_EQ(ProveCoperturaBarre() - prove, c.provata ? 1 : 0) << c.nome;
    }

    // A style made, asked and gone, then one whose bars show their ground (most often at the same
    // address): the answer is its own.
    auto* copre = new QProxyStyle(QApplication::style()->name());
    EXPECT_TRUE(BarraCopreIlFondo(*copre, OpzioneBarraProva(prima, 12), &prima));
    delete copre;
    auto* scopre = new StileSenzaSolcoCoperte(QApplication::style()->name());
    EXPECT_FALSE(BarraCopreIlFondo(*scopre, OpzioneBarraProva(prima, 12), &prima));
    EXPECT_TRUE(BarraCopreIlFondo(fusion, OpzioneBarraProva(prima, 12), &prima));
    delete scopre;
}
