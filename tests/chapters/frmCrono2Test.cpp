// The category archives window driven offscreen: the default archive of a purpose, marked rows
// carried into the grouping, the built-in read-only archive, an old archive converted, and the
// archive names refused.

#include "SupportoGruppi.h"
#include "chapters/ArchiviCategorie.h"
#include "chapters/finestre/frmCrono2.h"
#include "core/StatoProgramma.h"
#include "core/finestre/GrigliaFlex.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Plays the user in the name dialog: types nome, clicks the first button and hands back the result
// that click left. nome is captured by value because the function waits in Prova().dialoghi after
// this call has returned.
std::function<int(QDialog&)> NomeArchivioDigitato(const QString& nome)
{
    return [nome](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit(2)"))->setText(nome);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    };
}

} // namespace

TEST(frmCrono2, ArchivioPredefinitoERighiSegnatiNelRaggruppamento)
{
    // The archives are files on disk, so any left by another test would spoil the count of one
    // below.
    QDir(CartellaArchivi()).removeRecursively();
    GrigliaCategorie g = ProvaGruppi::Categorie(QString(Modo::Gpp), {QStringLiteral("Esistente")});
    frmCrono2 f(g);
    f.Avvia();
    ASSERT_EQ(f.Lista()->count(), 1);
    EXPECT_EQ(f.ArchivioCorrente(), QStringLiteral("Edilizia"));
    ASSERT_GE(f.Righe().size(), 3);
    // Read before O.K. is clicked. The window's rows count from 0 and the grid's from 1, so at(0)
    // to at(2) are the grid rows 1 to 3 marked next.
    const QString primi[3] = {f.Righe().at(0).descrizione, f.Righe().at(1).descrizione, f.Righe().at(2).descrizione};
    for (int r = 1; r <= 3; ++r)
        f.Griglia()->SetTextMatrix(r, 0, QStringLiteral("X"));
    f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
    // Esistente at row 2, the three carried rows at 3 to 5 in archive order and an empty row at 6;
    // row 1 is not checked here.
    ASSERT_EQ(g.Righe(), 6);
    EXPECT_EQ(g.Cella(2, ColonnaCategoria::Descrizione), QStringLiteral("Esistente"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.Cella(3 + i, ColonnaCategoria::Descrizione), primi[i]);
    EXPECT_EQ(g.Cella(6, ColonnaCategoria::Descrizione), QString());

    // "Annulla" carries nothing.
    frmCrono2 f2(g);
    f2.Avvia();
    f2.Griglia()->SetTextMatrix(1, 0, QStringLiteral("X"));
    f2.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
    EXPECT_EQ(g.Righe(), 6);
}

TEST(frmCrono2, SicurezzaConLArchivioIncorporatoEUnoVecchio)
{
    QDir(CartellaArchivi()).removeRecursively();
    QDir().mkpath(CartellaArchivi());
    // The old layout puts the number before the description and splits at the first slash only:
    // 1/Muri a/b must give 1.00 and Muri a/b, with its second slash kept. The file is written
    // before the window opens so that it is listed.
    ScriveByteProva(PercorsoArchivio(QString(Modo::Sic), QStringLiteral("Vecchio")),
                    "Linee guida di prova\t\r\n2.5/Scavi\r\n1/Muri a/b\r\n");
    GrigliaCategorie g = ProvaGruppi::Categorie(QString(Modo::Sic), {});
    frmCrono2 f(g);
    f.Avvia();
    ASSERT_EQ(f.Lista()->count(), 2);
    EXPECT_EQ(f.Lista()->item(0)->text(), QStringLiteral("Lombardia"));
    // The built-in archive comes first in the list and is the current one at the start, so the
    // window opens locked.
    EXPECT_TRUE(f.NoEditFile());
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdAggiunge(0)"))->isEnabled());
    EXPECT_FALSE(f.Righe().isEmpty());

    f.Lista()->setCurrentRow(1);
    EXPECT_EQ(f.ArchivioCorrente(), QStringLiteral("Vecchio"));
    EXPECT_FALSE(f.NoEditFile());
    ASSERT_EQ(f.Righe().size(), 3);
    EXPECT_EQ(f.Righe().at(1), (RigaArchivio{QString(), QStringLiteral("Scavi"), QStringLiteral("2.50")}));
    EXPECT_EQ(f.Righe().at(2).descrizione, QStringLiteral("Muri a/b"));
    // Once the archive has been selected its file is already rewritten, with no save asked for:
    // 2.5/Scavi becomes the description, a tab and 2.50. The heading line keeps its bytes.
    EXPECT_EQ(LeggeByteProva(PercorsoArchivio(QString(Modo::Sic), QStringLiteral("Vecchio"))),
              QByteArray("Linee guida di prova\t\r\nScavi\t2.50\r\nMuri a/b\t1.00\r\n"));

    // An incidence typed with a comma, then the row carried with its incidence.
    f.show();
    QApplication::processEvents();
    f.ModificaCella(3, 2);
    auto* casella = f.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
    casella->setText(QStringLiteral("2,5"));
    // setText does not emit textEdited, which Qt keeps for changes made by the user, so the signal
    // is sent by hand.
    emit casella->textEdited(QStringLiteral("2,5"));
    EXPECT_EQ(f.Righe().at(2).incidenza, QStringLiteral("2.50"));
    f.Griglia()->SetTextMatrix(3, 0, QStringLiteral("X"));
    f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Descrizione), QStringLiteral("Muri a/b"));
    EXPECT_EQ(g.Cella(3, ColonnaCategoria::Dati), QStringLiteral("2.50"));
    // The new incidence has reached the archive file too, while the X that marked the row is not
    // written there.
    EXPECT_EQ(LeggeByteProva(PercorsoArchivio(QString(Modo::Sic), QStringLiteral("Vecchio"))),
              QByteArray("Linee guida di prova\t\r\nScavi\t2.50\r\nMuri a/b\t2.50\r\n"));
}

TEST(frmCrono2, NomiRifiutatiCreazioneEdEliminazione)
{
    QDir(CartellaArchivi()).removeRecursively();
    GrigliaCategorie g = ProvaGruppi::Categorie(QString(Modo::Crn), {});
    frmCrono2 f(g);
    f.Avvia();
    ASSERT_EQ(f.ArchivioCorrente(), QStringLiteral("Edilizia"));

    // The names are used up in the order of the calls below: two for cmdArchivio_Click(0), one for
    // (1), one for (2). LOMBARDIA is refused although the purpose here is Crn and the letter case
    // differs.
    Prova().dialoghi << NomeArchivioDigitato(QStringLiteral("LOMBARDIA"))
                     << NomeArchivioDigitato(QStringLiteral("edilizia2"))
                     << NomeArchivioDigitato(QStringLiteral("EDILIZIA")) << NomeArchivioDigitato(QStringLiteral("a b"));
    // Only the three refused names bring up a message, so three answers are enough; edilizia2 goes
    // through without one.
    Prova().risposte << QMessageBox::Ok << QMessageBox::Ok << QMessageBox::Ok;
    f.cmdArchivio_Click(0);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiArchivi::NomeRiservato);
    f.cmdArchivio_Click(0);
    EXPECT_EQ(f.ArchivioCorrente(), QStringLiteral("edilizia2"));
    EXPECT_TRUE(f.Righe().isEmpty());
    f.cmdArchivio_Click(1); // a copy under a name in use, other letter case
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiArchivi::NomeInUso);
    f.cmdArchivio_Click(2);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiArchivi::NomeNonValido);
    ASSERT_EQ(f.Lista()->count(), 2);

    // The selected archive deleted: the one now at its place (the last) is selected.
    Prova().risposte << QMessageBox::Yes;
    f.cmdArchivio_Click(3);
    EXPECT_EQ(f.ArchivioCorrente(), QStringLiteral("Edilizia"));
    EXPECT_FALSE(QFileInfo::exists(PercorsoArchivio(QString(Modo::Crn), QStringLiteral("edilizia2"))));
    // With a single archive left the deletion ends in a message, not a question, hence Ok and not
    // Yes.
    Prova().risposte << QMessageBox::Ok;
    f.cmdArchivio_Click(3);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiArchivi::UnicoArchivio);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}

TEST(frmCrono2, Schermata)
{
    QDir(CartellaArchivi()).removeRecursively();
    GrigliaCategorie g = ProvaGruppi::Categorie(QString(Modo::Sic), {});
    frmCrono2 f(g);
    f.Avvia();
    f.resize(1024, 700);
    f.show();
    QApplication::processEvents();
    // The variable sends the picture to a chosen folder; otherwise it goes under the test folder.
    // The test checks that the PNG is written, not how it looks.
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmCrono2.png"), "PNG"));
    f.hide();
}
