/*
 * Tests how documents, folders, web addresses and programs are opened or started, and how a
 * document already open elsewhere is recognised. The files needed are made under the folder given
 * by CartellaProva. The launch tests then compare what the test interface kept in Prova(),
 * apertiConShell for what went to the shell and messaggi for what was shown, while the
 * open-document test works through lock files alone.
 */
#include "core/Cartelle.h"
#include "core/ShellDocumenti.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The folder is made first because opening a file for writing does not create it. The path is
// returned as it was built, with '/', so that tests can compare it with what the shell received.
QString CreaFile(const QString& cartella, const QString& nome)
{
    QDir().mkpath(cartella);
    const QString percorso = cartella + QLatin1Char('/') + nome;
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return percorso;
}

} // namespace

TEST(ShellDocumenti, DocumentiECartelleAllaShell)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Lavori/Scuola_Vlm");
    const QString doc = CreaFile(cartella, QStringLiteral("Computo1.rtf"));
    EXPECT_TRUE(ShellDocument(doc));
    // Names are found without regard to case, Windows paths too.
    EXPECT_TRUE(ShellDocument(CartellaProva() + QStringLiteral("\\Lavori\\scuola_vlm\\COMPUTO1.RTF")));
    EXPECT_TRUE(ShellDocument(cartella));
    EXPECT_TRUE(ShellDocument(QStringLiteral("https://www.example.it/aggiornamenti")));
    // The second entry is doc again: the request with backslashes and other capitals is recorded
    // under the name the file has on disk.
    EXPECT_EQ(Prova().apertiConShell,
              (QStringList{doc, doc, cartella, QStringLiteral("https://www.example.it/aggiornamenti")}));
    // A missing file: false, and nothing shown.
    EXPECT_FALSE(ShellDocument(cartella + QStringLiteral("/Manca.rtf")));
    EXPECT_FALSE(ShellDocument(QString()));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    // The file is there and opened before, so the false expected next comes from the shell's own
    // outcome.
    Prova().esitoShell = false;
    EXPECT_FALSE(ShellDocument(doc));
}

TEST(ShellDocumenti, UnProgrammaSiAvviaConISuoiParametri)
{
    const QString cartella = CartellaProva() + QStringLiteral("/programma");
    QDir().mkpath(cartella);
    const QString script = cartella + QStringLiteral("/scrive.sh");
    ASSERT_TRUE(
        ScriveFileTesto(script, QStringLiteral("#!/bin/sh\necho \"$1 $2\" > esito.tmp && mv esito.tmp esito.txt\n")));
    // Without the owner's execute permission the system would not start the script as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The quotes keep "due tre" as one parameter: split at each blank, $2 would be "due with its
    // quote and the text read below would differ. The script writes to a relative name, so the
    // folder passed here must become its working folder.
    ASSERT_TRUE(ShellDocument(script, QStringLiteral("uno \"due tre\""), cartella, FinestraSenzaAttivare));
    // The script renames its result into place: seen, it is whole (a busy machine could
    // otherwise show the file created and not yet written).
    const QString esito = cartella + QStringLiteral("/esito.txt");
    // The program runs on its own, so its result is awaited for at most 200 x 50 ms, ten seconds.
    // If it never comes, the open below fails the test.
    for (int i = 0; i < 200 && !QFile::exists(esito); ++i)
        QThread::msleep(50);
    QFile f(esito);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("uno due tre\n"));
    EXPECT_TRUE(Prova().apertiConShell.isEmpty());
}

TEST(ShellDocumenti, DocumentoApertoDalWordProcessor)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Aperti");
    QDir(cartella).removeRecursively(); // a repeated run finds no lock of the last one
    const QString doc = CreaFile(cartella, QStringLiteral("Computo1.rtf"));
    EXPECT_FALSE(DocumentoAperto(doc));
    EXPECT_FALSE(TaskExists(doc, false));
    // The lock sits beside the document and is named after it, between ".~lock." and "#". Its
    // content here is just "x": the name is what counts.
    CreaFile(cartella, QStringLiteral(".~lock.Computo1.rtf#"));
    EXPECT_TRUE(DocumentoAperto(doc));
    EXPECT_TRUE(TaskExists(doc, true));
    // With false as second argument, other capitals or just the beginning of the name are enough;
    // with true the same two requests must fail.
    EXPECT_TRUE(TaskExists(cartella + QStringLiteral("/COMPUTO1.RTF"), false));
    EXPECT_FALSE(TaskExists(cartella + QStringLiteral("/COMPUTO1.RTF"), true));
    EXPECT_TRUE(TaskExists(cartella + QStringLiteral("/Computo"), false));
    EXPECT_FALSE(TaskExists(cartella + QStringLiteral("/Computo"), true));

    // A bare name is one of the documents written in the data folder's Temp.
    QDir().mkpath(CartellaTemp());
    EXPECT_FALSE(TaskExists(QStringLiteral("FileTemp.rtf"), false));
    CreaFile(CartellaTemp(), QStringLiteral(".~lock.FileTemp.rtf#"));
    EXPECT_TRUE(TaskExists(QStringLiteral("filetemp.rtf"), false));
    EXPECT_TRUE(TaskExists(QStringLiteral("FileTemp.rtf"), true));
    // Left in place, this lock would make the first check on FileTemp.rtf fail in a later run on
    // the same folder.
    QFile::remove(CartellaTemp() + QStringLiteral("/.~lock.FileTemp.rtf#"));
}

TEST(ShellDocumenti, ProgrammiDiSistema)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Esplora");
    QDir().mkpath(cartella);
    Messaggi messaggi;
    // The "/n," switch is dropped before the folder reaches the shell: the list below holds the
    // bare path.
    EXPECT_TRUE(AvviaProgrammaSistema(QStringLiteral("explorer.exe"), QStringLiteral("/n,") + cartella, messaggi));
    EXPECT_TRUE(AvviaProgrammaSistema(QStringLiteral("EXPLORER.EXE"), cartella, messaggi));
    const QString nota = CreaFile(cartella, QStringLiteral("Nota.txt"));
    EXPECT_TRUE(AvviaProgrammaSistema(QStringLiteral("notepad.exe"), nota, messaggi));
    EXPECT_EQ(Prova().apertiConShell, (QStringList{cartella, cartella, nota}));
    EXPECT_TRUE(messaggi.isEmpty());

    // The failure is reported in the caller's list, and the interface shows nothing by itself.
    EXPECT_FALSE(AvviaProgrammaSistema(QStringLiteral("programmainesistente.exe"), QString(), messaggi));
    EXPECT_EQ(messaggi, (Messaggi{{TipoMessaggio::Informazione, QStringLiteral("Applicazione non trovata")}}));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}
