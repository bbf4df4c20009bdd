#pragma once
// Whole articles of a chapter moved, deleted or replaced, each with all its rows: plain
// functions over the row store and the item table of an open bill. The windows
// (frmSpostaArticoli, the price-list window in substitution) only collect the user's choice.

#include "worksheet/operazioni/BlocchiEliminati.h"
#include "core/Messaggi.h"
#include "core/TabellaVoci.h"
#include "worksheet/operazioni/ControlliPosizione.h"
#include "worksheet/operazioni/InserimentoArticoli.h"

#include <QList>
#include <QString>

class MotoreComputo;

struct EsitoSpostamento {
    bool eseguito = false;
    Messaggi messaggi;
    // Each deleted article as a block kept for the recovery of deleted blocks (the form of
    // MemorizzaBlocco), highest number first.
    QList<BloccoEliminato> eliminati;
};

// The articles of chapter capitolo put in the order ordine (shown numbers of the articles that
// stay) and the articles of eliminati (shown numbers) taken out. Every reference follows its
// article to its new number; rows that referred to a deleted article become ordinary rows, and
// the later numbers of the bill go down by the number deleted. In a progress statement's
// lump-sum works chapter (capitoloCorpi) rows with an empty first cell are left out. Orders
// that do not name every article of the chapter exactly once are refused and nothing changes.
EsitoSpostamento SpostaArticoli(MotoreComputo& motore, int capitolo, const QList<int>& ordine,
                                const QList<int>& eliminati, bool capitoloCorpi = false);

// Extent of a replacement (the price-list window's answer).
enum class AmbitoSostituzione {
    Articolo = 0, // the article at the cursor
    Capitolo = 1, // every occurrence in the current chapter
    Computo = 2,  // every occurrence in the bill
};

// Why the article at the cursor (RgAttivo of CapitoloAttivo) cannot be replaced; "" when it
// can. stato gives the bill's state; its price list is taken from the article itself.
QString ControllaSostituzione(const MotoreComputo& motore, StatoPosizione stato);

struct EsitoSostituzione {
    int sostituiti = 0;
    int rigoCursore = 0; // the code row of the article at the cursor afterwards
};

// The article whose code row is at the cursor (and, by ambito, every other occurrence of the
// same article: same identity key) replaced by nuovo, built as the insertion builds it. Each
// occurrence keeps its rows and its quantity; the row of reference of a "%" article is added,
// rewritten or removed as the new article asks. Chapter (or bill) recalculated.
EsitoSostituzione SostituisceArticoli(MotoreComputo& motore, const ArticoloNuovo& nuovo, AmbitoSostituzione ambito,
                                      const OpzioniInserimento& opzioni);

namespace MessaggiSposta {
inline const QString OrdineNonValido =
    QStringLiteral("Il nuovo ordine non corrisponde agli articoli del capitolo: il computo non è stato modificato.");
inline const QString NuovoPrezzo = QStringLiteral(
    "Per eseguire la sostituzione di un articolo con questa procedura occorre prima rimuovere la numerazione "
    "\"Np\" all'articolo selezionato.\r\nUtilizzare all'uopo Il pulsante di Comando \"Gestione Prezzi\".");
} // namespace MessaggiSposta
