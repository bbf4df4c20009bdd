/*
 * Drives the settings file and the default group files through the core functions, then compares
 * the exact bytes on disk with what the program holds in memory. A settings test first calls
 * Prepara, which points the global path at a file of its own and fixes the installed price lists,
 * because those lists decide how the tariff row is filled and mended. Creating, reading or
 * rewriting then goes through that path and fills globals such as TariffeLavoro and ColoriFoglio.
 * These globals outlive a single test, so a test has to set up what it depends on. Problems are
 * collected in a Messaggi list owned by the caller, kept apart from what the test interface
 * records as shown.
 */
#include "supporto/PercorsiProve.h"
#include "core/Cartelle.h"
#include "core/FileImpostazioni.h"
#include "core/GruppiBase.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Price lists A and B installed (B an official list with incidences), and a settings file
// of the test's own.
void Prepara(const char* nome)
{
    // The folders must exist as well as the list entries, since the mending of the tariff row
    // takes the spelling of a name from the folder.
    for (const char* t : {"A", "B"})
        QDir().mkpath(CartellaProgramma() + QStringLiteral("/Prezzari/") + QString::fromLatin1(t));
    // Each entry holds three fields parted by tabs: the name, the currency and a mask for the
    // incidences. The percent sign after B's currency comes back as column 4 of TariffeLavoro and
    // the mask as column 5, while both stay empty for A.
    ListaTariffeInstallate = {QStringLiteral("A\tEuro\t"), QStringLiteral("B\tEuro%\t00.|000")};
    PercorsoImpostazioni = CartellaProva() + QStringLiteral("/impostazioni/") + QString::fromLatin1(nome);
    QDir().mkpath(CartellaProva() + QStringLiteral("/impostazioni"));
    // A run repeated in one process (--gtest_repeat) starts again with no file.
    QFile::remove(PercorsoImpostazioni);
}

// Eleven rows, each closed by CR LF, empty ones included. The fifth is the tariff row: the
// currency, then a name and a number for each list. After the firm's name and a flag come two
// groups, each a count followed by that many names. Here both counts are 1 and both names are
// empty, which is why the text ends with an empty row.
const QByteArray Predefinito = "\r\n\r\n0,0\r\n-2,15,15,14,0,0,0\r\nEuro,A,0.000,B,0.000\r\nStudio Tecnico\r\n"
                               "0\r\n1\r\n\r\n1\r\n\r\n";

} // namespace

TEST(FileImpostazioni, PredefinitoScrittoERiletto)
{
    Prepara("Predefinito");
    Messaggi messaggi;
    ASSERT_TRUE(CreaImpostazioni(messaggi));
    EXPECT_EQ(LeggeByteProva(PercorsoImpostazioni), Predefinito);
    // Creating the file also fills the tariff table, before any read. Rows count from 1 in the
    // second index, so B is row 2, and its column 4 holds the percent sign.
    EXPECT_EQ(TariffeLavoro.NumeroTariffe(), 2);
    EXPECT_EQ(TariffeLavoro(4, 2, 0), QStringLiteral("%"));

    ASSERT_TRUE(LeggeImpostazioniDefault(messaggi));
    EXPECT_EQ(OpzioneQuadratini, 0);
    EXPECT_EQ(ColoriFoglio[1][0], 15);
    EXPECT_EQ(ColoriFoglio[2][0], 15);
    EXPECT_EQ(ColoriTesto[3][0], 14);
    EXPECT_EQ(ColorePrezzari, 15);
    EXPECT_EQ(DisponeRighi, 0);
    // The third row of the default is "0,0" with no "#" field, and -1 stands for that absence. A
    // written "#0" gives 0 instead, so the two cases stay distinct.
    EXPECT_EQ(MinutiAutosalvataggio, -1);
    EXPECT_EQ(LineeSeparazione, 0);
    EXPECT_EQ(DidascaliaSimbolo, QString());
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Euro"));
    ASSERT_EQ(TariffeLavoro.NumeroTariffe(), 2);
    // The file keeps one number for each list, but the read puts it in both column 2 and column 3.
    // The later rewriting test changes column 3 alone to tell them apart.
    const char* attese[2][6] = {{"Euro", "A", "0.000", "0.000", "", ""},
                                {"Euro", "B", "0.000", "0.000", "%", "00.|000"}};
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(TariffeLavoro(c, t + 1, 0), QString::fromLatin1(attese[t][c])) << t << " " << c;
    // Nothing to mend: the file is left as it was, and nothing was said.
    EXPECT_EQ(LeggeByteProva(PercorsoImpostazioni), Predefinito);
    EXPECT_TRUE(messaggi.isEmpty());

    // An existing file is never replaced by the default.
    ScriveByteProva(PercorsoImpostazioni, "100\r\n");
    EXPECT_TRUE(CreaImpostazioni(messaggi));
    EXPECT_EQ(LeggeByteProva(PercorsoImpostazioni), QByteArray("100\r\n"));
}

TEST(FileImpostazioni, PrezzariScansionatiQuandoMancano)
{
    Prepara("Scansione");
    // With the list of installed price lists empty, CreaImpostazioni has to ask the CaricaPrezzari
    // service to fill it before it can build the tariff row.
    ListaTariffeInstallate.clear();
    int chiamate = 0;
    Servizi().CaricaPrezzari = [&] {
        ++chiamate;
        // The list found is in Lire, yet the row expected below opens with Euro: the currency of a
        // new file is not taken from the list.
        ListaTariffeInstallate = {QStringLiteral("A\tLire\t")};
        return true;
    };
    Messaggi messaggi;
    EXPECT_TRUE(CreaImpostazioni(messaggi));
    EXPECT_EQ(chiamate, 1);
    EXPECT_TRUE(LeggeByteProva(PercorsoImpostazioni).contains("Euro,A,0.000\r\n"));
    // Without any price list the program cannot start.
    ListaTariffeInstallate.clear();
    Servizi().CaricaPrezzari = [] { return false; };
    // The file written above still exists, so it is the empty list that makes the read fail. The
    // failure is told by the return value alone, with no message added.
    EXPECT_FALSE(LeggeImpostazioniDefault(messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    // The service table is shared by the whole process, so the hook is taken out again. The checks
    // above are all EXPECT, which lets a failed one still reach this line.
    Servizi().CaricaPrezzari = nullptr;
}

TEST(FileImpostazioni, LetturaDelleRighe)
{
    struct Caso {
        const char* riga1;
        const char* riga3;
        const char* riga4;
        // Row 3 gives the layout, the price list colour and the minutes: "1,9,#15" gives 1, 9 and
        // 15, a colour of 0 becomes 15, and a third field without "#" leaves the minutes at -1.
        // Row 4 is read field by field only when it opens with -2. In the other two cases the
        // background falls back to 15, the code colour to 0, and the lines and symbol to 0 and
        // empty. The colour for negatives keeps a 12, while the rows without one give 14.
        int dispone, colore, minuti, sfondo, codice, negativi, linee;
        const char* simbolo;
    } casi[] = {
        {"100", "1,9,#15", "-2,3,14,12,0,1,Sym", 1, 9, 15, 3, 14, 12, 1, "Sym"},
        {"100", "0,0,#0", "-2,15,14,9,0,0,0", 0, 15, 0, 15, 7, 14, 0, ""},
        {"", "1,2", "-2,3,4,12,0,1,", 1, 2, -1, 15, 4, 12, 1, ""},
        {"100", "", "1,2,3,4,5,12,7,8,9", 0, 15, -1, 15, 0, 12, 0, ""},
        {"100", "0,5,15", "5,2,3,4,9,6,7,8,9", 0, 5, -1, 15, 0, 14, 0, ""},
    };
    Prepara("Righe");
    for (const auto& c : casi) {
        // The three closing zeros are the flag and two counts of no names, so these nine rows make
        // a whole file and the odd values above bring no message. The cases share the same
        // globals: "Sym" from the first must be gone after the second.
        ScriveFileProva(PercorsoImpostazioni,
                        {QString::fromLatin1(c.riga1), QStringLiteral("0"), QString::fromLatin1(c.riga3),
                         QString::fromLatin1(c.riga4), QStringLiteral("Euro,A,0.000,B,0.000"), QStringLiteral("Ditta"),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
        Messaggi messaggi;
        ASSERT_TRUE(LeggeImpostazioniDefault(messaggi));
        EXPECT_TRUE(messaggi.isEmpty()) << c.riga3;
        EXPECT_EQ(DisponeRighi, c.dispone) << c.riga3;
        EXPECT_EQ(ColorePrezzari, c.colore) << c.riga3;
        EXPECT_EQ(MinutiAutosalvataggio, c.minuti) << c.riga3;
        EXPECT_EQ(ColoriFoglio[1][0], c.sfondo) << c.riga4;
        EXPECT_EQ(ColoriFoglio[2][0], c.codice) << c.riga4;
        EXPECT_EQ(ColoriTesto[3][0], c.negativi) << c.riga4;
        EXPECT_EQ(LineeSeparazione, c.linee) << c.riga4;
        EXPECT_EQ(DidascaliaSimbolo, QString::fromLatin1(c.simbolo)) << c.riga4;
    }
}

TEST(FileImpostazioni, RigaTariffeRiparata)
{
    Prepara("Riparata");
    // The tariff row is read in pairs. "a,5" matches the folder A and keeps its 5. "Rimossa,2" is
    // not installed and goes. "../B,1" is not taken for B, so B is added as a new list with 0.000
    // and the 1 is lost. The two empty opening rows become 100 and 0, and the colour 0 in the
    // third becomes 15.
    ScriveFileProva(PercorsoImpostazioni,
                    {QString(), QString(), QStringLiteral("0,0,#3"), QStringLiteral("-2,15,15,14,0,0,0"),
                     QStringLiteral("Lire,a,5,Rimossa,2,../B,1"), QStringLiteral("Geom. Rossi"), QStringLiteral("-1"),
                     QStringLiteral("1"), QStringLiteral("Progettista"), QStringLiteral("2"), QStringLiteral("D.L. 1"),
                     QStringLiteral("D.L. 2")});
    Messaggi messaggi;
    // No write is asked for in this test: the read itself puts the mended rows back on disk.
    ASSERT_TRUE(LeggeImpostazioniDefault(messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Lire"));
    ASSERT_EQ(TariffeLavoro.NumeroTariffe(), 2);
    EXPECT_EQ(TariffeLavoro(1, 1, 0), QStringLiteral("A"));
    EXPECT_EQ(TariffeLavoro(2, 1, 0), QStringLiteral("5"));
    EXPECT_EQ(TariffeLavoro(1, 2, 0), QStringLiteral("B"));
    EXPECT_EQ(TariffeLavoro(3, 2, 0), QStringLiteral("0.000"));
    // The folder's own spelling, the removed and the unsafe names dropped, the installed list
    // added; everything else as it was.
    EXPECT_EQ(LeggeByteProva(PercorsoImpostazioni),
              QByteArray("100\r\n0\r\n0,15,#3\r\n-2,15,15,14,0,0,0\r\nLire,A,5,B,0.000\r\nGeom. Rossi\r\n-1\r\n1\r\n"
                         "Progettista\r\n2\r\nD.L. 1\r\nD.L. 2\r\n"));
}

TEST(FileImpostazioni, RiscritturaConservaValutaEProfessionisti)
{
    Prepara("Riscrittura");
    // The tariff row names only A, so the read adds B with 0.000, and B appears in both rewritten
    // files.
    ScriveFileProva(PercorsoImpostazioni,
                    {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0,15,#5"),
                     QStringLiteral("-2,15,15,14,0,0,0"), QStringLiteral("Lire,A,0.000"), QStringLiteral("Ditta"),
                     QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("Prog"), QStringLiteral("1"),
                     QStringLiteral("Direttore")});
    Messaggi messaggi;
    ASSERT_TRUE(LeggeImpostazioniDefault(messaggi));
    DisponeRighi = 1;
    LineeSeparazione = -1;
    // The omega cannot be held in the encoding of the file, so the bytes expected below show a
    // question mark in its place.
    DidascaliaSimbolo = QStringLiteral("Ω");
    TariffeLavoro(3, 1, 0) = QStringLiteral("2.5");
    // The flag picks the number saved for each list. With false, A keeps the 0.000 of column 2
    // although column 3 now holds 2.5; with true, the 2.5 of column 3 is written.
    ASSERT_TRUE(ScriveImpostazioni(false, messaggi));
    EXPECT_EQ(
        LeggeByteProva(PercorsoImpostazioni),
        QByteArray("100\r\n0\r\n1,15,#5\r\n-2,15,15,14,0,-1,?\r\nLire,A,0.000,B,0.000\r\nDitta\r\n-1\r\n1\r\nProg\r\n"
                   "1\r\nDirettore\r\n"));
    ASSERT_TRUE(ScriveImpostazioni(true, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_TRUE(LeggeByteProva(PercorsoImpostazioni).contains("\r\nLire,A,2.5,B,0.000\r\n"));
    EXPECT_TRUE(LeggeByteProva(PercorsoImpostazioni).endsWith("-1\r\n1\r\nProg\r\n1\r\nDirettore\r\n"));
}

TEST(FileImpostazioni, FileDanneggiato)
{
    Prepara("Danneggiato");
    // Cut short: what is there is kept, the rest takes the defaults, the user is told.
    ScriveFileProva(PercorsoImpostazioni, {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("1,9,#15")});
    Messaggi messaggi;
    ASSERT_TRUE(LeggeImpostazioniDefault(messaggi));
    EXPECT_EQ(MinutiAutosalvataggio, 15);
    EXPECT_EQ(ColoriFoglio[1][0], 15);
    // An ASSERT, because the lines after it index the first message and must not run on an empty
    // list.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Informazione);
    EXPECT_TRUE(messaggi[0].testo.contains(QStringLiteral("incompleto")));
    EXPECT_TRUE(LeggeByteProva(PercorsoImpostazioni)
                    .startsWith("100\r\n0\r\n1,9,#15\r\n-2,15,15,14,0,0,0\r\nEuro,A,0.000,B,0.000\r\n"));

    // A file that cannot be read is never replaced.
    PercorsoImpostazioni = CartellaProva() + QStringLiteral("/impostazioni/Cartella");
    // A folder at the path of the file exists but cannot be read as a file, which tells an
    // unreadable file from a missing one.
    QDir().mkpath(PercorsoImpostazioni);
    messaggi.clear();
    // An unreadable file still returns true: the program can start on the defaults, and the error
    // message carries the news. Only the lack of price lists makes the read return false.
    EXPECT_TRUE(LeggeImpostazioniDefault(messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.endsWith(QStringLiteral("\nSaranno usate le impostazioni predefinite.")));
    // The list is not cleared before this call, so the writer's message must be added after the
    // reader's, giving two.
    EXPECT_FALSE(ScriveImpostazioni(false, messaggi));
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_TRUE(messaggi[1].testo.endsWith(QStringLiteral("\nLe impostazioni non sono state salvate.")));
    EXPECT_TRUE(QFileInfo(PercorsoImpostazioni).isDir());
    // The readers and writers show nothing themselves.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(GruppiBase, FilePredefinitiBytePerByte)
{
    // Files left by an earlier run are removed first, so the bytes compared below can only come
    // from this run.
    for (const char* nome : {"Gpp_Edilizia.txt", "Crn_Edilizia.txt", "QuadroEconomico.txt", "Sic_Lombardia.txt"})
        QFile::remove(CartellaProgramma() + QStringLiteral("/Gruppi/") + QString::fromLatin1(nome));
    Messaggi messaggi;
    struct {
        const char* suffisso;
        const char* file;
        int righe;
    } casi[] = {
        {"_Gpp", "Gpp_Edilizia.txt", 23},
        {"_Crn", "Crn_Edilizia.txt", 10},
        {"_Qdr", "QuadroEconomico.txt", 24},
        {"_Sic", "Sic_Lombardia.txt", 79},
    };
    for (const auto& c : casi) {
        ASSERT_TRUE(CreaGruppiBase(QString::fromLatin1(c.suffisso), messaggi)) << c.suffisso;
        const QByteArray scritto =
            LeggeByteProva(CartellaProgramma() + QStringLiteral("/Gruppi/") + QString::fromLatin1(c.file));
        const QByteArray atteso =
            LeggeByteProva(CartellaFixtures() + QStringLiteral("/gruppi/") + QString::fromLatin1(c.file));
        // Two empty arrays would compare as equal, so an empty fixture has to stop the test here.
        ASSERT_FALSE(atteso.isEmpty());
        EXPECT_EQ(scritto, atteso) << c.file;
        EXPECT_EQ(scritto.count("\r\n"), c.righe) << c.file;
    }
    EXPECT_FALSE(CreaGruppiBase(QStringLiteral("_Ctg"), messaggi));
    EXPECT_TRUE(messaggi.isEmpty()); // no default file: nothing to tell
    EXPECT_FALSE(QFileInfo::exists(CartellaProgramma() + QStringLiteral("/Gruppi/Ctg_Edilizia.txt")));
    // An existing file is overwritten.
    ScriveByteProva(CartellaProgramma() + QStringLiteral("/Gruppi/Crn_Edilizia.txt"), "vecchio\r\n");
    ASSERT_TRUE(CreaGruppiBase(QStringLiteral("_Crn"), messaggi));
    EXPECT_EQ(LeggeByteProva(CartellaProgramma() + QStringLiteral("/Gruppi/Crn_Edilizia.txt")),
              LeggeByteProva(CartellaFixtures() + QStringLiteral("/gruppi/Crn_Edilizia.txt")));
    // A file that cannot be written: the reason comes back, nothing is shown.
    const QString bloccato = CartellaProgramma() + QStringLiteral("/Gruppi/Sic_Lombardia.txt");
    // A folder cannot be made where a file stands, so the file written earlier goes first. The
    // folder then keeps the writer from creating its file.
    QFile::remove(bloccato);
    QDir().mkpath(bloccato);
    EXPECT_FALSE(CreaGruppiBase(QStringLiteral("_Sic"), messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    // QFile::remove at the top of the test does not remove a folder, so one left here would make a
    // repeated run fail.
    QDir(bloccato).removeRecursively();
}
