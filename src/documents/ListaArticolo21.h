#pragma once
// The list of the articles that together make up at least 75 % of the works amount (the
// justification list of the tender): the rule that hides the rest of the incidence table, and
// the merged rows the progress statement writer prints in its mode "articolo21".

#include "accounting/GrigliaIncidenze.h"
#include "accounting/ProcedureSal.h"

#include <QList>

class TabellaVoci;

// The 75 % view of rows in the order given (the largest first): whether each is shown. The rows up
// to the first at which the running sum passes 75 are shown, the rest hidden; all when it never
// passes.
QList<bool> VisibiliSettantacinque(const QList<double>& quote);

// The entries of the shown rows for the progress statement writer: each article's first item row
// with the article's quantity and amount, in the order of the item numbers (as numbers).
RighiSalUniti RighiArticolo21(const TabellaVoci& voci, const QList<RigaIncidenza>& righe);
