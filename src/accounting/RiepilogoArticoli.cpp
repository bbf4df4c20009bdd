/*
 * Builds a flat grid from the summary view, in which items sharing an article key stand together
 * and are followed by a total row. RaggruppaPerArticoli sorts the view rows and stores their
 * indexes, the sums and the excess marks. Cell texts are not copied: GrigliaPerArticoli::Testo
 * fetches them from the view on demand, so a grid is valid only with the view it was built from,
 * its rows unchanged.
 */
#include "accounting/RiepilogoArticoli.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/SalPrecedenti.h"

#include <algorithm>
#include <cmath>

namespace {

const QString TotaliArticoloRiepilogo = QStringLiteral("Totali  Articolo ");

// The item key of a view row without its four-digit ending.
QString ChiaveGruppoRiepilogo(const VistaRiepilogo& vista, int r)
{
    const QString chiave = vista.Testo(r, ColChiave);
    // A negative count makes left() return the whole string, so a key under four characters stays
    // whole. One of exactly four gives an empty group key, which RaggruppaPerArticoli leaves
    // ungrouped.
    return chiave.left(chiave.size() - 4);
}

bool EscluseDaiGruppiRiepilogo(const VistaRiepilogo& vista, int r)
{
    if (!vista.Ingressi().sal)
        return false;
    const int k = vista.RigaVista(r).capitolo;
    // Chapters count from 1, testate from 0. An index outside the list gives an empty heading
    // instead of failing.
    return TitoloCapitoloUguale(vista.Ingressi().testate.value(k - 1), QString(Parola::OneriSicurezza));
}

QString FineGruppoRiepilogo(int gruppo)
{
    // The number makes equal texts of different groups distinct strings; the blanks are the marker
    // at which SenzaFineGruppoArticolo cuts.
    return QString(200, QLatin1Char(' ')) + QString::number(gruppo);
}

QString FormattaRiepilogoArticoli(const VistaRiepilogo& vista, double valore)
{
    return vista.Ingressi().formatta ? vista.Ingressi().formatta(valore) : QString::number(valore);
}

} // namespace

QString SenzaFineGruppoArticolo(const QString& testo)
{
    const qsizetype i = testo.indexOf(QString(200, QLatin1Char(' ')));
    return i < 0 ? testo : testo.left(i);
}

QString GrigliaPerArticoli::Testo(const VistaRiepilogo& vista, int r, int colonna) const
{
    if (r < 0 || r >= Righe())
        return QString();
    const RigaPerArticoli& riga = righe[static_cast<size_t>(r)];
    if (riga.totale) {
        // The leading columns all give the same label, named after the article of the group's last
        // item.
        if (colonna <= ColUnita) {
            const QString articolo = SenzaFineGruppoArticolo(vista.Testo(riga.ultimaRiga, ColArticolo));
            return TotaliArticoloRiepilogo + articolo + QStringLiteral("  ");
        }
        if (colonna == ColQuantita)
            return FormatN(riga.quantita, QStringLiteral("0.00"));
        if (colonna == ColImporto)
            return FormattaRiepilogoArticoli(vista, riga.importo);
        return QString();
    }
    QString testo = vista.Testo(riga.riga, colonna);
    if (riga.gruppo > 0
        && (colonna == ColNuovoPrezzo || colonna == ColArticolo || colonna == ColPrezzoTariffa || colonna == ColUnita))
        testo += FineGruppoRiepilogo(riga.gruppo);
    return testo;
}

int GrigliaPerArticoli::RigaVista(int r) const
{
    if (r < 0 || r >= Righe())
        return -1;
    const RigaPerArticoli& riga = righe[static_cast<size_t>(r)];
    return riga.totale ? riga.ultimaRiga : riga.riga;
}

int GrigliaPerArticoli::RigaDellaVista(int rigaVista) const
{
    // Total rows are passed over because they stand for no single view row. Titles and items left
    // out of the grouping end in -1.
    for (int r = 0; r < Righe(); ++r)
        if (!righe[static_cast<size_t>(r)].totale && righe[static_cast<size_t>(r)].riga == rigaVista)
            return r;
    return -1;
}

bool VerificaEccedenza(const VistaRiepilogo& vista, const RigaPerArticoli& riga)
{
    const IngressiRiepilogo& ing = vista.Ingressi();
    // resto is optional: without it there is no remainder to compare with, so no row is in excess.
    if (!ing.sal || !ing.resto)
        return false;
    // A total row has riga at -1, so the group's last item supplies the key for the whole sum.
    const int r = riga.totale ? riga.ultimaRiga : riga.riga;
    const int voce = vista.RigaVista(r).voce;
    if (voce <= 0)
        return false;
    // The quantity lists' own key, so that an item referring to another article finds its
    // remainder under the code "->" reference and the referenced unit.
    QString chiave = ChiaveQuantitaSal(*ing.voci, voce);
    if (chiave.endsWith(QStringLiteral("/%")))
        chiave += QLatin1Char('%');
    const double resto = ing.resto(chiave) - riga.quantita;
    // Rounding comes before the sign test because sums of doubles leave residues: 0.3 less the sum
    // of 0.1 and 0.2 is about -0.00000000000000006, which must not count as an excess.
    return ArrotondaLontano(resto, 6) < 0;
}

GrigliaPerArticoli RaggruppaPerArticoli(const VistaRiepilogo& vista)
{
    GrigliaPerArticoli g;
    std::vector<int> ordine;
    ordine.reserve(static_cast<size_t>(vista.Righe()));
    for (int r = 0; r < vista.Righe(); ++r)
        if (!vista.Titolo(r) && !EscluseDaiGruppiRiepilogo(vista, r))
            ordine.push_back(r);
    // Indexed by view row, not by position in ordine. Reading the keys once spares the sort a call
    // to Testo at every comparison.
    std::vector<QString> chiavi(static_cast<size_t>(vista.Righe()));
    for (int r : ordine)
        chiavi[static_cast<size_t>(r)] = vista.Testo(r, ColChiave);
    // Stable, so items with equal keys keep the order of the view. Case is ignored as in the group
    // test below; otherwise keys differing in case could be sorted apart and split a group.
    std::stable_sort(ordine.begin(), ordine.end(), [&chiavi](int a, int b) {
        return chiavi[static_cast<size_t>(a)].compare(chiavi[static_cast<size_t>(b)], Qt::CaseInsensitive) < 0;
    });
    // Items with this group key have nothing in common but the placeholder, so they are kept
    // single.
    const QString senzaCodice = QString(10, QLatin1Char('z')) + Segno::Separatore2;
    const TabellaVoci& v = *vista.Ingressi().voci;
    int gruppo = 0;
    bool aperto = false;
    double quantita = 0, importo = 0;
    g.righe.reserve(ordine.size() * 2);
    for (size_t i = 0; i < ordine.size(); ++i) {
        const int r = ordine[i];
        const QString chiave = ChiaveGruppoRiepilogo(vista, r);
        const QString prossima = i + 1 < ordine.size() ? ChiaveGruppoRiepilogo(vista, ordine[i + 1]) : QString();
        RigaPerArticoli riga;
        riga.riga = r;
        riga.quantita = NumeroCella(v.VistaCella(vista.RigaVista(r).voce, ColQuantita));
        riga.importo = vista.Importo(r);
        // Looks one row ahead. With keys A, A, B the first row opens group 1, the second joins
        // because aperto is set and then closes it with a total, and B stays alone with group 0.
        // Quantities 3 and 4 give a total of 7.
        const bool continua = !chiave.isEmpty() && chiave.compare(prossima, Qt::CaseInsensitive) == 0
            && chiave.compare(senzaCodice, Qt::CaseInsensitive) != 0;
        if (continua || aperto) {
            if (!aperto)
                ++gruppo;
            aperto = true;
            riga.gruppo = gruppo;
            quantita += riga.quantita;
            importo += riga.importo;
        }
        g.righe.push_back(riga);
        if (continua)
            continue;
        // The check falls on the total of a group or on a lone item; group members are not marked.
        // The pointer is taken again after the total is appended, since push_back may move the
        // rows.
        RigaPerArticoli* provata = &g.righe.back();
        if (aperto) {
            RigaPerArticoli totale;
            totale.totale = true;
            totale.ultimaRiga = r;
            totale.gruppo = gruppo;
            totale.quantita = quantita;
            totale.importo = importo;
            g.righe.push_back(totale);
            provata = &g.righe.back();
            aperto = false;
            quantita = importo = 0;
        }
        provata->eccedenza = VerificaEccedenza(vista, *provata);
        // Records the zero-based index of the row just added: a total at index 2 turns "/" into
        // "/2/". The slashes on both sides keep a search for 2 from matching 12.
        if (provata->eccedenza)
            g.righiEccedenza += QString::number(g.Righe() - 1) + QLatin1Char('/');
    }
    return g;
}
