#pragma once
// Keys of the sheet that act beyond the row under the cursor: Alt with a letter presses one of
// the main window's buttons, and a key pressed on the chapter's last row keeps an empty row at
// its end.

#include "worksheet/motore/TipiRigo.h"

// TastiPulsanti: the main window's button (cmdPulsanti index) that Alt with tasto presses:
// A 1 "Inserimento e/o Gestione &Articoli", P 2 "Gestione &Prezzi", R 3 "&STRUMENTI"; 0 none.
int PulsanteDaTasto(int tasto);

// Whether a key pressed on the chapter's empty closing row adds another empty row after it:
// every key but none, Backspace, Enter, the modifiers, Pause, Caps Lock, Esc, Page Up and Down,
// Up, Down, Delete, the system key and Scroll Lock.
bool TastoAggiungeRigo(int tasto);

// RigoFinaleVuoto with the key pressed on the last row: a chapter whose last row is not the
// empty closing row gets one; one that has it gets another when the key adds a row (a key of 0
// adds none). True when a row was added.
bool RigoFinaleVuoto(GrigliaCapitolo& g, int tasto);
