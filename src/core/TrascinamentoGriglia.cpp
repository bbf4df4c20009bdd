/*
 * Marks grid cells with an "X" by clicking and dragging along a column or a row.
 * IniziaTrascinamento records the anchor and toggles the clicked cell; SegueTrascinamento makes
 * the cell under the pointer current and passes the coordinate to the "move" phase of
 * GestisceTrascinamento; TerminaTrascinamento runs the "up" phase, which clears the state.
 * InizioSelezione holds the anchor row and FineSelezione the anchor column, -1 in both between
 * markings, while MarcaturaInCorso remembers the last coordinate and cell from one move to the
 * next.
 */
#include "core/TrascinamentoGriglia.h"

#include "core/Grafica.h"
#include "core/StatoProgramma.h"

namespace {

// Row mode wins when both anchors are set, so a column marking needs InizioSelezione below the
// fixed rows, as the "up" phase leaves it.
bool ModoRiga(const Griglia& g)
{
    return InizioSelezione >= g.FixedRows();
}

} // namespace

bool TrascinamentoInCorso(const Griglia& griglia)
{
    return InizioSelezione >= griglia.FixedRows() || FineSelezione >= griglia.FixedCols();
}

void InverteSegnoCella(Griglia& g, int indiceColore, bool colori)
{
    const int r = g.Row();
    const int c = g.Col();
    if (!g.TextMatrix(r, c).isEmpty()) {
        g.SetTextMatrix(r, c, QString());
        if (colori)
            g.SetCellBackColor(r, c, indiceColore > 0 ? ColoreQB(indiceColore) : g.BackColor());
    } else {
        if (colori) {
            g.SetCellBackColor(r, c, ColoreQB(1));
            g.SetCellForeColor(r, c, ColoreQB(1));
        }
        g.SetTextMatrix(r, c, QStringLiteral("X"));
    }
    g.SetCellFontBold(r, c, true);
}

void AggiornaSegnoCella(Griglia& g, bool colori)
{
    const int r = g.Row();
    const int c = g.Col();
    if (colori) {
        if (g.TextMatrix(r, c).isEmpty()) {
            g.SetCellBackColor(r, c, g.BackColor());
        } else {
            g.SetCellBackColor(r, c, ColoreQB(1));
            g.SetCellForeColor(r, c, ColoreQB(1));
        }
    }
    g.SetCellFontBold(r, c, true);
}

void GestisceTrascinamento(Griglia& g, const QString& fase, bool colori, double v)
{
    if (fase == QLatin1String("down")) {
        InverteSegnoCella(g, 0, colori);
        return;
    }
    if (fase == QLatin1String("up")) {
        InizioSelezione = -1;
        FineSelezione = -1;
        MarcaturaInCorso.ultimoIndice = 0;
        MarcaturaInCorso.ultimaCoordinata = 0;
        MarcaturaInCorso.invertito = false;
        AggiornamentoGriglia = false;
        return;
    }
    if (fase != QLatin1String("move"))
        return;

    const bool modoRiga = ModoRiga(g);
    const int i = modoRiga ? g.Row() : g.Col();
    // A reference, so that moving the anchor below writes into the shared InizioSelezione or
    // FineSelezione.
    int& ancora = modoRiga ? InizioSelezione : FineSelezione;
    const double s = modoRiga ? g.CellHeight() : g.CellWidth();
    const double p = modoRiga ? g.CellTop() : g.CellLeft();

    // 0 stands for no coordinate yet: the first move only records v, as there is no direction to
    // judge.
    if (MarcaturaInCorso.ultimaCoordinata == 0)
        MarcaturaInCorso.ultimaCoordinata = v;
    // Back toward the anchor: undo the cell under the pointer and anchor there.
    if ((ancora < i && v < MarcaturaInCorso.ultimaCoordinata)
        || (i < ancora && v > MarcaturaInCorso.ultimaCoordinata)) {
        if (MarcaturaInCorso.invertito)
            InverteSegnoCella(g, 0, colori);
        // With the anchor at row 3 and the pointer turning back in row 5, row 5 is toggled back
        // and becomes the anchor; further up, row 4 is entered like a new cell, and toggling it
        // again undoes its mark.
        ancora = i;
        MarcaturaInCorso.invertito = false;
        MarcaturaInCorso.ultimoIndice = 0;
        return;
    }
    if (MarcaturaInCorso.ultimoIndice != i)
        MarcaturaInCorso.invertito = false;
    // The pointer has just come into the cell from the side it moves from.
    const double soglia = p + s * 0.25;
    // With a cell top of 80 and a height of 20 the limit is 85: going down, a move to 84 enters
    // the cell and one to 90 does not; going up, a move to 85 or more does.
    if ((MarcaturaInCorso.ultimaCoordinata > v && v >= soglia)
        || (MarcaturaInCorso.ultimaCoordinata < v && v <= soglia)) {
        MarcaturaInCorso.invertito = true;
        if (i == ancora)
            return;
        // Small moves inside one cell would otherwise toggle it again and again.
        if (MarcaturaInCorso.ultimoIndice != i) {
            MarcaturaInCorso.ultimoIndice = i;
            InverteSegnoCella(g, 0, colori);
        }
    }
    MarcaturaInCorso.ultimaCoordinata = v;
}

void IniziaTrascinamento(Griglia& g, int indiceRitorno, int indiceSegno, bool colori, bool modoColonna)
{
    if (indiceSegno == -1)
        indiceSegno = indiceRitorno;
    if (modoColonna) {
        g.SetRow(indiceSegno);
        FineSelezione = g.Col();
    } else {
        g.SetCol(indiceSegno);
        InizioSelezione = g.Row();
    }
    // The "down" phase toggles the current cell, so the marking cell must be current by now; the
    // return index is set only afterwards.
    GestisceTrascinamento(g, QStringLiteral("down"), colori, 0);
    if (modoColonna)
        g.SetRow(indiceRitorno);
    else
        g.SetCol(indiceRitorno);
}

void SegueTrascinamento(Griglia& g, int x, int y, int indice, bool colori)
{
    if (!TrascinamentoInCorso(g))
        return;
    const bool primaAggiornamento = AggiornamentoGriglia;
    AggiornamentoGriglia = true;
    const bool modoRiga = ModoRiga(g);
    double coordinata = 0;
    int ricordato = 0;
    if (!modoRiga) {
        const int colonna = g.ColAt(x);
        if (colonna < g.FixedCols())
            return; // over the fixed columns: nothing until the mouse-up
        coordinata = x;
        ricordato = g.Row();
        g.SetRow(indice);
        g.SetCol(colonna);
    } else {
        const int riga = g.RowAt(y);
        if (riga < g.FixedRows())
            return;
        coordinata = y;
        ricordato = g.Col();
        g.SetRow(riga);
        g.SetCol(indice);
    }
    AggiornamentoGriglia = primaAggiornamento;
    GestisceTrascinamento(g, QStringLiteral("move"), colori, coordinata);
    // Only the index across the drag is restored; along the drag the current cell stays under the
    // pointer.
    if (modoRiga)
        g.SetCol(ricordato);
    else
        g.SetRow(ricordato);
}

void TerminaTrascinamento(Griglia& g)
{
    if (TrascinamentoInCorso(g))
        GestisceTrascinamento(g, QStringLiteral("up"), false, 0);
}
