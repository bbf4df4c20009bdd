#pragma once
// Finding a text in cell 0 of the rows of a bill, forwards or backwards from the cursor, in the
// current chapter or through every chapter. No window: the find panel moves the cursor to the
// row found.

#include <QString>

class DatiFoglio;

struct RicercaTesto {
    QString testo;
    bool maiuscole = false; // upper and lower case must match
    bool avanti = true;     // "&Giù"; false "&Su"
    bool intero = false;    // "in&Tero computo"; false "Cap. &Corrente"
};

struct RigoTrovato {
    int capitolo = 0; // 0: not found
    int rigo = 0;
    bool operator==(const RigoTrovato&) const = default;
};

// The first row holding the text beside row r of chapter k (the row itself and the chapters'
// header rows are never searched). An empty text finds nothing.
RigoTrovato CercaTesto(const DatiFoglio& foglio, int k, int r, const RicercaTesto& ricerca);

inline const QString TestoNonTrovato = QStringLiteral("Il testo non è stato trovato nell'area specificata");
