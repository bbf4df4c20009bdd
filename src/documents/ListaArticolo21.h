#pragma once
// The incidence of each article on the works amount, and the list of the articles that together
// make up at least 75 % of it (the justification list of the tender): the rows of the incidence
// chart, the rule that hides the rest, and the merged rows the progress statement writer prints
// in its mode "articolo21".

#include "accounting/ProcedureSal.h"

#include <QList>
#include <QString>

class MotoreComputo;
class TabellaVoci;

// One row of GrigliaIncidenze.
struct RigaIncidenza {
    int voce = 0;        // the row of the article's first item in the item table
    QString numero;      // "N." as stored
    QString np;          // the three characters after "Np"
    QString articolo;    // code
    QString unita;       // unit
    QString quantita;    // all the article's items
    QString prezzo;      // the first item's price, as an amount
    QString importo;     // right-aligned in 16
    QString percentuale; // "0,000"; "" when the base is not above 0
    QString barra;       // ten "|" per whole percent
    double quota = 0;    // the percentage as a number
    double valoreImporto = 0;
};

// The articles of the engine's bill (items of equal price list, code and reference together),
// each with its share of the works amount (this bill's, with the earlier statements' for a
// statement), the largest first.
QList<RigaIncidenza> RigheIncidenza(MotoreComputo& motore);

// The 75 % view of rows in the order given (the largest first): whether each is shown. The rows up
// to the first at which the running sum passes 75 are shown, the rest hidden; all when it never
// passes.
QList<bool> VisibiliSettantacinque(const QList<double>& quote);

// The entries of the shown rows for the progress statement writer: each article's first item row
// with the article's quantity and amount, in the order of the item numbers (as numbers).
RighiSalUniti RighiArticolo21(const TabellaVoci& voci, const QList<RigaIncidenza>& righe);
