// Scroll bars painted in bands: every pixel the same as the bar painted whole by the style, on
// the parent's ground and at an offset as in a window's backing store, for tall and short bars,
// each position of the slider, the slider or an arrow pressed or under the mouse; a painter the
// bands cannot serve is left to the style.

#include "core/finestre/BarreAFasce.h"
#include "supporto/BarreProva.h"
#include "supporto/PixelProva.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// The bar given a range and a page, its slider at valore, nothing under the mouse.
QStyleOptionSlider StatoProvaFasce(QScrollBar& barra, int massimo, int pagina, int valore)
{
    barra.setRange(0, massimo);
    barra.setPageStep(pagina);
    return OpzioneBarraProva(barra, valore, QStyle::SC_None, false);
}

// The bar painted whole by the style at posto, on the panel's ground: what the screen must show.
QImage BarraAttesaProvaFasce(QSize misura, QPoint posto, const QScrollBar& barra, const QStyleOptionSlider& o)
{
    QImage atteso(misura, QImage::Format_RGB32);
    atteso.fill(SfondoProvaFasce);
    QPainter p(&atteso);
    p.translate(posto);
    p.setClipRect(QRect(QPoint(), barra.size()));
    QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
    return atteso;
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
                    const QStyleOptionSlider o = OpzioneBarraProva(barra, valore, attivo, premuto);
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

TEST(BarreAFasce, CursoreInOgniPostoComeLaBarraIntera)
{
    // A slider at every pixel of the bar, across the bands' edges (each band paints only the
    // parts that reach into it: a part left out where it spills over its band shows here).
    QStyle* stile = QApplication::style();
    const struct {
        Qt::Orientation verso;
        QSize misura;
        int massimo, pagina;
    } barre[] = {{Qt::Vertical, {14, 417}, 400, 10},
                 {Qt::Vertical, {14, 2 * RigheFasciaBarre + 5}, 160, 1},
                 {Qt::Vertical, {14, 417}, 60, 200}};
    for (const auto& b : barre) {
        QScrollBar barra(b.verso);
        barra.resize(b.misura);
        barra.setRange(0, b.massimo);
        barra.setPageStep(b.pagina);
        int diversi = 0;
        for (int valore = 0; valore <= b.massimo; ++valore) {
            for (const QStyle::SubControl attivo : {QStyle::SC_None, QStyle::SC_ScrollBarSlider}) {
                const QStyleOptionSlider o = OpzioneBarraProva(barra, valore, attivo, false);
                QImage intera(b.misura + QSize(4, 4), QImage::Format_RGB32);
                intera.fill(SfondoProvaFasce);
                QImage fasce = intera;
                {
                    QPainter p(&intera);
                    p.translate(2, 2);
                    p.setClipRect(QRect(QPoint(), b.misura));
                    stile->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
                }
                {
                    QPainter p(&fasce);
                    p.translate(2, 2);
                    p.setClipRect(QRect(QPoint(), b.misura));
                    EXPECT_TRUE(DipingeBarraAFasce(*stile, o, p, &barra));
                }
                if (PixelDiversi(intera, fasce) != 0) {
                    ADD_FAILURE() << b.misura.height() << " px, valore " << valore << ", attivo " << int(attivo);
                    if (++diversi > 5)
                        return;
                }
            }
        }
    }
}

namespace {

// The application's style, counting the bars it paints.
class StileContaBarreAFasce : public QProxyStyle {
public:
    StileContaBarreAFasce()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override
    {
        ++dipinte;
        if (o && (o->subControls & SC_ScrollBarGroove))
            ++solchi;
        QProxyStyle::drawComplexControl(c, o, p, w);
    }
    mutable int dipinte = 0;
    // Paints that drew the groove.
    mutable int solchi = 0;
};

} // namespace

TEST(BarreAFasce, BarraRicordataDipintaSoloSeCambia)
{
    // Each step: the bar put on a window-like image from its memory, against the bar painted
    // by the style on the same image; whether the style had to paint it again.
    QTableWidget lista(300, 2);
    lista.resize(160, 420);
    for (const Qt::Orientation verso : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar* barra = verso == Qt::Vertical ? lista.verticalScrollBar() : lista.horizontalScrollBar();
        barra->resize(verso == Qt::Vertical ? QSize(14, 417) : QSize(103, 14));
        barra->setRange(0, 47);
        barra->setPageStep(21);
        StileContaBarreAFasce stile;
        MemoriaBarraAFasce memoria;
        const QSize misura = barra->size() + QSize(20, 20);
        const QPoint posto(7, 5);
        QImage schermo(misura, QImage::Format_RGB32);
        QImage atteso(misura, QImage::Format_RGB32);
        // One ground to start from: a new image's pixels are whatever its memory held.
        schermo.fill(Qt::gray);
        atteso.fill(Qt::gray);
        auto passo = [&](const QColor& sfondo, int valore, const QRegion& ritaglio, bool ridipinta, const char* cosa) {
            SCOPED_TRACE(cosa);
            QStyleOptionSlider o = OpzioneBarraProva(*barra, valore, QStyle::SC_None, false);
            // The ground repainted where the clip lets it, the rest left as the last paint left it.
            for (QImage* immagine : {&schermo, &atteso}) {
                QPainter p(immagine);
                p.setClipRegion(ritaglio.translated(posto));
                p.fillRect(immagine->rect(), sfondo);
            }
            // A widget's paint is bounded by its repaint region, which the style cannot widen.
            for (QImage* immagine : {&schermo, &atteso})
                immagine->paintEngine()->setSystemClip(ritaglio.translated(posto));
            {
                QPainter p(&atteso);
                p.translate(posto);
                stile.drawComplexControl(QStyle::CC_ScrollBar, &o, &p, barra);
            }
            stile.dipinte = 0;
            {
                QPainter p(&schermo);
                p.translate(posto);
                EXPECT_TRUE(DipingeBarraRicordata(stile, o, p, barra, memoria));
            }
            for (QImage* immagine : {&schermo, &atteso})
                immagine->paintEngine()->setSystemClip(QRegion());
            EXPECT_EQ(stile.dipinte > 0, ridipinta);
            EXPECT_EQ(PixelDiversi(schermo, atteso), 0);
        };
        const QRect intera(QPoint(), barra->size());
        const QRect meta(0, barra->height() / 2, barra->width(), barra->height() - barra->height() / 2);
        const QColor ciano = SfondoProvaFasce;
        const QColor grigio(90, 90, 90);
        passo(ciano, 10, intera, true, "prima volta");
        passo(ciano, 10, intera, false, "la stessa");
        // Half the ground repainted, as it was: the bar goes back there from memory (the other
        // half holds the bar, not its ground, and is neither read nor touched).
        passo(ciano, 10, meta, false, "la stessa, meta'");
        // Two strips far apart (a slider jumped from one end to the other): the same, from memory.
        const QRegion strisce = QRegion(QRect(0, 0, barra->width(), 9))
            + QRect(0, barra->height() - 9, barra->width(), 9);
        passo(ciano, 10, strisce, false, "la stessa, due strisce");
        passo(grigio, 10, intera, true, "altro sfondo");
        passo(grigio, 30, intera, true, "altro valore");
        // Another ground under the half repainted: that half painted by the style.
        passo(ciano, 40, meta, true, "altro valore, meta' su altro sfondo");
        passo(ciano, 40, intera, true, "tutta sullo sfondo di prima");
        passo(ciano, 40, intera, false, "la stessa di nuovo");
        QPalette tavolozza = lista.palette();
        tavolozza.setColor(lista.backgroundRole(), QColor(200, 30, 30));
        lista.setPalette(tavolozza);
        passo(ciano, 40, intera, true, "altro colore dell'elenco");
        passo(ciano, 40, intera, false, "la stessa col colore nuovo");
        lista.setPalette(QPalette());
    }
    // A painter the memory cannot serve: nothing painted, nothing kept.
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    const QStyleOptionSlider o = OpzioneBarraProva(barra, 0, QStyle::SC_None, false);
    MemoriaBarraAFasce memoria;
    QImage piccola(10, 100, QImage::Format_RGB32);
    QPainter p(&piccola);
    EXPECT_FALSE(DipingeBarraRicordata(*QApplication::style(), o, p, &barra, memoria));
    EXPECT_FALSE(memoria.valida);
}

TEST(BarreAFasce, CursoreSpostatoRidipintoSoloDoveVaEDoveEra)
{
    // A tall bar whose slider moves (another chapter: another range, another place): the bar
    // on the screen is the bar painted whole, and only the rows the slider leaves or reaches are
    // painted again (besides the bar without its slider, painted once at the first move).
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    // pochi: the slider, where it was and where it goes, leaves some band untouched.
    const struct {
        int massimo, pagina, valore;
        bool pochi;
    } stati[] = {{47, 21, 0, false},  {47, 21, 47, true},   {47, 21, 46, true},   {5000, 20, 5000, true},
                 {5000, 20, 0, true}, {5000, 20, 1, true},  {60, 200, 30, false}, {400, 10, 93, false},
                 {400, 10, 94, true}, {400, 10, 210, true}, {400, 10, 0, true},   {3, 400, 3, false},
                 {47, 21, 0, false}};
    StileContaBarreAFasce stile;
    MemoriaBarraAFasce memoria;
    memoria.soloCursoreCambia = QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive)
        == 0;
    ASSERT_TRUE(memoria.soloCursoreCambia) << "prova scritta per Fusion";
    const QPoint posto(3, 4);
    QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
    schermo.fill(SfondoProvaFasce);
    for (const auto& s : stati) {
        SCOPED_TRACE(
            QStringLiteral("massimo %1 pagina %2 valore %3").arg(s.massimo).arg(s.pagina).arg(s.valore).toStdString());
        const QStyleOptionSlider o = StatoProvaFasce(barra, s.massimo, s.pagina, s.valore);
        const QImage atteso = BarraAttesaProvaFasce(schermo.size(), posto, barra, o);
        // The ground repainted under the bar, as its parent does before it.
        {
            QPainter p(&schermo);
            p.fillRect(schermo.rect(), SfondoProvaFasce);
        }
        stile.dipinte = 0;
        const bool senzaScanalatura = memoria.scanalatura.isNull();
        {
            QPainter p(&schermo);
            p.translate(posto);
            ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
        }
        EXPECT_EQ(PixelDiversi(schermo, atteso), 0);
        const int bande = (417 + RigheFasciaBarre - 1) / RigheFasciaBarre;
        if (s.pochi) {
            EXPECT_LT(stile.dipinte - (senzaScanalatura && !memoria.scanalatura.isNull() ? bande : 0), bande);
        }
    }
    // The slider stepped a value at a time across the bar: its edges cross every band's edge
    // (a slider's outline drawn a pixel over its rectangle, in the band above, shows here).
    barra.setRange(0, 400);
    barra.setPageStep(10);
    int diversi = 0;
    for (int valore = 0; valore <= 400 && diversi < 5; ++valore) {
        const QStyleOptionSlider o = OpzioneBarraProva(barra, valore, QStyle::SC_None, false);
        const QImage atteso = BarraAttesaProvaFasce(schermo.size(), posto, barra, o);
        schermo.fill(SfondoProvaFasce);
        {
            QPainter p(&schermo);
            p.translate(posto);
            ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
        }
        if (PixelDiversi(schermo, atteso) != 0) {
            ADD_FAILURE() << "valore " << valore;
            ++diversi;
        }
    }
}

TEST(BarreAFasce, SoloLeRigheDelCursoreRidipinte)
{
    // A bar whose slider repaints only its own rows: on the screen, at every step, the bar painted
    // whole by the style; painted again only when the slider stands on other pixels, and then
    // only around it (a band's worth of rows at most each, where it was and where it goes).
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    StileContaBarreAFasce stile;
    MemoriaBarraAFasce memoria;
    memoria.soloCursoreCambia = true;
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    const QPoint posto(3, 4);
    QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
    // Steps of one value across a long list (the slider moves a pixel every few steps), jumps
    // across the bar and back, a range and page changed, the slider into the arrows' rows.
    struct Passo {
        int massimo, pagina, valore;
    };
    std::vector<Passo> passi;
    for (int v = 0; v <= 60; ++v)
        passi.push_back({5000, 36, v});
    for (const int v : {5000, 4999, 2500, 0, 36, 72})
        passi.push_back({5000, 36, v});
    for (const int v : {0, 1, 2, 23, 45, 46, 47, 46, 0})
        passi.push_back({47, 21, v});
    for (int v = 390; v <= 400; ++v)
        passi.push_back({400, 10, v});
    int dipinteInTutto = 0, spostamenti = 0;
    QRect cursorePrima;
    for (const Passo& s : passi) {
        SCOPED_TRACE(
            QStringLiteral("massimo %1 pagina %2 valore %3").arg(s.massimo).arg(s.pagina).arg(s.valore).toStdString());
        const QStyleOptionSlider o = StatoProvaFasce(barra, s.massimo, s.pagina, s.valore);
        const QImage atteso = BarraAttesaProvaFasce(schermo.size(), posto, barra, o);
        const QRect cursore =
            QApplication::style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &barra);
        // The ground repainted under the bar, as its parent does before it.
        schermo.fill(SfondoProvaFasce);
        stile.dipinte = 0;
        {
            QPainter p(&schermo);
            p.translate(posto);
            ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
        }
        EXPECT_EQ(PixelDiversi(schermo, atteso), 0);
        if (memoria.valida && !cursorePrima.isNull()) {
            if (cursore == cursorePrima)
                EXPECT_EQ(stile.dipinte, 0);
            else if (spostamenti++ == 0) {
                // The first move makes the bar without its slider from the bar as it stands:
                // only the rows the slider left are painted for it, not the whole bar.
                EXPECT_GT(stile.dipinte, 0);
                EXPECT_LT(stile.dipinte, (barra.height() + RigheFasciaBarre - 1) / RigheFasciaBarre);
            } else {
                // Later ones paint (or copy) only the zones of the slider's rows.
                EXPECT_LE(stile.dipinte, 2 * (cursore.height() + 2 * RigheFasciaBarre) / RigheFasciaBarre);
            }
        }
        dipinteInTutto += stile.dipinte;
        cursorePrima = cursore;
    }
    // The one-value steps moved the slider only now and then.
    EXPECT_GT(spostamenti, 10);
    EXPECT_LT(dipinteInTutto, int(passi.size()) * 2);
}

TEST(BarreAFasce, PittoreNonSempliceLasciatoAlloStile)
{
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    const QStyleOptionSlider o = OpzioneBarraProva(barra, 0, QStyle::SC_None, false);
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

TEST(BarreAFasce, CursoreCheScendeSulSolcoRicordato)
{
    // A list scrolled a row at a time (a page of the sheet after another): the slider goes down
    // the bar a few pixels each time. Where neither the band it leaves nor the band it reaches
    // holds an arrow, the groove is painted at most once a band (the bar without its slider is
    // kept), and the bar on the screen is the bar painted whole; from the top, and
    // from a bar painted whole with its slider halfway.
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    barra.setRange(0, 400);
    barra.setPageStep(10);
    StileContaBarreAFasce stile;
    const QPoint posto(3, 4);
    QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
    auto cursore = [&](const QStyleOptionSlider& o) {
        const QRect c = stile.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &barra);
        return QRect(0, c.top() - 4, 14, c.height() + 8);
    };
    const QRect fasceConFrecce[] = {QRect(0, 0, 14, RigheFasciaBarre),
                                    QRect(0, 4 * RigheFasciaBarre, 14, 417 - 4 * RigheFasciaBarre)};
    for (const int primo : {0, 150}) {
        MemoriaBarraAFasce memoria;
        memoria.soloCursoreCambia = QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive)
            == 0;
        ASSERT_TRUE(memoria.soloCursoreCambia) << "prova scritta per Fusion";
        QStyleOptionSlider prima;
        int passi = 0, solchi = 0;
        for (int valore = primo; valore <= 330; ++valore) {
            SCOPED_TRACE(QStringLiteral("da %1, valore %2").arg(primo).arg(valore).toStdString());
            const QStyleOptionSlider o = OpzioneBarraProva(barra, valore, QStyle::SC_None, false);
            const QImage atteso = BarraAttesaProvaFasce(schermo.size(), posto, barra, o);
            schermo.fill(SfondoProvaFasce);
            const int solchiPrima = stile.solchi;
            {
                QPainter p(&schermo);
                p.translate(posto);
                ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
            }
            ASSERT_EQ(PixelDiversi(schermo, atteso), 0);
            if (valore > primo) {
                const QRect lasciato = cursore(prima), raggiunto = cursore(o);
                bool frecce = false;
                for (const QRect& f : fasceConFrecce)
                    frecce = frecce || f.intersects(lasciato) || f.intersects(raggiunto);
                if (!frecce) {
                    solchi += stile.solchi - solchiPrima;
                    ++passi;
                }
            }
            prima = o;
        }
        EXPECT_GT(passi, 100);
        EXPECT_LE(solchi, (417 + RigheFasciaBarre - 1) / RigheFasciaBarre);
    }
}

TEST(BarreAFasce, CursoreCopiatoDoveScorreSulloStessoSolco)
{
    // The slider of a tall bar stepped down a value at a time and jumped back: once a copy of it
    // has been checked against its painting, wherever it goes over rows of the groove like those
    // it was painted on it is copied, not painted, and the bar is still at every step the bar the
    // style paints whole. Near the arrows it is painted.
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    barra.setRange(0, 400);
    barra.setPageStep(10);
    StileContaBarreAFasce stile;
    const QPoint posto(3, 4);
    QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
    MemoriaBarraAFasce memoria;
    memoria.soloCursoreCambia = true;
    std::vector<int> valori;
    for (int v = 0; v <= 400; v += 3)
        valori.push_back(v);
    for (const int v : {200, 5, 390, 150, 151, 0})
        valori.push_back(v);
    int copiati = 0, mossi = 0;
    QRect prima;
    for (const int valore : valori) {
        SCOPED_TRACE(QStringLiteral("valore %1").arg(valore).toStdString());
        const QStyleOptionSlider o = OpzioneBarraProva(barra, valore, QStyle::SC_None, false);
        const QRect c = stile.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &barra);
        schermo.fill(SfondoProvaFasce);
        const int dipintePrima = stile.dipinte;
        {
            QPainter p(&schermo);
            p.translate(posto);
            ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
        }
        ASSERT_EQ(PixelDiversi(schermo, BarraAttesaProvaFasce(schermo.size(), posto, barra, o)), 0);
        // The slider away from both arrows' rows, where it was and where it goes.
        const bool lontano = std::min(c.top(), prima.top()) > 30 && std::max(c.bottom(), prima.bottom()) < 417 - 30;
        if (!prima.isNull() && c != prima && lontano) {
            ++mossi;
            copiati += stile.dipinte == dipintePrima;
        }
        prima = c;
    }
    EXPECT_EQ(memoria.cursoreCopiato, 1);
    EXPECT_GT(mossi, 40);
    EXPECT_GE(copiati, mossi - 2);
}

TEST(BarreAFasce, RigheLasciateAccantoAllaFrecciaDipinteUnaVolta)
{
    // Another chapter's list reached at its end: the long slider at the top goes, shorter, to the
    // bottom. The rows it leaves by the arrow are painted once, for the bar without it, and taken
    // from there. A slider moved a little by the arrow still covers some of them. On the screen,
    // at every step, the bar painted whole.
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    struct Passo {
        int massimo, pagina, valore;
    };
    const std::vector<Passo> percorsi[] = {{{20, 22, 0}, {900, 22, 900}, {900, 22, 0}, {30, 22, 30}},
                                           {{20, 22, 0}, {20, 22, 3}, {20, 22, 1}}};
    for (const auto& passi : percorsi) {
        QScrollBar barra(Qt::Vertical);
        barra.resize(14, 417);
        StileContaBarreAFasce stile;
        MemoriaBarraAFasce memoria;
        memoria.soloCursoreCambia = true;
        const QPoint posto(3, 4);
        QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
        QRect prima;
        for (const Passo& s : passi) {
            SCOPED_TRACE(QStringLiteral("massimo %1 valore %2").arg(s.massimo).arg(s.valore).toStdString());
            const QStyleOptionSlider o = StatoProvaFasce(barra, s.massimo, s.pagina, s.valore);
            const QRect cursore =
                QApplication::style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &barra);
            schermo.fill(SfondoProvaFasce);
            stile.dipinte = 0;
            {
                QPainter p(&schermo);
                p.translate(posto);
                ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
            }
            EXPECT_EQ(PixelDiversi(schermo, BarraAttesaProvaFasce(schermo.size(), posto, barra, o)), 0);
            if (s.massimo == 900 && s.valore == 900) {
                // The rows left by the arrow, for the bar without the slider (the others are the
                // groove's rows copied), and the bands of the rows reached, nothing more.
                auto bande = [&barra](const QRect& c) {
                    const int da = std::max(0, c.top() - 4), a = std::min(barra.height() - 1, c.bottom() + 4);
                    return (a - da + RigheFasciaBarre) / RigheFasciaBarre;
                };
                EXPECT_EQ(stile.dipinte, 1 + bande(cursore));
                EXPECT_LT(stile.dipinte, bande(prima) + bande(cursore));
            }
            prima = cursore;
        }
    }
}

TEST(BarreAFasce, SolcoCopiatoDoveLoRaggiungeSoloIlSolco)
{
    // A long slider leaves the top for the bottom, then comes back: the rows it left that only
    // the groove reaches are the groove's rows as painted, copied where their ground is the same;
    // on a ground of stripes, rows of the other stripe are painted. On the screen, at every step,
    // the bar painted whole on that ground.
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    const struct {
        const char* nome;
        int righeStriscia; // 0: one colour
    } fondi[] = {{"un colore", 0}, {"strisce di una riga", 1}, {"strisce di 5 righe", 5}};
    for (const auto& f : fondi) {
        SCOPED_TRACE(f.nome);
        auto fondo = [&f](QImage& immagine) {
            for (int y = 0; y < immagine.height(); ++y) {
                const bool altra = f.righeStriscia > 0 && (y / f.righeStriscia) % 2 == 1;
                QRgb* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
                std::fill(riga, riga + immagine.width(), altra ? qRgb(250, 120, 20) : SfondoProvaFasce.rgb());
            }
        };
        QScrollBar barra(Qt::Vertical);
        barra.resize(14, 417);
        StileContaBarreAFasce stile;
        MemoriaBarraAFasce memoria;
        memoria.soloCursoreCambia = true;
        const QPoint posto(3, 4);
        QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
        QRect prima;
        const int passi[][3] = {{20, 22, 0}, {900, 22, 900}, {900, 22, 0}, {20, 22, 20}};
        for (const auto& s : passi) {
            SCOPED_TRACE(QStringLiteral("massimo %1 valore %2").arg(s[0]).arg(s[2]).toStdString());
            const QStyleOptionSlider o = StatoProvaFasce(barra, s[0], s[1], s[2]);
            const QRect cursore =
                QApplication::style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &barra);
            QImage atteso(schermo.size(), QImage::Format_RGB32);
            fondo(atteso);
            {
                QPainter p(&atteso);
                p.translate(posto);
                p.setClipRect(QRect(QPoint(), barra.size()));
                QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
            }
            fondo(schermo);
            stile.dipinte = 0;
            {
                QPainter p(&schermo);
                p.translate(posto);
                ASSERT_TRUE(DipingeBarraRicordata(stile, o, p, &barra, memoria));
            }
            QString dove;
            EXPECT_EQ(PixelDiversi(schermo, atteso, &dove), 0) << dove.toStdString();
            if (!prima.isNull() && s[2] == 900) {
                auto bande = [&barra](const QRect& c) {
                    const int da = std::max(0, c.top() - 4), a = std::min(barra.height() - 1, c.bottom() + 4);
                    return (a - da + RigheFasciaBarre) / RigheFasciaBarre;
                };
                // The slider's old rows took more than a band: never more paints than painting
                // them all, one for the rows by the arrow when their ground is one colour.
                ASSERT_GT(bande(prima), 2);
                EXPECT_LE(stile.dipinte, bande(prima) + bande(cursore));
                if (f.righeStriscia == 0) {
                    EXPECT_EQ(stile.dipinte, 1 + bande(cursore));
                }
            }
            prima = cursore;
        }
    }
}
