/*
 * Computes the panel's next width and the bar's next position from the measures given, without
 * touching a widget; an empty result means nothing is to change. Width and bar position always add
 * up to larghezzaFoglio + colonna6.
 */
#include "mainwindow/LarghezzaPannello.h"

#include <algorithm>

std::optional<PannelloSulFoglio> PannelloRegolato(int w, const MisurePannelloFoglio& m)
{
    if (m.colonna6 <= 0 || m.colonna1 <= 0 || m.colonna1 >= m.colonna6)
        return std::nullopt;
    if (w == 0 && !m.Allargato())
        return std::nullopt;
    if (w == 0 || m.Allargato())
        return m.Normale();
    // With a normal width of 300, L1 200 and L6 500, the panel becomes 600 wide and the bar moves
    // to 200.
    return PannelloSulFoglio{m.larghezzaFoglio + m.colonna6 - m.colonna1, m.colonna1};
}

std::optional<PannelloSulFoglio> PannelloTrascinato(int d, const MisurePannelloFoglio& m, int minimoFoglio, int scatto)
{
    if (m.colonna6 <= 0 || d == 0)
        return std::nullopt;
    const int larghezza = m.Larghezza();
    if (d > 0) {
        // A fast drag stops at the narrowest sheet instead of pushing the bar off the window.
        d = std::min(d, m.sinistraScorrimento - minimoFoglio);
        if (d <= 0)
            return std::nullopt;
        return PannelloSulFoglio{larghezza + d, m.sinistraScorrimento - d};
    }
    // The snap looks at the width before this step: with normal 300 and scatto 20, 325 dragged by
    // -10 gives 315, and the next narrowing step gives 300.
    if (larghezza < m.larghezzaFoglio + scatto || larghezza + d <= m.larghezzaFoglio)
        return m.Normale();
    return PannelloSulFoglio{larghezza + d, m.sinistraScorrimento - d};
}
