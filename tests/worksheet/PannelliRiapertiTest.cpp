// The texts around the sheet (status panels, totals, the amount strip, the chapter labels, the
// row counter, both lists of the side panel, the article text and the partial sums) after writes
// and moves made in a window that has long been open (its engine and its list keep what they
// derived from the bill), against the same bill saved and opened afresh, moved to the same row
// in turns of their own.

#include "PannelloLateraleProva.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/PixelProva.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ModelloArticoliCapitolo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {

// What the window shows of the bill beside the sheet, one "where: text" a line.
QStringList TestiAttornoAlFoglio(ComputoConPannello& c)
{
    QStringList t;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14})
        t << QStringLiteral("Pannello(%1): ").arg(i) + c.f->Pannello(i)->text();
    for (int i = 1; i <= 4; ++i) {
        const auto* l = c.foglio->findChild<QLabel*>(QStringLiteral("StatusBar1(%1)").arg(i));
        t << QStringLiteral("StatusBar1(%1): ").arg(i) + (l ? l->text() : QStringLiteral("(manca)"));
    }
    for (int i = 0; i < 4; ++i) {
        const auto* l = c.foglio->findChild<QLabel*>(QStringLiteral("lbSUB(%1)").arg(i));
        t << QStringLiteral("lbSUB(%1): ").arg(i) + (l ? l->text() : QStringLiteral("(manca)"));
    }
    const auto* contatore = c.foglio->findChild<QLabel*>(QStringLiteral("lbContatore"));
    t << QStringLiteral("contatore: ") + (contatore ? contatore->text() : QStringLiteral("(manca)"));
    const QTableWidget* capitoli = c.f->ListaCapitoli();
    t << QStringLiteral("capitolo scelto: %1 di %2").arg(capitoli->currentRow()).arg(capitoli->rowCount());
    t << QStringLiteral("capitoli scorsi a %1").arg(capitoli->verticalScrollBar()->value());
    for (int r = 0; r < capitoli->rowCount(); ++r)
        t << QStringLiteral("capitolo %1: ").arg(r) + capitoli->item(r, 0)->text();
    const QTableView* g = c.Griglia();
    const auto* m = static_cast<const ModelloArticoliCapitolo*>(g->model());
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int col = 0; col < m->columnCount(); ++col)
            if (!g->isColumnHidden(col))
                celle << m->index(r, col).data().toString();
        t << QStringLiteral("articolo %1: ").arg(r) + celle.join(QLatin1Char('|'));
    }
    t << QStringLiteral("evidenziata %1, corrente %2").arg(m->Evidenziata()).arg(g->currentIndex().row());
    t << QStringLiteral("articoli scorsi a %1, %2")
             .arg(g->verticalScrollBar()->value())
             .arg(g->horizontalScrollBar()->value());
    t << QStringLiteral("testo: ") + c.f->TestoArticolo()->toPlainText();
    t << QStringLiteral("somme: ") + c.f->SommeParziali()->text();
    return t;
}

// The bill saved, its window closed and the bill opened again from the menu, then moved to
// chapter k and row r, each step in a turn of its own.
void RiapreAlRigo(ComputoConPannello& c, int k, int r)
{
    QString errore;
    ASSERT_TRUE(c.foglio->SalvaComputo(&errore)) << errore.toStdString();
    StatiComputo(1).Modificato = 0;
    ASSERT_TRUE(c.foglio->close());
    QApplication::processEvents();
    c.f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    QApplication::processEvents();
    c.foglio = dynamic_cast<FrmDati*>(FinestreComputo(SlotCorrente).data());
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    c.foglio->ApreCapitolo(k);
    QApplication::processEvents();
    c.foglio->SelezionaRigoFoglio(r);
    QApplication::processEvents();
    ASSERT_EQ(c.foglio->Dati().CapitoloAttivo, k);
    ASSERT_EQ(c.RigoCorrente(), r);
}

TEST(PannelliRiaperti, OgniPassoComeLoStessoComputoRiaperto)
{
    ComputoConPannello c("pannelliriaperti");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    auto voci = [&]() -> TabellaVoci& { return c.foglio->Motore().voci; };
    auto prima2 = [&] { return c.foglio->Dati().UltimoArticoloCapitolo.value(1) + 1; };
    const struct {
        const char* caso;
        std::function<void()> fa;
    } casi[] = {
        // A row taken away or added changes the side panel's width in the same turn as the area's
        // scroll bars: the panel and the main window once grew without end there.
        {"rigo di misura tolto (Ctrl+Y)",
         [&] {
             c.foglio->ApreCapitolo(1);
             QApplication::processEvents();
             c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
             TastoPannello(c.foglio, Qt::Key_Y, Qt::ControlModifier);
         }},
        {"rigo aggiunto (Invio)",
         [&] {
             c.foglio->ApreCapitolo(1);
             QApplication::processEvents();
             c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
             TastoPannello(c.foglio, Qt::Key_Return);
         }},
        {"capitolo aperto e Ctrl+Fine nello stesso giro",
         [&] {
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
         }},
        {"capitolo cambiato e ritorno nello stesso giro",
         [&] {
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_Down);
             c.foglio->ApreCapitolo(1);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
             TastoPannello(c.foglio, Qt::Key_Up);
         }},
        {"cella scritta nel capitolo 1, poi il capitolo 2",
         [&] {
             c.foglio->ApreCapitolo(1);
             QApplication::processEvents();
             c.foglio->SelezionaRigoFoglio(RighiCodicePannello[1] + 1);
             ASSERT_TRUE(BatteLunghezzaPannello(c.foglio, '7'));
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
         }},
        {"prezzi cambiati in entrambi i capitoli",
         [&] {
             for (ColonnaVoce colonna : {ColPrezzoTariffa, ColPrezzo}) {
                 voci().ImpostaCella(1, colonna, QStringLiteral("12.00"));
                 voci().ImpostaCella(prima2(), colonna, QStringLiteral("77.00"));
             }
             c.foglio->RicalcolaSub(1, false);
             c.foglio->RicalcolaSub(2, false);
             TastoPannello(c.foglio, Qt::Key_Up);
         }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        // The window moved about first, in turns of their own: every row and amount learnt.
        for (int k : {2, 1}) {
            c.foglio->ApreCapitolo(k);
            QApplication::processEvents();
            TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            TastoPannello(c.foglio, Qt::Key_Home, Qt::ControlModifier);
            QApplication::processEvents();
        }
        const int larghezza = c.f->width();
        caso.fa();
        const QStringList visti = TestiAttornoAlFoglio(c);
        QApplication::processEvents();
        EXPECT_EQ(c.f->width(), larghezza) << "finestra principale allargata";
        EXPECT_EQ(TestiAttornoAlFoglio(c), visti) << "cambiati al giro dopo";
        const int k = c.foglio->Dati().CapitoloAttivo;
        const int r = c.RigoCorrente();
        RiapreAlRigo(c, k, r);
        EXPECT_EQ(TestiAttornoAlFoglio(c), visti);
    }
}

TEST(PannelliRiaperti, PrimaPitturaDopoLApertura)
{
    // File > Apre on the main window shown and laid out (as the user opens a bill): the side
    // panel takes the width the sheet leaves while the main window lays itself out, and the
    // first frame after the open already shows it where the next turns leave it.
    ComputoConPannello c("primapittura");
    ASSERT_NE(c.foglio, nullptr);
    StatiComputo(1).Modificato = 0;
    ASSERT_TRUE(c.foglio->close());
    QWidget* pannello = c.f->PannelloLaterale();
    // Another width than the open gives it, laid out and painted before the open.
    pannello->setFixedWidth(pannello->width() - 40);
    SchermoDellaFinestra(c.f.get());
    c.f->findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    const QImage prima = SchermoDellaFinestra(c.f.get());
    const QRect geometria = pannello->geometry();
    c.foglio = dynamic_cast<FrmDati*>(FinestreComputo(SlotCorrente).data());
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    QString dove;
    EXPECT_EQ(PixelDiversi(prima, SchermoDellaFinestra(c.f.get()), &dove), 0) << dove.toStdString();
    EXPECT_EQ(pannello->geometry(), geometria);
    EXPECT_NE(pannello->width(), 0);
}

// The chapter list shorter than its rows, one chapter in sight. The sheet moves its current
// cell without the focus (the view's answer taken over: a scroll only to a chapter out of
// sight, no repaint of the two cells beyond the rows the selection repaints); a click and the
// focus leave it to the view. After each step the chapter in sight is the current one, as the
// view's own scroll leaves it, and the screen is the list painted whole.
TEST(PannelliRiaperti, ListaCapitoliCortaMostraIlCapitoloCorrente)
{
    ComputoConPannello c("capitolicorti");
    ASSERT_NE(c.foglio, nullptr);
    FermaCaretPannello(c.foglio);
    QTableWidget* capitoli = c.f->ListaCapitoli();
    capitoli->setFixedHeight(capitoli->rowHeight(0) + 4);
    c.f->resize(1280, 800);
    QWidget* finestra = c.f.get();
    SchermoDellaFinestra(finestra);
    ASSERT_GT(capitoli->verticalScrollBar()->maximum(), 0);
    auto clic = [&](int riga) {
        const QPoint punto = capitoli->visualRect(capitoli->model()->index(riga, 0)).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent evento(tipo, punto, capitoli->viewport()->mapToGlobal(punto), Qt::LeftButton,
                               tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(capitoli->viewport(), &evento);
        }
    };
    const struct {
        const char* caso;
        std::function<void()> fa;
        int capitolo;
    } casi[] = {
        {"capitolo 2 dal foglio", [&] { c.foglio->ApreCapitolo(2); }, 2},
        {"capitolo 1 con Ctrl+Pagina su", [&] { TastoPannello(c.foglio, Qt::Key_PageUp, Qt::ControlModifier); }, 1},
        {"capitolo 2 e Ctrl+Fine nello stesso giro",
         [&] {
             c.foglio->ApreCapitolo(2);
             TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
         },
         2},
        {"capitolo 1 e ritorno al 2 nello stesso giro",
         [&] {
             c.foglio->ApreCapitolo(1);
             c.foglio->ApreCapitolo(2);
         },
         2},
        {"capitolo 1 scelto con un clic, la lista scorsa prima",
         [&] {
             capitoli->verticalScrollBar()->setValue(0);
             clic(0);
         },
         1},
        {"capitolo 2 dal foglio con la lista scorsa al capitolo 2",
         [&] {
             capitoli->verticalScrollBar()->setValue(1);
             SchermoDellaFinestra(finestra);
             c.foglio->ApreCapitolo(2);
         },
         2},
        {"capitolo 1 dal foglio, la lista col fuoco",
         [&] {
             capitoli->setFocus();
             c.foglio->ApreCapitolo(1);
         },
         1},
    };
    // The same steps with the list given the focus first: the view's own answer, the reference.
    auto giro = [&](bool colFuoco) {
        QStringList visti;
        c.foglio->ApreCapitolo(1);
        capitoli->verticalScrollBar()->setValue(0);
        c.foglio->FuocoAlFoglio();
        SchermoDellaFinestra(finestra);
        for (const auto& caso : casi) {
            SCOPED_TRACE(std::string(caso.caso) + (colFuoco ? " (col fuoco)" : ""));
            if (colFuoco)
                capitoli->setFocus();
            caso.fa();
            EXPECT_EQ(c.foglio->Dati().CapitoloAttivo, caso.capitolo);
            EXPECT_EQ(capitoli->currentRow(), caso.capitolo - 1);
            visti << QStringLiteral("%1: corrente %2, scorsa a %3, %4")
                         .arg(QString::fromUtf8(caso.caso))
                         .arg(capitoli->currentRow())
                         .arg(capitoli->verticalScrollBar()->value())
                         .arg(capitoli->horizontalScrollBar()->value());
            const QImage schermo = SchermoDellaFinestra(finestra);
            capitoli->viewport()->repaint();
            QString dove;
            EXPECT_EQ(PixelDiversi(schermo, SchermoDellaFinestra(finestra), &dove), 0) << dove.toStdString();
            if (!colFuoco)
                c.foglio->FuocoAlFoglio();
            SchermoDellaFinestra(finestra);
        }
        return visti;
    };
    const QStringList dalFoglio = giro(false);
    EXPECT_EQ(dalFoglio, giro(true));
    // The list did scroll along the way.
    EXPECT_TRUE(dalFoglio.join(QLatin1Char('\n')).contains(QStringLiteral("scorsa a 0")));
    EXPECT_FALSE(dalFoglio.filter(QRegularExpression(QStringLiteral("scorsa a [1-9]"))).isEmpty());
}

} // namespace
