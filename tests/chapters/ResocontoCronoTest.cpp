// The schedule's summary and amounts against figures worked out by hand, the overall days of
// the works, and the amounts of a bill's chapters adding up to the bill's total to the cent.

#include "chapters/CronoDaComputo.h"
#include "chapters/Cronoprogramma.h"
#include "chapters/ResocontoCrono.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// One activity per entry: its amount as shown and its marks ("X" marked).
GrigliaRaggruppamento CronoResoconto(int mesi, int parti, const QList<QPair<QString, QString>>& attivita)
{
    // Months and parts are set before the first row, since together they fix the grid: 2 months of
    // 5 parts make 10 period columns after the 4 leading ones.
    GrigliaRaggruppamento g;
    g.MesiCrono = mesi;
    g.PartiMese = parti;
    for (const auto& [importo, segni] : attivita) {
        // Righe() is read before the row is added, so the name carries the number the new row will
        // have: "Attività 1" in an empty holder.
        g.AggiungeRiga(QStringLiteral("Attività %1").arg(g.Righe() + 1));
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi, importo);
        // The position in the string is the period, counted from 0, and a character other than X
        // leaves its cell empty. A string may be shorter than the grid but must not exceed months
        // × parts.
        for (int k = 0; k < segni.size(); ++k)
            if (segni.at(k) == QLatin1Char('X'))
                g.ImpostaCella(g.Righe(), ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
        // This must come after the marks of the row. The summary depends on the interval tokens in
        // the Dati column, not just on the X cells, as GettoniFuoriDallaGriglia shows by changing
        // only the token.
        ScriveIntervalli(g, g.Righe());
    }
    return g;
}

qint64 Centesimi(double v)
{
    // Rounded, not cut: an amount such as 1234.57 has no exact binary form, so its product by 100
    // may fall just under the whole cent. Sums are then made on integers, where no error can build
    // up.
    return qint64(std::llround(v * 100));
}

} // namespace

// With five parts a month a cell is worth 30 / 5 = 6 days, so four cells make 24. The dot in the
// fifth place is what splits the marks into two intervals.
TEST(ResocontoCrono, GiorniPercentualiEParziali)
{
    // 1.000,00 over two intervals of 4 cells, five parts a month: 24 days and 50 % each.
    const GrigliaRaggruppamento g = CronoResoconto(2, 5, {{QStringLiteral("1.000,00"), QStringLiteral("XXXX.XXXX")}});
    Resoconto r;
    Messaggi messaggi;
    ASSERT_TRUE(CalcolaResoconto(g, r, messaggi));
    ASSERT_EQ(r.righe.size(), 1);
    const RigaResoconto& a = r.righe.first();
    ASSERT_EQ(a.intervalli.size(), 2);
    EXPECT_EQ(a.intervalli[0].giorni, 24);
    EXPECT_EQ(a.intervalli[0].percentuale, 50);
    // Half of 1.000,00, from the interval's 50 %.
    EXPECT_EQ(a.intervalli[1].parziale, 500);
    EXPECT_EQ(a.giorni, 48);
    EXPECT_EQ(r.intervalliMassimi, 2);
    const QList<QStringList> t = r.Tabella(ValutaCrono());
    ASSERT_EQ(t.size(), 2);
    // Six fixed columns, then three for each interval (days, percentage, partial amount): 6 + 2 ×
    // 3 = 12. The holder has no workers list, so the workers column is empty and the man-days are
    // zero, written with a point where the amounts have a comma.
    EXPECT_EQ(t[0],
              (QStringList{QStringLiteral("Attività 1"), QStringLiteral("1.000,00"), QStringLiteral("100,00"),
                           QStringLiteral("48"), QString(), QStringLiteral("0.00"), QStringLiteral("24"),
                           QStringLiteral("50,00"), QStringLiteral("500,00"), QStringLiteral("24"),
                           QStringLiteral("50,00"), QStringLiteral("500,00")}));
    EXPECT_EQ(t[1][0], QStringLiteral("TOTALE  Giorni / Uomini Giorno"));
    EXPECT_EQ(t[1][3], QStringLiteral("48"));
    // The interval headings are repeated as many times as the longest row needs, here
    // intervalliMassimi = 2, so that they match the columns of the table.
    EXPECT_EQ(r.Formato().count(QStringLiteral("|^Giorni |^%          |>Parziali          ")), 2);
    EXPECT_TRUE(r.Formato().startsWith(QStringLiteral("<Descrizione dell'Attività|>Importi|^Tot %   |")));

    // Seven parts a month: two cells are 60 / 7 days.
    EXPECT_EQ(TestoGiorni(GiorniPeriodi(2, 7)), QStringLiteral("8,571429"));
    // Whole days are written without decimals: 4 × 6 = 24.
    EXPECT_EQ(TestoGiorni(GiorniPeriodi(4, 5)), QStringLiteral("24"));
}

// The days follow from the periods marked in at least one row, times 30 / parts, rounded at the
// end. Marks on periods 1-4 and 3-6 cover six periods, 6 × 6 = 36 days, where adding up the rows
// would give 48.
TEST(ResocontoCrono, GiorniDelLavoroContatiUnaVolta)
{
    const struct {
        int parti;
        QStringList segni;
        int giorni;
    } casi[] = {
        // Consecutive activities in consecutive months.
        {5, {QStringLiteral("XXXXX"), QStringLiteral(".....XXXXX")}, 60},
        // A gap of one period between them is not counted.
        {5, {QStringLiteral("XXXXX"), QStringLiteral("......XXXXX")}, 60},
        // Listed out of time order: the same days.
        {5, {QStringLiteral("........XXXXX"), QStringLiteral("...XXXXX")}, 60},
        // Overlapping activities count their periods once.
        {5, {QStringLiteral("XXXX"), QStringLiteral("..XXXX")}, 36},
        // A month in four parts is 30 days, not 32.
        {4, {QStringLiteral("XXXX")}, 30},
        {7, {QStringLiteral("XXXXXXX")}, 30},
        {7, {QStringLiteral("X")}, 4}, // 4.29 rounded
        {5, {QString()}, 0},
    };
    for (const auto& c : casi) {
        QList<QPair<QString, QString>> attivita;
        for (const QString& s : c.segni)
            attivita << qMakePair(QString(), s);
        // Three months leave room for the longest string: 13 characters in 15 periods.
        EXPECT_EQ(GiorniLavoro(CronoResoconto(3, c.parti, attivita)), c.giorni) << c.segni.join('|').toStdString();
    }
}

TEST(ResocontoCrono, UominiGiorno)
{
    // 25 days (five periods of six days) with 3 workers.
    GrigliaRaggruppamento g =
        CronoResoconto(2, 6, {{QString(), QStringLiteral("XXXXX")}, {QString(), QStringLiteral("X")}});
    // One entry for two rows: the list may be shorter than the grid, and row 2 then counts as
    // having no workers.
    g.lavoratori = {QStringLiteral("3")};
    Resoconto r;
    Messaggi messaggi;
    ASSERT_TRUE(CalcolaResoconto(g, r, messaggi));
    EXPECT_EQ(r.righe[0].giorni, 25);
    EXPECT_EQ(TestoUominiGiorno(r.righe[0].uominiGiorno), QStringLiteral("75.00"));
    // A row past the workers list has none.
    EXPECT_EQ(r.righe[1].lavoratori, QString());
    EXPECT_EQ(TestoUominiGiorno(r.righe[1].uominiGiorno), QStringLiteral("0.00"));
    // Edited workers go back into the holder and the total follows.
    r.righe[1].lavoratori = QStringLiteral("2");
    // The rows of the summary are the source here: their workers are copied to the holder, and
    // man-days and total are worked out again. Row 2 has one cell of 30 / 6 = 5 days, so 2 workers
    // add 10 to the 75 of row 1.
    CalcolaUominiGiorno(r, g);
    EXPECT_EQ(g.lavoratori, (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(r.totaleUominiGiorno, 75 + 10);
    // Whole man-days, never short by a rounding: 2 cells of 7 parts × 7 workers = 60.
    EXPECT_EQ(UominiGiorno(2, 7, QStringLiteral("7")), 60);
    // The fraction is dropped, not rounded: 30 / 7 × 3 = 12.86 gives 12, not 13.
    EXPECT_EQ(UominiGiorno(1, 7, QStringLiteral("3")), 12); // 12.86
}

TEST(ResocontoCrono, GettoniFuoriDallaGriglia)
{
    GrigliaRaggruppamento g = CronoResoconto(1, 5, {{QString(), QStringLiteral("X")}});
    // Replaces the token written by the helper. A token is a percentage of six characters, then
    // the first and last column in three digits each: 100,00 from column 4 to column 12. One month
    // of five parts ends at column 8, so the whole summary is refused with a single message.
    g.ImpostaCella(1, ColonnaGruppo::Dati, QStringLiteral("100,00004012"));
    Resoconto r;
    Messaggi messaggi;
    EXPECT_FALSE(CalcolaResoconto(g, r, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, MessaggioErroreResoconto());
}

TEST(ImportiCrono, ImportiPerPeriodoETotali)
{
    // 1.000,00 over two intervals of 4 cells: 125,00 in each of the eight cells.
    {
        const GrigliaRaggruppamento g =
            CronoResoconto(2, 5, {{QStringLiteral("1.000,00"), QStringLiteral("XXXX.XXXX")}});
        const ImportiCrono i = DistribuisceImporti(g, ValutaCrono());
        const QList<QStringList> t = i.Tabella(g, ValutaCrono());
        ASSERT_EQ(t.size(), 3);
        // mid(4) skips the columns before the periods. Periods without an amount, here the fifth
        // and the tenth, show an empty text and not a zero.
        EXPECT_EQ(
            t[0].mid(4),
            (QStringList{"125,00", "125,00", "125,00", "125,00", "", "125,00", "125,00", "125,00", "125,00", ""}));
        EXPECT_EQ(t[1][0], QStringLiteral("T O T A L I   P A R Z I A L I"));
        EXPECT_EQ(t[2][0], QStringLiteral("T O T A L I    P R O G R E S S I V I"));
        EXPECT_EQ(t[2].last(), QStringLiteral("1.000,00"));
        // Column 8 is the unmarked fifth period: the progressive total carries the 4 × 125,00
        // reached before it, while the partial total has nothing to add.
        EXPECT_EQ(t[2][8], QStringLiteral("500,00"));
    }
    // One full month in five parts carrying 1.000,00: 200,00 a cell, progressive 200 … 1.000.
    {
        const GrigliaRaggruppamento g = CronoResoconto(1, 5, {{QStringLiteral("1.000,00"), QStringLiteral("XXXXX")}});
        const QList<QStringList> t = DistribuisceImporti(g, ValutaCrono()).Tabella(g, ValutaCrono());
        EXPECT_EQ(t[0].mid(4), (QStringList{"200,00", "200,00", "200,00", "200,00", "200,00"}));
        EXPECT_EQ(t[1].mid(4), (QStringList{"200,00", "200,00", "200,00", "200,00", "200,00"}));
        EXPECT_EQ(t[2].mid(4), (QStringList{"200,00", "400,00", "600,00", "800,00", "1.000,00"}));
    }
    // Amounts that do not divide: rows and partial totals still add up to the cent.
    {
        const GrigliaRaggruppamento g = CronoResoconto(2, 3,
                                                       {{QStringLiteral("1.000,00"), QStringLiteral("XXX")},
                                                        {QStringLiteral("100,01"), QStringLiteral("X.X.X.")},
                                                        {QStringLiteral("0,05"), QStringLiteral("XXXXXX")}});
        const ImportiCrono i = DistribuisceImporti(g, ValutaCrono());
        const QList<QStringList> t = i.Tabella(g, ValutaCrono());
        // A plain rounding of 333,333 would give three times 333,33 and lose a cent. The figures
        // match a running amount rounded at each step: 333,33, 666,67, 1.000,00, whose differences
        // are 333,33, 333,34 and 333,33.
        EXPECT_EQ(t[0].mid(4, 3), (QStringList{"333,33", "333,34", "333,33"}));
        qint64 parziali = 0;
        for (double p : i.parzialiMostrati)
            parziali += Centesimi(p);
        // In cents: 100000 + 10001 + 5.
        EXPECT_EQ(parziali, 110006);
        EXPECT_EQ(Centesimi(i.Totale()), 110006);
        for (int r = 0; r < 3; ++r) {
            qint64 riga = 0;
            for (double v : i.celleArrotondate.at(r))
                riga += Centesimi(v);
            // celleArrotondate counts rows from 0, the holder from 1, hence r + 1. The row of 0,05
            // is the hard case: five cents over six cells.
            EXPECT_EQ(riga, Centesimi(ImportoAttivita(g, r + 1))) << r;
        }
    }
}

TEST(ImportiCrono, CapitoliDelComputoFinoAlCentesimo)
{
    // Three chapters with awkward amounts; the special safety chapter of a statement takes none.
    const QStringList testate = {QStringLiteral("Edilizia") + Segno::SeparatoreTitolo + QStringLiteral("/Murature")
                                     + Segno::SeparatoreTitolo + QStringLiteral("/Tramezzi") + Segno::FineTitolo
                                     + QStringLiteral("010101"),
                                 QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("000002"),
                                 QStringLiteral("Impianti") + Segno::FineTitolo + QStringLiteral("000003©C1")};
    TabellaVoci voci;
    const double importi[] = {1234.57, 0.01, 99999.99, 333.33, 7.77, 12.34};
    for (int v = 0; v < 6; ++v) {
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(v + 1).rightJustified(4);
        // The items go round the three chapters, so each gets two: items 1 and 4 give 1234.57 +
        // 333.33 = 1567.90 for the first.
        c[ColCapitolo] = QString::number(v % 3 + 1);
        c[ColArticolo] = QStringLiteral("A. %1").arg(v + 1);
        c[ColImporto] = QString::number(importi[v], 'f', 2);
        c[ColTesto] = QStringLiteral("Voce %1").arg(v + 1);
        voci.AggiungeRiga(c);
    }
    GrigliaRaggruppamento g;
    g.MesiCrono = 3;
    g.PartiMese = 7;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    // The two reserved rows must already be there: the chapters go between them, which makes 2 + 3
    // = 5 rows with dismantling still last.
    AttivitaDaCapitoli(g, testate, voci, ValutaCrono());
    ASSERT_EQ(g.Righe(), 5);
    // Only the last level of the title is kept, without its slash and without the code after
    // FineTitolo.
    EXPECT_EQ(g.Cella(2, 0), QStringLiteral("Tramezzi"));
    EXPECT_EQ(g.Cella(3, 0), QStringLiteral("Scavi"));
    EXPECT_EQ(g.Cella(2, ColonnaGruppo::Importi), QStringLiteral("1.567,90"));
    EXPECT_EQ(g.Cella(4, ColonnaGruppo::Importi), QStringLiteral("100.012,33"));
    // Each item closes with \x02 and its fields are parted by \x01, the last being the article
    // without blanks. The literals are split on purpose: a hex escape takes in every hex digit
    // that follows, so "\x01A" would be read as one character.
    EXPECT_EQ(g.Cella(2, ColonnaGruppo::Articoli),
              QStringLiteral("1\x01"
                             "1\x01"
                             "A. 1\x01"
                             "1234.57\x01Voce 1\x01"
                             "A.1\x02"
                             "4\x01"
                             "1\x01"
                             "A. 4\x01"
                             "333.33\x01Voce 4\x01"
                             "A.4\x02"));
    // Odd lengths over 21 periods, the reserved rows without amounts.
    const QString segni[] = {QStringLiteral("XXX.XXXXXXX"), QStringLiteral("..XXXXXXXXXXXXX"),
                             QStringLiteral("X.X.X.X.X.X.X")};
    // Chapter r sits in row r + 2, after the opening reserved row, which counts from 1.
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < segni[r].size(); ++k)
            if (segni[r].at(k) == QLatin1Char('X'))
                g.ImpostaCella(r + 2, ColonnaGruppo::PrimoPeriodo + k, QStringLiteral("X"));
        ScriveIntervalli(g, r + 2);
    }
    const ImportiCrono i = DistribuisceImporti(g, ValutaCrono());
    qint64 parziali = 0;
    for (double p : i.parzialiMostrati)
        parziali += Centesimi(p);
    const qint64 totaleComputo = 123457 + 1 + 9999999 + 33333 + 777 + 1234;
    EXPECT_EQ(parziali, totaleComputo);
    EXPECT_EQ(Centesimi(i.Totale()), totaleComputo);
    // Column PrimoPeriodo + 20 is the last of the 3 × 7 periods. The marks stop at the fifteenth,
    // and the progressive total still carries the full 10158801 cents to the end.
    EXPECT_EQ(i.Tabella(g, ValutaCrono()).last().at(ColonnaGruppo::PrimoPeriodo + 20), QStringLiteral("101.588,01"));
}
