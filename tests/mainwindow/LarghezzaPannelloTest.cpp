// The side panel's width over the sheet, headless: the toggle of RegolaPicDes and the steps of a
// drag of its edge, with the sheet's scroll bar following the panel.

#include "mainwindow/LarghezzaPannello.h"

#include <gtest/gtest.h>

namespace {

// Panel 400 wide beside a sheet whose text column ends at 300 and amount column at 700.
MisurePannelloFoglio MisureLarghezzaPannello(int sinistraScorrimento)
{
    return MisurePannelloFoglio{400, 300, 700, sinistraScorrimento};
}

} // namespace

TEST(LarghezzaPannello, RegolaPicDesAlternaERiporta)
{
    const PannelloSulFoglio normale{400, 700};
    const PannelloSulFoglio allargato{800, 300};
    struct Caso {
        int w;
        int sinistra;
        std::optional<PannelloSulFoglio> atteso;
    };
    const Caso casi[] = {
        {-1, 700, allargato}, // normal → widened by L6 - L1, the bar at L1
        {-1, 300, normale},   // widened → normal
        {-1, 250, normale},   // dragged wider still → normal
        {0, 300, normale},    // Esc and the worksheet's callers bring it back
        {0, 700, std::nullopt},
    };
    for (const Caso& c : casi) {
        const MisurePannelloFoglio m = MisureLarghezzaPannello(c.sinistra);
        EXPECT_EQ(PannelloRegolato(c.w, m), c.atteso) << c.w << " " << c.sinistra;
    }
    // Without a sheet nothing moves.
    EXPECT_EQ(PannelloRegolato(-1, MisurePannelloFoglio{}), std::nullopt);
}

TEST(LarghezzaPannello, TrascinamentoScattaEFermaIlFoglio)
{
    const int minimo = 70;
    const int scatto = 65;
    struct Caso {
        int d;
        int sinistra;
        std::optional<PannelloSulFoglio> atteso;
    };
    const Caso casi[] = {
        {30, 700, PannelloSulFoglio{430, 670}},  // leftwards widens, the bar goes with it
        {500, 300, PannelloSulFoglio{1030, 70}}, // a fast drag stops at the narrowest sheet
        {10, 70, std::nullopt},                  // the sheet already at its narrowest
        {10, 60, std::nullopt},
        {-20, 600, PannelloSulFoglio{480, 620}},  // rightwards narrows while well wider
        {-20, 660, PannelloSulFoglio{400, 700}},  // within the snap margin: back to normal
        {-300, 600, PannelloSulFoglio{400, 700}}, // never narrower than normal
        {-5, 700, PannelloSulFoglio{400, 700}},   // at normal it stays
        {0, 600, std::nullopt},
    };
    for (const Caso& c : casi) {
        const MisurePannelloFoglio m = MisureLarghezzaPannello(c.sinistra);
        EXPECT_EQ(PannelloTrascinato(c.d, m, minimo, scatto), c.atteso) << c.d << " " << c.sinistra;
    }
}
