// Averages blocks, rebar weights and the clearing of numbers on an open bill, driven from the
// main window's commands with the dialogs answered by the test.

#include "SupportoFinestra.h"
#include "SupportoFoglio.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "mainwindow/finestre/frmMDI.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/operazioni/BloccoMedie.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/operazioni/EditoreNumero.h"
#include "worksheet/finestre/FrmDati.h"
#include "worksheet/finestre/ScritturaFoglio.h"
#include "worksheet/finestre/frmMedie.h"
#include "worksheet/finestre/frmTondini.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ProvaFoglio::RigoCodice;

// One chapter, one article (price 10) with a row of 4 and an empty row, then the closing row;
// or with the given measurement rows and quantity.
QString ScriveComputoUnArticolo(
    const QString& percorso,
    const QStringList& misure = {QStringLiteral("muro\t") + Segno::Foglio + QStringLiteral("\t\t4\t\t\t=\t4.00"),
                                 QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t")},
    double quantita = 4)
{
    const QChar nb(0xA0), thorn(0xFE);
    // The same header text goes into the bill and into its _Prz file, so that the chapter is
    // identical in both.
    const QString testata = QStringLiteral("Edificio") + nb + QStringLiteral("Strutture") + nb
        + QStringLiteral("Murature") + thorn + QStringLiteral("010101");
    QStringList linee = {QStringLiteral("01/02/2024") + QChar(1) + QStringLiteral("2"),
                         QStringLiteral("0"),
                         QString(),
                         QStringLiteral("0-"),
                         QStringLiteral("0"),
                         QString(4, QChar(0x17)) + QStringLiteral("3Scuola"),
                         testata + QLatin1Char('\t') + Segno::Foglio,
                         RigoCodice(1)};
    // The given rows are followed by one empty row, the closing row of the article. In the grid
    // the header is row 0, the code row is 1 and the measurements start at 2, which is why the
    // tests use those indexes.
    linee << misure << QStringLiteral("\t") + Segno::Foglio + QStringLiteral("\t\t\t\t\t\t") << QString(QChar(0x11));
    // Creates the full number of columns as empty strings, so those not assigned below still take
    // their place when the list is joined with tabs.
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QStringLiteral("   1");
    c[ColArticolo] = QStringLiteral("E.1");
    c[ColTariffa] = QStringLiteral("Regione2024");
    c[ColCapitolo] = QStringLiteral("1");
    c[ColRigoCodice] = QStringLiteral("1");
    c[ColUnita] = QStringLiteral("m2");
    c[ColQuantita] = QString::number(quantita, 'f', 2);
    c[ColPrezzoTariffa] = QStringLiteral("10.00");
    c[ColPrezzo] = QStringLiteral("10.00");
    // The amount follows from the quantity at the fixed price of 10: the default 4 gives 40.00,
    // and 12.1 gives 121.00. A caller that passes its own rows also passes their total, since
    // nothing here adds them up.
    c[ColImporto] = QString::number(quantita * 10, 'f', 2);
    c[ColTesto] = QStringLiteral("Intonaco");
    // The key is built from the tariff and the article already set above, so it has to come after
    // them.
    c[ColChiave] = c[ColTariffa] + c[ColArticolo] + QChar(2);
    ScriveFileProva(percorso, linee);
    ScriveFileProva(percorso + QStringLiteral("_Prz"),
                    {QString(QChar(3)), QString(QChar(2)) + testata + QChar(1), c.join(QLatin1Char('\t'))});
    return percorso;
}

using ProvaFoglio::Apre;
using ProvaFoglio::Avvia;

// A dialog handler that types the sums into frmMedie and presses a button.
std::function<int(QDialog&)> Medie(const QString& l, const QString& b, const QString& bottone = "cmdOK(0)")
{
    // The strings are captured by value because the handler runs later, when the command opens the
    // dialog, and the arguments may be temporaries that are gone by then. The cast to a reference
    // throws if another dialog is shown, so a wrong dialog cannot pass unnoticed.
    return [=](QDialog& dialogo) {
        auto& d = dynamic_cast<frmMedie&>(dialogo);
        d.findChild<QPlainTextEdit*>("Text1(1)")->setPlainText(l);
        d.findChild<QPlainTextEdit*>("Text1(2)")->setPlainText(b);
        d.findChild<QPushButton*>(bottone)->click();
        return d.result();
    };
}

// Reads from chapter 1, the only one in these bills; row and column count from zero.
QString Cella(FrmDati& f, int r, int c)
{
    return f.Dati().Cella(1, r, c);
}

// Follows one averages block through its life: written from the menu, crossed with Tab, reopened
// by double click and cancelled, then a second block with single rows on the closing row. The
// steps build on each other, since each expected quantity includes what the earlier steps left on
// the sheet.
TEST(MedieFoglio, BloccoScrittoRiapertoERighiSingoli)
{
    CartelleAvvio cartelle("medie-foglio");
    const QString percorso = ScriveComputoUnArticolo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")));
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, percorso);
    ASSERT_NE(foglio, nullptr);
    // Row 3 is the empty row under "muro", so the block starts there.
    foglio->SelezionaRigoFoglio(3);

    // The handler must be queued before the command is triggered, because the dialog is answered
    // while the command is still running.
    Prova().dialoghi << Medie("2+3+5", "1+1.2+1.4");
    f->findChild<QAction*>(QStringLiteral("mnuSMedie"))->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati.value(Prova().dialoghiMostrati.size() - 1), "frmMedie");
    EXPECT_EQ(Cella(*foglio, 3, 0), QStringLiteral("SviL.di") + Segno::Marcatore + "2+3+5");
    EXPECT_EQ(Cella(*foglio, 3, 1), "");
    EXPECT_EQ(Cella(*foglio, 4, 0), QStringLiteral("Bmed.di") + Segno::Marcatore + "1+1.2+1.4");
    // The lengths are added, 2 + 3 + 5 = 10, while the widths are averaged, (1 + 1.2 + 1.4) / 3 =
    // 1.2. The line is then worth 10 x 1.2 = 12.00.
    EXPECT_EQ(Cella(*foglio, 4, 3), "10");
    EXPECT_EQ(Cella(*foglio, 4, 4), "1,2");
    EXPECT_EQ(Cella(*foglio, 4, 7), "12.00");
    const GrigliaCapitolo& g = foglio->Dati().righi.lstQ.at(1);
    // The average width is marked as derived and the length beside it is not. The Tab steps below
    // depend on this mark.
    EXPECT_TRUE(ColonnaDerivata(g.at(4), 4));
    EXPECT_FALSE(ColonnaDerivata(g.at(4), 3));
    // The 4 of the existing row plus the 12 of the block.
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColQuantita), "16.00");
    EXPECT_EQ(foglio->Vista().RgAttivo, 4);
    EXPECT_NE(StatiComputo(1).Modificato, 0);

    // Tab on the block's last line: equal parts, the length, then the derived width is passed over.
    ScritturaFoglio* scrittura = foglio->Scrittura();
    // Once a cell editor is open it is the one that receives the keys; before that the sheet does.
    // The target is chosen again at each press because a Tab may open or close the editor.
    auto tab = [&] {
        QKeyEvent t(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(
            scrittura->EditorAperto() ? static_cast<QWidget*>(scrittura->Editore()) : foglio->Foglio(), &t);
    };
    // Records the column open after each press, or -1 when no editor is left open, so the whole
    // path is compared at once.
    QList<int> colonne;
    for (int i = 0; i < 4; ++i) {
        tab();
        colonne << (scrittura->EditorAperto() ? scrittura->ColonnaAperta() : -1);
    }
    EXPECT_EQ(colonne, (QList<int>{ColonnaParti, ColonnaLunghezza, ColonnaAltezza, -1}));
    EXPECT_EQ(Cella(*foglio, 4, 4), "1,2");
    EXPECT_EQ(Cella(*foglio, 4, 7), "12.00");
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColQuantita), "16.00");

    // Reopened on the block: the same sums come back; a cancel changes nothing.
    const int righe = g.size();
    QString lineare, larghezza;
    // This handler only reads the sums and presses the cancelling button. It captures by reference
    // because the two strings are checked after the dialog has closed.
    Prova().dialoghi << [&](QDialog& dialogo) {
        lineare = dialogo.findChild<QPlainTextEdit*>("Text1(1)")->toPlainText();
        larghezza = dialogo.findChild<QPlainTextEdit*>("Text1(2)")->toPlainText();
        dialogo.findChild<QPushButton*>("Command3")->click();
        return dialogo.result();
    };
    // A double click on the block's text reopens it, as the user does.
    foglio->SelezionaRigoFoglio(3);
    FoglioDisegnato* s = foglio->Foglio();
    // The vertical position is counted from the first visible row, so the click lands on row 3
    // even if the sheet has scrolled. The added 3 keeps the point inside the row instead of on its
    // upper edge.
    const QPointF punto(s->UnitaX() * 8, s->AltezzaRigo() * (3 - foglio->Vista().PrimoRigoVisibile) + 3);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, punto, s->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(s, &doppio);
    EXPECT_EQ(Prova().dialoghiMostrati.value(Prova().dialoghiMostrati.size() - 1), "frmMedie");
    EXPECT_EQ(lineare, "2+3+5");
    EXPECT_EQ(larghezza, "1+1.2+1.4");
    EXPECT_EQ(g.size(), righe);
    EXPECT_EQ(ModoScambio, "computo");

    // On the closing row: the block goes in before it, and with the single rows after it.
    foglio->SelezionaRigoFoglio(righe - 1);
    // The button cmdOK(1) also asks for the single rows. The widths are empty, so the block takes
    // one line with just the length: 2 x 3 + 4 = 10.
    Prova().dialoghi << Medie("2x3+4", "", "cmdOK(1)");
    const int fine = foglio->MedieEstese(0, nullptr);
    // The returned value is the row of the block's last line. Here it is the place the closing row
    // had, which has been pushed down.
    EXPECT_EQ(fine, righe - 1);
    EXPECT_EQ(Cella(*foglio, fine, 0), QStringLiteral("SviL.di") + Segno::Marcatore + "2x3+4");
    EXPECT_EQ(Cella(*foglio, fine, 3), "10");
    // Each term of the sum becomes a row: "2x3" is split into 2 equal parts and length 3, while
    // "4" leaves the parts empty.
    EXPECT_EQ(Cella(*foglio, fine + 1, 2), "2");
    EXPECT_EQ(Cella(*foglio, fine + 1, 3), "3");
    EXPECT_EQ(Cella(*foglio, fine + 2, 2), "");
    EXPECT_EQ(Cella(*foglio, fine + 2, 3), "4");
    EXPECT_TRUE(g.last().EVuoto());
    // One line for the block and two single rows; the closing row is still last and still empty.
    EXPECT_EQ(g.size(), righe + 3);
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColQuantita), "36.00"); // 4 + 12 + 10 + 6 + 4
    // The single rows are left marked under the block, the cursor on its last line.
    EXPECT_EQ(foglio->Vista().RgAttivo, fine);
    EXPECT_EQ(foglio->Vista().InizioBlocco, fine + 1);
    EXPECT_EQ(foglio->Vista().FineBlocco, fine + 2);

    // A new block cancelled leaves no row.
    Prova().dialoghi << [](QDialog& d) {
        d.findChild<QPushButton*>("Command3")->click();
        return d.result();
    };
    // The -1 tells the caller that no block was written, and the unchanged size shows that rows
    // made ready for it do not stay behind.
    EXPECT_EQ(foglio->MedieEstese(0, nullptr), -1);
    EXPECT_EQ(g.size(), righe + 3);
    // Assigning the list, instead of adding to it, drops any answer left over from earlier steps.
    // It is set before the trigger, so that closing the bill finds it ready.
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(MedieFoglio, RighiConvertitiRestanoSegnati)
{
    CartelleAvvio cartelle("medie-conversione");
    // Each row holds a length and the two widths at its ends: 2 x 1.1 = 2.20, 3 x 1.3 = 3.90 and 4
    // x 1.5 = 6.00, in all 12.1. Every section starts with the width at which the one before it
    // ended, which is what lets the widths be joined.
    const QString percorso = ScriveComputoUnArticolo(
        cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")),
        {QStringLiteral("a\t") + Segno::Foglio + QStringLiteral("\t\t2.00\t1+1.2\t\t=\t2.20"),
         QStringLiteral("b\t") + Segno::Foglio + QStringLiteral("\t\t3.00\t1.2+1.4\t\t=\t3.90"),
         QStringLiteral("c\t") + Segno::Foglio + QStringLiteral("\t\t4.00\t1.4+1.6\t\t=\t6.00")},
        12.1);
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, percorso);
    ASSERT_NE(foglio, nullptr);
    foglio->SelezionaRigoFoglio(2);
    // The first press marks the current row itself and the next ones extend the mark, so three
    // presses from row 2 mark rows 2 to 4.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
        QApplication::sendEvent(foglio->Foglio(), &giu);
    }
    ASSERT_EQ(foglio->Vista().InizioBlocco, 2);
    ASSERT_EQ(foglio->Vista().FineBlocco, 4);

    // The widths of consecutive sections become one list; the block goes in above the rows,
    // which stay marked under it while the user is asked whether to delete them.
    QString larghezze;
    Prova().dialoghi << [&](QDialog& dialogo) {
        larghezze = dialogo.findChild<QPlainTextEdit*>("Text1(2)")->toPlainText();
        dialogo.findChild<QPushButton*>("cmdOK(0)")->click();
        return dialogo.result();
    };
    // Queued in advance for the question about deleting the source rows; with No they must stay.
    Prova().risposte << QMessageBox::No;
    foglio->ConverteInBlocco();
    // The shared widths 1.2 and 1.4 appear once: 1+1.2, 1.2+1.4 and 1.4+1.6 become four values,
    // not six.
    EXPECT_EQ(larghezze, "1+1.2+1.4+1.6");
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).testo, MessaggiBlocco::EliminaOrigine);
    const GrigliaCapitolo& g = foglio->Dati().righi.lstQ.at(1);
    // The number of rows added is taken from how far the mark has moved, so the checks hold
    // whatever the height of the block. The end of the mark and the first and last source rows
    // must have moved by the same amount.
    const int aggiunte = foglio->Vista().InizioBlocco - 2;
    EXPECT_GT(aggiunte, 0);
    EXPECT_EQ(foglio->Vista().FineBlocco, 4 + aggiunte);
    EXPECT_EQ(g.at(2 + aggiunte).Testo(0), "a");
    EXPECT_EQ(g.at(4 + aggiunte).Testo(0), "c");
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

TEST(MedieFoglio, TondiniSommeEDatiEliminati)
{
    CartelleAvvio cartelle("tondini-foglio");
    const QString percorso = ScriveComputoUnArticolo(cartelle.Dati(QStringLiteral("Scuola_Vlm/Progetto01")));
    auto f = Avvia();
    FrmDati* foglio = Apre(*f, percorso);
    ASSERT_NE(foglio, nullptr);
    foglio->SelezionaRigoFoglio(3);

    Prova().dialoghi << [](QDialog& dialogo) {
        auto& t = dynamic_cast<frmTondini&>(dialogo);
        // The list counts from zero, so this is its fourth entry, the diameter 10 expected below.
        t.findChild<QListWidget*>("List1")->setCurrentRow(3);
        t.cmdOK_Click();
        return t.result();
    };
    f->findChild<QAction*>(QStringLiteral("mnuSPesi"))->trigger();
    EXPECT_EQ(Cella(*foglio, 3, 0), QStringLiteral("Tondini ") + QChar(0xD8) + " 10");
    // The text goes on the selected row and the unit weight on the next. The product is rounded to
    // two decimals, 0.617 to 0.62, and the article's quantity becomes 4 + 0.62 = 4.62.
    EXPECT_EQ(Cella(*foglio, 4, 5), "kg 0.617");
    EXPECT_EQ(Cella(*foglio, 4, 7), "0.62");
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColQuantita), "4.62");

    // Without a selected block the block commands say so and change nothing.
    Prova().risposte << QMessageBox::Ok << QMessageBox::Ok;
    // No rows are marked at this point. The two commands have different minimums, two rows for the
    // partial sum and one for the rebar, hence the two texts.
    foglio->SommaParziale();
    foglio->ModificaTondini();
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi.at(0).testo,
              "Occorre selezionare almeno due righi-dati per eseguire l'operazione richiesta.");
    EXPECT_EQ(Prova().messaggi.at(1).testo, "Occorre selezionare almeno un rigo per eseguire l'operazione richiesta.");

    // Rows marked on the sheet are the block: the partial sum asks its question, and No
    // leaves the rows as they were.
    foglio->SelezionaRigoFoglio(2);
    for (int i = 0; i < 2; ++i) {
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
        QApplication::sendEvent(foglio->Foglio(), &giu);
    }
    ASSERT_TRUE(foglio->Vista().BloccoSelezionato());
    EXPECT_EQ(foglio->Vista().InizioBlocco, 2);
    EXPECT_EQ(foglio->Vista().FineBlocco, 3);
    const QString quarto = Cella(*foglio, 4, 0);
    Prova().risposte << QMessageBox::No;
    foglio->SommaParziale();
    ASSERT_EQ(Prova().messaggi.size(), 3);
    // Checks that the third message is no longer the refusal: with two rows marked the command got
    // as far as its own question.
    EXPECT_FALSE(Prova().messaggi.at(2).testo.startsWith(QStringLiteral("Occorre selezionare")));
    EXPECT_EQ(Cella(*foglio, 4, 0), quarto);

    // Clears the numbers and keeps the descriptions: "muro" stays while its length goes, and so
    // does the weight on row 4. The article's price is not a measurement and remains, and the
    // cursor goes back to the code row.
    foglio->EliminaDati(0);
    EXPECT_EQ(Cella(*foglio, 2, 0), "muro");
    EXPECT_EQ(Cella(*foglio, 2, 3), "");
    EXPECT_EQ(Cella(*foglio, 4, 5), "");
    EXPECT_EQ(foglio->Motore().voci.Cella(1, ColPrezzo), "10.00");
    EXPECT_EQ(foglio->Vista().RgAttivo, 1);
    Prova().risposte = {QMessageBox::No};
    f->findChild<QAction*>(QStringLiteral("mnuFChiude"))->trigger();
}

} // namespace
