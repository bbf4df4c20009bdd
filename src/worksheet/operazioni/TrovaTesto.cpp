/*
 * Walks rows, and chapters if asked, one step at a time in either direction until cell 0 contains
 * the text; it stops at the bill's end without wrapping round.
 */
#include "worksheet/operazioni/TrovaTesto.h"

#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/DatiFoglio.h"

namespace {

bool Contiene(const GrigliaCapitolo& g, int r, const RicercaTesto& ricerca)
{
    return g.at(r).Cella(0).contains(ricerca.testo, ricerca.maiuscole ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

} // namespace

RigoTrovato CercaTesto(const DatiFoglio& foglio, int k, int r, const RicercaTesto& ricerca)
{
    if (ricerca.testo.isEmpty())
        return {};
    const int capitoli = NumeroCapitoli(foglio);
    const int passo = ricerca.avanti ? 1 : -1;
    for (int c = k; c >= 1 && c <= capitoli; c += passo) {
        const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, c);
        const int ultimo = static_cast<int>(g->size()) - 1;
        // Only the starting chapter begins beside the cursor. Backwards from row 1 gives 0, so the
        // loop is skipped and the previous chapter starts from its last row.
        int i = c == k ? r + passo : (ricerca.avanti ? 1 : ultimo);
        for (; i >= 1 && i <= ultimo; i += passo) {
            if (Contiene(*g, i, ricerca))
                return {c, i};
        }
        if (!ricerca.intero)
            break;
    }
    return {};
}
