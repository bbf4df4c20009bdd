#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/TabellaVoci.h"
#include "worksheet/operazioni/PrezziLavoro.h"

#include <gtest/gtest.h>

namespace {

// The tests fill this by position, so the order of the members matters. Those left out at the end
// are empty, except the unit, which is "m".
struct VoceTabella {
    QString ar, ta, pt, pu = {}, puc = {}, um = QStringLiteral("m");
};

TabellaVoci TabellaDiVoci(const QList<VoceTabella>& voci)
{
    TabellaVoci t;
    int n = 0;
    for (const VoceTabella& v : voci) {
        QStringList c(NumeroColonneVoci);
        // The increment comes first, so items are numbered from 1.
        c[ColNumero] = QString::number(++n).rightJustified(4);
        c[ColArticolo] = v.ar;
        c[ColTariffa] = v.ta;
        c[ColPrezzoTariffa] = v.pt;
        c[ColPrezzoCorretto] = v.pu;
        c[ColPrezzoContratto] = v.puc;
        c[ColUnita] = v.um;
        c[ColTesto] = "Testo " + v.ar;
        // The key has three forms: ten z for an item without price list, five z and the code for
        // an internal price, list and code otherwise, as in T1A.1. The last form is also the one
        // used for the keys of the corrections, so the two must stay alike.
        c[ColChiave] = v.ta.isEmpty()  ? QString(10, 'z') + T::C2
            : v.ta == "Prezzi Interni" ? QString(5, 'z') + T::C2 + v.ar + T::C2
                                       : v.ta + v.ar + T::C2;
        t.AggiungeRiga(c);
    }
    return t;
}

// Each article is a head line and a text line. NP9, with unit %% and zero prices, comes before
// NP10 on purpose: the tests expect NP1 and NP2 from this archive and neither of the last two.
const QString TestoArchivioNp = "Art. NP1 m" + QString(Segno::Prezzo) + "10.00\r\nDall'archivio\r\n" + "Art. NP2 kg"
    + QString(Segno::Prezzo) + "5.00/4.00\r\nSecondo\r\n" + "Art. NP9 %%" + QString(Segno::Prezzo)
    + "0.00/0.00\r\nChiude\r\n" + "Art. NP10 m" + QString(Segno::Prezzo) + "1.00\r\nOltre\r\n";

FontiPrezziLavoro Fonti(QStringList* chiesti = nullptr)
{
    FontiPrezziLavoro f;
    // Answers every request with an article, priced 5.00 for internal prices and 50 for other
    // lists. The lambda keeps the pointer, so the caller's list must live as long as the returned
    // object is used.
    f.preleva = [chiesti](const QString& ta, const QString& codice, ArticoloArchivio& a) {
        // Records list and code in the order asked, which lets a test see which articles had to be
        // fetched.
        if (chiesti)
            *chiesti << ta + "|" + codice;
        a.unita = "u";
        a.prezzo = ta == "Prezzi Interni" ? "5.00" : "50";
        a.prezzoContratto = "4.00";
        a.testo = "Archivio " + codice;
        a.manodopera = "12.5";
        return true;
    };
    return f;
}

// Looks up a row by the code in column 1. The pointer leads into g, so the grid must be a variable
// that outlives it, not a temporary; nullptr means that the code has no row.
const RigaPrezziLavoro* RigaDelCodice(const GrigliaPrezziLavoro& g, const QString& codice)
{
    for (const RigaPrezziLavoro& r : g.righe) {
        if (r.celle.at(1) == codice)
            return &r;
    }
    return nullptr;
}

} // namespace

TEST(PrezziLavoro, UnRigoPerArticolo)
{
    // A.1 is used three times and must give one row. The item without price list and the one of
    // CorpiDopera must give none.
    const TabellaVoci voci = TabellaDiVoci({{"A.1", "T1", "10"},
                                            {"NP1", "Prezzi Interni", "7", "7"},
                                            {"A.1", "T1", "10"},
                                            {"Senza", "", "3"},
                                            {"C01", "CorpiDopera", "850"},
                                            {"A.1", "T1", "10"}});
    // Corrections come in pairs, a key and then its tab-separated values. A.1 is in the bill and
    // B.7 is not, so the two entries take different paths.
    const QStringList corretti = {"T1A.1" + T::C2, "A.1\t\t\t11\t\tT1\t\t\t\t\t", "T1B.7" + T::C2,
                                  "B.7\tNp003\t\t20\t\tT1\t\t\t\tridotto\t"};
    QStringList chiesti;
    const GrigliaPrezziLavoro g = RigheGestionePrezzi(voci, corretti, true, TestoArchivioNp, Fonti(&chiesti), {});
    EXPECT_TRUE(g.messaggio.isEmpty());
    QStringList codici;
    for (const RigaPrezziLavoro& r : g.righe)
        codici << r.celle.at(1);
    // Used articles by price list, then used internal prices, then what the bill does not use.
    EXPECT_EQ(codici, (QStringList{"A.1", "NP1", "B.7", "NP2"}));
    // Only the articles missing from the bill are fetched. The internal price is asked for first,
    // although its row comes last in the grid.
    EXPECT_EQ(chiesti, (QStringList{"Prezzi Interni|NP2", "T1|B.7"}));

    const RigaPrezziLavoro* np1 = RigaDelCodice(g, "NP1");
    ASSERT_TRUE(np1);
    EXPECT_EQ(np1->celle.at(3), "Testo NP1"); // the bill's, not the archive's
    // Cell 0 starts with five Z for an internal price the bill uses, and with ten for B.7, which
    // it does not use.
    EXPECT_EQ(np1->celle.at(0), "ZZZZZ" + T::S1 + "NP1");
    EXPECT_EQ(np1->colori.at(8), ColoreCellaPrezzi::Fissa);

    // A corrected article no bill uses: its corrections applied, yellow on magenta.
    const RigaPrezziLavoro* b7 = RigaDelCodice(g, "B.7");
    ASSERT_TRUE(b7);
    EXPECT_FALSE(b7->delComputo);
    EXPECT_EQ(b7->celle.at(0), QString(10, 'Z') + "T1" + T::S1 + "B.7");
    // The correction holds "Np003", and the cell shows it without the "Np".
    EXPECT_EQ(b7->celle.at(6), "003");
    // The list price 50 comes from the source and the 20 in the next cell from the correction,
    // both written with a decimal comma and two decimals.
    EXPECT_EQ(b7->celle.at(7), "50,00");
    EXPECT_EQ(b7->celle.at(8), "20,00");
    EXPECT_EQ(b7->celle.at(4), "ridotto");
    // This value also gets two decimals, "12.5" becoming "12.50", but keeps the point.
    EXPECT_EQ(b7->celle.at(11), "12.50");
    EXPECT_EQ(b7->colori.at(0), ColoreCellaPrezzi::Fissa);
    // Starts at 1 because column 0 keeps its fixed colour, as checked just above.
    for (int c = 1; c < ColonneGestionePrezzi; ++c)
        EXPECT_EQ(b7->colori.at(c), ColoreCellaPrezzi::FuoriComputo) << c;

    const RigaPrezziLavoro* a1 = RigaDelCodice(g, "A.1");
    ASSERT_TRUE(a1);
    // The bill's item has no corrected price, so the cell shows "=". The 11 in the corrections is
    // not used for an article the bill already holds.
    EXPECT_EQ(a1->celle.at(8), "=");
    EXPECT_EQ(a1->colori.at(8), ColoreCellaPrezzi::Bianca);
    EXPECT_EQ(a1->colori.at(7), ColoreCellaPrezzi::Fissa);
    const RigaPrezziLavoro* np2 = RigaDelCodice(g, "NP2");
    ASSERT_TRUE(np2);
    EXPECT_EQ(np2->celle.at(8), "5,00");
    // Outside a tender by unit prices the contract column follows the project price and the rebate.
    EXPECT_EQ(np2->celle.at(10), "5,00");
}

TEST(PrezziLavoro, ColonneDelRibasso)
{
    struct Caso {
        const char* nome;
        bool offerta;
        QString ribasso, pu, puc, um;
        QString col8, col9, col10;
    };
    // In a tender, column 9 is the change from project to contract price: from 100 to 90 is
    // -10.000. Without a contract price the list price 10 is compared, (10 - 100) / 100, hence
    // -90.000 and "=". Otherwise the given rebate is applied, 100 less 10% being 90,00. A
    // percentage article keeps its 5, with no rebate and no decimals.
    const Caso casi[] = {
        {"offerta, contratto minore", true, "", "100", "90", "m", "100,00", "-10.000", "90,00"},
        {"offerta, contratto maggiore", true, "", "100", "110", "m", "100,00", "+10.000", "110,00"},
        {"offerta, prezzi uguali", true, "", "100", "100", "m", "100,00", "", "100,00"},
        {"offerta, senza contratto", true, "", "100", "", "m", "100,00", "-90.000", "="},
        {"ribasso", false, "-10", "100", "", "m", "100,00", "-10", "90,00"},
        {"ribasso nullo", false, "0", "100", "", "m", "100,00", "", "100,00"},
        {"ribasso su un articolo in percentuale", false, "-10", "5", "", "%", "5", "", "5"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        OpzioniPrezziLavoro o;
        o.offertaPrezziUnitari = caso.offerta;
        o.ribasso = caso.ribasso;
        const GrigliaPrezziLavoro g =
            RigheGestionePrezzi(TabellaDiVoci({{"A.1", "T1", "10", caso.pu, caso.puc, caso.um}}), {}, false, {}, {}, o);
        ASSERT_EQ(g.righe.size(), 1);
        const QStringList& c = g.righe.first().celle;
        EXPECT_EQ(c.at(8), caso.col8);
        EXPECT_EQ(c.at(9), caso.col9);
        EXPECT_EQ(c.at(10), caso.col10);
        // Rebate and contract price are white in a tender by unit prices and fixed outside it.
        const ColoreCellaPrezzi atteso = caso.offerta ? ColoreCellaPrezzi::Bianca : ColoreCellaPrezzi::Fissa;
        EXPECT_EQ(g.righe.first().colori.at(9), atteso);
        EXPECT_EQ(g.righe.first().colori.at(10), atteso);
    }
}

TEST(PrezziLavoro, ValuteEBlocchi)
{
    OpzioniPrezziLavoro o;
    o.valutaLavoro = "Lire";
    FontiPrezziLavoro f;
    // Every list is in Euro while the job is in Lire. The difference turns the currency column on,
    // but the price is not converted: 10 is shown as 10,00.
    f.valuta = [](const QString&) { return QStringLiteral("Euro"); };
    GrigliaPrezziLavoro g = RigheGestionePrezzi(TabellaDiVoci({{"A.1", "T1", "10"}}), {}, false, {}, f, o);
    ASSERT_EQ(g.righe.size(), 1);
    EXPECT_TRUE(g.colonnaValuta);
    EXPECT_EQ(g.righe.first().celle.at(5), "€");
    EXPECT_EQ(g.righe.first().celle.at(7), "10,00");

    // A progress statement: every column from 1 in the fixed colours.
    o = {};
    // The options were reset first, so Lire is gone too. With no sources passed either, the
    // currency column is off here.
    o.bloccata = true;
    g = RigheGestionePrezzi(TabellaDiVoci({{"A.1", "T1", "10"}}), {}, false, {}, {}, o);
    EXPECT_FALSE(g.colonnaValuta);
    for (int c = 1; c < ColonneGestionePrezzi; ++c)
        EXPECT_EQ(g.righe.first().colori.at(c), ColoreCellaPrezzi::Fissa) << c;
}

TEST(PrezziLavoro, NullaDaMostrare)
{
    // A table without rows gives its own message even with the archive at hand. A table that has
    // rows, but none with a price list, gives the other one.
    EXPECT_EQ(RigheGestionePrezzi(TabellaVoci(), {}, true, TestoArchivioNp, {}, {}).messaggio,
              MessaggiPrezziLavoro::NullaDaVisualizzare);
    const TabellaVoci senzaTariffa = TabellaDiVoci({{"Senza", "", "3"}});
    EXPECT_EQ(RigheGestionePrezzi(senzaTariffa, {}, false, {}, {}, {}).messaggio, MessaggiPrezziLavoro::NessunArticolo);
    // With the internal prices archive its articles show even when the bill uses none.
    const GrigliaPrezziLavoro g = RigheGestionePrezzi(senzaTariffa, {}, true, TestoArchivioNp, Fonti(), {});
    EXPECT_TRUE(g.messaggio.isEmpty());
    // The two rows come from the archive, which stops giving articles before the percentage one.
    EXPECT_EQ(g.righe.size(), 2);
}
