// The assignment of a bill's items to the categories of a grouping: the cell of associated items
// byte for byte, the stored associations found again by chapter and article code, the items the
// purposes leave out, the moves, "Svuota Tutto", the automatic assignment by chapter and the
// amounts given back to the editor's grid.

#include "SupportoGruppi.h"
#include "chapters/AssociazioneVoci.h"
#include "chapters/CronoDaComputo.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

using ProvaGruppi::ComputoBreve;
using ProvaGruppi::VoceBreve;

namespace {

// In the cells below C1 parts the fields of a record, C2 ends the record, C3 opens the tail after
// the sixth field and C18 closes the category's own data that may come before the records.
const QString C1 = QString(Segno::Separatore1);
const QString C2 = QString(Segno::Separatore2);
const QString C3 = QString(Segno::CodaVoceAssociata);
const QString C18 = QString(Segno::FineDatiCategoria);

// Item 12 of chapter 3: the example of the cell format.
ComputoBreve ComputoDodici()
{
    // Eleven items of chapter 1, item i with article "B i" and amount 10 x i, push the next one to
    // number 12. Chapter 2 has no items, so the item number, the chapter number and the position
    // in the chapter all differ in the expected record.
    QList<VoceBreve> voci;
    for (int i = 1; i <= 11; ++i)
        voci << VoceBreve{1, QStringLiteral("B %1").arg(i), 10.0 * i};
    voci << VoceBreve{3, QStringLiteral("A 01.001"), 1234.5, QStringLiteral("Scavo")};
    return ComputoBreve({QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")}, voci);
}

} // namespace

TEST(VociAssociate, RecordDellaVoceByteComeIlFormato)
{
    const ComputoBreve b = ComputoDodici();
    GrigliaCategorie g = ProvaGruppi::Categorie(Modo::Gpp, {QStringLiteral("Scavi")});
    ModelloAssociazioni m;
    m.Carica(b.computo, g);
    // With no stored associations every item of the bill is free, in bill order, so the last one
    // is item 12.
    ASSERT_EQ(m.liberi.size(), 12);
    const VoceAssociata& v = m.liberi.last();
    const QString atteso = QStringLiteral("12") + C1 + QStringLiteral("3") + C1 + QStringLiteral("A 01.001") + C1
        + QStringLiteral("1234.50") + C1 + QStringLiteral("Scavo") + C1 + QStringLiteral("A01.001") + C2;
    EXPECT_EQ(v.Record(), atteso);
    // The same bytes as the schedule's records from chapters.
    EXPECT_EQ(RecordVoceAssociata(12, 3, QStringLiteral("A 01.001"), 1234.5, QStringLiteral("Scavo"), ValutaCrono()),
              atteso);
    // The literal is cut after each \x01 because a hex escape takes in all the hex digits that
    // follow: "\x013" would be one character, and the A of the article is a hex digit as well.
    EXPECT_EQ(QString(atteso).toLatin1(),
              QByteArray("12\x01"
                         "3\x01"
                         "A 01.001\x01"
                         "1234.50\x01"
                         "Scavo\x01"
                         "A01.001\x02"));

    // Read back, written again: the same cell; a last record without its Chr 2 is read too.
    const QString cella = atteso + QStringLiteral("4") + C1 + QStringLiteral("1") + C1 + QStringLiteral("B 4") + C1
        + QStringLiteral("40.00") + C1 + QStringLiteral("Voce") + C1 + QStringLiteral("B4") + C2;
    EXPECT_EQ(ComponeVociAssociate(LeggeVociAssociate(cella)), cella);
    // Taking off the last character removes only the closing C2; the sixth field of the second
    // record is still whole.
    const QList<VoceAssociata> tollerato = LeggeVociAssociate(cella.chopped(1));
    ASSERT_EQ(tollerato.size(), 2);
    EXPECT_EQ(tollerato.at(1).senzaSpazi, QStringLiteral("B4"));
    EXPECT_TRUE(LeggeVociAssociate(QString()).isEmpty());
}

TEST(VociAssociate, SicurezzaSaltaIDatiDellaCategoriaETieneLeCode)
{
    const QString records = QStringLiteral("2") + C1 + QStringLiteral("1") + C1 + QStringLiteral("B 2") + C1
        + QStringLiteral("20.00") + C1 + QStringLiteral("Voce") + C1 + QStringLiteral("B2") + C3
        + QStringLiteral("1.50") + C2 + QStringLiteral("12") + C1 + QStringLiteral("3") + C1
        + QStringLiteral("A 01.001") + C1 + QStringLiteral("1234.50") + C1 + QStringLiteral("Scavo") + C1
        + QStringLiteral("A01.001") + C2;
    // What stands before C18 also contains a C1, so reading it as a record would shift the fields.
    // The second argument of LeggeVociAssociate makes the reader start after C18.
    const QString cella = QStringLiteral("2.50") + C1 + QStringLiteral("dati") + C18 + records;
    const QList<VoceAssociata> voci = LeggeVociAssociate(cella, true);
    ASSERT_EQ(voci.size(), 2);
    // The tail is kept together with its C3, so writing it back after the sixth field gives the
    // same bytes.
    EXPECT_EQ(voci.at(0).coda, C3 + QStringLiteral("1.50"));
    EXPECT_EQ(voci.at(0).senzaSpazi, QStringLiteral("B2"));
    EXPECT_EQ(voci.at(1).coda, QString());

    // Saved by the assignment: the records alone, each with its tail after the sixth field.
    const ComputoBreve b = ComputoDodici();
    // The stored records match items 2 (B 2, 20.00) and 12 (A 01.001, 1234.50) of the bill, so
    // both are found again when the model is loaded.
    GrigliaCategorie g =
        ProvaGruppi::Categorie(Modo::Sic, {QStringLiteral("1.00") + C1 + QStringLiteral("Scavi")}, {cella});
    ModelloAssociazioni m;
    m.Carica(b.computo, g);
    ASSERT_EQ(m.gruppi.size(), 1);
    // Riporta writes the model back to the grid. The group with index 0 is grid row 2, index 1 is
    // row 3 and so on.
    m.Riporta(g);
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Voci), records);
    // 20.00 + 1234.50 = 1254.50, in the Italian form with a point for thousands; the records
    // themselves keep a plain decimal point. The 1.50 of the tail does not enter the sum.
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Importo), QStringLiteral("1.254,50"));
}

TEST(AssociazioneVoci, RecordRitrovatiPerCapitoloEArticoloNellOrdineDelComputo)
{
    // The same article twice in chapter 1 (items 1 and 3), once in chapter 2 (item 4).
    const ComputoBreve b({QStringLiteral("Uno"), QStringLiteral("Due")},
                         {{1, QStringLiteral("A.1"), 100, QStringLiteral("primo")},
                          {1, QStringLiteral("B.1"), 50},
                          {1, QStringLiteral("A.1"), 200, QStringLiteral("secondo")},
                          {2, QStringLiteral("A.1"), 300}});
    // Three stored records of chapter 1, A.1 (old numbers, amounts and texts), one of a gone article.
    const auto record = [](int n, int k, const QString& ar, const QString& importo) {
        VoceAssociata v;
        v.numero = n;
        v.capitolo = k;
        v.articolo = ar;
        v.importo = importo;
        v.testo = QStringLiteral("vecchio");
        v.senzaSpazi = ar;
        return v.Record();
    };
    const QString cella = record(7, 1, QStringLiteral("A.1"), QStringLiteral("1.00"))
        + record(8, 1, QStringLiteral("Z.9"), QStringLiteral("2.00"))
        + record(9, 1, QStringLiteral("A.1"), QStringLiteral("3.00"))
        + record(10, 1, QStringLiteral("A.1"), QStringLiteral("4.00"));
    GrigliaCategorie g = ProvaGruppi::Categorie(Modo::Crn, {QStringLiteral("Scavi"), QStringLiteral("Muri")}, {cella});
    ModelloAssociazioni m;
    m.Carica(b.computo, g);
    // The first A.1 record takes item 1 and the second takes item 3; the third finds no item left
    // and is dropped, like Z.9. Item 4 has the same article but is in chapter 2, so it stays free.
    EXPECT_EQ(ProvaGruppi::Descrive(m),
              (QStringList{QStringLiteral("Scavi: 1,3"), QStringLiteral("Muri: "), QStringLiteral("liberi: 2,4")}));
    // Present numbers, amounts and texts.
    EXPECT_EQ(m.gruppi.at(0).voci.at(1).importo, QStringLiteral("200.00"));
    EXPECT_EQ(m.gruppi.at(0).voci.at(1).testo, QStringLiteral("secondo"));
    // After loading, the first group is the current one, which is where items moved from the free
    // list go.
    EXPECT_EQ(m.corrente, 0);
    m.Riporta(g);
    // 100 + 200 from the bill, not the 1.00, 3.00 and 4.00 of the stored records.
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Importo), QStringLiteral("300,00"));
    // The cell is written anew from the items found, so the four old records become two.
    EXPECT_EQ(LeggeVociAssociate(g.Cella(2, ColonnaCategoria::Voci)).size(), 2);
    // A group without items: no amount.
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Importo), QString());
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Voci), QString());
}

TEST(AssociazioneVoci, VociEscluseDagliScopi)
{
    // A progress statement: chapter 3 is the special safety chapter, chapter 2 lump-sum.
    const ComputoBreve b({QStringLiteral("Scavi"), QStringLiteral("Tetto"), QStringLiteral("ONERI SICUREZZA")},
                         {{1, QStringLiteral("A"), 10}, {2, QStringLiteral("B"), 20}, {3, QStringLiteral("S"), 5}}, {2},
                         2);
    // Each purpose leaves out item 3, the safety one. Only Gpp leaves out the lump-sum item 2 as
    // well and reports it through corpiEsclusi.
    struct Caso {
        QString modo;
        QString liberi;
        bool corpi;
    } casi[] = {
        {QString(Modo::Gpp), QStringLiteral("liberi: 1"), true},
        {QString(Modo::Crn), QStringLiteral("liberi: 1,2"), false},
        {QString(Modo::Ctg), QStringLiteral("liberi: 1,2"), false},
    };
    for (const Caso& c : casi) {
        ModelloAssociazioni m;
        m.Carica(b.computo, ProvaGruppi::Categorie(c.modo, {QStringLiteral("OS 3 - Impianti")}));
        // Descrive gives one line per group and then the free list, so last() is the free list.
        EXPECT_EQ(ProvaGruppi::Descrive(m).last(), c.liberi) << c.modo.toStdString();
        EXPECT_EQ(m.corpiEsclusi, c.corpi) << c.modo.toStdString();
        // "_Gpp" relates its shares to the measured works only.
        EXPECT_DOUBLE_EQ(m.totaleLavori, c.modo == Modo::Gpp ? 10.0 : 30.0) << c.modo.toStdString();
    }
}

TEST(AssociazioneVoci, SpostamentiSvuotaTuttoEPercentuali)
{
    // The amounts add up to 2000.01. 999 and 1000 sort differently as text and as numbers, and
    // item 4 with amount 0 must not get lost in moves and sorting.
    const ComputoBreve b({QStringLiteral("Uno")},
                         {{1, QStringLiteral("A"), 999},
                          {1, QStringLiteral("B"), 1000},
                          {1, QStringLiteral("C"), 1.01},
                          {1, QStringLiteral("D"), 0}});
    GrigliaCategorie g = ProvaGruppi::Categorie(Modo::Crn, {QStringLiteral("Prima"), QStringLiteral("Seconda")});
    ModelloAssociazioni m;
    m.Carica(b.computo, g);
    // Nothing marked: nothing moves.
    EXPECT_EQ(m.Sposta(ListaVoci::Liberi), -1);
    m.liberi[1].segnata = true;
    m.liberi[2].segnata = true;
    // Items 2 and 3 go to the empty current group, so the first of them lands at index 0.
    EXPECT_EQ(m.Sposta(ListaVoci::Liberi), 0);
    EXPECT_EQ(ProvaGruppi::Descrive(m),
              (QStringList{QStringLiteral("Prima: 2,3"), QStringLiteral("Seconda: "), QStringLiteral("liberi: 1,4")}));
    // The moved items stay marked in their new list.
    EXPECT_TRUE(m.gruppi.at(0).voci.at(0).segnata && m.gruppi.at(0).voci.at(1).segnata);
    EXPECT_DOUBLE_EQ(m.ImportoGruppo(0), 1001.01);
    EXPECT_EQ(m.TestoImporto(m.TotaleAssegnato()), QStringLiteral("1.001,01"));
    EXPECT_EQ(m.PercentualeGruppo(0), QStringLiteral("50,050%")); // 1001.01 of 2000.01
    EXPECT_EQ(m.TitoloGruppo(0), QStringLiteral(" 1 - Prima"));
    // Back: the marked item of the group only.
    m.gruppi[0].voci[0].segnata = false;
    // Item 3 is added after items 1 and 4, at index 2; the free list is not put back in number
    // order by a move.
    EXPECT_EQ(m.Sposta(ListaVoci::Gruppo), 2);
    EXPECT_EQ(ProvaGruppi::Descrive(m).last(), QStringLiteral("liberi: 1,4,3"));
    EXPECT_FALSE(m.liberi.at(0).segnata);

    // Sorted by amount as numbers: 999 before 1000.
    ModelloAssociazioni::Ordina(m.liberi, 4, true);
    EXPECT_EQ(ProvaGruppi::Descrive(m).last(), QStringLiteral("liberi: 4,3,1"));
    // Item 2 joins by hand, because only with its 1000 can the order show the difference: sorted
    // as text, "1000.00" would come before "999.00" and give 4,3,2,1.
    m.liberi << m.gruppi[0].voci;
    m.gruppi[0].voci.clear();
    ModelloAssociazioni::Ordina(m.liberi, 4, true);
    EXPECT_EQ(ProvaGruppi::Descrive(m).last(), QStringLiteral("liberi: 4,3,1,2"));
    ModelloAssociazioni::Ordina(m.liberi, 4, false);
    EXPECT_EQ(ProvaGruppi::Descrive(m).last(), QStringLiteral("liberi: 2,1,3,4"));

    // "Svuota Tutto": every item back in number order, unmarked; the grid untouched until saved.
    m.corrente = 1;
    // With 0 Segna marks the list and not just its first row: the amount read below, 2.000,01,
    // needs items 1, 2 and 3 together.
    ModelloAssociazioni::Segna(m.liberi, 0);
    m.Sposta(ListaVoci::Liberi);
    m.Riporta(g);
    // A copy taken after saving and before the emptying, to compare the grid with later.
    const GrigliaCategorie salvata = g;
    // Works on the model alone; the grid would change only with another Riporta.
    m.SvuotaTutto();
    EXPECT_EQ(ProvaGruppi::Descrive(m).last(), QStringLiteral("liberi: 1,2,3,4"));
    EXPECT_FALSE(m.QualcheGruppoPieno());
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Importo), QStringLiteral("2.000,01"));
    EXPECT_EQ(salvata.Cella(3, ColonnaCategoria::Voci), g.Cella(3, ColonnaCategoria::Voci));
}

TEST(AssociazioneVoci, ClicSulCapitoloSegnaLeSueVoci)
{
    const ComputoBreve b({QStringLiteral("Uno"), QStringLiteral("Due")},
                         {{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 2}, {1, QStringLiteral("C"), 3}});
    ModelloAssociazioni m;
    m.Carica(b.computo, ProvaGruppi::Categorie(Modo::Gpp, {QStringLiteral("G")}));
    // A mark set beforehand on the item of chapter 2, to show that choosing a chapter replaces the
    // marks and does not add to them.
    m.liberi[1].segnata = true;
    // The result is the index of the first item marked, here item 1 at index 0.
    EXPECT_EQ(ModelloAssociazioni::SegnaCapitolo(m.liberi, 1), 0);
    EXPECT_TRUE(m.liberi.at(0).segnata);
    EXPECT_FALSE(m.liberi.at(1).segnata);
    EXPECT_TRUE(m.liberi.at(2).segnata);
    // No item belongs to chapter 5, so there is no index to give.
    EXPECT_EQ(ModelloAssociazioni::SegnaCapitolo(m.liberi, 5), -1);
}

TEST(AssociazioneVoci, AssegnazionePerCapitoliDaiAGruppiITotaliDeiCapitoli)
{
    // The first title has several levels, to check that the whole of it becomes the description.
    // Chapter 3 is lump-sum, and the items of chapter 1 are not next to each other.
    const ComputoBreve b({QStringLiteral("Edificio") + Segno::SeparatoreTitolo + QStringLiteral("/Strutture")
                              + Segno::SeparatoreTitolo + QStringLiteral("/Scavi"),
                          QStringLiteral("Muri"), QStringLiteral("Tetto")},
                         {{1, QStringLiteral("A"), 10.10},
                          {2, QStringLiteral("B"), 20},
                          {1, QStringLiteral("C"), 0.905},
                          {3, QStringLiteral("D"), 7}},
                         {3});
    GrigliaCategorie g;
    g.modo = QString(Modo::Crn);
    // The grouping starts with just the two fixed rows, the first and the last; the chapters go
    // between them, which makes 2 + 3 = 5 rows.
    GrigliaRaggruppamento vuoto;
    vuoto.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    vuoto.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    g.Carica(vuoto);
    g.CategoriePerCapitoli(b.computo.testate);
    ASSERT_EQ(g.Righe(), 5);
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Descrizione),
              QStringLiteral("Edificio") + Segno::SeparatoreTitolo + QStringLiteral("/Strutture")
                  + Segno::SeparatoreTitolo + QStringLiteral("/Scavi"));
    EXPECT_EQ(g.Cella(4, ColonnaCategoria::Descrizione), QStringLiteral("Tetto"));
    ModelloAssociazioni m;
    m.Carica(b.computo, g, true);
    // Group and chapter are paired by position: the items of chapter 1 go to the first group, and
    // so on.
    m.AssegnaPerCapitoli();
    m.Riporta(g);
    // Comes after Riporta, which writes the amount cells: the row of the lump-sum chapter then
    // shows a fixed text in place of its 7,00.
    g.SegnaCorpiDOpera(b.computo);
    // All four items were assigned, the lump-sum one included.
    EXPECT_EQ(ProvaGruppi::Descrive(m).last(), QStringLiteral("liberi: "));
    // Each amount is the sum of its items' amounts as recorded (0.905 is recorded as 0.91).
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Importo), QStringLiteral("11,01"));
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Importo), QStringLiteral("20,00"));
    EXPECT_EQ(g.Cella(4, ColonnaCategoria::Importo), TestoCorpoDOpera);
    // The text in the amount cell does not take the item away from the category.
    EXPECT_EQ(LeggeVociAssociate(g.Cella(4, ColonnaCategoria::Voci)).size(), 1);
}

TEST(AssociazioneVoci, ImportoExtraLegatoAllaVoce)
{
    ComputoBreve b({QStringLiteral("Uno")}, {{1, QStringLiteral("A"), 10}, {1, QStringLiteral("B"), 20}});
    // Has to be set before Carica, which puts the extra into the amounts of the items. The one
    // here is tied to item 2: 20 + 1234.50 = 1254.50, while item 1 keeps its 10.00.
    b.computo.extraVoce = [](int voce) { return ExtraDellaVoce(QStringLiteral("1.234,50 n°2/1"), voce); };
    ModelloAssociazioni m;
    m.Carica(b.computo, ProvaGruppi::Categorie(Modo::Crn, {QStringLiteral("G")}));
    EXPECT_EQ(m.liberi.at(0).importo, QStringLiteral("10.00"));
    EXPECT_EQ(m.liberi.at(1).importo, QStringLiteral("1254.50"));
    // An amount tied to no item belongs to the bill, not to each item.
    EXPECT_EQ(ExtraDellaVoce(QStringLiteral("100,00"), 1), 0);
    EXPECT_EQ(ExtraDellaVoce(QStringLiteral("100,00 n°5"), 5), 100);
    // The number tied to the amount is 5, so item 4 gets nothing.
    EXPECT_EQ(ExtraDellaVoce(QStringLiteral("100,00 n°5/2"), 4), 0);
}
