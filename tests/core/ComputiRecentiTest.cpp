/*
 * Checks the list of recent bills on both its sides, the one in memory (ElencoComputiRecenti) and
 * the numbered keys RecentFile1, RecentFile2 and so on in the settings. AggiungeRecente is
 * followed from memory to the store, CaricaRecenti from the store to memory and back, since
 * loading also rewrites the keys. The fixture empties the settings section before each test and
 * counts the menu refreshes through the hook in Servizi().
 */
#include "core/ComputiRecenti.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString App = QStringLiteral("Velmiran");
const QString Sez = QStringLiteral("RecentFiles");

// An absent key compares equal to QString(), but so does an empty value: where the difference
// matters, the keys are counted too.
QString Valore(int n)
{
    return LeggeImpostazione(App, Sez, QStringLiteral("RecentFile%1").arg(n));
}

class ComputiRecenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        CancellaImpostazione(App, Sez);
        // The hook holds this fixture's address, so TearDown must clear it: a later call would
        // write into a destroyed object.
        Servizi().AggiornaMenuRecenti = [this] { ++aggiornamenti; };
    }
    void TearDown() override { Servizi().AggiornaMenuRecenti = nullptr; }
    int aggiornamenti = 0;
};

QString Bill(int n)
{
    // Two digits with a leading zero: 3 gives Progetto03, 12 gives Progetto12.
    return CartellaProva() + QStringLiteral("/Recenti_Vlm/Progetto%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST_F(ComputiRecenti, AggiuntaInTestaSenzaDoppioni)
{
    AggiungeRecente(QStringLiteral("/l/A_Vlm/Progetto01"));
    AggiungeRecente(QStringLiteral("/l/A_Vlm/Progetto02"));
    // The same path as the first but for upper and lower case: it replaces that entry, moves to
    // the head and keeps the new spelling.
    AggiungeRecente(QStringLiteral("/L/a_vlm/PROGETTO01"));
    EXPECT_EQ(ElencoComputiRecenti,
              QStringList({QStringLiteral("/L/a_vlm/PROGETTO01"), QStringLiteral("/l/A_Vlm/Progetto02")}));
    EXPECT_EQ(Valore(1), QStringLiteral("/L/a_vlm/PROGETTO01"));
    EXPECT_EQ(Valore(2), QStringLiteral("/l/A_Vlm/Progetto02"));
    EXPECT_EQ(Valore(3), QString());
    EXPECT_EQ(aggiornamenti, 3);
}

TEST_F(ComputiRecenti, ElencoPienoPerdeIlQuartoPiuRecente)
{
    // Added from 20 down to 1, so /p/1 is the newest, at index 0, and /p/20 the oldest, at index
    // 19.
    for (int n = 20; n >= 1; --n)
        AggiungeRecente(QStringLiteral("/p/%1").arg(n));
    ASSERT_EQ(ElencoComputiRecenti.size(), 20);
    AggiungeRecente(QStringLiteral("/p/nuovo"));
    ASSERT_EQ(ElencoComputiRecenti.size(), 20);
    EXPECT_EQ(ElencoComputiRecenti.at(0), QStringLiteral("/p/nuovo"));
    EXPECT_EQ(ElencoComputiRecenti.at(1), QStringLiteral("/p/1"));
    // With the list full, the entry at index 3 (/p/4) makes room, not the oldest: /p/1 to /p/3
    // move down one place, /p/5 to /p/20 stay where they were.
    EXPECT_EQ(ElencoComputiRecenti.at(3), QStringLiteral("/p/3"));
    EXPECT_EQ(ElencoComputiRecenti.at(4), QStringLiteral("/p/5"));
    EXPECT_FALSE(ElencoComputiRecenti.contains(QStringLiteral("/p/4")));
    EXPECT_EQ(ElencoComputiRecenti.last(), QStringLiteral("/p/20"));
    EXPECT_EQ(Valore(20), QStringLiteral("/p/20"));
    EXPECT_EQ(Valore(21), QString());
}

TEST_F(ComputiRecenti, CaricamentoTogliGliEliminati)
{
    for (int n : {1, 3})
        ScriveFileProva(Bill(n), RigheComputoProva());
    // Another test writes this same file, so it must be removed for its key to point at nothing.
    QFile::remove(Bill(2));
    ScriveImpostazione(App, Sez, QStringLiteral("RecentFile1"), Bill(1));
    ScriveImpostazione(App, Sez, QStringLiteral("RecentFile2"), Bill(2));
    ScriveImpostazione(App, Sez, QStringLiteral("RecentFile3"), Bill(3));
    CaricaRecenti();
    EXPECT_EQ(ElencoComputiRecenti, QStringList({Bill(1), Bill(3)}));
    EXPECT_EQ(Valore(1), Bill(1));
    // The bills left are numbered again without a gap: Bill(3) goes from key 3 to key 2, and key 3
    // disappears.
    EXPECT_EQ(Valore(2), Bill(3));
    EXPECT_EQ(Valore(3), QString());
    EXPECT_EQ(ChiaviImpostazione(App, Sez).size(), 2);
    EXPECT_GE(aggiornamenti, 1);
}

TEST_F(ComputiRecenti, ChiaviLettePerNumero)
{
    // Past nine the order of the names is no longer that of the numbers: sorted as text,
    // RecentFile10 would come before RecentFile2.
    for (int n = 1; n <= 12; ++n) {
        ScriveFileProva(Bill(n), RigheComputoProva());
        ScriveImpostazione(App, Sez, QStringLiteral("RecentFile%1").arg(n), Bill(n));
    }
    // A Windows path of an old store reads as a path of this system.
    ScriveFileProva(CartellaProva() + QStringLiteral("/Recenti_Vlm/Variante01"), RigheComputoProva());
    ScriveImpostazione(App, Sez, QStringLiteral("RecentFile13"),
                       QString(CartellaProva() + QStringLiteral("/Recenti_Vlm/Variante01"))
                           .replace(QLatin1Char('/'), QLatin1Char('\\')));
    CaricaRecenti();
    ASSERT_EQ(ElencoComputiRecenti.size(), 13);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(ElencoComputiRecenti.at(n - 1), Bill(n));
    EXPECT_EQ(ElencoComputiRecenti.at(12), CartellaProva() + QStringLiteral("/Recenti_Vlm/Variante01"));
}

TEST_F(ComputiRecenti, SenzaLaPrimaChiaveNienteCaricato)
{
    // The bill exists, so only the missing first key can stop the loading.
    ScriveFileProva(Bill(1), RigheComputoProva());
    ScriveImpostazione(App, Sez, QStringLiteral("RecentFile2"), Bill(1));
    // A mark to recognise: the list must come out as it was, not emptied.
    ElencoComputiRecenti = QStringList{QStringLiteral("/prima")};
    CaricaRecenti();
    EXPECT_EQ(ElencoComputiRecenti, QStringList{QStringLiteral("/prima")});
    EXPECT_EQ(aggiornamenti, 0);
    EXPECT_EQ(Valore(2), Bill(1));
}
