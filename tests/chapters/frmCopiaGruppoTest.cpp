// The copy dialog driven offscreen: shown only when there is something to copy or delete, a
// copy into a grouping not yet created, a cancelled dialog, and a deletion taken back.

#include "chapters/CopiaGruppi.h"
#include "chapters/Raggruppamenti.h"
#include "chapters/finestre/frmCopiaGruppo.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The folder takes the name of the running test, so the tests do not see each other's files. Just
// the grouping file is written: the returned path is the stem to which each purpose adds its
// suffix.
QString ComputoDialogoCopia()
{
    const QString computo = CartellaProva() + QLatin1Char('/')
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
        + QStringLiteral("_Vlm/Progetto01");
    QDir().mkpath(QFileInfo(computo).absolutePath());
    // After the first line each group takes four lines, the description first and the amount
    // third; the empty group at the end closes the list.
    ScriveByteProva(computo + Modo::Gpp,
                    " 0 \r\nALLESTIMENTO CANTIERE\r\n\r\n\r\n\r\nScavi\r\n\r\n1.250,50\r\n\r\n"
                    "\r\n\r\n\r\n\r\n");
    return computo;
}

} // namespace

TEST(frmCopiaGruppo, CopiaNelCronoprogrammaNonAncoraCreato)
{
    const QString computo = ComputoDialogoCopia();
    // A bill without groupings: nothing to offer, nothing shown.
    MostraCopiaGruppi(nullptr, 0, 0, QString(Modo::Crn), computo + QStringLiteral("Nuovo"));
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());

    // This global carries the purpose into the dialog and the outcome back to the caller, so each
    // run sets it first.
    ModoScambio = Modo::Crn;
    // The dialog is modal, so the steps are queued beforehand and run inside MostraCopiaGruppi.
    // The cast to a reference throws if a different dialog comes up.
    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmCopiaGruppo&>(d);
        EXPECT_EQ(f.TestoStato(), MessaggiCopiaGruppi::NonCreato);
        // The copy link with nothing selected.
        f.Copia_Click();
        // Row 0 is the one grouping that exists, the page of works written by the helper.
        f.Lista()->setCurrentRow(0);
        f.Copia_Click();
        EXPECT_EQ(f.TestoStato(), MessaggiCopiaGruppi::CopiatoDa + DescrizioneGruppo(QString(Modo::Gpp)));
        f.cmdOK_Click();
        return f.result();
    };
    // One answer for the warning that nothing is selected, one for the notice about the source, in
    // the order in which they are checked below.
    Prova().risposte << QMessageBox::Ok << QMessageBox::Ok;
    MostraCopiaGruppi(nullptr, 10, 10, QString(Modo::Crn), computo);
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi.at(0).testo, MessaggiCopiaGruppi::NessunArchivio);
    EXPECT_EQ(Prova().messaggi.at(1).testo, MessaggiCopiaGruppi::AvvisoSorgenteGpp);
    EXPECT_EQ(QString(ModoScambio), QString(Modo::Crn));
    const QByteArray crono = LeggeByteProva(computo + Modo::Crn);
    // The first line is not taken from the source, which begins with 0, while the groups and their
    // amounts follow as they were.
    EXPECT_TRUE(crono.startsWith("\"4/5\"\r\nALLESTIMENTO CANTIERE\r\n")) << crono.left(40).constData();
    EXPECT_TRUE(crono.contains("Scavi\r\n\r\n1.250,50\r\n"));
}

TEST(frmCopiaGruppo, AnnullaEAzzeramentoRipristinato)
{
    const QString computo = ComputoDialogoCopia();
    // The exact bytes are kept, so that even a rewrite with the same content but another layout
    // would be noticed.
    const QByteArray prima = LeggeByteProva(computo + Modo::Gpp);
    ModoScambio = Modo::Gpp;
    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmCopiaGruppo&>(d);
        EXPECT_EQ(f.TestoStato(), MessaggiCopiaGruppi::GiaCreato);
        // Deleting changes just the state of the dialog until it is confirmed: it can be taken
        // back, and OK then leaves the file as it was. No answer is queued, since no question is
        // expected for a deletion taken back.
        f.Elimina_Click();
        EXPECT_EQ(f.TestoStato(), MessaggiCopiaGruppi::Azzerato);
        f.Ripristina_Click();
        EXPECT_EQ(f.TestoStato(), MessaggiCopiaGruppi::GiaCreato);
        f.cmdOK_Click();
        return f.result();
    };
    MostraCopiaGruppi(nullptr, 0, 0, QString(Modo::Gpp), computo);
    EXPECT_EQ(LeggeByteProva(computo + Modo::Gpp), prima);
    EXPECT_EQ(QString(ModoScambio), QString(Modo::Gpp));

    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmCopiaGruppo&>(d);
        f.cmdAnnulla_Click();
        return f.result();
    };
    MostraCopiaGruppi(nullptr, 0, 0, QString(Modo::Gpp), computo);
    // Three slashes tell the caller that the dialog was cancelled; the purpose must be set again
    // before the next run.
    EXPECT_EQ(QString(ModoScambio), QStringLiteral("///"));

    // Deleting, confirmed.
    ModoScambio = Modo::Gpp;
    Prova().dialoghi << [](QDialog& d) {
        auto& f = dynamic_cast<frmCopiaGruppo&>(d);
        f.Elimina_Click();
        f.cmdOK_Click();
        return f.result();
    };
    // The question comes with OK and not with the delete link, which the first dialog used without
    // any answer queued.
    Prova().risposte << QMessageBox::Yes;
    MostraCopiaGruppi(nullptr, 0, 0, QString(Modo::Gpp), computo);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCopiaGruppi::ConfermaAzzera);
    // The file itself is removed, not merely emptied.
    EXPECT_FALSE(QFileInfo::exists(computo + Modo::Gpp));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(frmCopiaGruppo, Schermata)
{
    const QString computo = ComputoDialogoCopia();
    frmCopiaGruppo f;
    // Loaded and shown directly, without the modal call, so the picture can be taken while the
    // window is open.
    f.CaricaGruppi(computo, QString(Modo::Crn));
    f.show();
    QApplication::processEvents();
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmCopiaGruppo.png"), "PNG"));
    f.hide();
}
