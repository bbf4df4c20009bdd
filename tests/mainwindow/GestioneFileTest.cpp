/*
 * Exercises the file manager dialog on small work folders written to disk, checking the dialog's
 * own state and the files it leaves behind. Tests either build frmApreFile directly and press its
 * buttons by object name, or go through MostraGestioneFile and ScegliComputoCopiaDa, where a
 * queued handler plays the user. Answers to messages and handlers for dialogs have to be queued in
 * Prova() before the click that needs them, in the order in which the windows appear. Request and
 * result of the manager travel through the global ModoScambio, and its starting folder through
 * UltimaCartella, so tests set these before the call.
 */
#include "SupportoFinestra.h"
#include "core/finestre/AperturaComputo.h"
#include "worksheet/ComputoAperto.h"
#include "core/Cartelle.h"
#include "core/Impostazioni.h"
#include "core/Unita.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/finestre/frmCalendario.h"
#include "mainwindow/finestre/GestioneFile.h"
#include "mainwindow/OperazioniLavori.h"
#include "mainwindow/TestiGestioneFile.h"
#include "mainwindow/finestre/frmApreFile.h"
#include "mainwindow/finestre/frmGestPreferiti.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

#include <unistd.h>

namespace {

// Deletes whatever an earlier run left under this name and makes the folder again, so a test
// starts from an empty tree. Each test must pass a name of its own, or it would wipe the files of
// another.
QString Radice(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/gestione/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// Writes a minimal bill of nine rows. Counted from 0, the date is row 0, the reference row 4 and
// the title row 5, which are the indexes the tests read back or edit. Row 3 holds the amount 1000
// from which the net figures are worked out. The defaults give a bill with reference "0" and a
// title without annotation.
void ScriveComputoConTestata(const QString& percorso,
                             const QString& riga1 = QStringLiteral("05/03/2008") + QString(Segno::Separatore1) + "2",
                             const QString& riga5 = QStringLiteral("0"),
                             const QString& titolo = QString(3, Segno::Titolo))
{
    ScriveFileProva(percorso,
                    {riga1, " 0", "", "1000-", riga5, titolo, TestataCapitoloProva("Scavi", 1),
                     QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t"),
                     QString(Segno::FineComputo)});
}

// Checks that the button is enabled first, because click() on a disabled button does nothing and
// the test would fail later for a reason hard to trace. The function returns void since the ASSERT
// macros need it; a failed ASSERT leaves only this helper, and the calling test goes on.
void PremePulsanteAttivo(QWidget& f, const QString& nome)
{
    auto* b = f.findChild<QPushButton*>(nome);
    ASSERT_NE(b, nullptr) << nome.toStdString();
    ASSERT_TRUE(b->isEnabled()) << nome.toStdString();
    b->click();
}

// The dialog is often never shown, so isVisible() would be false for all its children.
// isVisibleTo() tells instead whether the widget would appear if the dialog did. A name that is
// not found also gives false.
bool VisibileIn(const QWidget& f, const QString& nome)
{
    const auto* w = f.findChild<QWidget*>(nome);
    return w && w->isVisibleTo(&f);
}

// A label that is not found gives a null string, which compares equal to an empty one. Compare the
// result with a text that is not empty.
QString TestoEtichetta(const QWidget& f, const QString& nome)
{
    if (auto* l = f.findChild<QLabel*>(nome))
        return l->text();
    return QString();
}

} // namespace

// Follows one work from its creation to the deletion of its bills. The steps build on each other:
// the bills made by one block are the ones copied, numbered and deleted by the next, so moving a
// block changes the expected lists below it.
TEST(GestioneFile, LavoroNuovoEComputiConIlNumeroLibero)
{
    const QString radice = Radice("crea");
    frmApreFile f;
    f.Avvia(radice);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Apertura e Utilità Files"));
    // Not a work: the guidance instead of the bill list.
    EXPECT_FALSE(VisibileIn(f, "FGrid1"));
    EXPECT_TRUE(VisibileIn(f, "Text2"));
    EXPECT_TRUE(f.findChild<QPlainTextEdit*>("Text2")->toPlainText().startsWith("La cartella selezionata non è"));
    // Bill commands outside a work are refused.
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOK(2)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::SoloLavori);

    // Opens the panel for a new work. The folder shown in the tree, here the plain root folder, is
    // the place where the work will be made.
    PremePulsanteAttivo(f, "cmdAltri(0)");
    EXPECT_EQ(f.PannelloAperto(), frmApreFile::Pannello::NuovoLavoro);
    EXPECT_EQ(TestoEtichetta(f, "Label1(3)"), QStringLiteral("CREA in :"));
    EXPECT_EQ(TestoEtichetta(f, "Label1(6)"), radice + "/");
    auto* nome = f.findChild<QLineEdit*>("Text1");
    // Typed character by character, so the field can turn down single ones: the space and the
    // slash are dropped and "Scuola nuova/" becomes "Scuolanuova".
    DigitaCaratteri(nome, "Scuola nuova/");
    EXPECT_EQ(nome->text(), QStringLiteral("Scuolanuova"));
    f.findChild<QRadioButton*>("Option4(1)")->setChecked(true);
    // The characters dropped: the user is told what the work will be called.
    Prova().risposte.append(QMessageBox::Yes);
    PremePulsanteAttivo(f, "cmdOKnuovo(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), DomandaNomeLavoroCambiato("Scuolanuova", radice));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains("« Scuolanuova_vlm »"));
    // The suffix "_vlm" is added to the typed name. After the creation the manager has moved into
    // the new folder and closed the panel by itself.
    const QString lavoro = radice + "/Scuolanuova_vlm";
    EXPECT_EQ(f.Cartella(), lavoro);
    EXPECT_EQ(f.PannelloAperto(), frmApreFile::Pannello::Nessuno);
    // The currency has to reach both the global in memory and row 5 of "0_dgl", where it is
    // written with a digit in front: "2Lire".
    EXPECT_EQ(ValutaLavoro, QStringLiteral("Lire"));
    EXPECT_EQ(LeggeRigheProva(lavoro + "/0_dgl").value(5), QStringLiteral("2Lire"));
    // Shown at once, the empty work gets its first project.
    EXPECT_EQ(f.Computi(), QStringList({"Progetto01"}));
    EXPECT_TRUE(VisibileIn(f, "FGrid1"));
    EXPECT_EQ(f.ComputoSelezionato(), QStringLiteral("Progetto01"));
    EXPECT_EQ(TestoEtichetta(f, "Label2"), QStringLiteral("Ribasso non assegnato"));

    // The same name again is refused and the panel stays open with it.
    f.ImpostaCartella(radice);
    PremePulsanteAttivo(f, "cmdAltri(0)");
    // The field still holds the name of the work just made, so confirming at once is enough to
    // meet the duplicate.
    EXPECT_EQ(nome->text(), QStringLiteral("Scuolanuova"));
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOKnuovo(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::LavoroEsistente);
    EXPECT_EQ(f.PannelloAperto(), frmApreFile::Pannello::NuovoLavoro);
    // Leaves the panel without creating anything; the test then goes back into the work, since the
    // bill commands below are refused elsewhere.
    PremePulsanteAttivo(f, "cmdOKnuovo(1)");
    f.ImpostaCartella(lavoro);

    // An empty project.
    PremePulsanteAttivo(f, "cmdOK(2)");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Copia File"));
    // The proposed path is worked out before anything is written: with Progetto01 in the work, the
    // next project is Progetto02. The text of the option for an empty bill carries the same name.
    EXPECT_EQ(f.NuovoPercorso(), lavoro + "/Progetto02");
    EXPECT_EQ(f.findChild<QRadioButton*>("Option5(1)")->text(), QStringLiteral("Crea  \"Progetto02\"  vuoto."));
    f.findChild<QRadioButton*>("Option5(1)")->setChecked(true);
    PremePulsanteAttivo(f, "cmdCreaComputo(0)");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Apertura e Utilità Files"));
    EXPECT_EQ(f.Computi(), QStringList({"Progetto01", "Progetto02"}));
    EXPECT_EQ(f.ComputoSelezionato(), QStringLiteral("Progetto02"));

    // A variant with the content of Progetto01 and its companions.
    ScriveFileProva(lavoro + "/Progetto01_Prz", {"prezzi"});
    ASSERT_TRUE(f.SelezionaComputo("Progetto01"));
    PremePulsanteAttivo(f, "cmdOK(3)");
    EXPECT_EQ(TestoEtichetta(f, "Label4"), QStringLiteral("Progetto01"));
    // With a bill selected, copying its content is already the chosen option; the empty bill is
    // the one to ask for. The copy also brings up a message on the amounts, which needs the answer
    // queued next.
    EXPECT_TRUE(f.findChild<QRadioButton*>("Option5(0)")->isChecked());
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdCreaComputo(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::ImportiOrigine);
    EXPECT_EQ(f.Computi(), QStringList({"Progetto01", "Progetto02", "Variante01"}));
    // The copy is not byte for byte: one more CR LF follows the last byte of the source. The
    // companion must end with exactly one.
    EXPECT_EQ(LeggeByteProva(lavoro + "/Variante01"), LeggeByteProva(lavoro + "/Progetto01") + "\r\n");
    EXPECT_EQ(LeggeByteProva(lavoro + "/Variante01_Prz"), QByteArray("prezzi\r\n"));

    // Progress statements: the tree waits while the panel is open; each inherits the reference.
    PremePulsanteAttivo(f, "cmdOK(4)");
    // The tree is locked so that the destination cannot change under the open panel; it has to be
    // enabled again once the statement is made.
    EXPECT_FALSE(f.findChild<QWidget*>("GrigliaDIR")->isEnabled());
    f.findChild<QRadioButton*>("Option5(1)")->setChecked(true);
    // Each new statement shows the reference dialog, here left as it is.
    Prova().dialoghi.append([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmFissaRif"));
        return int(QDialog::Rejected);
    });
    PremePulsanteAttivo(f, "cmdCreaComputo(0)");
    EXPECT_TRUE(Prova().dialoghi.isEmpty());
    EXPECT_TRUE(f.findChild<QWidget*>("GrigliaDIR")->isEnabled());
    // Gives the first statement a reference chosen here, "0/Variante01". When SAL_02 shows the
    // same row 4, the value can only have been carried over from the statement before it.
    QStringList sal1 = LeggeRigheProva(lavoro + "/SAL_01");
    sal1[4] = QStringLiteral("0/Variante01");
    ScriveFileProva(lavoro + "/SAL_01", sal1);
    PremePulsanteAttivo(f, "cmdOK(4)");
    EXPECT_EQ(f.NuovoPercorso(), lavoro + "/SAL_02");
    f.findChild<QRadioButton*>("Option5(1)")->setChecked(true);
    Prova().dialoghi.append([](QDialog&) { return int(QDialog::Rejected); });
    PremePulsanteAttivo(f, "cmdCreaComputo(0)");
    EXPECT_EQ(LeggeRigheProva(lavoro + "/SAL_02").value(4), QStringLiteral("0/Variante01"));
    // The list goes by name, not by age: Variante01 was made before the statements and still comes
    // last.
    EXPECT_EQ(f.Computi(), QStringList({"Progetto01", "Progetto02", "SAL_01", "SAL_02", "Variante01"}));

    // Deletions: the reference project and a statement that is not the last are refused.
    f.SelezionaComputo("Progetto01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOK(5)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::RiferimentoNonEliminabile);
    f.SelezionaComputo("SAL_01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOK(5)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::SalNonUltimo);
    // A "No" keeps the bill; a "Yes" backs it up and deletes it.
    f.SelezionaComputo("Progetto02");
    // Assigned rather than appended, so this "No" is the only answer waiting when the question
    // comes up.
    Prova().risposte = {QMessageBox::No};
    PremePulsanteAttivo(f, "cmdOK(5)");
    EXPECT_TRUE(QFile::exists(lavoro + "/Progetto02"));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains(CartellaTemp()));
    f.SelezionaComputo("SAL_02");
    Prova().risposte = {QMessageBox::Yes};
    PremePulsanteAttivo(f, "cmdOK(5)");
    EXPECT_FALSE(QFile::exists(lavoro + "/SAL_02"));
    EXPECT_TRUE(QFile::exists(CartellaTemp() + "/SAL_02.bck"));
    EXPECT_EQ(f.Computi(), QStringList({"Progetto01", "Progetto02", "SAL_01", "Variante01"}));
    // The number left free is taken again.
    PremePulsanteAttivo(f, "cmdOK(4)");
    EXPECT_EQ(f.NuovoPercorso(), lavoro + "/SAL_02");
    // "NUOVO COMPUTO" waits for its own buttons: Esc does nothing, "ESCE" closes the panel.
    f.reject();
    EXPECT_EQ(f.PannelloAperto(), frmApreFile::Pannello::NuovoComputo);
    PremePulsanteAttivo(f, "cmdAnnulla");
    EXPECT_EQ(f.PannelloAperto(), frmApreFile::Pannello::Nessuno);
    // The path proposed above was only a proposal: leaving the panel must not create the file.
    EXPECT_FALSE(QFile::exists(lavoro + "/SAL_02"));
}

TEST(GestioneFile, ScelteDelComputoDaAprire)
{
    const QString lavoro = Radice("apre") + "/Scuola_Vlm";
    // Two proper bills and one file with a bill's name but no bill inside, for the refusal further
    // down.
    ScriveComputoConTestata(lavoro + "/Progetto01");
    ScriveComputoConTestata(lavoro + "/Variante01");
    ScriveFileProva(lavoro + "/Variante02", {"non un computo"});
    UltimaCartella = lavoro;

    // "A P R E": the path goes back in the mode word.
    auto sceglie = [](const QString& nome) {
        return [nome](QDialog& d) {
            auto& f = static_cast<frmApreFile&>(d);
            EXPECT_TRUE(f.SelezionaComputo(nome));
            f.findChild<QPushButton*>("cmdOK(1)")->click();
            return d.result();
        };
    };
    // The same global carries the request in and the answer out: it holds Modo::Apre before the
    // call and the chosen path after it. It must therefore be set again before each call.
    ModoScambio = Modo::Apre;
    Prova().dialoghi = {sceglie("Variante01")};
    MostraGestioneFile();
    EXPECT_EQ(ModoScambio, lavoro + "/Variante01");

    // A file that is not a bill is refused, and leaving without a choice answers "".
    ModoScambio = Modo::Apre;
    // The answer is queued inside the handler, before the click, since the message appears while
    // the click is still being handled. The refusal leaves the manager open, so a second button is
    // needed to close it.
    Prova().dialoghi = {[](QDialog& d) {
        auto& f = static_cast<frmApreFile&>(d);
        f.SelezionaComputo("Variante02");
        Prova().risposte.append(QMessageBox::Ok);
        f.findChild<QPushButton*>("cmdOK(1)")->click();
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::NonComputo);
        f.findChild<QPushButton*>("cmdAnnulla")->click();
        return d.result();
    }};
    MostraGestioneFile();
    EXPECT_EQ(ModoScambio, QString());
    // Any request left unserved is cleared, not just Modo::Apre; otherwise the caller could take
    // the mode word for a path.
    ModoScambio = Modo::ListaRecenti;
    // Closed unused, the manager leaves no request behind.
    Prova().dialoghi = {[](QDialog&) { return int(QDialog::Rejected); }};
    MostraGestioneFile();
    EXPECT_EQ(ModoScambio, QString());

    // Through the opener: the first bill opens as the editable one without a question; the
    // next one is asked for, and read-only it takes a slot of its own.
    auto apre = [] {
        ModoScambio = Modo::Apre;
        MostraGestioneFile();
        DomandeApertura domande;
        domande.modo = [](const QString& testo) { return DomandaModoApertura(testo); };
        const EsitoApertura esito = ApreComputo(ModoScambio, domande);
        EXPECT_TRUE(esito.aperto) << (esito.messaggi.isEmpty() ? std::string()
                                                               : esito.messaggi.first().testo.toStdString());
        return esito.percorso;
    };
    Prova().dialoghi = {sceglie("Progetto01")};
    EXPECT_EQ(apre(), lavoro + "/Progetto01");
    EXPECT_EQ(SlotCorrente, 1);
    // Two handlers, used in this order: the manager first, then the question on how to open. The
    // first opening queued only one, because no question is expected while no other bill is open
    // for editing.
    Prova().dialoghi = {sceglie("Variante01"), [](QDialog& d) {
                            EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
                            d.findChild<QRadioButton*>("Option1(1)")->setChecked(true);
                            return int(QDialog::Accepted);
                        }};
    EXPECT_EQ(apre(), lavoro + "/Variante01");
    EXPECT_EQ(SlotCorrente, 2);
    EXPECT_EQ(DidascaliaComputo(2), lavoro + "/Variante01" + SuffissoSoloLettura);

    // The bill open read-only and the editable one cannot be deleted.
    frmApreFile f;
    f.Avvia(lavoro);
    f.SelezionaComputo("Variante01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOK(5)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::ApertoNonEliminabile);
    EXPECT_TRUE(QFile::exists(lavoro + "/Variante01"));
}

TEST(GestioneFile, InvioSulComputoLoApreComeIlDoppioClic)
{
    const QString lavoro = Radice("invio") + "/Scuola_Vlm";
    ScriveComputoConTestata(lavoro + "/Progetto01");
    ScriveComputoConTestata(lavoro + "/Variante01");
    UltimaCartella = lavoro;
    // Each way of opening the selected bill from the list, keys and mouse alike.
    const std::function<void(QTableWidget*)> modi[] = {
        [](QTableWidget* g) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(g, &e);
        },
        [](QTableWidget* g) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
            QApplication::sendEvent(g, &e);
        },
        [](QTableWidget* g) { emit g->cellDoubleClicked(g->currentRow(), 1); },
    };
    // Only names the case in a failure message: 0 is Return, 1 the keypad's Enter, 2 the double
    // click.
    int i = 0;
    for (const auto& apre : modi) {
        ModoScambio = Modo::Apre;
        // Capturing by reference is enough here: the handler runs inside MostraGestioneFile(),
        // before the loop moves on to the next way.
        Prova().dialoghi = {[&apre](QDialog& d) {
            auto& f = static_cast<frmApreFile&>(d);
            EXPECT_TRUE(f.SelezionaComputo("Variante01"));
            auto* griglia = f.findChild<QTableWidget*>("FGrid1");
            griglia->setFocus();
            apre(griglia);
            return d.result();
        }};
        MostraGestioneFile();
        EXPECT_EQ(ModoScambio, lavoro + "/Variante01") << i;
        ++i;
    }
}

// The two bills are written alike and differ only in the "_Prz" companion, which Variante01 alone
// has. That is why the first choice is answered with a message and an empty path, and the second
// is accepted.
TEST(GestioneFile, CopiaDaPerICapitoli)
{
    const QString lavoro = Radice("copiada") + "/Scuola_Vlm";
    ScriveComputoConTestata(lavoro + "/Progetto01");
    ScriveComputoConTestata(lavoro + "/Variante01");
    ScriveFileProva(lavoro + "/Variante01_Prz", {"p"});
    UltimaCartella = lavoro;
    // Set by hand because no bill is opened in this test, while the chosen path is later looked up
    // under index 1 of ComputiRiferimento.
    SlotCorrente = 1;
    auto prende = [](const QString& nome) {
        return [nome](QDialog& d) {
            auto& f = static_cast<frmApreFile&>(d);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Copia da ..."));
            EXPECT_TRUE(VisibileIn(f, "cmdCopiaDa"));
            EXPECT_FALSE(VisibileIn(f, "cmdOK(1)"));
            f.SelezionaComputo(nome);
            f.findChild<QPushButton*>("cmdCopiaDa")->click();
            return d.result();
        };
    };
    Prova().risposte.append(QMessageBox::Ok);
    Prova().dialoghi = {prende("Progetto01")};
    EXPECT_EQ(ScegliComputoCopiaDa(), QString());
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::CopiaDaVuoto);
    Prova().dialoghi = {prende("Variante01")};
    EXPECT_EQ(ScegliComputoCopiaDa(), lavoro + "/Variante01");
    EXPECT_EQ(ComputiRiferimento(1, 1), lavoro + "/Variante01");
}

TEST(GestioneFile, CopiaDeiComputiInUnAltroLavoro)
{
    const QString radice = Radice("copia");
    const QString lavoro = radice + "/Scuola_Vlm";
    ScriveComputoConTestata(lavoro + "/Progetto01");
    // Three statements in a row, all referring to Progetto01. Each companion contains the name of
    // its own bill, so a mix-up during the copy would show in the content.
    for (const char* n : {"SAL_01", "SAL_02", "SAL_03"}) {
        ScriveComputoConTestata(lavoro + "/" + n, "01/01/2008" + QString(Segno::Separatore1), "0/Progetto01");
        ScriveFileProva(lavoro + "/" + n + "_Prz", {n});
    }
    ScriveFileProva(lavoro + "/0_Ine", {"interni"});
    frmApreFile f;
    f.Avvia(lavoro);
    PremePulsanteAttivo(f, "cmdAltri(3)");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Copia Computi"));
    EXPECT_EQ(TestoEtichetta(f, "Label1(8)"), "Copia da : " + lavoro + "/");
    EXPECT_EQ(TestoEtichetta(f, "Label1(3)"), QStringLiteral("IN :"));
    EXPECT_FALSE(VisibileIn(f, "Option4(0)"));
    EXPECT_FALSE(VisibileIn(f, "FGrid1"));
    auto* lista = f.findChild<QListWidget*>("File3");
    ASSERT_TRUE(VisibileIn(f, "File3"));
    // Progetto01 and the three statements. The companions and "0_Ine" are on disk too but are not
    // offered, which puts SAL_03 at index 3.
    ASSERT_EQ(lista->count(), 4);
    // Choosing a folder in the tree only sets the destination; the list keeps the source work.
    f.ImpostaCartella(radice);
    EXPECT_EQ(TestoEtichetta(f, "Label1(6)"), radice + "/");
    EXPECT_EQ(lista->count(), 4);

    // The checks come in a fixed order: the missing name is reported first, and only with a name
    // given does the manager ask for at least one bill.
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOKnuovo(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::NomeCartellaCopia);
    f.findChild<QLineEdit*>("Text1")->setText("Copia");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdOKnuovo(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::NessunComputo);
    lista->item(3)->setSelected(true); // SAL_03 only
    PremePulsanteAttivo(f, "cmdOKnuovo(0)");
    const QString copia = radice + "/Copia_Vlm";
    EXPECT_EQ(f.Cartella(), copia);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Apertura e Utilità Files"));
    // Only SAL_03 was selected, yet the statements before it come along, so the copied series has
    // no gaps. Progetto01 stays behind even though they refer to it.
    EXPECT_EQ(f.Computi(), QStringList({"SAL_01", "SAL_02", "SAL_03"}));
    EXPECT_EQ(LeggeRigheProva(copia + "/SAL_02_Prz"), QStringList({"SAL_02"}));
    // The file of the work changes name on the way: "0_Ine" in the source is read here as "0_In1",
    // with the same content.
    EXPECT_EQ(LeggeRigheProva(copia + "/0_In1"), QStringList({"interni"}));
}

TEST(GestioneFile, AnnotazioneDataImportiEVista)
{
    const QString lavoro = Radice("annota") + "/Scuola_Vlm";
    // The title row has three title signs, then a fourth with the digit 3 in front of the
    // annotation. The user sees only "Scuola"; sign and digit must survive the editing.
    ScriveComputoConTestata(lavoro + "/Progetto01", "05/03/2008" + QString(Segno::Separatore1) + "2", "0",
                            QString(3, Segno::Titolo) + Segno::Titolo + "3Scuola");
    ScriveComputoConTestata(lavoro + "/Variante01", "05/03/2008" + QString(Segno::Separatore1) + "2", "200/Progetto01",
                            QString(3, Segno::Titolo) + QString(Parola::AnnotazionePwe));
    // The bar opens the date row of both statements. SAL_01 also has two amounts after the date,
    // separated by tabs, and this marks its certificate as issued; SAL_02 has the date alone and
    // can still be changed.
    ScriveComputoConTestata(lavoro + "/SAL_01", "|05/03/2008\t1500\t1350" + QString(Segno::Separatore1) + "2",
                            "0/Progetto01");
    ScriveComputoConTestata(lavoro + "/SAL_02", "|06/03/2008" + QString(Segno::Separatore1) + "2", "0/Progetto01");
    ScriveFileProva(lavoro + "/0_dgl", {"\"Progetto01/\"", "\"/\"", "\"-10\""});
    frmApreFile f;
    // Queued before Avvia(), because the message on the damaged file comes up while the folder is
    // being loaded.
    Prova().risposte.append(QMessageBox::Ok);
    f.Avvia(lavoro);
    // A damaged "0_dgl" is told once and kept; the list goes on with the defaults.
    EXPECT_TRUE(Prova().UltimoMessaggio().contains("0_Dgl"));
    EXPECT_EQ(LeggeRigheProva(lavoro + "/0_dgl").size(), 3);
    f.MostraCartella();
    EXPECT_EQ(Prova().messaggi.size(), 1);
    // A file with its full set of rows replaces the one cut off after the third. Row 2 holds the
    // reduction, "-10", which the label shows as -10% once the folder is read again; row 5 is the
    // currency, as in a new work.
    ScriveFileProva(lavoro + "/0_dgl",
                    {"\"Progetto01/\"",
                     "\"/\"",
                     "\"-10\"",
                     QString(Segno::Separatore1) + Segno::Separatore2 + Segno::Separatore1 + Segno::Separatore2
                         + Segno::Separatore1 + Segno::Separatore2,
                     "\"\"",
                     "2Euro",
                     QString(Segno::Separatore1) + Segno::Separatore2,
                     " 0 ",
                     " 1 ",
                     "",
                     " 1 ",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "\"\",\"\",\"\"",
                     "\"\",\"\"",
                     "\"\"",
                     "\"\"",
                     "\"\"",
                     "\"00/00/000000/00/0000\"",
                     "\"\",\"\",\"\",\"\",\"\",\"\"",
                     "",
                     "",
                     QString(Segno::Separatore1) + "0000"});
    f.MostraCartella();
    EXPECT_EQ(TestoEtichetta(f, "Label2"), QStringLiteral("Ribasso Contrattuale= -10%"));

    // The annotation through the input dialog; the hidden pair stays.
    f.SelezionaComputo("Progetto01");
    // The limit of 40 characters must appear once and at the end of the prompt; the count catches
    // a sentence added twice.
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_TRUE(d.findChild<QLabel*>("Label1")->text().endsWith("\n\nSono consentiti al più 40 caratteri"));
        EXPECT_EQ(d.findChild<QLabel*>("Label1")->text().count("Sono consentiti"), 1);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtEdit(3)")->text(), QStringLiteral("Scuola"));
        d.findChild<QLineEdit*>("txtEdit(3)")->setText("Scuola media");
        d.findChild<QPushButton*>("Command1(0)")->click();
        return d.result();
    }};
    PremePulsanteAttivo(f, "cmdNome");
    EXPECT_EQ(LeggeRigheProva(lavoro + "/Progetto01").value(5),
              QString(3, Segno::Titolo) + Segno::Titolo + "3Scuola media");
    // The list has to follow the file at once, without the folder being chosen again.
    EXPECT_EQ(f.RigheComputi().at(0).annotazione, QStringLiteral("Scuola media"));
    f.SelezionaComputo("Variante01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdNome");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::AnnotazionePwe);
    f.SelezionaComputo("SAL_01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdNome");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::AnnotazioneSal);

    // The date: refused once the certificate is issued; a statement in progress keeps its bar.
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdData");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::DataSalCertificato);
    f.SelezionaComputo("SAL_02");
    Prova().dialoghi = {[](QDialog& d) {
        // The calendar opens on the date of the bill, without the bar that precedes it in the
        // file. When the new date is written, bar, separator and what follows must be as before.
        auto& c = static_cast<frmCalendario&>(d);
        EXPECT_EQ(c.Data(), QStringLiteral("06/03/2008"));
        c.ImpostaData("07/04/2009");
        return int(QDialog::Accepted);
    }};
    PremePulsanteAttivo(f, "cmdData");
    EXPECT_EQ(LeggeRigheProva(lavoro + "/SAL_02").value(0), "|07/04/2009" + QString(Segno::Separatore1) + "2");
    // Index 2 because the rows go by name: Progetto01, SAL_01, SAL_02, Variante01.
    EXPECT_EQ(f.RigheComputi().at(2).data, QStringLiteral("07/04/2009"));

    // Net amounts.
    f.SelezionaComputo("Progetto01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdImporti");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::NettiProgetto);
    f.SelezionaComputo("Variante01");
    Prova().risposte.append(QMessageBox::Ok);
    PremePulsanteAttivo(f, "cmdImporti");
    // Both figures come from the files above: row 3 gives 1000, row 4 gives 200 and the reduction
    // is 10%. So 1000 - 200 = 800 becomes 720,00, and 200 becomes 180,00.
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::NettiComputo.arg("Variante01", "720,00", "180,00"));

    // Viewing opens the text viewer on the bill's rows.
    Prova().dialoghi = {[](QDialog& d) { return int(QDialog::Accepted); }};
    PremePulsanteAttivo(f, "cmdHelp(2)");
    EXPECT_EQ(Prova().dialoghiMostrati.last(), QStringLiteral("frmSoloHelp"));

    // The pop-up menu of a row runs the same commands.
    Prova().risposte.append(QMessageBox::Ok);
    f.findChild<QAction*>("mnuAltri(3)")->trigger();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::NettiComputo.arg("Variante01", "720,00", "180,00"));
}

TEST(GestioneFile, NavigareRendeScrivibiliSoloIFileDelLavoro)
{
    const QString radice = Radice("naviga");
    const QString lavoro = radice + "/Ponte_vlm";
    ScriveComputoConTestata(lavoro + "/Progetto01");
    ScriveFileProva(lavoro + "/AttiDefinitivi/Atto.rtf", {"{\\rtf1 }"});
    // Owner and group may read and nobody may write, so a write bit found later was added by the
    // manager.
    const QFile::Permissions sola = QFile::ReadOwner | QFile::ReadGroup;
    QFile::setPermissions(lavoro + "/Progetto01", sola);
    QFile::setPermissions(lavoro + "/AttiDefinitivi/Atto.rtf", sola);
    QDir().mkpath(radice + "/Vuoto_vlm");

    frmApreFile f;
    f.Avvia(lavoro);
    // Goes out to the parent and back, so the work is also shown by navigation and not just at the
    // start; the checks below cover the result of both.
    f.ImpostaCartella(radice);
    f.ImpostaCartella(lavoro);
    // The bits the files keep (the "User" ones only tell what this process may do): showing
    // the work makes its bills and definitive documents writable, and changes nothing else.
    const QFile::Permissions utente = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(lavoro + "/Progetto01") & ~utente, sola | QFile::WriteOwner);
    EXPECT_EQ(QFile::permissions(lavoro + "/AttiDefinitivi/Atto.rtf") & ~utente, sola | QFile::WriteOwner);
    EXPECT_FALSE(QFile::exists(radice + "/zarvidoprova"));

    // The tree: root to the folder, then its sub-folders; work folders in yellow.
    auto* albero = f.findChild<QTableWidget*>("GrigliaDIR");
    f.ImpostaCartella(radice);
    // Counted after the move to the root folder, since the rows depend on the folder shown. Its
    // sub-folders close the list in order of name, so the last two rows are Ponte_vlm and
    // Vuoto_vlm.
    const int righe = albero->rowCount();
    EXPECT_EQ(albero->item(righe - 1, 1)->text().trimmed(), QStringLiteral("Vuoto_vlm"));
    EXPECT_EQ(albero->item(righe - 2, 1)->text().trimmed(), QStringLiteral("Ponte_vlm"));
    EXPECT_EQ(albero->item(righe - 2, 1)->background().color(), QColor(255, 255, 0));
    // A click on a work row shows that work; its first bill is made when it has none.
    albero->cellClicked(righe - 1, 1);
    EXPECT_EQ(f.Cartella(), radice + "/Vuoto_vlm");
    EXPECT_EQ(f.Computi(), QStringList({"Progetto01"}));
    // A click on the root row goes up to it.
    f.findChild<QTableWidget*>("GrigliaDIR")->cellClicked(0, 1);
    EXPECT_EQ(f.Cartella(), QStringLiteral("/"));

    // Root can write whatever the permission bits say, so the refusal could not be provoked and
    // the block is skipped.
    if (geteuid() != 0) {
        // A work that cannot be written: commands stop at the write check.
        f.ImpostaCartella(lavoro);
        QFile::setPermissions(lavoro, QFile::ReadOwner | QFile::ExeOwner);
        Prova().risposte.append(QMessageBox::Ok);
        PremePulsanteAttivo(f, "cmdOK(2)");
        EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::SoloLettura);
        // Gives the write permission back; without it the next run could not remove the files in
        // this folder and would not start from an empty one.
        QFile::setPermissions(lavoro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(GestioneFile, Preferiti)
{
    // The favourites live in the settings and outlast a run. They are cleared so that the first
    // one added here is sure to become "Preferiti1".
    CancellaImpostazione("Velmiran", "Preferiti");
    const QString radice = Radice("preferiti");
    const QString a = radice + "/A_vlm";
    const QString b = radice + "/B_Vlm";
    ScriveComputoConTestata(a + "/Progetto01");
    ScriveComputoConTestata(b + "/Progetto01");
    frmApreFile f;
    f.Avvia(radice);
    Prova().risposte.append(QMessageBox::Ok);
    // With 1 the current folder is added and the list opens; with 2, used further down, the list
    // opens as it is. A folder that is not a work is refused before the list is shown.
    f.GestionePreferiti(1);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::PreferitoSoloLavori);
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());

    f.ImpostaCartella(a);
    Prova().dialoghi = {[&](QDialog& d) {
        auto* lista = d.findChild<QListWidget*>("List1");
        EXPECT_EQ(lista->count(), 1);
        EXPECT_EQ(lista->item(0)->text(), a);
        d.findChild<QPushButton*>("cmdOK")->click();
        return d.result();
    }};
    f.GestionePreferiti(1);
    EXPECT_EQ(LeggeImpostazione("Velmiran", "Preferiti", "Preferiti1"), a);
    ASSERT_NE(f.MenuPreferiti()->findChild<QAction*>("mnuPref(1)"), nullptr);
    Prova().risposte.append(QMessageBox::Ok);
    f.GestionePreferiti(1);
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::PreferitoPresente);

    // Added at the top, moved down, confirmed: the store follows the new order.
    f.ImpostaCartella(b);
    Prova().dialoghi = {[&](QDialog& d) {
        auto& g = static_cast<frmGestPreferiti&>(d);
        // The new favourite enters at the top and is selected. Moving it down turns {b, a} into
        // {a, b} and the selection goes with it, from row 0 to row 1.
        EXPECT_EQ(g.Lista(), QStringList({b, a}));
        g.findChild<QPushButton*>("cmdSuGiu(1)")->click();
        EXPECT_EQ(g.Selezione(), 1);
        g.findChild<QPushButton*>("cmdOK")->click();
        return d.result();
    }};
    f.GestionePreferiti(1);
    EXPECT_EQ(CartellePreferite("Velmiran"), QStringList({a, b}));
    // Sorted because the order in which the settings return their keys is not what is tested.
    // There must be exactly two: a key left over from the old order would show here.
    QStringList chiavi = ChiaviImpostazione("Velmiran", "Preferiti");
    chiavi.sort();
    EXPECT_EQ(chiavi, QStringList({"Preferiti1", "Preferiti2"}));
    EXPECT_EQ(f.Cartella(), b); // the selected favourite is shown

    // Changes then "Annulla": store, menu and folder stay as they were.
    Prova().dialoghi = {[&](QDialog& d) {
        auto& g = static_cast<frmGestPreferiti&>(d);
        // Row 0 is now the first folder, after the move confirmed above. Removing it touches only
        // the list of the dialog; the settings are written on "OK" alone.
        g.findChild<QListWidget*>("List1")->setCurrentRow(0);
        EXPECT_EQ(g.Cartella(), a);
        g.findChild<QPushButton*>("cmdRimuove")->click();
        EXPECT_EQ(g.Lista(), QStringList({b}));
        g.findChild<QPushButton*>("cmdAnnulla")->click();
        EXPECT_TRUE(g.findChild<QLabel*>("Label1")->text().isEmpty());
        return d.result();
    }};
    f.GestionePreferiti(2);
    EXPECT_EQ(CartellePreferite("Velmiran"), QStringList({a, b}));
    EXPECT_EQ(f.Cartella(), b);

    // A favourite from the menu; one whose folder is gone gets the message.
    f.MenuPreferiti()->findChild<QAction*>("mnuPref(1)")->trigger();
    EXPECT_EQ(f.Cartella(), a);
    // The folder goes but its entry stays in the menu, so the choice can still be made. It ends in
    // the message and the manager keeps showing the folder it had.
    QDir(b).removeRecursively();
    Prova().risposte.append(QMessageBox::Ok);
    f.MenuPreferiti()->findChild<QAction*>("mnuPref(2)")->trigger();
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiGestioneFile::PreferitoNonTrovato);
    EXPECT_EQ(f.Cartella(), a);
}
