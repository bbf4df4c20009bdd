/*
 * Drives frmProgettista through its own widgets, found by object name, and checks list editing,
 * saving to the job folder and the width limit of the heading. Record() gives every test the same
 * starting data, and Carica hands it to the form with a folder, left empty where a test does not
 * touch the disk. Answers to message boxes and handlers for dialogs are queued in Prova() before
 * the action that needs them, so their order must follow the order in which the questions appear.
 */
#include "SupportoFinestra.h"
#include "accounting/FileDatiGenerali.h"
#include "accounting/Professionisti.h"
#include "core/finestre/Interfaccia.h"
#include "core/TestoFile.h"
#include "mainwindow/TestiRiferimenti.h"
#include "mainwindow/finestre/frmProgettista.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Returns the texts in row order, so one comparison checks both the content and the order of the
// list.
QStringList VociLista(const QListWidget* lista)
{
    QStringList v;
    for (int i = 0; i < lista->count(); ++i)
        v << lista->item(i)->text();
    return v;
}

// Entries have the form "name, seat"; "B" covers the case without a seat. Each call builds a new
// value, so a test can change its copy and still compare against the original data.
Professionisti Record()
{
    Professionisti p;
    p.Testata = QStringLiteral("Testata");
    p.Piede = QStringLiteral("Piede");
    p.Rup = QStringLiteral("Ing. Neri");
    p.Progettisti = {QStringLiteral("A, Roma"), QStringLiteral("B")};
    p.Direttori = {QStringLiteral("C, Parma")};
    return p;
}

} // namespace

TEST(frmProgettista, ModificaLeListeEAnnulla)
{
    frmProgettista f;
    f.Carica(Record(), QString());
    auto* list1 = f.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* nome = f.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* sede = f.findChild<QLineEdit*>(QStringLiteral("Text2"));
    EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(nome->text(), QStringLiteral("A"));
    EXPECT_EQ(sede->text(), QStringLiteral("Roma"));

    // Editing the name rewrites the selected entry; a seat left empty is stored without comma.
    f.SelezionaVoce(1);
    EXPECT_EQ(nome->text(), QStringLiteral("B"));
    nome->setText(QStringLiteral("Arch. B"));
    // QLineEdit::setText does not emit textEdited, which is reserved for user edits, so the signal
    // is sent by hand to make the form take the new text.
    emit nome->textEdited(nome->text());
    EXPECT_EQ(VociLista(list1), QStringList({"A, Roma", "Arch. B"}));
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->text(), QStringLiteral("Salva e Chiude"));
    // A typed comma or backslash is refused; a pasted one dropped.
    Prova().risposte = {QMessageBox::Ok};
    DigitaCaratteri(nome, QStringLiteral(","));
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiferimenti::CaratteriVietati);
    // Setting the text directly skips the key presses, as a paste does. The comma also separates
    // name from seat in an entry, so one left in the name would blur the two.
    nome->setText(QStringLiteral("Arch.\\ B,"));
    emit nome->textEdited(nome->text());
    EXPECT_EQ(VociLista(list1).at(1), QStringLiteral("Arch. B"));

    // Added, moved up, deleted.
    f.cmdAggiunge_Click(0);
    // The new entry goes to the end and becomes current, so the edits below fill row 2 and not
    // "Arch. B".
    EXPECT_EQ(list1->currentRow(), 2);
    nome->setText(QStringLiteral("D"));
    emit nome->textEdited(nome->text());
    sede->setText(QStringLiteral("Lodi"));
    emit sede->textEdited(sede->text());
    // Argument 2 moves the current entry up: "D, Lodi" goes from row 2 to row 1 and the selection
    // follows it.
    f.cmdSuGiu_Click(2);
    EXPECT_EQ(VociLista(list1), QStringList({"A, Roma", "D, Lodi", "Arch. B"}));
    EXPECT_EQ(list1->currentRow(), 1);
    f.SelezionaVoce(0);
    f.cmdSuGiu_Click(2); // at the top: nothing
    EXPECT_EQ(VociLista(list1).at(0), QStringLiteral("A, Roma"));
    f.SelezionaVoce(2);
    f.cmdAggiunge_Click(1);
    EXPECT_EQ(VociLista(list1), QStringList({"A, Roma", "D, Lodi"}));
    // The deleted row was the last, so the selection falls back to the new last row.
    EXPECT_EQ(list1->currentRow(), 1);
    f.cmdAggiunge_Click(1);
    f.cmdAggiunge_Click(1);
    // The only entry deleted leaves one empty entry and empty fields.
    EXPECT_EQ(VociLista(list1), QStringList({QString()}));
    EXPECT_EQ(nome->text(), QString());
    // Typing in the seat without a name is ignored.
    DigitaCaratteri(sede, QStringLiteral("x"));
    EXPECT_EQ(sede->text(), QString());

    // The works-direction list, then "Progetto = Direzione Lavori" brings the design list back.
    f.cmdCarica_Click();
    EXPECT_TRUE(f.ListaDirezioneMostrata());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Lista dei Professionisti incaricati per la DIREZIONE dei LAVORI"));
    EXPECT_EQ(nome->text(), QStringLiteral("C"));
    // With the box ticked the direction list cannot be opened, hence the disabled button.
    f.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    EXPECT_FALSE(f.ListaDirezioneMostrata());
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdCarica"))->isEnabled());

    // "Annulla" asks, then puts everything back.
    Prova().risposte = {QMessageBox::No, QMessageBox::Yes};
    // Index 1 cancels. The first call consumes the No and keeps the emptied list; the second
    // consumes the Yes.
    f.cmdOK_Click(1);
    EXPECT_EQ(VociLista(list1), QStringList({QString()}));
    f.cmdOK_Click(1);
    // The member returns what the form holds now, the free function the data first loaded.
    EXPECT_TRUE(f.Record() == Record());
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled());
}

TEST(frmProgettista, SalvaNelFileDelLavoro)
{
    const QString c = CartellaProva() + QStringLiteral("/progettista/Scuola_Vlm");
    // Clears what an earlier run may have left, so the file read back can only come from this
    // test.
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    FileDatiGenerali dati;
    // A value the form is not given: finding it again after the save shows that only the
    // professionals were replaced in the file.
    dati.DataUltimazione = QStringLiteral("30/06/2026");
    ASSERT_TRUE(ScriveFileDatiGenerali(c, dati));
    frmProgettista f;
    f.Carica(Record(), c);
    auto* testata = f.findChild<QLineEdit*>(QStringLiteral("Text0"));
    testata->setText(QStringLiteral("Nuova testata"));
    emit testata->textEdited(testata->text());
    f.cmdOK_Click(2);
    FileDatiGenerali letto;
    ASSERT_TRUE(LeggeFileDatiGenerali(c, letto));
    Professionisti atteso = Record();
    atteso.Testata = QStringLiteral("Nuova testata");
    EXPECT_TRUE(letto.professionisti == atteso);
    EXPECT_EQ(letto.DataUltimazione, QStringLiteral("30/06/2026"));
    EXPECT_TRUE(ProfessionistiLavoro() == atteso);
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled());

    // With unsaved general data the user is asked first; "No" writes nothing.
    const QByteArray prima = LeggeByteProva(c + QStringLiteral("/0_dgl"));
    f.Carica(atteso, c);
    // The handler works on the form while OldDati shows it. Capturing f by reference holds because
    // f outlives that call.
    Prova().dialoghi = {[&f](QDialog&) {
        auto* rup = f.findChild<QLineEdit*>(QStringLiteral("txtRUP"));
        rup->setText(QStringLiteral("Arch. Gialli"));
        emit rup->textEdited(rup->text());
        Prova().risposte = {QMessageBox::No};
        f.cmdOK_Click(0);
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiferimenti::SalvaAncheDatiGenerali);
        return int(QDialog::Rejected);
    }};
    f.OldDati(true);
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), prima);

    // A damaged file is reported and kept.
    const QByteArray danneggiato("\"Progetto01/\"\r\n");
    ScriveByteProva(c + QStringLiteral("/0_dgl"), danneggiato);
    f.Carica(atteso, c);
    testata->setText(QStringLiteral("Altra"));
    emit testata->textEdited(testata->text());
    Prova().risposte = {QMessageBox::Ok};
    f.cmdOK_Click(2);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(MessaggioDatiGeneraliDanneggiati()));
    EXPECT_EQ(LeggeByteProva(c + QStringLiteral("/0_dgl")), danneggiato);
    // The save failed, so the edit is still pending and can be tried again.
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->isEnabled());
}

TEST(frmProgettista, LarghezzaDiTestataEPiede)
{
    frmProgettista f;
    f.Carica(Record(), QString());
    auto* testata = f.findChild<QLineEdit*>(QStringLiteral("Text0"));
    // Typing stops once the text is wider than the header's limit.
    const QString lungo(200, QLatin1Char('W'));
    // Guards the test itself: with a narrower text the limit would never be reached.
    ASSERT_GT(frmProgettista::LarghezzaIntestazione(lungo), 7600);
    testata->clear();
    DigitaCaratteri(testata, lungo);
    const QString digitato = testata->text();
    EXPECT_LT(digitato.size(), lungo.size());
    // Together these two bounds fix where typing stops: the character that crosses 7000 is still
    // accepted, and the next one is refused.
    EXPECT_GT(frmProgettista::LarghezzaIntestazione(digitato), 7000);
    EXPECT_LE(frmProgettista::LarghezzaIntestazione(digitato.chopped(1)), 7000);
    // A pasted text too wide is refused on leaving the field.
    testata->setText(lungo);
    Prova().risposte = {QMessageBox::Ok};
    QFocusEvent uscita(QEvent::FocusOut);
    // sendEvent delivers at once, so the message is already recorded on the next line.
    QCoreApplication::sendEvent(testata, &uscita);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiRiferimenti::TestoTroppoLungo);
    QCoreApplication::processEvents();
    // The refused text stays in the field, wholly selected, so the next key typed replaces it.
    EXPECT_EQ(testata->selectedText(), lungo);
}
