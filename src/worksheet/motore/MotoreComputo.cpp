/*
 * Keeps a bill's item table in step with its worksheet rows when the bill is opened, a row is
 * committed or an item's prices change. A context taken from the program state supplies the
 * settings and price lookups, and the engine works by reference on the sheet and table it is
 * given. Row quantities are summed under their code row, the sum becomes the item's quantity and
 * amount, and running amounts follow. A committed row also carries its change through the articles
 * that copy it. Each of the three operations clears the message list first, so the messages must
 * be read before the next one.
 */
#include "worksheet/motore/MotoreComputo.h"

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/file/FileComputo.h"

// The plain settings are copied once, here. The three lookups instead capture only the slot and
// work through the program's globals when called, so they see the state of that later moment.
ContestoCalcolo ContestoCalcolo::DalloStato(int slot)
{
    ContestoCalcolo c;
    c.slot = slot;
    c.valuta = ValutaLavoro.isEmpty() ? ValutaEuro : ValutaLavoro;
    c.decimaliImporti = DecimaliImporti;
    if (ParametriQuantita[0] > 0)
        c.quantita.larghezza = ParametriQuantita[0];
    // Outside 1 to 4 the default decimals of RegoleQuantita stay: a parameter of 0 or 5 is
    // ignored, 3 is taken.
    if (ParametriQuantita[1] >= 1 && ParametriQuantita[1] <= 4)
        c.quantita.decimali = ParametriQuantita[1];
    QString percorso = DidascaliaComputo(slot);
    // The suffix is part of the caption, not of the path, and has to go before the type and
    // statement number are looked up from it.
    if (percorso.endsWith(SuffissoSoloLettura))
        percorso.chop(SuffissoSoloLettura.size());
    if (!percorso.isEmpty()) {
        // A bill of type "variante" that also answers "sal" to the second query does not count as
        // a variant. With an empty path neither query runs, leaving false and statement number 0.
        c.variante = TipoComputo(percorso, 0) == QLatin1String("variante")
            && TipoComputo(percorso, -1) != QLatin1String("sal");
        c.numeroSal = NumeroSal(percorso);
    }
    c.offertaPrezziUnitari = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
    c.adeguaPrezzo = [slot](const QString& tariffa, double prezzo, bool listino) {
        // The adjustment takes its tariff and slot from globals, so the guards must be declared
        // before the assignments: they have to hold the earlier values, not the new ones.
        ConservaValore<QString> t(TariffaCorrente);
        ConservaValore<int> s(SlotCorrente);
        TariffaCorrente = tariffa;
        SlotCorrente = slot;
        // The price as its text with ten decimals reads back, adjusted on numbers.
        return AdeguaValoreTariffa(ValoreTestoFisso(prezzo, 10), listino ? -1 : 0);
    };
    c.adeguamentiTariffa = [slot](const QString& tariffa, AdeguamentoTariffa& listino, AdeguamentoTariffa& altro) {
        ConservaValore<QString> t(TariffaCorrente);
        ConservaValore<int> s(SlotCorrente);
        TariffaCorrente = tariffa;
        SlotCorrente = slot;
        listino = AdeguamentoTariffaCorrente(-1);
        altro = AdeguamentoTariffaCorrente(0);
    };
    c.prelevaRiferimento = [slot](const QString& tariffa, const QString& codice, QString& unita, double& prezzo) {
        ConservaValore<QString> t(TariffaCorrente);
        ConservaValore<QString> a(ArticoloCorrente);
        ConservaValore<QString> p(PercorsoTariffa);
        ConservaValore<int> s(SlotCorrente);
        TariffaCorrente = tariffa;
        ArticoloCorrente = codice;
        SlotCorrente = slot;
        QString testoPrezzo, contratto, esteso, ridotto;
        // Success is judged below by a unit being present, so text left by the caller would make a
        // failed fetch look like a found article.
        unita.clear();
        // A failed fetch comes back as an article without unit, which the engine reports.
        Messaggi ignorati;
        PrelevaArticolo(unita, testoPrezzo, contratto, esteso, ridotto, ignorati);
        prezzo = ValNumero(testoPrezzo);
        return !unita.isEmpty();
    };
    return c;
}

// The sheet and the table are held by reference and must outlive the engine, which writes its
// results straight into them.
MotoreComputo::MotoreComputo(DatiFoglio& f, TabellaVoci& v, ContestoCalcolo contesto)
    : foglio(f)
    , voci(v)
    , ctx(std::move(contesto))
{
}

void MotoreComputo::Segnala(int capitolo, int rigo, int voce, const QString& testo)
{
    segnalazioni.append({capitolo, rigo, voce, testo});
}

int MotoreComputo::UltimoArticoloDi(int k) const
{
    const QList<int>& ultimi = foglio.UltimoArticoloCapitolo;
    // Chapter 0 ends at item 0, which makes item 1 the first of chapter 1. With the list {0, 3,
    // 5}, chapter 2 holds items 4 to 5, while chapter 3, beyond the list, runs from 6 to 5 and is
    // therefore empty.
    if (k <= 0 || ultimi.isEmpty())
        return 0;
    return k < ultimi.size() ? ultimi.at(k) : ultimi.last();
}

int MotoreComputo::PrimaVoce(int k) const
{
    return UltimoArticoloDi(k - 1) + 1;
}

int MotoreComputo::UltimaVoce(int k) const
{
    return UltimoArticoloDi(k);
}

RegoleQuantita MotoreComputo::RegoleCapitolo(int k) const
{
    RegoleQuantita r = ctx.quantita;
    // The lump-sum rule applies only in a progress statement; with numeroSal 0 a chapter of that
    // name follows the ordinary rules.
    r.capitoloCorpi = ctx.numeroSal > 0 && CapitoloSpecialeDi(k, Parola::LavoriACorpo);
    return r;
}

EsitoRicalcolo MotoreComputo::RicalcolaRigo(int k, int r)
{
    // Row 0 is refused along with rows past the end, so the callers' row numbers start at 1.
    GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g || r < 1 || r >= g->size())
        return EsitoRicalcolo::Invariato;
    QString errore;
    // The leading :: picks the free function that works on a single row; without it the name would
    // resolve to this member.
    const EsitoRicalcolo esito = ::RicalcolaRigo((*g)[r], fattori, RegoleCapitolo(k), &errore);
    if (esito == EsitoRicalcolo::Errore)
        Segnala(k, r, 0, MessaggiMotore::FattoreNonValido.arg(k).arg(r).arg(errore));
    return esito;
}

namespace {

// ValIntero of a short item cell read in place: plain digits (the usual "ic" and chapter
// cells) are read without a copy, anything else as ValIntero reads it.
int NumeroVistaCella(QStringView cella)
{
    // Nine digits are the most that surely fit an int (999999999), so longer cells, like empty
    // ones, are left to ValIntero.
    if (cella.isEmpty() || cella.size() > 9)
        return ValIntero(cella.toString());
    int valore = 0;
    for (const QChar c : cella) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return ValIntero(cella.toString());
        valore = valore * 10 + (c.unicode() - u'0');
    }
    return valore;
}

// The code row at or above r in the rows of a chapter; 0 when there is none.
int RigoCodiceSopra(const GrigliaCapitolo& g, int r)
{
    // Starting from the smaller of r and the last row allows an r past the end; in an empty grid
    // the start is -1 and the loop never runs.
    for (int i = std::min<int>(r, static_cast<int>(g.size()) - 1); i >= 1; --i) {
        if (TipoRigoDi(g.at(i)) == TipoRigo::Codice)
            return i;
    }
    return 0;
}

} // namespace

int MotoreComputo::ArticoloDelRigo(int k, int r) const
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g)
        return 0;
    const int rc = RigoCodiceSopra(*g, r);
    if (rc == 0)
        return 0;
    // The number shown on the code row names the item; a row whose item says otherwise is
    // found by counting the code rows of the chapter.
    const int n = NumeroDelRigo(g->at(rc).Cella(0)) - foglio.ScartoNumerazione();
    // Read leaving the item's running amount waiting: a recalculation writes it anew.
    if (n >= 1 && n < voci.Righe() && NumeroVistaCella(voci.VistaCellaSola(n, ColCapitolo)) == k
        && NumeroVistaCella(voci.VistaCellaSola(n, ColRigoCodice)) == rc)
        return n;
    // Reached when the shown number and the item's stored chapter and code row disagree, as they
    // can while numbering is out of step. Position then decides: if the chapter's first item is 4,
    // its third code row gives 4 + 3 - 1 = 6.
    int ordinale = 0;
    for (int i = 1; i <= rc; ++i) {
        if (TipoRigoDi(g->at(i)) == TipoRigo::Codice)
            ++ordinale;
    }
    const int voce = PrimaVoce(k) + ordinale - 1;
    return voce >= 1 && voce < voci.Righe() ? voce : 0;
}

int MotoreComputo::RigoCodiceVoce(int i) const
{
    if (i < 1 || i >= voci.Righe())
        return 0;
    const int k = ValIntero(voci.Cella(i, ColCapitolo));
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g)
        return 0;
    const int ic = ValIntero(voci.Cella(i, ColRigoCodice));
    // The stored row is accepted as soon as it is a code row, without comparing its number; the
    // search below serves only a stored row that is out of range or of another kind.
    if (ic >= 1 && ic < g->size() && TipoRigoDi(g->at(ic)) == TipoRigo::Codice)
        return ic;
    // Rows carry the shown number, not the table index: with an offset of 10, item 5 is looked for
    // as "15" in the first five characters of cell 0.
    const QString numero = QString::number(i + foglio.ScartoNumerazione());
    for (int r = 1; r < g->size(); ++r) {
        const RigoFoglio& rigo = g->at(r);
        if (TipoRigoDi(rigo) == TipoRigo::Codice && TrimSpazi(LeggeCella(rigo, 0).left(5)) == numero)
            return r;
    }
    return 0;
}

double MotoreComputo::SommaArticolo(int k, int ic) const
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g)
        return 0;
    double somma = 0;
    // The sum starts below the code row and ends at the next one or at the chapter's end. An
    // overflowed "#" cell adds zero.
    for (int r = ic + 1; r < g->size(); ++r) {
        const RigoFoglio& rigo = g->at(r);
        if (TipoRigoDi(rigo) == TipoRigo::Codice)
            break;
        // ValoreQuantita read in place, without a copy of each row's quantity.
        const QStringView quantita = rigo.Cella(7);
        somma += quantita.startsWith(QLatin1Char('#')) ? 0 : NumeroCella(quantita);
    }
    return somma;
}

void MotoreComputo::CalcolaTotaliApertura(const ContiCapitoli* conti)
{
    segnalazioni.clear();
    // One walk over the rows builds the registers and counts each chapter's code rows, and
    // none when the reader counted them: only its chapters with reference rows are walked then.
    // The recalculation changes only the item table, so the counts still hold after it.
    const int n = NumeroCapitoli(foglio);
    RiferimentiCapitolo = QList<QList<VoceRiferimento>>(n + 1);
    // Counts that do not cover exactly the chapters the sheet has now are set aside, and every
    // chapter is walked instead.
    const bool contati = conti && conti->Coprono(n);
    QList<int> codici = contati ? conti->codici : QList<int>(n + 1, 0);
    for (int k = 1; k <= n; ++k) {
        if (!contati)
            RicostruisceRiferimenti(k, &codici[k]);
        else if (conti->riferimenti.at(k))
            RicostruisceRiferimenti(k);
    }
    // Must come before the comparison below, because it also rewrites UltimoArticoloCapitolo, from
    // which the item count of each chapter is taken.
    NuovoRicalcolo(0);
    for (int k = 1; k <= n; ++k) {
        const int articoli = UltimaVoce(k) - UltimoArticoloDi(k - 1);
        if (codici.at(k) != articoli)
            Segnala(k, 0, 0, MessaggiMotore::ArticoliDiversi.arg(k).arg(codici.at(k)).arg(articoli));
    }
}

// Code rows are left alone, since they hold no measured quantity of their own. For other rows the
// quantity is redone first, as everything after it reads cell 7.
void MotoreComputo::ConfermaRigo(int k, int r)
{
    segnalazioni.clear();
    GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g || r < 1 || r >= g->size())
        return;
    if (TipoRigoDi(g->at(r)) == TipoRigo::Codice)
        return;
    RicalcolaRigo(k, r);
    const QString quantita = LeggeCella(g->at(r), 7);
    const int voce = ArticoloDelRigo(k, r);
    if (voce == 0) {
        // Without an article there is nothing to total, so the method ends here; the user is told
        // only if a quantity is being left out.
        if (ValoreQuantita(quantita) != 0)
            Segnala(k, r, 0, MessaggiMotore::QuantitaSenzaArticolo.arg(k).arg(r));
        return;
    }
    if (quantita.startsWith(QLatin1Char('#')))
        Segnala(k, r, voce, MessaggiMotore::QuantitaNonRappresentabile.arg(k).arg(r));
    ControllaRiferimento(k, r, voce);
    const int ic = RigoCodiceSopra(*g, r);
    // Taken before the item's quantity is overwritten. Comparing the copied text, not the number,
    // means that a change too small to show starts no reference passes.
    const QString prima = QuantitaCopiata(voce);
    toccati.clear();
    CalcolaImportoArticolo(true, SommaArticolo(k, ic), voce, k);
    // Only the chapters whose references copy an article that changed are passed over, in
    // order, each adding the articles it changed to those the next ones look for.
    const int numero = voce + foglio.ScartoNumerazione();
    if (QuantitaCopiata(voce) != prima && RiferitoDaQualcuno(numero)) {
        // The set grows as chapters are passed. If article 3 changes and article 8 in chapter 2
        // copies it, 8 joins the set, and chapter 4 is then visited for copying 8 even if nothing
        // there refers to 3.
        QSet<int> cambiati{numero};
        for (int c = 1; c < RiferimentiCapitolo.size(); ++c) {
            bool tocca = false;
            for (const VoceRiferimento& v : RiferimentiCapitolo.at(c))
                tocca = tocca || cambiati.contains(v.riferito);
            if (!tocca)
                continue;
            int primo = 0;
            if (!IteraRiferimenti(c, primo, &cambiati))
                Segnala(c, 0, 0, MessaggiMotore::NonAggiornate);
        }
    }
    for (int c : std::as_const(toccati))
        AggiornaProgressivi(c == k ? voce : 0, c);
    RiallineaComputo();
}

void MotoreComputo::ConfermaVoce(int i)
{
    segnalazioni.clear();
    if (i < 1 || i >= voci.Righe())
        return;
    const int k = ValIntero(voci.Cella(i, ColCapitolo));
    if (k < 1 || k > NumeroCapitoli(foglio))
        return;
    // The adopted price is settled before the amount that depends on it. The quantity used next is
    // the one stored in the table; the rows are not summed again.
    PrezzoAdottato(i, voci.Cella(i, ColPrezzoTariffa), voci.Cella(i, ColPrezzoCorretto),
                   ValNumero(voci.Cella(i, ColPrezzoContratto)), voci.Cella(i, ColUnita));
    CalcolaImportoArticolo(true, ValNumero(voci.Cella(i, ColQuantita)), i, k);
    AggiornaProgressivi(i, k);
    RiallineaComputo();
}

QStringList TotaliAllApertura(DatiFoglio& foglio, int slot)
{
    // The engine lives only for this call, but the totals remain in the sheet and the slot's
    // table. Only the message texts are returned, without their chapter, row and item.
    MotoreComputo motore(foglio, TabellaVociSlot(slot), ContestoCalcolo::DalloStato(slot));
    motore.CalcolaTotaliApertura();
    QStringList messaggi;
    for (const Segnalazione& s : std::as_const(motore.segnalazioni))
        messaggi << s.testo;
    return messaggi;
}
