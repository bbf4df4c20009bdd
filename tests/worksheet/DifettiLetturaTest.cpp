// Faults of the bill's reader and writer found by feeding them broken pairs of files, each
// from its smallest input: a companion out of step with its bill, control characters saved
// back into a bill, an old paragraph that swallowed the title line.

#include "SupportoComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

QString VoceLetta(int n, const QString& ar, int ic, const QString& um, const QString& qt)
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = "T1";
    c[ColUnita] = um;
    c[ColCapitolo] = "1";
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = qt;
    c[ColTesto] = "Testo " + ar;
    c[ColChiave] = "T1" + ar + C2;
    return c.join('\t');
}

const QString TestataScavi = NB + "/" + NB + "/Scavi" + THORN + "010101";

// Article 1 with a measurement, article 2 a lump sum with its price row.
QStringList RigheComputoConNota(const QString& nota = "Misura")
{
    return {"01/02/2024" + S1 + "2",
            "0",
            "",
            "0",
            "0",
            T23 + T23 + T23 + T23 + "3Scuola",
            TestataScavi + "\t" + F,
            Celle({RigoCodiceProva(1)}),
            Celle({nota, F, "", "", "", "", "", "2.00"}),
            Celle({RigoCodiceProva(2)}),
            Celle({"Prezzo" + C16 + "a Corpo (F12 per aiuto)", F, "", "", "", "Acorpo", "", "1.00"}),
            Celle({"", F}),
            FINE};
}

struct LavoroLetto {
    QString cartella;
    QString computo;
    DatiFoglio foglio;
    QStringList messaggi;

    LavoroLetto(const QString& nome, const QStringList& computoLinee, const QStringList& prezzi)
    {
        AzzeraStatoProgramma();
        cartella = CartellaLavoro(nome);
        computo = cartella + "/Progetto01";
        ScriveFileProva(computo, computoLinee);
        ScriveFileProva(computo + "_Prz", prezzi);
        SlotCorrente = 1;
        EXPECT_TRUE(CaricaComputo(foglio, 1, computo, messaggi));
    }
};

} // namespace

TEST(DifettiLettura, PrezziDiUnAltroSalvataggio)
{
    const QString c2 = C2;
    {
        // In step: the lump-sum row takes the item's quantity.
        LavoroLetto l("InPasso_Vlm", RigheComputoConNota(),
                      {C3, VoceLetta(1, "A.1", 1, "m3", "2"), VoceLetta(2, "B.1", 3, "Acorpo", "5")});
        EXPECT_TRUE(l.messaggi.isEmpty()) << l.messaggi.join('\n').toStdString();
        EXPECT_EQ(l.foglio.Cella(1, 4, 7), "5.00");
        EXPECT_FALSE(l.foglio.FileComputoDanneggiato);
    }
    struct Caso {
        const char* nome;
        QStringList prezzi;
    } casi[] = {
        // The lump-sum item points at the measurement row: the row after it is article 2's
        // code row, which must not become a lump-sum row.
        {"sul rigo di misura", {C3, VoceLetta(1, "A.1", 1, "m3", "2"), VoceLetta(2, "B.1", 2, "Acorpo", "5")}},
        // The lump-sum item points at article 1's code row: the row after it is a measurement.
        {"sul codice di un altro", {C3, VoceLetta(1, "A.1", 1, "m3", "2"), VoceLetta(2, "B.1", 1, "Acorpo", "5")}},
        // Past the end of the chapter.
        {"oltre il capitolo", {C3, VoceLetta(1, "A.1", 1, "m3", "2"), VoceLetta(2, "B.1", 40, "Acorpo", "5")}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        LavoroLetto l("FuoriPasso_Vlm", RigheComputoConNota(), caso.prezzi);
        ASSERT_EQ(l.messaggi.size(), 1);
        EXPECT_TRUE(l.messaggi.first().startsWith("Il file prezzi del computo «" + l.computo
                                                  + "» non corrisponde al computo: l'articolo n. 2 non indica il rigo"))
            << l.messaggi.first().toStdString();
        // Every row as the bill file holds it.
        EXPECT_EQ(ScriveComputo(l.foglio.testata, l.foglio.righi, l.foglio.contesto), Righe(RigheComputoConNota()));
        EXPECT_EQ(l.foglio.Cella(1, 3, 0), RigoCodiceProva(2));
        // The pair on disk is kept: no save over it, a save under another name is allowed.
        EXPECT_TRUE(l.foglio.FileComputoDanneggiato);
        const QByteArray prezzi = LeggeByteProva(l.computo + "_Prz");
        QString errore;
        EXPECT_FALSE(SalvaComputo(l.foglio, 1, l.computo, &errore));
        EXPECT_EQ(LeggeByteProva(l.computo + "_Prz"), prezzi);
        EXPECT_EQ(LeggeByteProva(l.computo), Byte(RigheComputoConNota()));
    }
}

TEST(DifettiLettura, CaratteriDiControlloNonVengonoSalvati)
{
    LavoroLetto l("Controllo_Vlm", RigheComputoConNota("Misura" + S1),
                  {C3, VoceLetta(1, "A.1", 1, "m3", "2"), VoceLetta(2, "B.1", 3, "Acorpo", "1")});
    ASSERT_EQ(l.messaggi.size(), 1);
    EXPECT_TRUE(l.messaggi.first().contains("contiene caratteri non validi"));
    // Typed in: a Tab and a line end inside cells, a control character in the title.
    int S = 1, I = 2;
    QString A = "1\t2";
    l.foglio.ListaDati(S, I, A, 3);
    A = "3\r\n4";
    l.foglio.ListaDati(S, I, A, 4);
    StatiComputo(1).TitoloComputo = "Scuola\x05";

    const QString copia = l.cartella + "/Progetto02";
    QString errore, ripulito;
    ASSERT_TRUE(SalvaComputo(l.foglio, 1, copia, &errore, &ripulito)) << errore.toStdString();
    EXPECT_EQ(ripulito,
              "Dal computo «" + copia
                  + "» sono stati tolti caratteri non validi (caratteri di controllo), che ne avrebbero "
                    "impedito la rilettura: titolo del computo e capitolo 1 rigo 2.");
    // The copy reads back sound, with what was cleaned; so does what stays in memory.
    ComputoLetto riletto;
    ASSERT_TRUE(LeggeFileComputo(ContestoDaPercorso(copia), riletto));
    EXPECT_FALSE(riletto.danneggiato) << riletto.errori.join('\n').toStdString();
    EXPECT_EQ(riletto.testata.TitoloComputo, "Scuola");
    EXPECT_EQ(riletto.righi.lstQ.at(1).at(2).Unito(), Celle({"Misura", F, "", "1 2", "3  4", "", "", "2.00"}));
    EXPECT_EQ(l.foglio.Cella(1, 2, 0), "Misura");
    EXPECT_EQ(StatiComputo(1).TitoloComputo, "Scuola");
    // A sound bill saves with no note.
    ASSERT_TRUE(SalvaComputo(l.foglio, 1, copia, &errore, &ripulito));
    EXPECT_TRUE(ripulito.isEmpty());
}

TEST(DifettiLettura, ParagrafoVecchioNonPrendeIlTitolo)
{
    const QStringList linee = {"01/02/2024" + S1 + "2",
                               "0",
                               "",
                               "0-$",
                               "0",
                               "Scavi" + THORN,
                               RigoCodiceProva(1),
                               "Commento vecchio",
                               T23 + T23 + T23 + "Titolo del lavoro",
                               FINE};
    ContestoComputo c = ContestoDaPercorso("/lavori/Prova_Vlm/Progetto01");
    c.oggi = QDate(2024, 1, 31);
    const ComputoLetto letto = LeggeComputo(linee, c);
    EXPECT_EQ(letto.testata.TitoloComputo, "Titolo del lavoro");
    const GrigliaCapitolo& g = letto.righi.lstQ.at(1);
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g.at(2).Testo(0), "Commento vecchio");
    EXPECT_TRUE(g.at(3).EVuoto());
    // Saved, the title line holds the title.
    const QStringList scritte = DivideRighe(ScriveComputo(letto.testata, letto.righi, c));
    EXPECT_EQ(scritte.at(5), T23 + T23 + T23 + T23 + "3Titolo del lavoro");
    EXPECT_FALSE(scritte.join('\n').contains("Titolo del lavoro\t"));
}
