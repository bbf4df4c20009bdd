#pragma once
// The first opening of a bill made by an import (its annotation is the import mark): the user
// reads the notes on imported bills, the articles are completed from the archives, the bill is
// computed again and its empty rows go; the mark then loses its last character, so that all
// this happens once. The worksheet window calls it at its first activation and shows messaggi.

#include "core/Messaggi.h"

#include <QString>

class MotoreComputo;
struct OpzioniRecupero;

// Whether the bill's annotation is the mark of a bill not yet opened since its import.
bool ComputoDaCompletare(const QString& titoloComputo);

// The notes on imported bills ("Testi/NotePWE.txt" of the program folder).
QString NoteImportazionePwe();

// AvvisoImportazionePwe without the window: the notes go first into messaggi, then what the
// completion tells. cursore is the cursor row of the chapter corrente, kept on its row.
// The bill of the engine's slot is marked changed and its annotation loses the mark.
void AvvisoImportazionePwe(MotoreComputo& motore, const OpzioniRecupero& opzioni, Messaggi& messaggi, int corrente = 1,
                           int* cursore = nullptr);
