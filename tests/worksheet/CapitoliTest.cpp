/*
 * Checks how a bill of quantities adds up its chapters and presents them as totals, reports,
 * tables, labels and panels. Each test builds a small bill, hands its sheet and items to a
 * MotoreComputo, and calls CalcolaTotaliApertura and then RicalcolaSub before reading amounts. The
 * bill's total, extra amount and modified flag live outside the engine, reached by slot number,
 * and the tests use slot 1. An extra amount is text that may end in a tie such as "n°2/2", meaning
 * item 2 in chapter 2.
 */
#include "MotoreProva.h"
#include "core/ImportoNetto.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"

#include <gtest/gtest.h>

namespace {

// Two lump-sum chapters of 1000 and 500 and a measured one of 200.
ComputoProva Corpi()
{
    ComputoProva p;
    p.Capitolo("Corpo uno", true);
    p.Articolo({"C.1", "a corpo", "1000"});
    p.Quantita("1");
    p.Capitolo("Misure");
    p.Articolo({"M.1", "m3", "20"});
    p.Misura("", "10");
    p.Capitolo("Corpo due", true);
    p.Articolo({"C.2", "a corpo", "500"});
    p.Quantita("1");
    p.Chiude();
    return p;
}

} // namespace

// An extra amount counts in the lump-sum total only when tied to a lump-sum chapter: 1000 + 500 +
// 20 = 1520 in the first case. Tied to the measured chapter, or to nothing, it leaves 1500.
TEST(Capitoli, TotaliDeiCapitoliACorpo)
{
    struct Caso {
        const char* nome;
        QString extra;
        double corpi;
        QString totalePrimo;
    };
    const Caso casi[] = {
        {"importo extra legato a un articolo del primo", "20,00 n°1/1", 1520, "1020"},
        {"importo extra senza legame", "20,00", 1500, "1000"},
        {"importo extra legato al capitolo misurato", "20,00 n°2/2", 1500, "1000"},
    };
    for (const Caso& c : casi) {
        ComputoProva p = Corpi();
        ImportiExtra(1) = c.extra;
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        EXPECT_DOUBLE_EQ(m.LeggeSub(), c.corpi) << c.nome;
        EXPECT_EQ(m.TotaleSub(1), c.totalePrimo) << c.nome;
        // The bill's own total stays at 1000 + 200 + 500 in all three cases, because the extra
        // amount is kept apart from it.
        EXPECT_DOUBLE_EQ(ImportiComputo(1), 1700) << c.nome;
    }
    ComputoProva p = Corpi();
    ImportiExtra(1) = "20,00 n°2/2";
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    // Both ends of the range are included, and a tied extra goes with its chapter: 1000 + 200 + 20
    // = 1220.
    EXPECT_DOUBLE_EQ(m.TotSubPrecedenti(1, 2), 1220);
    // An end beyond the last chapter stops at the last one, so this is 220 + 500 = 720.
    EXPECT_DOUBLE_EQ(m.TotSubPrecedenti(2, 99), 720);
    // The point is the decimal separator, whatever the amount.
    ImportiExtra(1) = "0,25 n°2/2";
    // The new extra shows up without another recalculation, because TotaleSub reads the tie when
    // it is called.
    EXPECT_EQ(m.TotaleSub(2), "200.25");
}

TEST(Capitoli, RapportoDelRicalcolo)
{
    ComputoProva p = Corpi();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    EsitoRicalcoloSub e = m.RicalcolaSub(0, true, "€");
    // The items carried no quantity: the recalculation finds the right amounts and says so.
    EXPECT_TRUE(e.cambiato);
    EXPECT_EQ(e.rapporto,
              MessaggiMotore::RicalcoloEseguito
                  + "\tImporto prima dell'operazione\t = \r\n\tIMPORTO CORRETTO --->\t = €  1.700,00");
    // A recalculation that changes amounts marks the bill as modified with -1. The flag is cleared
    // here so that the second run can show that it leaves an unchanged bill unmarked.
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    StatiComputo(1).Modificato = 0;
    e = m.RicalcolaSub(0, true, "€");
    EXPECT_FALSE(e.cambiato);
    EXPECT_EQ(e.rapporto, MessaggiMotore::RicalcoloEseguito + MessaggiMotore::ImportiCorretti);
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    // One chapter alone: silent.
    p.Rigo(2, 2).ImpostaCella(3, QStringLiteral("11"));
    // The quantity is now 11, so chapter 2 comes to 11 x 20 = 220. Recalculating that chapter
    // alone still brings the whole bill to 1720, and the report stays empty even though one was
    // asked for.
    e = m.RicalcolaSub(2, true);
    EXPECT_TRUE(e.rapporto.isEmpty());
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 1720);
}

TEST(Capitoli, PannelliDeiTotali)
{
    ComputoProva p = Corpi();
    ImportiExtra(1) = "20,00";
    p.foglio.contesto.percorso = "/lavoro_Vlm/Progetto01";
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    const TotaliPannelli t = m.CalcolaTotaliSotto();
    EXPECT_DOUBLE_EQ(t.lordo, 1700);
    EXPECT_DOUBLE_EQ(t.extra, 20);
    EXPECT_DOUBLE_EQ(t.netto, 1700);
    // An untied extra is left out of lordo and netto, but the first and last panels include it:
    // 1700 + 20.
    EXPECT_EQ(t.pannelli, (QStringList{"1.720,00", "", "", "", "1.720,00"}));
}

TEST(Capitoli, TabellaEtichetteEArticoli)
{
    ComputoProva p;
    const QString nb(Segno::SeparatoreTitolo);
    p.Capitolo("Scavi");
    p.Articolo({"A.1", "m3", "10"});
    p.Misura("", "10");
    p.Capitolo("Murature", true);
    p.Articolo({"A.2", "m3", "5"});
    p.Misura("", "10");
    p.Chiude();
    // Group and sub-group titles: chapter 1 under G1/S1, chapter 2 under G2/S2.
    p.Rigo(1, 0).ImpostaCella(0, "G1" + nb + "/S1" + nb + "/Scavi" + Segno::FineTitolo + "010101");
    p.Rigo(2, 0).ImpostaCella(
        0, "G2" + nb + "/" + nb + "/Murature" + Segno::FineTitolo + "020001" + Segno::Corpo + "Parte A");
    ImportiExtra(1) = "20,00 n°2/2";
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    // The active chapter is the one that gets the "X" in the third column.
    p.foglio.CapitoloAttivo = 2;
    const QList<QStringList> t = m.TabellaCapitoli(0, true);
    // Each of the two chapters takes three rows, one each for group, sub-group and chapter, so
    // rows 0 to 5 hold them and free rows follow. The numbers in columns 4 to 6 come two digits at
    // a time in that same order.
    ASSERT_EQ(t.size(), 10);
    EXPECT_EQ(t.at(0), (QStringList{"", "", "", "", "01", "", "", "", "G1"}));
    EXPECT_EQ(t.at(1), (QStringList{"", "", "", "", "", "01", "", "", "      S1"}));
    EXPECT_EQ(t.at(2), (QStringList{"1", "100,00", "", "M", "", "", "01", "", "            Scavi"}));
    EXPECT_EQ(t.at(3).at(4), "02");
    EXPECT_EQ(t.at(4).at(5), "02");
    // 70,00 is 5 x 10 plus the 20,00 tied to item 2.
    EXPECT_EQ(t.at(5), (QStringList{"2", "70,00", "X", "C", "", "", "01", "Parte A", "            Murature"}));
    EXPECT_EQ(t.at(6), (QStringList{"0", "", "", "", nb, nb, "02", "", ""}));
    EXPECT_EQ(t.at(9).at(8), "Selezionare questo rigo per aggiungere in coda");
    EXPECT_EQ(m.TabellaCapitoli(1, false).at(9).at(8), "");

    // A fixed 7 units per character keeps the shortening of labels independent of installed fonts.
    auto larghezza = [](const QString& s) { return 7.0 * s.size(); };
    EXPECT_EQ(m.EtichetteCapitolo(1, larghezza), (QStringList{"1- a Misura ", "G1", "S1", "Scavi"}));
    EXPECT_EQ(m.EtichetteCapitolo(2, larghezza), (QStringList{"2- a Corpo ", "G2", " /", "Murature"}));
    p.Rigo(1, 0).ImpostaCella(0, QString(40, 'G') + nb + "/S1" + nb + "/" + Segno::FineTitolo + "010101");
    // Forty letters would take 280 units, so the title is cut to 17 letters and " ...". An empty
    // chapter title is shown as a slash.
    EXPECT_EQ(m.EtichetteCapitolo(1, larghezza),
              (QStringList{"1- a Misura ", " " + QString(17, 'G') + " ...", "S1", "/"}));

    const QList<QStringList> articoli = m.GrigliaSub(2);
    ASSERT_EQ(articoli.size(), 1);
    EXPECT_EQ(articoli.first().at(ColArticolo), "A.2");
    // The progressive number is blanked in this grid, and a chapter that does not exist gives an
    // empty grid rather than an error.
    EXPECT_EQ(articoli.first().at(ColProgressivo), "");
    EXPECT_TRUE(m.GrigliaSub(3).isEmpty());
}

TEST(Capitoli, ImportoExtraEPannelliDellArticolo)
{
    ComputoProva p = Corpi();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    QString messaggio;
    // Only the item is passed; its chapter is looked up to complete the tie.
    EXPECT_EQ(m.ComponeImportoExtra("1.500,00", 2, &messaggio), "1.500,00 n°2/2");
    EXPECT_TRUE(messaggio.isEmpty());
    // A zero amount gives empty text, with no tie left behind. Item 0 means no tie, while item 4,
    // beyond the three in the bill, keeps the amount but reports the missing item.
    EXPECT_EQ(m.ComponeImportoExtra("0", 2), "");
    EXPECT_EQ(m.ComponeImportoExtra("1.500,00", 0), "1.500,00");
    EXPECT_EQ(m.ComponeImportoExtra("1.500,00", 4, &messaggio), "1.500,00");
    EXPECT_EQ(messaggio, MessaggiMotore::ArticoloInesistente);
    // The tie as the totals read it.
    ImportiExtra(1) = "1.500,00 n°12/3";
    SlotCorrente = 1;
    // Reading a tie compares numbers only: item 12 is not in this bill, yet its amount is found,
    // and any other item gets zero.
    EXPECT_DOUBLE_EQ(ImportoExtra(12, 3), 1500);
    EXPECT_DOUBLE_EQ(ImportoExtra(11, 3), 0);

    ImportiExtra(1).clear();
    p.foglio.contesto.percorso = "/lavoro_Vlm/Progetto01";
    // The first panel is the running total up to this item, 1000 + 200; the 500 of the item after
    // it is left out.
    EXPECT_EQ(m.PannelliArticolo(2, 2), (QStringList{"1.200,00", "200,00", "M.1", "m3", "10.00", "20,00", "200,00"}));
    p.voci.ImpostaCella(1, ColUnita, "Acorpo");
    EXPECT_EQ(m.PannelliArticolo(1, 1).at(3), "a Corpo");
}
