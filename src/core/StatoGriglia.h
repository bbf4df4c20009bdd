#pragma once
// Grid-editing state shared by every grid window. The windows' cell-change and text-change
// handlers test these flags and return at once while the grid helpers move the current
// cell or fill the edit box.

// -1 while the marking of cells moves the current cell (the mouse-up sets it back to 0).
inline int AggiornamentoGriglia = 0;
// -1 only while MostraEditor is placing the edit box.
inline int EditorAttivo = 0;
// -1 while a grid helper moves the current cell to colour, read or select cells.
inline int SelezioneInCorso = 0;
// Anchor row of a marking down a column / anchor column of a marking along a row; -1 none.
inline int InizioSelezione = -1;
inline int FineSelezione = -1;
// Editable column range of the grid being edited; -1 in the first marks that the column
// must not be tested again after the next move.
inline int PrimaColonnaModificabile = 0;
inline int UltimaColonnaModificabile = 0;
