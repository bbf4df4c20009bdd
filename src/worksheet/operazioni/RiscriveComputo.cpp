// The rebuild works in two passes: the first gives every article of the new structure its new
// number and chapter, the second moves the rows and points each reference at its article. So
// a reference follows its article also when chapters before it changed size, and one whose
// article went, or now lies in a later chapter, becomes an ordinary row.

#include "worksheet/operazioni/RiscriveComputo.h"

#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/ChiaviVoce.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QHash>
#include <QVarLengthArray>
#include <QSet>
#include <algorithm>
#include <charconv>

namespace {

// Only the first five characters are replaced, so the text from character 5 on keeps its place:
// item 12 over "7    A.01" gives "12   A.01". A cell shorter than that leaves just the padded
// number.
QString NumeroInRigo(int numero, const QString& cella0)
{
    return QString::number(numero).leftJustified(5) + cella0.mid(5);
}

// Writes the shown number and the chapter into the reference text of cell 0, leaving the rest of
// the text alone. Callers pass the number with the bill's numbering offset already added.
void PuntaRiferimento(RigoFoglio& rigo, int numero, int capitolo)
{
    // A trimmed record reaching past the chapter field (the usual reference row) keeps its
    // length under the field writer and a right trim: the two fields are written over it.
    const QStringView cella = rigo.Cella(0);
    // Eleven characters mean that something follows the chapter field, and non-blank ends mean
    // that trimming would remove nothing. Shorter or padded texts take the slower way below.
    if (cella.size() >= 11 && cella.front() != QLatin1Char(' ') && cella.back() != QLatin1Char(' ')) {
        QVarLengthArray<QChar, 64> testo(cella.begin(), cella.end());
        // Field "n" at characters 3 to 6, field "c" ("/" and the chapter) at 7 to 10: each
        // left-justified and cut to its width.
        const auto campo = [&](qsizetype da, const char* prima, int valore) {
            char cifre[16];
            // The digits start one place later when a prefix is due, but the length is measured
            // from the start of the buffer and so counts the prefix: chapter 12 gives "/12",
            // length 3, and the loop adds one blank.
            const qsizetype quante = std::to_chars(cifre + (prima ? 1 : 0), cifre + sizeof cifre, valore).ptr - cifre;
            if (prima)
                cifre[0] = *prima;
            for (qsizetype i = 0; i < 4; ++i)
                testo[da + i] = i < quante ? QChar::fromLatin1(cifre[i]) : QChar(QLatin1Char(' '));
        };
        campo(2, nullptr, numero);
        campo(6, "/", capitolo);
        rigo.ImpostaCella(0, QStringView(testo.data(), testo.size()));
        return;
    }
    // The general way: the field writer changes the record in place, and the blanks it may leave
    // at the end are trimmed before the cell is written.
    QString record = LeggeCella(rigo, 0);
    CampoRigoRiferimento(record, QStringLiteral("n"), QString::number(numero));
    CampoRigoRiferimento(record, QStringLiteral("c"), QString::number(capitolo));
    ScriveCella(rigo, 0, TrimSpaziDestra(record));
}

// Takes the result by value and marks it refused. It is used only while the table is being
// checked, before the sheet or the items are written.
EsitoRiscrittura Rifiuta(EsitoRiscrittura esito, const QString& testo)
{
    esito.eseguita = false;
    esito.messaggi.append({TipoMessaggio::Informazione, testo});
    return esito;
}

} // namespace

// Rows carry shown numbers while the maps use item numbers, so the offset is taken off for the
// lookup and put back afterwards: with offset 100, a reference to 105 looks up item 5, and if that
// became 8 the row shows 108. An article missing from the maps yields chapter 0, which the other
// overload turns into an ordinary row.
void RiferimentoAlNuovoNumero(RigoFoglio& rigo, int capitoloRigo, int scarto, const NuoviNumeriArticoli& nuovi)
{
    const int riferito = NumeroRiferitoSpostato(rigo) - scarto;
    RiferimentoAlNuovoNumero(rigo, capitoloRigo, nuovi.numero.value(riferito) + scarto,
                             nuovi.capitolo.value(riferito, 0));
}

// For a row in chapter 3, an article in chapter 1, 2 or 3 keeps the reference; chapter 0 or 4 ends
// it. Only chapters are compared, not the order of rows within the same chapter.
void RiferimentoAlNuovoNumero(RigoFoglio& rigo, int capitoloRigo, int numero, int capitolo)
{
    if (capitolo >= 1 && capitolo <= capitoloRigo)
        PuntaRiferimento(rigo, numero, capitolo);
    else
        QuantitaVoceAnnullata(rigo);
}

int NumeroRiferitoSpostato(const RigoFoglio& rigo)
{
    // Plain digits, as the rows write them, are read in place.
    const QStringView campo = CampoRiferimento(rigo.Cella(0), 'n');
    int valore = 0;
    qsizetype i = 0;
    for (; i < campo.size() && campo[i] >= QLatin1Char('0') && campo[i] <= QLatin1Char('9'); ++i)
        valore = valore * 10 + (campo[i].unicode() - u'0');
    // The quick result counts only if the whole field was digits and there was at least one; an
    // empty field, a sign or a blank leaves the decision to ValIntero.
    return i > 0 && i == campo.size() ? valore : ValIntero(campo.toString());
}

// The three number columns are joined as they come, with their inner blanks, while title and
// lump-sum part are trimmed on their own first. An empty type counts as measured. Title "Scavi"
// with "1", "2", "3" and type "M" gives "Scaviþ123", the blank for the type going with the final
// trim.
QString TestataDaTabella(const RigaTabellaCapitoli& riga)
{
    const QString tipo = TrimSpazi(riga.value(3));
    const bool misura = tipo.isEmpty() || tipo == QLatin1String("M");
    return TrimSpazi(TrimSpazi(riga.value(8)) + Segno::FineTitolo + riga.value(4) + riga.value(5) + riga.value(6)
                     + (misura ? QChar(u' ') : Segno::Corpo) + TrimSpazi(riga.value(7)));
}

EsitoRiscrittura RiscriveComputo(MotoreComputo& motore, const QList<RigaTabellaCapitoli>& tabella,
                                 const QList<CapitoloDaComputo>& capitoliDaComputo, const AiutiRiscrittura& aiuti)
{
    DatiFoglio& foglio = motore.foglio;
    TabellaVoci& voci = motore.voci;
    const int nSub = NumeroCapitoli(foglio);
    const int scarto = foglio.ScartoNumerazione();
    EsitoRiscrittura esito;
    // After a refusal these entries are still 0, so they mean "chapter gone" only when eseguita is
    // true.
    esito.nuovaPosizione = QList<int>(nSub + 1, 0);
    esito.capitoloDaMostrare = foglio.CapitoloAttivo;

    // ---- The table checked before anything changes.
    if (tabella.isEmpty())
        return Rifiuta(esito, MessaggiRiscrittura::NessunCapitolo);
    if (tabella.size() > 99)
        return Rifiuta(esito, MessaggiRiscrittura::TroppiCapitoli);
    QList<int> sorgenti;
    QSet<int> usati;
    for (const RigaTabellaCapitoli& riga : tabella) {
        const QString testo = TrimSpazi(riga.value(0));
        const int sorgente = testo.isEmpty() ? 0 : ValIntero(testo);
        // With 3 chapters here and 2 brought in, sources 0 to 5 are accepted and 6 is refused.
        if (sorgente < 0 || sorgente > nSub + capitoliDaComputo.size())
            return Rifiuta(esito, MessaggiRiscrittura::CapitoloInesistente.arg(testo));
        // Only this bill's own chapters must be unique, because their articles are moved and one
        // item cannot lie in two places. New empty chapters, and chapters of the other bill, may
        // repeat: each use creates its own rows and items.
        if (sorgente >= 1 && sorgente <= nSub) {
            if (usati.contains(sorgente))
                return Rifiuta(esito, MessaggiRiscrittura::CapitoloRipetuto.arg(sorgente));
            usati.insert(sorgente);
        }
        sorgenti << sorgente;
    }

    // ---- Headers.
    const int nuovi = static_cast<int>(tabella.size());
    QStringList testate;
    int mostra = 0;
    // The count has to be compared too: dropping the last of three chapters leaves sources 1 and 2
    // in their places, and only the count shows the change.
    bool ristrutturato = nuovi != nSub;
    for (int j = 1; j <= nuovi; ++j) {
        const RigaTabellaCapitoli& riga = tabella.at(j - 1);
        testate << TestataDaTabella(riga);
        // If several rows carry the mark, the last one wins.
        if (TrimSpazi(riga.value(2)) == QLatin1String("X"))
            mostra = j;
        if (sorgenti.at(j - 1) != j)
            ristrutturato = true;
        const int k = sorgenti.at(j - 1);
        // The range tests come first so that the old header is read only for a chapter that exists
        // in this bill.
        if (k < 1 || k > nSub || LeggeCella(GrigliaDelCapitolo(foglio, k)->at(0), 0) != testate.last())
            esito.cambiato = true;
    }
    // Same chapters in the same order: only headers can differ, so rows, items and numbers stay
    // and no recalculation is started. The chapter to show is only reported here; the sheet's
    // active chapter is not changed.
    if (!ristrutturato) {
        for (int k = 1; k <= nSub; ++k) {
            RigoFoglio& testata = (*GrigliaDelCapitolo(foglio, k))[0];
            if (LeggeCella(testata, 0) != testate.at(k - 1))
                ScriveCella(testata, 0, testate.at(k - 1));
            esito.nuovaPosizione[k] = k;
        }
        if (mostra > 0)
            esito.capitoloDaMostrare = mostra;
        return esito;
    }
    esito.ristrutturato = true;
    esito.cambiato = true;

    // ---- First pass: the new number and chapter of every article of this bill that stays.
    NuoviNumeriArticoli dove;
    // Counts articles in the new order and must advance exactly as the second pass does, or
    // references would get numbers their articles do not have. With chapters of 2 and 3 articles
    // swapped, old items 3 to 5 become 1 to 3 and old items 1 and 2 become 4 and 5.
    int e = 0;
    for (int j = 1; j <= nuovi; ++j) {
        const int k = sorgenti.at(j - 1);
        if (k >= 1 && k <= nSub) {
            esito.nuovaPosizione[k] = j;
            const GrigliaCapitolo& g = *GrigliaDelCapitolo(foglio, k);
            for (int r = 1; r < g.size(); ++r) {
                if (TipoRigoDi(g.at(r)) != TipoRigo::Codice)
                    continue;
                const int vecchio = NumeroDelRigo(g.at(r).Cella(0)) - scarto;
                ++e;
                dove.numero.insert(vecchio, e);
                dove.capitolo.insert(vecchio, j);
            }
        } else if (k > nSub) {
            // Articles brought in take up numbers but are not entered in the maps, since no row of
            // this bill refers to them.
            for (const QStringList& riga : capitoliDaComputo.at(k - nSub - 1))
                e += RigoCodice(riga.value(0)) ? 1 : 0;
        }
    }

    // ---- Second pass: rows and items into copies.
    RighiCapitolo righi;
    righi.lstQ[0] = foglio.righi.lstQ.value(0); // the block rows stay the user's
    TabellaVoci nuove(voci.Colonne());
    nuove.ImpostaFormato(voci.Formato());
    // Element 0 lets chapter j own the items from ultimi[j-1] + 1 to ultimi[j]. Chapters with 2, 0
    // and 3 articles give 0, 2, 2, 5.
    QList<int> ultimi{0};
    QList<double> totali{0};
    e = 0;
    for (int j = 1; j <= nuovi; ++j) {
        const int k = sorgenti.at(j - 1);
        GrigliaCapitolo g;
        double totale = 0;
        if (k >= 1 && k <= nSub) {
            g = *GrigliaDelCapitolo(foglio, k);
            ScriveCella(g[0], 0, testate.at(j - 1));
            totale = foglio.TotaliCapitolo.value(k);
            for (int r = 1; r < g.size(); ++r) {
                RigoFoglio& rigo = g[r];
                const TipoRigo tipo = TipoRigoDi(rigo);
                if (tipo == TipoRigo::Codice) {
                    // The old number must be read before the row is renumbered below, as it is the
                    // only link to the old item.
                    const int vecchio = NumeroDelRigo(rigo.Cella(0)) - scarto;
                    ++e;
                    // A number outside the item table gets a blank item with all its columns, so
                    // the column writes below stay in range and later items keep step with e.
                    QStringList celle = vecchio >= 1 && vecchio < voci.Righe() ? voci.Riga(vecchio)
                                                                               : QStringList(voci.Colonne());
                    celle[ColNumero] = QString::number(e + scarto).rightJustified(4);
                    celle[ColCapitolo] = QString::number(j);
                    celle[ColRigoCodice] = QString::number(r);
                    nuove.AggiungeRiga(celle);
                    ScriveCella(rigo, 0, NumeroInRigo(e + scarto, LeggeCella(rigo, 0)));
                } else if (tipo == TipoRigo::Riferimento) {
                    RiferimentoAlNuovoNumero(rigo, j, scarto, dove);
                }
            }
        } else if (k > nSub) {
            const int esterno = k - nSub;
            const CapitoloDaComputo& origine = capitoliDaComputo.at(esterno - 1);
            g.append(RigoFoglio::DaCelle(testate.at(j - 1), QString(Segno::Foglio)));
            // Shown numbers of the other bill to the new ones, for references inside the chapter.
            QHash<int, int> mappa;
            // The map is filled before any row is built, from the same starting count the rows
            // will use. Its keys are the other bill's numbers as shown; its values are item
            // numbers without this bill's offset, which is added when a reference is written.
            int numero = e;
            for (const QStringList& riga : origine) {
                if (RigoCodice(riga.value(0)))
                    mappa.insert(NumeroDelRigo(riga.value(0)), ++numero);
            }
            for (qsizetype i = 0; i < origine.size(); ++i) {
                const QStringList& riga = origine.at(i);
                const QString cella0 = riga.value(0);
                const TipoRigo tipo = TipoDelRigo(cella0);
                if (tipo == TipoRigo::Codice) {
                    ++e;
                    RigoFoglio rigo;
                    rigo.ImpostaCella(0, NumeroInRigo(e + scarto, cella0));
                    QStringList celle(nuove.Colonne());
                    celle[ColNumero] = QString::number(e + scarto).rightJustified(4);
                    celle[ColCapitolo] = QString::number(j);
                    // The row is not appended yet, so the current size is the index it will get;
                    // the header is row 0.
                    celle[ColRigoCodice] = QString::number(g.size());
                    celle[ColArticolo] = riga.value(1);
                    celle[ColUnita] = riga.value(2);
                    celle[ColTariffa] = riga.value(4);
                    celle[ColTesto] = riga.value(5);
                    celle[ColQuantita] = riga.value(6);
                    const QString prezzo = riga.value(3);
                    const qsizetype barra = prezzo.indexOf(QLatin1Char('/'));
                    // "10/8" is split into corrected price 10 and contract price 8. A single price
                    // is kept only for an article without a price list; otherwise it is not copied
                    // here.
                    if (barra >= 0) {
                        celle[ColPrezzoCorretto] = prezzo.left(barra);
                        celle[ColPrezzoContratto] = prezzo.mid(barra + 1);
                    } else if (celle.at(ColTariffa).isEmpty()) {
                        celle[ColPrezzoTariffa] = prezzo;
                    }
                    // Looks ahead only to fill the item; the following row is still added as a row
                    // of its own on the next turn.
                    if (i + 1 < origine.size()
                        && TipoDelRigo(origine.at(i + 1).value(0)) == TipoRigo::ArticoloRiferimento) {
                        const QString dopo = origine.at(i + 1).value(0);
                        celle[ColRiferimento] = TrimSpazi(dopo.mid(dopo.indexOf(Segno::Marcatore) + 1));
                        if (aiuti.unitaRiferimento)
                            celle[ColUnitaRiferimento] =
                                aiuti.unitaRiferimento(celle.at(ColTariffa), celle.at(ColRiferimento));
                    }
                    // The key is built from price list, article and referenced article, so all
                    // three must be filled in first.
                    celle[ColChiave] =
                        ChiaveVoceArticolo(celle.at(ColTariffa), celle.at(ColArticolo), celle.at(ColRiferimento));
                    // The item must be in the table before the next steps, which work on it by
                    // table and row index.
                    nuove.AggiungeRiga(celle);
                    const int nuovaRiga = nuove.Righe() - 1;
                    if (aiuti.recuperaDati)
                        aiuti.recuperaDati(nuove, nuovaRiga);
                    ArticoliCorretti(motore, nuove, nuovaRiga, ModoCorretti::SoloPrezzi);
                    g.append(rigo);
                    continue;
                }
                RigoFoglio rigo;
                rigo.ImpostaCella(0, cella0);
                for (int c = 1; c < RigoFoglio::NumeroCelle; ++c)
                    rigo.ImpostaCella(c, riga.value(c));
                if (tipo == TipoRigo::Riferimento) {
                    const int riferito = ValIntero(CampoRiferimento(cella0, 'n').toString());
                    const int capitolo = ValIntero(CampoRiferimento(cella0, 'c').toString());
                    // The map covers this one chapter, so a reference to another chapter of the
                    // other bill becomes an ordinary row even if that chapter is brought in as
                    // well.
                    if (capitolo == esterno && mappa.contains(riferito))
                        PuntaRiferimento(rigo, mappa.value(riferito) + scarto, j);
                    else
                        QuantitaVoceAnnullata(rigo);
                }
                g.append(rigo);
            }
        } else {
            g.append(RigoFoglio::DaCelle(testate.at(j - 1), QString(Segno::Foglio)));
        }
        // Every chapter ends with an empty row and has at least one row below its header; the size
        // test stops a lone header from being taken for the closing row.
        if (g.size() < 2 || !g.last().EVuoto())
            g.append(RigoFoglio::Vuoto());
        righi.lstQ.append(std::move(g));
        ultimi << e;
        totali << totale;
    }

    // ---- Everything in place at once.
    foglio.righi = std::move(righi);
    voci = std::move(nuove);
    foglio.UltimoArticoloCapitolo = ultimi;
    foglio.TotaliCapitolo = totali;
    // Without a marked chapter the active position is kept, cut to the new count: position 5 in a
    // bill of 3 becomes 3. The upper bound is at least 1 because an empty table was refused.
    esito.capitoloDaMostrare = std::clamp(mostra > 0 ? mostra : foglio.CapitoloAttivo, 1, nuovi);
    foglio.CapitoloAttivo = esito.capitoloDaMostrare;
    // Uses the active chapter set just above, so the cursor is limited by the rows of the chapter
    // that will be shown and never lands on the header.
    foglio.RgAttivo = std::clamp(foglio.RgAttivo, 1, NumeroRighi(foglio, foglio.CapitoloAttivo) - 1);
    foglio.ArticoloAttivo = 0;
    // Comes after the new rows, items and counters are in place, because the references to rebuild
    // are those of the new numbering; the recalculation follows.
    motore.RicostruisceRiferimenti();
    motore.NuovoRicalcolo(0);
    return esito;
}
