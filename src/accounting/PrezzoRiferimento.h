#pragma once
// Items priced as a percentage of another article (unit "%"): their unit price from the
// article of reference, and the trailer the item-text builder appends to their description.

#include <QString>

class MotoreComputo;
class TabellaVoci;

struct PrezzoDiRiferimentoVoce {
    double valore = 0;    // the unit price: the percentage of the price of reference, 3 decimals
    QString codice;       // the reference and its price list when the work records a correction of it, else ""
    QString unita;        // the unit of the article of reference
    bool trovato = false; // false: no price of reference, the price is unknown (valore 0)
};

// The unit price of row riga of voci (its "ta", "ar" and "rif"; any item table, the merged
// statements' too), priced with the lists and price lists of the bill of motore. The price of
// reference is the work's correction of that article when one is recorded, else its list price
// raised by the list's increment in the work and turned into the work's currency, rounded to the
// work's decimals: R(T·I) with no currency change, R(R(T·K)·I) with FormulaPrezzo, R(T·I·K)
// without.
PrezzoDiRiferimentoVoce CalcolaPrezzoDiRiferimento(MotoreComputo& motore, const TabellaVoci& voci, int riga,
                                                   double percentuale);

// The trailer of a "%" item's text: when testo holds two characters of code 4 in a row it is cut
// before them and what follows is split at its first "/" into valore and unita (which may hold
// "/" itself); otherwise nothing changes and valore and unita keep what they held.
void SeparaRiferimento(QString& testo, QString& valore, QString& unita);
