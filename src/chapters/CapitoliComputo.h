#pragma once
// What the chapter table takes from an open bill: the chapters' header texts and amounts, the
// chapter shown, the bill's kind, as the worksheet hands them over when it opens the editor.

#include "chapters/TabellaCapitoli.h"

class MotoreComputo;

// The data to fill the table of the bill in motore: each chapter's amount is its total with
// the extra amount tied to it and, while "Importi CON Incrementi" is on, the contract's
// increments.
DatiTabellaCapitoli DatiDelComputo(const MotoreComputo& motore, bool soloSomme, bool soloLettura);
