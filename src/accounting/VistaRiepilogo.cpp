/*
 * Builds the summary view of a bill: a title row for each chapter followed by its items, with
 * display texts, numeric values and case-folded texts prepared in parallel vectors indexed by row.
 * Costruisce must run first, since the other methods of the view read what it stored. Testo and
 * VistaTesto serve the cells, partly from those vectors and partly straight from the item table,
 * which therefore has to stay available and unchanged until the next build. Ordinamento returns
 * row numbers in a chosen order without moving the rows, and the header-click class supplies its
 * signed order code.
 */
#include "accounting/VistaRiepilogo.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"

#include <algorithm>
#include <cstring>

namespace {

// Lump-sum works keep this word at the head of their key; the view shows them last.
const QString ParolaCorpiRiepilogo = QStringLiteral("CorpiDopera");

QString NumeroDestraRiepilogo(int n)
{
    return QString::number(n).rightJustified(4, QLatin1Char(' '));
}

// A cell of the "generic" order: whether it reads as a number, and which.
bool NumeroRiepilogo(const QString& cella, double& valore)
{
    // A plain number is tried first; failing that, the fixed spaces are dropped and CompattaLire
    // normalises the text for a second attempt. An empty cell returns false with valore untouched,
    // while an unreadable one leaves 0 in it.
    const QString t = TrimSpazi(cella);
    if (t.isEmpty())
        return false;
    bool ok = false;
    valore = t.toDouble(&ok);
    if (ok)
        return true;
    QString c = t;
    c.remove(Segno::SpazioFisso);
    c = CompattaLire(c);
    valore = c.toDouble(&ok);
    return ok;
}

} // namespace

QString TitoloRigaRiepilogo(int capitolo, const QString& testata)
{
    // The title ends at the FineTitolo mark, or is the whole heading when there is none.
    QString titolo =
        testata.left(testata.indexOf(Segno::FineTitolo) < 0 ? testata.size() : testata.indexOf(Segno::FineTitolo));
    QString gruppo, sottogruppo;
    SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
    QString prefisso;
    // Group "Opere murarie" with subgroup "Intonaci" gives the prefix "Opere mura
    // .../Intonaci.../", each name cut to 10 characters. A subgroup alone may take 20.
    if (!gruppo.isEmpty())
        prefisso = gruppo.left(10) + QStringLiteral(" .../") + sottogruppo.left(10) + QStringLiteral(".../");
    else if (!sottogruppo.isEmpty())
        prefisso = sottogruppo.left(20) + QStringLiteral(" .../");
    return QString::number(capitolo) + QStringLiteral(" - ") + prefisso + titolo;
}

QString RiempieImportoRiepilogo(const QString& testo)
{
    // An amount longer than 16 characters is kept whole, not cut. ValoreImportoRiepilogo relies on
    // the fill being the fixed space to find where the number begins.
    return testo.rightJustified(16, Segno::SpazioFisso);
}

double ValoreImportoRiepilogo(const QString& cella)
{
    QString t = cella;
    // Only what follows the last fixed space is read, so the fill of RiempieImportoRiepilogo drops
    // out.
    const qsizetype fine = t.lastIndexOf(Segno::SpazioFisso);
    if (fine >= 0)
        t = t.mid(fine + 1);
    return ValNumero(CompattaLire(t));
}

void VistaRiepilogo::Costruisce(const IngressiRiepilogo& ingressi)
{
    ing_ = ingressi;
    righe_.clear();
    const TabellaVoci& v = *ing_.voci;
    const int capitoli = static_cast<int>(ing_.testate.size());
    // Items by chapter, in the order of their numbers; a chapter number outside the bill goes
    // to the nearest chapter so that no item is lost from sight.
    std::vector<std::vector<int>> perCapitolo(static_cast<size_t>(std::max(capitoli, 1)) + 1);
    // Row 0 of the table is skipped: item 0 is the mark of a title row in righe_.
    for (int i = 1; i < v.Righe(); ++i) {
        int k = InteroCella(v.VistaCella(i, ColCapitolo));
        // With 5 chapters, an item of chapter 9 goes to 5 and one of chapter 0 to 1. With no
        // chapters, the items gather under 1 and get no title row.
        k = std::clamp(k, 1, std::max(capitoli, 1));
        perCapitolo[static_cast<size_t>(k)].push_back(i);
    }
    for (auto& elenco : perCapitolo) {
        // The stable sort leaves items with equal numbers in table order.
        std::stable_sort(elenco.begin(), elenco.end(), [&v](int a, int b) {
            return NumeroCella(v.VistaCella(a, ColNumero)) < NumeroCella(v.VistaCella(b, ColNumero));
        });
    }
    righe_.reserve(static_cast<size_t>(v.Righe() + capitoli));
    for (int k = 1; k <= std::max(capitoli, 1); ++k) {
        if (k <= capitoli)
            righe_.push_back({0, k, 0});
        for (int i : perCapitolo[static_cast<size_t>(k)])
            righe_.push_back({i, k, 0});
    }
    const size_t n = righe_.size();
    // Maps an item back to its row; -1 stands for no row, as for entry 0.
    rigaVoce_.assign(static_cast<size_t>(v.Righe()), -1);
    articolo_.assign(n, QString());
    nuovoPrezzo_.assign(n, QString());
    unita_.assign(n, QString());
    prezzo_.assign(n, QString());
    importo_.assign(n, QString());
    testo_.assign(n, QString());
    testoPieno_.assign(n, QString());
    chiave_.assign(n, QString());
    valoreImporto_.assign(n, 0.0);
    valorePrezzo_.assign(n, 0.0);
    unitaPiegata_.assign(n, QString());
    testoPiegato_.assign(n, QString());
    nuovoPrezzoPiegato_.assign(n, QString());
    // Eleven letters, the length of "CorpiDopera": the replaced key keeps its length and sorts
    // behind keys that start with an earlier letter.
    const QString zeta(11, QLatin1Char('z'));
    // The item row built last: a text the same as its own is kept as one text (as its folded
    // form, its price's and amount's display), so that rows repeating it read the same
    // characters, which the grid then knows equal without reading them.
    size_t prima = n;
    // Returns true when the cell now shares the characters of the previous item row. The caller
    // can then reuse that row's folded text too, instead of folding it again.
    auto comePrima = [&](std::vector<QString>& celle, size_t r, QString testo) {
        if (prima < n && celle[prima] == testo) {
            celle[r] = celle[prima];
            return true;
        }
        celle[r] = std::move(testo);
        return false;
    };
    for (size_t r = 0; r < n; ++r) {
        Riga& riga = righe_[r];
        riga.posizione = static_cast<int>(r) + 1;
        if (riga.voce == 0) {
            const int k = riga.capitolo;
            testo_[r] = TitoloRigaRiepilogo(k, ing_.testate.value(k - 1));
            const double totale = ing_.totali.value(k - 1);
            valoreImporto_[r] = totale;
            importo_[r] = RiempieImportoRiepilogo(ing_.formatta ? ing_.formatta(totale) : QString::number(totale));
            prezzo_[r] = QString(16, Segno::SpazioFisso);
            // Leaving here keeps prima on the last item, so sharing carries on across a chapter
            // title.
            continue;
        }
        const int i = riga.voce;
        rigaVoce_[static_cast<size_t>(i)] = static_cast<int>(r);
        const QString rif = v.Cella(i, ColRiferimento);
        comePrima(articolo_, r,
                  rif.isEmpty() ? v.Cella(i, ColArticolo) : v.Cella(i, ColArticolo) + QStringLiteral("-->") + rif);
        // The hundred spaces push the tariff price out of sight behind the new price in one cell.
        // As the sort uses this same text, the tariff price decides between rows with equal new
        // prices.
        const bool nuovoPrezzoComePrima =
            comePrima(nuovoPrezzo_, r,
                      v.Cella(i, ColNuovoPrezzo) + QString(100, QLatin1Char(' ')) + v.Cella(i, ColPrezzoTariffa));
        QString chiave = v.Cella(i, ColChiave);
        // An item that refers to another takes the unit of the one referred to.
        QString um = rif.isEmpty() ? v.Cella(i, ColUnita) : v.Cella(i, ColUnitaRiferimento);
        if (chiave.startsWith(ParolaCorpiRiepilogo)) {
            chiave = zeta + chiave.mid(ParolaCorpiRiepilogo.size());
            um = QStringLiteral("%");
        }
        const int numero = InteroCella(v.VistaCella(i, ColNumero));
        // The number closes the key as four zero-filled digits: 37 becomes "0037", and 12037
        // leaves "2037".
        chiave_[r] = chiave + QString::number(numero % 10000).rightJustified(4, QLatin1Char('0'));
        const bool unitaComePrima = comePrima(unita_, r, um);
        const QString ridotto = v.Cella(i, ColTestoRidotto);
        const bool testoComePrima = comePrima(testo_, r, ridotto.isEmpty() ? v.Cella(i, ColTesto) : ridotto);
        // Filled only when a reduced text took the place of the full one in the text column.
        testoPieno_[r] = ridotto.isEmpty() ? QString() : v.Cella(i, ColTesto);
        const double prezzo = NumeroCella(v.VistaCella(i, ColPrezzo));
        const double importo = NumeroCella(v.VistaCella(i, ColImporto)) + (ing_.extra ? ing_.extra(numero) : 0.0);
        // The flag speaks of the row at prima, so these reuses must come before prima moves on to
        // this row.
        unitaPiegata_[r] = unitaComePrima ? unitaPiegata_[prima] : um.toCaseFolded();
        testoPiegato_[r] = testoComePrima ? testoPiegato_[prima] : testo_[r].toCaseFolded();
        nuovoPrezzoPiegato_[r] = nuovoPrezzoComePrima ? nuovoPrezzoPiegato_[prima] : nuovoPrezzo_[r].toCaseFolded();
        // The same figure (to the bit: -0 is not 0) shows the same.
        auto stessoValore = [](double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; };
        // Reusing the text skips a call to the formatter; this holds as long as formatta gives the
        // same text for the same value throughout a build.
        if (prima < n && stessoValore(prezzo, valorePrezzo_[prima]))
            prezzo_[r] = prezzo_[prima];
        else
            prezzo_[r] = RiempieImportoRiepilogo(ing_.formatta ? ing_.formatta(prezzo) : QString::number(prezzo));
        if (prima < n && stessoValore(importo, valoreImporto_[prima]))
            importo_[r] = importo_[prima];
        else
            importo_[r] = RiempieImportoRiepilogo(ing_.formatta ? ing_.formatta(importo) : QString::number(importo));
        valoreImporto_[r] = importo;
        valorePrezzo_[r] = prezzo;
        // Moved last, since every comparison above is made against the previous item.
        prima = r;
    }
}

// The displayed columns do not match the table's one to one: ColNuovoPrezzo shows the tariff code,
// ColPrezzoTariffa the combined price text and ColTestoRidotto the full text. VistaTesto repeats
// the same mapping, so a change in one has to be made in the other.
QString VistaRiepilogo::Testo(int r, int c) const
{
    if (r < 0 || r >= Righe())
        return QString();
    const size_t s = static_cast<size_t>(r);
    const Riga& riga = righe_[s];
    if (c == ColPosizioneRiepilogo)
        return NumeroDestraRiepilogo(riga.posizione);
    if (riga.voce == 0) {
        switch (c) {
        case ColPrezzo: return prezzo_[s];
        case ColImporto: return importo_[s];
        case ColTesto: return testo_[s];
        default: return QString();
        }
    }
    const TabellaVoci& v = *ing_.voci;
    switch (c) {
    case ColNuovoPrezzo: return v.Cella(riga.voce, ColTariffa);
    case ColArticolo: return articolo_[s];
    case ColPrezzoTariffa: return nuovoPrezzo_[s];
    case ColUnita: return unita_[s];
    case ColPrezzo: return prezzo_[s];
    case ColImporto: return importo_[s];
    case ColTesto: return testo_[s];
    case ColTestoRidotto: return testoPieno_[s];
    case ColChiave: return chiave_[s];
    default: return v.Cella(riga.voce, c);
    }
}

// Asks the processor to bring a row's texts into cache ahead of their reading. It changes no data
// and, on compilers without the GNU builtin, requests nothing.
void VistaRiepilogo::Preleva(int r) const
{
    if (r < 0 || r >= Righe())
        return;
    const size_t s = static_cast<size_t>(r);
    auto preleva = [](const void* indirizzo) {
#if defined(__GNUC__)
        __builtin_prefetch(indirizzo);
#else
        Q_UNUSED(indirizzo);
#endif
    };
    for (const std::vector<QString>* celle : {&articolo_, &nuovoPrezzo_, &unita_, &prezzo_, &importo_, &testo_})
        preleva((*celle)[s].constData());
    // The new price's hidden run is looked for 100 characters in.
    if (nuovoPrezzo_[s].size() >= 100)
        preleva(nuovoPrezzo_[s].constData() + 99);
    // The item table keeps a row's cells in one text: its first cells, and the price list far
    // behind the article's text.
    if (const int voce = righe_[s].voce; voce != 0) {
        preleva(ing_.voci->VistaCella(voce, 0).data());
        preleva(ing_.voci->VistaCella(voce, ColTariffa).data());
    }
}

// Gives the same cells as Testo without copying them. True means testo holds the answer, even an
// empty one for a row out of range; false sends the caller to Testo. The view points into the
// stored strings or the item table, so it must not be kept beyond the next Costruisce.
bool VistaRiepilogo::VistaTesto(int r, int c, QStringView& testo) const
{
    testo = {};
    if (r < 0 || r >= Righe())
        return true;
    // The position is formatted on request and has no stored string to point at.
    if (c == ColPosizioneRiepilogo)
        return false;
    const size_t s = static_cast<size_t>(r);
    const Riga& riga = righe_[s];
    if (riga.voce == 0) {
        switch (c) {
        case ColPrezzo: testo = prezzo_[s]; break;
        case ColImporto: testo = importo_[s]; break;
        case ColTesto: testo = testo_[s]; break;
        default: break;
        }
        return true;
    }
    const TabellaVoci& v = *ing_.voci;
    switch (c) {
    case ColNuovoPrezzo: testo = v.VistaCella(riga.voce, ColTariffa); break;
    case ColArticolo: testo = articolo_[s]; break;
    case ColPrezzoTariffa: testo = nuovoPrezzo_[s]; break;
    case ColUnita: testo = unita_[s]; break;
    case ColPrezzo: testo = prezzo_[s]; break;
    case ColImporto: testo = importo_[s]; break;
    case ColTesto: testo = testo_[s]; break;
    case ColTestoRidotto: testo = testoPieno_[s]; break;
    case ColChiave: testo = chiave_[s]; break;
    default: testo = v.VistaCella(riga.voce, c); break;
    }
    return true;
}

// Walks the rows from the top; -1 when the chapter has no title row.
int VistaRiepilogo::RigaTitolo(int capitolo) const
{
    for (int r = 0; r < Righe(); ++r)
        if (righe_[static_cast<size_t>(r)].voce == 0 && righe_[static_cast<size_t>(r)].capitolo == capitolo)
            return r;
    return -1;
}

int VistaRiepilogo::RigaDellaVoce(int voce) const
{
    if (voce <= 0 || voce >= static_cast<int>(rigaVoce_.size()))
        return -1;
    return rigaVoce_[static_cast<size_t>(voce)];
}

double VistaRiepilogo::Importo(int r) const
{
    return r < 0 || r >= Righe() ? 0.0 : valoreImporto_[static_cast<size_t>(r)];
}

// The size of k picks the key and a negative sign reverses it. Below 2 the rows come back in view
// order, titles included; from 2 up the titles are left out, as they would lose their place among
// sorted items.
std::vector<int> VistaRiepilogo::Ordinamento(int k) const
{
    std::vector<int> ordine;
    const int scelta = std::abs(k);
    ordine.reserve(righe_.size());
    for (int r = 0; r < Righe(); ++r)
        if (scelta < 2 || righe_[static_cast<size_t>(r)].voce != 0)
            ordine.push_back(r);
    if (scelta < 2 || scelta > 7)
        return ordine;
    const bool giu = k < 0;
    const TabellaVoci& v = *ing_.voci;
    // Each row's key: a number, or its text folded for a case-blind compare.
    struct ChiaveOrdine {
        bool numero = false;
        double valore = 0;
        const QString* testo = nullptr;
    };
    // Indexed by view row, not by place in ordine, so the comparison can look keys up directly;
    // the entries of title rows stay unused.
    std::vector<ChiaveOrdine> chiavi(righe_.size());
    std::vector<QString> quantitaNonNumeriche;
    // The keys point at elements of this vector, so it must not reallocate while it fills. Space
    // for one text per sorted row is enough.
    quantitaNonNumeriche.reserve(scelta == 5 ? ordine.size() : 0);
    for (int r : ordine) {
        const size_t x = static_cast<size_t>(r);
        ChiaveOrdine& c = chiavi[x];
        switch (scelta) {
        case 2: c.testo = &unitaPiegata_[x]; break;
        case 3:
            c.numero = true;
            c.valore = valorePrezzo_[x];
            break;
        case 4: c.testo = &testoPiegato_[x]; break;
        case 5: {
            // Quantities are not prepared by Costruisce and are read from the table at each sort.
            const QString quantita = v.Cella(righe_[x].voce, ColQuantita);
            c.numero = NumeroRiepilogo(quantita, c.valore);
            if (!c.numero) {
                quantitaNonNumeriche.push_back(quantita.toCaseFolded());
                c.testo = &quantitaNonNumeriche.back();
            }
            break;
        }
        case 6:
            // The amounts stand right-aligned behind their fill: their text order is their size.
            c.numero = true;
            c.valore = valoreImporto_[x];
            break;
        default: c.testo = &nuovoPrezzoPiegato_[x]; break;
        }
    }
    // "Generic" order: numbers first, by value; then texts.
    auto confronto = [&chiavi](int a, int b) -> int {
        const ChiaveOrdine& x = chiavi[static_cast<size_t>(a)];
        const ChiaveOrdine& y = chiavi[static_cast<size_t>(b)];
        // For the quantities "abc", "12" and "3" the ascending order is 3, 12, abc, and the
        // descending one abc, 12, 3.
        if (x.numero != y.numero)
            return x.numero ? -1 : 1;
        if (x.numero)
            return x.valore < y.valore ? -1 : (x.valore > y.valore ? 1 : 0);
        // Both texts were folded beforehand, so this plain comparison ignores case.
        return x.testo->compare(*y.testo);
    };
    // Descending tests for greater instead of reversing the result, so equal rows keep their view
    // order in both directions.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](int a, int b) { return giu ? confronto(a, b) > 0 : confronto(a, b) < 0; });
    return ordine;
}

// Translates a grid column into the order codes of Ordinamento: 6 sorts by unit (2), 7 by quantity
// (5), 10 by price (3), 11 by amount (6), 14 by text (4), 3 by new price (7). Columns 0, 4 and 2
// bring back the view order, and the rest give -1.
int OrdinamentoDaColonna(int colonna)
{
    switch (colonna) {
    case 0:
    case 4: return 0;
    case 2: return 1;
    case 3: return 7;
    case 6: return 2;
    case 7: return 5;
    case 10: return 3;
    case 11: return 6;
    case 14: return 4;
    default: return -1;
    }
}

// Repeated clicks on one column alternate direction: column 6 gives 2, then -2, then 2 again. A
// column without an order leaves the memory as it was, so a click on it in between does not
// restart the alternation.
int ClicIntestazioniRiepilogo::Clic(int colonna)
{
    const int k = OrdinamentoDaColonna(colonna);
    if (k < 0)
        return NessunOrdinamentoRiepilogo;
    if (k < 2) {
        // Back in view order, the next click on a sortable column starts ascending.
        ultimaColonna_ = -1;
        return k;
    }
    if (colonna == ultimaColonna_) {
        // Forgetting the column after the descending pass makes a third click ascend again.
        ultimaColonna_ = -1;
        return -k;
    }
    ultimaColonna_ = colonna;
    return k;
}
