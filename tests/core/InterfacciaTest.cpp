/*
 * Answers message boxes, dialogs and file choices from the shared state that Prova() returns, with
 * no user present. A test queues answers or handlers there, makes the call, then reads back from
 * the same state what was asked. A call that finds nothing queued still returns a value but
 * records a test failure, which has to be caught for the test to pass. The exact counts checked
 * here need that state to be empty when a test begins.
 */
#include "core/finestre/Interfaccia.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Looks at the top-level widgets of the whole process, so a window left visible by other code also
// makes it false.
bool NessunaFinestraVisibile()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return false;
    }
    return true;
}

} // namespace

TEST(Interfaccia, MessaggioRispostoSenzaMostrareNulla)
{
    Prova().risposte = {QMessageBox::No};
    EXPECT_FALSE(ChiedeConferma(nullptr, QStringLiteral("Salvare le modifiche?")));
    // ASSERT, not EXPECT: messaggi[0] below needs at least one element.
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].testo, QStringLiteral("Salvare le modifiche?"));
    EXPECT_EQ(Prova().messaggi[0].titolo, QStringLiteral("Velmiran"));
    EXPECT_EQ(Prova().messaggi[0].pulsanti, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
    EXPECT_TRUE(NessunaFinestraVisibile());
}

TEST(Interfaccia, MessaggioNonPrevistoFallisceEPrendeIlPredefinito)
{
    // NoButton is a value neither check below accepts, so both calls must really assign their
    // result.
    QMessageBox::StandardButton risposta = QMessageBox::NoButton;
    EXPECT_NONFATAL_FAILURE(
        risposta = MostraMessaggio(nullptr, QMessageBox::Question, QStringLiteral("Chiudere?"), QString(),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel),
        "Messaggio non previsto (nessuna risposta preparata): \"Chiudere?\"");
    // The last argument named Cancel as the default button, and with no answer queued that is what
    // comes back.
    EXPECT_EQ(risposta, QMessageBox::Cancel);
    EXPECT_NONFATAL_FAILURE(risposta = MostraMessaggio(nullptr, QMessageBox::Warning, QStringLiteral("!"),
                                                       QStringLiteral("Avviso"), QMessageBox::Yes | QMessageBox::No),
                            "non previsto");
    // No default was passed this time: Yes comes back, one of the two buttons offered.
    EXPECT_EQ(risposta, QMessageBox::Yes);
    EXPECT_EQ(Prova().messaggiNonPrevisti, 2);
    EXPECT_EQ(Prova().messaggi[1].titolo, QStringLiteral("Avviso"));

    // A test that says it does not care only counts them.
    Prova().messaggiQualsiasi = true;
    // No failure is expected around this call, so one raised here would fail the test; only the
    // count moves, from 2 to 3.
    Avvisa(nullptr, QStringLiteral("qualsiasi"));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 3);
}

TEST(Interfaccia, MessaggiRestituitiDallaLogicaMostratiInOrdine)
{
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    MostraMessaggi(nullptr,
                   {{TipoMessaggio::Errore, QStringLiteral("uno")},
                    {TipoMessaggio::Informazione, QStringLiteral("due")},
                    {TipoMessaggio::Semplice, QStringLiteral("tre")}});
    ASSERT_EQ(Prova().messaggi.size(), 3);
    const QMessageBox::Icon icone[] = {QMessageBox::Critical, QMessageBox::Information, QMessageBox::NoIcon};
    const char* testi[] = {"uno", "due", "tre"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Prova().messaggi[i].icona, icone[i]);
        EXPECT_EQ(Prova().messaggi[i].testo, QString::fromLatin1(testi[i]));
        EXPECT_EQ(Prova().messaggi[i].pulsanti, QMessageBox::Ok);
        EXPECT_EQ(Prova().messaggi[i].titolo, QStringLiteral("Velmiran"));
    }
    // An empty list shows nothing, so the count stays at 3.
    MostraMessaggi(nullptr, {});
    EXPECT_EQ(Prova().messaggi.size(), 3);

    Prova().risposte = {QMessageBox::No};
    EXPECT_EQ(ChiedeSiNoAnnulla(nullptr, QStringLiteral("Salvare?")), QMessageBox::No);
    EXPECT_EQ(Prova().messaggi.last().pulsanti, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(Prova().messaggi.last().icona, QMessageBox::Question);
}

TEST(Interfaccia, DialogoModaleGuidatoDallaProva)
{
    QDialog dialogo;
    dialogo.setObjectName(QStringLiteral("frmInput"));
    auto* campo = new QLineEdit(&dialogo);
    campo->setObjectName(QStringLiteral("txtInput"));
    // Plays the user: it finds the field by object name, fills it, and its return value becomes
    // the result of EseguiDialogo.
    Prova().dialoghi.append([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("12,50"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(EseguiDialogo(dialogo), QDialog::Accepted);
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    int esito = -1;
    // The first run used up the only handler, so this one fails, naming the dialog by its object
    // name, and is rejected.
    EXPECT_NONFATAL_FAILURE(esito = EseguiDialogo(dialogo),
                            "Dialogo non previsto (nessun gestore preparato): frmInput");
    EXPECT_EQ(esito, QDialog::Rejected);
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmInput", "frmInput"}));
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 1);
}

TEST(Interfaccia, SceltaFileEShellRegistrate)
{
    Prova().sceltaFile = {QStringLiteral("/lavori/a.pwe")};
    RichiestaFile r;
    r.titolo = QStringLiteral("Importa");
    EXPECT_EQ(ScegliFile(r), QStringLiteral("/lavori/a.pwe"));
    // One path was queued for two requests, so the second gets an empty string.
    EXPECT_EQ(ScegliFile(r), QString());
    EXPECT_TRUE(ApreDocumento(QStringLiteral("/tmp/FileTemp.rtf")));
    EXPECT_EQ(Prova().apertiConShell, QStringList{"/tmp/FileTemp.rtf"});
}
