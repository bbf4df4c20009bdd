// The work's price management grid edited without its window.

#include "MotoreProva.h"
#include "core/PostiComputo.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/file/ListeLavoro.h"
#include "worksheet/operazioni/ModificaPrezziLavoro.h"

#include <gtest/gtest.h>

namespace {

// Builds a grid row with all of its cells present, so a test can index any column. "=" in the
// project and contract columns means no price of its own, and the empty default for controllo
// means no percentage.
RigaPrezziLavoro RigaPrezzo(const QString& tariffa, const QString& codice, const QString& unita, const QString& listino,
                            const QString& controllo = QString())
{
    RigaPrezziLavoro r;
    r.celle = QStringList(ColonneGestionePrezzi);
    r.celle[ColonnaPrezzi::Tariffa] = tariffa;
    r.celle[ColonnaPrezzi::Codice] = codice;
    r.celle[ColonnaPrezzi::Unita] = unita;
    r.celle[ColonnaPrezzi::PrezzoTariffa] = listino;
    r.celle[ColonnaPrezzi::Progetto] = QStringLiteral("=");
    r.celle[ColonnaPrezzi::Contratto] = QStringLiteral("=");
    r.celle[ColonnaPrezzi::Controllo] = controllo;
    // The price-list column and the work's own column start equal, so a row left alone does not
    // count as corrected. An edit to Manodopera or Sicurezza is what makes them differ.
    r.celle[ColonnaPrezzi::ManodoperaTariffa] = r.celle[ColonnaPrezzi::Manodopera] = QStringLiteral("25.00");
    r.celle[ColonnaPrezzi::SicurezzaTariffa] = r.celle[ColonnaPrezzi::Sicurezza] = QStringLiteral("2.00");
    return r;
}

// The only choice is whether contract price and percentage may be typed. adegua hands the price
// back as it is, so the expected figures are plain arithmetic on the row's numbers.
RegolePrezziLavoro RegoleDiPrezzo(bool unitari)
{
    RegolePrezziLavoro r;
    r.opzioni.offertaPrezziUnitari = unitari;
    r.adegua = [](const QString&, double p) { return p; };
    return r;
}

} // namespace

// One row goes through all the steps, so each expectation depends on the cells left by the step
// before, and the order of the table matters.
TEST(ModificaPrezziLavoro, OffertaPrezziUnitari)
{
    const RegolePrezziLavoro r = RegoleDiPrezzo(true);
    RigaPrezziLavoro riga = RigaPrezzo("T1", "A.1", "m", "100,00");
    struct Passo {
        int colonna;
        QString digitato, progetto, controllo, contratto;
    };
    // Against 100, a contract price of 95 gives -5.000, and typing -10 gives 90,00. Raising the
    // project price to 120 keeps the 90 and recalculates the percentage: 90 / 120 is -25.000. A
    // percentage of 0 empties its cell and brings the contract to 120,00. Project 100 equals the
    // list price and turns back into "=", which leaves the contract 20.000 above it. Emptying the
    // contract price clears the percentage too.
    const Passo passi[] = {
        {ColonnaPrezzi::Contratto, "95", "=", "-5.000", "95,00"},
        {ColonnaPrezzi::Controllo, "-10", "=", "-10.000", "90,00"},
        {ColonnaPrezzi::Progetto, "120", "120,00", "-25.000", "90,00"},
        {ColonnaPrezzi::Controllo, "0", "120,00", "", "120,00"},
        {ColonnaPrezzi::Progetto, "100", "=", "20.000", "120,00"},
        {ColonnaPrezzi::Contratto, "", "=", "", "="},
    };
    for (const Passo& p : passi) {
        EXPECT_TRUE(ModificaCellaPrezzi(riga, p.colonna, p.digitato, r).isEmpty());
        EXPECT_EQ(riga.celle[ColonnaPrezzi::Progetto], p.progetto) << p.digitato.toStdString();
        EXPECT_EQ(riga.celle[ColonnaPrezzi::Controllo], p.controllo) << p.digitato.toStdString();
        EXPECT_EQ(riga.celle[ColonnaPrezzi::Contratto], p.contratto) << p.digitato.toStdString();
    }
}

// Without unit prices the percentage is given and the contract price follows the project price:
// 100 × 0.875 = 87,50, then 120 × 0.875 = 105,00.
TEST(ModificaPrezziLavoro, AltreGareENumeri)
{
    const RegolePrezziLavoro r = RegoleDiPrezzo(false);
    RigaPrezziLavoro riga = RigaPrezzo("T1", "A.1", "m", "100,00", "-12.5");
    ModificaCellaPrezzi(riga, ColonnaPrezzi::Progetto, "100", r);
    EXPECT_EQ(riga.celle[ColonnaPrezzi::Progetto], "=");
    EXPECT_EQ(riga.celle[ColonnaPrezzi::Contratto], "87,50");
    ModificaCellaPrezzi(riga, ColonnaPrezzi::Progetto, "120", r);
    EXPECT_EQ(riga.celle[ColonnaPrezzi::Contratto], "105,00");
    // Outside a unit-price tender the contract price and the percentage are not typed.
    ModificaCellaPrezzi(riga, ColonnaPrezzi::Contratto, "1", r);
    EXPECT_EQ(riga.celle[ColonnaPrezzi::Contratto], "105,00");
    // An article in percent keeps its contract price.
    RigaPrezziLavoro percento = RigaPrezzo("T1", "A.9", "% di A.1", "5.00", "-12.5");
    // The typed 6 comes back as 6.00 with a point, as in this row's list price, where the rows
    // priced 100,00 get a comma.
    ModificaCellaPrezzi(percento, ColonnaPrezzi::Progetto, "6", r);
    EXPECT_EQ(percento.celle[ColonnaPrezzi::Progetto], "6.00");
    EXPECT_EQ(percento.celle[ColonnaPrezzi::Contratto], "=");

    // An empty return means the edit was accepted; the number is padded to three digits.
    EXPECT_TRUE(ModificaCellaPrezzi(riga, ColonnaPrezzi::Np, "7", r).isEmpty());
    EXPECT_EQ(riga.celle[ColonnaPrezzi::Np], "007");
    ModificaCellaPrezzi(riga, ColonnaPrezzi::Manodopera, "30", r);
    EXPECT_EQ(riga.celle[ColonnaPrezzi::Manodopera], "30.00");
    // A price list whose name starts with this sign takes no new-price number: the edit returns
    // the message and the cell stays empty.
    RigaPrezziLavoro utente = RigaPrezzo(QStringLiteral("\u00A7Mia"), "X.1", "m", "1,00");
    EXPECT_EQ(ModificaCellaPrezzi(utente, ColonnaPrezzi::Np, "8", r), MessaggiGestionePrezzi::NpTariffaUtente);
    EXPECT_TRUE(utente.celle[ColonnaPrezzi::Np].isEmpty());
}

TEST(ModificaPrezziLavoro, RibassoUniformeENuoviPrezziRipetuti)
{
    // The percentage is written with at least three decimals: further digits are kept, trailing
    // zeros beyond the third are dropped.
    EXPECT_EQ(TestoRibassoUniforme("-5"), "-5.000");
    EXPECT_EQ(TestoRibassoUniforme("-5.1234"), "-5.1234");
    EXPECT_EQ(TestoRibassoUniforme("2.50000"), "2.500");

    const RegolePrezziLavoro r = RegoleDiPrezzo(true);
    GrigliaPrezziLavoro g;
    g.righe = {RigaPrezzo("T1", "A.1", "m", "100,00"), RigaPrezzo("T1", "A.2", "m", "40,00"),
               RigaPrezzo(Archivi::PrezziInterni, "Np007", "m", "")};
    // This row gets a project price different from its list price of 40, to show which of the two
    // the reduction starts from.
    g.righe[1].celle[ColonnaPrezzi::Progetto] = QStringLiteral("50,00");
    // The reduction applies to the project price where there is one: 50 × 0.95 = 47,50, not 38,00.
    // The third row has no price to reduce and keeps "=".
    RibassoUniforme(g, "-5", r);
    EXPECT_EQ(g.righe[0].celle[ColonnaPrezzi::Contratto], "95,00");
    EXPECT_EQ(g.righe[1].celle[ColonnaPrezzi::Contratto], "47,50");
    EXPECT_EQ(g.righe[1].celle[ColonnaPrezzi::Controllo], "-5.000");
    EXPECT_EQ(g.righe[2].celle[ColonnaPrezzi::Contratto], "=");
    // Zero removes the reduction: the contract returns to "=" rather than to a written 50,00, and
    // the percentage is emptied.
    RibassoUniforme(g, "0", r);
    EXPECT_EQ(g.righe[1].celle[ColonnaPrezzi::Contratto], "=");
    EXPECT_TRUE(g.righe[1].celle[ColonnaPrezzi::Controllo].isEmpty());

    EXPECT_TRUE(ControllaNuoviPrezzi(g).isEmpty());
    // The bare 7 clashes with the code Np007 of the third row, so numbers are compared in their
    // three-digit form. The index returned is that of the row holding the typed number.
    g.righe[0].celle[ColonnaPrezzi::Np] = QStringLiteral("7");
    int riga = -1;
    EXPECT_EQ(ControllaNuoviPrezzi(g, &riga), MessaggiGestionePrezzi::NumerazioneErrata("007"));
    EXPECT_EQ(riga, 0);
}

TEST(ModificaPrezziLavoro, CambiamentiEListaCorretti)
{
    RegolePrezziLavoro r = RegoleDiPrezzo(true);
    GrigliaPrezziLavoro g;
    g.righe = {RigaPrezzo("T1", "A.1", "m", "100,00"), RigaPrezzo("T1", "A.2", "m", "40,00"),
               RigaPrezzo("T1", "P.1", "% di A.1", "5.00"), RigaPrezzo(Archivi::PrezziInterni, "Np001", "m", "")};
    // A copy by value, which later edits of g.righe do not reach.
    const QList<RigaPrezziLavoro> istantanea = g.righe;
    EXPECT_FALSE(GrigliaCambiata(istantanea, g.righe));
    EXPECT_TRUE(ListaCorrettiDaGriglia(g, r).isEmpty());

    // Each of the first three rows is changed in a different way: prices, safety share, new-price
    // number. The fourth stays as it was and must give no entry.
    ModificaCellaPrezzi(g.righe[0], ColonnaPrezzi::Progetto, "120", r);
    ModificaCellaPrezzi(g.righe[0], ColonnaPrezzi::Contratto, "110", r);
    ModificaCellaPrezzi(g.righe[1], ColonnaPrezzi::Sicurezza, "3", r);
    g.righe[2].celle[ColonnaPrezzi::Np] = QStringLiteral("004");
    EXPECT_TRUE(GrigliaCambiata(istantanea, g.righe));
    // The list is flat, a key followed by its tab-separated record. Prices left at "=" are written
    // blank, 2.00 becomes 02.00, and "% di A.1" is split into the unit "%" and the code A.1, which
    // also ends the key.
    const QStringList lista = ListaCorrettiDaGriglia(g, r);
    const QString due(Segno::Separatore2);
    EXPECT_EQ(lista,
              QStringList({"T1A.1" + due, "A.1\t\tm\t120\t110\tT1\t\t25.00\t02.00\t\t", "T1A.2" + due,
                           "A.2\t\tm\t\t\tT1\t\t25.00\t03.00\t\t", "T1P.1" + due + "A.1",
                           "P.1\tNp004\t%\t\t\tT1\tA.1\t25.00\t02.00\t\t"}));
    QList<RigaPrezziLavoro> meno = g.righe;
    meno.removeLast();
    EXPECT_TRUE(GrigliaCambiata(istantanea, meno));

    // A work in Lire on a price list in euro records the price in euro.
    r.opzioni.valutaLavoro = QStringLiteral("Lire");
    r.valuta = [](const QString&) { return QStringLiteral("Euro"); };
    GrigliaPrezziLavoro lire;
    lire.righe = {RigaPrezzo("T1", "A.1", "m", "100,00")};
    // The point here separates thousands: 387254 lire at 1936.27 per euro make exactly 200.
    lire.righe[0].celle[ColonnaPrezzi::Progetto] = QStringLiteral("387.254");
    EXPECT_EQ(ListaCorrettiDaGriglia(lire, r).value(1), "A.1\t\tm\t200\t\tT1\t\t25.00\t02.00\t\t");
}

TEST(ModificaPrezziLavoro, IlComputoSegueLaLista)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1"), QStringLiteral("m"), QStringLiteral("10")});
    p.Misura("", "2");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.RicalcolaSub(0, false);
    m.NuovoRicalcolo(0);
    ASSERT_EQ(p.Voce(1, ColImporto), "20.00");
    // The state is cleared after the first calculation, so the Modificato checked below can only
    // come from applying the list.
    StatiComputo(1) = {};
    // The record carries a project price of 12 and no contract price; the quantity of 2 then gives
    // 24.00 in place of 20.00.
    ApplicaPrezziLavoro(m, {"T1A.1" + QString(Segno::Separatore2), "A.1\t\tm\t12\t\tT1\t\t\t\t\t"}, {});
    EXPECT_EQ(p.Voce(1, ColPrezzo), "12.00");
    EXPECT_EQ(p.Voce(1, ColImporto), "24.00");
    EXPECT_EQ(StatiComputo(1).Modificato, -1);
    // These belong to slot 1 and outlive the test, so they are emptied for the tests that follow.
    ListaCorretti(1).clear();
    StatiComputo(1) = {};
}
