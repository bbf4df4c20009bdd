/*
 * Tests how a bill is rewritten from an edited chapter table, with chapters swapped, moved,
 * dropped, renamed, left empty or brought in from another bill. Each test builds the same small
 * bill, puts a MotoreComputo over its sheet and its item table, and calls RiscriveComputo with a
 * new table. It then looks at rows and items together, because article numbers, references and
 * amounts have to stay in step. The order of the table rows gives the new order of the chapters,
 * and the first cell of a row names the chapter to take. Lists shared by the whole process are
 * emptied again by the tests that fill them.
 */
#include "MotoreProva.h"
#include "supporto/StampaQt.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/ChiaviVoce.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <gtest/gtest.h>

namespace {

// One title group left empty. A title here is this twice and then the words, both in the table
// rows and in the header row expected after a rename.
const QString GruppoVuoto = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');

// A row of the chapter table as the chapter editor hands it: source, title, chapter number.
RigaTabellaCapitoli RigaCapitolo(int sorgente, const QString& titolo, int numero, bool mostra = false)
{
    // The seventh cell is padded to two digits: number 2 gives "02", which after the two "01"
    // cells makes the "010102" that ends the header row in RinominaSoloTestate. The X in the third
    // cell marks the chapter to show afterwards.
    return {QString::number(sorgente),
            QString(),
            mostra ? QStringLiteral("X") : QString(),
            QStringLiteral("M"),
            QStringLiteral("01"),
            QStringLiteral("01"),
            QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')),
            QString(),
            GruppoVuoto + GruppoVuoto + titolo};
}

// Chapter 1: articles 1-3, 2 copying 1. Chapter 2: articles 4-5, 5 copying 2. Chapter 3:
// article 6 copying 4.
ComputoProva ComputoDaRiscrivere()
{
    // Riferimento takes the article and then its chapter, in this bill's numbering. Each reference
    // points backwards, and article 5 copies article 2, itself a copy, so moving chapters can
    // leave a reference ahead of the article it copies.
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1"});
    p.Misura("", "2");
    p.Articolo({"A.2"});
    p.Riferimento(1, 1, "2.00");
    p.Articolo({"A.3"});
    p.Misura("", "3");
    p.Capitolo("Due");
    p.Articolo({"A.4"});
    p.Misura("", "4");
    p.Articolo({"A.5"});
    p.Riferimento(2, 1, "2.00");
    p.Capitolo("Tre");
    p.Articolo({"A.6"});
    p.Riferimento(4, 2, "4.00");
    p.Chiude();
    return p;
}

} // namespace

TEST(RiscriveComputo, NuoveStrutture)
{
    // The strings in attesa stand one per chapter and list number and code of its articles. A
    // reference adds "rif article/chapter" while its article still comes before it, or "ex" when
    // that article is gone or now comes later.
    struct Caso {
        const char* nome;
        QList<RigaTabellaCapitoli> tabella;
        QStringList attesa;
        int articoli;
    };
    // In the swap A.4 and A.5 become 1 and 2, and A.1 to A.3 become 3 to 5. A.5 copied A.2, now
    // number 4 and after it, so it turns into "ex"; A.6 copied 4/2 and now reads 1/1. Source 0
    // asks for a new chapter with no articles, hence the empty string.
    const Caso casi[] = {
        {"capitoli 1 e 2 scambiati",
         {RigaCapitolo(2, "Due", 1), RigaCapitolo(1, "Uno", 2), RigaCapitolo(3, "Tre", 3)},
         {"1:A.4 2:A.5 ex", "3:A.1 4:A.2 rif 3/2 5:A.3", "6:A.6 rif 1/1"},
         6},
        // Chapter 2 keeps its place but its articles are renumbered: the reference of chapter 3
        // follows its article.
        {"capitolo 1 sostituito da uno vuoto",
         {RigaCapitolo(0, "Nuovo", 1), RigaCapitolo(2, "Due", 2), RigaCapitolo(3, "Tre", 3)},
         {"", "1:A.4 2:A.5 ex", "3:A.6 rif 1/2"},
         3},
        {"capitolo 1 eliminato",
         {RigaCapitolo(2, "Due", 1), RigaCapitolo(3, "Tre", 2)},
         {"1:A.4 2:A.5 ex", "3:A.6 rif 1/1"},
         3},
        {"capitolo 3 portato in testa",
         {RigaCapitolo(3, "Tre", 1), RigaCapitolo(1, "Uno", 2), RigaCapitolo(2, "Due", 3)},
         {"1:A.6 ex", "2:A.1 3:A.2 rif 2/2 4:A.3", "5:A.4 6:A.5 rif 3/2"},
         6},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The rewrite changes sheet and items in place, so each case needs a bill of its own.
        ComputoProva p = ComputoDaRiscrivere();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        const EsitoRiscrittura esito = RiscriveComputo(m, caso.tabella);
        EXPECT_TRUE(esito.eseguita);
        EXPECT_TRUE(esito.ristrutturato);
        EXPECT_EQ(StrutturaComputo(p), caso.attesa);
        // Row 0 of the item table is its heading and is not counted as an article.
        EXPECT_EQ(p.voci.Righe() - 1, caso.articoli);
        for (int k = 1; k <= p.foglio.righi.nSub(); ++k) {
            EXPECT_TRUE(p.Righi(k).last().EVuoto()) << k;
            // Chapters count from 1 and table rows from 0, hence k - 1.
            EXPECT_EQ(p.Rigo(k, 0).Testo(0), TestataDaTabella(caso.tabella.at(k - 1)));
        }
    }
}

TEST(RiscriveComputo, RiferimentoSeguitoConIlSuoValore)
{
    // After the swap the quantity copied into old article 2 is still that of old article 1.
    ComputoProva p = ComputoDaRiscrivere();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    // The amounts must be calculated before one is read, or there would be no real value to
    // compare with after the swap.
    m.NuovoRicalcolo(0);
    const QString prima = p.voci.Cella(2, ColImporto);
    RiscriveComputo(m, {RigaCapitolo(2, "Due", 1), RigaCapitolo(1, "Uno", 2), RigaCapitolo(3, "Tre", 3)});
    // Chapter "Due" now holds articles 1 and 2, so A.2, the second article of "Uno", moves from
    // row 2 to row 4.
    EXPECT_EQ(p.voci.Cella(4, ColArticolo), "A.2");
    EXPECT_EQ(p.voci.Cella(4, ColImporto), prima);
    // Entry k is the number of the last article in chapter k: two articles, then three, then one
    // give 2, 5 and 6, with 0 in the unused first place.
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, (QList<int>{0, 2, 5, 6}));
}

TEST(RiscriveComputo, RinominaSoloTestate)
{
    ComputoProva p = ComputoDaRiscrivere();
    // A copy taken before the rewrite, since p itself is what gets changed.
    const RighiCapitolo righiPrima = p.foglio.righi;
    const QStringList vociPrima = {p.voci.TestoRiga(1), p.voci.TestoRiga(4), p.voci.TestoRiga(6)};
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    const EsitoRiscrittura esito = RiscriveComputo(
        m, {RigaCapitolo(1, "Uno", 1), RigaCapitolo(2, "Demolizioni", 2, true), RigaCapitolo(3, "Tre", 3)});
    EXPECT_FALSE(esito.ristrutturato);
    EXPECT_TRUE(esito.cambiato);
    // The chapter comes from the X that mostra put in the second row.
    EXPECT_EQ(esito.capitoloDaMostrare, 2);
    EXPECT_EQ(p.Rigo(2, 0).Testo(0), GruppoVuoto + GruppoVuoto + "Demolizioni" + Segno::FineTitolo + "010102");
    EXPECT_EQ(p.Rigo(1, 0), righiPrima.lstQ[1][0]);
    for (int k = 1; k <= 3; ++k) {
        // The sizes are asserted first because the loop below indexes both grids by the same row.
        ASSERT_EQ(p.Righi(k).size(), righiPrima.lstQ[k].size());
        for (int r = 1; r < p.Righi(k).size(); ++r)
            EXPECT_EQ(p.Rigo(k, r), righiPrima.lstQ[k][r]);
    }
    EXPECT_EQ((QStringList{p.voci.TestoRiga(1), p.voci.TestoRiga(4), p.voci.TestoRiga(6)}), vociPrima);

    // The same titles again change nothing at all.
    ComputoProva q = ComputoDaRiscrivere();
    MotoreComputo mq(q.foglio, q.voci, ComputoProva::Contesto());
    EXPECT_FALSE(
        RiscriveComputo(mq, {RigaCapitolo(1, "Uno", 1), RigaCapitolo(2, "Due", 2), RigaCapitolo(3, "Tre", 3)}).cambiato);
}

TEST(RiscriveComputo, CapitoloDaAltroComputo)
{
    ComputoProva p = ComputoDaRiscrivere();
    const QString marca(Segno::Marcatore);
    // Thirty columns with the number at the left, then the mark that makes the row an article
    // code.
    auto codice = [&](int n) { return QString::number(n).leftJustified(30) + marca; };
    auto riferimento = [&](int n, int c) { return RecordRiferimento(n, c, QStringLiteral("1.00")); };
    // The other bill's chapter 1, its articles numbered 7 and 8 there.
    const CapitoloDaComputo esterno = {
        {codice(7), "E.1", "m", "10/9", "T1", "Testo uno", "2"},
        {"misura", QString(Segno::Foglio), "", "2", "", "", "="},
        {codice(8), "E.2", "m2", "5", "", "Senza tariffa", "1"},
        {riferimento(7, 1), QString(Segno::Foglio), "", "", "", "", "="},
        {riferimento(3, 2), QString(Segno::Foglio), "", "", "", "", "="},
        {codice(9), "01.A05.010", "%", "", "T1", "Percentuale", "1"},
        {QString(25, QLatin1Char(' ')) + marca + "01.A05.020", QString(Segno::Foglio)},
    };
    // A correction written by an older version: its key keeps only the last three characters
    // of the referenced article.
    ListaCorretti(1) = QStringList{QStringLiteral("T101.A05.010") + Segno::Separatore2 + "020",
                                   "01.A05.010\tNp004\t%\t12\t\tT1\t01.A05.020\t\t\t\t"};
    // Records what the callback is asked, so that the test can check both the arguments and that
    // it was called just once.
    QStringList rifChiesti;
    AiutiRiscrittura aiuti;
    aiuti.unitaRiferimento = [&](const QString& ta, const QString& cod) {
        rifChiesti << ta + "|" + cod;
        return QStringLiteral("m3");
    };
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    // The bill has three chapters, so source 4 is the first of the outside chapters passed as
    // third argument.
    const EsitoRiscrittura esito = RiscriveComputo(m,
                                                   {RigaCapitolo(1, "Uno", 1), RigaCapitolo(4, "Importato", 2),
                                                    RigaCapitolo(2, "Due", 3), RigaCapitolo(3, "Tre", 4)},
                                                   {esterno}, aiuti);
    // The list is shared by the whole process, and is emptied before the first ASSERT so that a
    // failure cannot leave the correction to later tests.
    ListaCorretti(1).clear();
    ASSERT_TRUE(esito.eseguita);
    // The three imported articles take 4 to 6, pushing the old chapters on by three articles and
    // one chapter: the 4/2 copied by A.6 becomes 7/3.
    EXPECT_EQ(StrutturaComputo(p),
              (QStringList{"1:A.1 2:A.2 rif 1/1 3:A.3", "4:E.1 5:E.2 rif 4/2 ex 6:01.A05.010", "7:A.4 8:A.5 rif 2/1",
                           "9:A.6 rif 7/3"}));
    // The price "10/9" is split at the slash into corrected and contract price. The plain "5" of
    // the next article goes to the tariff price instead.
    EXPECT_EQ(p.voci.Cella(4, ColPrezzoCorretto), "10");
    EXPECT_EQ(p.voci.Cella(4, ColPrezzoContratto), "9");
    EXPECT_EQ(p.voci.Cella(4, ColTesto), "Testo uno");
    EXPECT_EQ(p.voci.Cella(4, ColChiave), QStringLiteral("T1E.1") + Segno::Separatore2);
    EXPECT_EQ(p.voci.Cella(5, ColPrezzoTariffa), "5");
    // Without a tariff the key is ten z's, and neither the code nor the text enters it.
    EXPECT_EQ(p.voci.Cella(5, ColChiave), QString(10, 'z') + Segno::Separatore2);
    // The key in the insertion's full form; the old short correction found through it.
    EXPECT_EQ(p.voci.Cella(6, ColRiferimento), "01.A05.020");
    EXPECT_EQ(p.voci.Cella(6, ColUnitaRiferimento), "m3");
    EXPECT_EQ(p.voci.Cella(6, ColChiave), QStringLiteral("T101.A05.010") + Segno::Separatore2 + "01.A05.020");
    EXPECT_EQ(p.voci.Cella(6, ColNuovoPrezzo), "Np004");
    EXPECT_EQ(p.voci.Cella(6, ColPrezzoCorretto), "12");
    EXPECT_EQ(rifChiesti, QStringList{"T1|01.A05.020"});
    EXPECT_EQ(p.Righi(2).last(), RigoFoglio::Vuoto());
}

TEST(RiscriveComputo, BloccoDellUtenteIntatto)
{
    ComputoProva p = ComputoDaRiscrivere();
    // Grid 0 is no chapter: it holds rows the user copied. A rewrite that rebuilt the whole list
    // of grids would lose them.
    p.foglio.righi.lstQ[0] = GrigliaCapitolo{RigoFoglio::DaCelle(QStringLiteral("rigo copiato"))};
    TabellaVoci& blocco = TabellaVociBlocco();
    // The block table is shared too, so it starts from its heading alone; with the row added below
    // it has the two rows checked at the end.
    IntestaGrigliaVoci(blocco);
    blocco.AggiungeRiga(QStringLiteral("   1\t\tB.1"));
    const QString voceBlocco = blocco.TestoRiga(1);
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    RiscriveComputo(m, {RigaCapitolo(2, "Due", 1), RigaCapitolo(1, "Uno", 2)});
    EXPECT_EQ(p.foglio.righi.lstQ[0], (GrigliaCapitolo{RigoFoglio::DaCelle(QStringLiteral("rigo copiato"))}));
    ASSERT_EQ(blocco.Righe(), 2);
    EXPECT_EQ(blocco.TestoRiga(1), voceBlocco);
    IntestaGrigliaVoci(blocco);
}

TEST(RiscriveComputo, TabellaErrataNonToccaNulla)
{
    // Each table must be refused with exactly one message, which for a bad source also names its
    // number.
    struct Caso {
        const char* nome;
        QList<RigaTabellaCapitoli> tabella;
        QString messaggio;
    };
    const Caso casi[] = {
        {"capitolo inesistente",
         {RigaCapitolo(1, "Uno", 1), RigaCapitolo(9, "Nove", 2)},
         MessaggiRiscrittura::CapitoloInesistente.arg(9)},
        {"capitolo ripetuto",
         {RigaCapitolo(1, "Uno", 1), RigaCapitolo(1, "Uno", 2)},
         MessaggiRiscrittura::CapitoloRipetuto.arg(1)},
        {"tabella vuota", {}, MessaggiRiscrittura::NessunCapitolo},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ComputoProva p = ComputoDaRiscrivere();
        const RighiCapitolo prima = p.foglio.righi;
        const QString voci = p.voci.TestoRiga(5);
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        const EsitoRiscrittura esito = RiscriveComputo(m, caso.tabella);
        EXPECT_FALSE(esito.eseguita);
        ASSERT_EQ(esito.messaggi.size(), 1);
        EXPECT_EQ(esito.messaggi.first().testo, caso.messaggio);
        // Refusal must come before the first change, so grids, row count (heading plus six
        // articles) and a sample item are all compared.
        EXPECT_EQ(p.foglio.righi.lstQ, prima.lstQ);
        EXPECT_EQ(p.voci.Righe(), 7);
        EXPECT_EQ(p.voci.TestoRiga(5), voci);
    }
}
