#pragma once
// Push buttons whose captions are laid out once: the style shapes a button's caption again at
// every paint, and a window's bar of buttons is painted whole each time it opens. The layout of a
// caption is kept (for its text, type and alignment) and shared by every button and window, so
// only the glyphs are drawn; everything else (bevel, focus frame, icon, menu arrow) is the
// style's own, and a caption the short way cannot place exactly as the style does (several
// lines, tabs, blanks at the ends, a text that does not fit) is drawn by the style.

class QPushButton;
class QStyle;
class QWidget;

// The shared style over a fresh instance of the application's style; null without one.
QStyle* StilePulsantiRicordati();
// The button drawn with the kept captions; left alone when it has a style or a style sheet of
// its own.
void PulsanteRicordato(QPushButton* pulsante);
// Every push button in finestra, as PulsanteRicordato.
void PulsantiRicordati(QWidget* finestra);
// How many captions were drawn from a kept layout (for the tests: the short way was taken).
long long DidascalieRicordateDisegnate();
