#pragma once
// Row and layout helpers of the grid windows: fitting columns, keeping the current row in
// view, selecting, finding and moving rows, colouring and reading ranges of cells.
// The helpers that move the current cell set SelezioneInCorso meanwhile.

#include "core/Griglia.h"

#include <QColor>
#include <QString>

// Gives one column the width the others leave. totale ≠ 0 is a right edge in the window
// (the grid's left is taken off); 0 takes the grid's width. totale receives the width used.
void AdattaLarghezzaColonna(Griglia& griglia, int colonna, int& totale);
// Widens the current column to its current cell's text plus margine; never narrows.
void AllargaColonna(Griglia& griglia, int margine);
// While the pointer drags over the grid: one row of scrolling toward the edge it nears.
void MantieneRigaVisibile(Griglia& griglia);
// Makes riga current and scrolls it into view, with margine rows above it (-1: ten; the
// top row chosen is written back into margine). Row 0 only in the quantity-check window.
void SelezionaRiga(Griglia& griglia, int& riga, int& margine);
// riga receives the first scrolled row whose cell in colonna is exactly testo, and that
// row is selected; with none, the first scrolled row is selected and riga is FixedRows.
// -1 when the grid has no scrolled rows. The result tells whether a row matched.
bool CercaRigaGriglia(Griglia& griglia, const QString& testo, int colonna, int& riga);
// Swaps the current row's texts with the row above (direzione 0) or below (1). fondo is
// the number of rows at the end that may not move (it receives the first of them); prima
// receives FixedRows. A refused move leaves -1 in direzione.
void SpostaRigaGriglia(Griglia& griglia, int& direzione, int& prima, int& fondo);
// Row operations of the item-moving window: 0 remember the current row; 1 and 2 swap it
// with the nearest shown row above or below; 3 insert an empty row at it; 4 remove it;
// -1 move the remembered row just before the current one.
void GestisceRigheGriglia(int modo, Griglia& griglia);
// Back, fore colour and bold of the cells of riga from primaColonna to ultimaColonna
// (-1: the last column, written back); the current cell stays on the last one.
void ColoraIntervallo(Griglia& griglia, int riga, const QColor& sfondo, const QColor& primoPiano, int primaColonna,
                      int& ultimaColonna, bool grassetto);
// The texts of riga from primaColonna to ultimaColonna (0: the last, written back) joined
// by Tab; "" for a negative row. The current cell is left at the start of the range.
void LeggeTestoIntervallo(QString& testo, Griglia& griglia, int riga, int primaColonna, int& ultimaColonna);
// The texts of riga from primaColonna to the end, each cut to 500 characters, joined by Tab.
void LeggeTestoRiga(QString& testo, Griglia& griglia, int riga, int primaColonna);

// Key-press filter of digit boxes: backspace and the digits pass, any other key becomes 0.
void FiltraCifre(int& keyCode);
