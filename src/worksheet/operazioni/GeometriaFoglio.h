#pragma once
// The sheet's geometry and page arithmetic, without any widget: where the columns stand (in
// character units), which rows a page shows and where the cursor goes for each navigation key.
// The worksheet window paints and moves through these, and the tests check them headlessly.

#include <array>

// Column boundaries 1 … 6 of the sheet (element 0 unused), in character units from its left
// edge. margine: right edge of the margin rule; S: width of a blank of Courier New 10 in
// sheet units; F: type size of the cell editor; K1, K2: column factors; classe1 narrows the
// quantity column as on the smallest screens.
std::array<double, 7> ColonneFoglio(double margine, double S, double F = 8, double K1 = 11, double K2 = 11,
                                    bool classe1 = false);

// Where a row's text starts on the sheet (and the caret's origin).
inline constexpr double InizioTesto = 4.55;

// The page and cursor of one chapter. Rows are numbered from 1 to the chapter's last row b
// (the empty row that closes it); screen lines from 0 to RighePagina.
struct VistaFoglio {
    int PrimoRigoVisibile = 1;
    int RigaSchermo = 0;
    int RighePagina = 20;
    int RgAttivo = 1;
    // The page was moved with the scroll bar away from the cursor (RgAttivo kept).
    bool VistaStaccata = false;
    // The selected block of rows (InizioBlocco 0: none). The cursor stands just outside it.
    int InizioBlocco = 0;
    int FineBlocco = 0;
    bool BloccoSelezionato() const { return InizioBlocco > 0; }
    bool NelBlocco(int r) const { return InizioBlocco > 0 && r >= InizioBlocco && r <= FineBlocco; }
};

// Navigation keys as the sheet's key handler names them.
enum class TastoFoglio { Su = 38, Giu = 40, PaginaSu = 33, PaginaGiu = 34, Inizio = 36, Fine = 35 };

// Moves the cursor for a navigation key in a chapter whose last row is b. A detached view is
// brought back to the cursor first. True when the page moved by more than one line (the page
// is then painted whole).
bool MuoveCursore(VistaFoglio& v, TastoFoglio tasto, int b);

// Makes row I current and brings it into view: a row on the page only moves the cursor;
// otherwise it goes half a page (rounded half to even) below the top, or as near as row 1 allows.
void SelezionaRigo(VistaFoglio& v, int I, int b);

// The scroll bar of a chapter whose last row is b: its maximum (at least PrimoRigoVisibile).
int MassimoScorrimento(const VistaFoglio& v, int b);
// The page moved by the scroll bar to value (its top row); the cursor row stays where it was.
void ScorreA(VistaFoglio& v, int valore, int b);
// One step of the mouse wheel (rotazione > 0 up): the scroll bar moves by one, never below 1
// nor up to its maximum. False when it did not move.
bool Rotella(VistaFoglio& v, int rotazione, int b);

// Shift with Up or Down (tasto Su or Giu) in a chapter whose last row is b: the block grows
// by the cursor row, or shrinks when the cursor stands just outside it and moves back over
// it; the cursor moves one row. With the page keys, Home and End the cursor moves as they
// move it and the block reaches from it to the block's other end. A block whose end falls
// before its start is dropped.
void EstendeSelezione(VistaFoglio& v, TastoFoglio tasto, int b);

// Marking rows by dragging: where the pointer's screen line (riga, below 0 or past
// RighePagina when outside the sheet) sends the cursor. Su/Giu: one step with Shift;
// bordo: the page's edge reached (1 bottom, 2 top, 0 inside), where the sheet scrolls on
// by itself while the button stays down.
struct PassoMarcatura {
    bool muove = false;
    TastoFoglio tasto = TastoFoglio::Giu;
    int bordo = 0;
};
PassoMarcatura PassoTrascinamento(const VistaFoglio& v, int riga);
