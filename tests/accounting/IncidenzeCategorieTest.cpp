// Incidences per category of the "_Sic" grouping: the net amount, the item and category
// figures, the whole bill, the cell of a category and row 1 of the grid, damaged input.
// Figures computed by hand with SG 15 and UI 10 (factor 1,265).

#include "accounting/IncidenzeCategorie.h"
#include "chapters/GrigliaCategorie.h"
#include "chapters/Raggruppamenti.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "supporto/VociAssociateProva.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// C1 parts the fields of a row or an item, C2 closes an item. C2 also stands inside the stored
// label of the totals row, so a cell that holds totals cannot be cut at C2 alone.
const QChar C1 = Segno::Separatore1;
const QChar C2 = Segno::Separatore2;

// The editor's grid of a "_Sic" grouping: "Scavi" (3.795,00: item A 1.265,00 and item B
// 2.530,00), "Murature" (632,50: item C) and "Varie" (1.265,00, no items).
GrigliaCategorie GrigliaSicProva(const QString& sg = QString(), const QString& ui = QString())
{
    // Row 1 carries the parameters, UI in the first cell and SG in Dati, and the categories start
    // at row 2. Category index i of IncidenzeCategorie is therefore grid row i + 2: "Murature" is
    // index 1 and row 3.
    GrigliaRaggruppamento g;
    // With the default empty arguments the loaded grid has no SG or UI of its own, and Carica
    // falls back to 15 and 10.
    g.AggiungeRiga(ui);
    g.ImpostaCella(1, ColonnaGruppo::Dati, sg);
    g.AggiungeRiga(QStringLiteral("4.00") + C1 + QStringLiteral("Scavi"));
    g.ImpostaCella(2, ColonnaGruppo::Importi, QStringLiteral("3.795,00"));
    // B is stored before A on purpose, so that the sort done by Entra can be seen. The amounts
    // inside a record use a decimal point and no thousands mark, unlike the "3.795,00" of the
    // Importi cell.
    g.ImpostaCella(2, ColonnaGruppo::Articoli,
                   RecordAssociatoProva(7, 2, QStringLiteral("B 02"), QStringLiteral("2530.00"))
                       + RecordAssociatoProva(3, 1, QStringLiteral("A 01"), QStringLiteral("1265.00")));
    g.AggiungeRiga(QStringLiteral("Murature"));
    g.ImpostaCella(3, ColonnaGruppo::Importi, QStringLiteral("632,50"));
    g.ImpostaCella(3, ColonnaGruppo::Articoli,
                   RecordAssociatoProva(9, 3, QStringLiteral("C 03"), QStringLiteral("632.50")));
    g.AggiungeRiga(QStringLiteral("Varie"));
    g.ImpostaCella(4, ColonnaGruppo::Importi, QStringLiteral("1.265,00"));
    g.AggiungeRiga();
    GrigliaCategorie c;
    c.modo = QString(Modo::Sic);
    c.Carica(g);
    return c;
}

QString Registra(IncidenzeCategorie& m, int voce, int colonna, double valore)
{
    QString messaggio;
    // EXPECT rather than ASSERT, because the fatal form needs a function returning void. The
    // helper fits accepted values only; tests of refused or ignored input call RegistraCellaSic
    // directly.
    EXPECT_EQ(m.RegistraCellaSic(voce, colonna, valore, messaggio), EsitoCellaSic::Registrata)
        << messaggio.toStdString();
    return messaggio;
}

} // namespace

TEST(IncidenzeCategorie, VoceConIncidenzePredefiniteCalcolataAMano)
{
    GrigliaCategorie g = GrigliaSicProva();
    IncidenzeCategorie m;
    Messaggi messaggi;
    m.Carica(g, ValutaCrono(), messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(m.SpeseGenerali(), QStringLiteral("15.00"));
    EXPECT_EQ(m.Utile(), QStringLiteral("10.00"));
    // The net takes both markups off the gross: 1265 / (1,15 * 1,10) = 1000.
    EXPECT_DOUBLE_EQ(m.Netto(1265), 1000);
    m.RicalcolaCategorieSic();
    m.Entra(0);
    // Entering sorts by article code: A 01 first.
    ASSERT_EQ(m.Voci().size(), 2);
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::Articolo), QStringLiteral("A 01"));
    EXPECT_DOUBLE_EQ(m.ImportiVoce(0).netto, 1000);

    Registra(m, 0, ColonnaVoceSic::MaterialiPerc, 30);
    Registra(m, 0, ColonnaVoceSic::TrasportiPerc, 10);
    Registra(m, 0, ColonnaVoceSic::SicurezzaPerc, 5);
    // Columns 7 to 14 are pairs, percentage then amount. Materials, transport and safety are
    // percentages of the net. Labour is what they leave, 1000 - 300 - 100 - 50 = 550, but its
    // percentage is taken on the gross: 550 / 1265 = 43.48.
    const struct {
        int colonna;
        const char* atteso;
    } casi[] = {{7, "30.00"}, {8, "300,00"}, {9, "10.00"},  {10, "100,00"},
                {11, "5.00"}, {12, "50,00"}, {13, "43.48"}, {14, "550,00"}};
    for (const auto& c : casi)
        EXPECT_EQ(m.Cella(0, c.colonna), QString::fromLatin1(c.atteso)) << "colonna " << c.colonna;

    // An amount typed: its percentage, and the amount that percentage gives back.
    Registra(m, 0, ColonnaVoceSic::MaterialiPerc + 1, 333.33);
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::MaterialiPerc), QStringLiteral("33.33"));
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::MaterialiPerc + 1), QStringLiteral("333,30"));
    // Labour follows the recomputed amount, not the typed one: 1000 - 333,30 - 100 - 50 = 516,70.
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::ManodoperaPerc + 1), QStringLiteral("516,70"));
    EXPECT_FALSE(m.ManodoperaNegativa(0));

    // Materials and transport beyond the net: labour below zero, which the window shows in red.
    Registra(m, 0, ColonnaVoceSic::TrasportiPerc, 80);
    // Each percentage is checked by itself, not their sum, so 80 is accepted next to 33.33: 1000 -
    // 333,30 - 800 - 50 = -183,30.
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::ManodoperaPerc + 1), QStringLiteral("-183,30"));
    EXPECT_TRUE(m.ManodoperaNegativa(0));
}

namespace {

// The "_Sic" grouping loaded, its categories computed and the first one entered.
class IncidenzeSicCaricate : public ::testing::Test {
protected:
    // The calls follow the order the class is used in: load, compute the categories, enter one.
    // Voci, Cella and TotaleCategoria then refer to the entered category, with item 0 being A 01
    // and item 1 B 02.
    IncidenzeSicCaricate()
    {
        m.Carica(g, ValutaCrono(), messaggi);
        m.RicalcolaCategorieSic();
        m.Entra(0);
    }
    // Members are built in the order they are declared, so the grid is filled before the
    // constructor body loads it. The model goes on writing into this grid after Carica, so g is
    // declared before m and is destroyed after it.
    GrigliaCategorie g = GrigliaSicProva();
    IncidenzeCategorie m;
    Messaggi messaggi;
};

} // namespace

TEST_F(IncidenzeSicCaricate, TotaliDiCategoriaEDellInteroComputo)
{
    // A: 30/10/5 % of 1.000,00; B (net 2.000,00): 20 % materials, 10 % safety.
    Registra(m, 0, 7, 30);
    Registra(m, 0, 9, 10);
    Registra(m, 0, 11, 5);
    Registra(m, 1, 7, 20);
    Registra(m, 1, 11, 10);
    // B: 2.000 - 400 materials - 200 safety = 1.400 of labour.
    EXPECT_EQ(m.Cella(1, 13), QStringLiteral("55.34")); // 1.400,00 of 2.530,00
    // Category: net 3.000,00, gross 3.795,00.
    const QStringList atteso{
        EtichettaTotaliSic, "",     "",       "",      "",        "", EtichettaCategoriaSic, "23.33", "700,00", "3.33",
        "100,00",           "8.33", "250,00", "51.38", "1.950,00"};
    // The averages are weighted by the net, not the mean of the items' percentages: materials are
    // 700 / 3.000 = 23.33, not the 25 halfway between 30 and 20. Labour is again on the gross,
    // 1.950 / 3.795 = 51.38.
    EXPECT_EQ(m.TotaleCategoria(), atteso);
    // "Iv" follows at the next full recompute only.
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::Iv), QString());
    m.RicalcolaCategorieSic();
    // Iv is the item's share of the category's safety amount: 50 of 250 for A, 200 of 250 for B.
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::Iv), QStringLiteral("20.00"));
    EXPECT_EQ(m.Cella(1, ColonnaVoceSic::Iv), QStringLiteral("80.00"));
    EXPECT_EQ(m.TotaleCategoria(), atteso);
    // Whole bill: gross 5.692,50, net 4.500,00; C (net 500,00) is all labour.
    const QStringList computo{
        EtichettaTotaliSic, "",     "",       "",     "",       "",      EtichettaComputoSic, "15.56",
        "700,00",           "2.22", "100,00", "5.56", "250,00", "43.04", "2.450,00"};
    // "Varie" has no items, so its net of 1.000,00 counts in the base of the percentages but adds
    // no labour. Materials are 700 / 4.500 = 15.56, while labour is 1.950 + 500 = 2.450 and 2.450
    // / 5.692,50 = 43.04.
    EXPECT_EQ(m.TotaleComputo(), computo);
    // The category's safety percentage, column 11 of its totals, is already in the grid here,
    // before ScriveParametri is called.
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Dati), QStringLiteral("8.33"));

    // A category whose items carry no safety writes "0.00" as its incidence; one without items
    // an empty totals row and an empty incidence.
    m.Entra(1);
    // Labour on the gross once more: 500 / 632,50 = 79.05. With no incidences it stays below 100
    // because of the markups alone.
    EXPECT_EQ(m.Cella(0, 13), QStringLiteral("79.05"));
    EXPECT_EQ(m.TotaleCategoria().at(11), QStringLiteral("0.00"));
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Dati), QStringLiteral("0.00"));
    m.Entra(2);
    EXPECT_TRUE(m.Voci().isEmpty());
    EXPECT_EQ(m.TotaleCategoria().at(14), QString());
    EXPECT_EQ(g.Cella(4, ColonnaCategoria::Dati), QString());

    // Row 1: UI, SG, the whole-bill row in its stored form.
    m.ScriveParametri();
    EXPECT_EQ(g.Cella(1, 0), QStringLiteral("10.00"));
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("15.00"));
    // Five marks and one more put "Intero Computo" in column 6, where the totals row has its
    // caption, so the figures keep columns 7 to 14.
    EXPECT_EQ(g.Cella(1, 2),
              QStringLiteral("Incidenze Medie") + C2 + QStringLiteral("e TOTALI") + QString(5, C1) + C1
                  + QStringLiteral("Intero Computo") + C1 + QStringLiteral("15.56") + C1 + QStringLiteral("700,00") + C1
                  + QStringLiteral("2.22") + C1 + QStringLiteral("100,00") + C1 + QStringLiteral("5.56") + C1
                  + QStringLiteral("250,00") + C1 + QStringLiteral("43.04") + C1 + QStringLiteral("2.450,00"));
    // The grid's total is unchanged by what row 1 holds.
    EXPECT_DOUBLE_EQ(g.Totale(), 5692.5);
}

TEST_F(IncidenzeSicCaricate, IncidenzaUnicaPerLaCategoria)
{
    Registra(m, 0, 11, 5);
    EXPECT_EQ(m.IncidenzaCategoria(12), QString()); // the items differ
    QString messaggio;
    // Column 12 is an amount, yet the 4 is taken as a percentage: either column of a pair selects
    // the same incidence. Each item gets 4 % of its own net, 40,00 on 1.000 and 80,00 on 2.000,
    // replacing the 5 that A had.
    EXPECT_TRUE(m.ImpostaIncidenzaCategoria(12, 4, messaggio));
    EXPECT_EQ(m.IncidenzaCategoria(11), QStringLiteral("4.00"));
    EXPECT_EQ(m.Cella(0, 12), QStringLiteral("40,00"));
    EXPECT_EQ(m.Cella(1, 12), QStringLiteral("80,00"));
    EXPECT_EQ(m.TotaleCategoria().at(12), QStringLiteral("120,00"));
    EXPECT_EQ(m.TotaleCategoria().at(11), QStringLiteral("4.00"));
    EXPECT_FALSE(m.ImpostaIncidenzaCategoria(11, 4, messaggio)); // the same value: nothing
    EXPECT_EQ(m.IncidenzaCategoria(13), QString());              // labour is never set here
}

TEST(IncidenzeCategorie, SpeseGeneraliEUtileCambiati)
{
    GrigliaCategorie g = GrigliaSicProva(QStringLiteral("15.00"), QStringLiteral("10.00"));
    IncidenzeCategorie m;
    Messaggi messaggi;
    m.Carica(g, ValutaCrono(), messaggi);
    m.RicalcolaCategorieSic();
    m.Entra(0);
    Registra(m, 0, 7, 30);
    m.Entra(1);
    QString messaggio;
    // SG 0 and UI 0: the net is the gross; the second category is still the one in hand.
    EXPECT_TRUE(m.ImpostaParametro(0, 0, messaggio));
    EXPECT_TRUE(m.ImpostaParametro(1, 0, messaggio));
    // The value is already 0, so nothing changes and the call returns false.
    EXPECT_FALSE(m.ImpostaParametro(1, 0, messaggio));
    EXPECT_EQ(m.SpeseGenerali(), QString());
    // A change of parameters recomputes the other categories too, and must leave the user in the
    // category he was in.
    EXPECT_EQ(m.Corrente(), 1);
    EXPECT_EQ(m.Cella(0, ColonnaVoceSic::Articolo), QStringLiteral("C 03"));
    // An item with no incidences is all labour: 100 % of its gross, shown and counted.
    EXPECT_EQ(m.Cella(0, 13), QStringLiteral("100.00"));
    EXPECT_EQ(m.Cella(0, 14), QStringLiteral("632,50"));
    // The first category recomputed too: 30 % of 1.265,00.
    m.Entra(0);
    // The percentage is what is kept, and the amount follows the new net: 300,00 on 1.000 becomes
    // 379,50 on 1.265.
    EXPECT_EQ(m.Cella(0, 8), QStringLiteral("379,50"));
    m.ScriveParametri();
    // Zero is written as an empty cell, the same as a parameter that was never set. This is why
    // the next load comes back to 15 and 10 and gives no message.
    EXPECT_EQ(g.Cella(1, 0), QString());
    EXPECT_EQ(g.Cella(1, 1), QString());
    // Opened again: the defaults.
    IncidenzeCategorie di_nuovo;
    di_nuovo.Carica(g, ValutaCrono(), messaggi);
    EXPECT_EQ(di_nuovo.SpeseGenerali(), QStringLiteral("15.00"));
    EXPECT_EQ(di_nuovo.Utile(), QStringLiteral("10.00"));
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST(IncidenzeCategorie, CellaDellaCategoriaAndataERitorno)
{
    // A stored cell is the totals row, FineDatiCategoria, then the items, each closed by C2.
    const QString totali = QStringLiteral("Incidenze Medie") + C2 + QStringLiteral("e TOTALI") + QString(6, C1)
        + QStringLiteral("Categoria Corrente") + C1 + QStringLiteral("30.00") + C1 + QStringLiteral("300,00") + C1 + C1
        + C1 + QStringLiteral("5.00") + C1 + QStringLiteral("50,00") + C1 + QStringLiteral("51.38") + C1
        + QStringLiteral("650,00");
    const QString voce1 = QStringLiteral("3") + C1 + "1" + C1 + "A 01" + C1 + "1265.00" + C1
        + QStringLiteral("Scavo °€") + C1 + "A01" + Segno::CodaVoceAssociata + C1 + "100.00" + C1 + "30.00" + C1
        + "300,00" + C1 + C1 + C1 + "5.00" + C1 + "50,00" + C1 + "51.38" + C1 + "650,00" + C2;
    // An item without incidences still has all its columns: the nine marks after the tail open the
    // empty fields 6 to 14.
    const QString voce2 = QStringLiteral("4") + C1 + "1" + C1 + "A 02" + C1 + "0.00" + C1 + "" + C1 + "A02"
        + Segno::CodaVoceAssociata + QString(9, C1) + C2;
    const QString cella = totali + Segno::FineDatiCategoria + voce1 + voce2;
    CellaCategoriaSic c;
    QString errore;
    ASSERT_TRUE(c.Legge(cella, errore)) << errore.toStdString();
    EXPECT_TRUE(c.conTotali);
    ASSERT_EQ(c.voci.size(), 2);
    EXPECT_EQ(c.totali.at(0), EtichettaTotaliSic);
    EXPECT_EQ(c.voci.at(0).at(ColonnaVoceSic::Testo), QStringLiteral("Scavo °€"));
    EXPECT_EQ(c.voci.at(0).at(ColonnaVoceSic::Iv), QStringLiteral("100.00"));
    EXPECT_EQ(c.voci.at(0).size(), ColonnaVoceSic::Colonne);
    // Reading and composing must give back the same text, character by character, or opening and
    // saving a grouping would alter it.
    EXPECT_EQ(c.Compone(), cella);

    // As the assignment writes it: items only, the incidences empty.
    CellaCategoriaSic assegnata;
    // The record has only the six fields of an assigned item. Legge fills it up to Colonne fields,
    // so the column constants can be used on it without a size check.
    ASSERT_TRUE(assegnata.Legge(RecordAssociatoProva(5, 2, QStringLiteral("X 1"), QStringLiteral("10.00")), errore));
    EXPECT_FALSE(assegnata.conTotali);
    ASSERT_EQ(assegnata.voci.size(), 1);
    EXPECT_EQ(assegnata.voci.at(0).size(), ColonnaVoceSic::Colonne);
    EXPECT_EQ(assegnata.voci.at(0).at(ColonnaVoceSic::MaterialiPerc), QString());
    // An empty cell, and one with only the totals: no items.
    EXPECT_TRUE(c.Legge(QString(), errore));
    EXPECT_TRUE(c.voci.isEmpty());
    EXPECT_TRUE(c.Legge(totali + Segno::FineDatiCategoria, errore));
    EXPECT_TRUE(c.voci.isEmpty());
    EXPECT_EQ(c.Compone(), totali + Segno::FineDatiCategoria);
}

TEST(IncidenzeCategorie, CelleDanneggiateRestanoComeLette)
{
    const QString buona = RecordAssociatoProva(3, 1, QStringLiteral("A 01"), QStringLiteral("1265.00"));
    // Each cell fails one check, and the word in causa tells which one refused it. The "limiti"
    // case has all fifteen fields, with 150.00 in column 7, so only the range can stop it; the
    // last "campi" case ends after eight fields, neither the six of an assigned item nor the full
    // row.
    const struct {
        QString cella;
        const char* causa;
    } casi[] = {
        {QStringLiteral("a") + C1 + "b" + Segno::FineDatiCategoria + buona, "15"},
        {QStringLiteral("3") + C1 + "1" + C1 + "A" + C2, "campi"},
        {QStringLiteral("3") + C1 + "1" + C1 + "A" + C1 + "mille" + C1 + "t" + C1 + "A" + C2, "importo"},
        {QStringLiteral("x") + C1 + "1" + C1 + "A" + C1 + "1.00" + C1 + "t" + C1 + "A" + C2, "numero"},
        {QString(buona).chopped(1) + Segno::CodaVoceAssociata + C1 + C1 + "150.00" + QString(7, C1) + C2, "limiti"},
        {QString(buona).chopped(1) + Segno::CodaVoceAssociata + C1 + C1 + "10.00" + C2, "campi"},
        {QStringLiteral("testo qualsiasi"), "leggibile"},
    };
    for (const auto& caso : casi) {
        CellaCategoriaSic c;
        QString errore;
        EXPECT_FALSE(c.Legge(caso.cella, errore)) << caso.causa;
        EXPECT_TRUE(errore.contains(QString::fromLatin1(caso.causa))) << errore.toStdString();
    }

    // In the grid: the message names the category; its cell and incidence are kept as read.
    GrigliaCategorie g = GrigliaSicProva(QStringLiteral("250"), QStringLiteral("-3"));
    const QString danneggiata = casi[4].cella;
    g.ImpostaCella(3, ColonnaCategoria::Voci, danneggiata);
    g.ImpostaCella(3, ColonnaCategoria::Dati, QStringLiteral("2.50"));
    IncidenzeCategorie m;
    Messaggi messaggi;
    m.Carica(g, ValutaCrono(), messaggi);
    ASSERT_EQ(messaggi.size(), 3);
    EXPECT_TRUE(messaggi.at(0).testo.contains(QStringLiteral("Spese Generali")));
    EXPECT_TRUE(messaggi.at(0).testo.contains(QStringLiteral("\"250\"")));
    EXPECT_TRUE(messaggi.at(1).testo.contains(QStringLiteral("Utile")));
    EXPECT_TRUE(messaggi.at(2).testo.contains(QStringLiteral("Categoria n. 2 \"Murature\"")));
    EXPECT_EQ(messaggi.at(2).tipo, TipoMessaggio::Errore);
    EXPECT_EQ(m.SpeseGenerali(), QStringLiteral("15.00"));
    EXPECT_EQ(m.Utile(), QStringLiteral("10.00"));
    EXPECT_TRUE(m.Danneggiata(1));
    m.RicalcolaCategorieSic();
    m.Entra(1);
    EXPECT_TRUE(m.Voci().isEmpty());
    QString messaggio;
    // A damaged category shows no items, so there is no row to write to and the call reports no
    // change.
    EXPECT_EQ(m.RegistraCellaSic(0, 7, 10, messaggio), EsitoCellaSic::Invariata);
    m.Entra(0);
    m.SalvaCategoriaSic();
    // The category has been through a recompute, entered, left and followed by a save. None of
    // these steps may rewrite its cell, since the text that could not be read would be lost.
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Voci), danneggiata);
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Dati), QStringLiteral("2.50"));
}

TEST_F(IncidenzeSicCaricate, ValoriFuoriDaiLimitiRifiutati)
{
    Registra(m, 0, 7, 30);
    // Copies taken before the refused values, so the comparison covers the whole row and the
    // totals, not just the cell addressed.
    const QStringList prima = m.Voci().at(0);
    const QStringList totali = m.TotaleCategoria();
    const struct {
        int colonna;
        double valore;
        const char* messaggio;
    } casi[] = {{7, 120, "compresa tra 0 e 100"},
                {11, -1, "compresa tra 0 e 100"},
                {8, 1000.01, "non può superare l'importo netto della voce (1.000,00)"},
                {12, -5, "non può superare"}};
    for (const auto& c : casi) {
        QString messaggio;
        EXPECT_EQ(m.RegistraCellaSic(0, c.colonna, c.valore, messaggio), EsitoCellaSic::Rifiutata);
        // fromUtf8 because the expected texts hold accented letters, which fromLatin1 would turn
        // into two characters each.
        EXPECT_TRUE(messaggio.contains(QString::fromUtf8(c.messaggio))) << messaggio.toStdString();
        EXPECT_EQ(m.Voci().at(0), prima);
        EXPECT_EQ(m.TotaleCategoria(), totali);
    }
    QString messaggio;
    EXPECT_EQ(m.RegistraCellaSic(0, 13, 10, messaggio), EsitoCellaSic::Invariata); // labour is computed
    // 100 is refused as a parameter, though it is allowed as an incidence of an item.
    EXPECT_FALSE(m.ImpostaParametro(0, 100, messaggio));
    EXPECT_EQ(m.SpeseGenerali(), QStringLiteral("15.00"));
    // The whole net as an amount is accepted: 100 %, no labour left.
    EXPECT_EQ(m.RegistraCellaSic(0, 8, 1000, messaggio), EsitoCellaSic::Registrata);
    EXPECT_EQ(m.Cella(0, 7), QStringLiteral("100.00"));
    // Labour of exactly zero is shown as an empty cell, not as "0,00".
    EXPECT_EQ(m.Cella(0, 14), QString());
}

TEST_F(IncidenzeSicCaricate, RaggruppamentoSalvatoERiletto)
{
    Registra(m, 0, 7, 30);
    Registra(m, 1, 11, 5);
    m.Entra(1);
    // Row 1 is brought up to date only by this call, so it comes before the grid is copied and
    // saved.
    m.ScriveParametri();

    // Through the holder into the grouping file and back: every cell as written.
    GrigliaRaggruppamento contenitore;
    g.Riporta(contenitore);
    QString percorso = CartellaProva() + QStringLiteral("/Progetto01_Sic");
    ASSERT_TRUE(SalvaCrono(contenitore, QString(Modo::Sic), percorso, messaggi));
    GrigliaRaggruppamento letto;
    ASSERT_EQ(CaricaGriglia(letto, QString(Modo::Sic), percorso, messaggi), EsitoCaricamento::Letto);
    GrigliaCategorie riletta;
    riletta.modo = QString(Modo::Sic);
    riletta.Carica(letto);
    for (int r = 1; r < g.Ultima(); ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(riletta.Cella(r, c), g.Cella(r, c)) << r << "," << c;
    EXPECT_TRUE(messaggi.isEmpty());
    IncidenzeCategorie di_nuovo;
    di_nuovo.Carica(riletta, ValutaCrono(), messaggi);
    EXPECT_TRUE(messaggi.isEmpty());
    di_nuovo.Entra(0);
    // RicalcolaCategorieSic is not called on the reloaded model: Carica and Entra must be enough
    // to show the saved figures, 30 % of 1.000 for A and, in the totals, 5 % of B's 2.000.
    EXPECT_EQ(di_nuovo.Cella(0, 8), QStringLiteral("300,00"));
    EXPECT_EQ(di_nuovo.TotaleCategoria().at(8), QStringLiteral("300,00"));
    EXPECT_EQ(di_nuovo.TotaleCategoria().at(12), QStringLiteral("100,00"));
}
