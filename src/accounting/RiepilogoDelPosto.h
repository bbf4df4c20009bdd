#pragma once
// The summary's inputs taken from an open bill: its chapters' headings and totals, the
// current bill's amount rules, the quantity lists of a progress statement.

#include "accounting/VistaRiepilogo.h"

class ComputoAperto;
class DatiFoglio;
class MotoreComputo;
class TabellaVoci;

// The inputs for the bill of slot (its window's object); the functions read the program state
// of the current slot, so SlotCorrente names that slot while the view is used.
IngressiRiepilogo IngressiDelComputo(ComputoAperto& computo);
IngressiRiepilogo IngressiDelComputo(const DatiFoglio& foglio, MotoreComputo& motore, TabellaVoci& voci, int slot);
