#pragma once
// The bill as the grouping windows read it: its items, its chapter headers, the two totals the
// editor shows and the extra amount tied to an item. The windows never reach into the
// worksheet: whoever opens them hands this over (ComputoDaMotore for an open bill).

#include "chapters/ResocontoCrono.h"

#include <QString>
#include <QStringList>
#include <functional>

class MotoreComputo;
class TabellaVoci;

struct ComputoGruppi {
    const TabellaVoci* voci = nullptr; // nullptr: no bill is open
    QStringList testate;               // the header text of chapter k at k - 1
    int numeroSal = 0;                 // 0 for a project or a variant
    double lavoriMisura = 0;           // works amount with the extra amount, less the lump sums
    double lavoriCorpo = 0;            // the lump-sum chapters with their extra amounts
    ValutaCrono valuta;
    // The extra amount tied to an item (0 for every other item).
    std::function<double(int voce)> extraVoce;
    QString percorso; // the bill's path without the read-only mark

    bool Aperto() const { return voci != nullptr; }
    int Capitoli() const { return int(testate.size()); }
    QString Testata(int k) const { return testate.value(k - 1); }
    // A lump-sum chapter: its header holds "©".
    bool CapitoloACorpo(int k) const;
    // The special chapter "ONERI SICUREZZA" of a progress statement.
    bool CapitoloOneri(int k) const;
};

// The bill of an engine: its item table and chapters, its totals (the chapters less the
// special safety chapter, with the extra amount; the lump sums as the worksheet's LeggeSub),
// the extra amount of its slot tied to an item.
ComputoGruppi ComputoDaMotore(const MotoreComputo& motore);

// The extra amount text of a slot ("1.234,50 n°5/2"): the amount when it is tied to that item,
// else 0. An amount tied to no item belongs to the bill as a whole, never to each item.
double ExtraDellaVoce(const QString& importoExtra, int voce);
