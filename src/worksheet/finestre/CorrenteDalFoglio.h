#pragma once
// The current cell of the side panel's lists moved by the sheet, and the test both lists use
// before scrolling to a cell.

class QModelIndex;
class QTableView;
class QTableWidget;

// Whether the cell lies wholly in the view's viewport, as the view's scroll to a cell judges it
// (a cell a pixel beyond an edge is scrolled to); a pending layout of the rows is done first.
bool CellaInteraInVistaPannello(const QTableView& griglia, const QModelIndex& indice);

// The chapter list's cell of row riga made current and alone selected, as setCurrentCell does,
// for the sheet that opened that chapter. The view's own answer to the new current cell is
// taken over while the list is in sight without the focus: it scrolls only to a cell not wholly
// in sight, and skips the repaint of both cells (the selection repaints both rows, and without
// the focus the current cell looks as any other) and the edit no item of the list allows.
void CorrenteListaCapitoliDalFoglio(QTableWidget& lista, int riga);
// The view's answer taken over ahead (when the list is filled): the string-based reconnection
// costs as much as a move of the current cell.
void PreparaListaCapitoliDalFoglio(QTableWidget& lista);
