#pragma once
// A list's cells in sight painted by one pass of its viewport: the view's own paint builds,
// copies and drops a full cell option for every cell and asks again per cell what is the same
// for the whole paint (current cell, focus, places of rows and columns). Here the option is
// laid once per paint and only what changes from cell to cell is set, in the view's order and
// with the same option each cell would have had; any state this pass does not cover (editing,
// dragging, hover, right to left, alternating rows, spans, a drawn grid, another view class)
// is left to the view's own paint.

#include <QtGlobal>

class QTableView;

// The table's viewport painted so from now on (nothing is done for a null table).
void RigheInVistaDipinte(QTableView* tabella);

// Whether the tables' paints go the plain way (tests, to compare), and how many paints took
// the one pass (for tests).
void RigheInVistaSempreNormali(bool si);
qsizetype RigheInVistaPassate();
