#pragma once
// Changed internal prices of a work carried into its project and variant bills: their prices
// companions on disk and the item tables of the bills open in memory.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>

class TabellaVoci;
struct ContestoCalcolo;

// The pairs the price-list window leaves (first row the article as it was, second row only
// the values changed) made into changes, one per article really changed: 24 cells, 0 the old
// code, 2 the new code, 6 unit, 8 project price, 9 contract price, 14 and 15 texts, 21 and 22
// labour and safety percentages.
QList<QStringList> CompattaPrezziInterni(const TabellaVoci& coppie);

// A bill open in a slot: its path and item table; an editable one is marked changed by the
// caller when esito.apertiCambiati names it.
struct VociComputoAperto {
    QString percorso;
    TabellaVoci* voci = nullptr;
};

struct EsitoPrezziInterni {
    bool eseguito = false;      // there were changes and the internal prices archive was saved
    bool ricalcolo = false;     // an adopted price changed: the open bills' amounts are stale
    QStringList riscritti;      // companions written
    QStringList saltati;        // companions found damaged and left as they were
    QStringList apertiCambiati; // paths of the open bills whose items changed
    Messaggi messaggi;          // for the user: the companions skipped or not written
};

// Runs only when archivioSalvato (the internal prices archive "0_In1" was written): the
// bills of cartellaLavoro named "progetto??" or "variante??" get the changes in their
// companions, each checked first, all of them written as one (under the folder's hold, after
// a save cut short is put in place) with the lines before the first
// internal price and from the first article without price list on kept byte for byte; a
// damaged one is skipped and named. The open bills get the changes in memory. contesto gives
// the work's rules for the adopted price (its bill kind is set per bill).
EsitoPrezziInterni AggiornaPrezziInterni(const TabellaVoci& coppie, const QString& cartellaLavoro, bool archivioSalvato,
                                         const QList<VociComputoAperto>& aperti, const ContestoCalcolo& contesto);

namespace MessaggiPrezziInterni {
inline const QString CompagnoDanneggiato = QStringLiteral(
    "Il file dei prezzi \"%1\" è danneggiato: non è stato aggiornato con i Prezzi Interni modificati. Aprire il "
    "computo per controllarlo.");
inline const QString CompagnoNonScritto =
    QStringLiteral("Il file dei prezzi \"%1\" non è stato aggiornato con i Prezzi Interni modificati: %2");
inline const QString CompagniNonAggiornati = QStringLiteral(
    "I file dei prezzi %1 non sono stati aggiornati con i Prezzi Interni modificati (nessuno è stato cambiato): %2");
// The companions of the work could not be read as a whole.
inline const QString CompagniNonScritti =
    QStringLiteral("I file dei prezzi dei computi non sono stati aggiornati con i Prezzi Interni modificati: %1");
} // namespace MessaggiPrezziInterni
