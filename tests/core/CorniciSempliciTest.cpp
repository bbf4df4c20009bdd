// Scroll-area frames filled as four lines: every pixel the same as the application's style
// strokes them, for frames of several sizes, states and palettes, at an offset as in a window's
// backing store; small frames and painters the short way cannot serve are the style's own.

#include "core/finestre/CorniciSemplici.h"
#include "supporto/PixelProva.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Paints one frame on a fresh image through the style given. The image is 9 pixels wider and 7
// higher than the frame, and the painter starts at (3, 2), so an unscaled frame has a margin on
// every side where a stray line would show up in the comparison.
QImage DipintoCorniciSemplici(const QStyle& stile, const QStyleOption& o, const std::function<void(QPainter&)>& prepara)
{
    QImage immagine(o.rect.size() + QSize(9, 7), QImage::Format_ARGB32_Premultiplied);
    // A known opaque ground: where a see-through frame blends with it, the result can be compared
    // too.
    immagine.fill(QColor(67, 196, 196));
    QPainter p(&immagine);
    p.translate(3, 2);
    // Applied after the offset, so a change of position adds to it and a scale leaves the offset
    // itself as it is.
    prepara(p);
    stile.drawPrimitive(QStyle::PE_Frame, &o, &p, nullptr);
    return immagine;
}

} // namespace

TEST(CorniciSemplici, ComeLoStile)
{
    QStyle* semplici = StileCorniciSemplici();
    ASSERT_NE(semplici, nullptr);
    // A second instance of the application's style, made by name, gives the pixels to match. The
    // factory returns null for a name it does not know, hence the check.
    const std::unique_ptr<QStyle> proprio(QStyleFactory::create(QApplication::style()->name()));
    ASSERT_NE(proprio, nullptr);
    QPalette scura = QApplication::palette();
    scura.setColor(QPalette::Window, QColor(40, 60, 90));
    QPalette trasparente = QApplication::palette();
    trasparente.setColor(QPalette::Window, QColor(200, 30, 30, 120));
    // Two opaque palettes and one whose window colour has an alpha of 120, which the short way is
    // not required to serve.
    const QPalette tavolozze[] = {QApplication::palette(), scura, trasparente};
    const QStyle::State stati[] = {QStyle::State_Enabled, QStyle::State_None,
                                   QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Sunken};
    // Sizes on both sides of the limit of three pixels: 3x90 is just within it, 1x1 below.
    const QSize misure[] = {{6, 6}, {7, 40}, {300, 200}, {1000, 30}, {5, 5}, {3, 90}, {1, 1}};
    struct Pittore {
        const char* nome;
        std::function<void(QPainter&)> prepara;
        // Whether the painter's state allows the short way: moves by whole pixels do; half a
        // pixel, a scale, smoothing and opacity do not.
        bool corto;
    };
    const Pittore pittori[] = {
        {"semplice", [](QPainter&) {}, true},
        {"spostato", [](QPainter& p) { p.translate(1, 4); }, true},
        {"mezzo pixel", [](QPainter& p) { p.translate(0.5, 0); }, false},
        {"ingrandito", [](QPainter& p) { p.scale(2, 2); }, false},
        {"smussato", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }, false},
        {"trasparente", [](QPainter& p) { p.setOpacity(0.5); }, false},
    };
    // Every combination is tried: 3 palettes, 3 states, 7 sizes and 6 painters make 378 pairs of
    // images.
    for (const QPalette& tavolozza : tavolozze)
        for (const QStyle::State stato : stati)
            for (const QSize& misura : misure)
                for (const Pittore& pittore : pittori) {
                    QStyleOption o;
                    o.palette = tavolozza;
                    o.state = stato;
                    o.rect = QRect(QPoint(0, 0), misura);
                    // Read before both paintings: the count must then grow by exactly the one
                    // frame drawn through the short style.
                    const long long prima = CorniciSempliciRiempite();
                    QString primo;
                    EXPECT_EQ(PixelDiversi(DipintoCorniciSemplici(*semplici, o, pittore.prepara),
                                           DipintoCorniciSemplici(*proprio, o, pittore.prepara), &primo),
                              0)
                        << tavolozza.window().color().name(QColor::HexArgb).toStdString() << " " << int(stato) << " "
                        << misura.width() << "x" << misura.height() << " " << pittore.nome << " "
                        << primo.toStdString();
                    // The opaque frames of three pixels and more are filled the short way.
                    const bool corto = pittore.corto && misura.width() >= 3 && misura.height() >= 3
                        && tavolozza.window().color().alpha() == 255;
                    // For example, 3x90 with the "spostato" painter and an opaque palette must add
                    // one to the count, while 1x1 must add none. A see-through palette with a
                    // painter and a size that would do falls in neither branch: there only the
                    // pixels are compared.
                    if (corto) {
                        EXPECT_EQ(CorniciSempliciRiempite(), prima + 1)
                            << misura.width() << "x" << misura.height() << " " << pittore.nome;
                    } else if (!pittore.corto || misura.width() < 3 || misura.height() < 3) {
                        EXPECT_EQ(CorniciSempliciRiempite(), prima)
                            << misura.width() << "x" << misura.height() << " " << pittore.nome;
                    }
                }
}

TEST(CorniciSemplici, FinestraComeSenza)
{
    // A pane and a list on screen, with the frames filled and without: same pixels.
    auto costruisce = [](bool semplici) {
        auto w = std::make_unique<QWidget>();
        w->resize(400, 260);
        auto* pannello = new QPlainTextEdit(QStringLiteral("Testo di prova\nseconda riga"), w.get());
        pannello->setGeometry(4, 4, 250, 200);
        auto* lista = new QTableWidget(20, 2, w.get());
        lista->setGeometry(260, 4, 130, 240);
        if (semplici) {
            CorniciSemplici(w.get());
            // The call is made on the window, but the style is expected on the pane inside it.
            EXPECT_EQ(pannello->style(), StileCorniciSemplici());
        }
        return w;
    };
    auto solita = costruisce(false);
    solita->show();
    const QImage attesa = SchermoDellaFinestra(solita.get());
    // The first window is gone before the second is shown, so the two are never on screen
    // together.
    solita.reset();
    auto semplice = costruisce(true);
    semplice->show();
    // Taken after show(), so that only frames filled from here on are counted.
    const long long prima = CorniciSempliciRiempite();
    const QImage vista = SchermoDellaFinestra(semplice.get());
    ASSERT_FALSE(attesa.isNull());
    QString primo;
    EXPECT_EQ(PixelDiversi(vista, attesa, &primo), 0) << primo.toStdString();
    // One frame for the pane and one for the list; more are accepted, since a widget may be
    // painted more than once.
    EXPECT_GE(CorniciSempliciRiempite() - prima, 2);
}
