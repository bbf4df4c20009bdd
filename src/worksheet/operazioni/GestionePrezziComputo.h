#pragma once
// The work's price management of a bill's slot over the program's state: the price lists
// (fetch, currency, increment, incidences), the work's tender and rebate, its internal
// prices. The window shows what GrigliaGestionePrezziComputo gives; the silent run after a
// tender change writes the rows back without one.

#include "core/Messaggi.h"
#include "worksheet/operazioni/ModificaPrezziLavoro.h"

class MotoreComputo;

FontiPrezziLavoro FontiPrezziDelLavoro(int slot, Messaggi& messaggi);
RegolePrezziLavoro RegolePrezziDelLavoro(int slot, bool bloccata);
// The rows of the bill of the engine's slot (its items, the work's corrected articles, the
// internal prices archive "0_In1" of cartellaLavoro).
GrigliaPrezziLavoro GrigliaGestionePrezziComputo(const MotoreComputo& m, const QString& cartellaLavoro,
                                                 const RegolePrezziLavoro& regole, Messaggi& messaggi);
// The work's corrected-article list replaced, the bill's items refreshed from their price lists
// with it and the bill recomputed.
void ApplicaCorretti(MotoreComputo& m, const QStringList& corretti, Messaggi& messaggi);
// The silent run: the contract prices follow the work's new tender data.
void AggiornaPrezziLavoro(MotoreComputo& m, const QString& cartellaLavoro, Messaggi& messaggi);
