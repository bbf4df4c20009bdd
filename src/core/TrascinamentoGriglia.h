#pragma once
// Marking cells by dragging: a click toggles an "X" in a cell of the marking column (or,
// with colours, a solid blue cell of the marking row) and dragging toggles every cell the
// pointer crosses; dragging back toward the start undoes the toggles. One marking at a
// time for the whole program (InizioSelezione / FineSelezione of StatoProgramma.h).

#include "core/Griglia.h"

#include <QString>

// Mouse-down on a cell. Row mode marks in column indiceSegno of the clicked row and
// leaves the current cell in column indiceRitorno; column mode (the schedule's bars) marks
// in row indiceSegno of the clicked column. indiceSegno -1 means indiceRitorno.
void IniziaTrascinamento(Griglia& griglia, int indiceRitorno, int indiceSegno, bool colori, bool modoColonna);
// Mouse-move at (x, y) of the grid; indice is the marking column (row mode) or row.
void SegueTrascinamento(Griglia& griglia, int x, int y, int indice, bool colori);
// Mouse-up.
void TerminaTrascinamento(Griglia& griglia);
// The state machine: fase "down", "move" or "up"; coordinata is the pointer's y (row
// mode) or x (column mode).
void GestisceTrascinamento(Griglia& griglia, const QString& fase, bool colori, double coordinata);
// True while a marking is under way.
bool TrascinamentoInCorso(const Griglia& griglia);

// Toggles the mark of the current cell: a cell with text is emptied (with colours its
// back colour becomes QBColor(indiceColore), or the grid's for 0), an empty one gets "X"
// (with colours blue on blue); the cell becomes bold either way.
void InverteSegnoCella(Griglia& griglia, int indiceColore, bool colori);
// Gives the current cell the look of its mark as it stands.
void AggiornaSegnoCella(Griglia& griglia, bool colori);
