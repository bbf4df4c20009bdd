// All the notes of a tariff printed as one document: LibreOffice Writer, run headless with a
// profile of its own, opens it and gives back the three pages' texts in order.

#include "SupportoPrezzi.h"

#include "prices/archivi/AvvertenzeTariffa.h"

#include "core/FileAtomico.h"
#include "core/TestoFile.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

// Compiles three small pages into one RTF document, checks its braces, writes it to disk and has
// soffice convert it to UTF-8 text. The positions of the three page texts in that output show that
// a separate RTF reader finds them all, in order. The conversion needs soffice on the PATH, and
// the test fails without it.
TEST(AvvertenzeLibreOffice, TutteLePagineInUnSoloDocumento)
{
    ProgrammaProva p(QStringLiteral("avvertenze-office"));
    const QString t = p.prezzari + QStringLiteral("/Ufficiale Prova/");
    ScriveByteProva(t + QStringLiteral("AvvertenzeGenerali.rtf"),
                    QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                               "\\pard\\f0\\fs20 Prima pagina: avvertenze generali\\par}\r\n"));
    // Three groups open here and two close, so copying this page verbatim would leave the whole
    // document one brace short.
    ScriveByteProva(
        t + QStringLiteral("A1.Rtf"),
        QByteArray("{\\rtf1\\ansi \\pard {\\b Seconda pagina} con un gruppo aperto {\\i corsivo\\par}\r\n"));
    ScriveByteProva(t + QStringLiteral("E02.Rtf"),
                    QByteArray("{\\rtf1\\ansi { \\pard Terza pagina: murature \\'e0 regola d'arte\\par}}\r\n"));
    RtfScrittore documento;
    CompilaAvvertenze(AlberoAvvertenze(QStringLiteral("Ufficiale Prova")), documento);
    EXPECT_EQ(documento.Anomalie(), 0);
    // Counting raw braces works because no page text contains an escaped one.
    EXPECT_EQ(documento.Dati().count('{'), documento.Dati().count('}'));
    const QString rtf = CartellaProva() + QStringLiteral("/Avvertenze.rtf");
    ASSERT_TRUE(ScriveFileAtomico(rtf, documento.Dati()));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "soffice non trovato: il comando delle prove installa libreoffice-writer-nogui";
    const QString uscita = CartellaProva() + QStringLiteral("/uscita-avvertenze");
    // Error output joins standard output, so the readAll below can show both when the result is
    // missing.
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // UserInstallation takes a file URL, not a plain path. The output keeps the input's base name:
    // Avvertenze.rtf becomes Avvertenze.txt in the outdir.
    processo.start(soffice,
                   {QStringLiteral("-env:UserInstallation=")
                        + QUrl::fromLocalFile(CartellaProva() + QStringLiteral("/profilo-avvertenze")).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                    QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), uscita, rtf});
    ASSERT_TRUE(processo.waitForStarted());
    // The limit is in milliseconds, five minutes; after the kill, the second wait lets the process
    // end before QProcess is destroyed.
    if (!processo.waitForFinished(300000)) {
        processo.kill();
        processo.waitForFinished();
        FAIL() << "soffice non ha finito";
    }
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(uscita + QStringLiteral("/Avvertenze.txt"), byte)) << processo.readAll().toStdString();
    const QString testo = QString::fromUtf8(byte);
    const qsizetype prima = testo.indexOf(QStringLiteral("Prima pagina"));
    const qsizetype seconda = testo.indexOf(QStringLiteral("Seconda pagina"));
    // The page wrote this letter as \'e0, its Windows-1252 byte, so finding "à" also checks the
    // character decoding.
    const qsizetype terza = testo.indexOf(QString::fromUtf8("Terza pagina: murature à regola d'arte"));
    EXPECT_GE(prima, 0) << qPrintable(testo);
    EXPECT_GT(seconda, prima) << qPrintable(testo);
    EXPECT_GT(terza, seconda) << qPrintable(testo);
}
