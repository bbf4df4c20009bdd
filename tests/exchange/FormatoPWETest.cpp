// The PWE file: what the writer writes, what the reader makes of it, and the round trip.

#include "core/Vocabolario.h"
#include "exchange/FormatoPWE.h"

#include <gtest/gtest.h>

namespace {

// The pair of marks stands for one line break in a description, both in what the writer takes and
// in what the reader returns.
const QString A4 = QString(2, Segno::AcapoTesto);
const QString NB = QString(Segno::SeparatoreTitolo);

ComputoPWE ComputoScavi()
{
    ComputoPWE c;
    c.ente = QStringLiteral("X");
    c.altriDati = QStringLiteral("Y");
    c.oggetto = QStringLiteral("Z");
    c.livelli[0] = QStringList{QStringLiteral("Edile")};
    c.livelli[1] = QStringList{QStringLiteral("Scavi")};
    c.livelli[2] = QStringList{QStringLiteral("Sbancamenti")};
    ArticoloPWE a;
    a.codice = QStringLiteral("A.01");
    a.descrizione = QStringLiteral("Scavo di sbancamento") + A4 + QStringLiteral("in terra");
    a.unita = QStringLiteral("mc");
    a.prezzo = QStringLiteral("12.50");
    a.quantita = QStringLiteral("30.00");
    // Chapter links count from 1, so 1 is the name at index 0 of its level: superCategoria points
    // into livelli[0], categoria into livelli[1], subCategoria into livelli[2].
    a.superCategoria = a.categoria = a.subCategoria = 1;
    // The fields follow the order of the "@M" record: description, parts, three measures,
    // quantity. The "00000" before the quantity is not among them; the writer adds it.
    a.righi << RigoPWE{QStringLiteral("Area A"), QStringLiteral("2"),    QStringLiteral("5.00"),
                       QStringLiteral("3.00"),   QStringLiteral("1.00"), QStringLiteral("30.00")};
    c.articoli << a;
    return c;
}

QStringList Righe(std::initializer_list<const char*> righe)
{
    QStringList l;
    for (const char* r : righe)
        l << QString::fromUtf8(r);
    return l;
}

TEST(ScritturaPWE, UnArticoloNelleSezioniFisse)
{
    // Sections come in a fixed order, each between its "@;Inizio" and "@;Fine" lines. An article
    // is split: code, description, unit and price go to the price list, and the code returns in
    // the measurements with its chapter links, quantity and rows.
    EXPECT_EQ(ScrivePWE(ComputoScavi()),
              Righe({"",
                     "",
                     "",
                     "@;Inizio Dati Generali",
                     "@aX",
                     "@bY",
                     "@dZ",
                     "@gEdile|",
                     "@hScavi|",
                     "@jSbancamenti|",
                     "@;Fine Dati Generali",
                     "@;Inizio Voci di Listino",
                     "@VA.01",
                     "@DScavo di sbancamento",
                     "in terra",
                     "@Umc",
                     "@P12.50||||",
                     "@;Fine Voci di Listino",
                     "@;Inizio Voci di Misurazione",
                     "@VA.01",
                     "@B1",
                     "@E1",
                     "@W1",
                     "@Q30.00",
                     "@MArea A|2|5.00|3.00|1.00|00000|30.00",
                     "@;Fine Voci di Misurazione",
                     "@;Fine del file PWE"}));
}

TEST(ScritturaPWE, FormeDeiRighiDiMisura)
{
    struct Caso {
        RigoPWE rigo;
        const char* atteso;
    };
    // A minus in the parts is dropped, as the quantity already carries it; the sum "1.20+0.80" is
    // halved as "(1.20+0.80)/2" and "3+" becomes "3/2". A row with just a quantity puts it in the
    // parts field. "|" separates fields, so in a text it must become "/". The quantity is not
    // worked out again: "Muro" keeps 4.00, though 4 x 1 x 1.5 is 6.
    const QList<Caso> casi = {
        {{"Detrazione", "-2", "", "", "", "-2.00"}, "@MDetrazione|2||||00000|-2.00"},
        {{"Muro", "", "4", "1.20+0.80", "3+", "4.00"}, "@MMuro||4|(1.20+0.80)/2|3/2|00000|4.00"},
        {{"Nota", "", "", "", "", ""}, "@MNota|||||00000|"},
        {{"Forfait", "", "", "", "", "3.00"}, "@MForfait|3.00||||00000|"},
        {{"Tubo | raccordo", "1", "2", "", "", "2.00"}, "@MTubo / raccordo|1|2|||00000|2.00"},
    };
    for (const Caso& c : casi) {
        // A new bill per case, so a match cannot come from the row of another case.
        ComputoPWE computo;
        ArticoloPWE a;
        a.codice = QStringLiteral("B.1");
        a.righi << c.rigo;
        computo.articoli << a;
        EXPECT_TRUE(ScrivePWE(computo).contains(QString::fromUtf8(c.atteso))) << c.atteso;
    }
    // An averages row of the program keeps the decimal comma in its marked field.
    ComputoPWE medie;
    ArticoloPWE a;
    // Only the 1.5 changes, to "1,5"; the quantity 3.00 keeps its point.
    a.righi << RigoPWE{QStringLiteral("B      ") + Segno::Marcatore,
                       QString(),
                       QStringLiteral("2"),
                       QStringLiteral("1.5"),
                       QString(),
                       QStringLiteral("3.00")};
    medie.articoli << a;
    EXPECT_TRUE(ScrivePWE(medie).contains(QStringLiteral("@MB      ") + Segno::Marcatore
                                          + QStringLiteral("||2|1,5||00000|3.00")));
}

TEST(ScritturaPWE, CodiciMancantiUnitaConUgualeEDescrizioni)
{
    ComputoPWE c;
    // An empty code and "SenzaCodice" both count as no code and get Vlm001 and Vlm002 in order.
    // Each code is expected twice, once per section.
    for (const char* codice : {"", "SenzaCodice", "C.7"}) {
        ArticoloPWE a;
        a.codice = QString::fromLatin1(codice);
        a.unita = QStringLiteral("2 x 3 = mq");
        a.descrizione = QStringLiteral("Prima\r\n\r\n@seconda") + A4 + QStringLiteral("terza");
        c.articoli << a;
    }
    const QStringList l = ScrivePWE(c);
    EXPECT_EQ(l.count(QStringLiteral("@VVlm001")), 2);
    EXPECT_EQ(l.count(QStringLiteral("@VVlm002")), 2);
    EXPECT_EQ(l.count(QStringLiteral("@VC.7")), 2);
    // Of "2 x 3 = mq" only what follows "=" is written. There are three hits, one per article, as
    // the unit stands in the price list alone.
    EXPECT_EQ(l.count(QStringLiteral("@Umq")), 3);
    // Empty lines go; a line that would read as a record joins the one above.
    const qsizetype d = l.indexOf(QStringLiteral("@DPrima @seconda"));
    ASSERT_GE(d, 0);
    // "terza" still has a line of its own: the joining concerns just "@seconda", which would be
    // read as a record if it began a line, while A4 gives a normal break.
    EXPECT_EQ(l.at(d + 1), QStringLiteral("terza"));
}

TEST(LetturaPWE, ContinuazioniPrezziEDecimali)
{
    ListePWE liste;
    const QStringList file = Righe({"",
                                    "@;Inizio Dati Generali",
                                    "@a Comune di Prova |",
                                    "@gEdile|Stradale|",
                                    "@;Fine Dati Generali",
                                    "@;Inizio Voci di Listino",
                                    "@VA.01",
                                    "@DScavo",
                                    "in terra",
                                    "con\tmezzi",
                                    "@Umc",
                                    "@P10||||",
                                    "@VA.02",
                                    "@DNolo",
                                    "@Uh",
                                    "@P7",
                                    "@;Fine Voci di Listino",
                                    "@;Inizio Voci di Misurazione",
                                    "@VA.01",
                                    "@B1",
                                    "@E1",
                                    "@W1",
                                    "@Q3",
                                    "@MUno|1|12.500|||00000|12.500",
                                    "@MDue||0.25|||00000|0.25",
                                    "@MTre|1|120|||00000|120",
                                    "@MQuattro|1|1.23456|||00000|1.23456",
                                    "@;Fine Voci di Misurazione",
                                    "@;Fine del file PWE"});
    ASSERT_EQ(LeggePWE(file, liste), EsitoLetturaPWE::Letto);
    // "12.500" ends in a zero and "1.23456" has five decimals, yet the file counts as one with 2
    // decimals; compare the 3 that "1.125" gives further down.
    EXPECT_EQ(liste.decimaliQuantita, 2);
    const QList<VoceListinoImportata> voci = LeggeVociListino(liste.listino);
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci.at(0).codice, QStringLiteral("A.01"));
    // Continuation lines join with the pair of marks, and the tab in "con\tmezzi" becomes a space.
    EXPECT_EQ(voci.at(0).descrizione,
              QStringLiteral("Scavo") + A4 + QStringLiteral("in terra") + A4 + QStringLiteral("con mezzi"));
    EXPECT_EQ(voci.at(0).unita, QStringLiteral("mc"));
    EXPECT_EQ(voci.at(0).prezzo, QStringLiteral("10"));
    // "@P7" without bars and "@P10||||" both give the bare price.
    EXPECT_EQ(voci.at(1).prezzo, QStringLiteral("7"));
    // "@Q" is dropped; the measurement lines stay in their order.
    EXPECT_EQ(liste.misure,
              Righe({"@VA.01", "@B1", "@E1", "@W1", "@MUno|1|12.500|||00000|12.500", "@MDue||0.25|||00000|0.25",
                     "@MTre|1|120|||00000|120", "@MQuattro|1|1.23456|||00000|1.23456"}));
    const DatiGeneraliPWE g = LeggeDatiGeneraliPWE(liste.generali);
    // The spaces around the text and the bar at its end are removed.
    EXPECT_EQ(g.ente, QStringLiteral("Comune di Prova"));
    // One level of names: they name the chapters of the third level.
    EXPECT_TRUE(g.livelli[0].isEmpty());
    EXPECT_TRUE(g.livelli[1].isEmpty());
    EXPECT_EQ(g.livelli[2], Righe({"Edile", "Stradale"}));

    liste = ListePWE();
    // Section lines are not needed for the text to count as a PWE file. 1.125 needs 3 decimals,
    // more than the 2 found above.
    ASSERT_EQ(LeggePWE(Righe({"@VA|1", "@MX|1|1.125|||00000|1.125", "@MY|1|1|||00000|1.5|"}), liste),
              EsitoLetturaPWE::Letto);
    EXPECT_EQ(liste.decimaliQuantita, 3);
}

TEST(LetturaPWE, RigheDiContinuazione)
{
    QStringList righe = Righe({"testa", "@DUno", "due", "tre", "@UMc", "@MA|1", "coda", "@P1"});
    // The list is changed in place. How a line joins depends on the record above: a description
    // takes a break, "@M" a space, so "@MA|1" and "coda" give "@MA|1 coda". "testa" has no record
    // above and stays alone.
    UnisceContinuazioni(righe);
    EXPECT_EQ(righe,
              QStringList({QStringLiteral("testa"),
                           QStringLiteral("@DUno") + A4 + QStringLiteral("due") + A4 + QStringLiteral("tre"),
                           QStringLiteral("@UMc"), QStringLiteral("@MA|1 coda"), QStringLiteral("@P1")}));
}

TEST(LetturaPWE, VociSenzaSezioniESecondoPasso)
{
    ListePWE liste;
    const QStringList file =
        Righe({"@VA.01", "@DScavo", "@Umc", "@P10||||", "@B1", "@E1", "@W1", "@MArea|1|2.00|||00000|2.00"});
    ASSERT_EQ(LeggePWE(file, liste), EsitoLetturaPWE::Letto);
    // Without section lines the kind of record decides the list. "@V" goes to both, since it opens
    // the article in each: 8 lines in, 4 + 5 out.
    EXPECT_EQ(liste.listino, Righe({"@VA.01", "@DScavo", "@Umc", "@P10||||"}));
    EXPECT_EQ(liste.misure, Righe({"@VA.01", "@B1", "@E1", "@W1", "@MArea|1|2.00|||00000|2.00"}));
    EXPECT_TRUE(liste.generali.isEmpty());
}

TEST(LetturaPWE, RigheVuoteTraLeSezioniESeparatoreVecchio)
{
    // Other programs leave blank lines between the sections and write code 250 for "|".
    ListePWE liste;
    const QStringList file = {QStringLiteral("@;Inizio Dati Generali"),
                              QStringLiteral("@dOpera"),
                              QStringLiteral("@;Fine Dati Generali"),
                              QString(),
                              QStringLiteral("@;Inizio Voci di Listino"),
                              QStringLiteral("@VA"),
                              QStringLiteral("@DTesto"),
                              QStringLiteral("@Un"),
                              QStringLiteral("@P1\u00FA\u00FA"),
                              QStringLiteral("@;Fine Voci di Listino"),
                              QString(),
                              QString(),
                              QStringLiteral("@;Inizio Voci di Misurazione"),
                              QStringLiteral("@VA"),
                              QStringLiteral("@M\tRiga  con\u00FA1\u00FA\u00FA\u00FA\u00FA00000\u00FA1")};
    ASSERT_EQ(LeggePWE(file, liste), EsitoLetturaPWE::Letto);
    EXPECT_EQ(liste.listino, Righe({"@VA", "@DTesto", "@Un", "@P1||"}));
    // Each code 250 becomes a bar, and the tab and the double space both shrink to a single space.
    EXPECT_EQ(liste.misure, Righe({"@VA", "@M Riga con|1||||00000|1"}));
}

TEST(LetturaPWE, NonPWEESoloDatiGenerali)
{
    ListePWE liste;
    // No line is a record, so the reader must refuse the file instead of returning empty lists as
    // a success.
    EXPECT_EQ(LeggePWE(Righe({"abc", "def"}), liste), EsitoLetturaPWE::NonPWE);
    const QStringList file = ScrivePWE(ComputoScavi());
    // The file is the whole bill with its article, so the empty lists below are the effect of the
    // third argument.
    ASSERT_EQ(LeggePWE(file, liste, true), EsitoLetturaPWE::Letto);
    EXPECT_TRUE(liste.listino.isEmpty());
    EXPECT_TRUE(liste.misure.isEmpty());
    EXPECT_EQ(LeggeDatiGeneraliPWE(liste.generali).oggetto, QStringLiteral("Z"));
    int domande = 0;
    // The 2000 records are enough for the reader to ask at least once; after the first true it
    // must stop without asking again, which the count of 1 checks.
    EXPECT_EQ(LeggePWE(QStringList(2000, QStringLiteral("@VA")), liste, false,
                       [&] {
                           ++domande;
                           return true;
                       }),
              EsitoLetturaPWE::Annullato);
    EXPECT_EQ(domande, 1);
}

TEST(LetturaPWE, RitornoDalloScrittore)
{
    ComputoPWE c = ComputoScavi();
    // A second name per level, so that the links of 2 in article b have a chapter to point to.
    c.livelli[0] << QStringLiteral("Impianti");
    c.livelli[1] << QStringLiteral("Elettrici");
    c.livelli[2] << QStringLiteral("Linee");
    ArticoloPWE b;
    b.codice = QStringLiteral("I.02");
    // Two pairs in a row leave an empty line between the words, so only one pair is expected back.
    b.descrizione = QStringLiteral("Cavo") + A4 + A4 + QStringLiteral("tripolare");
    b.unita = QStringLiteral("m");
    b.prezzo = QStringLiteral("3.125");
    b.superCategoria = 2;
    b.categoria = 2;
    b.subCategoria = 2;
    b.righi << RigoPWE{QStringLiteral("Dorsale"), QString(), QStringLiteral("12.5"), QString(), QString(),
                       QStringLiteral("12.500")};
    c.articoli << b;
    ListePWE liste;
    ASSERT_EQ(LeggePWE(ScrivePWE(c), liste), EsitoLetturaPWE::Letto);
    const DatiGeneraliPWE g = LeggeDatiGeneraliPWE(liste.generali);
    EXPECT_EQ(g.ente, c.ente);
    EXPECT_EQ(g.altriDati, c.altriDati);
    EXPECT_EQ(g.oggetto, c.oggetto);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(g.livelli[l], c.livelli[l]);
    const QList<VoceListinoImportata> voci = LeggeVociListino(liste.listino);
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci.at(1).codice, QStringLiteral("I.02"));
    // Empty description lines are not written.
    EXPECT_EQ(voci.at(1).descrizione, QStringLiteral("Cavo") + A4 + QStringLiteral("tripolare"));
    EXPECT_EQ(voci.at(1).prezzo, QStringLiteral("3.125"));
    // "30.00" and "12.500" together still give 2: the zero at the end of 12.500 does not count as
    // a third decimal.
    EXPECT_EQ(liste.decimaliQuantita, 2);
    // mid(5) skips the first article: "@V", "@B", "@E", "@W" and one "@M", as the reader drops
    // "@Q".
    EXPECT_EQ(liste.misure.mid(5), Righe({"@VI.02", "@B2", "@E2", "@W2", "@MDorsale||12.5|||00000|12.500"}));
}

} // namespace
