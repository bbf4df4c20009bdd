/*
 * Checks that confirming one edited row at a time leaves a bill in the same state as recalculating
 * it whole. Completo builds the bill in memory, Fotografa turns its figures into comparable
 * values, and ConfrontaConRicalcolo runs a second engine on a copy and compares the two. The
 * engine works directly on the bill it is given, and the tests take the opening totals and a full
 * recalculation before confirming rows. The bill's grand total is kept outside it, in slot 1, so
 * the helpers have to read and restore it around each run. The last test starts from files on disk
 * instead.
 */
#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

using namespace T;

namespace {

// Every kind of row, three chapters (the last a lump-sum one), a chain of references three
// deep across two chapters, "%" and "%%" articles and a lump-sum priced article.
ComputoProva Completo()
{
    // Items are numbered through the whole bill in the order added: A.1 to A.5 are 1 to 5, B.1 to
    // B.3 are 6 to 8, C.1 and C.2 follow. References and the tests rely on these numbers, so a new
    // article goes at the end or they must be renumbered.
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo({"A.1", "m3", "12.5"});
    p.Misura("2", "3.5");
    p.Misura("", "1.2345");
    p.Misura("-", "2", "1.5");
    p.Quantita("4.25");
    p.Commento("nota");
    p.Articolo({"A.2", "m2", "7.33"});
    p.Misura("", "10", "2+4");
    p.Riferimento(1, 1, "0", "2");
    p.Articolo({"A.3", "%%", "250"});
    p.Quantita("3");
    p.Articolo({"A.4", "Acorpo", "1500"});
    p.PrezzoCorpo();
    p.Articolo({"A.5", "m", "20"});
    p.Commento("SviL.di" + QString(Segno::Marcatore) + "2+3");
    p.Righi(1).last().ImpostaCella(1, QString());
    // The next row starts as a copy of the last one, and the lines below overwrite its cells. Its
    // cell 1 is filled again because the random edits skip an average row where that cell is
    // empty.
    p.Righi(1).append(p.Righi(1).last());
    p.Righi(1).last().ImpostaCella(0, "Bmed.di" + QString(Segno::Marcatore) + "3,50");
    p.Righi(1).last().ImpostaCella(1, QString(Segno::Foglio));
    p.Righi(1).last().ImpostaCella(2, QStringLiteral("2"));
    p.Righi(1).last().ImpostaCella(3, QStringLiteral("5,00"));
    p.Righi(1).last().ImpostaCella(4, QStringLiteral("3,50"));
    p.Righi(1).last().ImpostaCella(6, QStringLiteral("="));
    p.Capitolo("Strutture");
    p.Commento("premessa");
    p.Articolo({"B.1", "m3", "31.2"});
    p.Riferimento(2, 1, "0");
    p.Misura("3", "2");
    ArticoloProva percento{"B.2", "%", "12.5"};
    // B.7 is not an article of this bill; its price list, unit and price are in ListaRif, filled
    // at the end.
    percento.rif = "B.7";
    percento.umrif = "m2";
    p.Articolo(percento);
    p.Misura("", "4");
    p.Articolo({"B.3", "m3", "9.99"});
    // Item 6 of chapter 2, taken 1.5 times: the last link of the chain.
    p.Riferimento(6, 2, "0", "1.5");
    p.Capitolo("Corpo", true);
    p.Articolo({"C.1", "a corpo", "1000"});
    p.Quantita("1");
    p.Articolo({"C.2", "a corpo", "500"});
    p.Quantita("1");
    p.Chiude();
    p.foglio.ListaRif = {"B.7\tT1", "m2\t80.1234"};
    return p;
}

// Amounts are kept as numbers so they can be compared with a tolerance; cells are labelled text,
// so a mismatch names the item or row it comes from.
struct Istantanea {
    QList<double> totali;
    double computo = 0;
    QStringList celle;
};

Istantanea Fotografa(const ComputoProva& p)
{
    Istantanea s;
    s.totali = p.foglio.TotaliCapitolo;
    // This total is not part of ComputoProva: it is whatever the last engine run on slot 1 left,
    // so the snapshot must be taken before another engine runs.
    s.computo = ImportiComputo(1);
    for (int i = 1; i < p.voci.Righe(); ++i) {
        for (ColonnaVoce c : {ColQuantita, ColPrezzo, ColImporto, ColProgressivo})
            s.celle << QStringLiteral("voce %1 col %2: %3").arg(i).arg(int(c)).arg(p.voci.Cella(i, c));
        // The whole row as saving and the article list read it, running amount included.
        s.celle << QStringLiteral("voce %1: %2").arg(i).arg(p.voci.VistaRiga(i));
    }
    // Chapters and rows count from 1. Cell 0 is the row's description and cell 7 its quantity.
    for (int k = 1; k < p.foglio.righi.lstQ.size(); ++k) {
        const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
        for (int r = 1; r < g.size(); ++r)
            s.celle << QStringLiteral("rigo %1/%2: %3 | %4").arg(k).arg(r).arg(g.at(r).Testo(0), g.at(r).Testo(7));
    }
    return s;
}

// The bill as it stands against the same bill recalculated from scratch.
void ConfrontaConRicalcolo(const ComputoProva& p, const char* quando)
{
    // Taken first, because the full recalculation below overwrites the shared grand total.
    const Istantanea incrementale = Fotografa(p);
    ComputoProva copia = p;
    MotoreComputo completo(copia.foglio, copia.voci, ComputoProva::Contesto());
    // References are rebuilt from the rows, so the comparison does not lean on links kept up by
    // the incremental engine.
    completo.RicostruisceRiferimenti();
    completo.RicalcolaSub(0, false);
    const Istantanea intero = Fotografa(copia);
    // The incremental total is put back so that later edits go on from it. Leaving the
    // recalculated one would wipe out any drift at each comparison.
    ImportiComputo(1) = incrementale.computo;
    ASSERT_EQ(incrementale.totali.size(), intero.totali.size()) << quando;
    // Totals reached by adding and subtracting doubles may differ in the last digits, so half a
    // cent is allowed; the cells are text and must match exactly.
    for (int k = 0; k < intero.totali.size(); ++k)
        EXPECT_LT(std::fabs(incrementale.totali.at(k) - intero.totali.at(k)), 0.005) << quando << " capitolo " << k;
    EXPECT_LT(std::fabs(incrementale.computo - intero.computo), 0.005) << quando;
    EXPECT_EQ(incrementale.celle, intero.celle) << quando;
}

} // namespace

TEST(MotoreComputo, ModificheIncrementaliComeIlRicalcolo)
{
    ComputoProva p = Completo();
    ImportiExtra(1) = QStringLiteral("20,00 n°9/3");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    // 8 copies 6, which copies 2, which copies 1: three deep.
    ASSERT_EQ(p.Voce(8, ColQuantita), FormatN(1.5 * ValNumero(p.Voce(6, ColQuantita)), "0.00"));
    // Without this the check above would also pass with both quantities at zero.
    ASSERT_NE(p.Voce(8, ColQuantita), "0.00");
    ConfrontaConRicalcolo(p, "all'inizio");

    // The seed is fixed, so a failing run can be repeated with the same edits.
    std::mt19937 caso(20240518);
    auto scegli = [&](const QStringList& l) { return l.at(static_cast<int>(caso() % l.size())); };
    auto numero = [&]() {
        const int decimali = static_cast<int>(caso() % 4);
        // Values run from 0.5 to 100.499 before rounding, written with zero to three decimals.
        return FormatN(0.5 + (caso() % 100000) / 1000.0, "0." + QString(decimali, '0'));
    };
    QSet<int> tipiModificati;
    auto modifica = [&](int k, int r) {
        RigoFoglio& rigo = p.Rigo(k, r);
        const TipoRigo tipo = TipoDelRigo(rigo.Testo(0));
        // Rows that open an article carry no quantity to edit. Returning here also keeps them out
        // of tipiModificati.
        if (tipo == TipoRigo::Codice || tipo == TipoRigo::ArticoloRiferimento)
            return;
        if (tipo == TipoRigo::Riferimento) {
            rigo.ImpostaCella(2, scegli({"", "2", "1.5", "-", "3x2"}));
        } else if (tipo == TipoRigo::Medie) {
            if (rigo.Testo(1).isEmpty())
                return;
            rigo.ImpostaCella(3, scegli({"2,50", "3,75", "10,00"}));
        } else if (tipo == TipoRigo::PrezzoCorpo) {
            rigo.ImpostaCella(7, scegli({"1.00", "0.50", "2"}));
        } else {
            // A plain row can become any of three things: a product of factors, a quantity typed
            // directly, or a row with no quantity. Moving between them tests that the old
            // contribution is taken away.
            switch (caso() % 3) {
            case 0:
                rigo.ImpostaCella(2, scegli({"", "2", "-", "2x3", "1/3", "(2+1)/4"}));
                rigo.ImpostaCella(3, numero());
                rigo.ImpostaCella(4, scegli({"", "1.5", "2+4", "0,00", "0.25"}));
                rigo.ImpostaCella(5, scegli({"", "kg 0.888", "3", "1+2"}));
                rigo.ImpostaCella(6, QStringLiteral("="));
                break;
            case 1:
                for (int c = 2; c <= 6; ++c)
                    rigo.ImpostaCella(c, QString());
                // The loop above also cleared the "=" of cell 6, so the quantity is the typed one
                // and not a product. About one in five is negative.
                rigo.ImpostaCella(7, (caso() % 5 == 0 ? "-" : "") + numero());
                break;
            default:
                for (int c = 2; c <= 7; ++c)
                    rigo.ImpostaCella(c, QString());
            }
        }
        // Recorded only for rows that are really confirmed, so the check after the loop proves
        // that the random choice reached every kind that can be edited.
        tipiModificati.insert(static_cast<int>(tipo));
        m.ConfermaRigo(k, r);
    };
    for (int passo = 1; passo <= 400; ++passo) {
        const int k = 1 + static_cast<int>(caso() % 3);
        const int r = 1 + static_cast<int>(caso() % (p.Righi(k).size() - 1));
        modifica(k, r);
        // Eight comparisons over 400 edits, with the same engine throughout, so an error made
        // early has to survive until the next one to be seen.
        if (passo % 50 == 0)
            ConfrontaConRicalcolo(p, qPrintable(QStringLiteral("dopo %1 modifiche").arg(passo)));
    }
    EXPECT_EQ(tipiModificati,
              (QSet<int>{int(TipoRigo::Riferimento), int(TipoRigo::Medie), int(TipoRigo::PrezzoCorpo),
                         int(TipoRigo::MisuraOCommento)}));
}

TEST(MotoreComputo, UnaModificaToccaSoloCioCheNeDipende)
{
    ComputoProva p = Completo();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    const Istantanea prima = Fotografa(p);
    // A row of the lump-sum chapter: nothing of chapters 1 and 2 moves.
    p.Rigo(3, 2).ImpostaCella(7, QStringLiteral("0.5"));
    // Row 2 of chapter 3 is the quantity of C.1, priced 1000. Going from 1 to 0.5 takes 500 off
    // the chapter's 1500 and off the grand total.
    m.ConfermaRigo(3, 2);
    const Istantanea dopo = Fotografa(p);
    EXPECT_EQ(dopo.totali.mid(0, 3), prima.totali.mid(0, 3));
    EXPECT_DOUBLE_EQ(dopo.totali.at(3), 1000);
    EXPECT_DOUBLE_EQ(dopo.computo, prima.computo - 500);
    int diverse = 0;
    // The edit adds and removes no rows, so both lists have the same labels in the same order and
    // can be compared by index.
    for (qsizetype i = 0; i < prima.celle.size(); ++i)
        diverse += prima.celle.at(i) != dopo.celle.at(i);
    // The row, the article's quantity and amount, the running amounts of chapter 3, and the
    // whole rows of its two items.
    EXPECT_EQ(diverse, 7);
}

TEST(MotoreComputo, RighiCheNonSiCalcolano)
{
    ComputoProva p = Completo();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    const double computo = ImportiComputo(1);
    // A factor that does not compute: the row keeps its quantity and the user is told.
    p.Rigo(1, 2).ImpostaCella(2, QStringLiteral("2x(3"));
    // The bracket is never closed, so the row keeps the 7.00 it had from 2 × 3.5 and the grand
    // total stays put.
    m.ConfermaRigo(1, 2);
    ASSERT_EQ(m.segnalazioni.size(), 1);
    EXPECT_EQ(m.segnalazioni.first().capitolo, 1);
    EXPECT_EQ(m.segnalazioni.first().rigo, 2);
    EXPECT_EQ(p.Rigo(1, 2).Testo(7), "7.00");
    EXPECT_DOUBLE_EQ(ImportiComputo(1), computo);
    // A quantity before the first article belongs to nothing: said, not counted.
    p.Rigo(2, 1).ImpostaCella(3, QStringLiteral("5"));
    // Row 1 of chapter 2 is the opening comment, above B.1; a factor and "=" turn it into a
    // measurement with no article to go to.
    p.Rigo(2, 1).ImpostaCella(6, QStringLiteral("="));
    m.ConfermaRigo(2, 1);
    // Still one and not two: each confirmation starts with an empty list of messages.
    ASSERT_EQ(m.segnalazioni.size(), 1);
    EXPECT_TRUE(m.segnalazioni.first().testo.contains("non appartiene ad alcun articolo"));
    // The full pass meets both bad rows again and reports both, but neither alters an amount, so
    // nothing counts as changed.
    const EsitoRicalcoloSub e = m.RicalcolaSub(0, false);
    EXPECT_EQ(m.segnalazioni.size(), 2);
    EXPECT_FALSE(e.cambiato);
}

TEST(MotoreComputo, AperturaCalcolaITotali)
{
    const QString cartella = CartellaLavoro("Apertura_Vlm");
    const QString computo = cartella + "/Progetto01";
    ScriveFileProva(computo,
                    {"01/02/2024" + S1 + "2", "0", "", "0-", "0", QString(4, Segno::Titolo) + "3Titolo",
                     TestataCapitoloProva("Scavi", 1), Celle({RigoCodiceProva(1), T::F}),
                     Celle({"misura", T::F, "2", "3", "", "", "=", "6.00"}), Celle({RigoCodiceProva(2), T::F}),
                     Celle({"diretta", T::F, "", "", "", "", "", "4.5"}), Celle({"", T::F}),
                     TestataCapitoloProva("Murature", 2), Celle({RigoCodiceProva(3), T::F}),
                     Celle({"misura", T::F, "", "10", "", "", "=", "10.00"}), Celle({"", T::F}), T::FINE});
    // One line of the price file. Amount and running amount stay empty, so the values checked
    // below must come from the engine. ic is the row of the article's code within chapter k: item
    // 2 is at row 3, after the code and measurement of item 1.
    auto voce = [](int n, int k, int ic, const QString& qt, const QString& pt) {
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(n).rightJustified(4);
        c[ColArticolo] = QStringLiteral("A.%1").arg(n);
        c[ColCapitolo] = QString::number(k);
        c[ColRigoCodice] = QString::number(ic);
        c[ColUnita] = "m3";
        c[ColQuantita] = qt;
        c[ColPrezzoTariffa] = pt;
        c[ColTariffa] = "T1";
        c[ColChiave] = "T1" + c[ColArticolo] + Segno::Separatore2;
        return c.join('\t');
    };
    ScriveFileProva(computo + "_Prz",
                    {C3, voce(1, 1, 1, "6.00", "12.5"), voce(2, 1, 3, "4.5", "10"), voce(3, 2, 1, "10.00", "3.333")});
    DatiFoglio foglio;
    QStringList messaggi;
    ASSERT_TRUE(CaricaComputo(foglio, 1, computo, messaggi));
    ImpostaDidascaliaComputo(1, computo);
    // Loading only makes room for the totals, one per chapter plus the unused index 0; they stay
    // at zero until the engine runs.
    ASSERT_EQ(foglio.TotaliCapitolo, (QList<double>{0, 0, 0}));
    MotoreComputo m(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    m.ctx.applicaCorretti = false;
    m.CalcolaTotaliApertura();
    EXPECT_TRUE(m.segnalazioni.isEmpty());
    // A price of a list the work does not hold is only rounded to the work's decimals.
    EXPECT_EQ(foglio.TotaliCapitolo, (QList<double>{0, 120, 33.3}));
    // Chapter 1 is 6 × 12.5 + 4.5 × 10 = 120. In chapter 2 the price 3.333 becomes 3.33, and 10 of
    // them make 33.3.
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 153.3);
    EXPECT_EQ(m.TotaleSub(2), "33.3");
    EXPECT_EQ(TabellaVociSlot(1).Cella(2, ColProgressivo), "120.00");

    // The same through the loader's one call.
    DatiFoglio altro;
    // A second sheet loaded into the same slot 1: its totals start from zero again, so equal
    // figures are not left over from the first.
    ASSERT_TRUE(CaricaComputo(altro, 1, computo, messaggi));
    EXPECT_TRUE(TotaliAllApertura(altro, 1).isEmpty());
    EXPECT_EQ(altro.TotaliCapitolo, (QList<double>{0, 120, 33.3}));
}
