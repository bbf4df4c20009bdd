/*
 * Edits the rows of a chapter in place and then repairs what depends on their position. Each
 * article stores the index of its code row, so an insertion or removal must be followed by
 * RiallineaIndici before the row is confirmed with the engine. The commands check their row range
 * first and answer 0, false or a message without touching the sheet. EliminaDatiCapitolo only
 * blanks cells and confirms nothing, so the caller has to recalculate.
 */
#include "worksheet/operazioni/OperazioniRighi.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/PesiTondini.h"

namespace {

const QString SegnoUguale = QStringLiteral("=");
const QString SegnoFoglio = QString(Segno::Foglio);

bool Peso(const RigoFoglio& rigo)
{
    // Case is ignored so that the "Kg" of the 4 mm bar in the rebar table is recognised too.
    return rigo.Cella(5).startsWith(QLatin1String("kg"), Qt::CaseInsensitive);
}

} // namespace

void RiallineaIndici(MotoreComputo& m, int k)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g)
        return;
    const int scarto = m.foglio.ScartoNumerazione();
    for (int r = 1; r < g->size(); ++r) {
        if (TipoRigoDi(g->at(r)) != TipoRigo::Codice)
            continue;
        // The number at the head of the code row's cell 0 includes the numbering offset: 12 with
        // an offset of 10 means item 2.
        const int voce = ValIntero(LeggeCella(g->at(r), 0).left(5)) - scarto;
        // An item is touched only if it exists and belongs to this chapter, so an unreadable or
        // foreign number cannot move another chapter's index.
        if (voce >= 1 && voce < m.voci.Righe() && ValIntero(m.voci.Cella(voce, ColCapitolo)) == k)
            m.voci.ImpostaCella(voce, ColRigoCodice, QString::number(r));
    }
}

int ApreRigoSottoCodice(MotoreComputo& m, int k, int r)
{
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || r < 1 || r >= g->size() || TipoRigoDi(g->at(r)) != TipoRigo::Codice)
        return 0;
    int nuovo = r + 1;
    while (nuovo < g->size() && TipoRigoDi(g->at(nuovo)) == TipoRigo::ArticoloRiferimento)
        ++nuovo;
    // With the code row at 5 and one reference row at 6, the new row opens at 7. When nothing
    // follows, the row is appended at the end of the chapter.
    g->insert(nuovo, RigoFoglio::Vuoto());
    RiallineaIndici(m, k);
    return nuovo;
}

int InserisceRighiTondini(MotoreComputo& m, int k, int r, const QString& risultato)
{
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    // Here r may equal the number of rows, which appends; the other row commands need an existing
    // row.
    if (!g || r < 1 || r > g->size() || risultato.isEmpty())
        return 0;
    QString descrizione;
    QString peso;
    DivideRisultatoTondini(risultato, descrizione, peso);
    descrizione = TrimSpazi(descrizione);
    RigoFoglio rigoPeso;
    ScriveCella(rigoPeso, 1, SegnoFoglio);
    ScriveCella(rigoPeso, 5, TrimSpazi(peso));
    ScriveCella(rigoPeso, 6, SegnoUguale);
    // The quantity is read from the fourth character on, past "kg ", so "kg 0.617" gives 0.617.
    // The answer must therefore keep that prefix and its single space.
    ScriveCella(rigoPeso, 7, FormattaQuantita(ValNumero(peso.mid(3)), QString(), &rigoPeso, m.RegoleCapitolo(k)));
    g->insert(r, rigoPeso);
    int rigo = r;
    if (!descrizione.isEmpty()) {
        // The name is a comment: no "=", so that no recalculation reads a quantity in it.
        g->insert(r, RigoFoglio::DaCelle(descrizione, SegnoFoglio));
        // The description went in at the same index and pushed the weight row down by one; the
        // confirmation and the returned index must follow it.
        ++rigo;
    }
    RiallineaIndici(m, k);
    m.ConfermaRigo(k, rigo);
    return rigo;
}

QString ControllaBloccoTondini(const MotoreComputo& m, int k, int primo, int ultimo)
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g || primo < 1 || ultimo < primo || ultimo >= g->size())
        return MessaggiRighi::SelezionaUnRigo;
    for (int r = primo; r <= ultimo; ++r)
        if (TipoRigoDi(g->at(r)) == TipoRigo::Codice)
            return MessaggiRighi::SenzaRighiCodice;
    return {};
}

int ModificaPesiTondini(MotoreComputo& m, int k, int primo, int ultimo, const QString& peso)
{
    // The check also covers a missing chapter, which is what makes the dereference below valid.
    if (!ControllaBloccoTondini(m, k, primo, ultimo).isEmpty() || peso.isEmpty())
        return 0;
    GrigliaCapitolo& g = *GrigliaDelCapitolo(m.foglio, k);
    int cambiati = 0;
    for (int r = primo; r <= ultimo; ++r) {
        // Rows without a weight are passed over, so a mixed block is allowed and the count covers
        // only the rows changed.
        if (!Peso(g.at(r)))
            continue;
        ScriveCella(g[r], 5, peso);
        m.ConfermaRigo(k, r);
        ++cambiati;
    }
    return cambiati;
}

bool CopiaRigoSopra(MotoreComputo& m, int k, int r)
{
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    // Row r must exist and have a row from 1 up above it, so the copy never lands at the end of
    // the chapter.
    if (!g || r < 2 || r >= g->size())
        return false;
    const RigoFoglio& sopra = g->at(r - 1);
    const TipoRigo tipo = TipoRigoDi(sopra);
    if (sopra.Cella(1).isEmpty() || tipo == TipoRigo::ArticoloRiferimento || tipo == TipoRigo::Codice)
        return false;
    // The copy is filled completely before the insertion, because inserting may move the rows and
    // leave the reference to the row above dangling. Cell 0 is not copied.
    RigoFoglio nuovo;
    for (int c = 1; c <= 7; ++c)
        ScriveCella(nuovo, c, LeggeCella(sopra, c).replace(QLatin1Char(','), QLatin1Char('.')));
    g->insert(r, nuovo);
    RiallineaIndici(m, k);
    m.ConfermaRigo(k, r);
    return true;
}

int EliminaRighiVuoti(MotoreComputo& m, int corrente, int& cursore)
{
    int tolti = 0;
    for (int k = 1; k <= NumeroCapitoli(m.foglio); ++k) {
        GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
        if (!g)
            continue;
        // The last row of a chapter is never removed.
        for (int r = 1; r < g->size() - 1; ++r) {
            const RigoFoglio& rigo = g->at(r);
            if (TipoRigoDi(rigo) == TipoRigo::Codice)
                continue;
            // Rows stay in a chapter of three rows or fewer, row 0 included, and wherever cell 0
            // holds something.
            bool resta = g->size() - 1 < 3 || rigo.Cella(0).contains(Segno::Marcatore) || !rigo.Cella(0).isEmpty();
            // The row just below a lump-sum price row is kept even when empty.
            resta = resta || (r > 1 && TipoRigoDi(g->at(r - 1)) == TipoRigo::PrezzoCorpo);
            // A lone row between two code rows is kept, so the upper article does not lose its
            // only row.
            resta = resta
                || (r > 1 && TipoRigoDi(g->at(r - 1)) == TipoRigo::Codice
                    && TipoRigoDi(g->at(r + 1)) == TipoRigo::Codice);
            // Cell 1 is not examined: a row with content only there counts as empty.
            for (int c = 2; c <= 7 && !resta; ++c)
                resta = !rigo.Cella(c).isEmpty();
            if (resta)
                continue;
            g->removeAt(r);
            ++tolti;
            // With the cursor on row 8, removing row 5 moves it to 7, so it stays on the same
            // content.
            if (k == corrente && r < cursore)
                --cursore;
            // The next row has slid into this index and must be examined too.
            --r;
        }
        RiallineaIndici(m, k);
    }
    const int righe = NumeroRighi(m.foglio, corrente);
    // The inner maximum keeps the upper bound from dropping below 1 when the chapter has no data
    // rows, as clamp requires.
    cursore = std::clamp(cursore, 1, std::max(1, righe - 1));
    return tolti;
}

void EliminaDatiCapitolo(MotoreComputo& m, int k)
{
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    if (!g)
        return;
    const RegoleQuantita regole = m.RegoleCapitolo(k);
    const QString zero = FormatN(0, regole.Formato());
    // The article of the last code row met, carried down to its lump-sum row; 0 while there is
    // none.
    int voce = 0;
    for (int r = 1; r < g->size(); ++r) {
        RigoFoglio& rigo = (*g)[r];
        switch (TipoRigoDi(rigo)) {
        case TipoRigo::Codice:
            voce = m.ArticoloDelRigo(k, r);
            if (voce > 0) {
                m.voci.ImpostaCella(voce, ColRigoCodice, QString::number(r));
                m.voci.ImpostaCella(voce, ColQuantita, QString());
                m.voci.ImpostaCella(voce, ColImporto, QString());
                m.voci.ImpostaCella(voce, ColProgressivo, QString());
            }
            break;
        case TipoRigo::PrezzoCorpo:
            // The code row above has just emptied this quantity, so the 1 must be written after
            // it, as the row order ensures.
            if (voce > 0)
                m.voci.ImpostaCella(voce, ColQuantita, QStringLiteral("1"));
            break;
        case TipoRigo::Riferimento: {
            // The zero goes both into the "q" field of the record in cell 0 and into the visible
            // cell 7, so the two agree.
            QString record = LeggeCella(rigo, 0);
            CampoRigoRiferimento(record, QStringLiteral("q"), zero);
            ScriveCella(rigo, 0, TrimSpaziDestra(record));
            ScriveCella(rigo, 7, zero);
            break;
        }
        default:
            // Cells 0 and 1 are left alone, which is how the texts survive.
            for (int c = 2; c <= 7; ++c)
                ScriveCella(rigo, c, QString());
            break;
        }
    }
}
