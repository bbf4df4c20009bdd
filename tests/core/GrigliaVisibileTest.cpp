/*
 * Runs the same steps on two shown grids, GrigliaFlex and ListaBreve, through the Griglia
 * interface they share, and compares the outcome with expected text. A templated builder puts a
 * filled grid in a window and hooks up counters for its signals and paints. Each table case gets a
 * new grid; its steps return a string of what they read, which is joined with the current cell,
 * the sizes and the signal count for a single comparison. A second check works on the paint
 * counter, which means something only after pending events have been drained and the counter
 * zeroed.
 */
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/ListaBreve.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A grid shown in a window of its own, with its RowColChange signals and the viewport's
// paints counted.
struct LatoGrigliaVisibile : QObject {
    // The grid is a child of this window, so it dies when this member is destroyed; the pointers
    // below own nothing.
    QWidget finestra;
    // area and griglia point to the same object: the first reaches the viewport and palette, the
    // second the grid calls under test.
    QAbstractScrollArea* area = nullptr;
    Griglia* griglia = nullptr;
    QObject* vista = nullptr; // kept: the grid is no longer whole while it dies
    int cambi = 0;
    int dipinture = 0;

    // Returning false lets the viewport still receive the event and draw as usual.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == vista && evento->type() == QEvent::Paint)
            ++dipinture;
        return false;
    }
};

// T has to be both a QAbstractScrollArea and a Griglia. The fixed geometry gives both classes the
// same room, so the cases on scrolling and points start alike. The caller owns the result, and
// with it the window and the grid.
template <class T>
std::unique_ptr<LatoGrigliaVisibile> CreaLatoGrigliaVisibile(int righe, int colonne, int righeFisse, int colonneFisse)
{
    auto lato = std::make_unique<LatoGrigliaVisibile>();
    T* g = new T(righe, colonne, righeFisse, colonneFisse, &lato->finestra);
    g->setGeometry(0, 0, 300, 200);
    lato->area = g;
    lato->griglia = g;
    // Connected before the texts are written and the window is shown, and cambi is not reset
    // afterwards: a case expecting "cambi 0" therefore also requires that filling and showing emit
    // nothing.
    QObject::connect(g, &T::RowColChange, lato.get(), [l = lato.get()] { ++l->cambi; });
    // Each text holds its starting position, 3.2 for row 3 and column 2, so a string read after
    // rows were added or removed tells where the cell came from.
    for (int r = 0; r < righe; ++r) {
        for (int c = 0; c < colonne; ++c)
            g->SetTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    lato->finestra.resize(320, 220);
    lato->finestra.show();
    // Lets the window appear before the filter is installed, so the paints handled here stay out
    // of dipinture.
    QApplication::processEvents();
    lato->vista = g->viewport();
    lato->vista->installEventFilter(lato.get());
    return lato;
}

// Qt posts and merges repaint requests, and handling one event may post another, so the drain is
// repeated instead of trusting one pass.
void AttendeDipinturaGrigliaVisibile()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

void PremeGrigliaVisibile(LatoGrigliaVisibile& l, QPoint punto)
{
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: the left button is down for the press
        // and no longer held for the release.
        QMouseEvent e(tipo, punto, l.area->viewport()->mapToGlobal(punto), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l.area->viewport(), &e);
    }
}

// Qt gives wheel angles in eighths of a degree, 120 being one notch of a usual wheel, and a
// negative angle scrolls down. The pixel delta is left empty, so the angle is the only distance
// supplied.
void RotellinaGrigliaVisibile(LatoGrigliaVisibile& l, int angolo)
{
    QWheelEvent e(QPointF(10, 10), l.area->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, angolo),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(l.area->viewport(), &e);
}

QString RigaGrigliaVisibile(const Griglia& g, int riga)
{
    QStringList testi;
    for (int c = 0; c < g.Cols(); ++c)
        testi << g.TextMatrix(riga, c);
    return testi.join(QLatin1Char('|'));
}

// What a step leaves: the current cell, the sizes, the signals, and what the step itself reads.
QString StatoGrigliaVisibile(const LatoGrigliaVisibile& l, const QString& letto)
{
    const Griglia& g = *l.griglia;
    // letto goes in last because each chained arg call scans the text built so far: a percent
    // marker inside it can no longer be replaced.
    return QStringLiteral("cella %1,%2 di %3x%4 cambi %5: %6")
        .arg(g.Row())
        .arg(g.Col())
        .arg(g.Rows())
        .arg(g.Cols())
        .arg(l.cambi)
        .arg(letto);
}

struct CasoGrigliaVisibile {
    const char* nome;
    int righe;
    int colonne;
    int righeFisse;
    int colonneFisse;
    std::function<QString(LatoGrigliaVisibile&)> passi;
    // One expected text for each class. The two differ only in the case of a row added among the
    // fixed ones.
    const char* attesoFlex;
    const char* attesoLista;
};

const CasoGrigliaVisibile casiGrigliaVisibile[] = {
    {"row e col dal programma, la stessa cella non avvisa", 5, 4, 1, 1,
     [](LatoGrigliaVisibile& l) {
         // The current cell starts at 1,1, the first one past the fixed row and column. SetRow(3)
         // and SetCol(2) emit one signal each, and the repeated SetRow(3) none, hence 2.
         l.griglia->SetRow(3);
         l.griglia->SetCol(2);
         l.griglia->SetRow(3);
         return l.griglia->Text();
     },
     "cella 3,2 di 5x4 cambi 2: 3.2", "cella 3,2 di 5x4 cambi 2: 3.2"},
    {"senza fisse la prima cella e' la corrente", 3, 3, 0, 0, [](LatoGrigliaVisibile& l) { return l.griglia->Text(); },
     "cella 0,0 di 3x3 cambi 0: 0.0", "cella 0,0 di 3x3 cambi 0: 0.0"},
    {"meno righe con la corrente tolta", 6, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         l.griglia->SetRow(5);
         // Row 5 no longer exists among three rows, so the current cell falls back to the last
         // one, row 2, and that move is the second signal.
         l.griglia->SetRows(3);
         return l.griglia->Text();
     },
     "cella 2,1 di 3x3 cambi 2: 2.1", "cella 2,1 di 3x3 cambi 2: 2.1"},
    {"meno colonne con la corrente tolta", 3, 5, 1, 1,
     [](LatoGrigliaVisibile& l) {
         l.griglia->SetCol(4);
         l.griglia->SetCols(2);
         return l.griglia->Text();
     },
     "cella 1,1 di 3x2 cambi 2: 1.1", "cella 1,1 di 3x2 cambi 2: 1.1"},
    {"la riga dei titoli entra e torna nell'intestazione", 3, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         // Without fixed rows the titles must still be readable as row 0, and the numbering of the
         // other rows must not shift in either direction.
         g.SetFixedRows(0);
         const QString senza = RigaGrigliaVisibile(g, 0) + QStringLiteral(" / ") + RigaGrigliaVisibile(g, 1);
         g.SetFixedRows(1);
         return senza + QStringLiteral(" / ") + RigaGrigliaVisibile(g, 0) + QStringLiteral(" / ")
             + RigaGrigliaVisibile(g, 1);
     },
     "cella 1,1 di 3x3 cambi 0: 0.0|0.1|0.2 / 1.0|1.1|1.2 / 0.0|0.1|0.2 / 1.0|1.1|1.2",
     "cella 1,1 di 3x3 cambi 0: 0.0|0.1|0.2 / 1.0|1.1|1.2 / 0.0|0.1|0.2 / 1.0|1.1|1.2"},
    {"la colonna fissa entra e torna nell'intestazione", 3, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         g.SetFixedCols(0);
         const QString senza = g.TextMatrix(0, 0) + QLatin1Char('|') + g.TextMatrix(2, 0);
         // Column 1 becomes fixed here while it holds the current cell, which stays at 1,1 without
         // a signal.
         g.SetFixedCols(2);
         return senza + QLatin1Char('|') + g.TextMatrix(0, 0) + QLatin1Char('|') + g.TextMatrix(2, 0) + QLatin1Char('|')
             + QString::number(g.FixedCols());
     },
     "cella 1,1 di 3x3 cambi 0: 0.0|2.0|0.0|2.0|2", "cella 1,1 di 3x3 cambi 0: 0.0|2.0|0.0|2.0|2"},
    {"righe aggiunte e tolte per indice di griglia", 2, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         g.AddItem(QStringLiteral("a\tb\tc"));
         // Inserting at grid index 1 gives the rows titles, x, 1.0, a. RemoveItem(3) then takes
         // away the "a" row, and RemoveItem(0) changes nothing because row 0 is fixed: 2 + 2 - 1
         // leaves 3 rows. The third cell of the short row reads as empty.
         g.AddItem(QStringLiteral("x\ty"), 1);
         g.RemoveItem(3);
         g.RemoveItem(0);
         return RigaGrigliaVisibile(g, 1) + QStringLiteral(" / ") + RigaGrigliaVisibile(g, 2);
     },
     "cella 1,1 di 3x3 cambi 0: x|y| / 1.0|1.1|1.2", "cella 1,1 di 3x3 cambi 0: x|y| / 1.0|1.1|1.2"},
    {"una riga aggiunta tra le fisse prende il fondo dei titoli", 3, 3, 2, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         // The new row 1 pushes the old second fixed row down to index 2, among the ordinary rows.
         // GrigliaFlex keeps the title background on its cell 2,2 and ListaBreve does not, which
         // gives 1 against 0 in the middle figure.
         g.AddItem(QStringLiteral("n\to\tp"), 1);
         const QColor titoli = l.area->palette().color(QPalette::Button);
         return RigaGrigliaVisibile(g, 1)
             + QStringLiteral(" %1 %2 %3")
                   .arg(g.CellBackColor(1, 1) == titoli)
                   .arg(g.CellBackColor(2, 2) == titoli)
                   .arg(g.CellBackColor(3, 1) == titoli);
     },
     "cella 2,1 di 4x3 cambi 0: n|o|p 1 1 0", "cella 2,1 di 4x3 cambi 0: n|o|p 1 0 0"},
    {"l'ultima riga tolta con la corrente", 4, 2, 1, 1,
     [](LatoGrigliaVisibile& l) {
         l.griglia->SetRow(3);
         l.griglia->RemoveItem(3);
         return l.griglia->Text();
     },
     "cella 2,1 di 3x2 cambi 2: 2.1", "cella 2,1 di 3x2 cambi 2: 2.1"},
    {"righe e colonne nascoste, intestazioni comprese", 4, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         // A size of zero hides a row or column, and the query answers 0 for both size and
         // visibility. The neighbours, row 3 and column 1, remain visible.
         g.SetRowHeight(2, 0);
         g.SetColWidth(0, 0);
         return QStringLiteral("%1 %2 %3 %4 %5 %6")
             .arg(g.RowHeight(2))
             .arg(g.RowIsVisible(2))
             .arg(g.RowIsVisible(3))
             .arg(g.ColWidth(0))
             .arg(g.ColIsVisible(0))
             .arg(g.ColIsVisible(1));
     },
     "cella 1,1 di 4x3 cambi 0: 0 0 1 0 0 1", "cella 1,1 di 4x3 cambi 0: 0 0 1 0 0 1"},
    {"punti e celle si ritrovano oltre le fisse", 6, 4, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         g.SetRow(3);
         g.SetCol(2);
         // One pixel inside the current cell must lead back to that cell, here 3,2 and further
         // down 0,0 in the fixed area. Points outside the grid give the nearest end: 5000 the last
         // row, 5, and -5 column 0.
         const int riga = g.RowAt(g.CellTop() + 1);
         const int colonna = g.ColAt(g.CellLeft() + 1);
         g.SetRow(0);
         g.SetCol(0);
         return QStringLiteral("%1 %2 %3 %4 %5 %6")
             .arg(riga)
             .arg(colonna)
             .arg(g.RowAt(g.CellTop() + 1))
             .arg(g.ColAt(g.CellLeft() + 1))
             .arg(g.RowAt(5000))
             .arg(g.ColAt(-5));
     },
     "cella 0,0 di 6x4 cambi 4: 3 2 0 0 5 0", "cella 0,0 di 6x4 cambi 4: 3 2 0 0 5 0"},
    {"senza fisse i punti sono celle del modello", 6, 4, 0, 0,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         g.SetRow(2);
         g.SetCol(1);
         return QStringLiteral("%1 %2 %3").arg(g.RowAt(g.CellTop() + 1)).arg(g.ColAt(g.CellLeft() + 1)).arg(g.TopRow());
     },
     "cella 2,1 di 6x4 cambi 2: 2 1 0", "cella 2,1 di 6x4 cambi 2: 2 1 0"},
    {"la riga in cima oltre la riga dei titoli", 30, 2, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         g.SetTopRow(10);
         const int cima = g.TopRow();
         // The top row is never a fixed one: asking for row 0 gives row 1, the first that scrolls.
         g.SetTopRow(0);
         return QStringLiteral("%1 %2 %3").arg(cima).arg(g.TopRow()).arg(g.RowIsVisible(1));
     },
     "cella 1,1 di 30x2 cambi 0: 10 1 1", "cella 1,1 di 30x2 cambi 0: 10 1 1"},
    {"un clic fa corrente la cella e avvisa", 6, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         // Viewport coordinates begin at cell 1,1, past the headers. Skipping the width of column
         // 1 and the heights of rows 1 and 2 lands 3 pixels inside cell 3,2. Row and column change
         // together, so a single signal is expected.
         PremeGrigliaVisibile(l, QPoint(g.ColWidth(1) + 3, g.RowHeight(1) + g.RowHeight(2) + 3));
         return g.Text();
     },
     "cella 3,2 di 6x3 cambi 1: 3.2", "cella 3,2 di 6x3 cambi 1: 3.2"},
    {"la rotellina senza gestore scorre una riga a tacca", 30, 2, 1, 1,
     [](LatoGrigliaVisibile& l) {
         // Two notches move the top row from 1 to 3. The two half notches that follow must add up
         // to one, bringing it back to 2.
         RotellinaGrigliaVisibile(l, -240);
         const int giu = l.griglia->TopRow();
         RotellinaGrigliaVisibile(l, 60);
         RotellinaGrigliaVisibile(l, 60);
         return QStringLiteral("%1 %2").arg(giu).arg(l.griglia->TopRow());
     },
     "cella 1,1 di 30x2 cambi 0: 3 2", "cella 1,1 di 30x2 cambi 0: 3 2"},
    {"l'angolo ha un testo suo", 3, 3, 1, 1,
     [](LatoGrigliaVisibile& l) {
         Griglia& g = *l.griglia;
         g.SetTextMatrix(0, 0, QStringLiteral("angolo"));
         // The corner text has to survive when its column leaves the header, and must not replace
         // the text of row 1.
         g.SetFixedCols(0);
         return g.TextMatrix(0, 0) + QLatin1Char('|') + g.TextMatrix(1, 0);
     },
     "cella 1,1 di 3x3 cambi 0: angolo|1.0", "cella 1,1 di 3x3 cambi 0: angolo|1.0"},
};

// atteso is a pointer to member that selects the expected text for T, so one loop serves both
// classes.
template <class T>
void ProvaCasiGrigliaVisibile(const char* tipo, const char* CasoGrigliaVisibile::*atteso)
{
    for (const CasoGrigliaVisibile& caso : casiGrigliaVisibile) {
        auto lato = CreaLatoGrigliaVisibile<T>(caso.righe, caso.colonne, caso.righeFisse, caso.colonneFisse);
        const QString letto = caso.passi(*lato);
        EXPECT_EQ(StatoGrigliaVisibile(*lato, letto), QString::fromUtf8(caso.*atteso)) << tipo << ": " << caso.nome;
    }
}

// What a grid does with the look of its current cell and with Redraw: the viewport painted
// again, or held while the window fills the grid.
template <class T>
void ProvaDipinturaGrigliaVisibile(const char* tipo)
{
    auto lato = CreaLatoGrigliaVisibile<T>(4, 3, 1, 1);
    Griglia& g = *lato->griglia;
    // These steps run in order on one grid. The last calls SetRedraw(true) with no
    // SetRedraw(false) before it in this test, and a paint is expected all the same.
    const std::pair<const char*, std::function<void()>> passi[] = {
        {"highlight spento", [&] { g.SetHighLight(0); }},
        {"rettangolo di fuoco spento", [&] { g.SetFocusRect(0); }},
        {"ridisegno riacceso", [&] { g.SetRedraw(true); }},
    };
    for (const auto& [nome, passo] : passi) {
        // Draining before zeroing keeps paints still pending from the previous step from being
        // credited to this one. The check asks for more than zero, not an exact number, since Qt
        // may merge updates.
        AttendeDipinturaGrigliaVisibile();
        lato->dipinture = 0;
        passo();
        AttendeDipinturaGrigliaVisibile();
        EXPECT_GT(lato->dipinture, 0) << tipo << ": " << nome;
    }
    g.SetRedraw(false);
    AttendeDipinturaGrigliaVisibile();
    lato->dipinture = 0;
    // Both a text and a look are changed while redraw is off: neither may reach the viewport until
    // SetRedraw(true), which must then paint without any further change.
    g.SetTextMatrix(2, 2, QStringLiteral("nuovo"));
    g.SetHighLight(1);
    AttendeDipinturaGrigliaVisibile();
    EXPECT_EQ(lato->dipinture, 0) << tipo << ": ridisegno spento";
    EXPECT_FALSE(g.Redraw()) << tipo;
    g.SetRedraw(true);
    AttendeDipinturaGrigliaVisibile();
    EXPECT_GT(lato->dipinture, 0) << tipo << ": ridisegno riacceso dopo le modifiche";
}

} // namespace

// The steps both shown grids take the same way (the current cell, the fixed rows and columns
// moved in and out of the headers, rows added and removed, points and cells, the wheel): each
// grid must give its own expected state and signals.
TEST(GrigliaVisibile, PassiComuniSuEntrambeLeGriglie)
{
    ProvaCasiGrigliaVisibile<GrigliaFlex>("GrigliaFlex", &CasoGrigliaVisibile::attesoFlex);
    ProvaCasiGrigliaVisibile<ListaBreve>("ListaBreve", &CasoGrigliaVisibile::attesoLista);
}

TEST(GrigliaVisibile, DipinturaDellaCorrenteEDelRidisegno)
{
    ProvaDipinturaGrigliaVisibile<GrigliaFlex>("GrigliaFlex");
    ProvaDipinturaGrigliaVisibile<ListaBreve>("ListaBreve");
}
