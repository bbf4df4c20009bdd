#pragma once
// The side panel widened over the sheet: the panel's width and the left of the sheet's scroll bar
// (with its "?") move together, so that the sheet stays readable up to its bar beside the panel.
// All measures in pixels.

#include <optional>

struct PannelloSulFoglio {
    int larghezza = 0;           // the side panel's width
    int sinistraScorrimento = 0; // the left of the sheet's scroll bar, from the sheet's left
    bool operator==(const PannelloSulFoglio&) const = default;
};

struct MisurePannelloFoglio {
    int larghezzaFoglio = 0;     // LarghezzaFoglio: the panel's normal width
    int colonna1 = 0;            // L1: the end of the sheet's text column
    int colonna6 = 0;            // L6: the end of the amount column, the bar's normal left
    int sinistraScorrimento = 0; // where the bar stands now

    // The panel covers what the sheet no longer shows.
    int Larghezza() const { return larghezzaFoglio + colonna6 - sinistraScorrimento; }
    bool Allargato() const { return sinistraScorrimento < colonna6; }
    PannelloSulFoglio Normale() const { return {larghezzaFoglio, colonna6}; }
};

// RegolaPicDes: w = -1 toggles between the normal width and the one widened by L6 - L1 (the bar
// at L1); w = 0 brings a wider panel back to normal. Nothing for w = 0 on a panel not wider, nor
// without a sheet.
std::optional<PannelloSulFoglio> PannelloRegolato(int w, const MisurePannelloFoglio& m);

// One step of dragging the panel's edge by d (positive leftwards, widening). Widening stops when
// the sheet would show less than minimoFoglio; narrowing snaps to the normal width once the panel
// is less than scatto wider than normal, and never goes below it.
std::optional<PannelloSulFoglio> PannelloTrascinato(int d, const MisurePannelloFoglio& m, int minimoFoglio, int scatto);
