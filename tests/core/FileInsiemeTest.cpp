// Files written together, the leftovers of stopped writes and the causes of failed ones.

#include "SupportoCore.h"
#include "core/FileAtomico.h"
#include "core/UnitaComputo.h"
#include "supporto/GuastiDisco.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Gives a test an empty folder, whatever an earlier run left there, nested folders included. The
// path comes back without a closing slash, so callers add their own before a file name.
QString CartellaVuota(const QString& nome)
{
    const QString c = CartellaProva() + QLatin1Char('/') + nome;
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// Every file of the folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> FileDi(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    // The hidden filter matters because the note and the waiting contents of a set have names that
    // begin with a dot. Folders are left out, so a folder standing in the way of a file does not
    // show up in the result.
    for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(cartella + QLatin1Char('/') + nome);
        // A file that cannot be opened gives "?" and so cannot be mistaken for an empty one in a
        // comparison.
        file.insert(nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return file;
}

using Files = QMap<QString, QByteArray>;

} // namespace

TEST(FileInsieme, ScriveERimuoveSenzaLasciareAltro)
{
    const QString c = CartellaVuota("insieme");
    ScriveByteVerificato(c + "/Progetto01", "vecchio computo");
    ScriveByteVerificato(c + "/Progetto01_Prz", "vecchi prezzi");
    ScriveByteVerificato(c + "/0_Cor", "vecchi corretti");
    QString errore;
    // In each entry the last field tells a removal from a write, and a removal carries no
    // contents. One set mixes both: Progetto01_Prz goes, two files are replaced, 0_Rif is new.
    // Removing "manca", which does not exist, does not count as a failure.
    ASSERT_TRUE(ScriveFileInsieme(c,
                                  {{"Progetto01_Prz", {}, true},
                                   {"Progetto01", "nuovo computo", false},
                                   {"0_Cor", "nuovi corretti", false},
                                   {"0_Rif", "nuovi riferimenti", false},
                                   {"manca", {}, true}},
                                  &errore))
        << errore.toStdString();
    // The whole folder is compared, hidden names too, so a note or a waiting file left behind by
    // the write would fail here.
    EXPECT_EQ(FileDi(c),
              (Files{{"Progetto01", "nuovo computo"}, {"0_Cor", "nuovi corretti"}, {"0_Rif", "nuovi riferimenti"}}));
    // Names that would leave the folder, or come twice, stop the set before anything is written.
    for (const QString& nome : {QString("../fuori"), QString("a/b"), QString(), QString("..")}) {
        // Progetto01 is a good entry placed before the bad one. Its contents must stay as they
        // were, which shows that the names are checked before the first file is touched.
        EXPECT_FALSE(ScriveFileInsieme(c, {{"Progetto01", "x", false}, {nome, "x", false}}, &errore))
            << nome.toStdString();
        EXPECT_EQ(FileDi(c).value("Progetto01"), "nuovo computo");
    }
    // The same name once to write and once to remove is a contradiction, so it is refused like any
    // other repeated name.
    EXPECT_FALSE(ScriveFileInsieme(c, {{"0_Rif", "x", false}, {"0_Rif", {}, true}}, &errore));
    // A folder in place of a file: refused whole, the other files untouched.
    QDir().mkpath(c + "/Progetto02");
    // 0_Rif comes first and could be written, so its old contents afterwards show that the folder
    // was noticed before any replacement.
    EXPECT_FALSE(ScriveFileInsieme(c, {{"0_Rif", "altro", false}, {"Progetto02", "x", false}}, &errore));
    EXPECT_TRUE(errore.contains("cartella con lo stesso nome")) << errore.toStdString();
    EXPECT_EQ(FileDi(c).value("0_Rif"), "nuovi riferimenti");
    // Still the three files of the first set: FileDi does not count the folder Progetto02.
    EXPECT_EQ(FileDi(c).size(), 3);
}

TEST(FileInsieme, LaRipresaTogliePropriSoloGliAvanziDelProgramma)
{
    const QString c = CartellaVuota("avanzi");
    // Near misses that must survive. "altro.Ab12Cd" has a six-character tail but no bill name in
    // front of it, while "Progetto01.Ab12C" has the bill name but a tail of only five. The others
    // have ordinary extensions.
    const Files tenuti = {{"Progetto01", "computo"},
                          {"altro.Ab12Cd", "di un altro programma"},
                          {"Progetto01.txt", "dell'utente"},
                          {"Progetto01.Ab12C", "cinque caratteri"},
                          {"Relazione.doc", "documento"}};
    for (auto i = tenuti.begin(); i != tenuti.end(); ++i)
        ScriveByteVerificato(c + "/" + i.key(), i.value());
    // Left by stopped writes: the atomic writer's, a set's new contents and its note.
    for (const char* avanzo :
         {"Progetto01.Ab12Cd", "progetto01_prz.x9Y8z7", "0_Rif.QWERTY", "SAL_03.aaaaaa", ".Progetto01.velmiran-nuovo",
          ".0_Cor.velmiran-nuovo.Zz99Zz", ".velmiran-insieme.a1b2c3"})
        ScriveByteVerificato(c + "/" + QString::fromLatin1(avanzo), "avanzo");
    // FileUnitaComputo is handed over as the test of which names belong to a bill, and it ignores
    // case, so "progetto01_prz.x9Y8z7" goes too. The result is Scartata because no whole note was
    // there to complete.
    EXPECT_EQ(RiprendeScritture(c, FileUnitaComputo), EsitoRipresa::Scartata);
    EXPECT_EQ(FileDi(c), tenuti);
    // A second call finds nothing to do, so the recovery can be repeated at every opening.
    EXPECT_EQ(RiprendeScritture(c, FileUnitaComputo), EsitoRipresa::Nulla);
}

TEST(FileInsieme, UnaNotaNonInteraNonCambiaNulla)
{
    const QString c = CartellaVuota("nota");
    ScriveByteVerificato(c + "/Progetto01", "vecchio");
    ScriveByteVerificato(c + "/.Progetto01.velmiran-nuovo", "nuovo");
    // Cut short, or not one of ours: the set never became whole.
    for (const QByteArray& nota : {QByteArray("velmiran-insieme 1\nS\tProgetto01\n"),
                                   QByteArray("velmiran-insieme 1\nR\t../Progetto01\nfine\n"), QByteArray("xyz")}) {
        // Written again on each round, because discarding a broken note also removes the waiting
        // contents. The first note lacks the closing "fine", the second has it but names a file
        // outside the folder, and the third has no valid heading.
        ScriveByteVerificato(c + "/.Progetto01.velmiran-nuovo", "nuovo");
        ScriveByteVerificato(c + "/.velmiran-insieme", nota);
        EXPECT_EQ(RiprendeScritture(c, FileUnitaComputo), EsitoRipresa::Scartata) << nota.constData();
        EXPECT_EQ(FileDi(c), (Files{{"Progetto01", "vecchio"}})) << nota.constData();
    }
    // A whole note removes on its word only the files a save of a bill writes.
    ScriveByteVerificato(c + "/Relazione.doc", "documento");
    ScriveByteVerificato(c + "/0_Cor", "corretti");
    ScriveByteVerificato(c + "/.Progetto01.velmiran-nuovo", "nuovo");
    // An S row puts the waiting contents in place of the named file and an R row removes one.
    // Progetto01 becomes "nuovo" and 0_Cor goes, but Relazione.doc stays because FileUnitaComputo
    // does not accept its name. The skipped row does not spoil the outcome, which is still
    // Completata.
    ScriveByteVerificato(c + "/.velmiran-insieme",
                         "velmiran-insieme 1\nS\tProgetto01\nR\tRelazione.doc\nR\t0_Cor\nfine\n");
    EXPECT_EQ(RiprendeScritture(c, FileUnitaComputo), EsitoRipresa::Completata);
    EXPECT_EQ(FileDi(c), (Files{{"Progetto01", "nuovo"}, {"Relazione.doc", "documento"}}));
}

TEST(FileInsieme, UnaRipresaImpossibileLoDiceEAspetta)
{
    // A whole note whose file cannot be put in place (a folder holds its name): the opener is
    // told, and the new contents wait for the next try.
    const QString c = CartellaVuota("ripresa-impossibile");
    // The inner folder keeps Progetto01 from being empty, so the way cannot be cleared by removing
    // an empty folder.
    QDir().mkpath(c + "/Progetto01/dentro");
    ScriveByteVerificato(c + "/.Progetto01.velmiran-nuovo", "nuovo");
    ScriveByteVerificato(c + "/.velmiran-insieme", "velmiran-insieme 1\nS\tProgetto01\nfine\n");
    // Takes the path of the bill's file, not of its folder, and returns the text for the user. An
    // empty string means there is nothing to tell.
    const QString messaggio = RiprendeCartellaComputo(c + "/Progetto01");
    EXPECT_TRUE(messaggio.startsWith("Un salvataggio dei file di questa cartella si è interrotto"))
        << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains("non può essere sostituito")) << messaggio.toStdString();
    // Both the note and the waiting contents must stay, since the next try needs the two together.
    // The map keeps its keys sorted, which fixes the order expected here.
    EXPECT_EQ(FileDi(c).keys(), QStringList({".Progetto01.velmiran-nuovo", ".velmiran-insieme"}));
    QString errore;
    // 0_Rif has no part in the pending set, but it is refused all the same: a new set in a folder
    // can start only once the earlier one is completed.
    EXPECT_FALSE(ScriveFileInsieme(c, {{"0_Rif", "x", false}}, &errore));
    EXPECT_TRUE(errore.startsWith("Un salvataggio precedente della cartella non può essere completato"))
        << errore.toStdString();
    // Once the way is clear, the next opening completes it.
    QDir(c + "/Progetto01").removeRecursively();
    EXPECT_EQ(RiprendeCartellaComputo(c + "/Progetto01"), QString());
    EXPECT_EQ(FileDi(c), (Files{{"Progetto01", "nuovo"}}));
}

TEST(FileInsieme, NomiDelComputo)
{
    // Case does not matter and the number has two digits, so "Progetto1" and "SAL_3" are refused
    // below. The match covers the whole name: "0_Cor" passes but "0_Corretti" does not, nor does
    // anything after "_Prz".
    for (const char* nome : {"Progetto01", "progetto01_prz", "VARIANTE12", "SAL_03", "Sal_03_Prz", "Backup",
                             "Backup_Prz", "0_Cor", "0_rif"})
        EXPECT_TRUE(FileUnitaComputo(nome)) << nome;
    for (const char* nome : {"Progetto1", "Progetto01.txt", "Relazione", "0_Corretti", "SAL_3", "Progetto01_Prz_"})
        EXPECT_FALSE(FileUnitaComputo(nome)) << nome;
}

TEST(FileAtomico, CausaInItaliano)
{
    const QString c = CartellaVuota("cause");
    const QString file = c + "/Progetto01";
    ScriveByteVerificato(file, "x");
    // Both codes for a full disk or quota give the same words. Code 0 means no known cause and
    // gets the bare phrase, while a code without a phrase of its own adds its number, 18 for EXDEV
    // on Linux.
    struct {
        int codice;
        const char* attesa;
    } casi[] = {{ENOSPC, "spazio esaurito sul disco"},
                {EDQUOT, "spazio esaurito sul disco"},
                {EROFS, "disco in sola lettura"},
                {EIO, "errore del disco"},
                {ENAMETOOLONG, "nome del file troppo lungo"},
                {EMFILE, "troppi file aperti"},
                {0, "errore di scrittura"},
                {EXDEV, "errore di scrittura, codice di sistema 18"}};
    for (const auto& caso : casi)
        EXPECT_EQ(CausaErroreScrittura(file, caso.codice, 1), QString::fromUtf8(caso.attesa)) << caso.codice;
    // The code is 0 here, so the answer has to come from looking at the path: its folder is
    // missing.
    EXPECT_EQ(CausaErroreScrittura(c + "/manca/file", 0), "la cartella non esiste");
    QDir().mkpath(c + "/Cartella");
    EXPECT_EQ(CausaErroreScrittura(c + "/Cartella", EISDIR), "al posto del file c'è una cartella con lo stesso nome");
}

TEST(FileAtomico, DiscoPienoLasciaIVecchiFileEDiceLaCausa)
{
    const QString c = CartellaVuota("piccolo");
    const QString separatore = "\n--\n";
    // ConDiscoPiccolo hands back just one string, so the steps inside make no checks and pack
    // their results into it, to be split and checked outside.
    const std::optional<QString> esito = ConDiscoPiccolo(c, [&] {
        QStringList rapporto;
        ScriveFileAtomico(c + "/Progetto01", "vecchio computo");
        ScriveFileAtomico(c + "/0_Rif", "vecchi riferimenti");
        // The old files are written before the disk is filled. After this, a new version has no
        // room beside them.
        RiempieDisco(c);
        const QByteArray grande(48 * 1024, 'n');
        QString errore;
        rapporto << (ScriveFileAtomico(c + "/Progetto01", grande, &errore) ? "scritto" : errore);
        // A short file too, which a buffered writer would only fail to write at its close.
        rapporto << (ScriveFileAtomico(c + "/Progetto01", "nuovo", &errore) ? "scritto" : errore);
        // The short file is listed before the large one. If it were put in place on its own, 0_Rif
        // would change even though the set failed.
        rapporto << (ScriveFileInsieme(c, {{"0_Rif", "nuovi", false}, {"Progetto01", grande, false}}, &errore)
                         ? "scritto"
                         : errore);
        // The filler is not part of the result and would otherwise appear in the list of files
        // that follows.
        QFile::remove(c + "/riempimento");
        QStringList file;
        const Files rimasti = FileDi(c);
        for (auto i = rimasti.cbegin(); i != rimasti.cend(); ++i)
            file << i.key() + "=" + QString::fromLatin1(i.value());
        rapporto << file.join(", ");
        return rapporto.join(separatore);
    });
    // No value means that the small disk could not be set up on this machine, which is no failure
    // of the writer.
    if (!esito)
        GTEST_SKIP() << "nessun file system di prova disponibile qui";
    const QStringList rapporto = esito->split(separatore);
    ASSERT_EQ(rapporto.size(), 4) << esito->toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rapporto[i].startsWith("Impossibile salvare il file")) << rapporto[i].toStdString();
        EXPECT_TRUE(rapporto[i].endsWith("(spazio esaurito sul disco)")) << rapporto[i].toStdString();
    }
    EXPECT_TRUE(rapporto[2].contains("I file precedenti non sono stati modificati")) << rapporto[2].toStdString();
    // The files come out in the order of the map, so 0_Rif precedes Progetto01. Both still hold
    // the old text after three failed writes.
    EXPECT_EQ(rapporto[3], "0_Rif=vecchi riferimenti, Progetto01=vecchio computo");
}

TEST(FileAtomico, CartellaInSolaLetturaDiceLaCausa)
{
    const QString c = CartellaVuota("sola-lettura");
    ScriveByteVerificato(c + "/Progetto01", "vecchio");
    // Another user must be able to pass through the parent folder to reach the test folder.
    // Otherwise the failure would come from the path and not from the read-only folder.
    QFile::setPermissions(CartellaProva(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(c, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The superuser is not held back by permission bits, so the writes run as an ordinary user.
    // Both messages are joined into the one string returned.
    const QString esito = ComeUtenteComune([&] {
        QString e1, e2;
        ScriveFileAtomico(c + "/Progetto01", "nuovo", &e1);
        ScriveFileInsieme(c, {{"Progetto01", "nuovo", false}}, &e2);
        return e1 + "\n" + e2;
    });
    // Write permission comes back before the checks, so even a failed one leaves a folder that the
    // next run can empty.
    QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(esito.count("(cartella in sola lettura)"), 2) << esito.toStdString();
    EXPECT_EQ(FileDi(c), (Files{{"Progetto01", "vecchio"}}));
}
