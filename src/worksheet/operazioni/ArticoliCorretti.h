#pragma once
// The work's corrections of price-list articles applied to items, and items read again from
// their archives. An article that no archive holds any longer becomes an article without code,
// keeping its adopted price, so that no amount of the bill changes.

#include "core/Messaggi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"

#include <QString>

class MotoreComputo;
class TabellaVoci;

enum class ModoCorretti {
    Applica,    // insertion, the work's price management: the whole entry, or its absence
    SoloPrezzi, // prices and code data only, the adopted price computed and returned
    Blocco,     // a pasted block: as Applica, but an absent entry changes nothing
    Ricalcolo,  // a recalculation: only an absent entry matters (its corrections go)
};

struct EsitoCorretti {
    bool trovato = false;
    double prezzo = 0; // SoloPrezzi: the adopted price of the entry
};

// Row riga of voci (the bill's item table or another one shaped like it), the entry looked up
// by chiave or, when empty, by the item's own key; the context (slot, variant, increments)
// is motore's. In Applica mode an item that lost its correction is first read again through
// preleva.
EsitoCorretti ArticoliCorretti(MotoreComputo& motore, TabellaVoci& voci, int riga, ModoCorretti modo,
                               const QString& chiave = QString(), const PrelievoArticolo& preleva = {});

// What ArticoliCorretti does in Ricalcolo mode (no key given) to every item of motore's bill,
// known once for a whole recalculation: Niente, or only Togli (no corrected article recorded:
// an item of a price list loses the corrections it holds), or the Tutto of ArticoliCorretti.
enum class CorrettiDelRicalcolo { Niente, Togli, Tutto };
CorrettiDelRicalcolo CorrettiNelRicalcolo(const MotoreComputo& motore);

// Whether an item of tariff ta is an article of a price list (not of the work's own archives);
// a recalculation asks once per tariff.
bool ArticoloDiListino(QStringView ta);

// The corrections row riga of voci holds taken away (the cells already empty left untouched).
void TogliCorrezioniVoce(TabellaVoci& voci, int riga);

struct OpzioniRecupero {
    PrelievoArticolo preleva;
    // A tariff is being replaced: articles it does not hold are left for the replacement.
    bool sostituzioneTariffa = false;
};

// Items primo … ultimo (primo 0: every item) read again from their archives; articles not
// found become "SenzaCodice" (silently for a single item). With every item the bill is
// recalculated and the user is told of conversions through messaggi. The number converted.
int RecuperaDatiMancanti(MotoreComputo& motore, int primo, int ultimo, const OpzioniRecupero& opzioni,
                         Messaggi& messaggi);

// Row riga of voci (a table shaped like the bill's) completed from its archive through preleva:
// unit, texts, prices and incidences. False when the item has no price list or its archive no
// longer holds it.
bool CompletaVoceDaArchivio(MotoreComputo& motore, TabellaVoci& voci, int riga, const PrelievoArticolo& preleva);

// The reference articles of the work ("0_Rif" pairs) sorted and read again from their archives.
// A pair whose article is no longer found is dropped, so that the recalculation reports the
// missing reference instead of pricing it at zero.
void RicostruisceListaRif(QStringList& listaRif, const PrelievoArticolo& preleva);
