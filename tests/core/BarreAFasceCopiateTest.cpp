// Scroll bars repainted by copy (the bar kept without its slider, the slider's rows kept, put in
// the window's image with no style asked): through values, ranges, sizes, the part under the
// mouse or pressed, a disabled bar, focus, another palette and style, a bar destroyed and another
// made in its place, each bar on the screen is the bar a plain scroll bar of the style paints.

#include "core/finestre/BarreAFasce.h"
#include "core/finestre/BarreAFascePezzi.h"
#include "supporto/BarreProva.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QHoverEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window on the panel's ground with three tall bars: a plain bar in bands, a still bar in bands
// (both repainted by copy when they can) and a plain bar of the style, the one to match.
struct FinestraBarreCopiate {
    QWidget finestra;
    QScrollBar* copiata;
    BarraFermaAFasce* ferma;
    QScrollBar* semplice;
    FinestraBarreCopiate()
        : copiata(new QScrollBar(Qt::Vertical, &finestra))
        , ferma(new BarraFermaAFasce(Qt::Vertical, &finestra))
        , semplice(new QScrollBar(Qt::Vertical, &finestra))
    {
        SfondoFinestraProvaFasce(finestra);
        copiata->setGeometry(3, 4, 14, 417);
        ferma->setGeometry(23, 4, 14, 417);
        semplice->setGeometry(43, 4, 14, 417);
        BarraAFasce(copiata);
        BarraAFasce(ferma);
        finestra.resize(60, 430);
        finestra.move(400, 200);
        finestra.show();
    }
    std::vector<QScrollBar*> Barre() const { return {copiata, ferma, semplice}; }
    // A bar and the ground around it on the screen.
    static QImage Barra(const QImage& schermo, const QScrollBar* barra)
    {
        return schermo.copy(barra->geometry().adjusted(-1, -1, 1, 1));
    }
};

void MouseBarreCopiate(QScrollBar& barra, QEvent::Type tipo, QPoint dove)
{
    if (tipo == QEvent::HoverEnter || tipo == QEvent::HoverMove || tipo == QEvent::HoverLeave) {
        QHoverEvent evento(tipo, dove, barra.mapToGlobal(dove), QPoint(-1, -1));
        QApplication::sendEvent(&barra, &evento);
        return;
    }
    const Qt::MouseButtons tasti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evento(tipo, dove, barra.mapToGlobal(dove), Qt::LeftButton, tasti, Qt::NoModifier);
    QApplication::sendEvent(&barra, &evento);
}

// Fusion's bar, its groove left out: the ground shows between arrows and slider.
class StileSenzaSolcoCopiate : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* widget) const override
    {
        if (const auto* cursore = qstyleoption_cast<const QStyleOptionSlider*>(opzione);
            controllo == CC_ScrollBar && cursore) {
            QStyleOptionSlider senza = *cursore;
            senza.subControls &= ~SC_ScrollBarGroove;
            QProxyStyle::drawComplexControl(controllo, &senza, pittore, widget);
            return;
        }
        QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
    }
};

// Where the bar's slider stands.
QPoint CursoreBarreCopiate(const QScrollBar& barra)
{
    QStyleOptionSlider o = OpzioneBarraProva(barra, barra.value());
    return barra.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &barra).center();
}

} // namespace

TEST(BarreAFasceCopiate, ComeUnaBarraSempliceInOgniStato)
{
    ASSERT_EQ(QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive), 0)
        << "prova scritta per Fusion";
    // The slow way paints each band anew: rows put together from rows kept gave one row of the
    // slider's edge wrong after some sequences of page step, resize and value (row 153 at "valore
    // nella barra alta" in this table's first version, without the steps of other lengths), with
    // or without copies, and which rows are kept depends on the tests run before.
    struct PezziSpenti {
        PezziSpenti() { PezziBarreAFasceAttivi(false); }
        ~PezziSpenti() { PezziBarreAFasceAttivi(true); }
    } pezziSpenti;
    FinestraBarreCopiate f;
    std::unique_ptr<QStyle> altroStile(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(altroStile);
    QStyle* altro = altroStile.get();
    StileSenzaSolcoCopiate senzaSolco(QApplication::style()->name());
    // copia: by now a bar kept for copies is repainted by copy (a state, or a slider place, seen
    // before on the same kind of bar).
    const struct {
        const char* nome;
        std::function<void(QScrollBar&)> cambia;
        bool copia;
    } passi[] = {
        {"intervallo", [](QScrollBar& b) { b.setRange(0, 1000); }, false},
        {"pagina", [](QScrollBar& b) { b.setPageStep(50); }, false},
        {"valore", [](QScrollBar& b) { b.setValue(300); }, false},
        {"valore vicino", [](QScrollBar& b) { b.setValue(320); }, false},
        {"valore lontano", [](QScrollBar& b) { b.setValue(700); }, true},
        {"un passo", [](QScrollBar& b) { b.setValue(701); }, true},
        {"alla fine", [](QScrollBar& b) { b.setValue(1000); }, false},
        {"a meta'", [](QScrollBar& b) { b.setValue(500); }, true},
        {"di nuovo alla fine", [](QScrollBar& b) { b.setValue(1000); }, true},
        {"all'inizio", [](QScrollBar& b) { b.setValue(0); }, true},
        {"un passo dall'inizio", [](QScrollBar& b) { b.setValue(4); }, false},
        {"intervallo lungo", [](QScrollBar& b) { b.setRange(0, 5000); }, false},
        {"valore nell'intervallo lungo", [](QScrollBar& b) { b.setValue(2500); }, false},
        {"un altro", [](QScrollBar& b) { b.setValue(2700); }, false},
        {"e un altro", [](QScrollBar& b) { b.setValue(3900); }, true},
        // A slider's length painted for the first time matches the one before made as long; then a
        // length never painted is made from them.
        {"pagina di mezzo", [](QScrollBar& b) { b.setPageStep(800); }, false},
        {"valore con la pagina di mezzo", [](QScrollBar& b) { b.setValue(2000); }, true},
        {"pagina piu' lunga", [](QScrollBar& b) { b.setPageStep(1500); }, true},
        {"valore con la pagina piu' lunga", [](QScrollBar& b) { b.setValue(1000); }, true},
        // By the arrows: a slider of another length kept there, made as long.
        {"alla fine con la pagina piu' lunga", [](QScrollBar& b) { b.setValue(b.maximum()); }, true},
        {"all'inizio con la pagina piu' lunga", [](QScrollBar& b) { b.setValue(0); }, true},
        {"pagina di prima", [](QScrollBar& b) { b.setPageStep(50); }, true},
        {"intervallo di prima", [](QScrollBar& b) { b.setRange(0, 1000); }, true},
        {"valore nell'intervallo di prima", [](QScrollBar& b) { b.setValue(600); }, true},
        {"pagina lunga", [](QScrollBar& b) { b.setPageStep(400); }, false},
        {"valore con la pagina lunga", [](QScrollBar& b) { b.setValue(200); }, false},
        {"piu' bassa", [](QScrollBar& b) { b.resize(14, 300); }, false},
        {"valore nella barra bassa", [](QScrollBar& b) { b.setValue(900); }, false},
        {"di nuovo alta", [](QScrollBar& b) { b.resize(14, 417); }, false},
        {"valore nella barra alta", [](QScrollBar& b) { b.setValue(100); }, false},
        {"cursore sotto il mouse",
         [](QScrollBar& b) {
             MouseBarreCopiate(b, QEvent::HoverEnter, CursoreBarreCopiate(b));
             MouseBarreCopiate(b, QEvent::HoverMove, CursoreBarreCopiate(b));
         },
         false},
        {"valore col mouse sopra", [](QScrollBar& b) { b.setValue(150); }, false},
        {"mouse fuori", [](QScrollBar& b) { MouseBarreCopiate(b, QEvent::HoverLeave, QPoint(-1, -1)); }, false},
        {"valore dopo il mouse", [](QScrollBar& b) { b.setValue(450); }, false},
        {"freccia sotto il mouse", [](QScrollBar& b) { MouseBarreCopiate(b, QEvent::HoverMove, QPoint(7, 5)); }, false},
        {"valore con la freccia accesa", [](QScrollBar& b) { b.setValue(300); }, false},
        {"cursore premuto",
         [](QScrollBar& b) {
             MouseBarreCopiate(b, QEvent::HoverMove, CursoreBarreCopiate(b));
             MouseBarreCopiate(b, QEvent::MouseButtonPress, CursoreBarreCopiate(b));
         },
         false},
        {"valore col cursore premuto", [](QScrollBar& b) { b.setValue(500); }, false},
        {"cursore lasciato",
         [](QScrollBar& b) {
             MouseBarreCopiate(b, QEvent::MouseButtonRelease, CursoreBarreCopiate(b));
             MouseBarreCopiate(b, QEvent::HoverLeave, QPoint(-1, -1));
         },
         false},
        {"valore dopo il cursore lasciato", [](QScrollBar& b) { b.setValue(100); }, false},
        {"spenta", [](QScrollBar& b) { b.setEnabled(false); }, false},
        {"valore da spenta", [](QScrollBar& b) { b.setValue(550); }, false},
        {"accesa", [](QScrollBar& b) { b.setEnabled(true); }, false},
        {"valore da accesa", [](QScrollBar& b) { b.setValue(300); }, false},
        {"altra tavolozza",
         [](QScrollBar& b) {
             QPalette p = b.palette();
             p.setColor(QPalette::Button, QColor(200, 120, 40));
             p.setColor(QPalette::Window, QColor(90, 60, 30));
             b.setPalette(p);
         },
         false},
        {"valore con l'altra tavolozza", [](QScrollBar& b) { b.setValue(800); }, false},
        {"tavolozza di prima", [](QScrollBar& b) { b.setPalette(QPalette()); }, false},
        {"valore con la tavolozza di prima", [](QScrollBar& b) { b.setValue(200); }, false},
        {"col fuoco",
         [](QScrollBar& b) {
             b.setFocusPolicy(Qt::StrongFocus);
             b.setFocus();
         },
         false},
        {"valore col fuoco", [](QScrollBar& b) { b.setValue(600); }, false},
        {"senza fuoco", [](QScrollBar& b) { b.clearFocus(); }, false},
        {"altro stile", [altro](QScrollBar& b) { b.setStyle(altro); }, false},
        {"valore con l'altro stile", [](QScrollBar& b) { b.setValue(400); }, false},
        {"stile di prima",
         [](QScrollBar& b) {
             if (b.objectName() == QLatin1String("semplice"))
                 b.setStyle(nullptr);
             else
                 BarraAFasce(&b);
         },
         false},
        {"valore con lo stile di prima", [](QScrollBar& b) { b.setValue(700); }, false},
        // A style whose bar lets the ground show: Qt paints the ground under the bar again.
        {"stile senza solco", [&senzaSolco](QScrollBar& b) { b.setStyle(&senzaSolco); }, false},
        {"valore senza solco", [](QScrollBar& b) { b.setValue(300); }, false},
        {"di nuovo lo stile di prima",
         [](QScrollBar& b) {
             if (b.objectName() == QLatin1String("semplice"))
                 b.setStyle(nullptr);
             else
                 BarraAFasce(&b);
         },
         false},
        {"valore di nuovo con lo stile di prima", [](QScrollBar& b) { b.setValue(500); }, false},
        {"e un altro ancora", [](QScrollBar& b) { b.setValue(350); }, false},
    };
    f.semplice->setObjectName(QStringLiteral("semplice"));
    ContaPitture pitture;
    f.copiata->installEventFilter(&pitture);
    f.ferma->installEventFilter(&pitture);
    auto dipinte = [&] { return pitture.volte[f.copiata] + pitture.volte[f.ferma]; };
    SchermoDellaFinestra(&f.finestra);
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.nome);
        const int copie = BarreCopiate(), prima = dipinte();
        for (QScrollBar* b : f.Barre())
            passo.cambia(*b);
        QString primo;
        const QImage schermo = SchermoDellaFinestra(&f.finestra);
        const QImage attesa = f.Barra(schermo, f.semplice);
        EXPECT_EQ(PixelDiversi(f.Barra(schermo, f.copiata), attesa, &primo), 0)
            << "barra semplice, " << primo.toStdString();
        EXPECT_EQ(PixelDiversi(f.Barra(schermo, f.ferma), attesa, &primo), 0) << "barra ferma, " << primo.toStdString();
        // Both bars copied, each at least once.
        // Every paint of the two bars a copy.
        if (passo.copia) {
            EXPECT_GT(dipinte(), prima);
            EXPECT_EQ(BarreCopiate() - copie, dipinte() - prima);
        }
    }
}

TEST(BarreAFasceCopiate, AltraBarraAlloStessoIndirizzo)
{
    // A bar destroyed and another made where it lay, likely at the same address: in another range
    // nothing of the first one's slider is copied for it; in the same range, the places the first
    // one showed are copied (a window opened again), with the plain bar's pixels.
    FinestraBarreCopiate f;
    auto prepara = [](QScrollBar& b, int massimo, int valore) {
        b.setRange(0, massimo);
        b.setPageStep(40);
        b.setValue(valore);
    };
    for (QScrollBar* b : f.Barre())
        prepara(*b, 1000, 0);
    SchermoDellaFinestra(&f.finestra);
    for (const int valore : {300, 340, 700, 1000})
        for (QScrollBar* b : f.Barre()) {
            b->setValue(valore);
            SchermoDellaFinestra(&f.finestra);
        }
    const struct {
        int massimo, valore;
        bool copiaAllaFine;
    } giri[] = {{400, 100, false}, {1000, 0, true}, {700, 150, false}, {1000, 500, true}};
    for (const auto& giro : giri) {
        SCOPED_TRACE(giro.massimo);
        const QScrollBar* primo = f.copiata;
        delete f.copiata;
        f.copiata = new QScrollBar(Qt::Vertical, &f.finestra);
        f.copiata->setGeometry(3, 4, 14, 417);
        BarraAFasce(f.copiata);
        f.copiata->show();
        prepara(*f.copiata, giro.massimo, giro.valore);
        prepara(*f.semplice, giro.massimo, giro.valore);
        SchermoDellaFinestra(&f.finestra);
        for (const int valore : {giro.valore + 1, giro.valore + 60, giro.massimo}) {
            const int copie = BarreCopiate();
            f.copiata->setValue(valore);
            f.semplice->setValue(valore);
            QString diverso;
            const QImage schermo = SchermoDellaFinestra(&f.finestra);
            EXPECT_EQ(PixelDiversi(f.Barra(schermo, f.copiata), f.Barra(schermo, f.semplice), &diverso), 0)
                << (primo == f.copiata ? "stesso indirizzo, " : "") << "valore " << valore << ", "
                << diverso.toStdString();
            // The end, where the first bar's slider stood in the same range: a copy.
            if (valore == giro.massimo && giro.copiaAllaFine) {
                EXPECT_GT(BarreCopiate(), copie);
            }
        }
    }
}

TEST(BarreAFasceCopiate, DipintaAltroveComeUnaBarraSemplice)
{
    // A bar painted anywhere but on its window's screen (grabbed, rendered on an image) is painted
    // by the style, never written where its window's image would be.
    FinestraBarreCopiate f;
    for (QScrollBar* b : f.Barre()) {
        b->setRange(0, 1000);
        b->setPageStep(50);
    }
    for (const int valore : {0, 300, 330, 600, 900}) {
        SCOPED_TRACE(valore);
        for (QScrollBar* b : f.Barre())
            b->setValue(valore);
        const QImage schermo = SchermoDellaFinestra(&f.finestra);
        const QImage attesa = f.semplice->grab().toImage();
        for (QScrollBar* b : {f.copiata, static_cast<QScrollBar*>(f.ferma)}) {
            EXPECT_EQ(PixelDiversi(b->grab().toImage(), attesa), 0);
            QImage immagine(b->size(), QImage::Format_ARGB32_Premultiplied);
            immagine.fill(SfondoProvaFasce);
            QImage dellaSemplice = immagine;
            b->render(&immagine);
            f.semplice->render(&dellaSemplice);
            EXPECT_EQ(PixelDiversi(immagine, dellaSemplice), 0);
        }
        // The screen untouched by those paints.
        EXPECT_EQ(PixelDiversi(SchermoDellaFinestra(&f.finestra), schermo), 0);
    }
}
