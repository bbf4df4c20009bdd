/*
 * Checks the closing of a document window: ChiudeFile has the window write its content to a
 * temporary file, compares that copy with the stored document, asks through a callback when they
 * differ, then saves or not. It returns 0 when the window may close and -1 when it must stay open.
 * Questions go through the callback, while errors come back in a Messaggi list, so the cases check
 * the two apart. Two helpers used in that work, one trimming separators and one lifting the
 * read-only state, are tested first.
 */
#include "core/ChiusuraDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A document window that writes a given content, as the reference-document window does.
class FinestraProva : public DocumentoModificabile {
public:
    QString percorso;
    QString contenuto;
    bool scriveBene = true;
    // Counts the requests to write the copy, including those that fail, so a case can tell how
    // often ChiudeFile came back to the window.
    int salvataggi = 0;

    bool SalvaDocumento(const QString& percorsoTemporaneo, QString& percorsoDocumento) override
    {
        ++salvataggi;
        percorsoDocumento = percorso;
        // With scriveBene false the write is skipped altogether, so no temporary file appears, yet
        // the document path has already been handed back.
        return scriveBene && ScriveFileTesto(percorsoTemporaneo, contenuto);
    }
};

// The question as a document window puts it, through the answering seam.
RispostaChiusura ChiedeComeLaFinestra(const QString& domanda)
{
    switch (ChiedeSiNoAnnulla(nullptr, domanda)) {
    case QMessageBox::Yes: return RispostaChiusura::Salva;
    case QMessageBox::No: return RispostaChiusura::NonSalva;
    // Cancel and any other button count as Annulla, the answer that loses nothing.
    default: return RispostaChiusura::Annulla;
    }
}

// A question that must not be put.
RispostaChiusura NessunaDomanda(const QString& domanda)
{
    // ADD_FAILURE marks the test failed but lets it go on, so an answer is still needed; Annulla
    // keeps the document from being written.
    ADD_FAILURE() << "domanda inattesa: " << domanda.toStdString();
    return RispostaChiusura::Annulla;
}

QString Contenuto(const QString& percorso)
{
    QString testo;
    LeggeFileTesto(percorso, testo);
    return testo;
}

struct CartelleChiusura {
    // The other two paths are built from this one, and members are initialised in declaration
    // order, so it has to stay first.
    QString radice = CartellaProva() + QStringLiteral("/chiusura");
    QString temp = radice + QStringLiteral("/FileTemp");
    QString documento = radice + QStringLiteral("/0_Riferimenti");
    CartelleChiusura()
    {
        // Each new object wipes the same root folder, even while an earlier one is still in scope.
        // Cases rely on this to start with neither a document nor a temporary file.
        QDir(radice).removeRecursively();
        QDir().mkpath(radice);
    }
};

} // namespace

// Mode "p" strips separators at the start, an empty mode those at the end, and "pd" both. An empty
// separator stands for CR LF. At the end, blanks uncovered by a removed separator go too, and the
// stripping goes on: "a  ", CR LF, two blanks, CR LF comes down to "a". Leading blanks stay.
TEST(toglieAcapo, ModiESeparatori)
{
    const QString crlf = QStringLiteral("\r\n");
    struct Caso {
        QString testo, modo, separatore, atteso;
    } casi[] = {
        {crlf + crlf + "a" + crlf, "p", "", "a" + crlf},
        {crlf + crlf + "a" + crlf, "", "", crlf + crlf + "a"},
        {crlf + crlf + "a" + crlf, "pd", "", "a"},
        {crlf + crlf + crlf, "p", "", ""},
        {crlf + crlf, "", "", ""},
        {crlf + crlf, "pd", "", ""},
        {"a  " + crlf, "", "", "a"},
        {"a  " + crlf + "  " + crlf, "", "", "a"},
        {"a  ", "", "", "a  "}, // blanks go only after a separator
        {"  a" + crlf, "p", "", "  a" + crlf},
        {"||a|b||", "pd", "|", "a|b"},
        {QString(), "pd", "", QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE((c.testo + "/" + c.modo).toStdString());
        // The function changes its argument in place, so it works on a copy and the row stays
        // intact.
        QString t = c.testo;
        toglieAcapo(t, c.modo, c.separatore);
        EXPECT_EQ(t, c.atteso);
    }
}

TEST(ToglieSoloLettura, RendeScrivibileSoloUnFileEsistente)
{
    CartelleChiusura c;
    ASSERT_TRUE(ScriveFileTesto(c.documento, QStringLiteral("x")));
    QFile::setPermissions(c.documento, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The permission bits are read instead of trying a write, since root could write to the file
    // regardless.
    ASSERT_FALSE(QFileInfo(c.documento).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(ToglieSoloLettura(c.documento));
    // A new QFileInfo is made for each check because one object may keep the permissions it has
    // already read.
    EXPECT_TRUE(QFileInfo(c.documento).permissions() & QFileDevice::WriteOwner);
    // Only as much as needed is opened: the owner gets write access, others do not.
    EXPECT_FALSE(QFileInfo(c.documento).permissions() & QFileDevice::WriteOther);
    EXPECT_TRUE(ToglieSoloLettura(c.documento)); // already writable
    EXPECT_FALSE(ToglieSoloLettura(QString()));
    EXPECT_FALSE(ToglieSoloLettura(c.radice + QStringLiteral("/manca")));
    EXPECT_FALSE(ToglieSoloLettura(c.radice)); // a folder is left alone
}

TEST(ChiudeFile, DocumentoInvariatoSiChiudeSenzaDomande)
{
    CartelleChiusura c;
    ASSERT_TRUE(ScriveFileTesto(c.documento, QStringLiteral("A1\tScavo\r\n")));
    FinestraProva f;
    f.percorso = c.documento;
    f.contenuto = QStringLiteral("  A1\tScavo\r\n  "); // surrounding blanks do not count
    Messaggi messaggi;
    EXPECT_EQ(ChiudeFile(f, NessunaDomanda, messaggi, c.temp), 0);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_FALSE(QFile::exists(c.temp));
    // The copy differed by its outer blanks, so finding the original text here shows that the
    // document was not rewritten.
    EXPECT_EQ(Contenuto(c.documento), QStringLiteral("A1\tScavo\r\n"));
}

TEST(ChiudeFile, DocumentoModificatoSecondoLaRisposta)
{
    struct Caso {
        // Each row gives the button pressed, the value ChiudeFile must return, and whether the new
        // text reaches the document. No and Yes both let the window close; just Cancel holds it.
        QMessageBox::StandardButton risposta;
        int annulla;
        bool salvato;
    } casi[] = {
        {QMessageBox::Yes, 0, true},
        {QMessageBox::No, 0, false},
        {QMessageBox::Cancel, -1, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(int(k.risposta));
        CartelleChiusura c;
        // The recorded messages last beyond one turn of the loop, and the check below expects
        // exactly one.
        Prova().messaggi.clear();
        ASSERT_TRUE(ScriveFileTesto(c.documento, QStringLiteral("vecchio")));
        FinestraProva f;
        f.percorso = c.documento;
        f.contenuto = QStringLiteral("nuovo");
        // The answer has to be queued before the call, because the question is put and answered
        // inside ChiudeFile.
        Prova().risposte = {k.risposta};
        Messaggi messaggi;
        EXPECT_EQ(ChiudeFile(f, ChiedeComeLaFinestra, messaggi, c.temp), k.annulla);
        // The question is recorded by the test interface, not in this list, which is for what
        // ChiudeFile itself has to report.
        EXPECT_TRUE(messaggi.isEmpty());
        ASSERT_EQ(Prova().messaggi.size(), 1);
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Il file  « %1 »  è stato modificato.\nSalvare le modifiche ?").arg(c.documento));
        EXPECT_EQ(Prova().messaggi.first().pulsanti, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(Contenuto(c.documento), k.salvato ? QStringLiteral("nuovo") : QStringLiteral("vecchio"));
        // The temporary copy is removed whatever the answer, Cancel included.
        EXPECT_FALSE(QFile::exists(c.temp));
    }
}

TEST(ChiudeFile, NuovoDocumento)
{
    CartelleChiusura c;
    FinestraProva f;
    f.percorso = c.documento;
    f.contenuto = QStringLiteral("prima riga\r\n");
    QString domanda;
    Messaggi messaggi;
    auto salva = [&](const QString& d) {
        domanda = d;
        return RispostaChiusura::Salva;
    };
    EXPECT_EQ(ChiudeFile(f, salva, messaggi, c.temp), 0);
    // A document not yet on disk gets its own wording, not the one about a modified file.
    EXPECT_EQ(domanda, QStringLiteral("Si vuole salvare il nuovo documento  « %1 » ?.").arg(c.documento));
    EXPECT_TRUE(messaggi.isEmpty());
    // Outer blanks are ignored when comparing but not when saving: the final CR LF must reach the
    // document.
    EXPECT_EQ(Contenuto(c.documento), QStringLiteral("prima riga\r\n"));

    // Empty and missing: nothing to ask.
    CartelleChiusura vuota;
    f.percorso = vuota.documento;
    f.contenuto.clear();
    EXPECT_EQ(ChiudeFile(f, NessunaDomanda, messaggi, vuota.temp), 0);
    EXPECT_TRUE(messaggi.isEmpty());
    // Closing an empty new document must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(vuota.documento));
}

TEST(ChiudeFile, CasiCheTengonoApertaLaFinestra)
{
    CartelleChiusura c;
    FinestraProva f;
    f.contenuto = QStringLiteral("dati");

    // A path with a non-breaking space: refused without a question.
    f.percorso = c.radice + QStringLiteral("/Prezzi\u00A0Interni");
    Messaggi messaggi;
    // The path is known only once the window has written its copy, so this refusal still counts as
    // one call to SalvaDocumento.
    EXPECT_EQ(ChiudeFile(f, NessunaDomanda, messaggi, c.temp), -1);
    EXPECT_TRUE(messaggi.isEmpty());

    // The window could not write its copy.
    f.percorso = c.documento;
    f.scriveBene = false;
    // A temporary name used nowhere else makes sure that no copy from another call can be mistaken
    // for this one.
    EXPECT_EQ(ChiudeFile(f, NessunaDomanda, messaggi, c.temp + QStringLiteral("-mai")), -1);
    EXPECT_TRUE(messaggi.isEmpty());

    // Yes, but the document cannot be written: told after the question, and the window stays
    // open; the next close request writes the copy again.
    f.scriveBene = true;
    // The parent folder does not exist, so the document counts as new and the question is put, but
    // the save after Yes must fail.
    f.percorso = c.radice + QStringLiteral("/manca/0_Riferimenti");
    int domande = 0;
    auto risponde = [&](RispostaChiusura r) {
        // The counter is captured by reference and the answer by value, because r is gone once
        // risponde returns while domande lives on in the test.
        return [&domande, r](const QString&) {
            ++domande;
            return r;
        };
    };
    EXPECT_EQ(ChiudeFile(f, risponde(RispostaChiusura::Salva), messaggi, c.temp), -1);
    EXPECT_EQ(domande, 1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(messaggi[0].testo.endsWith(QStringLiteral("\nIl documento resta aperto con il suo contenuto.")));
    // The same list is passed to the calls that follow, so the error just checked has to be
    // cleared for their checks to mean anything.
    messaggi.clear();
    EXPECT_EQ(ChiudeFile(f, risponde(RispostaChiusura::Annulla), messaggi, c.temp), -1);
    EXPECT_TRUE(messaggi.isEmpty());
    // Four calls so far, one copy each: the refused path, the failed write, the failed save and
    // the cancelled close.
    EXPECT_EQ(f.salvataggi, 4);

    // A stored document that cannot be read: no question, the reason comes back.
    f.percorso = c.radice + QStringLiteral("/cartella");
    // A folder in the document's place exists but cannot be read as a file, which must not be
    // taken for a new or an empty document.
    QDir().mkpath(f.percorso);
    EXPECT_EQ(ChiudeFile(f, NessunaDomanda, messaggi, c.temp), -1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Errore);
    // Errors are handed back to the caller and not shown, so the test interface has recorded
    // nothing in this whole case.
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

TEST(ChiudeFile, FileTemporaneoEPercorsoCorrenteDelProgramma)
{
    // A window that names its document through PercorsoCorrente; the copy goes to the
    // temporary document, and PercorsoCorrente comes back as it was.
    class FinestraConPercorso : public DocumentoModificabile {
    public:
        QString documento;
        QString scrittoIn;
        // The second parameter is left unset, so ChiudeFile has to take the document's path from
        // PercorsoCorrente, which is changed here as a side effect.
        bool SalvaDocumento(const QString& percorsoTemporaneo, QString&) override
        {
            scrittoIn = percorsoTemporaneo;
            PercorsoCorrente = documento;
            return ScriveFileTesto(percorsoTemporaneo, QStringLiteral("uguale"));
        }
    };
    CartelleChiusura c;
    ASSERT_TRUE(ScriveFileTesto(c.documento, QStringLiteral("uguale")));
    FinestraConPercorso f;
    f.documento = c.documento;
    // Both are program-wide variables, so their values are kept and put back at the end for the
    // cases that follow.
    const QString primaTemp = PercorsoFileTemp;
    const QString primaCorrente = PercorsoCorrente;
    PercorsoFileTemp = c.temp;
    PercorsoCorrente = QStringLiteral("/lavori/Scuola_Vlm/Progetto01");
    Messaggi messaggi;
    // Without a fourth argument the copy goes to PercorsoFileTemp. That no question is put shows
    // the comparison used the path set by the window: the earlier PercorsoCorrente leads to no
    // such document.
    EXPECT_EQ(ChiudeFile(f, NessunaDomanda, messaggi), 0);
    EXPECT_EQ(f.scrittoIn, c.temp);
    EXPECT_FALSE(QFile::exists(c.temp));
    // These checks are EXPECT and not ASSERT so that a failure still reaches the two lines that
    // restore the variables.
    EXPECT_EQ(PercorsoCorrente, QStringLiteral("/lavori/Scuola_Vlm/Progetto01"));
    PercorsoFileTemp = primaTemp;
    PercorsoCorrente = primaCorrente;
}
