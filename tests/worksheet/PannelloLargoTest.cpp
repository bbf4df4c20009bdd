// The side panel widened over the sheet on a real bill: the drag strip's double click and drag,
// Esc in the article list and the worksheet's keys and clicks bringing it back, the article list
// kept in item order on the sheet's article, the wheel scrolling what lies under the pointer, and
// the pictures of the main window with the panel normal and widened.

#include "PannelloLateraleProva.h"

#include "core/Grafica.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

QLabel* StrisciaPannelloLargo(const ComputoConPannello& c)
{
    return c.f->findChild<QLabel*>(QStringLiteral("lbScorre"));
}

// A mouse event of the left button on the drag strip, at x pixels right of its middle.
void MousePannelloLargo(QLabel* striscia, QEvent::Type tipo, int x = 0)
{
    const QPoint punto = striscia->rect().center() + QPoint(x, 0);
    const Qt::MouseButton pulsante = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, punto, striscia->mapToGlobal(punto), pulsante, premuti, Qt::NoModifier);
    QApplication::sendEvent(striscia, &e);
    QApplication::processEvents();
}

void DoppioClicPannelloLargo(QLabel* striscia)
{
    MousePannelloLargo(striscia, QEvent::MouseButtonPress);
    MousePannelloLargo(striscia, QEvent::MouseButtonRelease);
    MousePannelloLargo(striscia, QEvent::MouseButtonDblClick);
    MousePannelloLargo(striscia, QEvent::MouseButtonRelease);
}

// Where the sheet's scroll bar and "?" stand, from the sheet window's left.
int BarraPannelloLargo(const ComputoConPannello& c)
{
    return c.foglio->findChild<QWidget*>(QStringLiteral("PicScrol"))->mapTo(c.foglio, QPoint(0, 0)).x();
}

int AiutoPannelloLargo(const ComputoConPannello& c)
{
    return c.foglio->findChild<QPushButton*>(QStringLiteral("cmdHelp"))->mapTo(c.foglio, QPoint(0, 0)).x();
}

// The scroll bar stands whole left of the panel, on screen.
void BarraVisibilePannelloLargo(const ComputoConPannello& c)
{
    QWidget* barra = c.foglio->findChild<QWidget*>(QStringLiteral("PicScrol"));
    const int destraBarra = barra->mapToGlobal(QPoint(barra->width(), 0)).x();
    const int sinistraPannello = c.f->PannelloLaterale()->mapToGlobal(QPoint(0, 0)).x();
    EXPECT_LE(destraBarra, sinistraPannello);
    EXPECT_GT(barra->mapToGlobal(QPoint(0, 0)).x(), c.f->AreaDocumenti()->mapToGlobal(QPoint(0, 0)).x());
}

void TastoListaPannelloLargo(QWidget* w, int tasto, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, m);
    QApplication::sendEvent(w, &premuto);
    QApplication::processEvents();
}

// A wheel notch at the middle of w, routed by the main window to the control under the pointer.
void RotellaPannelloLargo(const ComputoConPannello& c, QWidget* w, int notch)
{
    const QPoint globale = w->mapToGlobal(w->rect().center());
    const QPoint locale = c.f->mapFromGlobal(globale);
    QWheelEvent e(locale, globale, QPoint(), QPoint(0, 120 * notch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(c.f->windowHandle(), &e);
    QApplication::processEvents();
}

// The main window laid out at its size, the side panel beside the sheet.
void AssestaPannelloLargo()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(PannelloLargo, DoppioClicAllargaDellaLarghezzaDelleColonneERiporta)
{
    ComputoConPannello c("doppioclic");
    ASSERT_NE(c.foglio, nullptr);
    AssestaPannelloLargo();
    QLabel* striscia = StrisciaPannelloLargo(c);
    ASSERT_NE(striscia, nullptr);
    EXPECT_EQ(striscia->text(), QStringLiteral("Click e Trascina <->\noppure: DoppioClick o tasto ESC"));
    // The strip lies inside its frame, over it, and takes the mouse although the frame is disabled.
    auto* cornice = c.f->findChild<QPushButton*>(QStringLiteral("cmdScorre"));
    QWidget* picScorre = c.f->findChild<QWidget*>(QStringLiteral("picScorre"));
    ASSERT_NE(picScorre, nullptr);
    EXPECT_FALSE(cornice->isEnabled());
    EXPECT_TRUE(striscia->isEnabled());
    EXPECT_TRUE(cornice->geometry().contains(picScorre->geometry())) << cornice->geometry().width();
    EXPECT_GT(picScorre->height(), 0);

    const MisureFoglioPannello m = c.foglio->MisurePannello();
    ASSERT_GT(m.colonna1, 0);
    ASSERT_GT(m.colonna6, m.colonna1);
    QTableView* lista = c.Griglia();
    // 800 pixels are too few for the whole sheet: the panel keeps its least width over the sheet's
    // right edge, and widened it leaves the sheet up to its bar.
    for (const QSize misura : {QSize(800, 600), QSize(1280, 800)}) {
        c.f->resize(misura);
        AssestaPannelloLargo();
        const int libera = c.f->LarghezzaFoglio();
        const int normale = c.f->PannelloLaterale()->width();
        EXPECT_EQ(normale, std::max(libera, c.f->PannelloLaterale()->minimumSizeHint().width())) << misura.width();
        EXPECT_EQ(BarraPannelloLargo(c), m.colonna6);
        const int listaNormale = lista->width();
        const int testoNormale = c.f->TestoArticolo()->width();

        DoppioClicPannelloLargo(striscia);
        const int allargato = libera + m.colonna6 - m.colonna1;
        EXPECT_EQ(c.f->size(), misura);
        EXPECT_EQ(c.f->PannelloLaterale()->width(), allargato) << misura.width();
        EXPECT_EQ(c.f->LarghezzaFoglio(), libera);
        EXPECT_EQ(BarraPannelloLargo(c), m.colonna1);
        EXPECT_EQ(AiutoPannelloLargo(c), m.colonna1);
        BarraVisibilePannelloLargo(c);
        EXPECT_EQ(lista->width(), listaNormale + allargato - normale);
        EXPECT_EQ(c.f->TestoArticolo()->width(), testoNormale + allargato - normale);
        EXPECT_TRUE(cornice->geometry().contains(picScorre->geometry()));
        EXPECT_EQ(QApplication::focusWidget(), c.foglio->Foglio());

        // The second double click restores it, though its first press ends the block selection.
        DoppioClicPannelloLargo(striscia);
        EXPECT_EQ(c.f->PannelloLaterale()->width(), normale);
        EXPECT_EQ(BarraPannelloLargo(c), m.colonna6);
        EXPECT_EQ(AiutoPannelloLargo(c), m.colonna6);
        EXPECT_EQ(lista->width(), listaNormale);
    }
    const int normale = c.f->PannelloLaterale()->width();

    // A block marked on the sheet ends at the strip's press; the panel still widens.
    TastoPannello(c.foglio, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(c.foglio->Vista().BloccoSelezionato());
    DoppioClicPannelloLargo(striscia);
    EXPECT_FALSE(c.foglio->Vista().BloccoSelezionato());
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale + m.colonna6 - m.colonna1);

    // A larger main window keeps the panel widened over the sheet.
    c.f->resize(1400, 800);
    AssestaPannelloLargo();
    EXPECT_EQ(BarraPannelloLargo(c), m.colonna1);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), c.f->LarghezzaFoglio() + m.colonna6 - m.colonna1);
    BarraVisibilePannelloLargo(c);
}

TEST(PannelloLargo, TrascinamentoSegueIlPuntatoreConScattoEFoglioMinimo)
{
    ComputoConPannello c("trascina");
    ASSERT_NE(c.foglio, nullptr);
    c.f->resize(1280, 800);
    AssestaPannelloLargo();
    QLabel* striscia = StrisciaPannelloLargo(c);
    const MisureFoglioPannello m = c.foglio->MisurePannello();
    const int normale = c.f->PannelloLaterale()->width();
    const int scatto = TwipsInPixel(1000);

    // The edge follows the pointer leftwards; the label moves with the panel, the pointer's screen
    // position is what counts.
    MousePannelloLargo(striscia, QEvent::MouseButtonPress);
    const int xPremuto = striscia->mapToGlobal(striscia->rect().center()).x();
    auto muove = [&](int dx) {
        const QPoint globale(xPremuto + dx, striscia->mapToGlobal(striscia->rect().center()).y());
        const QPoint punto = striscia->mapFromGlobal(globale);
        QMouseEvent e(QEvent::MouseMove, punto, globale, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(striscia, &e);
        QApplication::processEvents();
    };
    muove(-100);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale + 100);
    EXPECT_EQ(BarraPannelloLargo(c), m.colonna6 - 100);
    BarraVisibilePannelloLargo(c);
    // Back to the right while well wider than normal: it narrows with the pointer.
    muove(-100 + 20);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale + 80);
    // Within the snap margin it goes back to normal at once, and never narrower.
    ASSERT_LT(80 - 20, scatto + 80);
    muove(-scatto + 10);
    muove(-scatto + 20);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale);
    EXPECT_EQ(BarraPannelloLargo(c), m.colonna6);
    muove(200);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale);
    // Far to the left the sheet keeps its narrowest width beside the panel, the main window its own.
    muove(-5000);
    const int minimo = BarraPannelloLargo(c);
    EXPECT_GE(minimo, TwipsInPixel(1000));
    EXPECT_LT(minimo, m.colonna1);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale + m.colonna6 - minimo);
    EXPECT_EQ(c.f->width(), 1280);
    BarraVisibilePannelloLargo(c);
    // Released, the pointer's moves leave the panel as it is.
    MousePannelloLargo(striscia, QEvent::MouseButtonRelease);
    const int lasciato = c.f->PannelloLaterale()->width();
    QMouseEvent libero(QEvent::MouseMove, QPointF(5, 5), striscia->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(striscia, &libero);
    QApplication::processEvents();
    EXPECT_EQ(c.f->PannelloLaterale()->width(), lasciato);
    // A double click on a panel dragged wider brings it back to normal.
    DoppioClicPannelloLargo(striscia);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale);
}

TEST(PannelloLargo, EscEChiamateDelFoglioRiportanoIlPannello)
{
    ComputoConPannello c("esc");
    ASSERT_NE(c.foglio, nullptr);
    c.f->resize(1280, 800);
    AssestaPannelloLargo();
    QLabel* striscia = StrisciaPannelloLargo(c);
    const int normale = c.f->PannelloLaterale()->width();
    const MisureFoglioPannello m = c.foglio->MisurePannello();
    struct Caso {
        const char* nome;
        std::function<void()> azione;
    };
    const Caso casi[] = {
        {"Esc nella lista", [&] { TastoListaPannelloLargo(c.Griglia(), Qt::Key_Escape); }},
        {"Esc sul foglio", [&] { TastoPannello(c.foglio, Qt::Key_Escape); }},
        {"Maiuscolo e Giù sul foglio", [&] { TastoPannello(c.foglio, Qt::Key_Down, Qt::ShiftModifier); }},
        {"fine del blocco", [&] { c.foglio->DeselezionaBlocco(); }},
        {"clic su Lung.",
         [&] {
             QLabel* etichetta = c.foglio->findChild<QLabel*>(QStringLiteral("Label1(0)"));
             QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), etichetta->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(etichetta, &e);
             QApplication::processEvents();
         }},
    };
    for (const Caso& caso : casi) {
        c.foglio->DeselezionaBlocco();
        DoppioClicPannelloLargo(striscia);
        ASSERT_EQ(c.f->PannelloLaterale()->width(), normale + m.colonna6 - m.colonna1) << caso.nome;
        caso.azione();
        QApplication::processEvents();
        EXPECT_EQ(c.f->PannelloLaterale()->width(), normale) << caso.nome;
        EXPECT_EQ(BarraPannelloLargo(c), m.colonna6) << caso.nome;
    }
    // Esc on a panel of normal width changes nothing, nor does the list's Esc reach the sheet.
    const int rigo = c.RigoCorrente();
    TastoListaPannelloLargo(c.Griglia(), Qt::Key_Escape);
    EXPECT_EQ(c.f->PannelloLaterale()->width(), normale);
    EXPECT_EQ(c.RigoCorrente(), rigo);
}

TEST(PannelloLargo, ListaInOrdineSullArticoloDelFoglio)
{
    ComputoConPannello c("ordine");
    ASSERT_NE(c.foglio, nullptr);
    AssestaPannelloLargo();
    QTableView* g = c.Griglia();
    auto* modello = static_cast<ModelloArticoliCapitolo*>(g->model());
    // The sheet on article 2; the list moved by hand to article 1 without sending the sheet there.
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1]);
    ASSERT_EQ(modello->Evidenziata(), 1);
    modello->Evidenzia(0);
    g->setCurrentIndex(modello->index(0, ColArticolo));

    DoppioClicPannelloLargo(StrisciaPannelloLargo(c));
    EXPECT_EQ(modello->Evidenziata(), 1);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(c.RigoCorrente(), RighiCodicePannello[1]);
    QStringList numeri;
    for (int r = 0; r < modello->rowCount(); ++r)
        numeri << modello->Cella(r, ColNumero).trimmed();
    EXPECT_EQ(numeri, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // The same on the way back, in the other chapter.
    c.foglio->ApreCapitolo(2);
    c.foglio->SelezionaRigoFoglio(RighiCodicePannello[2] + 1);
    modello->Evidenzia(0);
    g->setCurrentIndex(modello->index(0, ColArticolo));
    TastoListaPannelloLargo(g, Qt::Key_Escape);
    EXPECT_EQ(modello->Evidenziata(), 2);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(modello->Cella(2, ColNumero).trimmed(), QStringLiteral("6"));
}

// The wheel is Qt's own: it scrolls the control under the pointer, whichever has the focus.
TEST(PannelloLargo, RotellaScorreIlControlloSottoIlPuntatore)
{
    ComputoConPannello c("rotella");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* g = c.Griglia();
    QTableWidget* capitoli = c.f->ListaCapitoli();
    // Lists shorter than their rows.
    g->setFixedHeight(g->horizontalHeader()->height() + g->verticalHeader()->defaultSectionSize() + 4);
    capitoli->setFixedHeight(capitoli->rowHeight(0) + 4);
    c.f->resize(1280, 800);
    AssestaPannelloLargo();
    c.foglio->FuocoAlFoglio();
    QList<int> giriFoglio;
    QObject::connect(c.foglio->Foglio(), &FoglioDisegnato::RotellaGirata, c.foglio,
                     [&giriFoglio](int giro) { giriFoglio << giro; });
    const int evidenziata = static_cast<ModelloArticoliCapitolo*>(g->model())->Evidenziata();
    ASSERT_GT(g->verticalScrollBar()->maximum(), 0);
    ASSERT_GT(capitoli->verticalScrollBar()->maximum(), 0);

    RotellaPannelloLargo(c, g->viewport(), -1);
    EXPECT_GT(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(static_cast<ModelloArticoliCapitolo*>(g->model())->Evidenziata(), evidenziata);
    RotellaPannelloLargo(c, capitoli->viewport(), -1);
    EXPECT_GT(capitoli->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(giriFoglio.isEmpty());

    // Over the sheet (widened panel or not) the sheet takes it, one step a notch.
    RotellaPannelloLargo(c, c.foglio->Foglio(), -1);
    EXPECT_EQ(giriFoglio, QList<int>{-1});
    DoppioClicPannelloLargo(StrisciaPannelloLargo(c));
    RotellaPannelloLargo(c, c.foglio->Foglio(), 1);
    EXPECT_EQ(giriFoglio, (QList<int>{-1, 1}));
    EXPECT_EQ(QApplication::focusWidget(), c.foglio->Foglio());
}

// The main window with the panel normal and widened at both screen sizes, saved where
// VELMIRAN_SCHERMATE says (the test folder otherwise).
TEST(PannelloLargo, Schermate)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    ComputoConPannello c("schermate");
    ASSERT_NE(c.foglio, nullptr);
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        c.f->resize(misura);
        QApplication::processEvents();
        for (const char* stato : {"normale", "largo"}) {
            c.foglio->ScriveFoglio(true);
            QApplication::processEvents();
            if (QByteArray(stato) == "largo")
                BarraVisibilePannelloLargo(c);
            EXPECT_TRUE(c.f->grab().save(cartella
                                         + QStringLiteral("/pannello-%1-%2x%3.png")
                                               .arg(QString::fromLatin1(stato))
                                               .arg(misura.width())
                                               .arg(misura.height())));
            DoppioClicPannelloLargo(StrisciaPannelloLargo(c));
        }
    }
}
