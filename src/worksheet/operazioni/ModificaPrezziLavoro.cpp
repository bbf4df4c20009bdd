/*
 * Applies what the user types into the price grid of a work and turns the grid back into the
 * work's corrected-article list. Cells stay text: "=" in a price column stands for the base price,
 * and the helpers at the top read and format by unit, since percentage rows skip currency
 * handling. ModificaCellaPrezzi is the one place where project price, contract price and control
 * percentage are tied together, and RibassoUniforme goes through it row by row. Price-list names
 * are compared exactly, so TagliaChiaviTariffa has to run on sort keys before the rebate or the
 * list is made. ApplicaPrezziLavoro then stores the list and refreshes the bill.
 */
#include "worksheet/operazioni/ModificaPrezziLavoro.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/motore/MotoreComputo.h"

#include <algorithm>
#include <cmath>

using namespace ColonnaPrezzi;

namespace {

// Lire for one euro, the fixed conversion rate.
constexpr double LireEuro = 1936.27;
const QString Uguale = QStringLiteral("=");

// Only the first character counts, so "%", "%%" and "% di " followed by a code are all percentage
// rows.
bool Percentuale(const RigaPrezziLavoro& r)
{
    return r.celle.value(Unita).startsWith(QLatin1Char('%'));
}

double Valore(const QString& testo, bool percento)
{
    return percento ? ValNumero(testo) : ValNumero(CompattaLire(QString(testo)));
}

QString TestoImporto(double valore, bool percento, const RegolePrezziLavoro& r)
{
    if (percento)
        return FormatN(valore, QStringLiteral("0.00"));
    return Formatta(valore, r.opzioni.valutaLavoro, r.opzioni.valutaLavoro, r.opzioni.decimaliImporti);
}

// A zero percentage is kept as an empty cell, not as "0.000".
QString Controllo3(double v)
{
    return v == 0 ? QString() : FormatN(v, QStringLiteral("0.000"));
}

// B: the tariff price, the smaller of the list's and the one adapted to the work.
double Base(const RigaPrezziLavoro& riga, const RegolePrezziLavoro& r)
{
    const bool percento = Percentuale(riga);
    const double b = Valore(riga.celle.value(PrezzoTariffa), percento);
    // Percentage rows have no currency to adapt. For the others the lower figure wins: a list
    // price of 10 adapted to 9.5 gives 9.5, adapted to 12 it stays 10.
    if (percento || !r.adegua)
        return b;
    return std::min(b, r.adegua(riga.celle.value(Tariffa), b));
}

bool LavoroInLire(const RigaPrezziLavoro& riga, const RegolePrezziLavoro& r)
{
    // Without the callback, or with an empty answer from it, the list counts as being in the
    // work's currency and no conversion follows.
    const QString lista = r.valuta ? r.valuta(riga.celle.value(Tariffa)) : QString();
    return r.opzioni.valutaLavoro == QLatin1String("Lire") && !lista.isEmpty() && lista != r.opzioni.valutaLavoro;
}

// "=" and any text that reads as 0 both fall back to the base, so a price of zero cannot be
// expressed in these columns.
double Prezzo(const RigaPrezziLavoro& riga, int colonna, double base)
{
    const QString t = riga.celle.value(colonna).trimmed();
    const double v = t == Uguale ? 0 : Valore(t, Percentuale(riga));
    return v == 0 ? base : v;
}

} // namespace

QString MessaggiGestionePrezzi::NumerazioneErrata(const QString& numero)
{
    return QStringLiteral("Numerazione errata dei Nuovi Prezzi.\r\nLo stesso codice \"Np") + numero
        + QStringLiteral("\" è stato assegnato a due o più prezzi. Correggere");
}

// Order matters: ten leading Z are dropped first, and only then do five more mark the internal
// prices. A key of ten Z, "Abc", character 1 and a code becomes "Abc"; one with fifteen leading Z
// becomes the internal price list's name.
void TagliaChiaviTariffa(GrigliaPrezziLavoro& griglia)
{
    for (RigaPrezziLavoro& r : griglia.righe) {
        QString chiave = r.celle.value(Tariffa);
        if (chiave.startsWith(QString(10, QLatin1Char('Z'))))
            chiave.remove(0, 10);
        if (chiave.startsWith(QString(5, QLatin1Char('Z'))))
            chiave = Archivi::PrezziInterni;
        const qsizetype uno = chiave.indexOf(QChar(0x01));
        if (uno >= 0)
            chiave.truncate(uno);
        r.celle[Tariffa] = chiave;
    }
}

// The row is changed in place. Columns without a case, and those the kind of tender closes, are
// ignored with an empty answer, so an empty answer does not prove that a cell changed.
QString ModificaCellaPrezzi(RigaPrezziLavoro& riga, int colonna, const QString& digitato, const RegolePrezziLavoro& r)
{
    QStringList& c = riga.celle;
    const bool percento = Percentuale(riga);
    const bool unitari = r.opzioni.offertaPrezziUnitari;
    switch (colonna) {
    case Np: {
        if (c.value(Tariffa).startsWith(QChar(0x00A7)))
            return MessaggiGestionePrezzi::NpTariffaUtente;
        const int n = ValIntero(digitato);
        // Zero clears the number. Padding is to three digits without cutting: 7 becomes "007",
        // 1234 stays "1234".
        c[Np] = n == 0 ? QString() : QString::number(n).rightJustified(3, QLatin1Char('0'));
        return QString();
    }
    case Manodopera:
    case Sicurezza: c[colonna] = FormatN(ValNumero(digitato), QStringLiteral("0.00")); return QString();
    case Progetto:
    case Contratto: {
        // The contract price can be typed only in a tender by unit prices; otherwise it is derived
        // from the project price below.
        if (colonna == Contratto && !unitari)
            return QString();
        const QString t = digitato.trimmed();
        // The typed price is stored formatted and read back from the cell by the lines below, so
        // the percentage is worked out on the rounded figure.
        c[colonna] = t.isEmpty() || t == Uguale ? Uguale : TestoImporto(Valore(t, percento), percento, r);
        const double b = Base(riga, r);
        const double p = Prezzo(riga, Progetto, b);
        const double k = Prezzo(riga, Contratto, b);
        // Outside unit-price tenders the percentage is the fixed term and the contract price
        // follows it: project 100 with control -10 gives contract 90. Percentage rows keep their
        // contract cell.
        if (colonna == Progetto && !unitari) {
            if (!percento)
                c[Contratto] = TestoImporto(p * (1 + ValNumero(c.value(Controllo)) / 100), false, r);
        } else {
            // In a unit-price tender the two prices are fixed and the percentage follows: project
            // 100 and contract 90 give (0.9 - 1) * 100 = -10. A project price of 0 empties the
            // cell instead of dividing by it.
            c[Controllo] = p == 0 ? QString() : Controllo3((k / p - 1) * 100);
        }
        // A Lire work with a price list in euro compares the typed price with the list's.
        double scritto = c.value(colonna) == Uguale ? b : Valore(c.value(colonna), percento);
        if (LavoroInLire(riga, r))
            scritto /= LireEuro;
        // A price equal to the base, within a millionth, is stored as "=", which
        // ListaCorrettiDaGriglia later reads as no correction. This comes last because the
        // percentage needs the typed figure.
        if (c.value(colonna) != Uguale && std::abs(scritto - b) < 0.000001)
            c[colonna] = Uguale;
        return QString();
    }
    case Controllo: {
        if (!unitari)
            return QString();
        const double b = Base(riga, r);
        const double p = Prezzo(riga, Progetto, b);
        const double v = ValNumero(digitato);
        // A zero percentage copies the project cell as text, so a "=" there stays "=" and is not
        // turned into a figure.
        c[Contratto] = v != 0 ? TestoImporto(p * (1 + v / 100), percento, r) : c.value(Progetto);
        c[Controllo] = Controllo3(v);
        return QString();
    }
    default: return QString();
    }
}

QString TestoRibassoUniforme(const QString& digitato)
{
    // Six decimals are written, then trailing zeros are cut while more than three remain: 12.5
    // gives "12.500", 12.34567 gives "12.34567".
    QString t = FormatN(ValNumero(digitato), QStringLiteral("0.000000"));
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 4)
        t.chop(1);
    return t;
}

void RibassoUniforme(GrigliaPrezziLavoro& griglia, const QString& digitato, const RegolePrezziLavoro& regole)
{
    const QString valore = TestoRibassoUniforme(digitato);
    const bool zero = ValNumero(valore) == 0;
    for (RigaPrezziLavoro& riga : griglia.righe) {
        // Internal prices take no part in the uniform rebate.
        if (riga.celle.value(Tariffa) == Archivi::PrezziInterni)
            continue;
        // Zero is written here directly because ModificaCellaPrezzi would copy the project price
        // into the contract cell instead of putting "=". It also works outside unit-price tenders,
        // where a nonzero rebate changes nothing.
        if (zero) {
            riga.celle[Contratto] = Uguale;
            riga.celle[Controllo].clear();
        } else {
            // The contract price uses all the decimals of the rebate, while the control cell shows
            // three: 12.34567 is applied in full and shown as 12.346.
            ModificaCellaPrezzi(riga, Controllo, valore, regole);
        }
    }
}

namespace {

// The new-price number of a row: column 6, else a code "Np" + 1 to 3 digits above 0.
QString NumeroNuovoPrezzo(const RigaPrezziLavoro& r)
{
    // A filled number column wins over the code. Both ways pad to three digits, so "7" in the
    // column and a code "Np7" meet as the same "007".
    if (!r.celle.value(Np).trimmed().isEmpty())
        return QString::number(ValIntero(r.celle.value(Np))).rightJustified(3, QLatin1Char('0'));
    const QString codice = r.celle.value(Codice);
    if (codice.size() < 3 || codice.size() > 5 || !codice.startsWith(QLatin1String("np"), Qt::CaseInsensitive))
        return QString();
    bool ok = false;
    const int n = codice.mid(2).toInt(&ok);
    return ok && n > 0 ? QString::number(n).rightJustified(3, QLatin1Char('0')) : QString();
}

} // namespace

QString ControllaNuoviPrezzi(const GrigliaPrezziLavoro& griglia, int* riga)
{
    QList<std::pair<QString, int>> numeri;
    for (int i = 0; i < griglia.righe.size(); ++i) {
        const QString n = NumeroNuovoPrezzo(griglia.righe.at(i));
        if (!n.isEmpty())
            numeri.append({n, i});
    }
    // The stable sort brings equal numbers together and keeps grid order among them, so the
    // earlier element of the first equal pair is the first row with that number. With several
    // duplicates the lowest in text order is reported, and riga is left untouched when there is
    // none.
    std::stable_sort(numeri.begin(), numeri.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < numeri.size(); ++i) {
        if (numeri.at(i).first == numeri.at(i - 1).first) {
            if (riga)
                *riga = numeri.at(i - 1).second;
            return MessaggiGestionePrezzi::NumerazioneErrata(numeri.at(i).first);
        }
    }
    return QString();
}

bool GrigliaCambiata(const QList<RigaPrezziLavoro>& istantanea, const QList<RigaPrezziLavoro>& righe)
{
    if (righe.size() < istantanea.size())
        return true;
    // Rows are paired by position, and rows added past the end of the snapshot are not looked at.
    for (qsizetype i = 0; i < istantanea.size() && i < righe.size(); ++i) {
        for (int c = Ridotto; c <= Sicurezza; ++c) {
            if (istantanea.at(i).celle.value(c).trimmed() != righe.at(i).celle.value(c).trimmed())
                return true;
        }
    }
    return false;
}

QStringList ListaCorrettiDaGriglia(const GrigliaPrezziLavoro& griglia, const RegolePrezziLavoro& r)
{
    QStringList lista;
    for (const RigaPrezziLavoro& riga : griglia.righe) {
        const QStringList& c = riga.celle;
        const QString tariffa = c.value(Tariffa);
        if (tariffa == Archivi::PrezziInterni)
            continue;
        const bool percento = Percentuale(riga);
        QString unita = c.value(Unita), riferimento;
        // "% di A.1" is split into the unit "%" and the reference "A.1"; the five characters
        // skipped are the length of the prefix.
        if (unita.startsWith(QLatin1String("% di "))) {
            riferimento = unita.mid(5).trimmed();
            unita = QStringLiteral("%");
        }
        const QString np = c.value(Np).trimmed().isEmpty() ? QString() : QStringLiteral("Np") + c.value(Np).trimmed();
        const QString valutaLista = r.valuta ? r.valuta(tariffa) : QString();
        const double listino = Valore(c.value(PrezzoTariffa), percento);
        // Gives the price to record in the list's own currency, or an empty text when nothing is
        // corrected. In a Lire work with a euro list 19362.7 becomes 10, and if the list price is
        // also 10 there is no correction.
        auto correzione = [&](int colonna) {
            const QString t = c.value(colonna).trimmed();
            if (t.isEmpty() || t == Uguale)
                return QString();
            double v = Valore(t, percento);
            if (!percento && !valutaLista.isEmpty() && valutaLista != r.opzioni.valutaLavoro)
                v = r.opzioni.valutaLavoro == QLatin1String("Lire") ? v / LireEuro : v * LireEuro;
            if (std::abs(v - listino) < 0.000001)
                return QString();
            return NumeroGenerale(v);
        };
        const QString progetto = correzione(Progetto);
        const QString contratto = correzione(Contratto);
        const QString ma = FormatN(ValNumero(c.value(Manodopera)), QStringLiteral("00.00"));
        const QString si = FormatN(ValNumero(c.value(Sicurezza)), QStringLiteral("00.00"));
        // Compared as numbers, so "5" and "5.00" count as the same incidence.
        const bool stesseIncidenze = ValNumero(c.value(Manodopera)) == ValNumero(c.value(ManodoperaTariffa))
            && ValNumero(c.value(Sicurezza)) == ValNumero(c.value(SicurezzaTariffa));
        // A row that departs from its price list in nothing leaves no trace in the list.
        if (stesseIncidenze && progetto.isEmpty() && contratto.isEmpty() && c.value(Ridotto).isEmpty() && np.isEmpty())
            continue;
        lista << tariffa + c.value(Codice) + Segno::Separatore2 + riferimento
              << RigaCorretto(
                     {c.value(Codice), np, unita, progetto, contratto, tariffa, riferimento, ma, si, c.value(Ridotto)});
    }
    return lista;
}

void ApplicaPrezziLavoro(MotoreComputo& m, const QStringList& corretti, const PrelievoArticolo& preleva)
{
    ListaCorretti(m.ctx.slot) = corretti;
    // Slot 0 gets the list but no state flags.
    if (m.ctx.slot >= 1) {
        StatiComputo(m.ctx.slot).Modificato = -1;
        StatiComputo(m.ctx.slot).DaSalvareAuto = -1;
    }
    TabellaVoci& voci = m.voci;
    QList<int> ordine;
    for (int i = 1; i < voci.Righe(); ++i)
        ordine << i;
    // Only a list of row numbers is sorted by key; the rows of the table stay where they are.
    std::stable_sort(ordine.begin(), ordine.end(), [&voci](int a, int b) {
        return voci.VistaCella(a, ColChiave).compare(voci.VistaCella(b, ColChiave), Qt::CaseInsensitive) < 0;
    });
    for (int i : ordine) {
        const QString ta = voci.Cella(i, ColTariffa);
        // The loop stops here instead of skipping, so it relies on the key order placing internal
        // and tariff-less items after those of the price lists.
        if (ta.isEmpty() || ta == Archivi::PrezziInterni)
            break;
        ArticoliCorretti(m, voci, i, ModoCorretti::Applica, QString(), preleva);
    }
    // One recalculation after all the items have been refreshed.
    m.NuovoRicalcolo(0);
}
