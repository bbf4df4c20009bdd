/*
 * Runs MotoreComputo over small bills and checks how it chooses an item's price, how the unit
 * turns price and quantity into an amount, and how amounts add up to chapter totals and running
 * amounts. A test fills a ComputoProva with chapters, articles and rows, closes it, and gives its
 * sheet and item table to an engine. The engine writes its results into those same two objects,
 * where the checks read them. The two table-driven recalculation tests work out the expected cells
 * with a second engine on the same bill. Contract, tariffs and corrected articles are program-wide
 * state, set before the engine works.
 */
#include "MotoreProva.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// Price lists raise their own prices by 10 %.
ContestoCalcolo ConIncremento()
{
    ContestoCalcolo c = ComputoProva::Contesto();
    // Replaces the context's price adjustment. Both kinds of price are rounded to 2 decimals, but
    // the raise applies when listino is true: 100 becomes 110 as a list price, while 3.14159265
    // outside a list becomes just 3.14.
    c.adeguaPrezzo = [](const QString&, double prezzo, bool listino) {
        return ArrotondaLontano(listino ? prezzo * 1.1 : prezzo, 2);
    };
    return c;
}

} // namespace

TEST(ImportiArticolo, PrezzoAdottato)
{
    // The tariff price pt and the corrected price pu are texts as they stand in the item; the
    // contract price puc is already a number, where 0 means none. The call gives two results:
    // atteso is the value returned, prz the text left in the item's price cell.
    struct Caso {
        const char* nome;
        bool variante;
        bool offerta;
        QString pt, pu;
        double puc;
        QString um;
        double atteso;
        QString prz;
    };
    // Order of choice: a variant under a unit-price offer takes the contract price if it is not 0,
    // otherwise the raised list price, passing over the corrected 95. Outside that case a filled
    // corrected price wins and is not raised. With neither, the list price is raised after its
    // leading asterisk is dropped. Percentages are neither raised nor padded to two decimals, so
    // 12.5 stays 12.5.
    const Caso casi[] = {
        {"variante a prezzi unitari: contratto", true, true, "100", "95", 90, "m3", 90, "90.00"},
        {"variante a prezzi unitari: contratto nullo", true, true, "100", "95", 0, "m3", 110, "110.00"},
        {"progetto: prezzo corretto", false, false, "100", "95", 90, "m3", 95, "95.00"},
        {"progetto: prezzo di listino con incremento", false, false, "*100", "", 0, "m3", 110, "110.00"},
        {"variante senza offerta: corretto", true, false, "100", "95", 90, "m3", 95, "95.00"},
        {"percentuale: non adeguata", false, false, "12.5", "", 0, "%", 12.5, "12.5"},
        {"percentuale sulla quantità: non adeguata", false, false, "250", "", 0, "%%", 250, "250"},
    };
    for (const Caso& c : casi) {
        ComputoProva p;
        p.Capitolo("Scavi");
        p.Articolo();
        p.Chiude();
        ContestoCalcolo ctx = ConIncremento();
        ctx.variante = c.variante;
        ctx.offertaPrezziUnitari = c.offerta;
        MotoreComputo m(p.foglio, p.voci, ctx);
        EXPECT_DOUBLE_EQ(m.PrezzoAdottato(1, c.pt, c.pu, c.puc, c.um), c.atteso) << c.nome;
        // Besides returning the price, the call writes it into the item given as first argument.
        // Later tests pass 0 there when they want the value without touching the item they are
        // checking.
        EXPECT_EQ(p.Voce(1, ColPrezzo), c.prz) << c.nome;
    }
}

TEST(ImportiArticolo, PrezzoDaiPrezzariDelLavoro)
{
    // The rule through the program's own price lookups: a variant under a unit-price offer with
    // contract price 0 takes the list price raised by the list's increment in the work.
    const QString cartella = CartellaProva() + "/Incremento_Vlm";
    ImpostaDidascaliaComputo(1, cartella + "/Variante01");
    // Kind of offer and variant are not set by hand in this test: the context has to find both in
    // the program state, so the state must be complete before DalloStato reads it.
    ContrattoLavoro.Gara = TipoGara::OffertaPrezziUnitari;
    ValutaLavoro = ValutaEuro;
    TariffeLavoro.Ridimensiona(1);
    // First tariff of bill 1: row 0 holds the currency, row 1 the name, which must match the
    // tariff of the item, and row 2 the percentage added to its prices.
    TariffeLavoro(0, 1, 1) = ValutaEuro;
    TariffeLavoro(1, 1, 1) = "T1";
    TariffeLavoro(2, 1, 1) = "10";
    double i = 0, f = 0;
    FattoreValuta(i, true, f);
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo();
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ContestoCalcolo::DalloStato(1));
    EXPECT_TRUE(m.ctx.variante);
    // Contract price 0 falls back to the list price, 100 raised by 10 % to 110; the corrected 95
    // is not considered. The next call has a contract price of 90, which is taken without any
    // raise.
    EXPECT_DOUBLE_EQ(m.PrezzoAdottato(1, "100", "95", 0, "m3"), 110);
    EXPECT_DOUBLE_EQ(m.PrezzoAdottato(1, "100", "95", 90, "m3"), 90);
    // The contract belongs to the whole program, so it goes back to its defaults; otherwise later
    // tests that build their context from the state would still find a unit-price offer.
    ContrattoLavoro = DatiContratto{};
}

TEST(ImportiArticolo, ImportiPerUnita)
{
    struct Caso {
        const char* nome;
        QString um, pt, quantita;
        QString tp;
    };
    // "%%" divides by 100: 250 × 3 / 100 = 7.50. The ordinary unit shows that the quantity is
    // rounded as its cell shows it before it is multiplied: 123.456 is written 123.46, and 123.46
    // × 45.10 = 5568.046 gives 5568.05, whereas the full quantity would give 5567.87. "%" takes
    // its share of the reference article's price, 10.015, times 4.
    const Caso casi[] = {
        {"percentuale sulla quantità", "%%", "10", "50", "5.00"},
        {"percentuale sulla quantità, decimali", "%%", "250", "3", "7.50"},
        {"unità ordinaria: sulla quantità come scritta", "m3", "45.10", "123.456", "5568.05"},
        {"percentuale di un altro articolo", "%", "12.5", "4", "40.06"},
    };
    for (const Caso& c : casi) {
        ComputoProva p;
        p.Capitolo("Scavi");
        ArticoloProva a;
        a.um = c.um;
        a.pt = c.pt;
        a.rif = "B.7";
        a.umrif = "m2";
        p.Articolo(a);
        p.Quantita(c.quantita);
        p.Chiude();
        // The reference list goes in pairs of entries: the first holds code and tariff, the second
        // unit and price, separated by tabs. The article finds its pair through a.rif.
        p.foglio.ListaRif = {"B.7\tT1", "m2\t80.1234"};
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.NuovoRicalcolo(0);
        // Row 1 of the chapter is the article's code row and row 2 its quantity, so confirming row
        // 2 is what carries the quantity through to the amount.
        m.ConfermaRigo(1, 2);
        EXPECT_EQ(p.Voce(1, ColImporto), c.tp) << c.nome;
        EXPECT_TRUE(m.segnalazioni.isEmpty()) << c.nome;
    }
    ComputoProva p;
    p.Capitolo("Scavi");
    ArticoloProva a;
    a.um = "%";
    a.pt = "12.5";
    a.rif = "B.7";
    p.Articolo(a);
    p.Chiude();
    p.foglio.ListaRif = {"B.7\tT1", "m2\t80.1234"};
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    QString codice, unita;
    // 12.5 % of 80.1234 would be 10.015425; the price comes back already rounded to 10.015. The
    // two optional pointers receive code joined with tariff, and the unit of the reference
    // article.
    EXPECT_DOUBLE_EQ(m.CalcolaPrezzoDiRiferimento(1, 12.5, &codice, &unita), 10.015);
    EXPECT_EQ(codice, "B.7T1");
    EXPECT_EQ(unita, "m2");
    // An article of reference nobody can find gives a zero price, and the user is told.
    p.foglio.ListaRif.clear();
    EXPECT_EQ(m.CalcolaPrezzoDiRiferimento(1, 12.5), 0);
    // The successful call before left no report, so this one must be the first. The check is an
    // ASSERT because first() on an empty list is not allowed.
    ASSERT_EQ(m.segnalazioni.size(), 1);
    EXPECT_TRUE(m.segnalazioni.first().testo.contains("B.7"));
}

// Confirming the same row twice must replace the item's earlier contribution, not add to it. The
// first change gives 2 × 4 = 8 and an amount of 80, the second 2 × 5.5 = 11 and 110. If the 80
// stayed in, the chapter would show 263.30 instead of 110 + 73.30 = 183.30.
TEST(ImportiArticolo, AggiornareDueVolteLaQuantita)
{
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo();
    p.Misura("2", "3");
    p.Articolo({"A.2", "m2", "7.33"});
    p.Misura("", "10");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    // Opening totals and a full recalculation give the bill consistent amounts first: the
    // confirmations below change article 1, while the 73.30 of article 2 has to be in the totals
    // already.
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    p.Rigo(1, 2).ImpostaCella(3, QStringLiteral("4"));
    m.ConfermaRigo(1, 2);
    p.Rigo(1, 2).ImpostaCella(3, QStringLiteral("5.5"));
    m.ConfermaRigo(1, 2);
    EXPECT_EQ(p.Voce(1, ColQuantita), "11.00");
    EXPECT_EQ(p.Voce(1, ColImporto), "110.00");
    EXPECT_EQ(p.Voce(2, ColImporto), "73.30");
    EXPECT_DOUBLE_EQ(p.foglio.TotaliCapitolo.at(1), 183.3);
    // Running amounts carry on from item to item, so a change to article 1 must also move the one
    // of article 2, whose own amount stays the same.
    EXPECT_EQ(p.Voce(1, ColProgressivo), "110.00");
    EXPECT_EQ(p.Voce(2, ColProgressivo), "183.30");
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 183.3);
}

TEST(ImportiArticolo, NuovoRicalcoloDelleVoci)
{
    ComputoProva p;
    p.Capitolo("Primo");
    p.Articolo({"A.1", "m3", "10"});
    // A price that is not a number: the item counts as zero in the chapter total, and the
    // recalculation reports the field by its name, pt.
    p.Articolo({"A.2", "m3", "abc"});
    p.Capitolo("Vuoto");
    p.Capitolo("Terzo");
    p.Articolo({"A.3", "m3", "2"});
    p.Chiude();
    p.voci.ImpostaCella(1, ColQuantita, "3");
    p.voci.ImpostaCella(3, ColQuantita, "4");
    // An item whose chapter does not exist is kept and reported, never dropped.
    QStringList fuori(NumeroColonneVoci);
    // Chapter 9 is beyond the three that exist. At 1 × 1000 the item would be plain to see in the
    // total if it were counted by mistake.
    fuori[ColCapitolo] = "9";
    fuori[ColQuantita] = "1";
    fuori[ColPrezzoTariffa] = "1000";
    p.voci.AggiungeRiga(fuori);
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.NuovoRicalcolo(0);
    // Both lists are indexed by chapter number, with entry 0 as a filler. An empty chapter repeats
    // the last item of the one before, so chapter 2 also says 2 and chapter 3 starts at item 3.
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, (QList<int>{0, 2, 2, 3}));
    EXPECT_EQ(p.foglio.TotaliCapitolo, (QList<double>{0, 30, 0, 8}));
    // 3 × 10 plus 4 × 2. The bill total leaves out the 1000 of the item without a chapter, though
    // its row is still in the table: row 0, three items and the stray one make 5.
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 38);
    EXPECT_EQ(p.voci.Righe(), 5);
    ASSERT_EQ(m.segnalazioni.size(), 2);
    EXPECT_TRUE(m.segnalazioni.at(0).testo.contains("«pt»"));
    EXPECT_EQ(m.segnalazioni.at(1).voce, 4);
    EXPECT_EQ(p.Voce(3, ColNumero), "   3");

    // One chapter alone: the others are left as they are.
    p.voci.ImpostaCella(3, ColQuantita, "5");
    // The argument is a chapter number, and 0 stands for the whole bill. Chapter 3 becomes 5 × 2 =
    // 10, and the bill total follows from 38 to 40 with chapter 1 still counted at its earlier 30.
    m.NuovoRicalcolo(3);
    EXPECT_EQ(p.foglio.TotaliCapitolo, (QList<double>{0, 30, 0, 10}));
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 40);
}

TEST(ImportiArticolo, RicalcoloComeIlPrezzoAdottato)
{
    // The recalculation reads the items in place: each item's price, amount, number and
    // reports must be those of the adopted price worked out on its texts.
    struct Voce {
        QString ta, um, pt, pu, puc, qt;
        const char* segnalato; // the field reported as not a number ("" none)
    };
    // One item per row, so the order of this table gives the item numbers. A comma, an exponent or
    // a trailing letter makes a number unreadable: "12,5", "1e3" and "9x" are expected to be
    // reported. The unreadable contract price "1.2.3" expects no report.
    const Voce voci[] = {
        {"T1", "m3", " *100 ", "", "", " 3.5 ", ""},
        {"T1", "m3", "100", "95", " ", "2", ""},
        {"T1", "m3", "100", "  ", "90", "2", ""},
        {"", "m3", "  80 ", "", "", "1.25", ""},
        {"T1", "%%", "250", "", "", "3", ""},
        {"T1", "%", "12.5", "", "", "4", ""},
        {"T1", "m3", "45.10", "", "", "-2.5", ""},
        {"T1", "m3", "12,5", "", "", "2", "pt"},
        {"T1", "m3", "10", "", "", "1e3", "qt"},
        {"T1", "m2", "10", "9x", "", "2", "pu"},
        // Negative, zero and long prices and quantities, with no tariff (rounded only) too.
        {"T1", "m3", "-45.555", "", "", "3", ""},
        {"T1", "m3", "0", "", "", "2", ""},
        {"T1", "m3", "12.345678", "", "", "0", ""},
        {"T1", "m3", "1234567.891", "7.005", "", "-0.0001", ""},
        {"", "m3", "3.14159265", "", "", "2.5", ""},
        {"", "m3", "-0.004", "", "", "1", ""},
        {"T1", "%%", "0.123456789", "", "", "7.77", ""},
        // Quantities and contract prices read in the same pass as their check: bare points,
        // signs, many digits, digits of another script.
        {"T1", "m3", "10", "", "", "+.5", ""},
        {"T1", "m3", "10", "", "", "7.", ""},
        {"T1", "m3", "10.01", "", "", "-0.000123456789", ""},
        {"T1", "m3", "10.01", "", "", "1234567.123456789", ""},
        {"T1", "m3", "10", "", "", "0.1000000000000000000000000001", ""},
        {"T1", "m3", "10", "", "", "٣", ""},
        {"T1", "m3", "100", "", "  12.345 ", "2", ""},
        {"T1", "m3", "100", "", "-3.5", "2", ""},
        {"T1", "m3", "100", "", "1.2.3", "2", ""},
        // Corrected prices read with their check: blanks around them, a zero that still counts,
        // an invalid one.
        {"T1", "m3", "100", " 95.5 ", "", "2", ""},
        {"T1", "m3", "100", "0", "", "2", ""},
        {"T1", "m3", "100", " -7.25", "", "2", ""},
        {"T1", "m3", "100", " 9x ", "", "2", "pu"},
        {"", "m3", "*", "", "", "2", ""},
    };
    // The same items are priced twice, first as a plain project and then as a variant under a
    // unit-price offer, which brings the contract prices into play. Each pass builds a new bill
    // because the recalculation overwrites cells.
    for (const bool offerta : {false, true}) {
        ComputoProva p;
        p.Capitolo("Scavi");
        for (const Voce& v : voci) {
            ArticoloProva a("A.1", v.um, v.pt, v.pu, v.puc, v.ta);
            a.rif = "B.7";
            p.Articolo(a);
        }
        p.Chiude();
        p.foglio.ListaRif = {"B.7\tT1", "m2\t80.1234"};
        // Row 0 of the item table is not an item, hence the shift by one against the array.
        // Quantities are set directly in the cells so that blanks, signs and odd digits reach the
        // recalculation exactly as typed.
        for (int i = 1; i < p.voci.Righe(); ++i)
            p.voci.ImpostaCella(i, ColQuantita, voci[i - 1].qt);
        ContestoCalcolo ctx = ConIncremento();
        ctx.variante = ctx.offertaPrezziUnitari = offerta;
        MotoreComputo m(p.foglio, p.voci, ctx);
        m.NuovoRicalcolo(0);

        // A separate engine works out the expected values, so that reports raised by its own calls
        // do not mix with those of m, which are compared below.
        MotoreComputo atteso(p.foglio, p.voci, ctx);
        QStringList segnalati;
        double totale = 0;
        for (int i = 1; i < p.voci.Righe(); ++i) {
            const Voce& v = voci[i - 1];
            const QString pt = TrimSpazi(v.pt);
            const QString listino = pt.startsWith('*') ? pt.mid(1) : pt;
            // An item of no tariff has nothing to correct: its own price stands in for both the
            // corrected and the contract price, so "  80 " is adopted as 80 in both passes,
            // whatever the offer.
            const QString pu = v.ta.isEmpty() ? listino : v.pu;
            const QString puc = v.ta.isEmpty() ? listino : v.puc;
            // Item 0 is passed on purpose: with i the call would write the expected price into the
            // very cell checked below, and the comparison would prove nothing.
            const double adottato = atteso.PrezzoAdottato(0, pt, pu, ValNumero(puc), v.um, v.ta);
            const bool percento = v.um.startsWith('%');
            const QString prz = percento ? NumeroGenerale(adottato) : atteso.TestoImporto(adottato);
            const QString nome = QStringLiteral("voce %1%2").arg(i).arg(offerta ? " offerta" : "");
            EXPECT_EQ(p.Voce(i, ColPrezzo), prz) << nome.toStdString();
            // The amount starts from the price as written in its cell, not from the unrounded
            // value, so that what the bill shows multiplies out. First item: 110.00 × 3.5 =
            // 385.00.
            double prezzo = ValNumero(prz);
            if (v.um == "%")
                prezzo = atteso.CalcolaPrezzoDiRiferimento(i, prezzo);
            const double importo = prezzo * ValNumero(TrimSpazi(v.qt)) / (v.um == "%%" ? 100 : 1);
            EXPECT_EQ(p.Voce(i, ColImporto), atteso.TestoImporto(atteso.ImportoArrotondato(importo)))
                << nome.toStdString();
            // The chapter total adds amounts already rounded one by one; rounding the sum at the
            // end could differ by some cents.
            totale += atteso.ImportoArrotondato(importo);
            EXPECT_EQ(p.Voce(i, ColNumero), QString::number(i).rightJustified(4)) << nome.toStdString();
            // The same reports are expected in both passes: an unreadable corrected price is
            // reported even under the offer, where the adopted price does not depend on it.
            if (*v.segnalato)
                segnalati << QStringLiteral("%1 «%2»").arg(i).arg(v.segnalato);
        }
        // Turns the reports into "item «field»" texts in the order they were raised. Lists are
        // compared whole, so a missing, doubled or misplaced report fails the test.
        QStringList riportati;
        for (const Segnalazione& s : std::as_const(m.segnalazioni)) {
            for (const char* campo : {"pt", "pu", "qt"}) {
                if (s.testo.contains(QStringLiteral("«%1»").arg(campo)))
                    riportati << QStringLiteral("%1 «%2»").arg(s.voce).arg(campo);
            }
        }
        EXPECT_EQ(riportati, segnalati) << offerta;
        EXPECT_DOUBLE_EQ(p.foglio.TotaliCapitolo.value(1), totale) << offerta;
        EXPECT_TRUE(m.segnalazioni.isEmpty() || m.segnalazioni.first().testo.contains("12,5"));
    }
}

TEST(ImportiArticolo, ArticoliCorrettiNelRicalcolo)
{
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo({"A.1", "m3", "*10", "8"});
    p.Articolo({"A.2", "m3", "*10", "8", "7"});
    p.Articolo({"B.1", "m3", "10", "8", "", "Prezzi Interni"});
    p.Chiude();
    // The first entry is the key line, tariff and code closed by a separator; the next is the
    // record of that article. With A.1 alone listed, A.2 has lost its backing.
    ListaCorretti(1) = {"T1A.1" + QString(Segno::Separatore2), "A.1\t\tm3\t8\t\tT1\t\t\t\t\t"};
    ContestoCalcolo ctx = ComputoProva::Contesto();
    ctx.applicaCorretti = true;
    MotoreComputo m(p.foglio, p.voci, ctx);
    m.NuovoRicalcolo(0);
    // Listed: kept. Not listed any more: its corrections go. Internal prices: not concerned.
    EXPECT_EQ(p.Voce(1, ColPrezzoCorretto), "8");
    EXPECT_EQ(p.Voce(1, ColPrezzo), "8.00");
    EXPECT_EQ(p.Voce(2, ColPrezzoCorretto), "");
    EXPECT_EQ(p.Voce(2, ColPrezzoContratto), "");
    // With both corrections gone, the price goes back to the list price 10, without its asterisk,
    // rather than staying at the corrected 8.
    EXPECT_EQ(p.Voce(2, ColPrezzo), "10.00");
    EXPECT_EQ(p.Voce(3, ColPrezzoCorretto), "8");
}

TEST(ImportiArticolo, ArticoliCorrettiNelRicalcoloSenzaLista)
{
    // No corrected article recorded (no list, or its key line alone): every item of a price list
    // loses all six corrected cells; internal prices, lump-sum works and items of no list keep
    // theirs. Price lists alternate, so that each change of list is seen.
    const QStringList liste[] = {{}, {"T1A.1" + QString(Segno::Separatore2)}};
    const QStringList ordini[] = {
        {"T1", "T1", Archivi::PrezziInterni, "", "T1", Archivi::CorpiDopera, "T2", Archivi::PrezziInterni, "T2"},
        {"", "", "T2", Archivi::CorpiDopera, Archivi::CorpiDopera, "T1", "", Archivi::PrezziInterni, "T1"},
    };
    for (const QStringList& lista : liste) {
        for (const QStringList& tariffe : ordini) {
            ComputoProva p;
            p.Capitolo("Scavi");
            for (const QString& ta : tariffe)
                p.Articolo({"A.1", "m3", "*10", "8", "7", ta});
            p.Chiude();
            // Each of the other four cells gets its own column number as text, so a cell emptied
            // by mistake or swapped with another shows up.
            for (int voce = 1; voce <= tariffe.size(); ++voce) {
                for (ColonnaVoce c : {ColNuovoPrezzo, ColTestoRidotto, ColManodopera, ColSicurezza})
                    p.voci.ImpostaCella(voce, c, QString::number(c));
            }
            ListaCorretti(1) = lista;
            ContestoCalcolo ctx = ComputoProva::Contesto();
            ctx.applicaCorretti = true;
            MotoreComputo m(p.foglio, p.voci, ctx);
            m.NuovoRicalcolo(0);
            for (int voce = 1; voce <= tariffe.size(); ++voce) {
                const QString& ta = tariffe.at(voce - 1);
                // The corrections go just when the item belongs to a price list: an empty tariff,
                // internal prices and lump-sum works are spared.
                const bool tolte = !ta.isEmpty() && ta != Archivi::PrezziInterni && ta != Archivi::CorpiDopera;
                const std::string nome =
                    QStringLiteral("lista %1 voce %2 (%3)").arg(lista.size()).arg(voce).arg(ta).toStdString();
                EXPECT_EQ(p.Voce(voce, ColPrezzoCorretto), tolte ? "" : "8") << nome;
                EXPECT_EQ(p.Voce(voce, ColPrezzoContratto), tolte ? "" : "7") << nome;
                for (ColonnaVoce c : {ColNuovoPrezzo, ColTestoRidotto, ColManodopera, ColSicurezza})
                    EXPECT_EQ(p.Voce(voce, c), tolte ? QString() : QString::number(c)) << nome << " " << c;
                // An item of no list keeps its corrected 8 in the cell but is still priced at
                // 10.00, because without a tariff its own price is adopted. Spared items with a
                // tariff are priced at 8.00.
                EXPECT_EQ(p.Voce(voce, ColPrezzo), tolte || ta.isEmpty() ? "10.00" : "8.00") << nome;
            }
            // The list of corrected articles outlives the bill, so it is emptied before the next
            // combination and the next test.
            ListaCorretti(1).clear();
        }
    }
}

TEST(ImportiArticolo, NumeriEUnitaDegliArticoli)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1", "m3"});
    p.Quantita("3");
    p.Misura("2", "3");
    p.Articolo({"A.2", "%", "10"});
    p.Quantita("4");
    p.Capitolo("Due");
    p.Articolo({"B.1", "mq"});
    p.Chiude();
    // A statement numbered from 5: the first code row shows 5, the first item's column 0 too.
    p.foglio.testata.MarcaSalFittizio = "SF5";
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    p.foglio.CapitoloAttivo = 1;
    m.RinumeraArticoli(0);
    EXPECT_EQ(p.Rigo(1, 1).Testo(0), QString("5").leftJustified(30) + Segno::Marcatore);
    EXPECT_EQ(p.Voce(1, ColNumero), "   5");
    // Item 2 stores the row of its code within the chapter: article 1 takes row 1 for its code and
    // rows 2 and 3 for its quantities, so A.2 starts at row 4.
    EXPECT_EQ(p.Voce(2, ColRigoCodice), "4");
    EXPECT_EQ(p.Rigo(2, 1).Testo(0).left(5), "3    ");
    // Two articles more in chapter 1: the following chapters move on.
    m.RinumeraArticoli(2);
    // The boundary of chapter 1 is left at 2; those after it move, here from 3 to 5.
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, (QList<int>{0, 2, 5}));
    EXPECT_EQ(p.Rigo(2, 1).Testo(0).left(5), "7    ");

    EXPECT_EQ(m.UnitaRigo(1), "m3");
    EXPECT_EQ(m.UnitaRigo(2), "");
    m.AggiornaUnitaArticolo(1);
    // Of the two rows below the code, the unit goes to row 2; row 3 must stay blank.
    EXPECT_EQ(p.Rigo(1, 2).Testo(5), "m3");
    EXPECT_EQ(p.Rigo(1, 3).Testo(5), "");

    // One euro is 1936.27 lire. The conversions divide or multiply, hence the small tolerance;
    // equal currencies must give back the very same number.
    EXPECT_NEAR(ConverteInValuta(1936.27, ValutaLire, ValutaEuro), 1, 1e-12);
    EXPECT_NEAR(ConverteInValuta(100, ValutaEuro, ValutaLire), 193627, 1e-9);
    EXPECT_EQ(ConverteInValuta(100, ValutaEuro, ValutaEuro), 100);
}

TEST(ImportiArticolo, RicalcoloRiscriveSoloINumeriDellaRiga)
{
    // The recalculation writes each item's number, price and amount in one pass over its row:
    // the old texts of those cells longer, shorter, empty or already right, the other cells
    // (the last column too) full, a number and a running amount waiting. Every other cell must
    // stay as it was, and the three must read as the adopted price gives them.
    struct Voce {
        QString um, pt, qt, numero, prz, tp;
    };
    // The last three texts of each item are what its cells hold before the recalculation, chosen
    // to differ in length from the results: item 2 is already right, item 3 has far longer ones,
    // and item 7, with no price or quantity, must lose its old amount of 1.00.
    const Voce voci[] = {
        {"m3", "12.5", "3", "", "", ""},
        {"m3", "7", "2", "   2", "7.00", "14.00"},
        {"m2", "1234567.891", "1000", "123456789", "999999999999.99", "0"},
        {"%%", "250", "3", "4", "250", "7.50"},
        {"%", "12.5", "4", "  5", "12.5", "100000000.00"},
        {"kg", "0.5", "0.001", "   6   ", "0.500000000", ""},
        {"m3", "", "", "7", "", "1.00"},
    };
    ComputoProva p;
    p.Capitolo("Scavi");
    for (const Voce& v : voci) {
        ArticoloProva a("A.1", v.um, v.pt, "", "", "T1");
        a.rif = "B.7";
        p.Articolo(a);
    }
    p.Chiude();
    p.foglio.ListaRif = {"B.7\tT1", "m2\t80.1234"};
    QList<QStringList> prima;
    // An empty entry for row 0, so that prima can be read by item number.
    prima << QStringList();
    for (int i = 1; i < p.voci.Righe(); ++i) {
        const Voce& v = voci[i - 1];
        // Texts repeated i times give neighbouring cells a different length in each row, so an
        // error in moving cell boundaries would spoil one of them.
        for (const int c : {ColNota, ColTesto, ColTestoRidotto, ColManodopera, ColChiave})
            p.voci.ImpostaCella(i, c, QStringLiteral("cella %1 di %2").arg(c).arg(i).repeated(i));
        p.voci.ImpostaCella(i, ColQuantita, v.qt);
        p.voci.ImpostaCella(i, ColNumero, v.numero);
        p.voci.ImpostaCella(i, ColPrezzo, v.prz);
        p.voci.ImpostaCella(i, ColImporto, v.tp);
        prima << p.voci.Riga(i);
    }
    // Both writes come after the rows were copied: the number and code row of item 2 are therefore
    // corrected by hand in prima, while the running amount of item 3 must be replaced by the
    // recalculation.
    p.voci.ImpostaNumeroVoce(2, 99, 7);
    p.voci.ImpostaProgressivoVoce(3, 12345.678, 2);
    prima[2][ColNumero] = "  99";
    prima[2][ColRigoCodice] = "7";
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    MotoreComputo atteso(p.foglio, p.voci, ComputoProva::Contesto());
    // The second round starts from cells that are already right and must leave them the same.
    for (int giro = 0; giro < 2; ++giro) {
        m.NuovoRicalcolo(0);
        double totale = 0;
        for (int i = 1; i < p.voci.Righe(); ++i) {
            const Voce& v = voci[i - 1];
            const std::string nome = QStringLiteral("giro %1 voce %2").arg(giro).arg(i).toStdString();
            const QStringList riga = p.voci.Riga(i);
            for (int c = 0; c < NumeroColonneVoci; ++c) {
                if (c != ColNumero && c != ColPrezzo && c != ColImporto && c != ColProgressivo) {
                    EXPECT_EQ(riga.at(c), prima.at(i).at(c)) << nome << " colonna " << c;
                }
            }
            const double adottato = atteso.PrezzoAdottato(0, v.pt, QString(), 0, v.um, "T1");
            const QString prz = v.um.startsWith('%') ? NumeroGenerale(adottato) : atteso.TestoImporto(adottato);
            EXPECT_EQ(riga.at(ColPrezzo), prz) << nome;
            double prezzo = ValNumero(prz);
            if (v.um == "%")
                prezzo = atteso.CalcolaPrezzoDiRiferimento(i, prezzo);
            const double importo = atteso.ImportoArrotondato(prezzo * ValNumero(v.qt) / (v.um == "%%" ? 100 : 1));
            EXPECT_EQ(riga.at(ColImporto), atteso.TestoImporto(importo)) << nome;
            EXPECT_EQ(riga.at(ColNumero), QString::number(i).rightJustified(4)) << nome;
            // Running amounts add the rounded amounts in item order: 12.50 × 3 = 37.50 for item 1,
            // then 51.50 after the 14.00 of item 2.
            totale += importo;
            EXPECT_EQ(riga.at(ColProgressivo), atteso.TestoImporto(totale)) << nome;
            // The row read as one text must match its cells joined by tabs, which shows that the
            // cell boundaries still fit after texts grew or shrank.
            EXPECT_EQ(p.voci.TestoRiga(i), riga.join('\t')) << nome;
            EXPECT_DOUBLE_EQ(p.voci.NumeroCellaVoce(i, ColImporto), importo) << nome;
        }
        EXPECT_DOUBLE_EQ(p.foglio.TotaliCapitolo.value(1), totale);
    }
}
