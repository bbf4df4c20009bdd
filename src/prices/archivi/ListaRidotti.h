#pragma once
// The lists of an official tariff's articles that carry a user's short text ("0_Ridotti")
// or user incidences ("0_Incidenze"), one row per line of an entry.

#include <QList>
#include <QString>

struct RigaRidotti {
    QString chiave;    // code + the entry's line counter in five digits ("00001" first)
    QString codice;    // on the entry's first row only
    QString valore;    // the line of the short text, or the labour incidence
    QString sicurezza; // incidences: the value after "/"

    QString Codice() const { return chiave.left(chiave.size() - 5); } // the entry's code, on every row
};

// Entries begin with the character of code 1, the code, code 2 and the value; lines up to the
// next entry continue it; empty lines are skipped. Rows in code order (case ignored), each
// entry's lines in the order written.
QList<RigaRidotti> LeggeListaRidotti(const QString& testo, bool incidenze);
