// The path of a document: a temporary file of its own each time, a failed write reported
// with nothing offered, the definitive copy saved atomically and opened through the shell.

#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/DocumentoStampa.h"
#include "documents/OffertaDocumento.h"
#include "documents/finestre/frmOpzioniStampe.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Leaves the {\rtf1 group open on purpose: the closing brace is added when the document is
// written, as the bytes checked in the first test show.
RtfScrittore DocumentoDiUnaRiga(const QString& testo)
{
    RtfScrittore s;
    s.Riga(QStringLiteral("{\\rtf1\\ansi"));
    s.Riga(RtfTesto(testo) + QStringLiteral("\\par"));
    return s;
}

// Makes a bill current by pointing the program-wide path and slot at Progetto01 in a new folder.
// No Progetto01 file is created, just the folder, which is enough to find "AttiDefinitivi".
QString ApreLavoro(const QString& nome)
{
    const QString cartella = CartellaProva() + QLatin1Char('/') + nome;
    QDir().mkpath(cartella);
    PercorsoCorrente = cartella + QStringLiteral("/Progetto01");
    SlotCorrente = 1;
    return cartella;
}

} // namespace

TEST(Pipeline, OgniDocumentoHaUnNomeProprio)
{
    // The "Temp" folder is not made here; the write has to create it, and the name given is a
    // starting point rather than the final file name.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    Messaggi messaggi;
    QString primo, secondo;
    RtfScrittore a = DocumentoDiUnaRiga(QStringLiteral("primo")), b = DocumentoDiUnaRiga(QStringLiteral("secondo"));
    // Asserted, because the lock below is built from the path this call returns.
    ASSERT_TRUE(ScriveDocumentoTemporaneo(a, primo, messaggi));
    // The first is still open in the word processor: its lock file is beside it.
    const QString blocco = QFileInfo(primo).absolutePath() + QStringLiteral("/.~lock.") + QFileInfo(primo).fileName()
        + '#';
    ScriveFileTesto(blocco, QStringLiteral("utente"));
    ASSERT_TRUE(ScriveDocumentoTemporaneo(b, secondo, messaggi));
    // Different names are what lets a second document be written while the first is locked; with
    // one fixed name it would have to be refused.
    EXPECT_NE(primo, secondo);
    EXPECT_TRUE(QFile::exists(primo)) << "un documento aperto non si cancella";
    EXPECT_TRUE(messaggi.isEmpty());
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(secondo, byte));
    // The last brace was not written by DocumentoDiUnaRiga: the write closes the group left open
    // and ends the line.
    EXPECT_EQ(byte, QByteArray("{\\rtf1\\ansi\r\nsecondo\\par\r\n}\r\n"));
    // Once closed, it goes with the next document.
    QFile::remove(blocco);
    QString terzo;
    RtfScrittore c = DocumentoDiUnaRiga(QStringLiteral("terzo"));
    // The clean-up happens as part of writing the next document. Now neither earlier file has a
    // lock, so both go, while terzo remains.
    ASSERT_TRUE(ScriveDocumentoTemporaneo(c, terzo, messaggi));
    EXPECT_FALSE(QFile::exists(primo));
    EXPECT_FALSE(QFile::exists(secondo));
    // The message separates its two lines with a lone CR, not CR LF.
    EXPECT_EQ(MessaggioDocumentoOccupato(terzo),
              QStringLiteral("Il Programma di VideoScrittura è ancora occupato con la lettura del File Temporaneo\r"
                             "Per continuare occorre chiuderlo."));
}

TEST(Pipeline, UnaScritturaFallitaNonOffreNulla)
{
    // A "Temp" that is a file: nothing can be written under it.
    ScriveFileTesto(CartellaProva() + QStringLiteral("/bloccata"), QStringLiteral("x"));
    // The parent of this path is the plain file just written, so creating the folder fails
    // whatever the user's rights are.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/bloccata/FileTemp");
    Messaggi messaggi;
    // Starts non-empty, so the check below proves that a failure clears the path; a caller can
    // then never offer a file that is not there.
    QString percorso = QStringLiteral("x");
    RtfScrittore a = DocumentoDiUnaRiga(QStringLiteral("testo"));
    EXPECT_FALSE(ScriveDocumentoTemporaneo(a, percorso, messaggi));
    EXPECT_TRUE(percorso.isEmpty());
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.first().testo.startsWith(QStringLiteral("Il documento di stampa non è stato scritto.")));
}

TEST(Pipeline, CopiaDefinitivaSalvataEAperta)
{
    // Opens the bill before Prepara, which takes the destination folder from the current bill.
    const QString lavoro = ApreLavoro(QStringLiteral("Scuola_Vlm"));
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    Messaggi messaggi;
    QString temporaneo;
    RtfScrittore a = DocumentoDiUnaRiga(QStringLiteral("nuovo"));
    ASSERT_TRUE(ScriveDocumentoTemporaneo(a, temporaneo, messaggi));
    OffertaDocumento o;
    // The path handed in may lie anywhere: the copy goes to the bill's "AttiDefinitivi".
    o.Prepara(temporaneo, QStringLiteral("/altrove/Progetto01.Rtf"));
    // Only the file name of the path handed in survives; "/altrove" is dropped.
    EXPECT_EQ(o.fileDefinitivo, lavoro + QStringLiteral("/AttiDefinitivi/Progetto01.Rtf"));
    EXPECT_TRUE(o.nota.startsWith(QStringLiteral("PER LA STAMPA DEL DOCUMENTO RICHIESTO")));
    EXPECT_TRUE(o.salva.endsWith(QStringLiteral("\rProgetto01.Rtf")));
    // Counts the questions. The answer function adds one and says yes, so a needless question
    // would still let the save succeed and be caught by the count alone.
    int domande = 0;
    ASSERT_TRUE(o.SalvaDefinitivo([&](const QString&) { return ++domande, true; }, messaggi));
    EXPECT_EQ(domande, 0);
    // The test environment records what would be opened through the shell, so no word processor
    // starts.
    EXPECT_EQ(Prova().apertiConShell.size(), 1);
    EXPECT_EQ(o.Documenti(), QStringList{QStringLiteral("Progetto01.Rtf")});
    // A second save asks; "No" keeps the old copy.
    ScriveFileTesto(o.fileDefinitivo, QStringLiteral("vecchio"));
    // The refusal returns false and adds no message: the later check still finds a single one,
    // that of the open file.
    EXPECT_FALSE(o.SalvaDefinitivo(
        [&](const QString& d) {
            EXPECT_EQ(d, QStringLiteral("Un file con lo stesso nome già esiste. Lo si vuole sovrascrivere ?"));
            return false;
        },
        messaggi));
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(o.fileDefinitivo, byte));
    EXPECT_EQ(byte, QByteArray("vecchio"));
    // The copy still open in the word processor is refused with its name.
    const QString blocco = lavoro + QStringLiteral("/AttiDefinitivi/.~lock.Progetto01.Rtf#");
    ScriveFileTesto(blocco, QStringLiteral("u"));
    // The answer is yes this time, yet the save fails: a lock beside the definitive copy counts
    // for more than the user's consent.
    EXPECT_FALSE(o.SalvaDefinitivo([](const QString&) { return true; }, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.first().testo.contains(QStringLiteral("File Progetto01.Rtf")));
}

TEST(Pipeline, DocumentoNonCollegatoEListaAtti)
{
    // No bill is open, so there is no folder for a definitive copy. The offer then has an empty
    // save caption and no list, and just the temporary document can be opened.
    PercorsoCorrente.clear();
    SlotCorrente = 0;
    OffertaDocumento o;
    o.Prepara(QStringLiteral("/tmp/x.rtf"), QStringLiteral("Prezzi.Rtf"));
    EXPECT_EQ(o.titolo, QStringLiteral("Stampa di Documento non collegato"));
    EXPECT_TRUE(o.salva.isEmpty());
    EXPECT_EQ(o.apreTemporaneo, QStringLiteral("Crea Documento di Stampa"));
    EXPECT_TRUE(o.nota.startsWith(QStringLiteral("\r\n\r\n")));
    EXPECT_FALSE(o.listaVisibile);

    const QString lavoro = ApreLavoro(QStringLiteral("Lista_Vlm"));
    QDir().mkpath(lavoro + QStringLiteral("/AttiDefinitivi"));
    ScriveFileTesto(lavoro + QStringLiteral("/AttiDefinitivi/SAL01.Rtf"), QStringLiteral("a"));
    ScriveFileTesto(lavoro + QStringLiteral("/AttiDefinitivi/Consegna.doc"), QStringLiteral("b"));
    // Neither .Rtf nor .doc, so it must stay out of the list, which counts two files.
    ScriveFileTesto(lavoro + QStringLiteral("/AttiDefinitivi/note.txt"), QStringLiteral("c"));
    frmOpzioniStampe f;
    OffertaDocumento lista;
    // With no document prepared the window serves just to show the files already saved, and its
    // first button is expected hidden.
    lista.Prepara(QString(), QString());
    f.Imposta(lista);
    auto* file1 = f.findChild<QListWidget*>(QStringLiteral("File1"));
    ASSERT_NE(file1, nullptr);
    EXPECT_EQ(file1->count(), 2);
    // Selects the second row before one of the two files disappears: the refreshed list has a
    // single row, and the selection must fall back to 0 instead of pointing past the end.
    file1->setCurrentRow(1);
    QFile::remove(lavoro + QStringLiteral("/AttiDefinitivi/SAL01.Rtf"));
    f.AggiornaLista();
    EXPECT_EQ(file1->count(), 1);
    EXPECT_EQ(file1->currentRow(), 0);
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->isHidden());

    // The pick mode returns the path chosen; without a choice, the user is told.
    Prova().dialoghi.append([](QDialog& d) {
        auto* scelta = static_cast<frmOpzioniStampe*>(&d);
        // Nothing is selected yet, so this call must warn and leave the dialog open; the second
        // one, after the selection, accepts.
        scelta->Salva();
        d.findChild<QListWidget*>(QStringLiteral("File1"))->setCurrentRow(0);
        scelta->Salva();
        return d.result();
    });
    // The answer to that warning has to be queued before SceltaDocumento is called.
    Prova().risposte.append(QMessageBox::Ok);
    // SAL01.Rtf was removed above, so row 0 is Consegna.doc, and the full path is returned, not
    // the name shown in the list.
    EXPECT_EQ(SceltaDocumento(nullptr, QStringLiteral("Scegliere")),
              lavoro + QStringLiteral("/AttiDefinitivi/Consegna.doc"));
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Selezionare File.Rtf"));
}
