#pragma once
// The logic of the small helpers of the main window and of the work windows: the currency
// symbol, the "Sommano" caption of a totals label, the amount bar of the current bill and
// the category table of the PWE export.

#include "core/ImportoNetto.h"

#include <QString>

class Griglia;

// "€" for "Euro", "£" for "Lire", "" otherwise; without argument, of the work currency.
QString SimboloValuta(const QString& valuta);
QString SimboloValuta();

// "Sommano " gross for a project; "Sommano Netti  " net for another bill under "Ribasso
// NULLO"; "Sommano: Lordi  " gross " / Netti  " net otherwise. A gross of 0 shows both as
// "0,00". Without the bill's kind and tender, those of the current bill and contract.
QString TestoSommano(double lordo, double netto, bool progetto, TipoGara gara, const QString& valuta, int decimali);
QString TestoSommano(double lordo, double netto);

// What the main window's amount bar shows for the current bill. A project has no net
// amounts: ImportiNetti goes to 0.
struct StatoBarraImporti {
    bool salVisibile = false;   // txtSal, and the "?" beside it
    bool nettiVisibile = false; // chRibasso "Importi NETTI"
    bool nettiSpuntato = false;
    bool incrementiVisibile = false; // chIncrementi
    QString didascaliaIncrementi;    // "Importi CON Incrementi" or "Esclude Incidenze"
};
StatoBarraImporti CalcolaBarraImporti();

// The three category lists of a PWE export, built in a work grid (columns 0–2 are the
// levels, rows 0 and 1 hold no data). modo 0 prepares the grid; 1 adds the levels of a
// chapter title (testi[0]); -1 adds a row of category names (testi[0], levels joined by
// two characters of code 4); 2 compacts the rows and fills testi: [1] the level-1 names,
// [2] the level-2 names, [3] the level-3 names, each followed by "|", and [0] the count
// of level-1 and level-2 groups of each row, two digits each.
void CompilaCategoriePWE(int modo, Griglia& griglia, QString (&testi)[4]);
