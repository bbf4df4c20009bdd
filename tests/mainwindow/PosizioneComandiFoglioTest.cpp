// The position checks of the sheet's commands on a real window, the work's rebate reaching the
// sheet's panels, and the averages begun on a code row: each from its smallest bill.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/frmMedie.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/ControlliPosizione.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QCheckBox>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using ProvaFoglio::Apre;
using ProvaFoglio::Avvia;
using ProvaFoglio::ScriveComputo;

// "0_dgl" of a work under the "MASSIMO RIBASSO" tender with the given percentage.
void DglPosizioneComandi(const QString& cartella, const QString& percentuale)
{
    // Rewrites the whole file. The percentage goes in quotes on the third line, and the empty
    // strings keep the lines after them at their places, so none can be dropped.
    const QChar u1(1), u2(2);
    ScriveFileProva(cartella + "/0_dgl",
                    {"\"Progetto01/\"",
                     "\"/\"",
                     "\"" + percentuale + "\"",
                     QString(u1) + u2 + u1 + u2 + u1 + u2,
                     "\"\"",
                     "2Euro",
                     QString(u1) + u2,
                     " 0 ",
                     " 1 ",
                     "",
                     " 1 ",
                     "",
                     "",
                     "Provincia di ",
                     "",
                     "",
                     "",
                     "",
                     "\"\",\"\",\"Continuativa\"",
                     "\"\",\"\"",
                     "\"\"",
                     "\"\"",
                     "\"\"",
                     "\"00/00/000000/00/0000\"",
                     "\"\",\"\",\"\",\"\",\"\",\"\"",
                     "",
                     "",
                     QString(u1) + "0000"});
}

// Articles count from 1 here. The quantity comes back as the table's text, so a comparison with
// "1.00" also checks its decimals; callers convert it when they need arithmetic.
QString QuantitaPosizione(FrmDati* foglio, int voce)
{
    return foglio->Motore().voci.Cella(voce, ColQuantita);
}

} // namespace

TEST(PosizioneComandiFoglio, TondiniRifiutatiInUnArticoloACorpo)
{
    // Declared before the window, so that it is destroyed after it.
    CartelleAvvio cartelle("posizione-tondini");
    // One chapter of three articles; the third is a lump-sum article with its price row.
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // The list of code rows counts from 0 and articles from 1, so at(2) is the code row of article
    // 3.
    const int codice = g.righiCodice.at(2);
    ASSERT_EQ(QuantitaPosizione(foglio, 3), "1.00");
    QAction* tondini = f->findChild<QAction*>(QStringLiteral("mnuSPesi"));
    ASSERT_EQ(tondini->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

    // Below the price row and on the code row itself: refused, no dialog, the quantity stays.
    for (const int rigo : {codice + 2, codice}) {
        // The row count is taken after the selection and before the command, so it shows any row
        // the command might open.
        foglio->SelezionaRigoFoglio(rigo);
        const int righe = ProvaFoglio::RighiDelCapitolo(foglio).size();
        // Replies are queued before the trigger, because the message box opens and is answered
        // while the command is still running.
        Prova().risposte << QMessageBox::Ok;
        tondini->trigger();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiPosizione::ACorpo) << rigo;
        EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
        EXPECT_EQ(QuantitaPosizione(foglio, 3), "1.00");
        // An unchanged row count proves that the check comes before a row is opened for the bars,
        // which the next test shows happening ahead of the dialog.
        EXPECT_EQ(ProvaFoglio::RighiDelCapitolo(foglio).size(), righe);
    }
    // The same for the quantity of another article and the averages.
    for (const char* comando : {"mnuSQuantita", "mnuSMedie"}) {
        // The selection is still the code row left by the last pass above, so these two commands
        // start inside the lump-sum article as well.
        Prova().risposte << QMessageBox::Ok;
        f->findChild<QAction*>(QString::fromLatin1(comando))->trigger();
        EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiPosizione::ACorpo) << comando;
    }
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
    // A refused command must not mark the bill as changed either.
    EXPECT_EQ(StatiComputo(1).Modificato, 0);
    // Assigning replaces the queue instead of adding to it, so an unused reply from above cannot
    // answer the closing question.
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(PosizioneComandiFoglio, TondiniSulRigoCodiceVannoSottoNellArticolo)
{
    CartelleAvvio cartelle("posizione-tondini-codice");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    const int codice = g.righiCodice.at(1);
    // Article 1 is the one just above the selected code row: a row opened on the wrong side would
    // fall into it. Its text must stay identical, while article 2 is compared as a number.
    const QString primo = QuantitaPosizione(foglio, 1);
    const double secondo = QuantitaPosizione(foglio, 2).toDouble();
    foglio->SelezionaRigoFoglio(codice);
    // The handler stands in for the user and cancels the dialog at once, so whatever changes comes
    // from the command's own preparation.
    Prova().dialoghi << [](QDialog&) { return int(QDialog::Rejected); };
    f->findChild<QAction*>(QStringLiteral("mnuSPesi"))->trigger();
    // The row opened below the code row, in article 2; the dialog cancelled adds nothing more.
    EXPECT_EQ(foglio->Vista().RgAttivo, codice + 1);
    // The new row must belong to article 2. Had it been opened above the code row, it would have
    // gone to article 1.
    EXPECT_EQ(foglio->Motore().ArticoloDelRigo(1, codice + 1), 2);
    EXPECT_EQ(QuantitaPosizione(foglio, 1), primo);
    EXPECT_DOUBLE_EQ(QuantitaPosizione(foglio, 2).toDouble(), secondo);
    // One row was opened, so the code row of article 3 moves down by exactly one, and the item
    // table must follow the sheet.
    EXPECT_EQ(foglio->Motore().voci.Cella(3, ColRigoCodice).toInt(), g.righiCodice.at(2) + 1);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(PosizioneComandiFoglio, MedieSulRigoCodiceNellArticoloCorrente)
{
    CartelleAvvio cartelle("posizione-medie");
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 3, 2);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    const int codice = g.righiCodice.at(1);
    // Both quantities are read before the command, as the check at the end is on the difference
    // and not on a fixed value.
    const QString primo = QuantitaPosizione(foglio, 1);
    const double secondo = QuantitaPosizione(foglio, 2).toDouble();
    foglio->SelezionaRigoFoglio(codice);
    // Fills the dialog through its widgets and confirms with the button, so the form's own
    // handling of OK runs and its result is what goes back to the command.
    Prova().dialoghi << [](QDialog& dialogo) {
        dialogo.findChild<QPlainTextEdit*>("Text1(1)")->setPlainText(QStringLiteral("2+3"));
        dialogo.findChild<QPushButton*>("cmdOK(0)")->click();
        return dialogo.result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuSMedie"))->trigger();
    // Without this check, a command that never opened its dialog would show up only as a puzzling
    // quantity below.
    ASSERT_EQ(Prova().dialoghiMostrati, QStringList{"frmMedie"});
    // The block stands below the code row and counts in article 2; article 1 is untouched.
    EXPECT_TRUE(foglio->Dati().Cella(1, codice + 1, 0).startsWith(QStringLiteral("SviL")));
    EXPECT_EQ(foglio->Motore().ArticoloDelRigo(1, codice + 1), 2);
    EXPECT_EQ(QuantitaPosizione(foglio, 1), primo);
    // "2+3" is worked out as 5 and added once to what article 2 already had.
    EXPECT_DOUBLE_EQ(QuantitaPosizione(foglio, 2).toDouble(), secondo + 5);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(PosizioneComandiFoglio, RibassoDelLavoroNeiPannelli)
{
    CartelleAvvio cartelle("posizione-ribasso");
    DglPosizioneComandi(cartelle.Dati(QStringLiteral("Scuola_Vlm")), QStringLiteral("-10"));
    // Progetto01, the bill named on the first line of "0_dgl", is written too, but the one opened
    // is Variante01: the rebate has to come from the work and not from the open bill.
    ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")), 1, 2, 1);
    const auto g = ScriveComputo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Variante01")), 1, 2, 1);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, g.percorso);
    ASSERT_NE(foglio, nullptr);
    // Expected amounts pass through the program's own formatting, since the panels are compared as
    // text.
    auto euro = [](double v) { return Formatta(v, QStringLiteral("Euro"), QStringLiteral("Euro"), 2); };
    // The work's tender is known on activation: its switch shows, off as the bill was saved.
    auto* netti = f->findChild<QCheckBox*>(QStringLiteral("chRibasso"));
    ASSERT_NE(netti, nullptr);
    // isHidden tells whether the switch itself was hidden, whereas isVisible would also depend on
    // its parents being shown.
    EXPECT_FALSE(netti->isHidden());
    EXPECT_FALSE(netti->isChecked());
    // With the switch off, panel 14 repeats the gross total of panel 9.
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 9), euro(g.totale));
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 14), euro(g.totale));
    // Net amounts asked: the panels take the work's -10 %.
    netti->click();
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 9), euro(g.totale));
    // On a total of 1000, panel 9 stays at 1000, panel 13 shows -100 and panel 14 shows 900.
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 13), euro(-g.totale * 0.1));
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 14), euro(g.totale * 0.9));
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(PosizioneComandiFoglio, RibassoLettoAllaSecondaAttivazione)
{
    // Two works: each bill's window, when it comes forward, shows its own work's rebate.
    CartelleAvvio cartelle("posizione-ribasso-due");
    // The two percentages differ, so a rebate left over from the other work would give a wrong
    // figure.
    DglPosizioneComandi(cartelle.Dati(QStringLiteral("Scuola_Vlm")), QStringLiteral("-10"));
    DglPosizioneComandi(cartelle.Dati(QStringLiteral("Strada_Vlm")), QStringLiteral("-20"));
    // The two lists run in step: index 0 is the Scuola_Vlm bill, index 1 the Strada_Vlm one.
    QStringList percorsi;
    QList<double> totali;
    for (const QString& lavoro : {QStringLiteral("Scuola_Vlm"), QStringLiteral("Strada_Vlm")}) {
        ScriveComputo(cartelle.Dati(lavoro + QStringLiteral("/Progetto01")), 1, 2, 1);
        const auto g = ScriveComputo(cartelle.Dati(lavoro + QStringLiteral("/Variante01")), 1, 2, 1);
        // Saved with "Importi NETTI" on.
        QStringList righe = LeggeRigheProva(g.percorso);
        righe[1] = QStringLiteral("1");
        ScriveFileProva(g.percorso, righe);
        percorsi << g.percorso;
        totali << g.totale;
    }
    auto f = Avvia();
    auto euro = [](double v) { return Formatta(v, QStringLiteral("Euro"), QStringLiteral("Euro"), 2); };
    FrmDati* primo = Apre(*f, percorsi.at(0));
    ASSERT_NE(primo, nullptr);
    // No click is needed this time: the saved switch makes the net total appear as soon as the
    // bill opens.
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 14), euro(totali.at(0) * 0.9));
    // Opening a second bill while one is open brings up a choice. The handler picks Option1(1) and
    // confirms, and the check on the two pointers below proves that the first window was kept.
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    FrmDati* secondo = Apre(*f, percorsi.at(1));
    ASSERT_NE(secondo, nullptr);
    ASSERT_NE(secondo, primo);
    // ContrattoLavoro is shared by the open bills and follows the active window: "-20" in the file
    // is now "-20.000", although the first bill is still open.
    EXPECT_EQ(ContrattoLavoro.DidascaliaRibasso, QStringLiteral("-20.000"));
    f->cmdAperti_Click(1);
    // Events still pending after the switch of window are handled before the shared contract is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(ContrattoLavoro.DidascaliaRibasso, QStringLiteral("-10.000"));
    // The panel must agree with the contract: the first bill's own total less 10 %, not less the
    // 20 % of the work just left.
    EXPECT_EQ(ProvaFoglio::Pannello(*f, 14), euro(totali.at(0) * 0.9));
}
