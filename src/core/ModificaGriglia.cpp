/*
 * Decides which cells of a grid may be edited and turns key presses into moves between them.
 * GestisceTastiGriglia asks AvviaModifica for the rules of the current row, hands the move to
 * SpostaCellaEditor, then calls AvviaModifica again to fit column and box to the cell reached. The
 * editable range travels between these functions in the globals PrimaColonnaModificabile and
 * UltimaColonnaModificabile, so AvviaModifica must have run for the current row before a sideways
 * move. A first column of -1 tells the next AvviaModifica not to restore the old column.
 */
#include "core/ModificaGriglia.h"

#include "core/StatoProgramma.h"
#include "core/TrascinamentoGriglia.h"

#include <QHash>

namespace {

QHash<QString, RegoleModifica>& Registro()
{
    static QHash<QString, RegoleModifica> registro;
    return registro;
}

// The pointer leads into the registry itself and holds only until rules are next registered or
// cancelled, so a rule callback must do neither.
const RegoleModifica* RegoleDi(const Griglia& g)
{
    const auto it = Registro().constFind(g.NomeFinestra());
    return it == Registro().constEnd() ? nullptr : &*it;
}

bool Spostamento(int tasto)
{
    return tasto == Tasti::Tab || tasto == Tasti::PagSu || tasto == Tasti::PagGiu || tasto == Tasti::Sinistra
        || tasto == Tasti::Su || tasto == Tasti::Destra || tasto == Tasti::Giu;
}

} // namespace

void RegistraRegoleModifica(const QString& finestra, RegoleModifica regole)
{
    Registro().insert(finestra, std::move(regole));
}

void CancellaRegoleModifica(const QString& finestra)
{
    Registro().remove(finestra);
}

bool ColonnaSaltata(const QString& salta, int colonna)
{
    // The commas on both sides keep a number from matching inside a longer one: in ",7,11," column
    // 1 looks for ",1," and is not found.
    return !salta.isEmpty() && salta.contains(QLatin1Char(',') + QString::number(colonna) + QLatin1Char(','));
}

void PreparaEditor(int fase, bool& richiesta, int& modo, const QString& salta, Griglia& g, CasellaGriglia* casella,
                   int& riga, int& colonna)
{
    if (fase == 0) {
        // Read before modo is overwritten: a modo of 0 leaves the grid's column alone in phase 1,
        // any other value lets it be moved.
        richiesta = modo != 0;
        modo = -1;
        PrimaColonnaModificabile = g.FixedCols();
        UltimaColonnaModificabile = g.Cols() - 1;
        if (colonna == -2)
            colonna = g.Col();
        if (riga == -2)
            riga = g.Row();
        return;
    }
    if (richiesta) {
        // The lower bound is applied last, so it wins if the rules set ultima below prima.
        if (colonna > UltimaColonnaModificabile)
            colonna = UltimaColonnaModificabile;
        if (colonna < PrimaColonnaModificabile)
            colonna = PrimaColonnaModificabile;
    }
    const bool bloccata = modo >= 0;
    if (casella)
        casella->ImpostaAspetto(bloccata, g);
    if (richiesta)
        g.SetCol(colonna);
    if (!richiesta || bloccata)
        return;
    if (ColonnaSaltata(salta, colonna)) {
        // The nearest column the list lets through; a tie goes right.
        int successiva = -1;
        for (int c = colonna + 1; c <= UltimaColonnaModificabile; ++c) {
            if (!ColonnaSaltata(salta, c)) {
                successiva = c;
                break;
            }
        }
        int precedente = -1;
        for (int c = colonna - 1; c >= 0; --c) {
            if (!ColonnaSaltata(salta, c)) {
                precedente = c;
                break;
            }
        }
        // With 3 and 4 skipped and 3 asked, column 2 is one step away and 5 is two, so 2 is taken.
        // With only 3 skipped, 2 and 4 tie and 4 is taken. Without a candidate the column stays.
        if (precedente >= 0 && (successiva < 0 || colonna - precedente < successiva - colonna))
            colonna = precedente;
        else if (successiva >= 0)
            colonna = successiva;
    }
    g.SetCol(colonna);
}

void AvviaModifica(int& modo, QString& testo, Griglia& g, CasellaGriglia* casella, int riga, int colonna)
{
    bool ritesta = false;
    if (modo == -2) {
        modo = -1;
        // Must be read before PreparaEditor resets the range, which would wipe out a -1 left by
        // the key handler.
        ritesta = PrimaColonnaModificabile != -1;
    }
    const bool interrogazione = testo == QLatin1String("/");
    QString salta;
    const int colonnaRicordata = g.Col();

    bool richiesta = false;
    PreparaEditor(0, richiesta, modo, salta, g, casella, riga, colonna);

    ContestoModifica contesto(g);
    contesto.riga = riga;
    contesto.colonna = colonna;
    contesto.richiesta = richiesta;
    contesto.prima = PrimaColonnaModificabile;
    contesto.ultima = UltimaColonnaModificabile;
    contesto.modo = modo;
    const RegoleModifica* regole = RegoleDi(g);
    if (regole && regole->applica)
        regole->applica(contesto);
    // The range is stored even for a "/" query; the key handler relies on it for its tests.
    PrimaColonnaModificabile = contesto.prima;
    UltimaColonnaModificabile = contesto.ultima;
    salta = contesto.salta;
    modo = contesto.modo;
    testo = salta;
    if (interrogazione)
        return;

    PreparaEditor(1, richiesta, modo, salta, g, casella, riga, colonna);
    // Phase 1 may have clamped the column or stepped over a skipped one; contesto is not updated
    // with that new column.
    if (ritesta && g.Col() != colonnaRicordata && regole && regole->ripristinaColonna
        && regole->ripristinaColonna(contesto)) {
        // The box opens read-only on the column the key moved to.
        colonna = colonnaRicordata;
        g.SetCol(colonnaRicordata);
        modo = 0;
        // With no column requested, this second pass changes only the box's look and cannot move
        // the column again.
        richiesta = false;
        PreparaEditor(1, richiesta, modo, salta, g, casella, riga, colonna);
    }
}

void SpostaRigaConTasto(int& keyCode, CasellaGriglia*, Griglia& g, int shift)
{
    const int fisse = g.FixedRows();
    const int ultima = g.Rows() - 1;
    auto visibileInAltezza = [&g](int r) { return g.RowHeight(r) > 0; };
    // The first row from da to a (passo ±1) that has height and, when fuoriVista, is scrolled
    // out of view; -1 when none.
    auto cercaRiga = [&](int da, int a, int passo, bool fuoriVista) {
        for (int r = da; passo > 0 ? r <= a : r >= a; r += passo) {
            if (visibileInAltezza(r) && !(fuoriVista && g.RowIsVisible(r)))
                return r;
        }
        return -1;
    };
    auto su = [&]() {
        for (int r = g.Row() - 1; r >= fisse; --r) {
            if (visibileInAltezza(r)) {
                g.SetRow(r);
                return;
            }
        }
    };
    auto giu = [&]() {
        for (int r = g.Row() + 1; r <= ultima; ++r) {
            if (visibileInAltezza(r)) {
                g.SetRow(r);
                return;
            }
        }
        keyCode = -1;
    };

    switch (keyCode) {
    case Tasti::Su: su(); break;
    case Tasti::Giu: giu(); break;
    case Tasti::PagSu: {
        if (g.Row() == fisse)
            break;
        if (shift & Tasti::Controllo) {
            if (const int r = cercaRiga(fisse, ultima, 1, false); r >= 0) {
                g.SetRow(r);
                g.SetTopRow(r);
            }
            keyCode = 0;
            break;
        }
        const bool ridisegna = g.Redraw();
        g.SetRedraw(false);
        // Scroll back until the current row drops out of the view: one page.
        while (g.RowIsVisible(g.Row()) && g.TopRow() > std::max(fisse, 1)) {
            const int prima = g.TopRow();
            g.SetTopRow(prima - 1);
            // Without this exit a grid that refuses to scroll further would keep the loop running
            // forever.
            if (g.TopRow() == prima)
                break;
        }
        g.SetRedraw(ridisegna);
        // With rows 25 to 34 in view and row 30 current, the view is now 20 to 29 and the nearest
        // row above out of view is 19, which becomes top and current. If none is out of view, the
        // first row with height is taken.
        int bersaglio = cercaRiga(g.Row() - 1, fisse, -1, true);
        if (bersaglio < 0)
            bersaglio = cercaRiga(fisse, ultima, 1, false);
        if (bersaglio >= 0) {
            g.SetTopRow(bersaglio);
            g.SetRow(bersaglio - 1);
            giu();
        }
        keyCode = Tasti::Giu;
        break;
    }
    case Tasti::PagGiu: {
        if (g.Row() == ultima)
            break;
        if (shift & Tasti::Controllo) {
            if (const int r = cercaRiga(ultima, fisse, -1, false); r >= 0) {
                g.SetRow(r);
                g.SetTopRow(r);
            }
            keyCode = 0;
            break;
        }
        g.SetTopRow(g.Row());
        // With row 30 scrolled to the top and ten rows in view, the target is 40. If the remaining
        // rows already fit, the last row with height is taken.
        int bersaglio = cercaRiga(g.Row() + 1, ultima, 1, true);
        if (bersaglio < 0)
            bersaglio = cercaRiga(ultima, fisse, -1, false);
        if (bersaglio >= 0) {
            g.SetTopRow(bersaglio);
            // One row too far, so that su steps back onto the target; a target on the last row is
            // set directly.
            g.SetRow(bersaglio + 1 <= ultima ? bersaglio + 1 : bersaglio);
            if (g.Row() != bersaglio)
                su();
        }
        keyCode = Tasti::Su;
        break;
    }
    default: break;
    }
}

void CercaCellaModificabile(int& colonna, int& riga, int direzione, Griglia& g, CasellaGriglia* casella)
{
    QString salta;
    int c = colonna;
    const int passo = direzione >= 0 ? 1 : -1;
    const int fine = passo > 0 ? g.Rows() - 1 : g.FixedRows();
    for (int r = riga; passo > 0 ? r <= fine : r >= fine; r += passo) {
        // Hidden rows are passed over, as every move of the editor does.
        if (r != riga && g.RowHeight(r) == 0)
            continue;
        // A modo of 0 requests no column, so PreparaEditor leaves the grid's column alone, while
        // the editable range and the box's look follow the tested row.
        int modo = 0;
        QString testo = salta;
        AvviaModifica(modo, testo, g, casella, r, c);
        salta = testo;
        // A single editable column is the answer whatever the starting column, even that column
        // itself.
        if (salta.isEmpty() && PrimaColonnaModificabile == UltimaColonnaModificabile) {
            riga = r;
            colonna = PrimaColonnaModificabile;
            return;
        }
        if (passo > 0) {
            for (int k = c + 1; k <= UltimaColonnaModificabile; ++k) {
                if (!ColonnaSaltata(salta, k)) {
                    riga = r;
                    colonna = k;
                    return;
                }
            }
            // In a range of 2 to 5, c becomes 1, so the scan of the next row starts at 2.
            c = PrimaColonnaModificabile - 1;
        } else {
            for (int k = c - 1; k >= PrimaColonnaModificabile; --k) {
                if (!ColonnaSaltata(salta, k)) {
                    riga = r;
                    colonna = k;
                    return;
                }
            }
            c = UltimaColonnaModificabile + 1;
        }
    }
}

void SpostaCellaEditor(int& keyCode, int shift, Griglia& g, CasellaGriglia* casella)
{
    int rigaLavoro = g.Row();
    int colonnaLavoro = g.Col();
    if (keyCode == Tasti::Tab)
        keyCode = (shift & Tasti::Maiuscolo) ? Tasti::Sinistra : Tasti::Destra;

    if (keyCode == Tasti::Sinistra) {
        // Leaves colonnaLavoro just right of the nearest column with width, since the search below
        // starts beside it: from column 5, with column 4 of zero width, it becomes 4 and the
        // search tries 3 first. At the first editable column the walk goes on from the right end
        // of the row above.
        for (;;) {
            if (colonnaLavoro <= PrimaColonnaModificabile) {
                const int prima = g.Row();
                int su = Tasti::Su;
                SpostaRigaConTasto(su, casella, g, 0);
                if (g.Row() == prima)
                    return;
                rigaLavoro = g.Row();
                colonnaLavoro = UltimaColonnaModificabile + 1;
            }
            if (g.ColWidth(colonnaLavoro - 1) > 0)
                break;
            --colonnaLavoro;
        }
    } else if (keyCode == Tasti::Destra) {
        for (;;) {
            if (colonnaLavoro >= UltimaColonnaModificabile) {
                const int prima = g.Row();
                // A separate key code takes the -1 that a failed move down writes, so keyCode
                // still gives the direction of the search below.
                int giu = Tasti::Giu;
                SpostaRigaConTasto(giu, casella, g, 0);
                if (g.Row() == prima)
                    return;
                rigaLavoro = g.Row();
                colonnaLavoro = PrimaColonnaModificabile - 1;
            }
            if (g.ColWidth(colonnaLavoro + 1) > 0)
                break;
            ++colonnaLavoro;
        }
    } else if (keyCode == Tasti::Su || keyCode == Tasti::Giu || keyCode == Tasti::PagSu || keyCode == Tasti::PagGiu) {
        SpostaRigaConTasto(keyCode, casella, g, shift);
        return;
    } else {
        return;
    }

    int colonna = colonnaLavoro;
    int riga = rigaLavoro;
    CercaCellaModificabile(colonna, riga, keyCode == Tasti::Sinistra ? -1 : 1, g, casella);
    // After a wrap in a range starting at column 0, a search without result still holds -1, which
    // must not reach the grid.
    if (colonna >= 0) {
        g.SetRow(riga);
        g.SetCol(colonna);
    }
}

void GestisceTastiGriglia(int& keyCode, int shift, Griglia& g, CasellaGriglia& casella)
{
    if (keyCode == Tasti::Fine && casella.Locked()) {
        keyCode = -1;
        return;
    }
    // A text of just "=" is excepted, so the arrows leave such a cell at once.
    if (!casella.Locked() && casella.Testo() != QLatin1String("=")) {
        // Inside the text the arrows move the caret; they leave the cell from its edges.
        if (keyCode == Tasti::Sinistra && casella.SelStart() > 0)
            return;
        if (keyCode == Tasti::Destra && casella.SelStart() < casella.Testo().size())
            return;
    }
    int modo = 0;
    QString salta = QStringLiteral("/");
    AvviaModifica(modo, salta, g, &casella, -2, -2);

    const bool maiuscolo = shift & Tasti::Maiuscolo;
    if (casella.Locked() && salta.isEmpty() && PrimaColonnaModificabile == UltimaColonnaModificabile) {
        // One editable column: the horizontal keys go to the row before or after.
        if (keyCode == Tasti::Sinistra || (keyCode == Tasti::Tab && maiuscolo)) {
            if (g.Col() > PrimaColonnaModificabile) {
                // One column right of the editable one, so the leftward move lands on it: with
                // only 4 editable, Left at 7 goes to 5, then 4.
                g.SetCol(PrimaColonnaModificabile + 1);
            } else {
                g.SetCol(g.Cols() - 1);
                keyCode = Tasti::Su;
                // Keeps AvviaModifica from restoring the last column just set; its clamp then
                // brings the cell onto the editable one in the row above.
                PrimaColonnaModificabile = -1;
            }
        } else if (keyCode == Tasti::Destra || keyCode == Tasti::Tab) {
            if (g.Col() < UltimaColonnaModificabile) {
                g.SetCol(UltimaColonnaModificabile - 1);
            } else {
                g.SetCol(g.FixedCols());
                keyCode = Tasti::Giu;
                PrimaColonnaModificabile = -1;
            }
        }
    }

    if (!Spostamento(keyCode))
        return;
    if (keyCode == Tasti::Su && g.Row() == g.FixedRows())
        return;
    if (keyCode == Tasti::Giu && g.Row() == g.Rows() - 1)
        return;
    if (keyCode == Tasti::PagSu || keyCode == Tasti::PagGiu)
        PrimaColonnaModificabile = -1;
    SpostaCellaEditor(keyCode, shift, g, &casella);
    int modoDopo = -2;
    QString testo;
    AvviaModifica(modoDopo, testo, g, &casella, -2, -2);
    // The Up or Down that a page move leaves in keyCode ends as 0 here, while the -1 for no row
    // below is kept.
    if (keyCode >= 0)
        keyCode = 0;
}

void RiempieColonna(Griglia& g, const QString& valore, int colonna, bool colori)
{
    // Restored at the end, so a caller that had already set the flag finds it still set.
    const bool prima = AggiornamentoGriglia;
    AggiornamentoGriglia = true;
    const bool propriTesti = valore == QLatin1String("/");
    g.SetCol(colonna);
    for (int r = 0; r < g.Rows(); ++r) {
        // AggiornaSegnoCella is given no row or column, so each cell is made current first; the
        // last row stays current afterwards.
        g.SetRow(r);
        g.SetTextMatrix(r, colonna, propriTesti ? g.TextMatrix(r, colonna) : valore);
        AggiornaSegnoCella(g, colori);
    }
    AggiornamentoGriglia = prima;
}
