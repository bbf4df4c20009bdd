/*
 * Builds the table that sets what was accounted for each article against what was planned.
 * Bookings of earlier statements and items of the active one become rows of one shape, are sorted
 * on a text key so that an article's rows lie together, and are then cut into groups that carry
 * the totals. DalloStato fills the inputs from the program state, and ControlloGlobale does the
 * building without reading that state itself. The methods of the finished table only read it, to
 * give cell texts, filter rows and find a row. RispostaNavigazione then leads from a row to the
 * open bill that booked it.
 */
#include "accounting/ControlloQuantita.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/motore/ChiaviVoce.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Stands for a remainder of nothing. The percentage step compares against this exact text, and
// HaResto recognises its first character.
const QString SpaziUguale = QStringLiteral("=") + QString(3, Segno::SpazioFisso);

QString DueDecimali(double v)
{
    return FormatN(v, QStringLiteral("0.00"));
}

// A row before the sort: its key (price list rewritten so that the three special lists come
// last, "/", code, "/", unit, then statement, chapter and code row) and the article's key.
struct RigaGrezza {
    RigaControllo riga;
    QString chiaveArticolo; // "price list/code/unit" as the quantity lists hold it
    // Sort text only; the names shown come from riga, so rewriting the price list here does not
    // alter them.
    QString ordine;
    QString gruppo;
};

// Ordinary price lists keep their name; internal prices, an empty price list and CorpiDopera
// follow in that order.
QString TariffaOrdinata(const QString& tariffa)
{
    if (tariffa == Archivi::PrezziInterni)
        return QStringLiteral("zzzzz1");
    if (tariffa.isEmpty())
        return QStringLiteral("zzzzz2");
    if (tariffa == Archivi::CorpiDopera)
        return QStringLiteral("zzzzz3");
    return tariffa;
}

// Fixed widths make text order agree with number order: statement 3, chapter 12, row 45 gives
// "0301200045". The ten characters match the layout that opens each earlier booking, so both kinds
// of row sort together.
QString PosizioneControllo(int sal, int capitolo, int rigo)
{
    return QStringLiteral("%1%2%3")
        .arg(sal, 2, 10, QLatin1Char('0'))
        .arg(capitolo, 3, 10, QLatin1Char('0'))
        .arg(rigo, 5, 10, QLatin1Char('0'));
}

// "price list/code/unit" split: the price list up to the first "/", the unit after the last.
void DivideChiave(const QString& chiave, QString& tariffa, QString& codice, QString& unita)
{
    // Searching from both ends keeps any slash inside the code: "EP/A/1/mc" gives EP, A/1 and mc.
    // With a single slash, all that follows it is the code and the unit is empty.
    const qsizetype primo = chiave.indexOf(QLatin1Char('/'));
    const qsizetype ultimo = chiave.lastIndexOf(QLatin1Char('/'));
    if (primo < 0) {
        tariffa = chiave;
        codice.clear();
        unita.clear();
        return;
    }
    tariffa = chiave.left(primo);
    codice = ultimo > primo ? chiave.mid(primo + 1, ultimo - primo - 1) : chiave.mid(primo + 1);
    unita = ultimo > primo ? chiave.mid(ultimo + 1) : QString();
}

// The values of a pair list by key (the part before code 1, letters folded); the first wins.
QHash<QString, QString> ValoriPerChiave(const QStringList& lista)
{
    QHash<QString, QString> valori;
    // Steps by pairs; a last key without its value is ignored.
    for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
        const QString& k = lista.at(i);
        const qsizetype uno = k.lastIndexOf(Segno::Separatore1);
        const QString chiave = (uno < 0 ? k : k.left(uno)).toCaseFolded();
        if (!valori.contains(chiave))
            valori.insert(chiave, lista.at(i + 1));
    }
    return valori;
}

// The new-price number of an article: the corrected-article entry of its price list and code
// (the whole code, up to code 2), its second field; "Np012" keeps "012".
QString NuovoPrezzoControllo(const QStringList& corretti, const QString& tariffa, const QString& codice)
{
    // A "%" article carries "->" and its reference after the code, which are cut off before the
    // search.
    const qsizetype freccia = codice.indexOf(QStringLiteral("->"));
    const QString ar = freccia < 0 ? codice : codice.left(freccia);
    const QString dati = DatiCorretto(corretti, tariffa + ar + Segno::Separatore2);
    if (dati.isEmpty())
        return QString();
    const QString np = TrimSpazi(CampiCorretto(dati).value(1));
    // A number without the prefix is returned whole.
    return np.startsWith(QLatin1String("np"), Qt::CaseInsensitive) ? np.right(3) : np;
}

// Only the no-code word together with an empty price list means an item without code; either one
// alone still counts as an article.
bool CodiceArticolo(const QString& tariffa, const QString& codice)
{
    return !(tariffa.isEmpty() && codice == Parola::SenzaCodice);
}

} // namespace

// Items start at row 1. An index outside the table returns a result with valido false, which marks
// no row.
ArticoloCorrenteControllo ArticoloDellaVoce(const TabellaVoci& voci, int voce, int sal, int capitolo)
{
    ArticoloCorrenteControllo a;
    if (voce < 1 || voce >= voci.Righe())
        return a;
    a.valido = true;
    a.tariffa = TrimSpazi(voci.Cella(voce, ColTariffa));
    a.codice = TrimSpazi(voci.Cella(voce, ColArticolo));
    // The code is composed as ControlloGlobale composes it, and emptied below for an item without
    // code as it is there; otherwise the comparison that marks the current row would fail.
    if (TrimSpazi(voci.Cella(voce, ColUnita)) == QLatin1String("%"))
        a.codice += QStringLiteral("->") + TrimSpazi(voci.Cella(voce, ColRiferimento));
    if (!CodiceArticolo(a.tariffa, a.codice))
        a.codice.clear();
    a.rigoCodice = ValIntero(voci.Cella(voce, ColRigoCodice));
    a.sal = sal;
    a.capitolo = capitolo;
    return a;
}

IngressiControllo IngressiControllo::DalloStato(int voce, int capitolo)
{
    IngressiControllo i;
    i.quantitaSalPrecedenti = QuantitaSalPrecedenti;
    i.quantitaRiferimento = QuantitaRiferimento;
    i.listaCorretti = ListaCorretti(1);
    // The table is borrowed, not copied, so it must outlive the use of these inputs.
    i.voci = TabellaVociIndice(1);
    // The statement number is read from the last two characters of the caption, so the read-only
    // suffix has to go first.
    QString didascalia = DidascaliaComputo(1);
    if (didascalia.endsWith(SuffissoSoloLettura))
        didascalia.chop(SuffissoSoloLettura.size());
    i.salAttivo = ValIntero(TrimSpazi(didascalia).right(2));
    i.computoRiferimento = QFileInfo(ComputiRiferimento(1, 1)).fileName();
    i.percorsoCorrente = PercorsoCorrente;
    // The rows come from slot 1, but the current article comes from the bill on screen, which may
    // be another slot. Without such a table the article stays invalid.
    if (const TabellaVoci* correnti = TabellaVociIndice(SlotCorrente))
        i.corrente = ArticoloDellaVoce(*correnti, voce, SalCorrente, capitolo);
    return i;
}

TabellaControllo ControlloGlobale(const IngressiControllo& ingressi)
{
    std::vector<RigaGrezza> grezze;
    int progressivo = 0;
    // Items without code share one counter across both loops. Its number replaces the code in the
    // sort key, so they follow the order of reading, earlier statements first.
    auto senzaCodice = [&progressivo]() { return QStringLiteral("%1").arg(++progressivo, 3, 10, QLatin1Char('0')); };

    // Rows of the earlier statements: one per booking.
    const QStringList& precedenti = ingressi.quantitaSalPrecedenti;
    for (qsizetype i = 0; i + 1 < precedenti.size(); i += 2) {
        const QString& prima = precedenti.at(i);
        const qsizetype uno = prima.lastIndexOf(Segno::Separatore1);
        const QString chiave = uno < 0 ? prima : prima.left(uno);
        const QString testo = uno < 0 ? QString() : prima.mid(uno + 1);
        RigaGrezza base;
        DivideChiave(chiave, base.riga.tariffa, base.riga.codice, base.riga.unita);
        base.riga.testo = testo;
        base.chiaveArticolo = chiave;
        base.riga.senzaCodice = !CodiceArticolo(base.riga.tariffa, base.riga.codice);
        const QString numero = base.riga.senzaCodice ? senzaCodice() : QString();
        const QStringList pezzi = precedenti.at(i + 1).split(QLatin1Char('/'));
        // Bookings follow a slash, so the piece before the first one is skipped.
        for (qsizetype p = 1; p < pezzi.size(); ++p) {
            const QString pezzo = TrimSpazi(pezzi.at(p));
            if (pezzo.isEmpty())
                continue;
            RigaGrezza r = base;
            // Ten characters of position, then the quantity: "030120004512.50" is statement 3,
            // chapter 12, row 45, quantity 12.50.
            const QString posizione = pezzo.left(10);
            r.riga.sal = ValIntero(posizione.left(2));
            r.riga.capitolo = ValIntero(posizione.mid(2, 3));
            r.riga.rigo = ValIntero(posizione.mid(5, 5));
            r.riga.quantita = pezzo.size() > 10 ? pezzo.mid(10) : QStringLiteral("0.00");
            grezze.push_back(std::move(r));
            // The row was moved into the vector, so the key is built from the stored one. The
            // reference holds only until the next push_back.
            RigaGrezza& g = grezze.back();
            g.ordine = TariffaOrdinata(g.riga.tariffa) + QLatin1Char('/')
                + (g.riga.senzaCodice ? numero : g.riga.codice) + QLatin1Char('/') + g.riga.unita + posizione;
        }
    }

    // Rows of the active statement: one per item.
    if (const TabellaVoci* voci = ingressi.voci) {
        for (int v = 1; v < voci->Righe(); ++v) {
            RigaGrezza g;
            RigaControllo& r = g.riga;
            r.tariffa = TrimSpazi(voci->Cella(v, ColTariffa));
            const QString um = TrimSpazi(voci->Cella(v, ColUnita));
            const bool percento = um == QLatin1String("%");
            r.codice = TrimSpazi(voci->Cella(v, ColArticolo));
            // The reference becomes part of the code, so the same percentage article applied to
            // two references makes two articles. Its unit is then that of the reference.
            if (percento)
                r.codice += QStringLiteral("->") + TrimSpazi(voci->Cella(v, ColRiferimento));
            r.unita = percento ? TrimSpazi(voci->Cella(v, ColUnitaRiferimento)) : um;
            r.senzaCodice = !CodiceArticolo(r.tariffa, r.codice);
            r.sal = ingressi.salAttivo;
            r.capitolo = ValIntero(voci->Cella(v, ColCapitolo));
            r.rigo = ValIntero(voci->Cella(v, ColRigoCodice));
            r.quantita = TrimSpazi(voci->Cella(v, ColQuantita));
            if (r.quantita.isEmpty())
                r.quantita = QStringLiteral("0.00");
            // The short text is preferred, with the full one used when it is blank.
            r.testo = voci->Cella(v, ColTestoRidotto);
            if (TrimSpazi(r.testo).isEmpty())
                r.testo = voci->Cella(v, ColTesto);
            // Same shape as the keys of the quantity lists, so that an item joins its earlier
            // bookings and finds its planned quantity.
            g.chiaveArticolo = r.tariffa + QLatin1Char('/') + r.codice + QLatin1Char('/') + r.unita;
            // The counter is called only for items without code, since each call uses up a number.
            g.ordine = TariffaOrdinata(r.tariffa) + QLatin1Char('/') + (r.senzaCodice ? senzaCodice() : r.codice)
                + QLatin1Char('/') + r.unita + PosizioneControllo(r.sal, r.capitolo, r.rigo);
            grezze.push_back(std::move(g));
        }
    }

    // Sorted on the key, letters without regard to case; an article's rows lie together, in
    // the order of statement, chapter and code row.
    std::vector<QString> piegate;
    // Keys are folded once here rather than at each comparison of the sort.
    piegate.reserve(grezze.size());
    for (const RigaGrezza& g : grezze)
        piegate.push_back(g.ordine.toCaseFolded());
    std::vector<size_t> ordine(grezze.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    // Indices are sorted instead of rows. The stable sort leaves rows with equal keys in reading
    // order, the earlier statements before the active one.
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) { return piegate[a] < piegate[b]; });

    const QHash<QString, QString> previste = ValoriPerChiave(ingressi.quantitaRiferimento);
    TabellaControllo t;
    t.righe.reserve(qsizetype(grezze.size()));
    QString gruppoPrecedente;
    for (size_t indice : ordine) {
        RigaGrezza& g = grezze[indice];
        // Only the row is moved out; the article key beside it is still read below.
        RigaControllo r = std::move(g.riga);
        // An item without code is an article of its own.
        const QString gruppo = r.senzaCodice ? QString() : g.chiaveArticolo;
        // Comparing with the previous row is enough because the sort has brought the rows of an
        // article together. Each row without code opens its own group.
        const bool nuovo = t.righe.isEmpty() || r.senzaCodice || gruppo != gruppoPrecedente;
        gruppoPrecedente = gruppo;
        if (!r.senzaCodice) {
            r.np = NuovoPrezzoControllo(ingressi.listaCorretti, r.tariffa, r.codice);
            // The map was filled with folded keys, so the search key is folded too.
            const auto trovata = previste.constFind(g.chiaveArticolo.toCaseFolded());
            r.previsto = trovata == previste.constEnd() ? QString() : TrimSpazi(trovata.value());
        } else {
            // Drops the placeholder word so that the cell is empty and the test for the current
            // article can match.
            r.codice.clear();
        }
        // A "%%" article is planned at 100 whatever the reference list says, so this has to follow
        // the lookup.
        if (r.unita == QLatin1String("%%")) {
            r.unita = QStringLiteral("%");
            r.previsto = QStringLiteral("100.00");
        }
        if (r.previsto.isEmpty())
            r.previsto = QStringLiteral("0.00");
        const ArticoloCorrenteControllo& c = ingressi.corrente;
        // Only the first matching row is marked. Its index is the present row count, as the row is
        // appended further down.
        r.corrente = c.valido && t.rigaCorrente < 0 && r.tariffa == c.tariffa && r.codice == c.codice
            && r.rigo == c.rigoCodice && r.sal == c.sal && r.capitolo == c.capitolo;
        if (r.corrente)
            t.rigaCorrente = t.Righe();
        if (nuovo) {
            GruppoControllo nuovoGruppo;
            nuovoGruppo.primo = t.Righe();
            nuovoGruppo.senzaCodice = r.senzaCodice;
            t.gruppi.append(nuovoGruppo);
        }
        r.gruppo = int(t.gruppi.size()) - 1;
        // Moves the end of the group at every row, so primo and ultimo enclose all its rows, both
        // included.
        t.gruppi.last().ultimo = t.Righe();
        t.righe.append(std::move(r));
    }

    // The figures of each article.
    for (GruppoControllo& g : t.gruppi) {
        // Every row of a group looked up the same article, so the first one's planned quantity
        // serves for all. It is counted once, while the accounted quantities are summed.
        const double P = g.senzaCodice ? 0 : ValNumero(t.righe.at(g.primo).previsto);
        double A = 0;
        for (int i = g.primo; i <= g.ultimo; ++i)
            A += ValNumero(t.righe.at(i).quantita);
        g.previsto = g.senzaCodice ? QString() : t.righe.at(g.primo).previsto;
        g.contabilizzato = DueDecimali(A);
        double R = P - A;
        const QString resto = DueDecimali(std::fabs(R));
        // With nothing planned the percentage stays empty, which also avoids a division by zero.
        QString percentuale = P == 0 ? QString() : DueDecimali(R / P * 100);
        // The test is on the rounded text: planned 100 and accounted 100.004 leave "0.00", which
        // counts as used up. Setting R to 0 keeps such a residue from being reported as an excess.
        if (ValNumero(resto) == 0) {
            g.resto = SpaziUguale;
            percentuale = SpaziUguale;
            R = 0;
        } else {
            g.resto = resto;
        }
        // Planned 50 and accounted 60 give an excess of "10.00", no remainder, and "20.00" percent
        // once the minus sign is removed.
        if (R < 0) {
            g.eccesso = true;
            g.eccedenza = resto;
            g.resto.clear();
            if (percentuale.startsWith(QLatin1Char('-')))
                percentuale.remove(0, 1);
            // An item without code shows what it accounted as excess, having no plan; it is
            // no excess over the bill of reference for the documents' check.
            if (!g.senzaCodice) {
                ++t.gruppiInEccesso;
                // Groups are visited in table order, so the first excess found is the topmost one.
                if (t.rigaEccedenza < 0)
                    t.rigaEccedenza = g.ultimo;
            }
        }
        // Planned 10 and accounted 35 would give 250 percent, shown as over 100. The equals marker
        // is left out of the test because it is not a number.
        if (percentuale != SpaziUguale && ValNumero(percentuale) > 100)
            percentuale = QStringLiteral(">") + Segno::SpazioFisso + QStringLiteral("100");
        g.percentuale = percentuale;
        // The excess is left in place, so an item without code shows its quantity in that column
        // alone.
        if (g.senzaCodice) {
            g.resto.clear();
            g.percentuale.clear();
            g.contabilizzato.clear();
        }
    }
    return t;
}

// Planned, accounted, remainder, excess and percentage come from the group, so they repeat on each
// of its rows; the other columns belong to the single row.
QString TabellaControllo::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= Righe())
        return QString();
    namespace C = ColonneControllo;
    const RigaControllo& r = righe.at(riga);
    const GruppoControllo& g = gruppi.at(r.gruppo);
    switch (colonna) {
    case C::Tariffa: return r.senzaCodice ? QString(Parola::SenzaCodice) : r.tariffa;
    case C::NP: return r.np;
    case C::Articolo: return r.codice;
    case C::Unita: return r.unita;
    case C::Previste: return g.previsto;
    case C::Contabilizzate: return g.contabilizzato;
    case C::Resti: return g.resto;
    case C::Eccedenze: return g.eccedenza;
    case C::Percentuale: return g.percentuale;
    case C::Parziali: return r.quantita;
    case C::Sal: return QString::number(r.sal);
    case C::Capitolo: return QString::number(r.capitolo);
    case C::PrevistaRigo: return r.previsto;
    case C::Rigo: return QString::number(r.rigo);
    case C::Corrente: return r.corrente ? QStringLiteral("x") : QString();
    case C::Testo: return r.testo;
    default: return QString();
    }
}

// The filters look at the group, so the rows of an article appear or disappear together. Items
// without code never pass as having a remainder, but do pass as excess when they show one.
bool TabellaControllo::Visibile(int riga, FiltroControllo filtro) const
{
    if (riga < 0 || riga >= Righe())
        return false;
    const GruppoControllo& g = Gruppo(riga);
    switch (filtro) {
    case FiltroControllo::ConResto: return !g.senzaCodice && g.HaResto();
    case FiltroControllo::InEccedenza: return !g.eccedenza.isEmpty();
    case FiltroControllo::Tutti: break;
    }
    return true;
}

int TabellaControllo::RigoCorrente(const QString& chiave) const
{
    namespace C = ColonneControllo;
    for (int i = 0; i < Righe(); ++i) {
        if (chiave == QLatin1String("x")) {
            if (righe.at(i).corrente)
                return i;
            continue;
        }
        // The parts are joined with no separator, from the texts as shown: EP, A1, 3, 12 and 45
        // make "EPA131245". A key has to be composed in the same way.
        if (Testo(i, C::Tariffa) + Testo(i, C::Articolo) + Testo(i, C::Sal) + Testo(i, C::Capitolo) + Testo(i, C::Rigo)
            == chiave)
            return i;
    }
    // One past the last row, so it must be checked before being used as an index.
    return Righe();
}

// Three rows of one price list and two of another give 0, 3, 5: each run ends where the next
// begins, and the closing count ends the last. An empty table gives just 0.
QList<int> TabellaControllo::InizioTariffe() const
{
    QList<int> inizi;
    for (int i = 0; i < Righe(); ++i) {
        if (i == 0 || Testo(i, ColonneControllo::Tariffa) != Testo(i - 1, ColonneControllo::Tariffa))
            inizi << i;
    }
    inizi << Righe();
    return inizi;
}

// Chapter 12, row 45 reads "12/45" in the current bill and "/2/12/45" in slot 2. The leading slash
// tells the two forms apart.
QString RispostaControllo::Testo() const
{
    const QString posizione = QString::number(capitolo) + QLatin1Char('/') + QString::number(rigo);
    return computoCorrente ? posizione : QLatin1Char('/') + QString::number(slot) + QLatin1Char('/') + posizione;
}

// The map is walked in ascending order, so the lowest slot wins when two open bills have the same
// statement number. Chapter, row and statement are filled in even when no bill is found; trovato
// tells the cases apart.
RispostaControllo RispostaNavigazione(const RigaControllo& riga, const QMap<int, QString>& computiAperti,
                                      const QString& percorsoCorrente)
{
    RispostaControllo r;
    r.capitolo = riga.capitolo;
    r.rigo = riga.rigo;
    r.sal = riga.sal;
    for (auto it = computiAperti.constBegin(); it != computiAperti.constEnd(); ++it) {
        if (it.key() < 1 || it.value().isEmpty())
            continue;
        const QString nome = QFileInfo(it.value()).fileName();
        const qsizetype sal = nome.indexOf(QLatin1String("sal_"), 0, Qt::CaseInsensitive);
        // The number is read from what follows the four characters of "sal_", found in any case
        // and anywhere in the file name.
        if (sal < 0 || ValIntero(nome.mid(sal + 4)) != riga.sal)
            continue;
        r.trovato = true;
        r.slot = it.key();
        // The whole caption is compared with the current path, not just the file name, so a bill
        // of the same name in another folder is not taken for the current one.
        r.computoCorrente = it.value().compare(percorsoCorrente, Qt::CaseInsensitive) == 0;
        return r;
    }
    return r;
}

// Pads the number to two digits, so statement 3 reads SAL_03.
QString MessaggioSalNonCaricato(int sal)
{
    return QStringLiteral("Impossibile accedere al SAL_%1 perchè non è stato caricato.")
        .arg(sal, 2, 10, QLatin1Char('0'));
}
