#pragma once
// Scroll areas whose plain frame is filled as the four lines it is made of: the style strokes
// it as a path at every paint, a few tenths of a millisecond for a window's lists and panes. The
// frame's colour is learnt from the style's own stroke on a small picture (for each palette and
// state); a frame the style does not draw as one opaque line all round, or a painter that is
// turned, scaled, smoothed or blends otherwise, is left to the style.

class QAbstractScrollArea;
class QStyle;
class QWidget;

// The shared style over a fresh instance of the application's style; null without one.
QStyle* StileCorniciSemplici();
// The area's frame drawn the short way; left alone when it has a style or a style sheet of its own.
void CorniceSemplice(QAbstractScrollArea* area);
// Every scroll area in finestra not hidden in it, as CorniceSemplice.
void CorniciSemplici(QWidget* finestra);
// How many frames were filled the short way (for the tests).
long long CorniciSempliciRiempite();
