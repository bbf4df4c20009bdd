#pragma once
// The bill rebuilt after the chapter editor changed its chapters: new chapter headers, rows and
// items moved with their chapters, articles renumbered in the new order, quantity references
// pointed at their articles' new numbers, and chapters of another bill brought in as new items.
// Everything is built on copies and put in place at the end: a refused table leaves the bill as
// it was, and the user's copied block (the block buffer) is never touched.

#include "core/Messaggi.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MotoreComputo;
class RigoFoglio;
class TabellaVoci;

// A row of TabellaCapitoli (nine columns, the heading row left out): 0 the source (a chapter
// of this bill 1 … nSub; above nSub chapter (value - nSub) of the other bill; 0 a new empty
// chapter), 2 "X" on the chapter to show, 3 "M" measured, "C" lump-sum, "§"/"#" part of a
// lump-sum group, 4 5 6 group, sub-group and chapter numbers, 7 the lump-sum part, 8 the
// stored title.
using RigaTabellaCapitoli = QStringList;

// A chapter of another bill as the chapter editor hands it (CapitoliDaComputo), its header
// left out. Each row: column 0 the row's text (cell 0); for a code row 1 the code "ar",
// 2 the unit, 3 the price ("project/contract" or one price), 4 the price list, 5 the text,
// 6 the quantity; for other rows 1 … 7 its cells 1 … 7.
using CapitoloDaComputo = QList<QStringList>;

// What the rebuild asks of the price archives, for the chapters of another bill.
struct AiutiRiscrittura {
    // The unit of a referenced article read from its archive ("" when not found).
    std::function<QString(const QString& tariffa, const QString& codice)> unitaRiferimento;
    // Completes a new item from its archive (texts, prices, incidences) before the user's
    // corrections are applied to it.
    std::function<void(TabellaVoci& voci, int riga)> recuperaDati;
};

struct EsitoRiscrittura {
    bool eseguita = true;       // false: the table was refused and the bill left as it was
    bool ristrutturato = false; // rows and items were rebuilt
    bool cambiato = false;      // the bill changed (also for the recovery copy)
    int capitoloDaMostrare = 0; // the chapter to show afterwards
    // For each old chapter (element 0 unused) its new position, 0 when it went: the view state
    // of the chapters follows it.
    QList<int> nuovaPosizione;
    Messaggi messaggi; // for the user
};

// The new header of a row of the table: title, "þ", the three numbers, "©" (a blank for a
// measured chapter) and the lump-sum part, trimmed.
QString TestataDaTabella(const RigaTabellaCapitoli& riga);

// Where the articles went when the bill was renumbered: by old item number, the new item number
// and chapter. An article in neither went away.
struct NuoviNumeriArticoli {
    QHash<int, int> numero;
    QHash<int, int> capitolo;
};

// A reference row of chapter capitoloRigo pointed at its article's new number and chapter; made
// an ordinary row (keeping its quantity) when its article went or now lies in a later chapter.
void RiferimentoAlNuovoNumero(RigoFoglio& rigo, int capitoloRigo, int scarto, const NuoviNumeriArticoli& nuovi);
// The same for an article now shown as numero in chapter capitolo (0 when it went).
void RiferimentoAlNuovoNumero(RigoFoglio& rigo, int capitoloRigo, int numero, int capitolo);
// The article a reference row points to, as shown (its "n" field read as ValIntero reads it).
int NumeroRiferitoSpostato(const RigoFoglio& rigo);

// Rebuilds the bill of motore from the chapter table. Rows out of order, a source naming no
// chapter, or a chapter of this bill used twice refuse the table with a message.
EsitoRiscrittura RiscriveComputo(MotoreComputo& motore, const QList<RigaTabellaCapitoli>& tabella,
                                 const QList<CapitoloDaComputo>& capitoliDaComputo = {},
                                 const AiutiRiscrittura& aiuti = {});

namespace MessaggiRiscrittura {
inline const QString CapitoloInesistente = QStringLiteral(
    "La nuova struttura dei capitoli indica un capitolo che non esiste (%1): il computo non è stato modificato.");
inline const QString CapitoloRipetuto = QStringLiteral(
    "La nuova struttura dei capitoli indica due volte il capitolo %1: il computo non è stato modificato.");
inline const QString TroppiCapitoli =
    QStringLiteral("Un computo non può avere più di 99 capitoli: il computo non è stato modificato.");
inline const QString NessunCapitolo =
    QStringLiteral("La nuova struttura non contiene alcun capitolo: il computo non è stato modificato.");
} // namespace MessaggiRiscrittura
