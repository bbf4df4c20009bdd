#pragma once
// Text typed on the sheet, without any widget: characters put in and taken out at the caret,
// Enter splitting rows and paragraphs, and a paragraph (the lines of one numbered row) wrapped
// again through the one text-measuring function of the program (PreparaRigheTesto). Everything
// works on the rows of one chapter; the worksheet window paints them and keeps the articles'
// row indexes in step when rows come and go.

#include "worksheet/motore/TipiRigo.h"

#include <QString>

// Widths in the sheet's character units (120 twips): the text column holds 38 of them.
inline constexpr double LarghezzaColonnaTesto = 38;
double LarghezzaUnita(const QString& testo, double punti, bool grassetto = false);

// How far the row's text reaches, in units (Arial 9; an averages row its bold label and the
// rest in Arial 8, a reference row 33).
double LarghezzaTestoRigo(const RigoFoglio& rigo, const QString& testo);
// Whether a text and the row's equal parts still fit on one line of the text column.
bool PartiEntrano(const RigoFoglio& rigo, const QString& testo);
// How many characters the equal parts may take beside the row's text (0: no room).
int SpazioParti(const RigoFoglio& rigo);

// Where the text caret stands: a row of the chapter and the characters of its text before it.
struct CaretTesto {
    int rigo = 1;
    int caret = 0;
    bool operator==(const CaretTesto&) const = default;
};

// The caret position (characters) nearest to x units from the start of the text, and back.
int CaretDaUnita(const QString& testo, double x);
double UnitaDaCaret(const QString& testo, int caret);

// Keys applied to the text: a character to insert, Backspace, Delete.
inline const QString TastoIndietroTesto = QStringLiteral("del");
inline const QString TastoCancTesto = QStringLiteral("canc");

// Whether a row can take text at the caret: no kind mark, not a lump-sum price row.
bool RigoDiTesto(const RigoFoglio& rigo);

// DelimitaParagrafo: the first and last lines of the paragraph of line r.
void DelimitaParagrafo(const GrigliaCapitolo& g, int r, int& inizio, int& fine);

// DigitaTestoRigo: a key at the caret of row r. The rows may grow or shrink; the result is where
// the caret stands afterwards. A character that the text filter refuses changes nothing.
CaretTesto DigitaTestoRigo(GrigliaCapitolo& g, int r, int caret, const QString& tasto);

// TastoInvio: Enter at the caret of row r. avanzaSoltanto (out) is set when the row takes no
// new row and the cursor only moves down.
CaretTesto TastoInvio(GrigliaCapitolo& g, int r, int caret, bool* avanzaSoltanto = nullptr);

// The paragraph of row r as one text, with the caret's offset in it.
QString TestoParagrafo(const GrigliaCapitolo& g, int r, int caret, int& inizio, int& fine, int& posizione);

// RidistribuisceParagrafo: lines inizio … fine replaced by testo wrapped (a CR LF in it ends a
// numbered row), the figures of line fine kept on the new last line (on a line of their own
// when they do not fit beside the text). posizione is the caret's offset in testo.
CaretTesto RidistribuisceParagrafo(GrigliaCapitolo& g, int inizio, int fine, const QString& testo, int posizione);

// RigoFinaleVuoto: the chapter ends with its empty row again. True when a row was added.
bool RigoFinaleVuoto(GrigliaCapitolo& g);
