#pragma once
// Loads the items of another bill file into an item table of its own (TabellaVociEsterna),
// for the price management, the price-list document, the import and the summary window.

#include "core/Messaggi.h"

#include <QString>

class TabellaVoci;

// percorso: the bill file. messaggio: the text to tell when the file does not exist; "/" on
// return on success, "" when refused. avviso: the text to tell when the file is of an old
// format, "" on return in that case. mostrare receives what the caller must show (one of those
// texts, or why the file is no bill or its prices cannot be read). griglia and indice receive
// the new table and its index (the caller removes it with RimuoveTabellaVoci when done).
// azzeraPrezzo empties the adopted price of items whose key repeats the one before;
// senzaControlli skips the two format checks. A bill without prices companion gives an empty
// table and counts as success (messaggio keeps its text). True when a table was made.
bool CaricaComputoEsterno(const QString& percorso, QString& messaggio, QString& avviso, Messaggi& mostrare,
                          TabellaVoci** griglia = nullptr, int* indice = nullptr, bool azzeraPrezzo = false,
                          bool senzaControlli = false);
