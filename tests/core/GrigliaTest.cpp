/*
 * Exercises the grid widget GrigliaFlex and the row and column helpers that work on a grid. Most
 * helper tests use GrigliaMemoria, which needs no window, while those on scrolling, the wheel and
 * the fitted height show a real widget. Row and column numbers count the fixed ones, so with one
 * fixed row the first scrolled row is 1. Many helpers take their arguments by reference and write
 * back the value they settled on. Within a test the steps build on each other: the current row,
 * top row and hidden rows left by one check are the start of the next.
 */
#include "core/finestre/EditorGriglia.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/RigheGriglia.h"
#include "core/StatoProgramma.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// 40 rows of 16 pixels (row 0 the caption) and 4 columns in a 200-pixel-high area.
GrigliaMemoria GrigliaLunga()
{
    // With row 1 on top, row r starts at pixel 16 * r: row 11 ends at 192, and row 12 is cut by
    // the bottom edge at 200.
    GrigliaMemoria g(40, 4, 1, 1);
    g.SetHeight(200);
    for (int r = 0; r < g.Rows(); ++r)
        g.SetTextMatrix(r, 1, QStringLiteral("riga %1").arg(r));
    return g;
}

} // namespace

// Fixed rows and columns live in the table's headers, so Qt's own counts and indexes are one lower
// than the grid's: cell (2, 2) is item (1, 1), and the caption of column 1 is horizontal header
// item 0.
TEST(GrigliaFlex, IntestazioniSonoLeRigheELeColonneFisse)
{
    GrigliaFlex g(4, 3, 1, 1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.columnCount(), 2);
    g.SetTextMatrix(0, 1, QStringLiteral("Descrizione"));
    g.SetTextMatrix(2, 0, QStringLiteral("2"));
    g.SetTextMatrix(2, 2, QStringLiteral("12,50"));
    EXPECT_EQ(g.horizontalHeaderItem(0)->text(), QStringLiteral("Descrizione"));
    EXPECT_EQ(g.verticalHeaderItem(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(g.item(1, 1)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("12,50"));
    // A new grid has its current cell on the first one that is not fixed.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    // Without fixed rows the caption row becomes a row of the grid, contents kept.
    g.SetFixedRows(0);
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("12,50"));
    // Back to one fixed row: the texts must return from the cells to the header.
    g.SetFixedRows(1);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(g.rowCount(), 3);

    // Tabs split the text into cells from column 0; without an index the row goes to the end.
    g.AddItem(QStringLiteral("3\tNuova\t1,00"));
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("Nuova"));
    // The leading tab leaves column 0 empty. Inserting at 1 pushes the old row 2 down to 3, and
    // removing row 1 brings it back.
    g.AddItem(QStringLiteral("\tPrima"), 1);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Prima"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("12,50"));
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("12,50"));
}

TEST(GrigliaFlex, RigheNascosteEVisibilita)
{
    QWidget finestra;
    auto* g = new GrigliaFlex(40, 3, 1, 1, &finestra);
    g->setGeometry(0, 0, 300, 200);
    finestra.resize(300, 200);
    // Shown first, as what is visible depends on the real size of the viewport.
    finestra.show();
    for (int r = 1; r < g->Rows(); ++r)
        g->SetRowHeight(r, 20);
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_TRUE(g->RowIsVisible(0));
    EXPECT_TRUE(g->RowIsVisible(1));
    EXPECT_FALSE(g->RowIsVisible(30));

    // Setting the current row never scrolls; TopRow does.
    g->SetRow(30);
    EXPECT_EQ(g->TopRow(), 1);
    g->SetTopRow(25);
    EXPECT_EQ(g->TopRow(), 25);
    EXPECT_TRUE(g->RowIsVisible(30));
    EXPECT_FALSE(g->RowIsVisible(24));

    // Height or width 0 hides a row or column: row 26 lies inside the view that starts at 25, yet
    // counts as not visible.
    g->SetRowHeight(26, 0);
    EXPECT_EQ(g->RowHeight(26), 0);
    EXPECT_FALSE(g->RowIsVisible(26));
    g->SetColWidth(2, 0);
    EXPECT_EQ(g->ColWidth(2), 0);
    EXPECT_FALSE(g->ColIsVisible(2));
    EXPECT_TRUE(g->ColIsVisible(1));
    // Points outside the grid are held to its ends: above it the caption row, below it the last
    // row, 39.
    EXPECT_EQ(g->RowAt(-5), 0);
    EXPECT_EQ(g->RowAt(5000), 39);
}

TEST(GrigliaFlex, UnaRigaPerScattoDellaRotellina)
{
    QWidget finestra;
    auto* g = new GrigliaFlex(40, 3, 1, 1, &finestra);
    g->setGeometry(0, 0, 300, 200);
    finestra.resize(300, 200);
    finestra.show();
    for (int r = 1; r < g->Rows(); ++r)
        g->SetRowHeight(r, 20);
    // Hidden to prove that the wheel counts shown rows only.
    g->SetRowHeight(2, 0);
    // Sends the event to the viewport, where a Qt scroll area takes its wheel events. A notch is
    // 120; negative values scroll down.
    auto gira = [&](int delta) {
        const QPointF p(50, 50);
        QWheelEvent e(p, g->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &e);
    };
    gira(-120);
    EXPECT_EQ(g->TopRow(), 3); // row 2 is hidden
    gira(-240);
    EXPECT_EQ(g->TopRow(), 5);
    gira(60);
    EXPECT_EQ(g->TopRow(), 5); // half a notch waits for the other half
    gira(60);
    EXPECT_EQ(g->TopRow(), 4);
    gira(120 * 10);
    EXPECT_EQ(g->TopRow(), 1); // not above the first scrolled row

    int chiamate = 0;
    int rotazione = 0;
    // Once a handler is set it gets the raw rotation and the grid no longer scrolls by itself: the
    // top row stays 1 after a notch down.
    g->MouseWheel = [&](GrigliaFlex&, int r, Qt::KeyboardModifiers, QPoint) {
        ++chiamate;
        rotazione = r;
    };
    gira(-120);
    EXPECT_EQ(chiamate, 1);
    EXPECT_EQ(rotazione, -120);
    EXPECT_EQ(g->TopRow(), 1);
}

// The margin decides how the view follows the selected row. With -1 the row gets ten rows above it
// where there are that many, and the margin comes back as the top row chosen: row 30 gives 20, row
// 3 stops at 1.
TEST(RigheGriglia, SelezionaRigaConMargine)
{
    GrigliaMemoria g = GrigliaLunga();
    int riga = 3;
    int margine = -1;
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(margine, 1);

    riga = 30;
    margine = -1;
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.TopRow(), 20);
    EXPECT_EQ(margine, 20);

    // Without margin the view moves only when the row is out of it.
    riga = 25;
    margine = 0;
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.TopRow(), 20);
    riga = 35;
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.TopRow(), 35);

    // A hidden top row gives way to the next; a row past the end is the last.
    g.SetRowHeight(10, 0);
    riga = 20;
    margine = 10;
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.TopRow(), 11);
    riga = 99;
    margine = 0;
    SelezionaRiga(g, riga, margine);
    // The caller's variable is corrected too, from 99 to 39.
    EXPECT_EQ(riga, 39);
    EXPECT_EQ(g.Row(), 39);
    // The shared flag must be down once the selection is done.
    EXPECT_FALSE(SelezioneInCorso);

    // Row 0 only in the quantity-check window.
    riga = 0;
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.Row(), 39);
    // The same call is refused until the grid bears this window's name, so the current row stays
    // 39 before and becomes 0 after.
    g.ImpostaNome(QStringLiteral("FGrid1"), QStringLiteral("frmControlloQuantità"));
    SelezionaRiga(g, riga, margine);
    EXPECT_EQ(g.Row(), 0);
}

// The search compares the whole cell text, so "riga" alone finds nothing although every row begins
// with it. A match is selected with the ten-row margin: row 25 puts 15 on top.
TEST(RigheGriglia, CercaRigaGriglia)
{
    GrigliaMemoria g = GrigliaLunga();
    int riga = 0;
    EXPECT_TRUE(CercaRigaGriglia(g, QStringLiteral("riga 25"), 1, riga));
    EXPECT_EQ(riga, 25);
    EXPECT_EQ(g.Row(), 25);
    EXPECT_EQ(g.TopRow(), 15);
    // No match: the first scrolled row is selected, and the result says so.
    EXPECT_FALSE(CercaRigaGriglia(g, QStringLiteral("riga"), 1, riga));
    EXPECT_EQ(riga, 1);
    EXPECT_EQ(g.Row(), 1);
    // Only a caption row: there is nothing to select, and the row comes back as -1.
    GrigliaMemoria vuota(1, 3, 1, 0);
    EXPECT_FALSE(CercaRigaGriglia(vuota, QStringLiteral("x"), 1, riga));
    EXPECT_EQ(riga, -1);
}

// Swaps the current row with its neighbour, direction 0 up and 1 down. A refused move turns the
// direction into -1 and leaves the row where it is.
TEST(RigheGriglia, SpostaRigaGriglia)
{
    GrigliaMemoria g(6, 2, 1, 0);
    for (int r = 0; r < 6; ++r)
        g.SetTextMatrix(r, 0, QString::number(r));
    struct Caso {
        int riga, direzione, fondo;
        int direzioneAttesa, rigaAttesa;
    };
    // The third number is how many rows at the bottom are protected. With one, row 5 is the total,
    // so row 4 cannot go down; the last case has an unknown direction, 7.
    const Caso casi[] = {
        {1, 0, 1, -1, 1},                   // up on the first scrolled row
        {2, 0, 1, 0, 1},  {4, 1, 1, -1, 4}, // down onto the protected total row
        {3, 1, 1, 1, 4},  {5, 0, 1, -1, 5}, // the total row itself never moves
        {3, 7, 0, -1, 3},
    };
    for (const Caso& c : casi) {
        // Numbered afresh, since the swap of the case before would still be there.
        for (int r = 0; r < 6; ++r)
            g.SetTextMatrix(r, 0, QString::number(r));
        g.SetRow(c.riga);
        int direzione = c.direzione;
        int prima = 0;
        int fondo = c.fondo;
        SpostaRigaGriglia(g, direzione, prima, fondo);
        EXPECT_EQ(direzione, c.direzioneAttesa) << c.riga << "/" << c.direzione;
        EXPECT_EQ(g.Row(), c.rigaAttesa) << c.riga << "/" << c.direzione;
        EXPECT_EQ(prima, 1);
        // The count of protected rows comes back as the first row past the movable ones: 5 with
        // one protected, 6 with none.
        EXPECT_EQ(fondo, 6 - c.fondo);
        if (c.direzioneAttesa >= 0) {
            // The two rows have traded contents, and the current row follows the moved one.
            EXPECT_EQ(g.TextMatrix(c.rigaAttesa, 0), QString::number(c.riga));
            EXPECT_EQ(g.TextMatrix(c.riga, 0), QString::number(c.rigaAttesa));
        }
    }
}

// One function does it all by its first argument: 0 remembers the current row, -1 moves the
// remembered row before the current one, 1 and 2 move up and down, 3 inserts, 4 removes. A move
// with -1 therefore needs an earlier call with 0.
TEST(RigheGriglia, GestisceRigheGriglia)
{
    // Joins column 0 without the caption; an empty row shows as two spaces in a row.
    auto testi = [](const Griglia& g) {
        QStringList t;
        for (int r = 1; r < g.Rows(); ++r)
            t << g.TextMatrix(r, 0);
        return t.join(QLatin1Char(' '));
    };
    GrigliaMemoria g(6, 1, 1, 0);
    for (int r = 1; r < 6; ++r)
        g.SetTextMatrix(r, 0, QString(QChar('a' + r - 1)));
    // The remembered row just above the current one: nothing moves.
    g.SetRow(2);
    GestisceRigheGriglia(0, g);
    g.SetRow(3);
    GestisceRigheGriglia(-1, g);
    EXPECT_EQ(testi(g), QStringLiteral("a b c d e"));
    EXPECT_EQ(g.Row(), 2);

    // Moving row 1 ("a") before row 4 ("d"), and row 5 ("e") before row 2.
    g.SetRow(1);
    GestisceRigheGriglia(0, g);
    g.SetRow(4);
    GestisceRigheGriglia(-1, g);
    EXPECT_EQ(testi(g), QStringLiteral("b c a d e"));
    // Taking "a" out shifts the rows below it up, so it lands at 3 and not at 4, and the current
    // row goes with it.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), QStringLiteral("a"));
    g.SetRow(5);
    GestisceRigheGriglia(0, g);
    g.SetRow(2);
    GestisceRigheGriglia(-1, g);
    EXPECT_EQ(testi(g), QStringLiteral("b e c a d"));
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), QStringLiteral("e"));

    // Up and down skip hidden rows; insert and remove.
    g.SetRowHeight(3, 0);
    // Row 3 ("c") is hidden, so "a" in row 4 trades places with "e" in row 2 and "c" stays put;
    // moving down undoes it.
    g.SetRow(4);
    GestisceRigheGriglia(1, g);
    EXPECT_EQ(testi(g), QStringLiteral("b a c e d"));
    EXPECT_EQ(g.Row(), 2);
    GestisceRigheGriglia(2, g);
    EXPECT_EQ(testi(g), QStringLiteral("b e c a d"));
    EXPECT_EQ(g.Row(), 4);
    // The empty row goes in at the current row, 4, and pushes "a" to 5; 4 then removes that same
    // row.
    GestisceRigheGriglia(3, g);
    EXPECT_EQ(testi(g), QStringLiteral("b e c  a d"));
    GestisceRigheGriglia(4, g);
    EXPECT_EQ(testi(g), QStringLiteral("b e c a d"));
}

TEST(RigheGriglia, ColoraELeggeIntervalli)
{
    GrigliaMemoria g(4, 5, 1, 1);
    for (int c = 0; c < 5; ++c)
        g.SetTextMatrix(2, c, QStringLiteral("c%1").arg(c));
    g.SetTextMatrix(3, 1, QString(700, QLatin1Char('x')));

    // -1 stands for the last column and is replaced by its number, 4. The current cell is left on
    // the last cell coloured.
    int ultima = -1;
    ColoraIntervallo(g, 2, Qt::yellow, Qt::red, 2, ultima, true);
    EXPECT_EQ(ultima, 4);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.CellBackColor(2, 3), QColor(Qt::yellow));
    EXPECT_TRUE(g.CellFontBold(2, 2));
    EXPECT_FALSE(g.CellFontBold(2, 1));
    EXPECT_FALSE(SelezioneInCorso);

    QString testo;
    // Here 0 stands for the last column. Reading leaves the current column on the first one read,
    // 1.
    ultima = 0;
    LeggeTestoIntervallo(testo, g, 2, 1, ultima);
    EXPECT_EQ(testo, QStringLiteral("c1\tc2\tc3\tc4"));
    EXPECT_EQ(ultima, 4);
    EXPECT_EQ(g.Col(), 1);
    ultima = 2;
    // A row that does not exist empties the text instead of leaving the one read before.
    LeggeTestoIntervallo(testo, g, -1, 1, ultima);
    EXPECT_EQ(testo, QString());

    LeggeTestoRiga(testo, g, 3, 1);
    // Each cell is cut at 500 characters. Empty cells keep their place, so columns 1 to 4 give
    // three tabs.
    EXPECT_EQ(testo.section(QLatin1Char('\t'), 0, 0).size(), 500);
    EXPECT_EQ(testo.count(QLatin1Char('\t')), 3);
}

TEST(RigheGriglia, LarghezzeDelleColonne)
{
    GrigliaMemoria g(3, 4, 1, 1);
    g.ImpostaLarghezza(500);
    // A total of 0 is replaced by the grid's own width, 500; any other, like 400 below, is taken
    // as it is. Column 2 gets what the other three leave.
    int totale = 0;
    AdattaLarghezzaColonna(g, 2, totale);
    EXPECT_EQ(totale, 500);
    EXPECT_EQ(g.ColWidth(2), 500 - 3 * LarghezzaColonnaPredefinita);
    totale = 400;
    AdattaLarghezzaColonna(g, 2, totale);
    EXPECT_EQ(g.ColWidth(2), 400 - 3 * LarghezzaColonnaPredefinita);

    g.SetRow(1);
    g.SetCol(1);
    g.SetText(QString(20, QLatin1Char('m')));
    // Works on the current cell: 20 characters of 7 pixels plus the 10 given make 150. The single
    // "m" would need only 17, so the width stays.
    AllargaColonna(g, 10);
    EXPECT_EQ(g.ColWidth(1), 20 * 7 + 10);
    g.SetText(QStringLiteral("m"));
    AllargaColonna(g, 10);
    EXPECT_EQ(g.ColWidth(1), 20 * 7 + 10); // never narrows
}

// Each call scrolls by at most one row, and only when the current row is at an edge of the view;
// row 14 under top row 9 is well inside and moves nothing.
TEST(RigheGriglia, MantieneRigaVisibileDuranteIlTrascinamento)
{
    GrigliaMemoria g = GrigliaLunga();
    g.SetRow(12); // the last row shown, near the bottom edge
    MantieneRigaVisibile(g);
    EXPECT_EQ(g.TopRow(), 2);
    g.SetTopRow(10);
    g.SetRow(10); // at the top edge
    MantieneRigaVisibile(g);
    EXPECT_EQ(g.TopRow(), 9);
    g.SetRow(14);
    MantieneRigaVisibile(g);
    EXPECT_EQ(g.TopRow(), 9);
}

// Shortens the grid to whole rows and sets up a scroll bar outside it. The first row is passed as
// -1 and comes back as 1.
TEST(RigheGriglia, AdattaAltezzaGriglia)
{
    QWidget finestra;
    auto* g = new GrigliaFlex(40, 3, 1, 1, &finestra);
    auto* barra = new QScrollBar(Qt::Vertical, &finestra);
    g->setGeometry(0, 0, 300, 300);
    finestra.resize(400, 400);
    finestra.show();
    for (int r = 1; r < g->Rows(); ++r)
        g->SetRowHeight(r, 20);
    g->SetRowHeight(0, 20);
    int ultima = 0;
    int prima = -1;
    AdattaAltezzaGriglia(ultima, *g, barra, prima);
    EXPECT_EQ(prima, 1);
    // The grid ends under the last fully shown row; the outside bar takes the rest.
    EXPECT_GT(ultima, 5);
    EXPECT_LT(ultima, 15);
    // CellTop and CellHeight speak of the current cell, so the last row must be current first. The
    // 50 twips below it are 3 pixels.
    g->SetRow(ultima);
    EXPECT_EQ(g->Height(), g->CellTop() + g->CellHeight() + TwipsInPixel(50));
    EXPECT_TRUE(barra->isEnabled());
    EXPECT_FALSE(barra->isHidden());
    // With a last row of 13, for instance, the maximum would be 29 and the page step 11.
    EXPECT_EQ(barra->maximum(), 40 + 1 - ultima + 1);
    EXPECT_EQ(barra->pageStep(), ultima - 1 - 1);

    // All rows fit: no bar.
    g->SetRows(5);
    // The first call has shortened the grid, so its height is set again; the caption and four rows
    // then fit with room to spare.
    g->setFixedHeight(300);
    prima = -1;
    AdattaAltezzaGriglia(ultima, *g, barra, prima);
    EXPECT_EQ(ultima, 4);
    EXPECT_FALSE(barra->isEnabled());
    EXPECT_TRUE(barra->isHidden());
}

// Works on the key code in place: digits and 8, the backspace, stay as they are, the others tried
// become 0. Signs, separators and Enter (13) are dropped too, so only whole numbers without a sign
// can be typed.
TEST(RigheGriglia, FiltraCifre)
{
    for (int tasto : {int('0'), int('5'), int('9'), 8}) {
        int k = tasto;
        FiltraCifre(k);
        EXPECT_EQ(k, tasto);
    }
    for (int tasto : {int('-'), int(','), int('.'), int('a'), int('Z'), 13, 32}) {
        int k = tasto;
        FiltraCifre(k);
        EXPECT_EQ(k, 0) << tasto;
    }
}
