// Copying a grouping into another purpose with its backup, and the fee program's result file
// written and read back.

#include "chapters/CopiaGruppi.h"
#include "chapters/GrigliaCategorie.h"
#include "chapters/ScambioParcella.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The bill's folder of the running test and its path without suffix.
QString ComputoCopiaProva()
{
    // The test's own name goes into the folder, so ConversioniTraScopi works under
    // ConversioniTraScopi_Vlm and doesn't meet the groupings of another test. The name comes from
    // the running test, so this must be called from inside a test body.
    const QString computo = CartellaProva() + QLatin1Char('/')
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
        + QStringLiteral("_Vlm/Progetto01");
    // Only the folder is made here. Progetto01 itself isn't created, as the tests append a purpose
    // suffix to the path and write that file.
    QDir().mkpath(QFileInfo(computo).absolutePath());
    return computo;
}

// Writes one cell per line in Latin-1 with CRLF. The last line is closed too, and an empty string
// gives an empty line, which is how a blank cell keeps its place in a row.
QByteArray RigheCopia(const QStringList& righe)
{
    return (righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Fills the cells a row leaves blank. The count matters, because rows in the file are told apart
// only by their number of lines.
QStringList CelleVuoteCopia(int n)
{
    return QStringList(n, QString());
}

// Measured categories have a first line and then four lines a row: title, data, amount, items.
// These 17 lines are 1 + 4 × 4: the site setup, Scavi, Muri and a closing row that is entirely
// empty.
const QByteArray GppCopiaProva =
    RigheCopia({QStringLiteral(" 0 "), QStringLiteral("ALLESTIMENTO CANTIERE"), QString(), QStringLiteral("500,00"),
                QString(), QStringLiteral("Scavi"), QStringLiteral("dati"), QStringLiteral("1.250,50"),
                QStringLiteral("R1"), QStringLiteral("Muri"), QString(), QStringLiteral("4.000,00"),
                QStringLiteral("R2"), QString(), QString(), QString(), QString()});

} // namespace

// Each case writes a source file, copies it into another purpose and compares the destination byte
// for byte, so that a lost blank line or a different line end also fails.
TEST(CopiaGruppi, ConversioniTraScopi)
{
    const QString c1 = QString(Segno::Separatore1);
    const QString c2 = QString(Segno::Separatore2);
    const QString c3 = QString(Segno::CodaVoceAssociata);
    const QString c18 = QString(Segno::FineDatiCategoria);
    // "2/5" gives 2 × 5 = 10 periods, so a schedule row takes 4 + 10 = 14 lines. The two X marks
    // of Scavi fall in its first two periods and the other eight are blank.
    QStringList crono = {QStringLiteral("\"2/5\""), QStringLiteral("ALLESTIMENTO CANTIERE"), QStringLiteral("1,2"),
                         QStringLiteral("300,00"), QString()};
    crono << CelleVuoteCopia(10);
    crono << QStringLiteral("Scavi") << QStringLiteral("3,4") << QStringLiteral("1.000,00") << QStringLiteral("R1");
    crono << QStringLiteral("X") << QStringLiteral("X") << CelleVuoteCopia(8);
    crono << QStringLiteral("SMONTAGGIO CANTIERE") << QString() << QString() << QString() << CelleVuoteCopia(10);
    // After the marker comes one workers line for each of the three rows. None of them may turn up
    // in the measured categories.
    crono << MarcaLavoratori() << QStringLiteral("2") << QStringLiteral("3") << QString();

    // In the first case 4 × 5 = 20 periods make rows of 24 lines: four cells and 20 blanks for
    // Scavi and Muri, the title and 23 blanks for the closing row. The "dati" cell of Scavi and
    // the 500,00 of the first row don't pass over.
    struct Caso {
        const char* nome;
        QString sorgente; // suffix
        QByteArray file;
        QString destinazione;
        QStringList attese;
        QString avviso;
    } casi[] = {
        // Measured categories into a new schedule: 4 months of 5 parts, the first row's amount
        // dropped, the empty last row skipped, the closing row and the workers marker added.
        {"gpp_in_crn", QString(Modo::Gpp), GppCopiaProva, QString(Modo::Crn),
         QStringList{QStringLiteral("\"4/5\""), QStringLiteral("ALLESTIMENTO CANTIERE"), QString(), QString(),
                     QString()}
             + CelleVuoteCopia(20)
             + QStringList{QStringLiteral("Scavi"), QString(), QStringLiteral("1.250,50"), QStringLiteral("R1")}
             + CelleVuoteCopia(20)
             + QStringList{QStringLiteral("Muri"), QString(), QStringLiteral("4.000,00"), QStringLiteral("R2")}
             + CelleVuoteCopia(20) + QStringList{QStringLiteral("SMONTAGGIO CANTIERE")} + CelleVuoteCopia(23)
             + QStringList{MarcaLavoratori()},
         MessaggiCopiaGruppi::AvvisoSorgenteGpp},
        // A schedule into measured categories: periods and workers gone, the empty closing row
        // becomes the empty last row.
        {"crn_in_gpp",
         QString(Modo::Crn),
         RigheCopia(crono),
         QString(Modo::Gpp),
         {QStringLiteral(" 0 "), QStringLiteral("ALLESTIMENTO CANTIERE"), QString(), QStringLiteral("300,00"),
          QString(), QStringLiteral("Scavi"), QString(), QStringLiteral("1.000,00"), QStringLiteral("R1"), QString(),
          QString(), QString(), QString()},
         MessaggiCopiaGruppi::AvvisoDestinazioneGpp},
        // Safety categories: the incidence before Chr 1, the category data up to Chr 18 and the
        // items' incidence tails go.
        {"sic_in_gpp",
         QString(Modo::Sic),
         RigheCopia({QStringLiteral(" 0 "), QStringLiteral("1,5"), QStringLiteral("par"), QStringLiteral("tab"),
                     QString(), QStringLiteral("2.50") + c1 + QStringLiteral("Scavi"), QString(),
                     QStringLiteral("800,00"),
                     QStringLiteral("dati") + c18 + QStringLiteral("1") + c1 + QStringLiteral("1") + c1
                         + QStringLiteral("A") + c3 + QStringLiteral("0.3") + c2,
                     QString(), QString(), QString(), QString()}),
         QString(Modo::Gpp),
         {QStringLiteral(" 0 "), QStringLiteral("ALLESTIMENTO CANTIERE"), QString(), QString(), QString(),
          QStringLiteral("Scavi"), QString(), QStringLiteral("800,00"),
          QStringLiteral("1") + c1 + QStringLiteral("1") + c1 + QStringLiteral("A") + c2, QString(), QString(),
          QString(), QString()},
         MessaggiCopiaGruppi::AvvisoDestinazioneGpp},
    };
    const QString computo = ComputoCopiaProva();
    for (const Caso& caso : casi) {
        const QString sorgente = computo + caso.sorgente;
        const QString destinazione = computo + caso.destinazione;
        // The second case leaves a Modo::Gpp file that is also the destination of the third.
        // Removing it makes each case start without a destination.
        QFile::remove(destinazione);
        ScriveByteProva(sorgente, caso.file);
        Messaggi messaggi;
        // The copy must have succeeded before its file and its notice are looked at, so a failure
        // here ends the test.
        ASSERT_TRUE(EseguiCopiaGruppo(sorgente, destinazione, caso.destinazione, messaggi)) << caso.nome;
        EXPECT_EQ(LeggeByteProva(destinazione), RigheCopia(caso.attese)) << caso.nome;
        // A copy that works still leaves one message, the notice for that pair of purposes. The
        // size is asserted first because first() needs a list that isn't empty.
        ASSERT_EQ(messaggi.size(), 1) << caso.nome;
        EXPECT_EQ(messaggi.first().testo, caso.avviso) << caso.nome;
        // After a successful copy no backup may be left behind.
        EXPECT_FALSE(QFileInfo::exists(CopiaRiservaRaggruppamento())) << caso.nome;
        QFile::remove(sorgente);
    }
}

// Follows the state behind the dialog as files appear: with no grouping there is nothing to show,
// with one it is a source for the other purposes and an existing file for its own.
TEST(CopiaGruppi, DialogoSoloQuandoCeQualcosaDaCopiareOEliminare)
{
    const QString computo = ComputoCopiaProva();
    EXPECT_FALSE(CaricaGruppi(computo, QString(Modo::Crn)).DaMostrare());
    ScriveByteProva(computo + Modo::Gpp, GppCopiaProva);
    // Only the measured categories are on disk. Asked about the schedule, the state must offer
    // them as the one source, report the schedule as not created and hide the delete button, as
    // there is nothing to delete.
    const StatoCopiaGruppi s = CaricaGruppi(computo, QStringLiteral("xx_Crn"));
    EXPECT_TRUE(s.DaMostrare());
    EXPECT_EQ(s.altri, QStringList{QStringLiteral("Raggruppamento Lavori a Misura per Capitolato")});
    EXPECT_EQ(s.stato, MessaggiCopiaGruppi::NonCreato);
    EXPECT_FALSE(s.eliminaVisibile);
    // The same file seen from its own purpose counts as already created and isn't listed among its
    // own sources.
    const StatoCopiaGruppi g = CaricaGruppi(computo, QString(Modo::Gpp));
    EXPECT_TRUE(g.fileEsiste);
    EXPECT_TRUE(g.altri.isEmpty());
    EXPECT_EQ(g.stato, MessaggiCopiaGruppi::GiaCreato);
    // A bill open read-only offers nothing.
    EXPECT_FALSE(CaricaGruppi(computo, QString(Modo::Gpp), true).DaMostrare());
}

// Every refused copy must leave the old destination as it was. The two refusals come from a
// damaged source and from a backup that can't be written.
TEST(CopiaGruppi, DestinazioneIntattaSenzaRiservaOConSorgenteDanneggiata)
{
    const QString computo = ComputoCopiaProva();
    const QString sorgente = computo + Modo::Gpp;
    const QString destinazione = computo + Modo::Crn;
    // A valid small schedule: "1/5" gives five periods, so its one row is the title and eight
    // blanks, 4 + 5 = 9 lines.
    const QByteArray vecchio = "\"1/5\"\r\nALLESTIMENTO CANTIERE\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    ScriveByteProva(destinazione, vecchio);

    // A source cut in the middle of a row.
    ScriveByteProva(sorgente, GppCopiaProva.left(GppCopiaProva.indexOf("Muri")) + "Muri\r\n");
    Messaggi messaggi;
    EXPECT_FALSE(EseguiCopiaGruppo(sorgente, destinazione, QString(Modo::Crn), messaggi));
    // value(0) gives an empty message when the list is empty, so a missing message fails the
    // comparison without stopping the test.
    EXPECT_EQ(messaggi.value(0).testo, MessaggiCopiaGruppi::Danneggiato);
    EXPECT_EQ(LeggeByteProva(destinazione), vecchio);
    EXPECT_FALSE(QFileInfo::exists(CopiaRiservaRaggruppamento()));

    // A backup that cannot be written: nothing is replaced.
    ScriveByteProva(sorgente, GppCopiaProva);
    // A folder standing at the backup's path makes it impossible to write a file there, which
    // forces the failure without touching permissions.
    ASSERT_TRUE(QDir().mkpath(CopiaRiservaRaggruppamento()));
    // The message of the first refusal is still in the list and would spoil the count of one
    // below.
    messaggi.clear();
    EXPECT_FALSE(EseguiCopiaGruppo(sorgente, destinazione, QString(Modo::Crn), messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    // Only the opening words are compared, which leaves the detail that follows them free.
    EXPECT_TRUE(messaggi.first().testo.startsWith(MessaggiCopiaGruppi::RiservaNonRiuscita(QString())));
    EXPECT_EQ(LeggeByteProva(destinazione), vecchio);
    // The backup path doesn't depend on the bill, so a folder left here would be in the way of
    // other copies.
    QDir(CopiaRiservaRaggruppamento()).removeRecursively();

    // Deleting to start anew.
    EXPECT_TRUE(EliminaGruppo(destinazione, messaggi));
    EXPECT_FALSE(QFileInfo::exists(destinazione));
    EXPECT_TRUE(EliminaGruppo(destinazione, messaggi)); // nothing to delete is no fault
}

// Takes the amounts from a grid to the file and back, then checks the abandoned case against a
// file that is present and one that is not.
TEST(ScambioParcella, ImportiScrittiERiletti)
{
    GrigliaRaggruppamento g;
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    g.AggiungeRiga(QStringLiteral("E.01 Edilizia"));
    // Rows count from 1 and the site setup is row 1, so row 2 is E.01. S.03 keeps an empty amount
    // on purpose, to see that it still gets its line.
    g.ImpostaCella(2, ColonnaGruppo::Importi, QStringLiteral("12.345,67"));
    g.AggiungeRiga(QStringLiteral("S.03 Strutture"));
    g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    GrigliaCategorie c;
    c.modo = QString(Modo::Pcl);
    c.Carica(g);
    Messaggi messaggi;
    ASSERT_TRUE(ScriveImportiParcella(3, ImportiCategorieParcella(c), messaggi));
    // The first line is the number with a space on either side, then comes one quoted amount per
    // line. Of the four grid rows only E.01 and S.03 are written; the setup and dismantling rows
    // are left out.
    EXPECT_EQ(LeggeByteProva(FileImportiParcella()), QByteArray(" 3 \r\n\"12.345,67\"\r\n\"\"\r\n"));
    RisultatoParcella r;
    ASSERT_TRUE(LeggeImportiParcella(FileImportiParcella(), r, messaggi));
    EXPECT_FALSE(r.abbandonato);
    EXPECT_EQ(r.numeroSal, 3);
    // The quotes are gone and the amounts stay text with their decimal comma. The empty one keeps
    // its place, so the list still lines up with the categories.
    EXPECT_EQ(r.importi, (QStringList{QStringLiteral("12.345,67"), QString()}));

    // The abandoned road writes "100" only where no answer is there yet.
    ASSERT_TRUE(ScriveAbbandonoParcella(messaggi));
    EXPECT_EQ(LeggeByteProva(FileImportiParcella()), QByteArray(" 3 \r\n\"12.345,67\"\r\n\"\"\r\n"));
    QFile::remove(FileImportiParcella());
    ASSERT_TRUE(ScriveAbbandonoParcella(messaggi));
    // r still holds the first reading, where abbandonato was false, so the true checked next can
    // only come from this one.
    ASSERT_TRUE(LeggeImportiParcella(FileImportiParcella(), r, messaggi));
    EXPECT_TRUE(r.abbandonato);
    // The same list went through all the calls above, so this also shows that finding an answer
    // already there isn't reported as a fault.
    EXPECT_TRUE(messaggi.isEmpty());
}

// Each file breaks the format in one way, and each must be refused with a single message.
TEST(ScambioParcella, FileDanneggiatoRifiutato)
{
    const struct {
        const char* nome;
        QByteArray byte;
    } casi[] = {{"vuoto", ""},
                {"senza numero", "SAL\r\n\"1,00\"\r\n"},
                {"importo senza virgolette", " 0 \r\n1,00\r\n"},
                {"non un importo", " 0 \r\n\"abc\"\r\n"},
                {"virgoletta mancante", " 0 \r\n\"1.000,00\r\n"}};
    for (const auto& caso : casi) {
        ScriveByteProva(FileImportiParcella(), caso.byte);
        RisultatoParcella r;
        // A fresh list for each case keeps the count at one.
        Messaggi messaggi;
        EXPECT_FALSE(LeggeImportiParcella(FileImportiParcella(), r, messaggi)) << caso.nome;
        ASSERT_EQ(messaggi.size(), 1) << caso.nome;
        EXPECT_TRUE(messaggi.first().testo.contains(QStringLiteral("danneggiato"))) << caso.nome;
    }
}
