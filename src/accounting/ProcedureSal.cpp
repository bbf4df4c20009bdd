/*
 * Builds the cumulative article list of a progress statement. RiepilogaQuantitaSal collects item
 * rows from the earlier statements, in their order, and then from the current bill; AccodaRigoSal
 * stores each visited row with its merge key and, for the register, as a movement. UnisceRighi
 * sorts and sums once at the end, so nothing in the list is cumulative before that step. The order
 * of collection matters, because a merged entry shows the price of the last row added.
 */
#include "accounting/ProcedureSal.h"

#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "worksheet/file/ComputoEsterno.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFileInfo>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Pads to at least two digits and cuts nothing: 7 gives "07", 123 stays "123".
QString DueCifreSal(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Whether chapter k of the current bill is its "ONERI SICUREZZA" (a statement's only).
bool OneriSicurezzaSal(const ComputoCorrenteSal& computo, int capitolo)
{
    // Projects and variants have numeroSal 0, so no chapter of theirs ends the visit.
    if (computo.numeroSal <= 0 || !computo.testataCapitolo)
        return false;
    ConservaValore<int> sal(SalCorrente);
    SalCorrente = computo.numeroSal;
    return CapitoloSpeciale(computo.testataCapitolo(capitolo), Parola::OneriSicurezza);
}

// The first chapter "ONERI SICUREZZA" of earlier statement n, from its prices companion (a very
// large number when it has none).
int CapitoloOneriPrecedente(const QString& cartella, int n)
{
    const QString computo = TrovaPercorso(UnisciPercorso(cartella, NomeSal(n)));
    const QString prezzi = computo.isEmpty() ? QString() : TrovaPercorso(PercorsoFilePrezzi(computo));
    QList<RigaFilePrezzi> righe;
    // 1 << 30 stands far above real chapter numbers, so the caller's test "chapter < oneri" lets
    // the rows through when there is no such heading to stop at.
    if (prezzi.isEmpty() || !LeggeFilePrezzi(prezzi, righe))
        return 1 << 30;
    int capitolo = 0;
    // Chapters are numbered from 1 by counting the Capitolo rows. The increment sits inside the
    // condition and comes before the title test, so the third such row is compared, and returned,
    // as chapter 3.
    for (const RigaFilePrezzi& r : righe)
        if (r.tipo == TipoRigaPrezzi::Capitolo && ++capitolo > 0
            && TitoloCapitoloUguale(r.testo, Parola::OneriSicurezza))
            return capitolo;
    return 1 << 30;
}

// The rows of RighiSalUniti merged: entries with equal keys (letters compared exactly) are
// made one, in an order where equal keys lie together and keep the order they came in.
RighiSalUniti UnisceRighi(const RighiSalUniti& voci, const ComputoCorrenteSal& computo)
{
    const qsizetype n = voci.size();
    std::vector<QString> piegate;
    piegate.reserve(n);
    for (const VoceSalUnita& v : voci)
        piegate.push_back(v.chiave.toCaseFolded());
    std::vector<qsizetype> ordine(n);
    std::iota(ordine.begin(), ordine.end(), 0);
    // The folded key gives the order and the exact key breaks ties, so "a1" and "A1" are
    // neighbours but form two separate runs. Stability keeps the rows of one key in the order of
    // collection, on which the last price depends.
    std::stable_sort(ordine.begin(), ordine.end(), [&](qsizetype a, qsizetype b) {
        const int c = piegate[a].compare(piegate[b]);
        if (c != 0)
            return c < 0;
        return voci.at(a).chiave < voci.at(b).chiave;
    });

    const QString formatoImporti = nMoneta(QString(), computo.valuta, computo.decimaliImporti);
    RighiSalUniti unite;
    unite.reserve(n);
    // Each pass handles one run of equal keys, from i up to j excluded. The first row of the run
    // lends its cells to the merged entry and the others add only to the sums. For an entry
    // without code j stays at i + 1, so it passes alone.
    for (qsizetype i = 0; i < n;) {
        VoceSalUnita e = voci.at(ordine[i]);
        SommeArticolo somme;
        SommaQuantitaArticolo(somme, e.celle);
        qsizetype j = i + 1;
        if (!e.SenzaCodice()) {
            for (; j < n; ++j) {
                const VoceSalUnita& f = voci.at(ordine[j]);
                if (f.chiave != e.chiave || f.SenzaCodice())
                    break;
                SommaQuantitaArticolo(somme, f.celle);
            }
        }
        const bool percentuale = e.celle.value(ColUnita) == QLatin1String("%%");
        // A row without a price column goes on with its own cells instead of being written past
        // its end.
        if (e.celle.size() > ColPrezzo) {
            e.celle[ColQuantita] =
                FormatN(somme.quantita, percentuale ? QStringLiteral("0.000") : computo.formatoQuantita);
            e.celle[ColImporto] = FormatN(somme.importo, formatoImporti);
            e.celle[ColPrezzo] = somme.prezzo;
        }
        unite.append(std::move(e));
        i = j;
    }
    return unite;
}

} // namespace

bool VoceSalUnita::SenzaCodice() const
{
    return chiave == Parola::SenzaCodice;
}

QString VoceSalUnita::Testo() const
{
    return chiave + Segno::Separatore1 + celle.join(Segno::Tab);
}

QString MovimentoSal::Chiave() const
{
    // With the statement last and in two digits, the keys of one article sort as text in statement
    // order up to 99: "02" comes before "10".
    return codice + tariffa + riferimento + DueCifreSal(sal);
}

QString MovimentoSal::Movimento() const
{
    return importo + QLatin1Char('=') + quantita + Segno::Tab + numero;
}

QString CodiceVoceSal(const QStringList& celle)
{
    // A row too short for the column yields an empty text here and so falls back to the article
    // code.
    const QString& np = celle.value(ColNuovoPrezzo);
    return TrimSpazi(np).isEmpty() ? celle.value(ColArticolo) : np;
}

ComputoCorrenteSal ComputoCorrenteSal::DalMotore(const MotoreComputo& motore)
{
    ComputoCorrenteSal c;
    const DatiFoglio& foglio = motore.foglio;
    c.percorso = foglio.contesto.percorso;
    c.numeroSal = motore.ctx.numeroSal;
    // The result borrows from the engine: this pointer and the reference captured below are valid
    // only while the engine's table and sheet live.
    c.voci = &motore.voci;
    c.testataCapitolo = [&foglio](int capitolo) { return foglio.Cella(capitolo, 0, 0); };
    c.formatoQuantita = motore.ctx.quantita.Formato();
    c.valuta = motore.ctx.valuta;
    c.decimaliImporti = motore.ctx.decimaliImporti;
    return c;
}

void SommaQuantitaArticolo(SommeArticolo& somme, const QStringList& celle)
{
    const double qt = ValNumero(celle.value(ColQuantita));
    somme.importo += ValNumero(celle.value(ColImporto));
    somme.prezzo = celle.value(ColPrezzo);
    const double pt = ValNumero(celle.value(ColPrezzoTariffa));
    // The amount has to be added before this point, since a "%%" quantity is recomputed from the
    // running total and not summed: with "pt" 1000, amounts of 50 and then 25 give 5 and then 7.5.
    if (celle.value(ColUnita) == QLatin1String("%%") && pt != 0)
        somme.quantita = ArrotondaLontano(somme.importo / pt * 100, 3);
    else
        somme.quantita += qt;
}

void AccodaRigoSal(EsitoRiepilogoSal& esito, bool registro, const TabellaVoci& voci, int riga, int numeroSal)
{
    VoceSalUnita v;
    v.celle = voci.Riga(riga);
    const QString codice = CodiceVoceSal(v.celle);
    v.chiave = v.celle.value(ColTariffa) + codice + v.celle.value(ColRiferimento);
    v.chiave.replace(QLatin1Char(' '), Segno::SpazioFisso);
    // A row without code still goes into righi below, but the register gets no movement for it.
    if (registro && TrimSpazi(codice) != Parola::SenzaCodice) {
        MovimentoSal m;
        m.codice = codice;
        m.tariffa = v.celle.value(ColTariffa);
        m.riferimento = v.celle.value(ColRiferimento);
        m.sal = numeroSal;
        m.importo = v.celle.value(ColImporto);
        m.quantita = v.celle.value(ColQuantita);
        m.numero = v.celle.value(ColNumero);
        esito.movimenti.append(std::move(m));
    }
    esito.righi.append(std::move(v));
}

EsitoRiepilogoSal RiepilogaQuantitaSal(const ComputoCorrenteSal& computo, QString& limite, bool registro)
{
    EsitoRiepilogoSal esito;
    const double L = ValNumero(limite);

    if (limite == QLatin1String("sal")) {
        const QString cartella = CartellaDelPercorso(computo.percorso);
        for (int i = 1; i < computo.numeroSal; ++i) {
            QString mancante = MessaggiRiepilogoSal::SalMancante;
            QString vecchio = MessaggiRiepilogoSal::SalVecchio;
            TabellaVoci* tabella = nullptr;
            int indice = 0;
            Messaggi mostrare;
            const bool letto = CaricaComputoEsterno(UnisciPercorso(cartella, NomeSal(i)), mancante, vecchio, mostrare,
                                                    &tabella, &indice);
            esito.messaggi += mostrare;
            // One earlier statement that fails ends the whole merge. Its table is released if it
            // was given an index, and righi go back unsorted and unmerged.
            if (!letto || !tabella) {
                if (indice > 0)
                    RimuoveTabellaVoci(indice);
                limite.clear();
                esito.completo = false;
                return esito;
            }
            const int oneri = computo.senzaOneriPrecedenti ? CapitoloOneriPrecedente(cartella, i) : 1 << 30;
            // Row 0 is skipped. With oneri 5 the rows of chapters 1 to 4 are taken, while chapter
            // 5 and those after it are left out.
            for (int r = 1; r < tabella->Righe(); ++r)
                if (InteroCella(tabella->VistaCella(r, ColCapitolo)) < oneri)
                    AccodaRigoSal(esito, registro, *tabella, r, i);
            // esito holds its own list of cells for each row, so the table can go before the next
            // statement is loaded.
            RimuoveTabellaVoci(indice);
        }
    }

    if (computo.voci) {
        const TabellaVoci& voci = *computo.voci;
        int capitoloVisto = -1;
        bool oneri = false;
        for (int r = 1; r < voci.Righe(); ++r) {
            const int c = InteroCella(voci.VistaCella(r, ColCapitolo));
            // Items lie in chapter order, so the first higher chapter ends the visit.
            if (L > 0 && c > L)
                break;
            if (L > 0 && c < L)
                continue;
            // The heading is examined when the chapter changes, not again for each of its rows.
            if (c != capitoloVisto) {
                capitoloVisto = c;
                oneri = OneriSicurezzaSal(computo, c);
            }
            // The safety chapter closes the visit, so chapters after it are not read either.
            if (oneri)
                break;
            AccodaRigoSal(esito, registro, voci, r, computo.numeroSal);
        }
    }

    esito.righi = UnisceRighi(esito.righi, computo);
    return esito;
}
