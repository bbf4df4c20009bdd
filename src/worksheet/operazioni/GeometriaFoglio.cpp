/*
 * Keeps the page top, the cursor row and its screen line in step while keys, the scroll bar, the
 * wheel or a drag move through a chapter. In an attached view RigaSchermo is RgAttivo -
 * PrimoRigoVisibile and lies between 0 and RighePagina. ScorreA moves the page without the cursor
 * and sets VistaStaccata; the next MuoveCursore or SelezionaRigo brings the two together again.
 * EstendeSelezione moves the cursor through MuoveCursore and adjusts the block around that call,
 * while PassoTrascinamento changes nothing and only tells which step a drag calls for.
 */
#include "worksheet/operazioni/GeometriaFoglio.h"

#include "core/Numeri.h"

#include <algorithm>

// Each boundary is built on the one before, so changing one width shifts those to its right. With
// F = 8 and K1 = K2 = 11 the steps after c[1] are 6.4, 8.8, 8.8, 7.8 and 8.
std::array<double, 7> ColonneFoglio(double margine, double S, double F, double K1, double K2, bool classe1)
{
    std::array<double, 7> c{};
    c[1] = margine + 0.3 + 38 * S + 0.3;
    c[2] = c[1] + 0.8 * F;
    c[3] = c[2] + F * K1 / 10;
    c[4] = c[3] + F * K1 / 10 - (classe1 ? 0.5 : 0.0);
    c[5] = c[4] + F * K2 / 10 - 1;
    c[6] = c[5] + F * (K2 - 1) / 10;
    return c;
}

namespace {

void Riaggancia(VistaFoglio& v, int b)
{
    if (!v.VistaStaccata)
        return;
    v.VistaStaccata = false;
    // If the cursor row is still on the scrolled page, only its screen line is worked out again
    // and the page stays put; otherwise SelezionaRigo moves the page.
    const int riga = v.RgAttivo - v.PrimoRigoVisibile;
    if (riga >= 0 && riga <= v.RighePagina)
        v.RigaSchermo = riga;
    else
        SelezionaRigo(v, v.RgAttivo, b);
}

// The page placed so that row I stands on screen line riga (or higher when row 1 comes first).
void Colloca(VistaFoglio& v, int I, int riga)
{
    v.RgAttivo = I;
    v.PrimoRigoVisibile = std::max(1, I - riga);
    v.RigaSchermo = I - v.PrimoRigoVisibile;
}

} // namespace

bool MuoveCursore(VistaFoglio& v, TastoFoglio tasto, int b)
{
    b = std::max(1, b);
    // Must precede the steps below, which rely on RigaSchermo matching the cursor's place on the
    // page.
    Riaggancia(v, b);
    const int P = std::max(0, v.RighePagina);
    const int primo = v.PrimoRigoVisibile;
    switch (tasto) {
    case TastoFoglio::Su:
        if (v.RgAttivo <= 1)
            return false;
        --v.RgAttivo;
        // On the top line the page scrolls by one and the cursor keeps its screen line; elsewhere
        // only the line changes.
        if (v.RigaSchermo == 0)
            --v.PrimoRigoVisibile;
        else
            --v.RigaSchermo;
        return false;
    case TastoFoglio::Giu:
        if (v.RgAttivo >= b)
            return false;
        ++v.RgAttivo;
        if (v.RigaSchermo >= P)
            ++v.PrimoRigoVisibile;
        else
            ++v.RigaSchermo;
        return false;
    case TastoFoglio::PaginaSu:
        // With P = 20 a top of 21 still steps back a full page to 1, while a top of 20 sends the
        // cursor to row 1.
        if (v.PrimoRigoVisibile - P < 1) {
            v.PrimoRigoVisibile = 1;
            v.RgAttivo = 1;
            v.RigaSchermo = 0;
        } else {
            v.PrimoRigoVisibile -= P;
            v.RgAttivo = std::max(1, v.RgAttivo - P);
            v.RigaSchermo = v.RgAttivo - v.PrimoRigoVisibile;
        }
        break;
    case TastoFoglio::PaginaGiu:
        // Row b is already within reach of this page, so the key acts as Fine.
        if (v.PrimoRigoVisibile + P >= b)
            return MuoveCursore(v, TastoFoglio::Fine, b);
        if (v.PrimoRigoVisibile + 2 * P <= b) {
            v.PrimoRigoVisibile += P;
            v.RgAttivo = std::min(b, v.RgAttivo + P);
            v.RigaSchermo = v.RgAttivo - v.PrimoRigoVisibile;
        } else {
            v.RgAttivo = b;
            v.RigaSchermo = b - v.PrimoRigoVisibile;
            if (v.RigaSchermo > P)
                Colloca(v, b, P / 2 - 1);
        }
        break;
    case TastoFoglio::Inizio:
        v.RgAttivo = 1;
        v.PrimoRigoVisibile = 1;
        v.RigaSchermo = 0;
        break;
    // Pages of 0 or 1 would give line -1 and a top below row b, hence the max.
    case TastoFoglio::Fine: Colloca(v, b, std::max(0, P / 2 - 1)); break;
    }
    return v.PrimoRigoVisibile != primo;
}

void SelezionaRigo(VistaFoglio& v, int I, int b)
{
    I = std::clamp(I, 1, std::max(1, b));
    v.VistaStaccata = false;
    v.RgAttivo = I;
    if (I >= v.PrimoRigoVisibile && I - v.PrimoRigoVisibile <= v.RighePagina) {
        v.RigaSchermo = I - v.PrimoRigoVisibile;
        return;
    }
    const int meta = static_cast<int>(ArrotondaPari(v.RighePagina * 0.5));
    Colloca(v, I, meta);
}

int MassimoScorrimento(const VistaFoglio& v, int b)
{
    // With b = 50 and a page of 20 the result is 30; a chapter shorter than the page gives 1. The
    // current top counts too, because Fine can place it further down, at 41 here.
    int ultimo = b;
    if (ultimo < v.RighePagina)
        ultimo = v.RighePagina + 1;
    return std::max({1, ultimo - v.RighePagina, v.PrimoRigoVisibile});
}

void ScorreA(VistaFoglio& v, int valore, int b)
{
    valore = std::clamp(valore, 1, MassimoScorrimento(v, b));
    if (valore == v.PrimoRigoVisibile)
        return;
    v.VistaStaccata = true;
    v.PrimoRigoVisibile = valore;
    // May be negative or beyond RighePagina while the view is detached.
    v.RigaSchermo = v.RgAttivo - valore;
}

bool Rotella(VistaFoglio& v, int rotazione, int b)
{
    // Going down stops one short of the maximum: 29 when it is 30.
    const int massimo = MassimoScorrimento(v, b);
    int valore = v.PrimoRigoVisibile;
    if (rotazione > 0 && valore >= 2)
        --valore;
    else if (rotazione < 0 && valore < massimo - 1)
        ++valore;
    else
        return false;
    ScorreA(v, valore, b);
    return true;
}

void EstendeSelezione(VistaFoglio& v, TastoFoglio tasto, int b)
{
    b = std::max(1, b);
    const bool blocco = v.BloccoSelezionato();
    if (tasto == TastoFoglio::Giu) {
        if (v.RgAttivo >= b)
            return;
        // The cursor is about to step onto the block's first row, which leaves the block: 5-7 with
        // the cursor on 4 becomes 6-7 with the cursor on 5.
        if (blocco && v.RgAttivo == v.InizioBlocco - 1) {
            ++v.InizioBlocco;
        } else if (!blocco) {
            v.InizioBlocco = v.FineBlocco = v.RgAttivo;
        } else {
            v.FineBlocco = std::max(v.FineBlocco, v.RgAttivo);
        }
        MuoveCursore(v, TastoFoglio::Giu, b);
    } else if (tasto == TastoFoglio::Su) {
        if (v.RgAttivo <= 1) {
            if (!blocco)
                return;
        } else if (blocco && v.InizioBlocco == 1 && v.FineBlocco == 1 && v.RgAttivo == 2) {
            MuoveCursore(v, TastoFoglio::Su, b);
            v.InizioBlocco = v.FineBlocco = 0;
            return;
        } else if (blocco && v.RgAttivo == v.FineBlocco + 1) {
            // The mirror case: 5-7 with the cursor on 8 becomes 5-6 with the cursor on 7.
            --v.FineBlocco;
            MuoveCursore(v, TastoFoglio::Su, b);
        } else {
            // Steps off the closing row first, so that a new block does not take it in: from b =
            // 10 the block is 9-9 and the cursor ends on 8.
            if (!blocco && v.RgAttivo == b && b > 1)
                MuoveCursore(v, TastoFoglio::Su, b);
            if (!blocco)
                v.InizioBlocco = v.FineBlocco = v.RgAttivo;
            else
                v.InizioBlocco = std::min(v.InizioBlocco, v.RgAttivo);
            MuoveCursore(v, TastoFoglio::Su, b);
        }
    } else if (tasto == TastoFoglio::PaginaSu || tasto == TastoFoglio::Inizio) {
        // The block runs from the new cursor row to where it ended (the cursor row without a
        // block, the row above the block when the cursor stood just below it).
        if (v.RgAttivo <= 1)
            return;
        // Worked out before the cursor moves. Block 5-7 with the cursor on 8 and Inizio gives 1-4.
        const int fine = !blocco ? v.RgAttivo : (v.RgAttivo == v.FineBlocco + 1 ? v.InizioBlocco - 1 : v.FineBlocco);
        MuoveCursore(v, tasto, b);
        v.InizioBlocco = v.RgAttivo;
        v.FineBlocco = fine;
    } else {
        // From where it started (the cursor row without a block, the row after the block when
        // the cursor stood just above it) to the row above the new cursor row.
        if (v.RgAttivo >= b)
            return;
        // Also read before the move. Block 5-7 with the cursor on 4, Fine and b = 20 give 8-19,
        // the closing row left out.
        const int inizio = !blocco ? v.RgAttivo
                                   : (v.RgAttivo == v.InizioBlocco - 1 ? v.FineBlocco + 1 : v.InizioBlocco);
        MuoveCursore(v, tasto, b);
        v.InizioBlocco = inizio;
        v.FineBlocco = v.RgAttivo - 1;
    }
    // Catches a one-row block just stepped back over: 5-5 with the cursor on 4 and Giu becomes 6-5
    // and is dropped.
    if (v.FineBlocco < v.InizioBlocco)
        v.InizioBlocco = v.FineBlocco = 0;
}

PassoMarcatura PassoTrascinamento(const VistaFoglio& v, int riga)
{
    PassoMarcatura p;
    if (riga > v.RighePagina) {
        p = {true, TastoFoglio::Giu, 1};
    } else if (riga <= 0 && !(riga == 0 && v.RigaSchermo == 0 && v.PrimoRigoVisibile == 1)) {
        // The exception is the top line with the cursor already on it and row 1 showing: nothing
        // lies above, so p keeps muove false.
        p = {true, TastoFoglio::Su, 2};
        // On the top line with the cursor below it, the cursor first walks up to it.
        if (riga == 0 && v.RigaSchermo > 0)
            p.bordo = 0;
    } else if (riga < v.RigaSchermo) {
        p = {true, TastoFoglio::Su, 0};
    } else if (riga > v.RigaSchermo) {
        p = {true, TastoFoglio::Giu, 0};
    }
    return p;
}
