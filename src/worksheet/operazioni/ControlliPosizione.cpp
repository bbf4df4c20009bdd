/*
 * Decides from the cursor's row and the rows above it whether an operation may go ahead. Both
 * checks test the state of the bill first and the row afterwards, and the first failure gives the
 * message. Nothing is changed here: an allowed request may come with an action on the cursor or
 * the rows, which is left to the caller.
 */
#include "worksheet/operazioni/ControlliPosizione.h"

#include "core/Numeri.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/CelleRigo.h"

namespace {

EsitoPosizione Rifiuta(const QString& messaggio)
{
    EsitoPosizione e;
    e.consentito = false;
    e.messaggio = messaggio;
    return e;
}

EsitoPosizione Consenti(AzionePosizione azione = AzionePosizione::Nessuna)
{
    EsitoPosizione e;
    e.azione = azione;
    return e;
}

QString UnitaArticolo(const DatiFoglio& foglio, const TabellaVoci& voci, const RigoFoglio& rigoCodice)
{
    // The first five characters of a code row hold the shown number; less the numbering offset it
    // is the row in voci, so 105 with an offset of 100 is row 5. Row 0 and numbers out of range
    // give an empty unit.
    const int voce = ValIntero(LeggeCella(rigoCodice, 0).left(5)) - foglio.ScartoNumerazione();
    return voce >= 1 && voce < voci.Righe() ? voci.Cella(voce, ColUnita) : QString();
}

} // namespace

EsitoPosizione AttivaComandi(int r, const DatiFoglio& foglio, const TabellaVoci& voci, const StatoPosizione& stato)
{
    if (stato.solaLettura)
        return Rifiuta(MessaggiPosizione::SolaLettura);
    if (stato.capitoloCorpiSal)
        return Rifiuta(MessaggiPosizione::CapitoloCorpi);
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, foglio.CapitoloAttivo);
    const int riga = foglio.RgAttivo;
    // Row 0 is not a valid position, and the bounds test protects the access below.
    if (!g || riga < 1 || riga >= g->size())
        return Rifiuta(MessaggiPosizione::PrimiRighi);
    const RigoFoglio& corrente = g->at(riga);
    const QString testo = LeggeCella(corrente, 0);
    // Symbols and comment edits depend on this row's text alone; the other requests bring numbers
    // and need an article above.
    if (r == 1 || r == -1) {
        if (testo.contains(Segno::Marcatore) || testo.contains(Segno::PrezzoCorpo))
            return Rifiuta(r == 1 ? MessaggiPosizione::SimboliSoloCommenti : MessaggiPosizione::SoloCommenti);
        return Consenti();
    }
    const TipoRigo tipo = TipoRigoDi(corrente);
    if (tipo == TipoRigo::ArticoloRiferimento)
        return Consenti(AzionePosizione::ScendeUnRigo);
    // On a code row its own article decides: numbers go below it, so a lump-sum article
    // must refuse them there too.
    const int partenza = tipo == TipoRigo::Codice ? riga : riga - 1;
    bool trovato = false;
    // Climbs to the nearest code row, whose article decides. The code test comes before the
    // paragraph test, so a code row straight above is never taken for a paragraph line.
    for (int i = partenza; i >= 1; --i) {
        const RigoFoglio& sopra = g->at(i);
        if (TipoRigoDi(sopra) == TipoRigo::Codice) {
            if (UnitaArticolo(foglio, voci, sopra) == QLatin1String("Acorpo"))
                return Rifiuta(MessaggiPosizione::ACorpo);
            trovato = true;
            break;
        }
        // Only the row just above the cursor is tested: if its cell 1 is empty, the cursor is
        // inside a paragraph.
        if (i == riga - 1 && LeggeCella(sopra, 1).isEmpty())
            return Rifiuta(MessaggiPosizione::Paragrafo);
    }
    if (!trovato)
        return Rifiuta(MessaggiPosizione::PrimiRighi);
    if (tipo == TipoRigo::Codice)
        return Consenti(AzionePosizione::ApreRigoSotto);
    if (tipo == TipoRigo::Medie) {
        // riga - 1 is a valid row here, because the search has found a code row above this one.
        const RigoFoglio& sopra = g->at(riga - 1);
        const bool inizio = testo.startsWith(QStringLiteral("SviL")) || testo.startsWith(QStringLiteral("Bmed"))
            || testo.startsWith(QStringLiteral("Hmed"));
        const bool dopoParagrafo = LeggeCella(sopra, 1) == QString(Segno::Foglio)
            || TipoRigoDi(sopra) == TipoRigo::Codice;
        // The opening word alone is not enough: the block must also follow a code row or a row
        // with the Foglio sign, so that nothing is inserted in the middle of it.
        if (!(inizio && dopoParagrafo))
            return Rifiuta(MessaggiPosizione::Posizione);
    }
    return Consenti();
}

EsitoPosizione ControllaOperazione(int flag, const DatiFoglio& foglio, const StatoPosizione& stato)
{
    if (stato.solaLettura)
        return Rifiuta(MessaggiPosizione::SolaLetturaOperazione);
    if (stato.capitoloCorpiSal)
        return Rifiuta(MessaggiPosizione::CapitoloCorpi);
    if (flag != 0)
        return Consenti();
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, foglio.CapitoloAttivo);
    const int riga = foglio.RgAttivo;
    // The chapter and the bounds are tested before the row is read, so a missing chapter ends in
    // the same refusal as a row without a code.
    const bool suCodice = g && riga >= 1 && riga < g->size() && TipoRigoDi(g->at(riga)) == TipoRigo::Codice;
    if (!suCodice)
        return Rifiuta(MessaggiPosizione::SuArticolo);
    if (stato.tariffaCorrente.isEmpty())
        return Rifiuta(MessaggiPosizione::SenzaCodice);
    return Consenti();
}
