// Chapter totals, the lump-sum total, the recalculation of the whole bill and the totals of
// the main window's panels.

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <array>

namespace {

const QString MarcaImportPwe = QString(Parola::AnnotazionePwe);

} // namespace

// Tells whether the heading of chapter k, cell 0 of row 0, is the special chapter nome. A chapter
// without a grid or without rows is not.
bool MotoreComputo::CapitoloSpecialeDi(int k, const QString& nome) const
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
    if (!g || g->isEmpty())
        return false;
    ConservaValore<int> sal(SalCorrente);
    // CapitoloSpeciale receives only the cell and the name, so the number of this bill's SAL is
    // set here for the call.
    SalCorrente = ctx.numeroSal;
    return CapitoloSpeciale(LeggeCella(g->at(0), 0), nome);
}

// value(S) gives 0 for a chapter with no total yet, so the extra amount alone is then shown.
QString MotoreComputo::TotaleSub(int S) const
{
    StatoDelComputo stato(ctx, foglio);
    return NumeroGenerale(foglio.TotaliCapitolo.value(S) + ImportoExtra(-1, S));
}

// Adds up the lump-sum chapters. Those with the sign in the heading count with their extra amount;
// in a SAL the special chapter of lump-sum works counts too, but without it.
double MotoreComputo::LeggeSub() const
{
    StatoDelComputo stato(ctx, foglio);
    double t = 0;
    for (int k = 1; k <= NumeroCapitoli(foglio); ++k) {
        const GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
        if (LeggeCella(g->at(0), 0).contains(Segno::Corpo))
            t += foglio.TotaliCapitolo.value(k) + ImportoExtra(-1, k);
        else if (ctx.numeroSal > 0 && CapitoloSpecialeDi(k, Parola::LavoriACorpo))
            t += foglio.TotaliCapitolo.value(k);
    }
    return t;
}

double MotoreComputo::TotSubPrecedenti(int primo, int ultimo) const
{
    StatoDelComputo stato(ctx, foglio);
    double t = 0;
    // The limits are cut to the existing chapters: 0 to 9 in a bill of 5 adds chapters 1 to 5. A
    // reversed range gives 0.
    for (int k = std::max(1, primo); k <= std::min(ultimo, NumeroCapitoli(foglio)); ++k)
        t += foglio.TotaliCapitolo.value(k) + ImportoExtra(-1, k);
    return t;
}

// Recalculates one chapter, or all of them when capitolo is 0, and compares the gross amount
// before and after. Only the full run also updates the references between chapters and can produce
// a report.
EsitoRicalcoloSub MotoreComputo::RicalcolaSub(int capitolo, bool rapporto, const QString& etichettaValuta)
{
    segnalazioni.clear();
    EsitoRicalcoloSub esito;
    const int n = NumeroCapitoli(foglio);
    // The totals are indexed by chapter number, so 4 chapters need 5 entries.
    if (foglio.TotaliCapitolo.size() <= n)
        foglio.TotaliCapitolo.resize(n + 1, 0.0);
    // Read once and added to both gross amounts, so the comparison shows only what the
    // recalculation changed. The inner block ends the StatoDelComputo before the rows are worked
    // on.
    double extra = 0;
    {
        StatoDelComputo stato(ctx, foglio);
        extra = ImportoExtra(-1, -1);
    }
    const double lordoPrima = ImportiSalPrecedenti(ctx.slot, 0) + ImportiComputo(ctx.slot) + extra;
    if (RiferimentiCapitolo.size() <= n)
        RicostruisceRiferimenti();

    const int primoCapitolo = capitolo == 0 ? 1 : capitolo;
    const int ultimoCapitolo = capitolo == 0 ? n : std::min(capitolo, n);
    for (int k = primoCapitolo; k <= ultimoCapitolo; ++k) {
        // In a SAL the recalculation stops here: this chapter and those after it keep their
        // totals.
        if (ctx.numeroSal > 0 && CapitoloSpecialeDi(k, Parola::LavoriACorpo))
            break;
        GrigliaCapitolo* g = GrigliaDelCapitolo(foglio, k);
        foglio.TotaliCapitolo[k] = 0;
        int voce = 0;
        double quantita = 0;
        for (int r = 1; r < g->size(); ++r) {
            // A code row closes the article before it and opens the next. After a code row,
            // quantities 2.00 and 3.50 reach CalcolaImportoArticolo as 5.50 when the next code row
            // comes.
            if (TipoRigoDi(g->at(r)) == TipoRigo::Codice) {
                if (voce > 0)
                    CalcolaImportoArticolo(false, quantita, voce, k);
                voce = ArticoloDelRigo(k, r);
                quantita = 0;
                continue;
            }
            RicalcolaRigo(k, r);
            if (voce > 0)
                ControllaRiferimento(k, r, voce);
            // Read after RicalcolaRigo, so that the sum uses the new quantity and not the one the
            // row held before.
            const QString testo = LeggeCella(g->at(r), 7);
            const double q = ValoreQuantita(testo);
            if (voce == 0 && q != 0)
                Segnala(k, r, 0, MessaggiMotore::QuantitaSenzaArticolo.arg(k).arg(r));
            if (testo.startsWith(QLatin1Char('#')))
                Segnala(k, r, voce, MessaggiMotore::QuantitaNonRappresentabile.arg(k).arg(r));
            quantita += q;
        }
        // No code row follows the last article, so it is closed here.
        if (voce > 0)
            CalcolaImportoArticolo(false, quantita, voce, k);
        AggiornaProgressivi(0, k);
        if (capitolo == 0) {
            // Emptied for each chapter, so that the loop below renews the progressives only of the
            // chapters this update touched.
            toccati.clear();
            int primo = 0;
            if (!AggiornaRiferimenti(k, primo, true).isEmpty())
                esito.capitoliNonAggiornati << k;
            for (int c : std::as_const(toccati))
                AggiornaProgressivi(0, c);
        }
    }
    RiallineaComputo();

    if (!esito.capitoliNonAggiornati.isEmpty()) {
        QString elenco;
        for (int k : std::as_const(esito.capitoliNonAggiornati))
            elenco += QStringLiteral(" %1,").arg(k);
        // Drops the first line of the message, which the text with the chapter list replaces. If
        // there is no line break, indexOf gives -1 and the whole message is kept.
        const QString resto =
            MessaggiMotore::NonAggiornate.mid(MessaggiMotore::NonAggiornate.indexOf(QLatin1Char('\n')) + 1);
        esito.avvisoRiferimenti = QStringLiteral("Quantità di riferimento\r\n, relative ai Capitoli\r\n") + elenco
            + QStringLiteral("\r\n NON AGGIORNATE.\r\n") + resto;
    }
    const double lordoDopo = ImportiSalPrecedenti(ctx.slot, 0) + ImportiComputo(ctx.slot) + extra;
    const QString prima = Formatta(lordoPrima, ctx.valuta, ctx.valuta, ctx.decimaliImporti);
    const QString dopo = Formatta(lordoDopo, ctx.valuta, ctx.valuta, ctx.decimaliImporti);
    // Compares the printed amounts: with 2 decimals, 100.001 and 100.004 read the same and the
    // bill is not marked as changed.
    esito.cambiato = prima != dopo;
    if (esito.cambiato) {
        StatiComputo(ctx.slot).Modificato = -1;
        StatiComputo(ctx.slot).DaSalvareAuto = -1;
    }
    if (capitolo == 0 && rapporto && StatiComputo(ctx.slot).TitoloComputo != MarcaImportPwe) {
        esito.rapporto = MessaggiMotore::RicalcoloEseguito;
        if (!esito.cambiato)
            esito.rapporto += MessaggiMotore::ImportiCorretti;
        else
            esito.rapporto += QStringLiteral("\tImporto prima dell'operazione\t = ") + prima
                + QStringLiteral("\r\n\tIMPORTO CORRETTO --->\t = ") + etichettaValuta + QStringLiteral("  ") + dopo;
    }
    return esito;
}

// Computes the amounts for the five panels. The Ultima… and Ultimo… values are left by the
// calculation just run, so they have to be read before the next one.
TotaliPannelli MotoreComputo::CalcolaTotaliSotto() const
{
    StatoDelComputo stato(ctx, foglio);
    TotaliPannelli t;
    const int slot = ctx.slot;
    const bool progetto = TipoComputo(QString(), 0) == QLatin1String("progetto");
    const bool offerta = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
    t.lordo = ImportiSalPrecedenti(slot, 0) + ImportiComputo(slot);
    if (!progetto && offerta) {
        double quote = t.lordo;
        QString testo;
        CalcolaQuoteOneriProgetto(quote, testo);
        t.sicurezza = UltimaSicurezza;
        t.manodopera = UltimaManodopera;
        // With a gross of 1000, safety 30 and labour 200 the net is 1230; the gross becomes 1230
        // too if ImportiConIncrementi is set.
        t.netto = t.lordo + t.sicurezza + t.manodopera;
        if (ImportiConIncrementi)
            t.lordo += t.sicurezza + t.manodopera;
    } else {
        // From the second SAL on, the net of the earlier ones is worked out separately, and the
        // current one is added to it below.
        if (ctx.numeroSal >= 2) {
            t.netto = ImportoNetto(0, ImportiSalPrecedenti(slot, 0), -1);
            t.sicurezza = UltimaSicurezza;
            t.manodopera = UltimaManodopera;
            t.ribasso = UltimoRibasso;
        }
        double proprio = ImportiComputo(slot);
        if (OpzioniSicurezza(slot, 0) != -1 && OpzioniManodopera(slot, 0) != -1) {
            proprio = ImportoNetto(t.lordo, proprio, 0);
        } else {
            int primo = 0, ultimo = 0;
            SommaImportiVoci(proprio, primo, ultimo, 0);
        }
        t.netto += proprio;
        t.sicurezza += UltimaSicurezza;
        t.manodopera += UltimaManodopera;
        t.ribasso += UltimoRibasso;
        // Here the net leaves out safety and labour: 1000 with 30 and 200 becomes 770.
        if (progetto && offerta)
            t.netto -= t.sicurezza + t.manodopera;
        ApplicaIncrementi(t.lordo);
    }
    t.extra = ImportoExtra(-1, -1);
    // Each panel's text written again only when its value or the currency changed: a row
    // committed moves one or two of the five.
    thread_local std::array<ImportoFormattato, 5> ultimi;
    auto testo = [&](int i, double v) { return ultimi[i].Testo(v, ctx.valuta, ctx.decimaliImporti); };
    // The extra amount enters only the gross and net texts; t.lordo and t.netto stay without it.
    // Each panel keeps its own index, because ultimi remembers the last text by position.
    t.pannelli = {testo(0, t.lordo + t.extra), testo(1, t.sicurezza), testo(2, t.manodopera), testo(3, t.ribasso),
                  testo(4, t.netto + t.extra)};
    return t;
}
