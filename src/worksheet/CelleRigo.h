#pragma once
// The only way the bill's arithmetic touches the row store: a cell is read as text and
// written whole, a row's kind comes from its first cell. Kept in one place so that a change
// of the row store changes these lines only.

#include "worksheet/DatiFoglio.h"
#include "worksheet/TipiRigo.h"

#include <QString>

inline QString LeggeCella(const RigoFoglio& rigo, int i)
{
    return QString(rigo[i]);
}

inline void ScriveCella(RigoFoglio& rigo, int i, const QString& valore)
{
    rigo[i] = valore;
}

inline TipoRigo TipoRigoDi(const RigoFoglio& rigo)
{
    return TipoDelRigo(LeggeCella(rigo, 0));
}

inline int NumeroCapitoli(const DatiFoglio& foglio)
{
    return foglio.righi.nSub();
}

// The rows of chapter k (row 0 its header row); nullptr outside the bill.
inline GrigliaCapitolo* Griglia(DatiFoglio& foglio, int k)
{
    return k >= 1 && k < foglio.righi.lstQ.size() ? &foglio.righi.lstQ[k] : nullptr;
}

inline const GrigliaCapitolo* Griglia(const DatiFoglio& foglio, int k)
{
    return k >= 1 && k < foglio.righi.lstQ.size() ? &foglio.righi.lstQ.at(k) : nullptr;
}

inline int NumeroRighi(const DatiFoglio& foglio, int k)
{
    const GrigliaCapitolo* g = Griglia(foglio, k);
    return g ? static_cast<int>(g->size()) : 0;
}
