// Bands of vertical scroll bars put together from rows kept from earlier paints: at every step
// the bar painted whole by the style, for sliders of every length and place, arrows pressed or
// under the mouse, on one colour and on stripes; a style whose rows do not follow the parts'
// places is never put together.

#include "core/finestre/BarreAFasce.h"
#include "core/finestre/BarreAFascePezzi.h"
#include "supporto/BarreProva.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Paints of the style counted.
class StileContaPezziBarre : public QProxyStyle {
public:
    StileContaPezziBarre()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override
    {
        ++dipinte;
        // Half see-through: the ground shows through every pixel of the bar.
        if (traslucida) {
            p->save();
            p->setOpacity(0.6);
        }
        QProxyStyle::drawComplexControl(c, o, p, w);
        if (traslucida)
            p->restore();
        // A mark in the bar's middle row, over the groove: rows alike for Fusion are not here.
        if (segnaMezzo && c == CC_ScrollBar && o)
            p->fillRect(QRect(o->rect.left(), o->rect.center().y(), 3, 1), Qt::red);
    }
    mutable int dipinte = 0;
    bool segnaMezzo = false;
    bool traslucida = false;
};

struct PassoPezziBarre {
    int massimo, pagina, valore;
    QStyle::SubControl attivo;
    bool premuto;
};

// The ground: one colour, or stripes of righe rows moved down by spostamento rows.
void FondoPezziBarre(QImage& immagine, int righe, int spostamento = 0)
{
    for (int y = 0; y < immagine.height(); ++y) {
        const bool altra = righe > 0 && ((y + spostamento) / righe) % 2 == 1;
        auto* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
        std::fill(riga, riga + immagine.width(), altra ? qRgb(250, 120, 20) : qRgb(67, 196, 196));
    }
}

QStyleOptionSlider OpzionePezziBarre(QScrollBar& barra, const PassoPezziBarre& s)
{
    barra.setRange(0, s.massimo);
    barra.setPageStep(s.pagina);
    QStyleOptionSlider o;
    o.initFrom(&barra);
    o.orientation = Qt::Vertical;
    o.minimum = 0;
    o.maximum = s.massimo;
    o.pageStep = s.pagina;
    o.singleStep = 1;
    o.sliderPosition = o.sliderValue = s.valore;
    o.subControls = QStyle::SC_All;
    o.activeSubControls = s.attivo;
    if (s.premuto)
        o.state |= QStyle::State_Sunken;
    else if (s.attivo != QStyle::SC_None)
        o.state |= QStyle::State_MouseOver;
    return o;
}

// The steps of a side list's bar: long and short sliders at the top, in the middle and at the
// bottom (touching the arrows), a pixel apart, the arrows and the slider pressed or hovered.
std::vector<PassoPezziBarre> PassiPezziBarre()
{
    std::vector<PassoPezziBarre> passi;
    for (const int massimo : {20, 300, 900, 5000})
        for (const int valore : {0, 1, massimo / 3, massimo / 2, massimo - 1, massimo})
            passi.push_back({massimo, 22, valore, QStyle::SC_None, false});
    passi.push_back({900, 22, 0, QStyle::SC_ScrollBarSubLine, true});
    passi.push_back({900, 22, 900, QStyle::SC_ScrollBarAddLine, false});
    passi.push_back({900, 22, 450, QStyle::SC_ScrollBarSlider, true});
    passi.push_back({900, 22, 450, QStyle::SC_ScrollBarSlider, false});
    return passi;
}

} // namespace

TEST(BarreAFascePezzi, FasceComposteComeLaBarraDipinta)
{
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    const struct {
        const char* nome;
        int righeStriscia; // 0: one colour
        bool traslucida;
    } fondi[] = {{"un colore", 0, false},
                 {"strisce di una riga", 1, false},
                 {"strisce di 7 righe", 7, false},
                 {"barra traslucida su strisce di 7 righe", 7, true}};
    const std::vector<PassoPezziBarre> passi = PassiPezziBarre();
    for (const auto& f : fondi) {
        SCOPED_TRACE(f.nome);
        QScrollBar barra(Qt::Vertical);
        barra.resize(14, 417);
        StileContaPezziBarre stile;
        stile.traslucida = f.traslucida;
        const QPoint posto(3, 4);
        QImage schermo(barra.size() + QSize(8, 8), QImage::Format_RGB32);
        QImage atteso(schermo.size(), QImage::Format_RGB32);
        // Twice over the same steps, each with a bar never painted (a window opened again): the
        // first time every band is painted, the second the bands are put together.
        int dipinte[2] = {}, composte[2] = {};
        for (int giro = 0; giro < 2; ++giro) {
            MemoriaBarraAFasce memoria;
            memoria.soloCursoreCambia = true;
            const int primaComposte = FasceComposteBarre();
            for (const PassoPezziBarre& s : passi) {
                SCOPED_TRACE(QStringLiteral("giro %1 massimo %2 valore %3 parte %4 premuto %5")
                                 .arg(giro)
                                 .arg(s.massimo)
                                 .arg(s.valore)
                                 .arg(int(s.attivo))
                                 .arg(s.premuto)
                                 .toStdString());
                const QStyleOptionSlider o = OpzionePezziBarre(barra, s);
                // The stripes move by a row at each step: a row of the bar meets both grounds.
                const int spostamento = int(&s - passi.data());
                FondoPezziBarre(atteso, f.righeStriscia, spostamento);
                {
                    QPainter p(&atteso);
                    p.translate(posto);
                    p.setClipRect(QRect(QPoint(), barra.size()));
                    stile.drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
                }
                // Painted whole in bands, and as a bar kept from its last paint (its slider moved).
                for (const bool ricordata : {false, true}) {
                    FondoPezziBarre(schermo, f.righeStriscia, spostamento);
                    stile.dipinte = 0;
                    {
                        QPainter p(&schermo);
                        p.translate(posto);
                        ASSERT_TRUE(ricordata ? DipingeBarraRicordata(stile, o, p, &barra, memoria)
                                              : DipingeBarraAFasce(stile, o, p, &barra));
                    }
                    QString dove;
                    EXPECT_EQ(PixelDiversi(schermo, atteso, &dove), 0)
                        << (ricordata ? "ricordata " : "a fasce ") << dove.toStdString();
                    dipinte[giro] += stile.dipinte;
                }
            }
            composte[giro] = FasceComposteBarre() - primaComposte;
        }
        // The second time, bands were put together and few painted.
        EXPECT_GT(composte[1], 0);
        EXPECT_LT(dipinte[1] * 4, dipinte[0]);
    }
}

TEST(BarreAFascePezzi, SenzaPezziDipintaComeConIPezzi)
{
    // Switched off, every band is painted; the pixels are the same.
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 300);
    StileContaPezziBarre stile;
    QImage con(barra.size(), QImage::Format_RGB32), senza(barra.size(), QImage::Format_RGB32);
    const PassoPezziBarre passi[] = {{900, 22, 0, QStyle::SC_None, false}, {900, 22, 900, QStyle::SC_None, false}};
    for (int giro = 0; giro < 3; ++giro)
        for (const PassoPezziBarre& s : passi) {
            const QStyleOptionSlider o = OpzionePezziBarre(barra, s);
            for (QImage* immagine : {&con, &senza}) {
                PezziBarreAFasceAttivi(immagine == &con);
                FondoPezziBarre(*immagine, 0);
                stile.dipinte = 0;
                QPainter p(immagine);
                ASSERT_TRUE(DipingeBarraAFasce(stile, o, p, &barra));
                p.end();
                if (immagine == &senza) {
                    EXPECT_EQ(stile.dipinte, (barra.height() + RigheFasciaBarre - 1) / RigheFasciaBarre);
                } else if (giro == 2) {
                    EXPECT_EQ(stile.dipinte, 0);
                }
            }
            EXPECT_EQ(PixelDiversi(con, senza), 0);
        }
    PezziBarreAFasceAttivi(true);
}

TEST(BarreAFascePezzi, StileNonARigheMaiComposto)
{
    // A style that marks the bar's middle row: the rows deep in the groove differ within one
    // paint, so the bar's rows are not kept; every band is painted, and shows the mark.
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    StileContaPezziBarre stile;
    stile.segnaMezzo = true;
    QImage schermo(barra.size(), QImage::Format_RGB32), atteso(barra.size(), QImage::Format_RGB32);
    const int primaComposte = FasceComposteBarre();
    for (int giro = 0; giro < 3; ++giro)
        for (const int valore : {0, 450, 900}) {
            SCOPED_TRACE(QStringLiteral("giro %1 valore %2").arg(giro).arg(valore).toStdString());
            const QStyleOptionSlider o = OpzionePezziBarre(barra, {900, 22, valore, QStyle::SC_None, false});
            FondoPezziBarre(atteso, 0);
            {
                QPainter p(&atteso);
                QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &barra);
                p.fillRect(QRect(0, o.rect.center().y(), 3, 1), Qt::red);
            }
            FondoPezziBarre(schermo, 0);
            {
                QPainter p(&schermo);
                ASSERT_TRUE(DipingeBarraAFasce(stile, o, p, &barra));
            }
            EXPECT_EQ(PixelDiversi(schermo, atteso), 0);
        }
    EXPECT_EQ(FasceComposteBarre(), primaComposte);
}

namespace {

// The application's style, counting the parts' places it is asked for.
class StileContaPostiBarre : public QProxyStyle {
public:
    StileContaPostiBarre()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    QRect subControlRect(ComplexControl c, const QStyleOptionComplex* o, SubControl parte,
                         const QWidget* w) const override
    {
        ++chiesti;
        return QProxyStyle::subControlRect(c, o, parte, w);
    }
    mutable int chiesti = 0;
};

// The places the style gives each part of the bar of o.
PostiBarre PostiDalloStileBarre(const QStyle& stile, const QStyleOptionSlider& o, const QWidget* w)
{
    PostiBarre posti;
    for (size_t i = 0; i < std::size(PartiBarre); ++i)
        posti[i] = stile.subControlRect(QStyle::CC_ScrollBar, &o, PartiBarre[i], w);
    return posti;
}

} // namespace

TEST(BarreAFascePezzi, PostiRicordatiComeLoStileLiDa)
{
    // A bar asked again in the state it was asked in takes the places it was given, whatever
    // parts are to be painted; anything else changed asks the style again, and every answer is
    // the style's own.
    StileContaPostiBarre stile;
    QScrollBar barra(Qt::Vertical);
    barra.resize(14, 417);
    barra.setRange(0, 400);
    barra.setPageStep(10);
    const QStyleOptionSlider base = OpzioneBarraProva(barra, 100);
    const struct {
        const char* nome;
        void (*cambia)(QStyleOptionSlider&);
        bool chiede;
    } casi[] = {
        {"la stessa", [](QStyleOptionSlider&) {}, false},
        {"solo il cursore da dipingere", [](QStyleOptionSlider& o) { o.subControls = QStyle::SC_ScrollBarSlider; },
         false},
        {"senza parti da dipingere", [](QStyleOptionSlider& o) { o.subControls = QStyle::SC_None; }, false},
        {"un altro valore",
         [](QStyleOptionSlider& o) {
             o.sliderValue = 300;
             o.sliderPosition = 300;
         },
         true},
        {"il cursore trascinato", [](QStyleOptionSlider& o) { o.sliderPosition = 250; }, true},
        {"massimo", [](QStyleOptionSlider& o) { o.maximum = 4000; }, true},
        {"minimo", [](QStyleOptionSlider& o) { o.minimum = 90; }, true},
        {"pagina", [](QStyleOptionSlider& o) { o.pageStep = 200; }, true},
        {"piu' bassa", [](QStyleOptionSlider& o) { o.rect.setHeight(200); }, true},
        {"spostata", [](QStyleOptionSlider& o) { o.rect.translate(5, 7); }, true},
        {"capovolta", [](QStyleOptionSlider& o) { o.upsideDown = true; }, true},
        {"orizzontale",
         [](QStyleOptionSlider& o) {
             o.orientation = Qt::Horizontal;
             o.state |= QStyle::State_Horizontal;
             o.rect = QRect(0, 0, 417, 14);
         },
         true},
        {"da destra orizzontale",
         [](QStyleOptionSlider& o) {
             o.orientation = Qt::Horizontal;
             o.state |= QStyle::State_Horizontal;
             o.rect = QRect(0, 0, 417, 14);
             o.direction = Qt::RightToLeft;
         },
         true},
        {"freccia sotto il mouse",
         [](QStyleOptionSlider& o) {
             o.activeSubControls = QStyle::SC_ScrollBarAddLine;
             o.state |= QStyle::State_MouseOver;
         },
         true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        PostiPartiBarre(stile, base, &barra);
        QStyleOptionSlider o = base;
        caso.cambia(o);
        const int prima = stile.chiesti;
        const PostiBarre posti = PostiPartiBarre(stile, o, &barra);
        EXPECT_EQ(stile.chiesti > prima, caso.chiede);
        const PostiBarre attesi = PostiDalloStileBarre(stile, o, &barra);
        for (size_t i = 0; i < posti.size(); ++i)
            EXPECT_EQ(posti[i], attesi[i]) << "parte " << i;
        // Asked again: kept.
        const int dopo = stile.chiesti;
        EXPECT_EQ(PostiPartiBarre(stile, o, &barra), attesi);
        EXPECT_EQ(stile.chiesti, dopo);
    }
    // Asked every time when not kept.
    PostiBarreRicordati(false);
    const int prima = stile.chiesti;
    EXPECT_EQ(PostiPartiBarre(stile, base, &barra), PostiDalloStileBarre(stile, base, &barra));
    EXPECT_EQ(stile.chiesti, prima + 2 * int(std::size(PartiBarre)));
    PostiBarreRicordati(true);
}

TEST(BarreAFascePezzi, PostiDiUnaBarraOUnoStileAndatiNonRipresi)
{
    // Places kept for a bar or a style gone are not another's, even at the same address.
    StileContaPostiBarre stile;
    for (int volta = 0; volta < 4; ++volta) {
        auto barra = std::make_unique<QScrollBar>(Qt::Vertical);
        barra->resize(14, 417);
        barra->setRange(0, 400);
        const QStyleOptionSlider o = OpzioneBarraProva(*barra, 100);
        const int prima = stile.chiesti;
        PostiPartiBarre(stile, o, barra.get());
        EXPECT_GT(stile.chiesti, prima) << volta;
    }
    for (int volta = 0; volta < 4; ++volta) {
        auto altro = std::make_unique<StileContaPostiBarre>();
        QScrollBar barra(Qt::Vertical);
        barra.resize(14, 417);
        PostiPartiBarre(*altro, OpzioneBarraProva(barra, 0), nullptr);
        EXPECT_GT(altro->chiesti, 0) << volta;
    }
}
