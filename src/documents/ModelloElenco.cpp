/*
 * Turns a bill's table of items into the price list shown in the editor, and answers the editor's
 * questions about that text. CaricaVoci fills the shared table voci_, EscludeVociUsate takes rows
 * out of it, and ComponeTesto writes what is left as marked text, so they must run in that order.
 * ComponeTesto also resets articoliElencati, corpi and messaggi, which ArticoloPadre fills or
 * reads entry by entry. The free functions know nothing of the table: they find entries again from
 * the marks alone, a heading line starting with the group mark and an entry header containing the
 * price mark. Any change to how the text is written must therefore be matched there.
 */
#include "documents/ModelloElenco.h"
#include "core/TestoFile.h"

#include "core/AiutiFinestre.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace {

// InizioPadre is the tail of FrasePadre, so a search for it from the place where FrasePadre was
// found cannot fail. ArticoloPadre relies on this and does not test the result.
const QString FrasePadre = QStringLiteral(" ...(come all'art. ");
const QString InizioPadre = QStringLiteral("(come all'art. ");
// These are beginnings of the key in the table's last column. Ten "z" and the separator mark an
// item to leave out of the list, while five "z" mark a key that EscludeVociUsate must not rebuild
// from price list and article.
const QString SenzaTariffa = QString(10, QLatin1Char('z')) + Segno::Separatore2;
const QString PrezzoInterno = QString(5, QLatin1Char('z'));

// SelezionaVoceElenco reads the price list back from this heading, so the two must change
// together.
QString TitoloGruppo(const QString& tariffa)
{
    return tariffa == Archivi::PrezziInterni ? MarcheElenco::FuoriTariffa : MarcheElenco::Tariffario + tariffa;
}

// The title is what stands before the FineTitolo mark; a header without that mark is never taken
// for the safety chapter.
bool CapitoloOneriSicurezza(const QString& testata)
{
    const int spina = testata.indexOf(Segno::FineTitolo);
    return spina >= 0 && TrimSpazi(testata.left(spina)).toUpper() == Parola::OneriSicurezza;
}

// The header line of an entry, as the text shows it: the "Senza Codici" number dropped.
QString IntestazioneSenzaNumero(const QString& riga)
{
    // The look-ahead keeps "Art." in the line: "12-Art. A1" becomes "Art. A1", while a number not
    // followed by "Art." stays.
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d+-(?=Art\\.)"));
    return QString(riga).remove(numero);
}

// The start of the line holding pos. A pos on a line break belongs to the line it closes, because
// the search starts one character earlier.
int InizioRiga(const QString& testo, int pos)
{
    // Position 0 needs its own answer: lastIndexOf would read the resulting -1 as "from the last
    // character".
    return pos <= 0 ? 0 : int(testo.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1;
}

// The end of the line holding pos, before its line break.
int FineRiga(const QString& testo, int pos)
{
    int fine = int(testo.indexOf(QLatin1Char('\n'), pos));
    if (fine < 0)
        fine = int(testo.size());
    // With CR LF the "\r" is not part of the line: in "ab\r\n" the end is 2, not 3.
    if (fine > 0 && fine <= testo.size() && testo.at(fine - 1) == QLatin1Char('\r'))
        --fine;
    return fine;
}

// A group heading line begins with "·".
bool RigaTitolo(const QString& testo, int inizioRiga)
{
    return inizioRiga < testo.size() && testo.at(inizioRiga) == MarcheElenco::Gruppo;
}

// The start of the last group heading line that begins before pos, -1 when none.
int UltimoTitolo(const QString& testo, int pos)
{
    if (pos <= 0)
        return -1;
    // The pattern starts on the line break, one before the heading, hence pos - 2 for a heading
    // strictly before pos. In "a\n·T" the heading starts at 2: pos 3 finds it, pos 2 does not.
    // Below 2 the start would be negative and count from the end of the text.
    const int acapo = pos >= 2 ? int(testo.lastIndexOf(QStringLiteral("\n") + MarcheElenco::Gruppo, pos - 2)) : -1;
    if (acapo >= 0)
        return acapo + 1;
    return testo.startsWith(MarcheElenco::Gruppo) ? 0 : -1;
}

// The start of the next entry header or group heading after pos (a line start), or the end.
int ProssimaVoceOTitolo(const QString& testo, int pos, bool* titolo = nullptr)
{
    // The search begins at the line break after pos, so the line holding pos is never the answer,
    // even when it is itself a header.
    int riga = int(testo.indexOf(QLatin1Char('\n'), pos));
    while (riga >= 0) {
        const int inizio = riga + 1;
        const int fine = FineRiga(testo, inizio);
        if (RigaTitolo(testo, inizio)) {
            if (titolo)
                *titolo = true;
            return inizio;
        }
        if (testo.mid(inizio, fine - inizio).contains(Marcatori::Prezzo)) {
            if (titolo)
                *titolo = false;
            return inizio;
        }
        riga = int(testo.indexOf(QLatin1Char('\n'), inizio));
    }
    if (titolo)
        *titolo = false;
    return int(testo.size());
}

// Collects the lines that scelta accepts, given their start and end. Empty lines are passed over
// without asking it, and the ranges exclude the line break.
QList<IntervalloElenco> Righe(const QString& testo, const std::function<bool(int, int)>& scelta)
{
    QList<IntervalloElenco> r;
    int inizio = 0;
    while (inizio <= testo.size()) {
        const int fine = FineRiga(testo, inizio);
        if (fine > inizio && scelta(inizio, fine))
            r << IntervalloElenco{inizio, fine - inizio};
        const int acapo = int(testo.indexOf(QLatin1Char('\n'), inizio));
        if (acapo < 0)
            break;
        inizio = acapo + 1;
    }
    return r;
}

} // namespace

ModelloElenco::ModelloElenco(TabellaVoci& vociElenco, const ContestoElenco& contesto, bool attoSottomissione)
    : voci_(vociElenco)
    , contesto_(contesto)
    , attoSottomissione_(attoSottomissione)
{
    // PrelevaArticolo takes its article from the globals TariffaCorrente and ArticoloCorrente, so
    // the holders must be built before those are overwritten. An empty unit is read as "not
    // found", whatever text came back.
    testoArticolo = [](const QString& tariffa, const QString& codice) {
        const ConservaValore<QString> t(TariffaCorrente), a(ArticoloCorrente), i(IncidenzeArticolo);
        TariffaCorrente = tariffa;
        ArticoloCorrente = codice;
        QString unita, prezzo, contratto, esteso, ridotto;
        Messaggi ignorati; // a parent not found is told by the caller, once
        PrelevaArticolo(unita, prezzo, contratto, esteso, ridotto, ignorati);
        return unita.isEmpty() ? QString() : esteso;
    };
}

void ModelloElenco::CaricaVoci(const ComputoElenco& computo)
{
    voci_.ImpostaColonne(computo.voci ? computo.voci->Colonne() : NumeroColonneVoci);
    IntestaGrigliaVoci(voci_);
    // Without items the list keeps just its columns and headings; row 0 is the heading row, so
    // fewer than two rows means none.
    if (!computo.voci || !computo.righi || computo.voci->Righe() < 2)
        return;
    const TabellaVoci& tabella = *computo.voci;
    const int chiave = tabella.Colonne() - 1;
    // Row numbers are sorted instead of rows. The sort is stable, so items with equal keys keep
    // the bill's order and the first of them is the one listed.
    QList<int> ordine(tabella.Righe() - 1);
    std::iota(ordine.begin(), ordine.end(), 1);
    std::stable_sort(ordine.begin(), ordine.end(), [&tabella, chiave](int a, int b) {
        return tabella.VistaCella(a, chiave).compare(tabella.VistaCella(b, chiave), Qt::CaseInsensitive) < 0;
    });
    QString ultima;
    bool prima = true;
    for (int i : ordine) {
        // A chapter number outside 1..nSub gives an empty header, which counts as neither safety
        // nor lump sum.
        const int ca = ValIntero(tabella.Cella(i, ColCapitolo));
        const QString testata = ca >= 1 && ca <= computo.righi->nSub() ? computo.righi->lstQ.at(ca).at(0).Testo(0)
                                                                       : QString();
        if (computo.sal > 0 && CapitoloOneriSicurezza(testata))
            continue;
        // A submission act takes both kinds of chapter; otherwise corpiOpera chooses between
        // lump-sum and measured ones, never both.
        if (!attoSottomissione_) {
            const bool corpo = testata.contains(Segno::Corpo);
            if (corpo != contesto_.corpiOpera)
                continue;
        }
        const QString ai = tabella.Cella(i, chiave);
        if (ai.startsWith(SenzaTariffa))
            continue;
        // Comparing with the last key added is enough because the sort put equal keys side by
        // side. prima lets a first item with an empty key through, which would otherwise equal the
        // still empty ultima.
        if (contesto_.senzaCodici || prima || ai != ultima) {
            voci_.AggiungeRiga(tabella.Riga(i));
            ultima = ai;
            prima = false;
        }
    }
}

// A companion that is not found or cannot be read leaves the list as it was.
void ModelloElenco::EscludeVociUsate(const QString& percorsoPrezzi)
{
    const QString percorso = TrovaPercorso(percorsoPrezzi);
    if (percorso.isEmpty())
        return;
    QList<RigaFilePrezzi> righe;
    if (!LeggeFilePrezzi(percorso, righe))
        return;
    const int chiave = voci_.Colonne() - 1;
    QStringList precedente;
    for (const RigaFilePrezzi& riga : righe) {
        if (riga.tipo != TipoRigaPrezzi::Voce)
            continue;
        QStringList celle = riga.celle;
        // A short row repeats an earlier entry and is completed from the one before it. precedente
        // is set after the completion, so several short rows in a row still get full cells.
        if (celle.size() <= CelleVoceRipetuta)
            CompletaVoceRipetuta(celle, precedente, NumeroColonneVoci);
        precedente = celle;
        QString ai = celle.value(NumeroColonneVoci - 1);
        const QString ta = celle.value(ColTariffa);
        // The key is brought to the form it has in the list before comparing. For a price-list
        // article the part up to the first Separatore2 is replaced by price list and code: price
        // list "T" and article "01" give "T01", the separator and the old tail, or no tail when
        // the separator was absent.
        if (ai.startsWith(PrezzoInterno)) {
            ai.replace(Segno::Separatore1, QLatin1Char(' '));
        } else if (!ta.isEmpty()) {
            const int due = ai.indexOf(Segno::Separatore2);
            ai = ta + celle.value(ColArticolo) + Segno::Separatore2 + (due < 0 ? QString() : ai.mid(due + 1));
        }
        for (int r = 1; r < voci_.Righe(); ++r) {
            if (voci_.VistaCella(r, chiave) == ai) {
                voci_.RimuoveRiga(r);
                // One companion entry removes at most one row. Stopping here also matters because
                // the removal shifts the rows that follow.
                break;
            }
        }
    }
}

// Returns the parent's header and text to put before the entry, or "" when nothing is to be added.
// It also keeps articoliElencati: an entry without a reference records its own code, so that a
// later entry referring to it does not bring it in twice.
QString ModelloElenco::ArticoloPadre(const QString& intestazione, const QString& testo, const QString& tariffa)
{
    QString unita, prezzo;
    const QString codice = SeparaCodice(intestazione, unita, prezzo);
    const int frase = testo.indexOf(FrasePadre);
    if (frase < 0 || tariffa == Archivi::PrezziInterni) {
        if (tariffa != Archivi::PrezziInterni)
            articoliElencati << codice + tariffa;
        return QString();
    }
    // With the phrase found at 10 in " ...(come all'art. 12.3)", InizioPadre is at 14 and 15
    // characters long, so the code runs from 29 to the ")" at 33: "12.3". Without a ")" the rest
    // of the text is taken.
    const int inizio = testo.indexOf(InizioPadre, frase) + InizioPadre.size();
    const int fine = testo.indexOf(QLatin1Char(')'), inizio);
    const QString padre = TrimSpazi(testo.mid(inizio, fine < 0 ? -1 : fine - inizio));
    if (padre.isEmpty())
        return QString();
    const QString voce = padre + tariffa;
    for (const QString& e : std::as_const(articoliElencati))
        if (e.startsWith(voce, Qt::CaseInsensitive))
            return QString();
    // Recorded before the lookup, so a parent that is not found is reported once and not for each
    // entry that refers to it.
    articoliElencati << voce;
    const QString esteso = testoArticolo ? testoArticolo(tariffa, padre) : QString();
    if (esteso.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Il testo dell'articolo %1 della tariffa \"%2\", a cui rinvia l'articolo %3, "
                                        "non \u00e8 stato trovato: nell'elenco l'articolo %3 resta senza il testo "
                                        "dell'articolo padre.")
                             .arg(padre, tariffa, codice)});
        return QString();
    }
    QString t = esteso;
    PulisceTesto(t, QStringLiteral("pd"));
    // The parent has no unit or price, but its header still carries the price mark, without which
    // the editor functions would not see it as an entry. SelezionaVoceElenco removes the fixed
    // space from the code.
    return QStringLiteral("Art. ") + padre + Segno::SpazioFisso + Marcatori::Prezzo + AcapoFile + t + AcapoFile;
}

QString ModelloElenco::ComponeTesto(const ComputoElenco& computo)
{
    QString testo;
    articoliElencati.clear();
    corpi.clear();
    messaggi.clear();
    QString precedente;
    for (int r = 1; r < voci_.Righe(); ++r) {
        const QString ta = voci_.Cella(r, ColTariffa).trimmed();
        // The first row gets a heading only if it has a price list; after that each change of
        // price list writes one, so rows of the same list must be adjacent.
        if (r == 1 ? !ta.isEmpty() : ta != precedente)
            testo += MarcheElenco::Gruppo + TitoloGruppo(ta) + MarcheElenco::Gruppo + AcapoFile;
        precedente = ta;
        const QString ar = voci_.Cella(r, ColArticolo).trimmed();
        const QString um = voci_.Cella(r, ColUnita).trimmed();
        const QString rif = voci_.Cella(r, ColRiferimento).trimmed();
        const QString np = voci_.Cella(r, ColNuovoPrezzo).trimmed();
        QString campo = voci_.Cella(r, ColPrezzo).trimmed();
        if (!rif.isEmpty())
            campo += QStringLiteral(" di ") + rif;
        QString intestazione = QStringLiteral("Art. ") + ar + QStringLiteral("   ") + um + Marcatori::Prezzo + campo;
        // With a new price code the header is first built with the article's own code, so
        // SeparaCodice can split it, then rewritten: the new code leads and the article's code and
        // price list follow after " / ".
        if (!np.isEmpty()) {
            QString u, c;
            const QString codice = SeparaCodice(intestazione, u, c);
            intestazione = QStringLiteral("Art. ") + np + QStringLiteral("   ") + u + Marcatori::Prezzo + c
                + QStringLiteral(" / ") + codice + QStringLiteral(" - ") + ta;
        }
        // The reduced text is preferred, except when it is blank or the entry is an internal
        // price.
        const QString ridotto = voci_.Cella(r, ColTestoRidotto);
        const QString voceTesto = ridotto.trimmed().isEmpty() || ta == Archivi::PrezziInterni ? voci_.Cella(r, ColTesto)
                                                                                              : ridotto;
        // The parent goes in ahead of its entry, and the header is passed before the "Senza
        // Codici" number is written, so the code is read without it.
        testo += ArticoloPadre(intestazione, voceTesto, ta);
        if (contesto_.senzaCodici)
            testo += QString::number(int(ValNumero(voci_.Cella(r, ColNumero)))) + QLatin1Char('-');
        testo += intestazione + AcapoFile + voceTesto + AcapoFile;
    }
    if (!attoSottomissione_ && !contesto_.corpiOpera) {
        corpi = ListaCorpiOpera(computo);
        // corpi is filled even when the bill has no items and the section is not written. The
        // heading has no line break of its own: each part begins with one.
        if (computo.voci && computo.voci->Righe() > 1 && !corpi.isEmpty()) {
            testo += MarcheElenco::Gruppo + QStringLiteral("LAVORI A CORPO  (Importo complessivo pari a ")
                + SimboloValuta(computo.valuta) + QLatin1Char(' ')
                + Formatta(computo.totaleCorpi, computo.valuta, computo.valuta, computo.decimali)
                + MarcheElenco::Gruppo;
            for (const CorpoOpera& c : std::as_const(corpi))
                testo += AcapoFile + c.intestazione + AcapoFile + c.testo;
        }
    }
    return testo;
}

// The first field is the row's current position in the table, so these rows must be asked for
// again after a removal.
QList<RigaElenco> ModelloElenco::RigheSfoglia() const
{
    QList<RigaElenco> righe;
    const int chiave = voci_.Colonne() - 1;
    for (int r = 1; r < voci_.Righe(); ++r)
        righe << RigaElenco{QString::number(r), voci_.Cella(r, ColArticolo), voci_.Cella(r, ColUnita),
                            voci_.Cella(r, chiave)};
    return righe;
}

// With "Senza Codici" the same article can fill several rows; a call removes just one of them.
bool ModelloElenco::RimuoveVoce(const QString& codice, const QString& tariffa)
{
    for (int r = 1; r < voci_.Righe(); ++r) {
        const QString np = voci_.Cella(r, ColNuovoPrezzo).trimmed();
        const QString c = np.isEmpty() ? voci_.Cella(r, ColArticolo).trimmed() : np;
        if (c == codice && voci_.Cella(r, ColTariffa).trimmed() == tariffa)
            return voci_.RimuoveRiga(r);
    }
    return false;
}

QStringList PrezziVociUsate(const QString& cartellaLavoro, const QString& progettoRiferimento,
                            const QString& percorsoComputo)
{
    QStringList file;
    // Paths are compared cleaned and in lower case, so the bill recognises itself despite
    // different separators or capitals.
    const QString proprio = QDir::cleanPath(percorsoComputo).toLower();
    const auto aggiunge = [&](const QString& nome) {
        const QString computo = UnisciPercorso(cartellaLavoro, nome);
        if (QDir::cleanPath(computo).toLower() != proprio)
            file << PercorsoFilePrezzi(computo);
    };
    if (!progettoRiferimento.isEmpty())
        aggiunge(progettoRiferimento);
    QString ultimo;
    for (int n = 1; n <= 99; ++n) {
        const QString sal =
            TrovaPercorso(UnisciPercorso(cartellaLavoro, QStringLiteral("SAL_%1").arg(n, 2, 10, QLatin1Char('0'))));
        if (sal.isEmpty())
            break;
        QStringList testata;
        // A statement whose header cannot be read is passed over, while a missing one ends the
        // search.
        if (!LeggeTestataComputo(sal, testata))
            continue;
        const QString riferimento = TrimSpazi(testata.value(6));
        // ultimo holds the last reference met, so a run of statements naming the same bill adds it
        // once.
        if (riferimento.isEmpty() || riferimento == ultimo)
            continue;
        ultimo = riferimento;
        aggiunge(riferimento);
    }
    return file;
}

QString MessaggioSenzaNuoviPrezzi()
{
    return QStringLiteral("La variante non contiene Nuovi Prezzi.\r\nSi fa presente che il Programma considera Nuovi "
                          "Prezzi solo quelli ancora non utilizzati in nessuno dei SAL presenti nella cartella del "
                          "lavoro corrente.\r\n\r\nIl documento sar\u00e0 stampato comunque per poterlo utilizzare "
                          "come solo \"Atto Aggiuntivo\".");
}

VoceElenco SelezionaVoceElenco(const QString& testo, int caret)
{
    VoceElenco v;
    const int n = int(testo.size());
    if (n == 0)
        return v;
    int p = std::clamp(caret, 0, n - 1);
    // On a header line left of its price mark, the backward search below would find the previous
    // entry. Moving p just past the mark makes it find this one.
    const int dopo = int(testo.indexOf(Marcatori::Prezzo, p));
    if (dopo >= 0 && InizioRiga(testo, dopo) <= p)
        p = std::min(dopo + 1, n - 1);
    // In "Art. 1¨5\nText\n·B·\nArt. 2¨7" the marks are at 6 and 24 and the heading at 14. Caret 10
    // finds 6 with no heading between, so the first entry; caret 15 also finds 6, but 14 lies
    // after it, so the search goes forward to 24. A heading with no entry after it selects
    // nothing.
    int segno = int(testo.lastIndexOf(Marcatori::Prezzo, p));
    // A heading between that entry and the caret: the caret stands before the next entry.
    if (segno < 0 || UltimoTitolo(testo, p + 1) > segno)
        segno = int(testo.indexOf(Marcatori::Prezzo, p));
    if (segno < 0)
        return v;
    const int inizio = InizioRiga(testo, segno);
    const int fine = FineRiga(testo, segno);
    v.trovata = true;
    v.intestazione = {inizio, fine - inizio};
    v.testoIntestazione = testo.mid(inizio, fine - inizio);
    const int titolo = UltimoTitolo(testo, inizio);
    if (titolo >= 0) {
        const int fineTitolo = FineRiga(testo, titolo);
        // The name ends at the closing mark only if that is on the heading's own line; otherwise
        // it runs to the end of the line.
        const int chiude = int(testo.indexOf(MarcheElenco::Gruppo, titolo + 1));
        v.gruppo = testo.mid(titolo + 1, (chiude < 0 || chiude > fineTitolo ? fineTitolo : chiude) - titolo - 1);
    }
    if (v.gruppo.startsWith(MarcheElenco::FuoriTariffa))
        v.tariffa = Archivi::PrezziInterni;
    else if (v.gruppo.startsWith(MarcheElenco::LavoriACorpo))
        v.tariffa = Archivi::CorpiDopera;
    else if (v.gruppo.startsWith(QLatin1String("Tariffario")))
        v.tariffa = v.gruppo.mid(11);
    else
        v.tariffa = v.gruppo;
    QString unita, prezzo;
    v.codice = SeparaCodice(IntestazioneSenzaNumero(v.testoIntestazione), unita, prezzo);
    v.codice.remove(Segno::SpazioFisso);
    v.eliminabile = !v.gruppo.startsWith(MarcheElenco::FuoriTariffa)
        && !v.gruppo.startsWith(QStringLiteral("LAVORI A CORPO  ("));
    return v;
}

// voce must come from this same text, since its offsets are used as they are. An entry not found
// gives an empty range.
IntervalloElenco IntervalloEliminaVoce(const QString& testo, const VoceElenco& voce)
{
    if (!voce.trovata)
        return {};
    int inizio = voce.intestazione.inizio;
    bool titoloDopo = false;
    const int fine = ProssimaVoceOTitolo(testo, inizio, &titoloDopo);
    // The heading goes with the group's last entry only: the entries after it keep it.
    if (inizio > 0) {
        // inizio - 1 is the line break closing the line above, so this is the start of that line.
        // In "Art. 1¨5\nText\n·B·\nArt. 2¨7" the second entry starts at 18 and runs to the end,
        // 26; the line above is the heading at 14, so the range is 14 with length 12.
        const int precedente = InizioRiga(testo, inizio - 1);
        const bool ultimaDelGruppo = titoloDopo || fine >= testo.size();
        if (RigaTitolo(testo, precedente) && ultimaDelGruppo)
            inizio = precedente;
    }
    return {inizio, fine - inizio};
}

QList<IntervalloElenco> TitoliElenco(const QString& testo)
{
    return Righe(testo, [&testo](int inizio, int) { return RigaTitolo(testo, inizio); });
}

QList<IntervalloElenco> IntestazioniElenco(const QString& testo)
{
    return Righe(
        testo, [&testo](int inizio, int fine) { return testo.mid(inizio, fine - inizio).contains(Marcatori::Prezzo); });
}

// With a mark at 6, carets 6, 7 and 8 all give 8: to reach the entry above, the caret passed in
// must stand before the current mark.
int CaretSu(const QString& testo, int caret)
{
    const int segno = int(testo.lastIndexOf(Marcatori::Prezzo, std::clamp(caret, 0, int(testo.size()))));
    return segno < 0 ? caret : std::min(segno + 2, int(testo.size()));
}

int CaretGiu(const QString& testo, int caret)
{
    // From just after one entry's mark this finds the next one. A negative caret would count from
    // the end of the text, hence the lower limit; the upper one covers a mark that is the last
    // character.
    const int segno = int(testo.indexOf(Marcatori::Prezzo, std::max(caret, 0)));
    return segno < 0 ? caret : std::min(segno + 2, int(testo.size()));
}
