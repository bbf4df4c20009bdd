// The chapter editor driven offscreen through its controls, over a bill read from its file; the
// rebuilt bill read back.

#include "SupportoCapitoli.h"
#include "chapters/CapitoliComputo.h"
#include "chapters/finestre/frmCapitoli.h"
#include "chapters/TestiCapitoli.h"
#include "chapters/finestre/frmCapitoli.h"
#include "chapters/finestre/frmDaFile.h"
#include "core/Cartelle.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmGuida.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/RiscriveComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ProvaCapitoli;
using namespace ColCapitoli;

namespace {

// Sends one key press per character straight to the widget, so focus isn't needed. The key code
// can be 0 because a line edit inserts the text of the event. sendEvent returns once the press is
// handled, so the table can be read right after.
void DigitaCapitoli(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &premuto);
    }
}

// Everything is selected first, so that one Backspace empties the box instead of taking a single
// character.
void CancellaCapitoli(QLineEdit* w)
{
    w->selectAll();
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(w, &premuto);
}

// Buttons of a group carry their index in the object name, as in "cmdMove(2)". A name that isn't
// found is reported with its text.
QPushButton* PulsanteCapitoli(QWidget& f, const QString& nome)
{
    auto* p = f.findChild<QPushButton*>(nome);
    EXPECT_NE(p, nullptr) << nome.toStdString();
    return p;
}

// Looks through the rows above the closing one and returns the first with that title, or -1. Cells
// hold titles with their indentation, hence the trimming.
int RigaCapitoli(const TabellaCapitoli& t, const QString& titolo)
{
    for (int r = 1; r < t.Chiusura(); ++r) {
        if (t.Cella(r, Titolo).trimmed() == titolo)
            return r;
    }
    return -1;
}

// The editor over a bill opened from its file, handing its table to the bill's rebuild.
struct EditorProva {
    explicit EditorProva(const QString& percorso, bool sal = false, const QString& riferimento = QString())
        : computo(percorso)
    {
        // Set before DatiDelComputo reads the engine below, so that the table is built for a
        // progress bill or a plain one.
        computo.motore->ctx.numeroSal = sal ? 1 : 0;
        CollegamentiCapitoli c;
        c.percorso = percorso;
        c.riferimento = riferimento;
        // Stands in for the worksheet: it rebuilds the open bill, passes the messages on and tells
        // the window whether the rebuild was done. The count goes up before the rebuild, so a
        // failed attempt counts too.
        c.consegna = [this](const QList<RigaTabellaCapitoli>& tabella, const QList<CapitoloDaComputo>& presi,
                            Messaggi& messaggi) {
            ++consegne;
            const EsitoRiscrittura esito = RiscriveComputo(*computo.motore, tabella, presi);
            messaggi << esito.messaggi;
            return esito.eseguita;
        };
        // altro is read when the button is clicked, not now, so a test can set it after building
        // the editor. Left empty, it means that no bill was chosen.
        c.scegliComputo = [this](QWidget*) { return altro; };
        finestra.Carica(DatiDelComputo(*computo.motore, false, false), c);
    }
    // A click on the cell, then the text typed over the old one.
    void Scrive(int riga, int colonna, const QString& testo)
    {
        // The click comes first because it moves the one edit box to the wanted cell. With an
        // empty text the cell is just cleared, as the test does with the title of Strutture.
        finestra.FGrid1_Click(riga, colonna);
        auto* casella = finestra.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        CancellaCapitoli(casella);
        DigitaCapitoli(casella, testo);
    }
    // click() runs the handler before returning, so any answers or dialog scripts must be queued
    // in Prova() beforehand. On a disabled button it does nothing.
    void Clic(const QString& pulsante) { PulsanteCapitoli(finestra, pulsante)->click(); }
    TabellaCapitoli& T() { return finestra.Tabella(); }

    // Declared before the window, so it is destroyed after it. The callbacks hold this object's
    // address, so an EditorProva must stay where it was built.
    ComputoAperto computo;
    frmCapitoli finestra;
    QString altro;
    int consegne = 0;
};

} // namespace

// Goes through a whole editing session, then checks the rebuilt bill in memory, after a
// recalculation and after saving and reopening.
TEST(FrmCapitoli, RinominaInserisceSpostaEliminaEConferma)
{
    using namespace MessaggiCapitoli;
    const QString percorso = CartellaProva() + QStringLiteral("/Finestra_Vlm/Progetto01");
    const double totale = ScriveComputoFile(percorso, CapitoliProva());
    EditorProva e(percorso);
    EXPECT_EQ(e.finestra.windowTitle(), DidascaliaFinestra + percorso);
    auto* griglia = e.finestra.findChild<QWidget*>(QStringLiteral("FGrid1"));
    ASSERT_NE(griglia, nullptr);

    // Renamed by typing over the title: the box shows the title without its indentation.
    e.finestra.FGrid1_Click(RigaCapitoli(e.T(), "Prato"), Titolo);
    auto* casella = e.finestra.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
    EXPECT_EQ(casella->text(), "Prato");
    EXPECT_FALSE(casella->isReadOnly());
    // The text ends with the mark that separates title and code in the bill's file. It must not
    // reach the cell, where the check below expects only the indentation and the words.
    e.Scrive(RigaCapitoli(e.T(), "Prato"), Titolo, "Prato e siepi" + QString(Segno::FineTitolo));
    EXPECT_EQ(e.T().Cella(RigaCapitoli(e.T(), "Prato e siepi"), Titolo),
              TabellaCapitoli::RientroCapitolo + "Prato e siepi");
    // A code only where a lump sum names it: the box goes to the title.
    e.finestra.FGrid1_Click(RigaCapitoli(e.T(), "Muri"), Codice);
    EXPECT_EQ(e.T().colonna, Titolo);

    // A new chapter at the end, titled as typed.
    e.finestra.FGrid1_Click(e.T().Chiusura(), Titolo);
    // The closing row can be clicked but not typed in. The new chapter is added from there.
    EXPECT_TRUE(casella->isReadOnly());
    e.Clic("cmdAggiunge(2)");
    const int nuovo = e.T().riga;
    // An empty source tells that the row has no chapter in the bill to take items from. The
    // rebuild therefore gives "Irrigazione:" with nothing after it.
    EXPECT_EQ(e.T().Cella(nuovo, Sorgente), "");
    // Typed without a click, since adding the row has already moved the box onto it.
    DigitaCapitoli(casella, "Irrigazione");
    EXPECT_EQ(e.T().Cella(nuovo, Titolo).trimmed(), "Irrigazione");

    // Scavi down to the end, past Irrigazione.
    e.finestra.FGrid1_Click(RigaCapitoli(e.T(), "Scavi"), Titolo);
    for (int i = 0; i < 12; ++i)
        e.Clic("cmdMove(2)");
    EXPECT_EQ(e.T().Cella(e.T().UltimaStruttura(), Titolo).trimmed(), "Scavi");

    // The sub-group Finiture with its chapter.
    e.finestra.FGrid1_Click(RigaCapitoli(e.T(), "Finiture"), Titolo);
    // The answers are used in the order of the questions. Yes is for the deletion just below, Ok
    // for the refusal that the first O.K. brings.
    Prova().risposte = {QMessageBox::Yes, QMessageBox::Ok};
    e.Clic("cmdElimina(1)");
    EXPECT_EQ(RigaCapitoli(e.T(), "Intonaci"), -1);

    // O.K. refuses the single titled sub-group; with its title gone the bill is rebuilt.
    e.Clic("cmdOK");
    EXPECT_EQ(e.consegne, 0);
    e.Scrive(RigaCapitoli(e.T(), "Strutture"), Titolo, QString());
    e.Clic("cmdOK");
    // The deletion and the first O.K. account for both messages, so the second O.K. went through
    // without saying anything.
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi.at(0).testo, RimuoveContenuto.arg("Sotto Gruppo"));
    EXPECT_EQ(Prova().messaggi.at(1).testo, UnicoSottogruppo.arg(1) + Acapo + ConsiglioCancellare);
    EXPECT_EQ(e.consegne, 1);
    EXPECT_TRUE(e.finestra.Confermato());
    EXPECT_EQ(e.finestra.result(), QDialog::Accepted);

    // Scavi has moved from first to last and A.2 still refers to A.1; D.2 likewise still finds B.1
    // in another chapter. References must follow the items and not their old positions.
    EXPECT_EQ(Struttura(e.computo.foglio),
              (QStringList{"Fondazioni: B.1 B.2(ex)", "Prato e siepi: D.1 D.2(rif B.1)", "Muri: E.1",
                           "Irrigazione:", "Scavi: A.1 A.2(rif A.1)"}));
    EXPECT_EQ(e.computo.foglio.CapitoloAttivo, 5); // Scavi, the chapter marked when the editor opened
    // The 33 are the amount of Intonaci, the only chapter deleted. Renaming, moving and adding an
    // empty chapter leave the total alone.
    EXPECT_DOUBLE_EQ(ImportiComputo(1), totale - 33);
    const QStringList dopo = Fotografia(e.computo.foglio);
    // Recalculating everything must change nothing, which shows that the rebuild left its figures
    // already up to date.
    e.computo.motore->RicalcolaSub(0, false);
    EXPECT_EQ(Fotografia(e.computo.foglio), dopo);
    QString errore;
    ASSERT_TRUE(SalvaComputo(e.computo.foglio, 1, percorso, &errore)) << errore.toStdString();
    ComputoAperto riletto(percorso);
    EXPECT_EQ(Fotografia(riletto.foglio), dopo);
}

TEST(FrmCapitoli, CapitoliDaUnAltroComputo)
{
    const QString percorso = CartellaProva() + QStringLiteral("/Presa_Vlm/Progetto01");
    ScriveComputoFile(percorso, CapitoliProva());
    const QString altro = CartellaProva() + QStringLiteral("/Presa_Vlm/Variante01");
    // Z.2 has no measures of its own and refers to Z.1. Demolizioni is first in this bill but ends
    // up seventh in the other, so the reference has to be adjusted along the way.
    ScriveComputoFile(altro,
                      {{Testata("Altro/Capitoli/Demolizioni"), {{"Z.1", {3}, 4}, {"Z.2", {}, 1, "T1", 1, 1}}},
                       {Testata("Altro/Capitoli/Ponteggi", "010102"), {{"Z.3", {2}, 9}}}});
    EditorProva e(percorso);
    e.altro = altro;
    // The chooser marks its second chapter and confirms.
    QStringList titoli;
    // Runs while Clic is waiting on the dialog. The cast to a reference throws if a different
    // window opens, so a wrong dialog can't pass unnoticed.
    Prova().dialoghi << [&](QDialog& d) {
        auto& scelta = dynamic_cast<frmDaFile&>(d);
        for (const CapitoloDaFile& c : scelta.Computo().capitoli)
            titoli << c.titolo;
        // The chapters start at row 2 of the chooser, so row 3 is the second, Ponteggi.
        scelta.FGrid1_Click(3, 1);
        scelta.cmdOK_Click();
        return d.result();
    };
    e.Clic("Command1");
    EXPECT_EQ(titoli, (QStringList{"Demolizioni", "Ponteggi"}));
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{"frmDaFile"});
    // The bill has five chapters and the file read adds two, so Ponteggi, second of those, has
    // place 5 + 2 = 7. The second reading starts after them, and Demolizioni gets 5 + 2 + 1 = 8.
    EXPECT_EQ(Descrive(e.T()).last(), "C02M:Ponteggi(7)");
    // A second bill in the same editing: its chapters take the next places.
    Prova().dialoghi << [](QDialog& d) {
        auto& scelta = dynamic_cast<frmDaFile&>(d);
        scelta.FGrid1_Click(2, 1);
        scelta.cmdOK_Click();
        return d.result();
    };
    e.Clic("Command1");
    EXPECT_EQ(Descrive(e.T()).last(), "C03M:Demolizioni(8)");
    // Both readings keep all the chapters of the file, 2 + 2, although only one was marked each
    // time. The places in the table count on the unmarked ones too.
    ASSERT_EQ(e.finestra.CapitoliPresi().size(), 4);
    e.Clic("cmdOK");
    EXPECT_EQ(e.consegne, 1);
    EXPECT_EQ(Struttura(e.computo.foglio).mid(5), (QStringList{"Ponteggi: Z.3", "Demolizioni: Z.1 Z.2(rif Z.1)"}));

    // Nothing chosen: told so, nothing read.
    EditorProva vuoto(percorso);
    Prova().risposte = {QMessageBox::Ok};
    vuoto.Clic("Command1");
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCapitoli::NessunComputo);
    EXPECT_TRUE(vuoto.finestra.CapitoliPresi().isEmpty());
}

// The chapter of the lump-sum parts can be hidden from the table. Confirming without it asks
// first, and only Yes rebuilds the bill and deletes the archive.
TEST(FrmCapitoli, CapitoloDeiCorpiDOperaDelSal)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Sal_Vlm/");
    const QString percorso = cartella + QStringLiteral("SAL_01");
    QList<CapitoloFile> capitoli = {{Testata("Scavi"), {{"A.1", {2}, 10}}},
                                    {Testata("Fondazioni", "010102"), {{"B.1", {3}, 20}}}};
    capitoli << CapitoloFile{QStringLiteral("LAVORI A CORPO") + Segno::FineTitolo + "020101", {{"K.1", {1}, 500}}};
    ScriveComputoFile(percorso, capitoli);
    // The archive lies beside the progress bill but takes its name from the reference bill, which
    // is why the editor is given "Progetto01".
    ScriveFileProva(cartella + QStringLiteral("Progetto01_CdO"), {QStringLiteral("{\\rtf1 }")});

    // Confirmed without it after the question: the rebuild goes, then the archive of the parts.
    for (const bool si : {false, true}) {
        // No goes first because it leaves the archive in place, while Yes deletes it. The rebuild
        // is never saved, so the second round again opens a bill with three chapters.
        SCOPED_TRACE(si ? "Sì" : "No");
        EditorProva e(percorso, true, QStringLiteral("Progetto01"));
        EXPECT_TRUE(e.T().specialeMostrato);
        EXPECT_FALSE(PulsanteCapitoli(e.finestra, "Command3(0)")->isEnabled());
        e.Clic("Command3(1)");
        EXPECT_FALSE(e.T().specialeMostrato);
        EXPECT_TRUE(PulsanteCapitoli(e.finestra, "Command3(0)")->isEnabled());
        Prova().risposte = {si ? QMessageBox::Yes : QMessageBox::No};
        e.Clic("cmdOK");
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCapitoli::EliminaCapitoloCorpi);
        EXPECT_EQ(e.consegne, si ? 1 : 0);
        EXPECT_EQ(QFile::exists(cartella + QStringLiteral("Progetto01_CdO")), !si);
        EXPECT_EQ(NumeroCapitoli(e.computo.foglio), si ? 2 : 3);
        // The message list outlives the editor, so without this the second round could find the
        // question of the first.
        Prova().messaggi.clear();
    }
}

TEST(FrmCapitoli, Somme)
{
    const QString percorso = CartellaProva() + QStringLiteral("/Somme_Vlm/Progetto01");
    ScriveComputoFile(percorso, CapitoliProva());
    EditorProva e(percorso);
    e.Clic("cmdSomma");
    EXPECT_TRUE(e.finestra.SommeMostrate());
    EXPECT_FALSE(PulsanteCapitoli(e.finestra, "cmdAggiunge(0)")->isEnabled());
    // With nothing marked the sum is an empty text, not a zero amount.
    EXPECT_EQ(e.finestra.SommaMostrata(), "");
    // Rows of the sums view: 1 Edificio, 2 Strutture, 3 Scavi (70), 4 Fondazioni (170) …
    e.finestra.FGrid2_Inverte(3);
    e.finestra.FGrid2_Inverte(4);
    // 70 + 170 = 240. Inverting row 3 again further down takes its 70 away and leaves 170.
    EXPECT_EQ(e.finestra.SommaMostrata(), "240,00");
    e.finestra.FGrid2_Inverte(2); // a sub-group is not summed
    e.finestra.FGrid2_Inverte(3);
    EXPECT_EQ(e.finestra.SommaMostrata(), "170,00");
    e.finestra.mnuSelT_Click();
    // With everything marked the sum must equal the total on the closing row. Inverting that
    // selection then leaves nothing marked.
    EXPECT_EQ(e.finestra.SommaMostrata(), e.T().Cella(e.T().Chiusura(), Importo));
    e.finestra.mnuInverte_Click();
    EXPECT_EQ(e.finestra.SommaMostrata(), "");
    e.finestra.FGrid2_Inverte(3);
    e.finestra.mnuDeselT_Click();
    EXPECT_EQ(e.finestra.SommaMostrata(), "");
    // "&Esce" goes back to the table, with its selection as it was.
    e.Clic("Command2");
    EXPECT_FALSE(e.finestra.SommeMostrate());
    EXPECT_TRUE(PulsanteCapitoli(e.finestra, "cmdAggiunge(0)")->isEnabled());
    // The sums view keeps its marks apart from the table's selection, so the clicks above haven't
    // moved it from Scavi.
    EXPECT_EQ(e.T().rigaSelezione, RigaCapitoli(e.T(), "Scavi"));

    // Opened for the sums only, "&Esce" closes and the bill is left alone.
    frmCapitoli f;
    // The second argument asks for the sums only, the third for read-only.
    DatiTabellaCapitoli dati = DatiDelComputo(*e.computo.motore, true, false);
    int consegne = 0;
    CollegamentiCapitoli c;
    c.consegna = [&](const QList<RigaTabellaCapitoli>&, const QList<CapitoloDaComputo>&, Messaggi&) {
        ++consegne;
        return true;
    };
    f.Carica(dati, c);
    EXPECT_TRUE(f.SommeMostrate());
    EXPECT_EQ(f.Tabella().rigaSelezione, f.Tabella().UltimaStruttura());
    PulsanteCapitoli(f, "Command2")->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Leaving with "&Esce" never hands a table over, so the bill isn't rebuilt.
    EXPECT_EQ(consegne, 0);
}

// On a read-only bill the editing buttons answer with a message and the box takes no text, while
// the help and the guide still open.
TEST(FrmCapitoli, SoloLetturaAiutoEGuida)
{
    const QString percorso = CartellaProva() + QStringLiteral("/Lettura_Vlm/Progetto01");
    ScriveComputoFile(percorso, CapitoliProva());
    ComputoAperto computo(percorso);
    frmCapitoli f;
    CollegamentiCapitoli c;
    c.percorso = percorso;
    f.Carica(DatiDelComputo(*computo.motore, false, true), c);
    EXPECT_EQ(f.Tabella().Cella(f.Tabella().Chiusura(), Titolo), "");
    // One Ok for each of the three buttons clicked below; each must explain the refusal.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    for (const char* nome : {"cmdAggiunge(1)", "cmdMove(1)", "Command1"})
        PulsanteCapitoli(f, QString::fromLatin1(nome))->click();
    EXPECT_EQ(Prova().messaggi.size(), 3);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiCapitoli::SoloLettura);
    f.FGrid1_Click(3, Titolo);
    EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("txtEdit"))->isReadOnly());

    // The guide the program ships, in the program folder as at first start.
    QString errore;
    ASSERT_TRUE(PreparaCartellaProgramma(&errore)) << errore.toStdString();

    // "?" shows the help text; F1 and "Guida - F1" the guide at its topic.
    QString aiuto;
    QStringList argomenti;
    // Three scripts are queued in the order the dialogs open: the help text for "?", then the
    // guide twice, for its button and for F1.
    Prova().dialoghi << [&](QDialog& d) {
        aiuto = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        return int(QDialog::Accepted);
    };
    auto guida = [&](QDialog& d) {
        argomenti << dynamic_cast<frmGuida&>(d).StartingAddress;
        return int(QDialog::Accepted);
    };
    Prova().dialoghi << guida << guida;
    PulsanteCapitoli(f, "cmdHelp")->click();
    PulsanteCapitoli(f, "cmdSubCorpo")->click();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to the window itself and not to a control, as F1 has to work there.
    QApplication::sendEvent(&f, &f1);
    EXPECT_TRUE(aiuto.startsWith("GESTIONE CAPITOLI"));
    EXPECT_TRUE(aiuto.contains("Il pulsante verde in alto a destra consente di importare Capitoli da altri computi."));
    EXPECT_EQ(argomenti, (QStringList{"Gestione Capitoli", "Gestione Capitoli"}));
}

// Opens the editor through the worksheet's own entry, first with 0 for editing and then with 1 for
// the sums only.
TEST(FrmCapitoli, GestioneSubDelFoglio)
{
    const QString percorso = CartellaProva() + QStringLiteral("/Entrata_Vlm/Progetto01");
    ScriveComputoFile(percorso, CapitoliProva());
    ComputoAperto computo(percorso);
    // Editing: the first chapter one place down, confirmed; the bill follows.
    QString modo;
    Prova().dialoghi << [&](QDialog& d) {
        auto& f = dynamic_cast<frmCapitoli&>(d);
        // The mode word is copied while the editor is open, since by the time GestioneSub returns
        // it may have been put back.
        modo = ModoScambio;
        f.FGrid1_Click(3, Titolo);
        // Row 3 is Scavi, under Edificio and Strutture. One place down swaps it with Fondazioni.
        f.cmdMove_Click(2);
        f.cmdOK_Click();
        return d.result();
    };
    EXPECT_TRUE(GestioneSub(nullptr, *computo.motore, 0, false, {}));
    EXPECT_EQ(Struttura(computo.foglio).mid(0, 2), (QStringList{"Fondazioni: B.1 B.2(ex)", "Scavi: A.1 A.2(rif A.1)"}));
    EXPECT_EQ(modo, "");
    // Sums only: the mode word says so while the editor is open, and nothing changes.
    ModoScambio = QStringLiteral("computo");
    const QStringList prima = Fotografia(computo.foglio);
    Prova().dialoghi << [&](QDialog& d) {
        auto& f = dynamic_cast<frmCapitoli&>(d);
        modo = ModoScambio;
        EXPECT_TRUE(f.SommeMostrate());
        f.Command2_Click();
        return d.result();
    };
    EXPECT_FALSE(GestioneSub(nullptr, *computo.motore, 1, false, {}));
    EXPECT_EQ(modo, "sommatoria");
    // The word set before the call is back once the editor has closed, so the sums mode doesn't
    // leak into what runs next.
    EXPECT_EQ(ModoScambio, "computo");
    EXPECT_EQ(Fotografia(computo.foglio), prima);
}
