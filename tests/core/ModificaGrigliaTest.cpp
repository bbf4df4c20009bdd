/*
 * Checks which grid cells may be edited, how keys move between them, and how the edit box is laid
 * over the real widget. The Regole tests run in memory: they register rules under a form name,
 * call AvviaModifica or send keys through Tasto, then read the row, the column, the mode and a
 * fake box. The EditorGriglia tests repeat the path with Qt widgets, where a key sent to the box
 * moves the grid and a callback places the box again. Rules, column limits and EditorAttivo are
 * global state that outlives a call, so the order of steps inside a test matters.
 */
#include "core/finestre/EditorGriglia.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/ModificaGriglia.h"
#include "core/StatoProgramma.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Takes the place of the edit box without a widget: a test sets text, caret and lock by hand.
// ImpostaAspetto stores the lock it is given, so Locked() answers with the latest decision, and
// counts its calls so that a test can tell when the box was left alone.
class CasellaFinta : public CasellaGriglia {
public:
    bool bloccata = false;
    QString testo;
    int cursore = 0;
    int aspetti = 0;
    bool Locked() const override { return bloccata; }
    void ImpostaAspetto(bool b, const Griglia&) override
    {
        bloccata = b;
        ++aspetti;
    }
    QString Testo() const override { return testo; }
    int SelStart() const override { return cursore; }
};

// A grid of the test window "frmProva": 8 rows (row 0 the caption), 10 columns (column 0 fixed).
GrigliaMemoria GrigliaProva()
{
    // The limits expected by the tests follow from these sizes: rows 1 to 7 and columns 1 to 9 are
    // the ones that scroll. The form name has to match the one the rules are registered under.
    GrigliaMemoria g(8, 10, 1, 1);
    g.ImpostaNome(QStringLiteral("FGrid1"), QStringLiteral("frmProva"));
    g.SetHeight(400);
    g.SetRow(1);
    g.SetCol(1);
    return g;
}

class Regole : public ::testing::Test {
protected:
    // Rules and column limits outlive a test, so they are put back here; limits of 4 to 4, or the
    // -1 one test writes by hand, would otherwise carry over into the next.
    void TearDown() override
    {
        CancellaRegoleModifica(QStringLiteral("frmProva"));
        PrimaColonnaModificabile = 0;
        UltimaColonnaModificabile = 0;
    }
};

// GestisceTastiGriglia rewrites the local copy of the code, so the result tells what became of the
// key: 0 where the grid moved, the same code where the box is to handle it, -1 for Down with only
// hidden rows below and for End in a locked box.
int Tasto(Griglia& g, CasellaFinta& c, int codice, int shift = 0)
{
    GestisceTastiGriglia(codice, shift, g, c);
    return codice;
}

} // namespace

TEST_F(Regole, SenzaRegoleOgniColonnaScorrevoleSiModifica)
{
    GrigliaMemoria g = GrigliaProva();
    CasellaFinta c;
    int modo = 1;
    QString testo;
    AvviaModifica(modo, testo, g, &c, -2, 0);
    EXPECT_EQ(modo, -1);
    EXPECT_EQ(testo, QString());
    EXPECT_EQ(PrimaColonnaModificabile, 1);
    EXPECT_EQ(UltimaColonnaModificabile, 9);
    EXPECT_EQ(g.Col(), 1); // a column before the first is brought to it
    EXPECT_FALSE(c.bloccata);
}

TEST_F(Regole, ElencoDiSaltoSceglieLaColonnaPiuVicina)
{
    RegistraRegoleModifica(QStringLiteral("frmProva"),
                           {[](ContestoModifica& m) { m.salta = QStringLiteral(",7,"); }, {}});
    GrigliaMemoria g = GrigliaProva();
    CasellaFinta c;
    int modo = 1;
    QString testo;
    AvviaModifica(modo, testo, g, &c, -2, 7);
    EXPECT_EQ(testo, QStringLiteral(",7,"));
    EXPECT_EQ(g.Col(), 8); // columns 6 and 8 are as near: the tie goes right

    RegistraRegoleModifica(QStringLiteral("frmProva"),
                           {[](ContestoModifica& m) { m.salta = QStringLiteral(",7,8,"); }, {}});
    // The first call left its answer in modo, so the request value 1 is set again. With 7 and 8
    // both skipped, column 6 is one step away and column 9 two, so 6 wins.
    modo = 1;
    AvviaModifica(modo, testo, g, &c, -2, 7);
    EXPECT_EQ(g.Col(), 6);
}

TEST_F(Regole, LaFormaDiInterrogazioneNonToccaNiente)
{
    RegistraRegoleModifica(QStringLiteral("frmProva"),
                           {[](ContestoModifica& m) {
                                m.prima = 3;
                                m.ultima = 5;
                                m.salta = QStringLiteral(",4,");
                                if (m.Cella(0) == QLatin1String("*"))
                                    m.modo = 0;
                            },
                            {}});
    GrigliaMemoria g = GrigliaProva();
    // The star goes on row 2, the row passed to the call, while the grid itself stands on row 1.
    g.SetTextMatrix(2, 0, QStringLiteral("*"));
    g.SetCol(8);
    CasellaFinta c;
    int modo = 0;
    QString testo = QStringLiteral("/");
    // Called with "/" as the text, it answers without acting: skip list, mode and limits come
    // back, but column 8, outside 3 to 5, is not corrected and the box gets no new look.
    AvviaModifica(modo, testo, g, &c, 2, -2);
    EXPECT_EQ(testo, QStringLiteral(",4,"));
    EXPECT_EQ(modo, 0);
    EXPECT_EQ(PrimaColonnaModificabile, 3);
    EXPECT_EQ(UltimaColonnaModificabile, 5);
    EXPECT_EQ(g.Col(), 8);
    EXPECT_EQ(c.aspetti, 0);
}

TEST_F(Regole, SpostamentoSuAltraColonnaRiportatoIndietroInSolaLettura)
{
    // A window whose rows have one meaningful column (as the chapter window): a move
    // onto another column of a non-last row puts the column back, read-only.
    RegistraRegoleModifica(QStringLiteral("frmProva"),
                           {[](ContestoModifica& m) {
                                m.prima = 8;
                                m.ultima = 8;
                            },
                            [](const ContestoModifica& m) { return !m.UltimaRiga(); }});
    GrigliaMemoria g = GrigliaProva();
    CasellaFinta c;
    g.SetCol(8);
    g.SetCol(5); // the arrow key moved the grid
    int modo = -2;
    QString testo;
    AvviaModifica(modo, testo, g, &c, -2, -2);
    // Column 5 lies outside the range 8 to 8, yet the grid stays there; what changes is the mode,
    // now 0, and the box, now locked.
    EXPECT_EQ(g.Col(), 5);
    EXPECT_EQ(modo, 0);
    EXPECT_TRUE(c.bloccata);

    // With the column marked as not to be re-tested, the editable column is taken.
    PrimaColonnaModificabile = -1;
    // The call above overwrote modo with 0, so -2 has to be set again for the same request to be
    // repeated.
    modo = -2;
    AvviaModifica(modo, testo, g, &c, -2, -2);
    EXPECT_EQ(g.Col(), 8);
    EXPECT_EQ(modo, -1);
}

TEST_F(Regole, FrecceDentroIlTestoMuovonoIlCursore)
{
    GrigliaMemoria g = GrigliaProva();
    CasellaFinta c;
    c.testo = QStringLiteral("abc");
    c.cursore = 1;
    // The fake caret does not move when a key is passed on, so both arrows are tried from position
    // 1 of "abc", with a character on either side.
    EXPECT_EQ(Tasto(g, c, Tasti::Destra), Tasti::Destra);
    EXPECT_EQ(Tasto(g, c, Tasti::Sinistra), Tasti::Sinistra);
    EXPECT_EQ(g.Col(), 1);
    // Position 3 equals the length of the text: there is nothing to the right, so the arrow goes
    // to the grid.
    c.cursore = 3;
    EXPECT_EQ(Tasto(g, c, Tasti::Destra), 0);
    EXPECT_EQ(g.Col(), 2);
    // "=" alone never holds the caret.
    c.testo = QStringLiteral("=");
    c.cursore = 0;
    EXPECT_EQ(Tasto(g, c, Tasti::Destra), 0);
    EXPECT_EQ(g.Col(), 3);
}

TEST_F(Regole, DestraETabAttraversanoLeRighe)
{
    GrigliaMemoria g = GrigliaProva();
    // The box text is empty, so the caret is at the start and the end at once and an arrow leaves
    // the cell at the first press.
    CasellaFinta c;
    g.SetRowHeight(2, 0);
    g.SetColWidth(3, 0);
    g.SetCol(2);
    EXPECT_EQ(Tasto(g, c, Tasti::Tab), 0);
    EXPECT_EQ(g.Col(), 4); // the hidden column 3 is passed over
    g.SetCol(9);
    EXPECT_EQ(Tasto(g, c, Tasti::Destra), 0);
    EXPECT_EQ(g.Row(), 3); // row 2 is hidden
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(Tasto(g, c, Tasti::Tab, Tasti::Maiuscolo), 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 9);

    // The last editable cell of the last row: Tab leaves the cell where it is.
    g.SetRow(7);
    g.SetCol(9);
    Tasto(g, c, Tasti::Tab);
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.Col(), 9);
}

TEST_F(Regole, GiuSullUltimaRigaESulleRigheNascoste)
{
    GrigliaMemoria g = GrigliaProva();
    CasellaFinta c;
    g.SetRow(7);
    // On the last row Down comes back untouched, as Up does on row 1. With rows 6 and 7 hidden,
    // row 5 has rows after it but none on show, and the answer is -1 instead.
    EXPECT_EQ(Tasto(g, c, Tasti::Giu), Tasti::Giu);
    g.SetRowHeight(6, 0);
    g.SetRowHeight(7, 0);
    g.SetRow(5);
    EXPECT_EQ(Tasto(g, c, Tasti::Giu), -1);
    EXPECT_EQ(g.Row(), 5);
    g.SetRow(1);
    EXPECT_EQ(Tasto(g, c, Tasti::Su), Tasti::Su);
    EXPECT_EQ(Tasto(g, c, Tasti::Giu), 0);
    EXPECT_EQ(g.Row(), 2);

    // End in a read-only box.
    c.bloccata = true;
    RegistraRegoleModifica(QStringLiteral("frmProva"), {[](ContestoModifica& m) { m.modo = 0; }, {}});
    EXPECT_EQ(Tasto(g, c, Tasti::Fine), -1);
    EXPECT_EQ(Tasto(g, c, 'A'), 'A');
}

TEST_F(Regole, UnaSolaColonnaModificabile)
{
    // Read-only rows with one editable column: the horizontal keys change row.
    RegistraRegoleModifica(QStringLiteral("frmProva"),
                           {[](ContestoModifica& m) {
                                m.prima = 4;
                                m.ultima = 4;
                                m.modo = 0;
                            },
                            {}});
    GrigliaMemoria g = GrigliaProva();
    CasellaFinta c;
    c.bloccata = true;
    g.SetRow(3);
    g.SetCol(4);
    EXPECT_EQ(Tasto(g, c, Tasti::Destra), 0);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(Tasto(g, c, Tasti::Sinistra), 0);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 4);
}

TEST_F(Regole, PagineSuEGiu)
{
    GrigliaMemoria g(40, 3, 1, 1);
    g.ImpostaNome(QStringLiteral("FGrid1"), QStringLiteral("frmProva"));
    g.SetHeight(200); // the caption and 11.5 rows of 16 pixels
    CasellaFinta c;
    g.SetRow(1);
    g.SetCol(1);
    EXPECT_EQ(Tasto(g, c, Tasti::PagGiu), 0);
    // At 16 pixels a row, the caption ends at 16, row 11 at 192 and row 12 at 208, cut by the
    // height of 200. Row 12 counts as seen, so the next page opens at 13.
    EXPECT_EQ(g.Row(), 13);
    EXPECT_EQ(g.TopRow(), 13);
    EXPECT_EQ(Tasto(g, c, Tasti::PagSu), 0);
    EXPECT_EQ(g.Row(), 1);

    g.SetRowHeight(38, 0);
    g.SetRowHeight(39, 0);
    EXPECT_EQ(Tasto(g, c, Tasti::PagGiu, Tasti::Controllo), 0);
    // Rows 38 and 39 have no height, so the jump to the end stops at 37, the last row on show.
    EXPECT_EQ(g.Row(), 37);
    EXPECT_EQ(g.TopRow(), 37);
    EXPECT_EQ(Tasto(g, c, Tasti::PagSu, Tasti::Controllo), 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TopRow(), 1);
}

TEST(EditorGriglia, LaCasellaCopreLaCellaESegueLoScorrimento)
{
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("frmProvaEditor"));
    auto* g = new GrigliaFlex(40, 4, 1, 1, &finestra);
    g->setObjectName(QStringLiteral("FGrid1"));
    g->setGeometry(10, 30, 400, 200);
    auto* casella = new QLineEdit(&finestra);
    casella->setObjectName(QStringLiteral("txtEdit"));
    finestra.resize(500, 300);
    finestra.show();
    for (int r = 1; r < g->Rows(); ++r)
        g->SetRowHeight(r, 20);
    g->SetRow(3);
    g->SetCol(2);
    g->SetText(QStringLiteral("Scavo"));

    // A grid with a focus rectangle never takes the box.
    MostraEditor(*g, casella);
    EXPECT_NE(casella->text(), QStringLiteral("Scavo"));
    g->SetFocusRect(0);
    g->SetHighLight(0);
    MostraEditor(*g, casella, true);
    EXPECT_EQ(casella->text(), QStringLiteral("Scavo"));
    EXPECT_EQ(casella->selectedText(), QStringLiteral("Scavo"));
    // The model leaves out the fixed row and column, so grid cell (3, 2) is model index (2, 1).
    // The box is a child of the window, hence the mapping from viewport to window coordinates.
    const QRect cella = g->visualRect(g->model()->index(2, 1));
    EXPECT_EQ(casella->geometry(), QRect(g->viewport()->mapTo(&finestra, cella.topLeft()), QSize(64, 20)));
    EXPECT_FALSE(EditorAttivo);

    const int sinistra = casella->x();
    // Scrolling alone moves the box: with row 3 above the top row it is parked, and it returns
    // without a new call to MostraEditor.
    g->SetTopRow(20);
    EXPECT_EQ(casella->x(), SinistraParcheggio);
    g->SetTopRow(1);
    EXPECT_EQ(casella->x(), sinistra);
    EXPECT_EQ(casella->y(), g->viewport()->mapTo(&finestra, cella.topLeft()).y());

    // While the box is being placed a second call returns at once.
    EditorAttivo = true;
    g->SetText(QStringLiteral("Rinterro"));
    MostraEditor(*g, casella);
    EXPECT_EQ(casella->text(), QStringLiteral("Scavo"));
    // The flag was raised by hand, so it must be lowered by hand, or the label call below would
    // return at once too.
    EditorAttivo = false;

    // A label only follows the cell horizontally.
    auto* etichetta = new QLabel(QStringLiteral("Etichetta"), &finestra);
    etichetta->setGeometry(0, 250, 60, 20);
    MostraEditor(*g, etichetta);
    EXPECT_EQ(etichetta->geometry(), QRect(sinistra, 250, 60, 20));
    EXPECT_EQ(etichetta->text(), QStringLiteral("Etichetta"));
}

TEST(EditorGriglia, TastiDellaCasellaCollegata)
{
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("frmProvaTasti"));
    auto* g = new GrigliaFlex(6, 4, 1, 1, &finestra);
    g->setGeometry(0, 0, 400, 200);
    // MostraEditor ignores a grid that has a focus rectangle, so it is turned off before the box
    // is used.
    g->SetFocusRect(0);
    g->SetHighLight(0);
    auto* casella = new QLineEdit(&finestra);
    finestra.show();
    int mostrate = 0;
    // The callback runs after a key that moved the grid; the counter tells those keys from the
    // ones left to the box.
    CollegaEditorGriglia(g, casella, [&] {
        ++mostrate;
        MostraEditor(*g, casella);
    });
    g->SetRow(1);
    g->SetCol(1);
    int modo = 0;
    QString salta;
    AvviaModifica(modo, salta, *g, casella, -2, -2);
    EXPECT_FALSE(casella->isReadOnly());
    EXPECT_EQ(casella->palette().color(QPalette::Base), ColoreQB(14));
    MostraEditor(*g, casella);

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the new cell and the counter can be read
    // on the next line.
    QApplication::sendEvent(casella, &tab);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(mostrate, 1);
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(casella, &giu);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(mostrate, 2);
    // A plain key stays with the box.
    QKeyEvent lettera(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(casella, &lettera);
    EXPECT_EQ(casella->text(), QStringLiteral("a"));
    EXPECT_EQ(mostrate, 2);
}

TEST(EditorGriglia, RiempieColonna)
{
    GrigliaMemoria g(4, 3, 1, 1);
    g.SetTextMatrix(0, 2, QStringLiteral("Sel."));
    g.SetTextMatrix(2, 2, QStringLiteral("X"));
    // With "/" the texts are kept and the colour follows them: filled cells, the caption included,
    // get ColoreQB(1), while the empty row 3 keeps the grid's own background.
    RiempieColonna(g, QStringLiteral("/"), 2, true);
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Sel."));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("X"));
    EXPECT_EQ(g.TextMatrix(3, 2), QString());
    EXPECT_EQ(g.CellBackColor(0, 2), ColoreQB(1));
    EXPECT_EQ(g.CellBackColor(2, 2), ColoreQB(1));
    EXPECT_EQ(g.CellBackColor(3, 2), g.BackColor());
    EXPECT_TRUE(g.CellFontBold(3, 2));
    // An empty text is a value to write, unlike "/", and it wipes the "X" in row 2.
    RiempieColonna(g, QString(), 2);
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    EXPECT_FALSE(AggiornamentoGriglia);
}
