// The schedule on the grouping holder: tokens written from the marks and shared out, imposed
// percentages, the change of months and of parts per month, "Azzera Tutto" and the column widths.

#include "chapters/Cronoprogramma.h"
#include "core/Vocabolario.h"
#include "core/Cartelle.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A schedule of mesi × parti periods; each row's marks given as text, one character a period:
// "X" marked, a digit run an imposed percentage on that cell ("30" takes two characters and
// marks two periods: "30" in the first, "X" in the second), anything else unmarked.
GrigliaRaggruppamento Crono(int mesi, int parti, const QStringList& segni)
{
    GrigliaRaggruppamento g;
    g.MesiCrono = mesi;
    g.PartiMese = parti;
    for (int r = 0; r < segni.size(); ++r) {
        g.AggiungeRiga(QStringLiteral("Attività %1").arg(r + 1));
        const QString& s = segni.at(r);
        for (int k = 0; k < s.size() && k < g.Periodi(); ++k) {
            const int c = ColonnaGruppo::PrimoPeriodo + k;
            if (s.at(k).isDigit() && (k == 0 || !s.at(k - 1).isDigit())) {
                int fine = k;
                while (fine + 1 < s.size() && s.at(fine + 1).isDigit())
                    ++fine;
                g.ImpostaCella(r + 1, c, s.mid(k, fine - k + 1));
            } else if (s.at(k) == QLatin1Char('X') || s.at(k).isDigit()) {
                g.ImpostaCella(r + 1, c, QStringLiteral("X"));
            }
        }
        ScriveIntervalli(g, r + 1);
    }
    return g;
}

// The row's period cells as text: "X", "." for empty, an imposed value as itself.
QString Segni(const GrigliaRaggruppamento& g, int riga)
{
    QString s;
    for (int c = ColonnaGruppo::PrimoPeriodo; c < g.Colonne(); ++c) {
        const QString t = g.Cella(riga, c);
        s += t.isEmpty() ? QStringLiteral(".") : t;
    }
    return s;
}

} // namespace

TEST(IntervalliCrono, GettoniScrittiDaiSegniERipartiti)
{
    const struct {
        int parti;
        const char* segni;
        const char* gettoni;
    } casi[] = {
        // Periods 1–4 and 7–8 of a five-part month: shares by length.
        {5, "XXXX..XX", "066,67004007 033,33010011"},
        // A marked run up to the last period closes there.
        {5, "........XX", "100,00012013"},
        // Three equal runs: the hundredth left by the rounding goes to the first.
        {5, "X.X.X", "033,34004004 033,33006006 033,33008008"},
        // An imposed 25 keeps its value; the other two share 75 by length.
        {5, "XXXX.XX.25", "050,00004007 025,00009010 025,00012013"},
        // Every interval imposed: kept as typed, even when they do not add up to 100.
        {5, "30.40", "030,00004005 040,00007008"},
        {5, "", ""},
    };
    for (const auto& c : casi) {
        const GrigliaRaggruppamento g = Crono(2, c.parti, {QString::fromLatin1(c.segni)});
        EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QString::fromLatin1(c.gettoni)) << c.segni;
    }
}

TEST(IntervalliCrono, GettoniLettiConVirgolaOPunto)
{
    const QList<IntervalloCrono> attesi = {{66.67, 4, 7}, {33.33, 10, 11}};
    EXPECT_EQ(LeggeIntervalli(QStringLiteral("066,67004007 033,33010011")), attesi);
    EXPECT_EQ(LeggeIntervalli(QStringLiteral("066.67004007  033.33010011")), attesi);
    // A piece too short for its columns ends the reading.
    EXPECT_EQ(LeggeIntervalli(QStringLiteral("066,67004007 033,3301")), QList<IntervalloCrono>{attesi.first()});
    EXPECT_EQ(ComponeIntervalli(attesi), QStringLiteral("066,67004007 033,33010011"));
    // Shares from tokens written with a point: the imposed ones stay, the free ones add up to 100.
    GrigliaRaggruppamento g = Crono(1, 5, {QString()});
    g.ImpostaCella(1, ColonnaGruppo::Dati, QStringLiteral("020.00004004 000.00005006 000.00007007"));
    RipartiscePercentuali(g, 1);
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QStringLiteral("020,00004004 053,33005006 026,67007007"));
}

TEST(IntervalliCrono, PercentualeImpostaEtolta)
{
    GrigliaRaggruppamento g = Crono(2, 5, {QStringLiteral("XXXX..XX")});
    Messaggi messaggi;
    // Any cell of the interval names it; the value goes into its first cell.
    ASSERT_TRUE(ImponePercentuale(g, 1, ColonnaGruppo::PrimoPeriodo + 7, 30, messaggi));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QStringLiteral("070,00004007 030,00010011"));
    EXPECT_EQ(Segni(g, 1), QStringLiteral("XXXX..30X.."));
    EXPECT_TRUE(messaggi.isEmpty());
    // 0 takes it away: shares by length again.
    ASSERT_TRUE(ImponePercentuale(g, 1, ColonnaGruppo::PrimoPeriodo + 6, 0, messaggi));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QStringLiteral("066,67004007 033,33010011"));

    // An unmarked cell: the explanation, nothing changes.
    EXPECT_FALSE(ImponePercentuale(g, 1, ColonnaGruppo::PrimoPeriodo + 4, 10, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].testo.startsWith(QStringLiteral("Con il clic del tasto destro del Mouse")));

    // Imposed percentages above 100 are refused and the cell keeps its value.
    messaggi.clear();
    ASSERT_TRUE(ImponePercentuale(g, 1, ColonnaGruppo::PrimoPeriodo, 80, messaggi));
    EXPECT_FALSE(ImponePercentuale(g, 1, ColonnaGruppo::PrimoPeriodo + 6, 30, messaggi));
    EXPECT_EQ(Segni(g, 1), QStringLiteral("80XXX..XX.."));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QStringLiteral("080,00004007 020,00010011"));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);

    // All intervals imposed and not adding up to 100: kept, with a warning.
    messaggi.clear();
    ASSERT_TRUE(ImponePercentuale(g, 1, ColonnaGruppo::PrimoPeriodo + 6, 10, messaggi));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QStringLiteral("080,00004007 010,00010011"));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].testo.contains(QStringLiteral("90%")));
}

TEST(IntervalliCrono, RiadattamentoAlleNuoveParti)
{
    const struct {
        int mesi, da, a;
        const char* segni;
        const char* attesi;
    } casi[] = {
        // Periods 1–2 of five (12 days) become periods 1–4 of ten; the imposed value follows.
        {2, 5, 10, "45", "45XXX."},
        // Period 3 alone becomes periods 5–6.
        {2, 5, 10, "..X", "....XX."},
        // The end is taken from the exact start: days 10–20 of three parts are 1.67–3.33 periods
        // of five, rounded to periods 3–3 (not 3–4 from the rounded start).
        {1, 3, 5, ".X.", "..X.."},
        // Runs that come out adjacent merge into one interval.
        {2, 5, 3, "X.X", "XX...."},
        // A run shorter than a new period keeps one period.
        {1, 30, 1, "X", "X"},
    };
    for (const auto& c : casi) {
        GrigliaRaggruppamento g = Crono(c.mesi, c.da, {QString::fromLatin1(c.segni)});
        Messaggi messaggi;
        ASSERT_TRUE(CambiaParti(g, c.a, messaggi)) << c.segni;
        EXPECT_EQ(g.PartiMese, c.a);
        EXPECT_EQ(Segni(g, 1).left(int(strlen(c.attesi))), QString::fromLatin1(c.attesi)) << c.segni;
        // The tokens follow the new cells.
        GrigliaRaggruppamento copia = g;
        ScriveIntervalli(copia, 1);
        EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), copia.Cella(1, ColonnaGruppo::Dati));
        EXPECT_EQ(LeggeIntervalli(g.Cella(1, ColonnaGruppo::Dati)).size(), 1) << c.segni;
    }
    // The description, amount and items stay.
    GrigliaRaggruppamento g = Crono(2, 5, {QStringLiteral("XX")});
    g.ImpostaCella(1, ColonnaGruppo::Importi, QStringLiteral("1.000,00"));
    g.ImpostaCella(1, ColonnaGruppo::Articoli, QStringLiteral("voci"));
    Messaggi messaggi;
    ASSERT_TRUE(CambiaParti(g, 10, messaggi));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Importi), QStringLiteral("1.000,00"));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Articoli), QStringLiteral("voci"));
    EXPECT_EQ(g.Colonne(), 24);
    EXPECT_FALSE(CambiaParti(g, 10, messaggi)); // the same number changes nothing
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST(IntervalliCrono, CambioDeiMesiELimiteDeiPeriodi)
{
    GrigliaRaggruppamento g = Crono(4, 5, {QStringLiteral("XXXXX.....XXXXX.XXXX")});
    Messaggi messaggi;
    ASSERT_TRUE(CambiaMesi(g, 2, messaggi));
    EXPECT_EQ(g.Colonne(), 14);
    EXPECT_EQ(Segni(g, 1), QStringLiteral("XXXXX....."));
    EXPECT_EQ(g.Cella(1, ColonnaGruppo::Dati), QStringLiteral("100,00004008"));
    ASSERT_TRUE(CambiaMesi(g, 3, messaggi));
    EXPECT_EQ(Segni(g, 1), QStringLiteral("XXXXX.........."));
    // The tokens number columns in three digits: no more than 995 periods.
    EXPECT_FALSE(CambiaMesi(g, 200, messaggi));
    EXPECT_EQ(g.MesiCrono, 3);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(CambiaMesi(g, 199, messaggi));
    EXPECT_FALSE(CambiaParti(g, 6, messaggi));
    EXPECT_FALSE(CambiaParti(g, 31, messaggi));
    EXPECT_EQ(g.PartiMese, 5);
}

TEST(IntervalliCrono, AzzeraTuttoEliminaIlFileDelCronoprogramma)
{
    SlotCorrente = 0;
    const QString percorso = PercorsoRaggruppamento(Modo::Crn);
    EXPECT_TRUE(percorso.endsWith(QStringLiteral("/Gruppi/Autonomo_Crn")));
    ScriveByteProva(percorso, "\"1/1\"\r\nA\r\n\r\n\r\n\r\nX\r\n");
    GrigliaRaggruppamento g = Crono(1, 1, {QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")});
    g.FileDanneggiato = true;
    Messaggi messaggi;
    ASSERT_TRUE(AzzeraCrono(g, percorso, messaggi));
    EXPECT_FALSE(QFileInfo::exists(percorso));
    ASSERT_EQ(g.Righe(), 2);
    EXPECT_EQ(g.Cella(1, 0), QString(Parola::AllestimentoCantiere));
    EXPECT_EQ(g.Cella(2, 0), QString(Parola::SmontaggioCantiere));
    EXPECT_EQ(Segni(g, 1), QStringLiteral("."));
    EXPECT_EQ(g.lavoratori, (QStringList{QString(), QString()}));
    EXPECT_FALSE(g.FileDanneggiato);
}

TEST(IntervalliCrono, SegniRipristinatiDaiGettoni)
{
    GrigliaRaggruppamento g = Crono(1, 10, {QString()});
    g.ImpostaCella(1, ColonnaGruppo::PrimoPeriodo + 5, QStringLiteral("40"));
    g.ImpostaCella(1, ColonnaGruppo::Dati, QStringLiteral("060,00004005 040,00009010"));
    SegnaCelleDaIntervalli(g, 1);
    EXPECT_EQ(Segni(g, 1), QStringLiteral("XX...40X..."));
}

TEST(LarghezzeCrono, ColonneDeiPeriodi)
{
    const struct {
        int parti, periodi, griglia, attesa;
    } casi[] = {
        {5, 12, 100000, 240}, // room for all: the widest
        {1, 60, 9000, 750},   // one part: a month is never narrower than 750
        {30, 120, 9000, 120}, // thirty parts: not below 120
        {5, 60, 9000, 150},   // 750 / 5
        {4, 80, 9000, 188},   // 750 / 4 = 187.5, half to even
        {5, 20, 4700 + 20 * 200, 200},
        {5, 20, 4700 + 20 * 200 - 1, 180},
    };
    for (const auto& c : casi) {
        const QList<int> l = LarghezzeColonneCrono(c.parti, c.periodi, c.griglia);
        ASSERT_EQ(l.size(), 4 + c.periodi);
        EXPECT_EQ(l.mid(0, 4), (QList<int>{3500, 0, 1200, 0}));
        EXPECT_EQ(l.last(), c.attesa) << c.parti << " " << c.periodi << " " << c.griglia;
    }
}
