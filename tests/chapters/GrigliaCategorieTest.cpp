// The grouping editor's grid: the holder's rows in the shape of each purpose and back, the
// empty category row, the row operations and the total.

#include "SupportoGruppi.h"
#include "chapters/Cronoprogramma.h"
#include "chapters/GrigliaCategorie.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

namespace {

// The first and last rows enclose the categories, so n descriptions give n + 2 rows: with three of
// them the categories are rows 2 to 4 and row 5 is the last. Without a second argument the last
// row has an empty description.
GrigliaRaggruppamento ContenitoreCategorie(const QStringList& descrizioni, const QString& ultima = QString())
{
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    for (const QString& d : descrizioni)
        g.AggiungeRiga(d);
    g.AggiungeRiga(ultima);
    return g;
}

// Rows count from 1 and the list from 0, so row r is found at index r - 1; mid(1, 3) on the result
// gives rows 2 to 4, skipping the first row.
QStringList ColonnaDellaGriglia(const GrigliaCategorie& g, int c)
{
    QStringList t;
    for (int r = 1; r <= g.Righe(); ++r)
        t << g.Cella(r, c);
    return t;
}

} // namespace

TEST(GrigliaCategorie, CodiceEDescrizioneDelleCategorieDiOpere)
{
    // One description for each way of writing a category: a plain code, a code with a hyphen of
    // its own, extra blanks around code and text, and no code at all.
    GrigliaRaggruppamento g = ContenitoreCategorie(
        {QStringLiteral("OG 1 - EDIFICI CIVILI E INDUSTRIALI"), QStringLiteral("OS 2-A - SUPERFICI DECORATE"),
         QStringLiteral("  OS 30  -  IMPIANTI INTERNI  "), QStringLiteral("Lavori vari")},
        QString(Parola::SmontaggioCantiere));
    GrigliaCategorie c;
    // The purpose decides what each column holds, so it is set before Carica: here Marca takes the
    // code, while for Sic the incidence goes to Dati.
    c.modo = QString(Modo::Ctg);
    c.Carica(g);
    EXPECT_EQ(ColonnaDellaGriglia(c, ColonnaCategoria::Marca),
              (QStringList{QString(), QStringLiteral("OG 1"), QStringLiteral("OS 2-A"), QStringLiteral("OS 30"),
                           QString(), QString()}));
    EXPECT_EQ(ColonnaDellaGriglia(c, ColonnaCategoria::Descrizione),
              (QStringList{QString(Parola::AllestimentoCantiere), QStringLiteral("EDIFICI CIVILI E INDUSTRIALI"),
                           QStringLiteral("SUPERFICI DECORATE"), QStringLiteral("IMPIANTI INTERNI"),
                           QStringLiteral("Lavori vari"), QString()}));
    // Back into the holder: code, " - ", text; a row without code keeps its text alone.
    GrigliaRaggruppamento indietro;
    // The receiving holder starts empty, so all that is checked in it comes from the grid and
    // nothing can be left over from g.
    c.Riporta(indietro);
    // Only the dash with blanks around it divides code from text; a split at the first hyphen
    // would give "OS 2" and lose the suffix.
    EXPECT_EQ(indietro.Cella(3, ColonnaGruppo::Descrizione), QStringLiteral("OS 2-A - SUPERFICI DECORATE"));
    EXPECT_EQ(indietro.Cella(4, ColonnaGruppo::Descrizione), QStringLiteral("OS 30 - IMPIANTI INTERNI"));
    EXPECT_EQ(indietro.Cella(5, ColonnaGruppo::Descrizione), QStringLiteral("Lavori vari"));
    // The last row's description is emptied in this purpose.
    EXPECT_EQ(indietro.Cella(6, ColonnaGruppo::Descrizione), QString());
}

TEST(GrigliaCategorie, SicurezzaConIncidenzaPrimaDelSeparatore)
{
    const QString c1 = QString(Segno::Separatore1);
    // Both separators are accepted on loading, and only the first one counts: "1.25/Muri a/b"
    // gives 1.25 and "Muri a/b", with the second slash left in the text.
    GrigliaRaggruppamento g =
        ContenitoreCategorie({QStringLiteral("2.50") + c1 + QStringLiteral("Scavi"), QStringLiteral("1.25/Muri a/b"),
                              QStringLiteral("Senza incidenza")});
    g.ImpostaCella(1, ColonnaGruppo::Dati, QStringLiteral("parametri"));
    g.ImpostaCella(1, ColonnaGruppo::Importi, QStringLiteral("tabella"));
    GrigliaCategorie c;
    c.modo = QString(Modo::Sic);
    c.Carica(g);
    // Row 1 keeps the incidences window's data in columns 0, 1, 2.
    EXPECT_EQ(c.Cella(1, ColonnaCategoria::Marca), QString(Parola::AllestimentoCantiere));
    EXPECT_EQ(c.Cella(1, ColonnaCategoria::Descrizione), QStringLiteral("parametri"));
    EXPECT_EQ(c.Cella(1, ColonnaCategoria::Importo), QStringLiteral("tabella"));
    EXPECT_EQ(ColonnaDellaGriglia(c, ColonnaCategoria::Dati).mid(1, 3),
              (QStringList{QStringLiteral("2.50"), QStringLiteral("1.25"), QString()}));
    EXPECT_EQ(ColonnaDellaGriglia(c, ColonnaCategoria::Descrizione).mid(1, 3),
              (QStringList{QStringLiteral("Scavi"), QStringLiteral("Muri a/b"), QStringLiteral("Senza incidenza")}));
    // Saved with Chr 1 also where the file had "/".
    GrigliaRaggruppamento indietro;
    c.Riporta(indietro);
    EXPECT_EQ(indietro.Cella(1, ColonnaGruppo::Dati), QStringLiteral("parametri"));
    EXPECT_EQ(indietro.Cella(3, ColonnaGruppo::Descrizione), QStringLiteral("1.25") + c1 + QStringLiteral("Muri a/b"));
    // A row without incidence still gets the separator in front, unlike a category without code,
    // which goes back as bare text.
    EXPECT_EQ(indietro.Cella(4, ColonnaGruppo::Descrizione), c1 + QStringLiteral("Senza incidenza"));
}

TEST(GrigliaCategorie, CronoTienePeriodiPercentualiImposteELavoratori)
{
    GrigliaRaggruppamento g;
    g.MesiCrono = 1;
    g.PartiMese = 5;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    g.AggiungeRiga(QStringLiteral("Scavi"));
    g.AggiungeRiga(QStringLiteral("Muri"));
    g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    // Scavi: two intervals, the second with an imposed 30 in its first cell.
    for (int k : {0, 1})
        g.ImpostaCella(2, ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
    // Period 2 stays empty between cells 0-1 and 3-4, and this gap is what makes two intervals of
    // them. The offsets run from 0 to 4, one month of five parts.
    g.ImpostaCella(2, ColonnaGruppo::PrimoPeriodo + 3, QStringLiteral("30"));
    g.ImpostaCella(2, ColonnaGruppo::PrimoPeriodo + 4, QStringLiteral("X"));
    g.ImpostaCella(3, ColonnaGruppo::PrimoPeriodo + 2, QStringLiteral("X"));
    for (int r = 1; r <= g.Righe(); ++r)
        ScriveIntervalli(g, r);
    g.lavoratori = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1")};
    // The copy is taken after ScriveIntervalli and before the edits, because g is both the source
    // of Carica and the target of Riporta and would no longer show the starting rows.
    const GrigliaRaggruppamento prima = g;

    GrigliaCategorie c;
    c.modo = QString(Modo::Crn);
    c.Carica(g);
    EXPECT_EQ(c.Cella(2, ColonnaCategoria::Lavoratori), QStringLiteral("4"));
    EXPECT_EQ(c.Cella(2, ColonnaCategoria::Dati), prima.Cella(2, ColonnaGruppo::Dati));
    // Rows moved and one added: each row carries its periods and workers.
    int r = 3;
    // Direction 0 is up and 1 is down. The row number is passed by reference and follows the moved
    // row, here from 3 to 2.
    ASSERT_TRUE(c.SpostaRiga(r, 0));
    EXPECT_EQ(r, 2);
    // Row 4 is the last one, and the new row goes in above it: the new row becomes 4 and the last
    // moves to 5.
    c.AggiungeRiga(4);
    c.Riporta(g);
    ASSERT_EQ(g.Righe(), 5);
    EXPECT_EQ(g.Cella(2, ColonnaGruppo::Descrizione), QStringLiteral("Muri"));
    // righe counts from 0, so at(1) is row 2. Comparing from Dati to the end covers the tokens,
    // the amounts and the period cells together.
    EXPECT_EQ(g.righe.at(1).mid(ColonnaGruppo::Dati), prima.righe.at(2).mid(ColonnaGruppo::Dati));
    EXPECT_EQ(g.righe.at(2).mid(ColonnaGruppo::Dati), prima.righe.at(1).mid(ColonnaGruppo::Dati));
    EXPECT_EQ(g.Cella(3, ColonnaGruppo::PrimoPeriodo + 3), QStringLiteral("30"));
    EXPECT_EQ(
        g.lavoratori,
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QString(), QStringLiteral("1")}));
    // The new row has no periods.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(g.Cella(4, ColonnaGruppo::PrimoPeriodo + k), QString());

    // Tokens that changed mark the periods anew from themselves.
    c.ImpostaCella(4, ColonnaCategoria::Dati, QStringLiteral("100,00005005"));
    c.Riporta(g);
    EXPECT_EQ(g.Cella(4, ColonnaGruppo::PrimoPeriodo + 1), QStringLiteral("X"));
}

TEST(GrigliaCategorie, RigaVuotaERigheRiservateIntoccabili)
{
    // The holder has just two rows in each case. Four purposes add an empty category between them
    // and expect three rows; Pcl expects two.
    struct Caso {
        QLatin1String modo;
        int righe;
    } casi[] = {{Modo::Gpp, 3}, {Modo::Crn, 3}, {Modo::Pcl, 2}, {Modo::Sic, 3}, {Modo::Vsi, 3}};
    for (const Caso& caso : casi) {
        GrigliaCategorie c;
        c.modo = QString(caso.modo);
        c.Carica(ContenitoreCategorie({}));
        EXPECT_EQ(c.Righe(), caso.righe) << caso.modo.data();
    }

    GrigliaCategorie c;
    c.modo = QString(Modo::Gpp);
    c.Carica(ContenitoreCategorie({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    int corrente = 5; // the last row
    // The first and last rows are reserved: no deletion, no row added above the first, and no
    // category moved past either of them.
    EXPECT_FALSE(c.EliminaRiga(corrente));
    corrente = 1;
    EXPECT_FALSE(c.EliminaRiga(corrente));
    int r = 4;
    EXPECT_FALSE(c.SpostaRiga(r, 1)); // the last category never moves below
    r = 2;
    EXPECT_FALSE(c.SpostaRiga(r, 0));
    EXPECT_FALSE(c.AggiungeRiga(1));
    EXPECT_EQ(c.PrimaSegnata(), 0);
    // Deleting the marked rows: the current row follows.
    c.ImpostaCella(2, ColonnaCategoria::Marca, QStringLiteral("X"));
    c.ImpostaCella(3, ColonnaCategoria::Marca, QStringLiteral("X"));
    corrente = 4;
    EXPECT_EQ(c.PrimaSegnata(), 2);
    // The result is the number of rows deleted. C was on row 4 and two rows above it go, so the
    // current row becomes 4 - 2 = 2.
    EXPECT_EQ(c.EliminaSegnate(1, c.Ultima(), corrente), 2);
    EXPECT_EQ(corrente, 2);
    EXPECT_EQ(ColonnaDellaGriglia(c, ColonnaCategoria::Descrizione).mid(1, 1), QStringList{QStringLiteral("C")});
    // Deleting every category leaves one empty row.
    corrente = 2;
    EXPECT_TRUE(c.EliminaRiga(corrente));
    EXPECT_EQ(c.Righe(), 3);
    EXPECT_EQ(c.Cella(2, ColonnaCategoria::Descrizione), QString());
}

TEST(GrigliaCategorie, TotaleECelleDigitate)
{
    const ValutaCrono euro;
    GrigliaCategorie c;
    c.modo = QString(Modo::Gpp);
    c.Carica(ContenitoreCategorie({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    c.ImpostaCella(2, ColonnaCategoria::Importo, GrigliaCategorie::TestoImporto(QStringLiteral("1234,5"), euro));
    // A text in the amount column adds nothing to the total: 1.234,50 + 0,01 = 1.234,51.
    c.ImpostaCella(3, ColonnaCategoria::Importo, TestoCorpoDOpera);
    // Half a cent rounds up to 0,01, while a typed zero below leaves the cell empty.
    c.ImpostaCella(4, ColonnaCategoria::Importo, GrigliaCategorie::TestoImporto(QStringLiteral("0,005"), euro));
    EXPECT_EQ(c.Cella(2, ColonnaCategoria::Importo), QStringLiteral("1.234,50"));
    EXPECT_EQ(c.Cella(4, ColonnaCategoria::Importo), QStringLiteral("0,01"));
    EXPECT_EQ(c.TestoTotale(euro), QStringLiteral("1.234,51"));
    EXPECT_EQ(GrigliaCategorie::TestoImporto(QStringLiteral("0"), euro), QString());
    // The incidence is typed with a comma but kept with a point and two decimals, the form in
    // which the Sic descriptions carry it.
    EXPECT_EQ(GrigliaCategorie::TestoIncidenza(QStringLiteral("2,5")), QStringLiteral("2.50"));
    EXPECT_EQ(GrigliaCategorie::TestoIncidenza(QStringLiteral("0")), QString());
    // Signs with a meaning in the stored texts are dropped from what the user types, and the
    // letters around them join up.
    EXPECT_EQ(GrigliaCategorie::TestoDescrizione(QStringLiteral("Sca") + Segno::FineTitolo + QStringLiteral("vi©")),
              QStringLiteral("Scavi"));
}

TEST(GrigliaCategorie, Didascalie)
{
    EXPECT_EQ(DidascaliaEditoreGruppi(QStringLiteral("_Crn/")), QStringLiteral("Gestione Gruppi per CRONOPROGRAMMA"));
    EXPECT_EQ(DidascaliaEditoreGruppi(QString(Modo::Pcl)),
              QStringLiteral("Determinazione Importi per Categorie per Parcella Professionale"));
    // This purpose has a grid of its own, as the row counts above show, but no caption.
    EXPECT_EQ(DidascaliaEditoreGruppi(QString(Modo::Vsi)), QString());
}
