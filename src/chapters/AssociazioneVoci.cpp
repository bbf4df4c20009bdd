/*
 * Distributes the items of a computation among the groups of a category grid and totals each
 * group. Carica builds the free list from the item table and moves into each group the items named
 * by its stored records. The moves then shift items between the free list and the groups, and
 * Riporta writes amounts and records back to the same grid rows. An item sits in one list at a
 * time, so moving neither duplicates nor loses it. Carica must run first, as it also sets the
 * currency and the works total that the amounts depend on.
 */
#include "chapters/AssociazioneVoci.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// The chapter and article of an item, the key by which stored records find their item again.
struct ChiaveAssociazione {
    int capitolo;
    QString articolo;
    bool operator==(const ChiaveAssociazione&) const = default;
};
// QHash finds this through argument-dependent lookup. It must use no field that operator==
// ignores, or equal keys could hash differently and miss each other.
size_t qHash(const ChiaveAssociazione& c, size_t seme = 0)
{
    return qHashMulti(seme, c.capitolo, c.articolo);
}

// Gives the units in one whole amount: 100 for two decimals, 1 for none.
qint64 PotenzaDieci(int decimali)
{
    qint64 p = 1;
    for (int i = 0; i < decimali; ++i)
        p *= 10;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The cell

QString VoceAssociata::Colonna(int c) const
{
    // Ordina uses the same column numbers; an unknown column gives an empty text.
    switch (c) {
    case 0: return segnata ? QStringLiteral("X") : QString();
    case 1: return QString::number(numero);
    case 2: return QString::number(capitolo);
    case 3: return articolo;
    case 4: return importo;
    case 5: return testo;
    case 6: return senzaSpazi;
    default: return QString();
    }
}

QString VoceAssociata::Record() const
{
    // The tail follows the last field without a separator, because it begins with the mark that
    // LeggeVociAssociate searches for. The segnata flag is not stored.
    const QChar s = Segno::Separatore1;
    return QString::number(numero) + s + QString::number(capitolo) + s + articolo + s + importo + s + testo + s
        + senzaSpazi + coda + Segno::Separatore2;
}

QList<VoceAssociata> LeggeVociAssociate(const QString& cella, bool sic)
{
    QList<VoceAssociata> voci;
    QString testo = cella;
    // In "_Sic" the cell may begin with the category's own data, closed by FineDatiCategoria, and
    // the records start after that mark. Without the mark, a cell that has no Separatore1 holds no
    // records.
    if (sic) {
        const qsizetype fine = testo.indexOf(Segno::FineDatiCategoria);
        if (fine >= 0)
            testo.remove(0, fine + 1);
        else if (!testo.contains(Segno::Separatore1))
            return voci;
    }
    if (!testo.contains(Segno::Separatore1))
        return voci;
    for (const QString& record : testo.split(Segno::Separatore2, Qt::SkipEmptyParts)) {
        QString r = record;
        VoceAssociata v;
        // The tail is cut off before the split, so separators inside it cannot add fields. It is
        // kept whole, mark included, for Record to write back.
        const qsizetype coda = r.indexOf(Segno::CodaVoceAssociata);
        if (coda >= 0) {
            v.coda = r.mid(coda);
            r.truncate(coda);
        }
        const QStringList campi = r.split(Segno::Separatore1);
        // Number, chapter and article are the least a record needs; value() leaves the later
        // fields empty when a shorter record lacks them.
        if (campi.size() < 3)
            continue;
        v.numero = ValIntero(campi.at(0));
        v.capitolo = ValIntero(campi.at(1));
        v.articolo = campi.at(2);
        v.importo = campi.value(3);
        v.testo = campi.value(4);
        v.senzaSpazi = campi.value(5);
        voci << v;
    }
    return voci;
}

// The counterpart of LeggeVociAssociate for the records alone; an empty group gives an empty cell.
QString ComponeVociAssociate(const QList<VoceAssociata>& voci)
{
    QString cella;
    for (const VoceAssociata& v : voci)
        cella += v.Record();
    return cella;
}

// ---------------------------------------------------------------------------------------------
// Loading

void ModelloAssociazioni::Carica(const ComputoGruppi& computo, const GrigliaCategorie& griglia, bool automatico)
{
    // All state is rebuilt from the arguments. With automatico the stored records are ignored: the
    // groups come out empty and the items stay free, so that AssegnaPerCapitoli can distribute
    // them.
    modo = griglia.modo;
    valuta = computo.valuta;
    const QString scopo = SuffissoRaggruppamento(modo);
    // For "_Gpp" the lump-sum works are left out of the total, just as their chapters are left out
    // of the items below, so the percentages refer to the same base.
    totaleLavori = computo.lavoriMisura + (scopo == Modo::Gpp ? 0.0 : computo.lavoriCorpo);
    liberi.clear();
    gruppi.clear();
    corrente = 0;
    corpiEsclusi = false;

    // CaricaVociComputo: the items that can be grouped.
    if (computo.voci) {
        const TabellaVoci& t = *computo.voci;
        const int capitoli = computo.Capitoli();
        // Sized capitoli + 1 so that chapter numbers, which start at 1, index it directly.
        QList<int> escluso(capitoli + 1, 0); // 1 special safety chapter, 2 lump-sum left out
        for (int k = 1; k <= capitoli; ++k) {
            // The safety test comes first: a safety chapter that is also lump-sum gets 1 and so
            // does not raise corpiEsclusi.
            if (computo.CapitoloOneri(k))
                escluso[k] = 1;
            else if (scopo == Modo::Gpp && computo.CapitoloACorpo(k))
                escluso[k] = 2;
        }
        const QString formato = nMoneta(QString(), valuta.valutaLavoro, valuta.decimali);
        liberi.reserve(t.Righe());
        // Row 0 is skipped, and the row index itself becomes the item's number.
        for (int i = 1; i < t.Righe(); ++i) {
            const int k = InteroCella(t.VistaCella(i, ColCapitolo));
            // The range test must precede escluso.at(k), because the chapter comes from a table
            // cell and may lie outside the list.
            if (k >= 1 && k <= capitoli && escluso.at(k) != 0) {
                if (escluso.at(k) == 2)
                    corpiEsclusi = true;
                continue;
            }
            if (k == 0)
                continue;
            VoceAssociata v;
            v.numero = i;
            v.capitolo = k;
            v.articolo = t.Cella(i, ColArticolo);
            double importo = NumeroCella(t.VistaCella(i, ColImporto));
            if (computo.extraVoce)
                importo += computo.extraVoce(i);
            // The amount is kept as formatted text. Sorting and totals read it back, so they work
            // on the rounded figure and not on the raw one of the table.
            v.importo = FormatN(importo, formato);
            v.testo = t.Cella(i, ColTesto);
            v.senzaSpazi = v.articolo;
            v.senzaSpazi.remove(QLatin1Char(' '));
            liberi << v;
        }
    }

    // The groups, and their stored records found again among the unassigned items.
    QHash<ChiaveAssociazione, QList<int>> posizioni;
    // Counts the positions already given out for each key, so items with the same chapter and
    // article are matched in order. With two such items at positions 4 and 9, the first record
    // takes 4, the second 9, and a third is dropped.
    QHash<ChiaveAssociazione, int> usate;
    if (!automatico)
        for (int i = 0; i < liberi.size(); ++i)
            posizioni[{liberi.at(i).capitolo, liberi.at(i).articolo}] << i;
    // Matched items are flagged and not removed at once, because a removal would shift the
    // positions stored in posizioni.
    QList<bool> prese(liberi.size(), false);
    // Group g comes from grid row g + 2, and its default number is r - 1, so row 2 gives "1".
    // Riporta relies on this offset, so each row must add exactly one group.
    for (int r = 2; r <= griglia.Ultima() - 1; ++r) {
        GruppoAssociazioni g;
        const QString descrizione = griglia.Cella(r, ColonnaCategoria::Descrizione);
        g.numero = QString::number(r - 1);
        g.descrizione = descrizione;
        if (scopo == Modo::Ctg) {
            g.numero = griglia.Cella(r, ColonnaCategoria::Marca);
        } else if (scopo == Modo::Pcl) {
            // The first word is the number and the rest the description: "Ia Edilizia" gives "Ia"
            // and "Edilizia". Trimming first keeps a leading blank from producing an empty number;
            // a single word leaves the description empty.
            const QString t = TrimSpazi(descrizione);
            const qsizetype spazio = t.indexOf(QLatin1Char(' '));
            g.numero = spazio < 0 ? t : t.left(spazio);
            g.descrizione = spazio < 0 ? QString() : TrimSpazi(t.mid(spazio + 1));
        } else if (scopo == Modo::Vsi && r == 2) {
            g.descrizione = QStringLiteral("Raggruppamento Voci Sicurezza");
        }
        if (!automatico) {
            for (const VoceAssociata& registrata :
                 LeggeVociAssociate(griglia.Cella(r, ColonnaCategoria::Voci), scopo == Modo::Sic)) {
                const ChiaveAssociazione chiave{registrata.capitolo, registrata.articolo};
                const auto trovate = posizioni.constFind(chiave);
                // The item is not among those loaded above, so its record is ignored and is absent
                // from the cell that Riporta writes next.
                if (trovate == posizioni.cend())
                    continue;
                int& n = usate[chiave];
                if (n >= trovate->size())
                    continue;
                const int i = trovate->at(n++);
                prese[i] = true;
                // Number, amount and text are the present ones from the table; only the tail comes
                // from the record.
                VoceAssociata v = liberi.at(i);
                v.coda = registrata.coda;
                g.voci << v;
            }
        }
        gruppi << g;
    }
    if (!automatico) {
        QList<VoceAssociata> restano;
        restano.reserve(liberi.size());
        for (int i = 0; i < liberi.size(); ++i)
            if (!prese.at(i))
                restano << liberi.at(i);
        liberi = std::move(restano);
    }
    corrente = PrimoGruppoPieno();
}

bool ModelloAssociazioni::QualcheGruppoPieno() const
{
    return std::any_of(gruppi.cbegin(), gruppi.cend(), [](const GruppoAssociazioni& g) { return !g.voci.isEmpty(); });
}

// 0 also stands for "no group has items", even with no groups at all; QualcheGruppoPieno tells
// these cases apart.
int ModelloAssociazioni::PrimoGruppoPieno() const
{
    for (int g = 0; g < gruppi.size(); ++g)
        if (!gruppi.at(g).voci.isEmpty())
            return g;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Moves

int ModelloAssociazioni::Sposta(ListaVoci da)
{
    // The result is the position of the first moved item in the destination, or -1 when nothing
    // moved. Without groups one side of the move would be missing.
    if (gruppi.isEmpty())
        return -1;
    QList<VoceAssociata>& sorgente = Lista(da);
    QList<VoceAssociata>& destinazione = Lista(da == ListaVoci::Liberi ? ListaVoci::Gruppo : ListaVoci::Liberi);
    // Old marks in the destination are cleared, so after the move only the new arrivals are marked
    // there.
    for (VoceAssociata& v : destinazione)
        v.segnata = false;
    // Arrivals are appended: with three items already there, two moved ones land at 3 and 4 and
    // the result is 3.
    const int primo = int(destinazione.size());
    QList<VoceAssociata> restano;
    restano.reserve(sorgente.size());
    for (VoceAssociata& v : sorgente) {
        if (v.segnata)
            destinazione << v;
        else
            restano << v;
    }
    // Nothing was marked, so the source stays as it was and restano is discarded.
    if (int(destinazione.size()) == primo)
        return -1;
    sorgente = std::move(restano);
    return primo;
}

void ModelloAssociazioni::SvuotaTutto()
{
    for (GruppoAssociazioni& g : gruppi) {
        liberi << g.voci;
        g.voci.clear();
    }
    for (VoceAssociata& v : liberi)
        v.segnata = false;
    // Sorting by number brings the free list back to the order of the item table.
    Ordina(liberi, 1, true);
    corrente = 0;
}

// Works on the free list only; items already in a group stay there. With four groups, chapter 4
// goes to the group at index 3, while chapter 5 stays free. The assigned items come out marked.
void ModelloAssociazioni::AssegnaPerCapitoli()
{
    if (gruppi.isEmpty())
        return;
    // One pass: an item of chapter k goes to group k − 1 when there is one; the others stay.
    QList<VoceAssociata> restano;
    for (VoceAssociata& v : liberi) {
        const int g = v.capitolo - 1;
        if (g >= 0 && g < gruppi.size()) {
            v.segnata = true;
            gruppi[g].voci << v;
        } else {
            restano << v;
        }
    }
    liberi = std::move(restano);
}

// ---------------------------------------------------------------------------------------------
// Amounts

qint64 ModelloAssociazioni::Unita(const QString& importo) const
{
    // Turns an amount into whole units of its last decimal. Rounding is needed because the product
    // can fall just below the whole number: with two decimals, 1.15 times 100 comes out slightly
    // under 115, and truncation would give 114.
    return std::llround(ValNumero(importo) * double(PotenzaDieci(valuta.decimali)));
}

double ModelloAssociazioni::DaUnita(qint64 unita) const
{
    return double(unita) / double(PotenzaDieci(valuta.decimali));
}

// g must be a valid group index. Adding whole units keeps binary rounding errors from building up:
// with two decimals, 0.10, 0.20 and 0.30 add as 10 + 20 + 30 = 60, which is 0.60.
double ModelloAssociazioni::ImportoGruppo(int g) const
{
    qint64 somma = 0;
    for (const VoceAssociata& v : gruppi.at(g).voci)
        somma += Unita(v.importo);
    return DaUnita(somma);
}

// Adds the units across the groups and converts once at the end, so no rounding enters between one
// group and the next.
double ModelloAssociazioni::TotaleAssegnato() const
{
    qint64 somma = 0;
    for (const GruppoAssociazioni& g : gruppi)
        for (const VoceAssociata& v : g.voci)
            somma += Unita(v.importo);
    return DaUnita(somma);
}

QString ModelloAssociazioni::TestoImporto(double importo) const
{
    return Formatta(importo, QString(), valuta.valutaLavoro, valuta.decimali);
}

QString ModelloAssociazioni::PercentualeGruppo(int g) const
{
    const double importo = ImportoGruppo(g);
    // A zero works total would mean a division by zero, and a group without amount shows no
    // percentage. An amount of 250 out of 2000 gives "12,500%".
    if (totaleLavori == 0 || importo == 0)
        return QString();
    return FormatN(importo / totaleLavori * 100, QStringLiteral("0.000")).replace(QLatin1Char('.'), QLatin1Char(','))
        + QLatin1Char('%');
}

QString ModelloAssociazioni::TitoloGruppo(int g) const
{
    // An index outside the groups, as when there are none, gives an empty title.
    if (g < 0 || g >= gruppi.size())
        return QString();
    return QLatin1Char(' ') + gruppi.at(g).numero + QStringLiteral(" - ") + gruppi.at(g).descrizione;
}

void ModelloAssociazioni::Riporta(GrigliaCategorie& griglia) const
{
    for (int g = 0; g < gruppi.size(); ++g) {
        // Reverses the offset used in Carica, so the grid must still have its rows in the same
        // order. Writing stops at the first row that is not a category.
        const int r = g + 2;
        if (!griglia.RigaCategoria(r))
            break;
        // The amount is written whatever the works total: a group is never left without it.
        griglia.ImpostaCella(r, ColonnaCategoria::Importo, TestoImporto(ImportoGruppo(g)));
        griglia.ImpostaCella(r, ColonnaCategoria::Voci, ComponeVociAssociate(gruppi.at(g).voci));
    }
}

// ---------------------------------------------------------------------------------------------
// Lists

void ModelloAssociazioni::Ordina(QList<VoceAssociata>& lista, int colonna, bool crescente)
{
    // Number and amount are compared by value; as text, "1000.00" would come before "250.00".
    const bool numero = colonna == 1 || colonna == 4;
    std::stable_sort(lista.begin(), lista.end(), [&](const VoceAssociata& a, const VoceAssociata& b) {
        int confronto = 0;
        if (numero) {
            const double x = colonna == 1 ? a.numero : ValNumero(a.importo);
            const double y = colonna == 1 ? b.numero : ValNumero(b.importo);
            confronto = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            confronto = a.Colonna(colonna).compare(b.Colonna(colonna), Qt::CaseInsensitive);
        }
        // Descending order turns the test round and does not reverse the list, so with the stable
        // sort equal items keep their earlier order in both directions.
        return crescente ? confronto < 0 : confronto > 0;
    });
}

// Replaces the earlier marks: items of other chapters are unmarked. The result is the first marked
// position, or -1 when the chapter has no item in the list.
int ModelloAssociazioni::SegnaCapitolo(QList<VoceAssociata>& lista, int k)
{
    int primo = -1;
    for (int i = 0; i < lista.size(); ++i) {
        lista[i].segnata = lista.at(i).capitolo == k;
        if (lista.at(i).segnata && primo < 0)
            primo = i;
    }
    return primo;
}

// come is 0 to mark all, 1 to clear all; other values invert each mark.
void ModelloAssociazioni::Segna(QList<VoceAssociata>& lista, int come)
{
    for (VoceAssociata& v : lista)
        v.segnata = come == 0 ? true : (come == 1 ? false : !v.segnata);
}

// ---------------------------------------------------------------------------------------------
// Texts

QString TitoloCapitoloLista(const QString& testata)
{
    // The text is cut at FineTitolo before the rest is cleaned. "Opere/Scavi" becomes "Opere
    // Scavi", with two blanks for the slash.
    QString t = testata;
    const qsizetype thorn = t.indexOf(Segno::FineTitolo);
    if (thorn >= 0)
        t.truncate(thorn);
    t.replace(QLatin1Char('/'), QStringLiteral("  "));
    t.remove(Segno::SpazioFisso);
    return TrimSpazi(t);
}

QString InformazioneCapitolo(const ComputoGruppi& computo, int capitolo)
{
    QString testata = computo.Testata(capitolo);
    if (testata.isEmpty())
        return QString();
    QString titolo, codice, resto;
    // Fills titolo, codice and resto; resto is not used here. With code "A" and title "Scavi", a
    // measured chapter reads "A a Misura - Scavi".
    ScomponeTestataCapitolo(testata, 0, titolo, codice, resto);
    titolo.remove(Segno::SpazioFisso);
    titolo.replace(QLatin1Char('/'), QStringLiteral("  "));
    return codice + (computo.CapitoloACorpo(capitolo) ? QStringLiteral(" a Corpo ") : QStringLiteral(" a Misura "))
        + QStringLiteral("- ") + TrimSpazi(titolo);
}

QString InformazioneTesto(const VoceAssociata& voce)
{
    QString t = voce.testo;
    // Only a doubled AcapoTesto becomes a line break; a single one stays in the text.
    t.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\n"));
    return QLatin1Char(' ') + t;
}

QString IntestazioneAssociazioni(const QString& modo)
{
    const QString scopo = SuffissoRaggruppamento(modo);
    if (scopo == Modo::Ctg)
        return QStringLiteral("Categorie Generali e Specializzate");
    if (scopo == Modo::Crn)
        return QStringLiteral("Lavorazioni per CronoProgramma");
    if (scopo == Modo::Gpp)
        return QStringLiteral("Categorie di Lavoro per Capitolato");
    if (scopo == Modo::Pcl)
        return QStringLiteral("Categorie per Parcella");
    if (scopo == Modo::Vsi)
        return QStringLiteral("Oneri relativi alla Sicurezza");
    // A purpose without a heading of its own, "_Sic" among them, gets an empty one.
    return QString();
}
