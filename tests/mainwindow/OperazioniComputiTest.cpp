/*
 * Exercises the file operations on bills directly on disk: creating, numbering, copying, deleting
 * with backup, annotating, dating, viewing and listing. Each test starts from an emptied folder of
 * its own, writes the files it needs, calls the operation and compares names, lines or bytes with
 * what must be there. Several operations are checked twice, once on text alone and once on the
 * file. Companion files, which share the bill's name plus a suffix, must follow the bill when it
 * is copied or deleted, and the failure cases check that existing files survive.
 */
#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "mainwindow/OperazioniComputi.h"
#include "mainwindow/TestiGestioneFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/GuastiDisco.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A fixed date passed to the functions that need one, so the expected first lines do not depend on
// the day of the run.
const QDate Marzo(2008, 3, 5);

// Deletes and recreates the folder, because numbering, inheritance and listing all depend on which
// files are present.
QString LavoroVuotoComputi(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/computi/") + QString::fromLatin1(nome)
        + QStringLiteral("_Vlm");
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// A bill whose header lines 1 and 5 and title are given, with one chapter.
QStringList Computo(const QString& riga1, const QString& riga5, const QString& titolo = QString(4, Segno::Titolo) + "3")
{
    // The first six lines are the header and the chapter starts at the seventh. The tests rely on
    // these positions when they use index 4 for the reference, 5 for the title and mid(5) or
    // mid(6) for the rest.
    return {riga1,
            QStringLiteral("0"),
            QString(),
            QStringLiteral("100-"),
            riga5,
            titolo,
            TestataCapitoloProva(QStringLiteral("Scavi"), 1),
            QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t"),
            QString(Segno::FineComputo)};
}

} // namespace

TEST(OperazioniComputi, ComputoVuotoEFormaImportata)
{
    EXPECT_EQ(RigheComputoVuoto(Marzo),
              QStringList({QStringLiteral("05/03/2008") + QString(Segno::Separatore1), " 1", " 0", " 0", "0/",
                           QString(3, Segno::Titolo), QString(Segno::FineTitolo), QStringLiteral("\t") + Segno::Foglio,
                           QString(Segno::FineComputo)}));
    EXPECT_EQ(RigheComputoImportato(Marzo, 2),
              QStringList({QStringLiteral("05/03/2008") + QString(Segno::Separatore1) + "2", " 1", " 0", " 0", "0/",
                           QString(3, Segno::Titolo) + QString(Parola::AnnotazionePwe)}));

    // A new statement inherits the reference of the one before it; the first has none.
    const QString c = LavoroVuotoComputi("vuoti");
    // SAL_02 is written before SAL_03 is created, since the reference is read from the statement
    // with the preceding number. SAL_01 is created while SAL_02 exists, to show that a later
    // statement is not used.
    ScriveFileProva(c + "/SAL_02", Computo("01/01/2008" + QString(Segno::Separatore1), "0/Variante01"));
    ASSERT_TRUE(CreaFile(c + "/SAL_03", Marzo));
    EXPECT_EQ(LeggeRigheProva(c + "/SAL_03").value(4), QStringLiteral("0/Variante01"));
    ASSERT_TRUE(CreaFile(c + "/SAL_01", Marzo));
    EXPECT_EQ(LeggeRigheProva(c + "/SAL_01").value(4), QStringLiteral("0/"));
    ASSERT_TRUE(CreaFile(c + "/Progetto01", Marzo));
    // Compares bytes, not lines, so that the encoding and the line ends are checked too.
    EXPECT_EQ(LeggeByteProva(c + "/Progetto01"), ACp1252(UnisceRighe(RigheComputoVuoto(Marzo))));
}

TEST(OperazioniComputi, ProssimoNumeroLibero)
{
    const QString c = LavoroVuotoComputi("numeri");
    // The mixed case is deliberate: progetto03 must count as number 3 of the projects. The lowest
    // free number is chosen, so the gap at 02 is filled first; once PROGETTO02 exists, the next
    // one is 04.
    for (const char* n : {"Progetto01", "progetto03", "Variante01", "SAL_01", "SAL_02"})
        ScriveFileProva(c + "/" + n, {"x"});
    EXPECT_EQ(ProssimoNomeComputo(c, "Progetto"), QStringLiteral("Progetto02"));
    ScriveFileProva(c + "/PROGETTO02", {"x"});
    EXPECT_EQ(ProssimoNomeComputo(c, "Progetto"), QStringLiteral("Progetto04"));
    EXPECT_EQ(ProssimoNomeComputo(c, "Variante"), QStringLiteral("Variante02"));
    EXPECT_EQ(ProssimoNomeComputo(c, "SAL_"), QStringLiteral("SAL_03"));

    const struct {
        const char* prefisso;
        const char* messaggio;
    } pieni[] = {{"Progetto", "Impossibile aggiungere altri Progetti"},
                 {"Variante", "Impossibile aggiungere altre Varianti"},
                 {"SAL_", "Impossibile aggiungere altri Sal"}};
    const QString piena = LavoroVuotoComputi("pieno");
    for (const auto& p : pieni) {
        // Numbers have two digits, so 99 is the last. With 01 to 99 all taken, the result is an
        // empty name and a message worded for that kind of bill.
        for (int n = 1; n <= 99; ++n)
            ScriveFileProva(piena + QStringLiteral("/%1%2").arg(p.prefisso).arg(n, 2, 10, QLatin1Char('0')), {"x"});
        QString messaggio;
        EXPECT_TRUE(ProssimoNomeComputo(piena, p.prefisso, &messaggio).isEmpty());
        EXPECT_EQ(messaggio, QString::fromUtf8(p.messaggio));
    }
}

TEST(OperazioniComputi, CopieConTestataNuovaOEsatte)
{
    const QString c = LavoroVuotoComputi("copie");
    const QStringList variante = Computo("02/02/2008" + QString(Segno::Separatore1) + "2", "50",
                                         QString(3, Segno::Titolo) + Segno::Titolo + "3Strade");
    ScriveFileProva(c + "/Variante01", variante);
    ScriveFileProva(c + "/SAL_01", Computo("|03/03/2008" + QString(Segno::Separatore1) + "2", "0/Progetto01"));
    ScriveFileProva(c + "/SAL_02", Computo("04/04/2008" + QString(Segno::Separatore1) + "2", "0/Variante01"));
    ScriveFileProva(c + "/Appunti", {"solo testo"});
    // Everything from the title line on; a copy to a statement changes only the five lines before
    // it.
    const QStringList corpo = variante.mid(5);
    // Every copy is written as one text and one more line end.
    const QStringList fine = {QString()};

    struct Caso {
        const char* sorgente;
        const char* destinazione;
        QStringList attese;
    };
    const Caso casi[] = {
        {"Variante01", "SAL_02", QStringList{"", " 1", " 0", " 0", "0/Progetto01"} + corpo + fine},
        {"Variante01", "SAL_01", QStringList{"", " 1", " 0", " 0", "0/Progetto07"} + corpo + fine},
        {"SAL_02", "Progetto02", QStringList{"Copiato da Sal", " 1", " 0", " 0", "0/"} + Computo("", "").mid(5) + fine},
        {"Variante01", "Variante02", variante + fine},
    };
    for (const Caso& caso : casi) {
        QString testo;
        ASSERT_TRUE(TestoCopiaComputo(c + "/" + caso.sorgente, c + "/" + caso.destinazione, "Progetto07", testo))
            << caso.destinazione;
        EXPECT_EQ(DivideRighe(testo), caso.attese) << caso.sorgente << " -> " << caso.destinazione;
    }
    QString testo;
    QString messaggio;
    // A source that is not a bill and a source that does not exist are both refused; the first has
    // its own message.
    EXPECT_FALSE(TestoCopiaComputo(c + "/Appunti", c + "/Progetto02", "Progetto01", testo, &messaggio));
    EXPECT_EQ(messaggio, TestiGestioneFile::NonComputo);
    EXPECT_FALSE(TestoCopiaComputo(c + "/Sparito", c + "/Progetto02", "Progetto01", testo, &messaggio));
}

TEST(OperazioniComputi, CopiaPortaConSeIFileAssociati)
{
    const QString c = LavoroVuotoComputi("compagni");
    ScriveFileProva(c + "/Progetto01", Computo("01/01/2008" + QString(Segno::Separatore1), "0"));
    // The suffix _gpp is in lower case and _Cap1 ends with a digit; both must be recognised as
    // companions.
    for (const char* s : {"_Prz", "_gpp", "_Cap1", "_Qdr"})
        ScriveFileProva(c + "/Progetto01" + s, {QString::fromLatin1(s)});
    // These two look like companions but are not: one has an unknown suffix, the other is a longer
    // name that merely begins in the same way. Matching by prefix alone would copy them.
    ScriveFileProva(c + "/Progetto01_Altro", {"non compagno"});
    ScriveFileProva(c + "/Progetto011", {"altro nome"});
    // Makes the source read-only, since a plain copy would carry that permission over to the new
    // bill's file.
    QFile::setPermissions(c + "/Progetto01_Prz", QFile::ReadOwner | QFile::ReadGroup);

    ASSERT_TRUE(VerificaECopiaComputo(c + "/Progetto01", c + "/Variante01", "Progetto01"));
    // Sorting by name puts capitals before small letters, so _gpp comes last in the expected list.
    QStringList copiati = QDir(c).entryList({"Variante01*"}, QDir::Files, QDir::Name);
    EXPECT_EQ(copiati,
              QStringList({"Variante01", "Variante01_Cap1", "Variante01_Prz", "Variante01_Qdr", "Variante01_gpp"}));
    EXPECT_EQ(LeggeByteProva(c + "/Variante01_Prz"), LeggeByteProva(c + "/Progetto01_Prz"));
    // A copy of a read-only companion can be written.
    EXPECT_TRUE(QFileInfo(c + "/Variante01_Prz").permissions() & QFile::WriteOwner);
}

TEST(OperazioniComputi, EliminazioneSoloDopoLaCopiaDiBackupDiTutto)
{
    const QString c = LavoroVuotoComputi("elimina");
    const QString backup = CartellaProva() + "/computi/temp";
    QDir(backup).removeRecursively();
    // The empty suffix stands for the bill itself, so the same loops cover it and its ten
    // companions, and eleven backups are expected.
    const QStringList suffissi = {"", "_Prz", "_Gpp", "_Crn", "_Pcl", "_Sic", "_CdO", "_Ctg", "_Qdr", "_Vsi", "_Cap"};
    for (const QString& s : suffissi)
        ScriveFileProva(c + "/Variante01" + s, {"v1" + s});
    ScriveFileProva(c + "/Variante02", {"resta"});

    // A backup folder that cannot be made: nothing is deleted.
    ScriveFileProva(backup + "_file", {"x"});
    // A regular file stands where the parent folder should be, so the folder below it cannot be
    // created. The check that follows goes through every file, because a deletion that had already
    // started would leave the bill incomplete.
    EsitoEliminazione esito = EliminaComputo(c + "/Variante01", backup + "_file/sotto");
    EXPECT_FALSE(esito.eliminato);
    EXPECT_FALSE(esito.messaggio.isEmpty());
    for (const QString& s : suffissi)
        EXPECT_TRUE(QFile::exists(c + "/Variante01" + s)) << s.toStdString();

    // The name is passed in lower case, yet the files are found and the backups take the spelling
    // used on disk.
    esito = EliminaComputo(c + "/variante01", backup);
    EXPECT_TRUE(esito.eliminato) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.copie.size(), suffissi.size());
    for (const QString& s : suffissi) {
        EXPECT_FALSE(QFile::exists(c + "/Variante01" + s)) << s.toStdString();
        // Backups add .bck after the full name, suffix included, so the bill and its companions do
        // not overwrite one another.
        EXPECT_EQ(LeggeRigheProva(backup + "/Variante01" + s + ".bck"), QStringList({"v1" + s})) << s.toStdString();
    }
    EXPECT_TRUE(QFile::exists(c + "/Variante02"));

    // Made again and deleted again: the backups are overwritten.
    ScriveFileProva(c + "/Variante01", {"seconda"});
    EXPECT_TRUE(EliminaComputo(c + "/Variante01", backup).eliminato);
    EXPECT_EQ(LeggeRigheProva(backup + "/Variante01.bck"), QStringList({"seconda"}));
    // The bill is already gone after the previous call, so a further deletion answers with a
    // message of its own.
    EXPECT_EQ(EliminaComputo(c + "/Variante01", backup).messaggio, TestiGestioneFile::ComputoEliminato);
}

TEST(OperazioniComputi, Annotazioni)
{
    // A title line starts with three marks. A fourth mark and a digit form the pair, which is
    // returned apart from the text. Without the three marks the line is not a title, so "Scuola"
    // alone gives an empty note.
    const struct {
        QString riga;
        QString testo;
        QString coppia;
    } letture[] = {
        {QString(3, Segno::Titolo) + "Scuola", "Scuola", ""},
        {QString(3, Segno::Titolo) + Segno::Titolo + "3Scuola", "Scuola", QString(Segno::Titolo) + "3"},
        {QString(3, Segno::Titolo), "", ""},
        {"Scuola", "", ""},
    };
    for (const auto& l : letture) {
        const AnnotazioneComputo a = LeggeAnnotazione(l.riga);
        EXPECT_EQ(a.testo, l.testo);
        EXPECT_EQ(a.coppia, l.coppia);
    }
    // The match is on the exact wording: a similar phrase typed by the user does not count as an
    // import note.
    EXPECT_TRUE(AnnotazioneImportata(Parola::AnnotazionePwe));
    EXPECT_FALSE(AnnotazioneImportata(QStringLiteral("Importato da File PWE")));

    const QString c = LavoroVuotoComputi("annota");
    QStringList righe = Computo("01/01/2008" + QString(Segno::Separatore1), "0",
                                QString(3, Segno::Titolo) + Segno::Titolo + "5Vecchia");
    ScriveFileProva(c + "/Progetto01", righe);
    // The lower-case name must reach the existing file, which is then read back under its own
    // name. The pair with the digit 5 is kept in front of the new text.
    ASSERT_TRUE(ScriveAnnotazione(c + "/progetto01", "Scuola nuova"));
    righe[5] = QString(3, Segno::Titolo) + Segno::Titolo + "5Scuola nuova";
    // Only the title line changes: the file is written back as it was read, without a line
    // added after its end mark, however many times it is rewritten.
    EXPECT_EQ(LeggeRigheProva(c + "/Progetto01"), righe);
    ASSERT_TRUE(ScriveAnnotazione(c + "/progetto01", "Scuola nuova"));
    EXPECT_EQ(LeggeRigheProva(c + "/Progetto01"), righe);
    // A typed line break and a chapter header stay on the title line as text: no chapter is added.
    const QString capitolo = "\r\n" + TestataCapitoloProva("Intruso", 9) + "\r\nfine";
    // The typed text holds line breaks and a complete chapter header. If written as it is, it
    // would split the title line and add a chapter to the bill.
    ASSERT_TRUE(ScriveAnnotazione(c + "/Progetto01", "Scuola" + capitolo));
    const QStringList dopo = LeggeRigheProva(c + "/Progetto01");
    // The size is checked first because the following lines use indexes; the lines after the title
    // must match the earlier ones one by one.
    ASSERT_EQ(dopo.size(), righe.size());
    EXPECT_EQ(dopo.mid(6), righe.mid(6));
    EXPECT_FALSE(dopo.at(5).contains(Segno::FineTitolo)) << dopo.at(5).toStdString();
    EXPECT_TRUE(dopo.at(5).startsWith(QString(3, Segno::Titolo) + Segno::Titolo + "5Scuola "))
        << dopo.at(5).toStdString();
    // A carriage return and line feed together become one space, while the control characters at
    // the end are dropped.
    EXPECT_EQ(FiltraAnnotazione("a\r\nb" + QString(Segno::Corpo) + QChar(7)), "a b");

    ScriveFileProva(c + "/Progetto02", {"01/01/2008", "0", "", "0", "0", "Scavi" + QString(Segno::FineTitolo)});
    QString messaggio;
    EXPECT_FALSE(ScriveAnnotazione(c + "/Progetto02", "x", &messaggio));
    EXPECT_EQ(messaggio, TestiGestioneFile::AnnotazioneVecchioFormato);
}

TEST(OperazioniComputi, NuovaDataDoveStaDavvero)
{
    const QString nuova = QStringLiteral("06/04/2009");
    // The date takes ten characters, after the bar if there is one, and whatever follows is kept.
    // The ten are replaced even when they are not a date: "Copiato da Sal" loses "Copiato da" and
    // becomes "06/04/2009 Sal". An empty line becomes the date alone.
    const struct {
        QString riga;
        QString attesa;
    } casi[] = {
        {"05/03/2008" + QString(Segno::Separatore1) + "2", "06/04/2009" + QString(Segno::Separatore1) + "2"},
        // A statement line keeps its bar and its amounts.
        {"|05/03/2008\t1500\t1350" + QString(Segno::Separatore1) + "2",
         "|06/04/2009\t1500\t1350" + QString(Segno::Separatore1) + "2"},
        {"|05/03/2008" + QString(Segno::Separatore1) + "2SF", "|06/04/2009" + QString(Segno::Separatore1) + "2SF"},
        {"Copiato da Sal", "06/04/2009 Sal"},
        {"", "06/04/2009"},
        {"05/03/2008SF+", "06/04/2009SF+"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(RidataRigaUno(caso.riga, nuova), caso.attesa) << caso.riga.toStdString();

    const QString c = LavoroVuotoComputi("data");
    QStringList righe = Computo("|05/03/2008\t1500\t1350" + QString(Segno::Separatore1) + "2", "0/Progetto01");
    ScriveFileProva(c + "/SAL_01", righe);
    ASSERT_TRUE(ScriveDataComputo(c + "/SAL_01", nuova));
    righe[0] = "|06/04/2009\t1500\t1350" + QString(Segno::Separatore1) + "2";
    EXPECT_EQ(LeggeRigheProva(c + "/SAL_01"), righe);
}

TEST(OperazioniComputi, VisualizzazioneDallaPrimaSpina)
{
    const QString c = LavoroVuotoComputi("vede");
    ScriveFileProva(c + "/Progetto01", Computo("01/01/2008" + QString(Segno::Separatore1), "0"));
    QString testo;
    ASSERT_TRUE(TestoVisualizzazione(c + "/Progetto01", testo));
    // The view starts at the first chapter header; the six header lines of the file are not part
    // of it.
    EXPECT_TRUE(testo.startsWith(TestataCapitoloProva("Scavi", 1)));
    EXPECT_TRUE(EComputo(c + "/Progetto01"));
    ScriveFileProva(c + "/Appunti", {"testo"});
    EXPECT_FALSE(TestoVisualizzazione(c + "/Appunti", testo));
    EXPECT_FALSE(EComputo(c + "/Appunti"));
    // A missing file gives the same answer as one with other content, so a caller needs no
    // separate check for existence.
    EXPECT_FALSE(EComputo(c + "/Manca"));
}

TEST(OperazioniComputi, NomiEFileAssociati)
{
    const QString c = LavoroVuotoComputi("nomi");
    for (const char* n : {"Progetto01", "sal_02", "SAL_01", "Variante01", "Progetto1", "Progetto01_Prz", "0_dgl",
                          "Preventivo01", "variante10"})
        ScriveFileProva(c + "/" + n, {"x"});
    // A name needs a known prefix and a two-digit number, in capitals or not. Progetto1 has one
    // digit, Preventivo01 another prefix, and Progetto01_Prz and 0_dgl are not bills. The order
    // ignores case, so sal_02 comes right after SAL_01.
    EXPECT_EQ(ComputiCartella(c), QStringList({"Progetto01", "SAL_01", "sal_02", "Variante01", "variante10"}));
    EXPECT_EQ(CompagniComputo(c + "/Progetto01"), QStringList({c + "/Progetto01_Prz"}));
}

TEST(OperazioniComputi, UnComputoNuovoNonPrendeICompagniDiUnoEliminato)
{
    // What a deletion stopped after the bill left: its companions, without their bill.
    const QString c = LavoroVuotoComputi("orfani");
    ScriveFileProva(c + "/Progetto03_Prz", {"prezzi del vecchio"});
    // Written in lower case to check that leftovers are found whatever their spelling. The file of
    // Progetto04 must stay, since it belongs to another number.
    ScriveFileProva(c + "/progetto03_qdr", {"quadro del vecchio"});
    ScriveFileProva(c + "/Progetto04_Prz", {"di un altro"});
    ASSERT_TRUE(CreaFile(c + "/Progetto03", Marzo));
    EXPECT_EQ(QDir(c).entryList(QDir::Files, QDir::Name), QStringList({"Progetto03", "Progetto04_Prz"}));
    EXPECT_EQ(LeggeRigheProva(c + "/Progetto03"), RigheComputoVuoto(Marzo));

    // A copy under the name of a deleted bill takes its source's companions, none of the old ones.
    ScriveFileProva(c + "/Variante01_Prz", {"prezzi del vecchio"});
    // The source has no _Crn file, so nothing would overwrite this one: it has to be removed, or
    // the copy would take on data from the deleted bill.
    ScriveFileProva(c + "/Variante01_Crn", {"crono del vecchio"});
    ScriveFileProva(c + "/Progetto04", Computo("01/01/2008" + QString(Segno::Separatore1), "0"));
    ASSERT_TRUE(VerificaECopiaComputo(c + "/Progetto04", c + "/Variante01", "Progetto01"));
    EXPECT_EQ(QDir(c).entryList({"Variante01*"}, QDir::Files, QDir::Name),
              QStringList({"Variante01", "Variante01_Prz"}));
    // The content is that of Progetto04_Prz, which shows that the old file was replaced and not
    // merely left in place.
    EXPECT_EQ(LeggeRigheProva(c + "/Variante01_Prz"), QStringList({"di un altro"}));
}

TEST(OperazioniComputi, EliminazioneRifiutataLasciaLeCopieDiPrima)
{
    const QString c = LavoroVuotoComputi("elimina-piena");
    ScriveFileProva(c + "/Progetto01", {"computo"});
    // The companion is much larger than the bill, so that its backup needs real space on the full
    // disk.
    ScriveFileProva(c + "/Progetto01_Prz", {QString(40000, 'p')});
    const QString backup = CartellaProva() + "/computi/temp-piena";
    QDir(backup).removeRecursively();
    QDir().mkpath(backup);
    // The work runs in a callback on the small disk, and its outcome comes back as a single
    // string, or as nothing when such a disk cannot be set up.
    const std::optional<QString> esito = ConDiscoPiccolo(backup, [&] {
        // The earlier backup has to be written before the disk is filled; afterwards there would
        // be no room for it.
        ScriveFileAtomico(backup + "/Progetto01.bck", "copia di ieri");
        RiempieDisco(backup);
        const EsitoEliminazione e = EliminaComputo(c + "/Progetto01", backup);
        // The filler is removed before the folder is listed, so that it does not appear among the
        // backups. The listing includes hidden files, so a temporary file left by the failed copy
        // would be seen.
        QFile::remove(backup + "/riempimento");
        return QStringList{e.eliminato ? "eliminato" : "tenuto", e.messaggio, QString::number(e.copie.size()),
                           QDir(backup).entryList(QDir::Files | QDir::Hidden).join(',')}
            .join("\n--\n");
    });
    // Without a test disk there is nothing to check, so the test is reported as skipped and not as
    // passed.
    if (!esito)
        GTEST_SKIP() << "nessun file system di prova disponibile qui";
    // The separator must match the one used to join the parts, and the count of four is checked
    // before the indexes are used.
    const QStringList r = esito->split("\n--\n");
    ASSERT_EQ(r.size(), 4) << esito->toStdString();
    EXPECT_EQ(r[0], "tenuto");
    EXPECT_TRUE(r[1].contains("spazio esaurito sul disco")) << r[1].toStdString();
    EXPECT_EQ(r[2], "0");
    // The older backup is the only file there, as it was; the bill and its companion stay.
    EXPECT_EQ(r[3], "Progetto01.bck");
    EXPECT_TRUE(QFile::exists(c + "/Progetto01"));
    EXPECT_TRUE(QFile::exists(c + "/Progetto01_Prz"));
}
