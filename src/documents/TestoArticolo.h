#pragma once
// The printed description of a bill item (ComponeTestoArticolo): which of its texts is
// printed, its length cut for the documents with priced items, and the clause of an item
// priced as a percentage of another.

#include <QString>
#include <functional>

// The item's cells that the description reads.
struct CelleTestoArticolo {
    QString ar, ta, ts, tsc, um, prz, rif;
};

// The price an item in percent comes to, with the code and unit of the article it refers to.
struct PrezzoRiferito {
    double prezzo = 0;
    QString codice, unita;
};

// modo 0: documents with priced items (the user's short text of an official price list
// before the full text, the text cut after 4 × larghezza characters at a blank and " ..."
// after it, the clause "Prezzo Articolo <code> al <p>%" with the price it comes to); modo -1:
// the tender list (no cut, the clause "Prezzo in PerCento sull'articolo <rif>"). The result
// is plain text with CR LF between lines; the clause follows after "\par " with two
// characters of code 4 (a stored line break left for the writer) before its price.
// testoBreve gives the user's short text of an article of an official price list;
// riferito the price of a percentage item (its percentage given). Both may be empty.
QString ComponeTestoArticolo(const CelleTestoArticolo& voce, int modo, int larghezza,
                             const std::function<QString(const QString& tariffa, const QString& codice)>& testoBreve,
                             const std::function<PrezzoRiferito(double percentuale)>& riferito, int decimali,
                             const QString& valuta);

// The description alone, cut as modo 0 cuts it (n = 4 × larghezza): before the first blank
// at or after n (after n characters without one), cleaned of trailing line breaks and blanks;
// " ..." follows when the result is not the whole text.
QString TagliaTestoArticolo(const QString& testo, int larghezza);
