/*
 * Sizes columns of a grid, scrolls, selects, finds and moves rows, and colours or reads ranges of
 * cells. Several parameters are passed by reference and changed, so callers must not reuse them as
 * if they still held what was passed. Finding a row ends in the common row selection; the moves
 * exchange cell texts and then make the target row current. The row remembered by one call of
 * GestisceRigheGriglia stays in RigaRicordata until a later call uses it.
 */
#include "core/RigheGriglia.h"

#include "core/StatoProgramma.h"

#include <QStringList>
#include <algorithm>

namespace {

// Only the texts change places: row heights, colours and bold stay where they were.
void ScambiaRighe(Griglia& g, int a, int b)
{
    for (int c = 0; c < g.Cols(); ++c) {
        const QString t = g.TextMatrix(a, c);
        g.SetTextMatrix(a, c, g.TextMatrix(b, c));
        g.SetTextMatrix(b, c, t);
    }
}

// The destructor sets the flag to false and does not restore an earlier value, so a guard must not
// live inside another.
struct SelezioneGuardia {
    SelezioneGuardia() { SelezioneInCorso = true; }
    ~SelezioneGuardia() { SelezioneInCorso = false; }
};

} // namespace

void AdattaLarghezzaColonna(Griglia& g, int colonna, int& totale)
{
    // With totale 5000, the grid's left at 200 and the other columns taking 3000, totale becomes
    // 4800 and the column 1800 wide.
    totale = totale != 0 ? totale - g.Left() : g.Width();
    int altre = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        if (c != colonna)
            altre += g.ColWidth(c);
    }
    g.SetColWidth(colonna, std::max(totale - altre, 0));
}

void AllargaColonna(Griglia& g, int margine)
{
    const int larghezza = g.LarghezzaTesto(g.Text()) + margine;
    if (larghezza > g.ColWidth(g.Col()))
        g.SetColWidth(g.Col(), larghezza);
}

void MantieneRigaVisibile(Griglia& g)
{
    // Hidden rows have height 0, so the first row with a height gives the scrolling unit.
    int altezzaRiga = 0;
    for (int r = 0; r < g.Rows() && altezzaRiga == 0; ++r)
        altezzaRiga = g.RowHeight(r);
    if (g.CellTop() + 2 * altezzaRiga > g.Height()) {
        if (g.TopRow() < g.Rows() - 1)
            g.SetTopRow(g.TopRow() + 1);
    } else if (g.CellTop() <= altezzaRiga && g.TopRow() > std::max(g.FixedRows(), 1)) {
        g.SetTopRow(g.TopRow() - 1);
    }
}

void SelezionaRiga(Griglia& g, int& riga, int& margine)
{
    // An empty grid turns riga into -1 here, and the next test then leaves.
    if (riga > g.Rows() - 1)
        riga = g.Rows() - 1;
    if (riga < 0)
        return;
    if (riga == 0 && g.NomeFinestra() != QStringLiteral("frmControlloQuantità"))
        return;
    SelezioneGuardia guardia;
    g.SetRow(riga);
    if (margine != 0) {
        if (margine == -1)
            margine = 10;
        // Fewer rows are left above when riga is near the start: riga 5 with one fixed row brings
        // ten down to 4, so the top is row 1.
        while (margine > 0 && riga - margine < g.FixedRows())
            --margine;
        const int cima = riga - margine;
        margine = cima;
        // A hidden row cannot stand at the top: the next one does.
        for (int t = cima; t < g.Rows(); ++t) {
            g.SetTopRow(t);
            if (g.RowIsVisible(t))
                break;
        }
    } else if (!g.RowIsVisible(riga)) {
        g.SetTopRow(riga);
    }
}

bool CercaRigaGriglia(Griglia& g, const QString& testo, int colonna, int& riga)
{
    if (g.Rows() <= g.FixedRows()) {
        riga = -1;
        return false;
    }
    bool trovata = false;
    riga = g.FixedRows();
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (g.TextMatrix(r, colonna) == testo) {
            riga = r;
            trovata = true;
            break;
        }
    }
    int margine = 10;
    // A copy goes to SelezionaRiga, which may change its argument; riga stays the caller's result.
    int daSelezionare = riga;
    SelezionaRiga(g, daSelezionare, margine);
    return trovata;
}

void SpostaRigaGriglia(Griglia& g, int& direzione, int& prima, int& fondo)
{
    prima = g.FixedRows();
    // From a count to an index: 10 rows with fondo 2 give 8, so row 7 may not move down.
    fondo = g.Rows() - fondo;
    const int r = g.Row();
    int bersaglio = -1;
    if (direzione == 0 && g.FixedRows() < r && r < fondo)
        bersaglio = r - 1;
    else if (direzione == 1 && g.FixedRows() <= r && r < fondo - 1)
        bersaglio = r + 1;
    if (bersaglio < 0) {
        direzione = -1;
        return;
    }
    ScambiaRighe(g, r, bersaglio);
    g.SetRow(bersaglio);
}

void GestisceRigheGriglia(int modo, Griglia& g)
{
    const int r = g.Row();
    switch (modo) {
    case 0: RigaRicordata = r; break;
    case 1:
        for (int k = r - 1; k >= g.FixedRows(); --k) {
            if (g.RowHeight(k) > 0) {
                ScambiaRighe(g, r, k);
                g.SetRow(k);
                break;
            }
        }
        break;
    case 2:
        for (int k = r + 1; k < g.Rows(); ++k) {
            if (g.RowHeight(k) > 0) {
                ScambiaRighe(g, r, k);
                g.SetRow(k);
                break;
            }
        }
        break;
    case 3: g.AddItem(QString(), r); break;
    case 4: g.RemoveItem(r); break;
    case -1: {
        // The remembered row is the current one or already stands just before it: only the
        // selection moves.
        if (RigaRicordata == r || RigaRicordata == r - 1) {
            g.SetRow(RigaRicordata);
            break;
        }
        if (RigaRicordata < 0 || RigaRicordata >= g.Rows())
            break;
        // The empty row receives the texts, then the old row goes. Remembered 2, current 5: the
        // texts land in row 5, which becomes 4 once row 2 is removed. Remembered 7, current 3: the
        // insertion shifts 7 to 8, and the texts stay in row 3.
        g.AddItem(QString(), r);
        if (r < RigaRicordata)
            ++RigaRicordata;
        ScambiaRighe(g, RigaRicordata, r);
        g.RemoveItem(RigaRicordata);
        g.SetRow(RigaRicordata < r ? r - 1 : r);
        break;
    }
    default: break;
    }
}

void ColoraIntervallo(Griglia& g, int riga, const QColor& sfondo, const QColor& primoPiano, int primaColonna,
                      int& ultimaColonna, bool grassetto)
{
    if (ultimaColonna == -1)
        ultimaColonna = g.Cols() - 1;
    SelezioneGuardia guardia;
    g.SetRow(riga);
    for (int c = primaColonna; c <= ultimaColonna; ++c) {
        g.SetCol(c);
        g.SetCellBackColor(riga, c, sfondo);
        g.SetCellForeColor(riga, c, primoPiano);
        g.SetCellFontBold(riga, c, grassetto);
    }
}

void LeggeTestoIntervallo(QString& testo, Griglia& g, int riga, int primaColonna, int& ultimaColonna)
{
    testo.clear();
    // Here 0 stands for the last column, while ColoraIntervallo uses -1 for it.
    if (ultimaColonna == 0)
        ultimaColonna = g.Cols() - 1;
    if (riga < 0)
        return;
    SelezioneGuardia guardia;
    g.SetRow(riga);
    g.SetCol(primaColonna);
    QStringList celle;
    for (int c = primaColonna; c <= ultimaColonna; ++c)
        celle << g.TextMatrix(riga, c);
    testo = celle.join(QLatin1Char('\t'));
}

void LeggeTestoRiga(QString& testo, Griglia& g, int riga, int primaColonna)
{
    // Unlike LeggeTestoIntervallo, this leaves the current cell and SelezioneInCorso alone.
    QStringList celle;
    for (int c = primaColonna; c < g.Cols(); ++c)
        celle << g.TextMatrix(riga, c).left(500);
    testo = celle.join(QLatin1Char('\t'));
}

void FiltraCifre(int& keyCode)
{
    if (keyCode != 8 && (keyCode < '0' || keyCode > '9'))
        keyCode = 0;
}
