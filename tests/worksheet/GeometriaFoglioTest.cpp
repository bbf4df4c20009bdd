/*
 * Checks the cursor and scrolling arithmetic of the sheet on plain VistaFoglio values, with no
 * window open. Cursor moves, jumps, wheel and block extension change the view passed to them,
 * while the mouse drag step is computed from a const view and returned. Rows are counted from 1
 * and screen rows from 0, and outside a detached view the active row is the first visible row plus
 * the screen row. The number of rows in the chapter comes as a separate argument and bounds the
 * moves.
 */
#include "worksheet/operazioni/GeometriaFoglio.h"

#include <gtest/gtest.h>

TEST(GeometriaFoglio, ColonneDalMargineEDalCarattere)
{
    const auto c = ColonneFoglio(4, 1, 8, 11, 11);
    // The result is read from index 1 but this array starts at 0, hence the i - 1 below.
    const double attese[] = {42.6, 49.0, 57.8, 66.6, 74.4, 82.4};
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(c[i], attese[i - 1], 1e-9) << "colonna " << i;
    // The smallest screens narrow the quantity column by half a unit, and everything after it.
    const auto piccolo = ColonneFoglio(4, 1, 8, 11, 11, true);
    // Column 4 goes from 66.6 to 66.1 and column 6 from 82.4 to 81.9, so the widths after column 4
    // stay the same.
    EXPECT_NEAR(piccolo[4], 66.1, 1e-9);
    EXPECT_NEAR(piccolo[6], 81.9, 1e-9);
}

namespace {

// RighePagina is the last screen row's index, not a count: with 30, screen rows 0 to 30 are on the
// page, so Vista(1, 30) has its cursor on row 31, still in sight.
VistaFoglio Vista(int primo, int riga, int pagina = 30)
{
    VistaFoglio v;
    v.PrimoRigoVisibile = primo;
    v.RigaSchermo = riga;
    v.RighePagina = pagina;
    // Derived here so that each case starts with cursor and page in agreement.
    v.RgAttivo = primo + riga;
    return v;
}

} // namespace

TEST(GeometriaFoglio, TastiDiNavigazione)
{
    struct Caso {
        const char* nome;
        VistaFoglio da;
        TastoFoglio tasto;
        int b;
        int primo, riga, rigo;
    };
    // With 100 rows and a page of 30, Fine puts the cursor on screen row 30 / 2 - 1 = 14, so the
    // first visible row is 100 - 14 = 86. A page down from 50 would start at 80 and need rows up
    // to 110, so it lands where Fine does.
    const Caso casi[] = {
        {"Fine: ultimo rigo a metà pagina meno uno", Vista(1, 0), TastoFoglio::Fine, 100, 86, 14, 100},
        {"Fine in un capitolo corto", Vista(1, 0), TastoFoglio::Fine, 10, 1, 9, 10},
        {"Inizio", Vista(40, 7), TastoFoglio::Inizio, 100, 1, 0, 1},
        {"Su sul rigo 1 non fa nulla", Vista(1, 0), TastoFoglio::Su, 100, 1, 0, 1},
        {"Su sulla prima riga scorre", Vista(10, 0), TastoFoglio::Su, 100, 9, 0, 9},
        {"Giu sull'ultima riga scorre", Vista(1, 30), TastoFoglio::Giu, 100, 2, 30, 32},
        {"Giu sull'ultimo rigo non fa nulla", Vista(86, 14), TastoFoglio::Giu, 100, 86, 14, 100},
        {"Pagina giu", Vista(1, 5), TastoFoglio::PaginaGiu, 100, 31, 5, 36},
        {"Pagina giu senza pagina intera va all'ultimo", Vista(50, 5), TastoFoglio::PaginaGiu, 100, 86, 14, 100},
        {"Pagina giu sull'ultima pagina come Fine", Vista(75, 5), TastoFoglio::PaginaGiu, 100, 86, 14, 100},
        {"Pagina su", Vista(61, 3), TastoFoglio::PaginaSu, 100, 31, 3, 34},
        {"Pagina su vicino all'inizio", Vista(20, 3), TastoFoglio::PaginaSu, 100, 1, 0, 1},
    };
    for (const Caso& c : casi) {
        VistaFoglio v = c.da;
        MuoveCursore(v, c.tasto, c.b);
        EXPECT_EQ(v.PrimoRigoVisibile, c.primo) << c.nome;
        EXPECT_EQ(v.RigaSchermo, c.riga) << c.nome;
        EXPECT_EQ(v.RgAttivo, c.rigo) << c.nome;
        EXPECT_EQ(v.RgAttivo - v.PrimoRigoVisibile, v.RigaSchermo) << c.nome;
        EXPECT_LE(v.RgAttivo, c.b) << c.nome;
    }
}

TEST(GeometriaFoglio, SelezionaRigoCentraAMetaPagina)
{
    // On the page: only the cursor moves.
    VistaFoglio v = Vista(10, 0);
    // Row 25 lies between 10 and 40, the rows in sight, so the page stays and the screen row
    // becomes 25 - 10 = 15.
    SelezionaRigo(v, 25, 200);
    EXPECT_EQ(v.PrimoRigoVisibile, 10);
    EXPECT_EQ(v.RigaSchermo, 15);
    // Far below: half a page under the top, halves rounded to even (14.5 → 14, 15.5 → 16).
    for (const auto& [pagina, meta] : {std::pair{30, 15}, {29, 14}, {31, 16}}) {
        v = Vista(1, 0, pagina);
        SelezionaRigo(v, 150, 200);
        EXPECT_EQ(v.RigaSchermo, meta) << pagina;
        EXPECT_EQ(v.PrimoRigoVisibile, 150 - meta) << pagina;
    }
    // Row 3 from far below: row 1 comes on top.
    v = Vista(150, 0);
    // Half a page above row 3 would be row -12, so the top is held at 1 and the cursor takes
    // screen row 2.
    SelezionaRigo(v, 3, 200);
    EXPECT_EQ(v.PrimoRigoVisibile, 1);
    EXPECT_EQ(v.RigaSchermo, 2);
}

TEST(GeometriaFoglio, BarraERotella)
{
    VistaFoglio v = Vista(1, 0, 30);
    EXPECT_EQ(MassimoScorrimento(v, 12), 1); // shorter than a page
    EXPECT_EQ(MassimoScorrimento(v, 100), 70);

    // The wheel stops one below the maximum and never goes under 1.
    EXPECT_FALSE(Rotella(v, 1, 100));
    int passi = 0;
    // Rotella returns false once it cannot move, which ends the loop: 68 steps take the first row
    // from 1 to 69, though the maximum is 70.
    while (Rotella(v, -1, 100))
        ++passi;
    EXPECT_EQ(v.PrimoRigoVisibile, 69);
    EXPECT_EQ(passi, 68);
    // The view left the cursor: the next key brings the page back to it first.
    EXPECT_TRUE(v.VistaStaccata);
    EXPECT_EQ(v.RgAttivo, 1);
    MuoveCursore(v, TastoFoglio::Giu, 100);
    EXPECT_FALSE(v.VistaStaccata);
    EXPECT_EQ(v.RgAttivo, 2);
    EXPECT_EQ(v.RgAttivo - v.PrimoRigoVisibile, v.RigaSchermo);
    EXPECT_GE(v.RigaSchermo, 0);
    EXPECT_LE(v.RigaSchermo, v.RighePagina);

    // Unlike the wheel, a direct scroll reaches the maximum itself, and a larger target is cut
    // down to it.
    ScorreA(v, 1000, 100);
    EXPECT_EQ(v.PrimoRigoVisibile, 70);
}

TEST(GeometriaFoglio, BloccoEstesoConMaiuscoloEFrecce)
{
    struct Caso {
        const char* nome;
        int rigo, inizio, fine; // before: cursor row and block (0 0: none)
        std::vector<TastoFoglio> tasti;
        int rigoDopo, inizioDopo, fineDopo;
    };
    using T = TastoFoglio;
    // The row the cursor leaves is the one marked: from 5, Giu three times marks 5 to 7 and stops
    // on 8. Turning back unmarks the row the cursor returns to, and a block left with no rows goes
    // back to 0 0. From the last row, 40, Su first steps to 39, then marks 39 and ends on 38.
    const Caso casi[] = {
        {"giu apre il blocco col rigo del cursore", 5, 0, 0, {T::Giu}, 6, 5, 5},
        {"giu tre volte", 5, 0, 0, {T::Giu, T::Giu, T::Giu}, 8, 5, 7},
        {"su dopo giu restringe", 5, 0, 0, {T::Giu, T::Giu, T::Su}, 6, 5, 5},
        {"su fino a svuotarlo", 5, 0, 0, {T::Giu, T::Su}, 5, 0, 0},
        {"su apre verso l'alto", 5, 0, 0, {T::Su, T::Su}, 3, 4, 5},
        {"giu dopo su restringe dall'alto", 5, 0, 0, {T::Su, T::Su, T::Giu}, 4, 5, 5},
        {"giu sull'ultimo rigo non fa nulla", 40, 0, 0, {T::Giu}, 40, 0, 0},
        {"su sul rigo 1 senza blocco non fa nulla", 1, 0, 0, {T::Su}, 1, 0, 0},
        {"blocco del solo rigo 1 col cursore sul 2: su lo toglie", 2, 1, 1, {T::Su}, 1, 0, 0},
        {"dall'ultimo rigo il cursore sale prima di segnare", 40, 0, 0, {T::Su}, 38, 39, 39},
    };
    for (const Caso& c : casi) {
        // A page of 50 holds all 40 rows, so no case scrolls.
        VistaFoglio v = Vista(1, c.rigo - 1, 50);
        v.InizioBlocco = c.inizio;
        v.FineBlocco = c.fine;
        for (T t : c.tasti)
            EstendeSelezione(v, t, 40);
        EXPECT_EQ(v.RgAttivo, c.rigoDopo) << c.nome;
        EXPECT_EQ(v.InizioBlocco, c.inizioDopo) << c.nome;
        EXPECT_EQ(v.FineBlocco, c.fineDopo) << c.nome;
        // The cursor never stands inside the block.
        EXPECT_FALSE(v.NelBlocco(v.RgAttivo)) << c.nome;
    }
}

TEST(GeometriaFoglio, PassoDelTrascinamentoDelMouse)
{
    struct Caso {
        const char* nome;
        int primo, rigaCursore, rigaPuntatore;
        bool muove;
        TastoFoglio tasto;
        int bordo;
    };
    using T = TastoFoglio;
    // On a page of 30, pointer row 31 is past the bottom and gives bordo 1; row -1, or row 0 with
    // the cursor already there, gives bordo 2 if rows remain above. Within the page the step goes
    // towards the pointer with bordo 0.
    const Caso casi[] = {
        {"sotto l'ultima riga scorre in giu", 1, 10, 31, true, T::Giu, 1},
        {"sopra la prima riga scorre in su", 20, 5, -1, true, T::Su, 2},
        {"sulla prima riga col cursore li scorre in su", 20, 0, 0, true, T::Su, 2},
        {"sulla prima riga del capitolo si ferma", 1, 0, 0, false, T::Giu, 0},
        {"sopra il cursore", 1, 10, 4, true, T::Su, 0},
        {"sotto il cursore", 1, 10, 12, true, T::Giu, 0},
        {"sul cursore nulla", 1, 10, 10, false, T::Giu, 0},
    };
    for (const Caso& c : casi) {
        const VistaFoglio v = Vista(c.primo, c.rigaCursore, 30);
        const PassoMarcatura p = PassoTrascinamento(v, c.rigaPuntatore);
        EXPECT_EQ(p.muove, c.muove) << c.nome;
        // When nothing moves, the key in the table is only a filler and is not compared.
        if (c.muove) {
            EXPECT_EQ(p.tasto, c.tasto) << c.nome;
        }
        EXPECT_EQ(p.bordo, c.bordo) << c.nome;
    }
}
