/*
 * Exercises the table behind the chapter editor without a window: headers are decoded into group,
 * sub-group and chapter rows, edited, checked and composed back into headers. Tabella fills it,
 * while Descrive and Composte turn the result into text lists, so one comparison covers the whole
 * table. Rows run from the heading at 0 through the structure, where a group row precedes its
 * sub-group and that one its chapters, down to the closing row. The source column ties a chapter
 * to the header it came from, which matters when the special chapter of a statement is hidden and
 * shown again.
 */
#include "SupportoCapitoli.h"
#include "chapters/TabellaCapitoli.h"
#include "chapters/TestiCapitoli.h"
#include "core/Vocabolario.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <gtest/gtest.h>

using namespace ProvaCapitoli;
using namespace ColCapitoli;

namespace {

const QString Copy(Segno::Corpo);
const QString Pied(Segno::CodiceCorpo);
const QString ParTabella(Segno::Paragrafo);

// The headers the table would give back to the bill, in row order, so that decoding and composing
// can be compared as a round trip.
QStringList Composte(const TabellaCapitoli& t)
{
    QStringList testate;
    for (const RigaTabellaCapitoli& r : t.ComponeTitoliCapitoli())
        testate << TestataDaTabella(r);
    return testate;
}

// Titles are stored with their indentation, hence the trimming; heading and closing row are left
// out of the search, and -1 means no such title.
int RigaDi(const TabellaCapitoli& t, const QString& titolo)
{
    for (int r = 1; r < t.Chiusura(); ++r) {
        if (t.Cella(r, Titolo).trimmed() == titolo)
            return r;
    }
    return -1;
}

} // namespace

TEST(TabellaCapitoli, RiempieEDecodifica)
{
    // One header for each form of chapter: in a lump-sum group with and without a code of its own,
    // measured with a code, in a lump-sum sub-group with and without one, and a lump sum by itself
    // whose mark has no code after it.
    const QStringList testate = {
        Testata("Edificio/Strutture/Scavi", "010101", Copy + "K" + Pied + "01  G1"),
        Testata("Edificio/Finiture/Intonaci", "010201", Copy + Pied + "01  G1"),
        Testata("Esterni/Verde/Prato", "020101", " V1"),
        Testata("Esterni/Recinzioni/Muri", "020201", Copy + Pied + "0202S9"),
        Testata("Esterni/Recinzioni/Cancelli", "020202", Copy + "C7" + Pied + "0202S9"),
        Testata("Esterni/Tettoie/Tettoia", "020301", Copy),
    };
    TabellaCapitoli t = Tabella(testate, false, {}, 3);
    // A code shared by a group or sub-group moves up to that row, so G1 stands on G01 and S9 on
    // S02, and the chapters below show just their own. Chapter numbers restart in each sub-group
    // while the source in brackets runs on from 1 to 6. The last chapter has no code in its header
    // and shows its numbering, 020301.
    EXPECT_EQ(Descrive(t),
              (QStringList{"G01" + ParTabella + ":Edificio=G1", "S01" + ParTabella + ":Strutture",
                           "C01" + ParTabella + ":Scavi(1)=K", "S02" + ParTabella + ":Finiture",
                           "C01" + ParTabella + ":Intonaci(2)", "G02:Esterni", "S01:Verde", "C01M:Prato(3)=V1",
                           "S02#:Recinzioni=S9", "C01#:Muri(4)", "C02#:Cancelli(5)=C7", "S03:Tettoie",
                           "C01C:Tettoia(6)=020301"}));
    // The chapter shown is marked; the closing row offers the append.
    EXPECT_EQ(t.Cella(RigaDi(t, "Prato"), Selezione), "X");
    // Chapter 3 was passed as the active one, so the selected row and the current row both start
    // on it.
    EXPECT_EQ(t.rigaSelezione, RigaDi(t, "Prato"));
    EXPECT_EQ(t.riga, t.rigaSelezione);
    EXPECT_EQ(t.Cella(t.Chiusura(), Titolo), MessaggiCapitoli::SuggerimentoCoda);
    EXPECT_EQ(t.Cella(0, Titolo), "INTESTAZIONE CAPITOLO");
    EXPECT_EQ(t.Cella(0, Codice), "CODICE");

    // Composed back, the headers are the bill's own; the lone "©" keeps its digits as code.
    QStringList attese = testate;
    attese[5] = Testata("Esterni/Tettoie/Tettoia", "020301", Copy + "020301");
    EXPECT_EQ(Composte(t), attese);
}

TEST(TabellaCapitoli, SommeEChiusura)
{
    TabellaCapitoli t = Tabella({Testata("A"), Testata("B", "010102")}, false, {1000, 500});
    // Both chapters lie in group 01, sub-group 01, so 1000 + 500 appears on the group, on the
    // sub-group and on the closing row.
    EXPECT_EQ(t.Cella(1, Importo), "1.500,00"); // group
    EXPECT_EQ(t.Cella(2, Importo), "1.500,00"); // sub-group
    EXPECT_EQ(t.Cella(3, Importo), "1.000,00");
    EXPECT_EQ(t.Cella(t.Chiusura(), Importo), "1.500,00");
    // A chapter of no amount shows nothing.
    TabellaCapitoli z = Tabella({Testata("A")}, false, {0});
    EXPECT_EQ(z.Cella(3, Importo), "");
    EXPECT_EQ(z.Cella(z.Chiusura(), Importo), "");
}

TEST(TabellaCapitoli, CapitoloSpecialeDelSal)
{
    const QStringList testate = {Testata("G1/S/A"), Testata("G2/S/B", "020101"), Testata("G3/S/C", "030101"),
                                 "LAVORI A CORPO" + QString(Segno::FineTitolo) + "040101"};
    // The second argument makes this a statement, where the bare title after the three regular
    // groups is recognised as the special chapter.
    TabellaCapitoli t = Tabella(testate, true, {10, 20, 30, 40});
    EXPECT_TRUE(t.specialeAllApertura);
    EXPECT_TRUE(t.specialeMostrato);
    EXPECT_EQ(Descrive(t).last(), "*:LAVORI A CORPO(4)");
    // With the special chapter on show the closing row gives up its append hint but keeps the
    // total, 10 + 20 + 30 + 40.
    EXPECT_EQ(t.Cella(t.Chiusura(), Titolo), "");
    EXPECT_EQ(t.Cella(t.Chiusura(), Importo), "100,00");
    EXPECT_EQ(t.Cella(0, Codice), "");
    const QStringList composte = Composte(t);
    ASSERT_EQ(composte.size(), 4);
    // The special chapter is numbered as a group of its own after the regular ones, hence 04 here
    // and 02 further down, where a single group precedes it.
    EXPECT_EQ(composte.last(), "LAVORI A CORPO" + QString(Segno::FineTitolo) + "040101");

    // Hidden again, it goes from the composition; its source waits in its row.
    Risposte r;
    ASSERT_TRUE(t.RimuoveSpeciale(r.Domande()));
    EXPECT_EQ(t.ComponeTitoliCapitoli().size(), 3);
    EXPECT_EQ(t.Cella(t.Chiusura(), Titolo), MessaggiCapitoli::SuggerimentoCoda);
    ASSERT_TRUE(t.InserisceSpeciale(r.Domande()));
    // The source is still 4, the place of the original header, and not the 0 that marks a chapter
    // new to the bill.
    EXPECT_EQ(t.ComponeTitoliCapitoli().last().at(Sorgente), "4");

    // A statement without one gets a new empty chapter of that name.
    TabellaCapitoli s = Tabella({Testata("A")}, true);
    EXPECT_FALSE(s.specialeMostrato);
    ASSERT_TRUE(s.InserisceSpeciale(r.Domande()));
    const QList<RigaTabellaCapitoli> nuova = s.ComponeTitoliCapitoli();
    ASSERT_EQ(nuova.size(), 2);
    EXPECT_EQ(nuova.last().at(Sorgente), "0");
    EXPECT_EQ(TestataDaTabella(nuova.last()), "LAVORI A CORPO" + QString(Segno::FineTitolo) + "020101");
    // The only chapter left cannot go with the special one.
    s.riga = 3;
    // Row 3 is chapter A, below its group and sub-group rows; the one queued answer confirms its
    // deletion.
    r.si = {true};
    ASSERT_TRUE(s.Elimina(false, r.Domande())); // the special one stays
    // The group and sub-group rows go together with their last chapter.
    EXPECT_EQ(Descrive(s), QStringList{"*:LAVORI A CORPO(0)"});
    EXPECT_FALSE(s.RimuoveSpeciale(r.Domande()));
    EXPECT_EQ(r.avvisi.last(), MessaggiCapitoli::UnicoCapitoloEsistente);
}

TEST(TabellaCapitoli, Verifica)
{
    using namespace MessaggiCapitoli;
    // Makes row r lump-sum with the given mark and code. The mark spreads over the chapter rows
    // directly below and stops at the first row of another type: from sub-group row 5 it reaches
    // chapter row 6, from group row 1 it stays there because row 2 is a sub-group. The table comes
    // by value, so dueGruppi can serve several cases.
    auto conCorpo = [](TabellaCapitoli t, int r, const QString& marca, const QString& codice) {
        for (int i = r; i <= t.UltimaStruttura(); ++i) {
            if (i > r && t.Tipo(i) != TipoRigaCapitoli::Capitolo)
                break;
            t.ImpostaCella(i, Marcatore, marca);
        }
        t.ImpostaCella(r, Codice, codice);
        return t;
    };
    struct Caso {
        const char* nome;
        TabellaCapitoli tabella;
        QString attesa;
    };
    // Its rows are G1, S1, A, G2, S2, B from 1 to 6, so row 5 in the cases below is the sub-group
    // of the second group.
    const TabellaCapitoli dueGruppi = Tabella({Testata("G1/S1/A"), Testata("G2/S2/B")});
    // An empty expectation means the structure is accepted; otherwise the text is the finding, a
    // line break and the advice. The numbers put in with arg are those of the group, or of group
    // and sub-group. A missing sub-group title depends on the neighbours: it is reported when S1
    // holds two chapters, B and B2, and accepted when each sub-group of the group holds a single
    // one.
    const Caso casi[] = {
        {"un solo gruppo, senza titoli", Tabella({Testata("A"), Testata("B")}), ""},
        {"un solo gruppo con titolo", Tabella({Testata("G/S/A")}), UnicoGruppo + Acapo + ConsiglioCancellare},
        {"due gruppi, il secondo senza titolo", Tabella({Testata("G1//A"), Testata("//B")}),
         GruppiSenzaTitolo + Acapo + ConsiglioTitoli},
        {"unico sottogruppo con titolo", dueGruppi, UnicoSottogruppo.arg(1) + Acapo + ConsiglioCancellare},
        {"gruppi con sottogruppi senza titolo", Tabella({Testata("G1//A"), Testata("G2//B")}), ""},
        {"più sottogruppi, uno senza titolo",
         Tabella({Testata("G1//A"), Testata("G2/S1/B"), Testata("G2/S1/B2"), Testata("G2//C")}),
         SottogruppiSenzaTitolo.arg(2) + Acapo + ConsiglioTitoli},
        {"tre sottogruppi di un capitolo, uno senza titolo: accettato",
         Tabella({Testata("G1/S1/A"), Testata("G1/S2/B"), Testata("G1//C"), Testata("G2/S/D")}), ""},
        {"gruppo a corpo senza codice", conCorpo(Tabella({Testata("G1/S1/A"), Testata("G1/S2/B")}), 1, ParTabella, ""),
         GruppoCorpoCodice.arg(1) + Acapo + ConsiglioTitolo},
        {"gruppo a corpo senza titolo", conCorpo(Tabella({Testata("A"), Testata("G2/S/B")}), 1, ParTabella, "G1"),
         GruppoCorpoTitolo.arg(1) + Acapo + ConsiglioCodice},
        {"sottogruppo a corpo senza titolo", conCorpo(Tabella({Testata("G1//A"), Testata("G2//B")}), 5, "#", "S"),
         SottogruppoCorpoTitolo.arg("2", "1") + Acapo + ConsiglioCodice},
        {"sottogruppo a corpo senza codice", conCorpo(dueGruppi, 5, "#", ""),
         SottogruppoCorpoCodice.arg("2", "1") + Acapo + ConsiglioTitolo},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(caso.tabella.VerificaStrutturaCapitoli(), caso.attesa);
    }
}

TEST(TabellaCapitoli, CelleModificabili)
{
    // Rows 1 and 2 are group and sub-group, row 3 the measured chapter A, row 4 the lump-sum
    // chapter B with code X; the code cell opens on row 4 but not on row 3.
    TabellaCapitoli t = Tabella({Testata("G/S/A"), Testata("G/S/B", "010102", Copy + "X")});
    // Titles everywhere; the code only where a lump sum names it.
    EXPECT_TRUE(t.Modificabile(1, Titolo));
    EXPECT_FALSE(t.Modificabile(1, Codice));
    EXPECT_FALSE(t.Modificabile(3, Codice));
    EXPECT_TRUE(t.Modificabile(4, Codice));
    EXPECT_FALSE(t.Modificabile(t.Chiusura(), Titolo));
    EXPECT_FALSE(t.Modificabile(3, Importo));
    // Typed text is trimmed, filtered and indented; a title holds 76 characters.
    t.ScriveTesto(3, Titolo, "  Scavi" + QString(Segno::FineTitolo) + "©  ");
    // The outer spaces, the title end mark and the lump-sum sign are dropped before the
    // indentation goes in front, since both signs have a meaning of their own in the header text.
    EXPECT_EQ(t.Cella(3, Titolo), TabellaCapitoli::RientroCapitolo + "Scavi");
    t.ScriveTesto(2, Titolo, QString(90, 'x'));
    // Of 90 typed characters 76 remain, and the indentation is not counted among them.
    EXPECT_EQ(t.Cella(2, Titolo), TabellaCapitoli::RientroSottogruppo + QString(76, 'x'));
    // A statement's codes can be typed on any row; a read-only bill takes nothing.
    TabellaCapitoli s = Tabella({Testata("A")}, true);
    // The same kind of row, a measured chapter, refused its code in the plain bill above.
    EXPECT_TRUE(s.Modificabile(3, Codice));
    s.soloLettura = true;
    EXPECT_FALSE(s.Modificabile(3, Titolo));
}
