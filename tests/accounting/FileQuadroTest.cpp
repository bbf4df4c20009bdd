// The economic summary's file, its option descriptors, the options text of header line 4,
// and the schemes of section B.

#include "accounting/FileQuadro.h"
#include "core/Cartelle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test works in a folder of its own, emptied first, because the tests for a missing file need
// to be sure that nothing is left from an earlier run.
QString CartellaQdr(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/qdr/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

void ScriveByte(const QString& percorso, const QByteArray& byte)
{
    // Opened without text mode, so that "\r\n" reaches the disk as given, and what the file held
    // before is cut off. The assertion below leaves only this helper: the calling test records the
    // failure but goes on.
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
}

QByteArray Byte(const QString& percorso)
{
    // The result of the read is not looked at, so a file that can't be read shows up as a
    // difference in the caller's comparison.
    QByteArray b;
    LeggeFileByte(percorso, b);
    return b;
}

// A fresh "Gruppi" folder in the program folder of this test process.
QString GruppiVuoti()
{
    // The folder is shared by the tests of this process. A test that counts user schemes or
    // expects the default one to be missing has to call this first, or files left by another test
    // would change its result.
    const QString g = CartellaProgramma() + QStringLiteral("/Gruppi");
    QDir(g).removeRecursively();
    QDir().mkpath(g);
    return g;
}

} // namespace

TEST(FileQuadro, SchemaPredefinitoScrittoByteAByteQuandoManca)
{
    GruppiVuoti();
    // The accented letters and the degree sign are single bytes, \xE0 and \xB0, as in code page
    // 1252, and not UTF-8. A main row has its number before the first tab, a sub-row after it;
    // there are 14 main rows and 10 sub-rows, hence the 24 rows expected below.
    const QByteArray atteso = "1\t\tLavori in economia previsti in progetto ed esclusi dall'applato\r\n"
                              "2\t\tIndagini\r\n"
                              "\t1\tIndagini geologiche\r\n"
                              "\t2\taccertamenti\r\n"
                              "\t3\tRilievi\r\n"
                              "3\t\tAllacciamenti ai pubblici servizi\r\n"
                              "4\t\tAcquisizione aree o immobili\r\n"
                              "5\t\tAccantonamenti di cui alla legge n\xB0 109/94\r\n"
                              "\t1\tai sensi all'art. 26, comma 4 della legge\r\n"
                              "\t2\tper contenziosi ai sensi ecc ....\r\n"
                              "6\t\tPer Imprevisti\r\n"
                              "7\t\tspese tecniche:\r\n"
                              "\t1\tProgettazione, direzione, contabilit\xE0, piano particellare\r\n"
                              "\t2\tSpese per coordinamento sicurezza\r\n"
                              "\t3\tSpese per conferenze di servizi\r\n"
                              "8\t\tSpese per funzioni di supporto al Responsabile del Procedimento\r\n"
                              "9\t\tSpese per attivit\xE0 di consulenza e di supporto\r\n"
                              "10\t\tSpese per commissioni giudicatrici\r\n"
                              "11\t\tSpese per pubblicit\xE0 e, ove previsto, per opere artistiche\r\n"
                              "12\t\tSpese per accertamenti di laboratorio, verifiche tecniche e collaudi\r\n"
                              "13\t\tC.N.P.A.I.A.\r\n"
                              "14\t\tI.V.A.:\r\n"
                              "\t1\t- sui lavori\r\n"
                              "\t2\t- sulle spese tecniche\r\n";
    QStringList righe;
    Messaggi messaggi;
    // The folder is empty at this point, so the load has to write the default scheme first and
    // then read it, without a message to the user.
    ASSERT_TRUE(LeggeSchemaQuadro(PercorsoSchemaPredefinito(), righe, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(Byte(PercorsoSchemaPredefinito()), atteso);
    EXPECT_EQ(righe.size(), 24);

    // A scheme of an older release with the misspelt word is written anew at the next load.
    ScriveByte(PercorsoSchemaPredefinito(), "1\t\tper contensiosi\r\n");
    // The clean-up only deletes the old file; the new one appears at the load that follows, so the
    // two calls are needed in this order.
    PulisceSchemaPredefinito();
    EXPECT_FALSE(QFile::exists(PercorsoSchemaPredefinito()));
    ASSERT_TRUE(LeggeSchemaQuadro(PercorsoSchemaPredefinito(), righe, messaggi));
    EXPECT_EQ(Byte(PercorsoSchemaPredefinito()), atteso);

    // A user scheme that is gone is said, never replaced by the default.
    EXPECT_FALSE(
        LeggeSchemaQuadro(CartellaProgramma() + QStringLiteral("/Gruppi/QuadroUtente07(x).Txt"), righe, messaggi));
    // The list has not been cleared since the start of the test, so a count of one also proves
    // that neither load of the default scheme added a message.
    ASSERT_EQ(messaggi.size(), 1);
}

TEST(FileQuadro, RighiDelloSchema)
{
    // Each case gives a scheme line, the number and letter assigned to it, and its first five
    // cells. The blanks before the star differ: five follow 12 in an item row, four follow 30 in a
    // chapter row.
    struct {
        const char* linea;
        int numero;
        const char* lettera;
        QStringList celle;
    } casi[] = {
        {"\t1\tIndagini geologiche", 3, "", {"3     *", "", "", "1", "Indagini geologiche"}},
        {"\t2\taccertamenti", 9, "", {"9     *", "", "", "2", "accertamenti"}},
        {"5\t\tAccantonamenti di cui alla legge n° 109/94",
         12,
         "",
         {"12     *", "", "5", "", "Accantonamenti di cui alla legge n° 109/94"}},
        // A chapter row of a user scheme comes back as a chapter with the letter it is given.
        {"*\t\tSPESE GENERALI", 30, "C", {"30    *", "C", "", "", "SPESE GENERALI"}},
    };
    for (const auto& c : casi) {
        // The line is decoded as UTF-8 because the degree sign is written directly in this source,
        // unlike the bytes of a scheme on disk.
        const RigoQuadro r = RigoDaSchema(QString::fromUtf8(c.linea), c.numero, QString::fromLatin1(c.lettera));
        // The loop runs over all the cells of a row. For those past the five listed, value() gives
        // an empty string, so amounts and totals must come out empty too.
        for (int i = 0; i < CellaQuadro::Celle; ++i)
            EXPECT_EQ(r[i], c.celle.value(i)) << c.linea << " cella " << i;
        EXPECT_EQ(r.Numero(), c.numero);
        EXPECT_TRUE(r.Base());
        EXPECT_FALSE(r.Fisso());
    }
}

TEST(FileQuadro, DescrittoriDelleOpzioni)
{
    // In the descriptor a slash replaces the blank, and the part in brackets moves ahead of the
    // digit: "Opzione 4 (2+3)" becomes "Opzione/(2+3)4". A percentage travels unchanged and counts
    // as option 6.
    struct {
        const char* testo;
        const char* descrittore;
        int opzione;
    } casi[] = {
        {"Opzione 2", "Opzione/2", 2},
        {"Opzione 5", "Opzione/5", 5},
        {"Opzione 4 (2+3)", "Opzione/(2+3)4", 4},
        {"Opzione 4 (1+2+3)", "Opzione/(1+2+3)4", 4},
        {"5.00% sui Lavori", "5.00% sui Lavori", 6},
    };
    for (const auto& c : casi) {
        const QString testo = QString::fromLatin1(c.testo);
        EXPECT_EQ(DescrittoreSicurezza(testo), QString::fromLatin1(c.descrittore));
        // Starts from a value that is no option, so a call that forgot to set it would be noticed.
        int opzione = -1;
        EXPECT_EQ(TestoDaDescrittore(DescrittoreSicurezza(testo), &opzione), testo);
        EXPECT_EQ(opzione, c.opzione) << c.testo;
    }
    // The labour text travels as it is and comes back with its option marked.
    int opzione = 0;
    EXPECT_EQ(TestoDaDescrittore(QStringLiteral("Opzione 2"), &opzione), QStringLiteral("Opzione 2"));
    EXPECT_EQ(opzione, 2);

    struct {
        const char* riga4;
        const char* sicurezza;
        const char* manodopera;
    } testate[] = {
        {"234.56*/2^80.00*/5", "Opzione 2", "Opzione 5"},
        {"0*/4^*3.50%", "Opzione 4 (2+3)", "3.50% sui Lavori"},
        {"*", "Opzione 5", "Opzione 5"},
        {"*/", "Opzione 5", "Opzione 5"},
    };
    for (const auto& t : testate) {
        QString s, m;
        TestiOpzioniDaTestata(QString::fromLatin1(t.riga4), s, m);
        EXPECT_EQ(s, QString::fromLatin1(t.sicurezza)) << t.riga4;
        EXPECT_EQ(m, QString::fromLatin1(t.manodopera)) << t.riga4;
    }
}

TEST(FileQuadro, TestoOpzioniSicurezzaDelFile)
{
    const QString lavoro = CartellaQdr("Opzioni_Vlm");
    const QString qdr = lavoro + QStringLiteral("/Progetto01_Qdr");
    // Byte 1 marks a file with a header: the project amount, then the safety and labour amounts,
    // then their descriptors, with the rows after them. The literal is split after \x01 because a
    // hexadecimal escape takes in every hex digit that follows, and would swallow the "100" of the
    // amount.
    ScriveByte(qdr,
               "\x01"
               "100.000,00\r\n234,56^80,00\r\nOpzione/2^Opzione 1\r\n1     *\tA\t\t\tL A V O R I:\r\n");
    QString s, m;
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, qdr), QStringLiteral("234.56*/2^80.00*/1"));
    EXPECT_EQ(s, QStringLiteral("234.56"));
    EXPECT_EQ(m, QStringLiteral("80.00"));
    // Besides its result, the call leaves the two amounts as numbers in global variables, with
    // "234,56" of the file read as 234.56.
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 234.56);
    EXPECT_DOUBLE_EQ(UltimaManodopera, 80.0);

    // The totals panels stand for the stored amounts, except while the summary is being saved.
    const auto pannelli = [] { return OneriComputo{1500.5, 0}; };
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, qdr, pannelli), QStringLiteral("1500.50*/2^*/1"));
    EXPECT_DOUBLE_EQ(UltimaSicurezza, 1500.5);
    // A global flag: while it is set, the function passed in is ignored and the stored amounts are
    // used again. It has to be put back, or the calls that follow would go on ignoring the panels.
    SalvataggioQuadro = true;
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, qdr, pannelli), QStringLiteral("234.56*/2^80.00*/1"));
    SalvataggioQuadro = false;

    // With a percentage the amounts are empty and the rate follows the star directly, with no
    // slash: "5.00% sui Lavori" becomes "*5.00%".
    ScriveByte(qdr, "\x01\r\n^\r\n5.00% sui Lavori^3.50% sui Lavori\r\n1     *\tA\t\t\tL A V O R I:\r\n");
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, qdr), QStringLiteral("*5.00%^*3.50%"));

    // The current bill's file when no path is given.
    PercorsoCorrente = lavoro + QStringLiteral("/Progetto01  [Solo Lettura]");
    // The path is built from the current bill's, so the note "  [Solo Lettura]" has to be taken
    // off before "_Qdr" is added; otherwise no file would be found and the result would be "*".
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m), QStringLiteral("*5.00%^*3.50%"));

    // No file: no option; the recovery copy keeps the amount alone.
    s = QStringLiteral("x");
    // The "x" put in beforehand shows what the call does to the amount: a missing file sets it to
    // "0", while the recovery path below leaves it alone and answers "$".
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, lavoro + QStringLiteral("/Variante01_Qdr")), QStringLiteral("*"));
    EXPECT_EQ(s, QStringLiteral("0"));
    s = QStringLiteral("x");
    EXPECT_EQ(LeggeSicurezzaQuadro(s, m, CartellaDati() + QStringLiteral("/Temp/Backup_Qdr")), QStringLiteral("$"));
    EXPECT_EQ(s, QStringLiteral("x"));
}

TEST(FileQuadro, LetturaScritturaEFormeVecchie)
{
    const QString lavoro = CartellaQdr("File_Vlm");
    const QString qdr = lavoro + QStringLiteral("/Progetto01_Qdr");
    // Covers a full header, an empty labour amount, a row marked with two stars and a row with the
    // misspelt word, so that a single file tries both the faithful copy and the mending.
    const QByteArray corrente = "\x01"
                                "100.000,00\r\n"
                                "1.234,50^\r\n"
                                "Opzione/(2+3)4^Opzione 2\r\n"
                                "1     *\tA\t\t\tL A V O R I:\t\t\t\t\t90.000,00\r\n"
                                "2     **\t\t1\t\tA Misura\t\t\t\t90.000,00\t\r\n"
                                "3     *\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:\t\t\t\t\t9.000,00\r\n"
                                "4     *\t\t1\t\tI.V.A. per contensiosi\t10.000\t1\t\t9.000,00\t\r\n";
    ScriveByte(qdr, corrente);
    FileQuadro f;
    Messaggi messaggi;
    // The name is asked for in another mix of capitals than the one on disk, so the file must be
    // found whatever the case, even where the file system tells them apart.
    ASSERT_EQ(LeggeFileQuadro(lavoro + QStringLiteral("/PROGETTO01_qdr"), f, messaggi), EsitoFileQuadro::Letto);
    EXPECT_TRUE(f.conTesta);
    EXPECT_EQ(f.importoProgetto, QStringLiteral("100.000,00"));
    // Amounts stay as the text of the file, thousands point included, which is what lets the save
    // below give back the same bytes.
    EXPECT_EQ(f.sicurezza, QStringLiteral("1.234,50"));
    EXPECT_EQ(f.descrittoreSicurezza, QStringLiteral("Opzione/(2+3)4"));
    EXPECT_EQ(f.descrittoreManodopera, QStringLiteral("Opzione 2"));
    ASSERT_EQ(f.righi.size(), 4);
    // The word is mended in memory during the read; the file itself changes only at the next save.
    EXPECT_EQ(f.righi[3][CellaQuadro::Descrizione], QStringLiteral("I.V.A. per contenziosi"));
    EXPECT_EQ(f.righi[3][CellaQuadro::Riferimento], QStringLiteral("1"));
    // Written back byte for byte, but for the word mended.
    ASSERT_TRUE(ScriveFileQuadro(qdr, f, messaggi));
    EXPECT_EQ(Byte(qdr), QByteArray(corrente).replace("contensiosi", "contenziosi"));

    // The older layout with a chapter for the safety amounts: A, B (safety), C, D become A, B, C.
    ScriveByte(qdr,
               "\x01\r\n^\r\nOpzione/5^Opzione 5\r\n"
               "1     *\tA\t\t\tL A V O R I:\r\n"
               "2     *\tB\t\t\tImporti per l'attuazione dei piani di sicurezza:\r\n"
               "3     *\t\t1\t\tOneri\r\n"
               "4     *\tC\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:\r\n"
               "5\tD\t\t\tALTRE SPESE\r\n"
               "6\t\t1\t\tvarie\r\n");
    ASSERT_EQ(LeggeFileQuadro(qdr, f, messaggi), EsitoFileQuadro::Letto);
    // The safety chapter and its row "Oneri" are dropped, so six rows become four, and the old C
    // and D move up to B and C. The last letter is empty because that row is an item, not a
    // chapter.
    EXPECT_TRUE(f.vecchioSchema);
    QStringList lettere;
    for (const RigoQuadro& r : f.righi)
        lettere << r[CellaQuadro::Lettera];
    EXPECT_EQ(lettere, (QStringList{"A", "B", "C", ""}));

    // Rows only.
    ScriveByte(qdr, "1     *\tA\t\t\tL A V O R I:\r\n");
    ASSERT_EQ(LeggeFileQuadro(qdr, f, messaggi), EsitoFileQuadro::Letto);
    // Without byte 1 at the start there is no header, and the first line is already a row.
    EXPECT_FALSE(f.conTesta);
    EXPECT_EQ(f.righi.size(), 1);
    // Not one of the reads and saves so far, the older layouts included, may have left a message.
    EXPECT_TRUE(messaggi.isEmpty());

    // Damaged: nothing after the descriptors, or less.
    for (const QByteArray& guasto : {QByteArray("\x01"
                                                "5,00\r\n^\r\nOpzione/2^Opzione 2\r\n"),
                                     QByteArray("\x01\r\n")}) {
        ScriveByte(qdr, guasto);
        // Messages pile up from call to call, so the list is emptied for the count of one to hold
        // in both cases.
        messaggi.clear();
        EXPECT_EQ(LeggeFileQuadro(qdr, f, messaggi), EsitoFileQuadro::Danneggiato);
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi[0].testo, MessaggioQuadroDanneggiato());
        // A damaged file stays on disk, neither deleted nor replaced.
        EXPECT_TRUE(QFile::exists(qdr));
    }
    // A missing file has an outcome of its own, so that a caller can tell it from a damaged one.
    EXPECT_EQ(LeggeFileQuadro(lavoro + QStringLiteral("/Variante01_Qdr"), f, messaggi), EsitoFileQuadro::Mancante);
}

TEST(FileQuadro, QuadriUtente)
{
    const QString g = GruppiVuoti();
    EXPECT_EQ(NumeroQuadroLibero(), 1);
    ScriveByte(g + QStringLiteral("/QuadroUtente01(scuole).Txt"), "");
    ScriveByte(g + QStringLiteral("/quadroutente03(strade).txt"), "");
    // Not a scheme, because of its extension: the list below has only the other two, whose names
    // are matched whatever their case.
    ScriveByte(g + QStringLiteral("/QuadroUtente04.doc"), "");
    const QList<QuadroUtente> elenco = ElencoQuadriUtente();
    ASSERT_EQ(elenco.size(), 2);
    EXPECT_EQ(elenco[0].numero, 1);
    EXPECT_EQ(elenco[1].nome, QStringLiteral("quadroutente03(strade).txt"));
    // The first gap is taken, not the number after the highest: with 1 and 3 in use, 2 is free.
    EXPECT_EQ(NumeroQuadroLibero(), 2);
    EXPECT_EQ(NomeQuadroUtente(2, QStringLiteral("ponte sul Po")), QStringLiteral("QuadroUtente02(ponte sul Po).Txt"));
    // The note is cut to 15 characters, and the blank at the cut is kept.
    EXPECT_EQ(NomeQuadroUtente(2, QStringLiteral("una nota molto lunga davvero")),
              QStringLiteral("QuadroUtente02(una nota molto ).Txt"));
    // These characters would make a path or an invalid file name, so the whole name is refused
    // with an empty string instead of being cleaned up.
    for (const char* cattiva : {"../x", "a/b", "c:d", "a*b", "a\\b"})
        EXPECT_EQ(NomeQuadroUtente(2, QString::fromLatin1(cattiva)), QString()) << cattiva;
    // Fills every number of two digits, zero-padded as in "07". With none free the answer is 0,
    // which a caller must not use as a number.
    for (int n = 1; n <= 99; ++n)
        ScriveByte(g + QStringLiteral("/QuadroUtente%1(n).Txt").arg(n, 2, 10, QLatin1Char('0')), "");
    EXPECT_EQ(NumeroQuadroLibero(), 0);

    // The scheme of a (previewed) table: after chapter B, the rows with a letter or a number,
    // chapters marked "*", the rounding left out.
    auto rigo = [](const QString& linea) { return RigoQuadro::DaLinea(linea); };
    const QList<RigoQuadro> righi = {
        rigo(QStringLiteral("1\tA\t\t\tL A V O R I:")),
        rigo(QStringLiteral("2\t\t1\t\tA Misura\t\t\t\t100,00")),
        rigo(QStringLiteral("\t\t\t\tTOTALE  \"A\" - L A V O R I:\t\t\t\t\t100,00")),
        rigo(QStringLiteral("3\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:")),
        rigo(QStringLiteral("4\t\t1\t\tspese tecniche:")),
        rigo(QStringLiteral("5\t\t\t1\tProgettazione\t\t\t10,00")),
        rigo(QStringLiteral("6\t\t2\t\tPer Arrotondamento\t\t\t\t0,50")),
        rigo(QStringLiteral("7\tC\t\t\tALTRE SPESE")),
    };
    // Item 1 and its sub-row keep number and description but lose the amounts. The rows up to and
    // including chapter B are left out, and so is the rounding, although it has a number.
    EXPECT_EQ(RigheSchemaUtente(righi),
              (QStringList{"1\t\tspese tecniche:", "\t1\tProgettazione", "*\t\tALTRE SPESE"}));
}

TEST(FileQuadro, RigoSalvatoERiletto)
{
    RigoQuadro r = RigoQuadro::DaLinea(QStringLiteral("12     *\t\t3\t\t descrizione \t2.500\t4\t\t1.000,00"));
    EXPECT_EQ(r.Numero(), 12);
    // The description loses its outer blanks, and the nine cells read are written as ten, hence
    // the tab at the end.
    EXPECT_EQ(r.Linea(), QStringLiteral("12     *\t\t3\t\tdescrizione\t2.500\t4\t\t1.000,00\t"));
    r.Rinumera(13);
    // Only the digits change: the five blanks and the star after them are kept.
    EXPECT_EQ(r[CellaQuadro::Numero], QStringLiteral("13     *"));
    // Cells beyond the tenth stay with it: a save never holds less than was read.
    const RigoQuadro lungo = RigoQuadro::DaLinea(QStringLiteral("1\t\t\t\td\t\t\t\t\tx\ty"));
    // "x" is the tenth cell and "y" an eleventh; the last cell takes both with the tab between
    // them, so joining the cells gives back the whole line.
    EXPECT_EQ(lungo[CellaQuadro::TotaleCapitolo], QStringLiteral("x\ty"));
    EXPECT_EQ(lungo.Linea(), QStringLiteral("1\t\t\t\td\t\t\t\t\tx\ty"));
}
