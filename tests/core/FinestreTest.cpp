/*
 * Checks the button bar that ImpostaBarraPulsanti builds around cmdOK(0), and the helpers that
 * place windows, park them, search lists and fit controls. The bar tests first call the function
 * with Costruisce, then drive the same dialog through the other modes and read the result from
 * captions, geometry and ModificheDaSalvare. Sizes cross between twips and pixels, and the
 * expected values imply 15 twips to a pixel. Some state lives outside the widgets: EditorAttivo,
 * AreaLavoro, the scripted answers in Prova() and the list behind ListaOrdinamento(), so a test
 * sets or clears what it relies on.
 */
#include "core/finestre/BarraPulsanti.h"
#include "core/finestre/Finestre.h"
#include "core/Grafica.h"
#include "core/Liste.h"
#include "core/StatoProgramma.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A dialog with cmdOK(0) placed by position at the top, as the stored layouts have it.
struct DialogoBarra {
    QDialog dialogo;
    // Owned by dialogo, its Qt parent, so the fixture never deletes it.
    QPushButton* b0;
    DialogoBarra()
    {
        dialogo.resize(TwipsInPixel(9000), 300);
        b0 = new QPushButton(QStringLiteral("&Chiude"), &dialogo);
        b0->setObjectName(QStringLiteral("cmdOK(0)"));
        // Starts near the left edge, so the position checks pass only if Costruisce really moves
        // the button to the right.
        b0->setGeometry(10, 5, 80, 25);
    }
    // Looks the button up at each call, because buttons 1 to 3 do not exist until Costruisce has
    // run.
    QPushButton* B(int i) { return PulsanteBarra(&dialogo, i); }
};

} // namespace

TEST(BarraPulsanti, CostruzionePerPosizione)
{
    DialogoBarra d;
    EXPECT_EQ(ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::Costruisce), 0);
    ASSERT_NE(d.B(1), nullptr);
    ASSERT_NE(d.B(2), nullptr);
    // The fourth button is made only when a caption is passed, as the second dialog below does.
    EXPECT_EQ(d.B(3), nullptr);
    const int sw = d.dialogo.width();
    // QRect::right() is x + width - 1, so the + 1 here and below gives the first pixel past the
    // button.
    EXPECT_EQ(d.b0->geometry().right() + 1, sw); // the first button ends at the right edge
    EXPECT_EQ(d.b0->x(), sw - TwipsInPixel(1600));
    EXPECT_EQ(d.B(1)->geometry().right() + 1 + TwipsInPixel(20), d.b0->x());
    EXPECT_EQ(d.B(2)->geometry().right() + 1 + TwipsInPixel(20), d.B(1)->x());
    EXPECT_EQ(d.B(1)->y(), d.b0->y());
    EXPECT_EQ(d.b0->text(), QStringLiteral("Chiude"));
    EXPECT_EQ(d.B(1)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(d.B(2)->text(), QStringLiteral("Salva"));
    // Annulla starts disabled because there is nothing to undo yet; Modificato enables it.
    EXPECT_FALSE(d.B(1)->isEnabled());
    EXPECT_FALSE(ModificheDaSalvare(&d.dialogo));

    DialogoBarra q;
    ImpostaBarraPulsanti(&q.dialogo, BarraPulsanti::Costruisce, QStringLiteral("Stampa"), 1500);
    ASSERT_NE(q.B(3), nullptr);
    EXPECT_EQ(q.B(3)->text(), QStringLiteral("Stampa"));
    EXPECT_EQ(q.B(3)->width(), TwipsInPixel(1500));
    EXPECT_EQ(q.B(3)->geometry().right() + 1, q.B(2)->x()); // touching the third
    q.dialogo.resize(q.dialogo.width() + 100, 300);
    // With Ridispone the number is the right margin in twips, whereas with Costruisce it was the
    // width of the fourth button.
    ImpostaBarraPulsanti(&q.dialogo, BarraPulsanti::Ridispone, QString(), 50);
    EXPECT_EQ(q.b0->geometry().right() + 1, q.dialogo.width() - TwipsInPixel(50));
    // Laying out again puts the 20 twip gap before the fourth button too, which Costruisce had
    // left touching its neighbour.
    EXPECT_EQ(q.B(3)->geometry().right() + 1 + TwipsInPixel(20), q.B(2)->x());
}

TEST(BarraPulsanti, ModificatoInvariatoEConferma)
{
    DialogoBarra d;
    ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::Costruisce);
    ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::Modificato);
    EXPECT_EQ(d.b0->text(), QStringLiteral("Salva e Chiude"));
    EXPECT_TRUE(d.B(1)->isEnabled());
    EXPECT_TRUE(ModificheDaSalvare(&d.dialogo));
    // A caption passed with Modificato replaces the default "Salva e Chiude", even when the dialog
    // is already marked as changed.
    ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::Modificato, QStringLiteral("Registra e Chiude"));
    EXPECT_EQ(d.b0->text(), QStringLiteral("Registra e Chiude"));

    // While the cell editor places its box nothing changes.
    EditorAttivo = true;
    ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::Invariato);
    // The flag is global: left true, it would make the next Invariato call do nothing as well.
    EditorAttivo = false;
    EXPECT_TRUE(ModificheDaSalvare(&d.dialogo));
    ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::Invariato);
    EXPECT_FALSE(ModificheDaSalvare(&d.dialogo));
    EXPECT_EQ(d.b0->text(), QStringLiteral("Chiude"));

    // The answers are used up in order, one for each question: No gives 7 in the first call, Yes
    // gives 6 in the second.
    Prova().risposte = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_EQ(ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::ConfermaAnnulla), 7);
    EXPECT_EQ(ImpostaBarraPulsanti(&d.dialogo, BarraPulsanti::ConfermaAnnulla), 6);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Sicuro di volere annullare TUTTE le modifiche apportate dall'ultimo salvataggio (se "
                             "eseguito) ?"));
    EXPECT_EQ(Prova().messaggi[0].pulsanti, QMessageBox::Yes | QMessageBox::No);
}

TEST(BarraPulsanti, DentroUnLayout)
{
    QDialog dialogo;
    auto* riga = new QHBoxLayout(&dialogo);
    riga->addStretch();
    auto* b0 = new QPushButton(QStringLiteral("Chiude"));
    b0->setObjectName(QStringLiteral("cmdOK(0)"));
    // Adding b0 to the layout also makes it a child of the dialog, since it was created without a
    // parent.
    riga->addWidget(b0);
    ImpostaBarraPulsanti(&dialogo, BarraPulsanti::Costruisce, QStringLiteral("?"), 400);
    ASSERT_NE(PulsanteBarra(&dialogo, 3), nullptr);
    // Laid leftwards from cmdOK(0): ? Salva Annulla Chiude.
    EXPECT_EQ(riga->indexOf(PulsanteBarra(&dialogo, 3)), 1);
    EXPECT_EQ(riga->indexOf(PulsanteBarra(&dialogo, 2)), 2);
    EXPECT_EQ(riga->indexOf(PulsanteBarra(&dialogo, 1)), 3);
    // b0 was at index 1, after the stretch; three buttons inserted before it push it to 4, and the
    // stretch keeps index 0.
    EXPECT_EQ(riga->indexOf(b0), 4);
}

TEST(Finestre, PosizioneLimitata)
{
    const QSize schermo(1000, 800);
    // 10% on the screen on the left goes back to a quarter.
    EXPECT_EQ(PosizioneLimitata(QRect(-360, 100, 400, 300), schermo), QPoint(-300, 100));
    // Only 50 of the 400 pixels would show on the right, so x moves back to 900, where a quarter
    // (100) is visible.
    EXPECT_EQ(PosizioneLimitata(QRect(950, 100, 400, 300), schermo), QPoint(900, 100));
    // One pixel above the top is tolerated; from -2 the window is brought down to 0.
    EXPECT_EQ(PosizioneLimitata(QRect(10, -1, 400, 300), schermo), QPoint(10, -1));
    EXPECT_EQ(PosizioneLimitata(QRect(10, -2, 400, 300), schermo), QPoint(10, 0));
    // At the bottom half the height must stay visible: 800 - 300 / 2 = 650.
    EXPECT_EQ(PosizioneLimitata(QRect(10, 700, 400, 300), schermo), QPoint(10, 650));

    QWidget genitore;
    genitore.resize(1000, 800);
    auto* etichetta = new QWidget(&genitore);
    etichetta->setGeometry(-360, -5, 400, 300);
    LimitaPosizione(etichetta);
    // The same limits, with the parent's 1000 x 800 size taking the place of the screen.
    EXPECT_EQ(etichetta->pos(), QPoint(-300, 0));
}

TEST(Finestre, CentraEAreaDiLavoro)
{
    QWidget w;
    w.resize(300, 200);
    CentraForm(&w);
    // Centring uses the whole screen, while AreaLavoro below is taken from the available area,
    // which leaves out panels and taskbars.
    const QRect s = w.screen()->geometry();
    EXPECT_EQ(w.pos(), QPoint(s.x() + s.width() / 2 - 150, s.y() + s.height() / 2 - 100));
    CentraForm(&w, 150, -150);
    // The offsets are in twips: 150 and -150 move the window by 10 pixels right and up.
    EXPECT_EQ(w.pos(), QPoint(s.x() + s.width() / 2 - 150 + 10, s.y() + s.height() / 2 - 100 - 10));

    CalcolaAreaLavoro();
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(AreaLavoro.width, PixelInTwips(a.width()));
    EXPECT_EQ(AreaLavoro.height, PixelInTwips(a.height()));
}

TEST(Finestre, FuoriSchermoETornaDovEra)
{
    QWidget w;
    w.setGeometry(120, 80, 200, 100);
    w.show();
    const QPoint prima = w.pos();
    AlternaFuoriSchermo(&w);
    EXPECT_TRUE(FuoriSchermo(&w));
    EXPECT_FALSE(w.isVisible());
    // Another window parked meanwhile keeps its own place.
    QWidget altra;
    altra.setGeometry(300, 300, 50, 50);
    altra.show();
    const QPoint primaAltra = altra.pos();
    AlternaFuoriSchermo(&altra);
    // The windows come back in a different order from a stack's, so each position must be kept by
    // window and not as one last value.
    AlternaFuoriSchermo(&w);
    EXPECT_FALSE(FuoriSchermo(&w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pos(), prima);
    AlternaFuoriSchermo(&altra);
    EXPECT_EQ(altra.pos(), primaAltra);

    // A modal dialog stays in its loop: it turns invisible instead of hiding.
    QDialog d;
    d.setModal(true);
    d.show();
    AlternaFuoriSchermo(&d);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowOpacity(), 0.0);
    AlternaFuoriSchermo(&d);
    EXPECT_EQ(d.windowOpacity(), 1.0);
}

TEST(Finestre, PrimoPianoEPulsantiDellaFinestra)
{
    QDialog d;
    d.show();
    SempreInPrimoPiano(&d, true);
    // Changing window flags hides a widget in Qt, so this checks that the helper shows it again.
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    SempreInPrimoPiano(&d, false);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    RimuoveControlBox(&d, QStringLiteral("1"), 1, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(Finestre, TabStopClessidraEBarra)
{
    QWidget w;
    auto* b = new QPushButton(&w);
    auto* c = new QComboBox(&w);
    auto* l = new QWidget(&w);
    DisattivaTabStop(&w);
    EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(c->focusPolicy() & Qt::TabFocus);
    // A widget that took no focus must not gain click focus from the call.
    EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);

    {
        CursoreAttesa attesa;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        attesa.Fine();
        // Fine may be called again, and the destructor still runs at the end of the block; no
        // override cursor may remain after either.
        attesa.Fine();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_GT(wBarScroll(), 0);
    EXPECT_EQ(wBarScroll() % TwipsPerPixel, 0);
}

TEST(Finestre, ScorrimentoOrizzontaleDelleListe)
{
    QListWidget lista;
    int w = 1500;
    ImpostaScorrimentoLista(&lista, w, false);
    // w is passed by reference and comes back converted: 1500 twips become 100 pixels.
    EXPECT_EQ(w, 100);
    w = 3000;
    ImpostaScorrimentoLista(&lista, w, false);
    w = 0;
    // The width from the earlier call is remembered: 3000 twips are 200 pixels, plus 50 makes 250.
    EXPECT_EQ(ImpostaScorrimentoLista(&lista, w, true), 250);
    // Apply calls with no new text widen by 50 pixels each.
    EXPECT_EQ(ImpostaScorrimentoLista(&lista, w, true), 300);
    EXPECT_EQ(ImpostaScorrimentoLista(&lista, w, true), 350);
}

TEST(Finestre, ListeEValuta)
{
    QListWidget lista;
    EXPECT_EQ(TrovaVoceLista(&lista, QStringLiteral("sa")), -1);
    lista.addItems({QStringLiteral("Progetto01"), QStringLiteral("SAL_01")});
    // Selects a row so that the check after the search can show that the selection was cleared.
    lista.setCurrentRow(0);
    // The match ignores case and accepts the beginning of an entry: "sa" finds "SAL_01" in row 1.
    EXPECT_EQ(TrovaVoceLista(&lista, QStringLiteral("sa")), 1);
    EXPECT_TRUE(lista.selectedItems().isEmpty());
    EXPECT_EQ(TrovaVoceLista(&lista, QStringLiteral("Var")), -1);
    EXPECT_EQ(
        TrovaVoceLista(QStringList{QStringLiteral("Euro/A.01/mq"), QStringLiteral("3")}, QStringLiteral("euro/a.01")),
        0);

    QComboBox valute;
    valute.addItems({QStringLiteral("Euro"), QStringLiteral("Lire")});
    SelezionaValuta(&valute, QStringLiteral("Lire"));
    EXPECT_EQ(valute.currentIndex(), 1);
    SelezionaValuta(&valute, QStringLiteral("Dollari"));
    // An unknown currency leaves the choice alone; starting from index 1 tells this apart from a
    // fall back to the first entry.
    EXPECT_EQ(valute.currentIndex(), 1);
    SelezionaValuta(&valute, QStringLiteral("Euro"));
    EXPECT_EQ(valute.currentIndex(), 0);

    QWidget finestra;
    finestra.resize(600, 400);
    auto* pannello = new QWidget(&finestra);
    pannello->resize(200, 30);
    int scala = 0;
    AdattaControllo(scala, 10, 40, pannello);
    // A scale of 0 is filled in with the window's width.
    EXPECT_EQ(scala, 600);
    // The panel keeps its 200 pixel width and ends at the right edge, so x = 600 - 200 = 400; top
    // and height come from the arguments.
    EXPECT_EQ(pannello->geometry(), QRect(400, 10, 200, 40));
}

TEST(Liste, ListaOrdinataSenzaMaiuscole)
{
    ListaOrdinata l;
    for (const char* t : {"beta", "Alfa", "gamma", "alfa", "Beta2", "ALFA"})
        l.Aggiunge(QString::fromUtf8(t));
    // Entries that differ only in case are all kept, in the order they were added.
    EXPECT_EQ(l.Voci(), (QStringList{"Alfa", "alfa", "ALFA", "beta", "Beta2", "gamma"}));
    l.Rimuove(0);
    EXPECT_EQ(l.Conta(), 5);
    // Each call returns the same shared list, so it is emptied before use in case it already holds
    // entries.
    ListaOrdinamento().Svuota();
    ListaOrdinamento().Aggiunge(QStringLiteral("z"));
    ListaOrdinamento().Aggiunge(QStringLiteral("a"));
    EXPECT_EQ(ListaOrdinamento().Voce(0), QStringLiteral("a"));
}
