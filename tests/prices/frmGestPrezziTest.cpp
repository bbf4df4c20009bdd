// The work's price management window driven offscreen on a small grid.

#include "prices/finestre/frmGestPrezzi.h"

#include "core/Grafica.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QValidator>
#include <gtest/gtest.h>

namespace {

// Builds one grid row in the form Carica expects, with no corrections in it. An article is used by
// the bill unless told otherwise, and an empty listino gives a row without a list price, as for
// the internal price.
RigaPrezziLavoro RigaPrezzo(const QString& tariffa, const QString& codice, const QString& listino, bool usato = true)
{
    RigaPrezziLavoro r;
    r.celle = QStringList(ColonneGestionePrezzi);
    // The tariff cell starts as a sort key: ten Z if the bill does not use the article, then the
    // tariff or five Z for internal prices, then character 1 and the code. The unused Z.9 of T1
    // becomes "ZZZZZZZZZZT1", character 1, "Z.9", which sorts after the used rows; the window must
    // show plain "T1".
    r.celle[ColonnaPrezzi::Tariffa] = (usato ? QString() : QString(10, QLatin1Char('Z')))
        + (tariffa == Archivi::PrezziInterni ? QString(5, QLatin1Char('Z')) : tariffa) + QChar(1) + codice;
    r.celle[ColonnaPrezzi::Codice] = codice;
    r.celle[ColonnaPrezzi::Unita] = QStringLiteral("m");
    r.celle[ColonnaPrezzi::PrezzoTariffa] = listino;
    // "=" stands for no price of its own: the project price follows the list price, and the
    // contract price follows the project price.
    r.celle[ColonnaPrezzi::Progetto] = r.celle[ColonnaPrezzi::Contratto] = QStringLiteral("=");
    // The tariff's value and the work's value start equal, so the row does not count as modified.
    r.celle[ColonnaPrezzi::ManodoperaTariffa] = r.celle[ColonnaPrezzi::Manodopera] = QStringLiteral("25.00");
    r.celle[ColonnaPrezzi::SicurezzaTariffa] = r.celle[ColonnaPrezzi::Sicurezza] = QStringLiteral("2.00");
    r.delComputo = usato;
    r.colori = QList<ColoreCellaPrezzi>(ColonneGestionePrezzi,
                                        usato ? ColoreCellaPrezzi::Bianca : ColoreCellaPrezzi::FuoriComputo);
    return r;
}

// A loaded window with four fixed rows that the tests address by number: 0 is A.1 at 100,00, 1 is
// A.2 at 40,00, 2 is Z.9, which the bill does not use, and 3 is the internal price Np007. The
// flags choose a unit-price tender, a progress statement and a read-only bill.
struct Finestra {
    frmGestPrezzi f;
    RegolePrezziLavoro regole;
    explicit Finestra(bool unitari, bool sal = false, bool solaLettura = false)
    {
        regole.opzioni.offertaPrezziUnitari = unitari;
        regole.opzioni.ribasso = QStringLiteral("-10");
        // Returning the price unchanged keeps the expected amounts plain arithmetic, such as 100
        // less 10% giving 90,00.
        regole.adegua = [](const QString&, double p) { return p; };
        GrigliaPrezziLavoro g;
        g.righe << RigaPrezzo("T1", "A.1", "100,00") << RigaPrezzo("T1", "A.2", "40,00")
                << RigaPrezzo("T1", "Z.9", "5,00", false) << RigaPrezzo(Archivi::PrezziInterni, "Np007", "", false);
        // Outside a unit-price tender the first row shows the general discount from the options;
        // inside one the percentage starts empty.
        g.righe[0].celle[ColonnaPrezzi::Controllo] = unitari ? QString() : QStringLiteral("-10");
        ContestoGestionePrezzi c;
        c.sal = sal;
        c.solaLettura = solaLettura;
        c.computoCorrente = QStringLiteral("Progetto01");
        f.Carica(g, regole, c);
    }
    QString Cella(int r, int c) const { return f.GrigliaGestionePrezzi()->item(r, c)->text(); }
};

} // namespace

TEST(frmGestPrezzi, ChiaviTagliateEColonneModificabili)
{
    Finestra w(true);
    QTableWidget* g = w.f.GrigliaGestionePrezzi();
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Tariffa), "T1");
    EXPECT_EQ(w.Cella(2, ColonnaPrezzi::Tariffa), "T1");
    EXPECT_EQ(w.Cella(3, ColonnaPrezzi::Tariffa), Archivi::PrezziInterni);
    // The span covers rows 0 to 2 although row 2 had a key with the Z prefix, so rows are merged
    // by the tariff shown and not by the raw key.
    EXPECT_EQ(g->rowSpan(0, ColonnaPrezzi::Tariffa), 3);
    auto modificabile = [g](int r, int c) { return bool(g->item(r, c)->flags() & Qt::ItemIsEditable); };
    for (int c = 0; c < ColonneGestionePrezzi; ++c) {
        // These are the columns a used row may edit in a unit-price tender; the loop goes through
        // every column so that one opened by mistake is noticed.
        const bool atteso = c == ColonnaPrezzi::Np || c == ColonnaPrezzi::Progetto || c == ColonnaPrezzi::Controllo
            || c == ColonnaPrezzi::Contratto || c == ColonnaPrezzi::Manodopera || c == ColonnaPrezzi::Sicurezza;
        EXPECT_EQ(modificabile(0, c), atteso) << c;
        // Internal prices and articles the bill does not use are display only.
        EXPECT_FALSE(modificabile(2, c)) << c;
        EXPECT_FALSE(modificabile(3, c)) << c;
    }
    // Outside a unit-price tender neither the percentage nor the contract price is typed.
    Finestra altra(false);
    EXPECT_FALSE(altra.f.GrigliaGestionePrezzi()->item(0, ColonnaPrezzi::Controllo)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(altra.f.GrigliaGestionePrezzi()->item(0, ColonnaPrezzi::Contratto)->flags() & Qt::ItemIsEditable);
    // A progress statement edits nothing and leaves the row as it was.
    Finestra sal(true, true);
    // DigitaCella is tried as well as the item flags: values that do not come through the editing
    // box must be refused too.
    sal.f.DigitaCella(0, ColonnaPrezzi::Progetto, "120");
    EXPECT_EQ(sal.Cella(0, ColonnaPrezzi::Progetto), "=");
    EXPECT_FALSE(sal.f.GrigliaGestionePrezzi()->item(0, ColonnaPrezzi::Progetto)->flags() & Qt::ItemIsEditable);
    // A read-only bill: display only, and O.K. leaves without a question and without corrections.
    Finestra lettura(true, false, true);
    lettura.f.DigitaCella(1, ColonnaPrezzi::Np, "5");
    EXPECT_EQ(lettura.Cella(1, ColonnaPrezzi::Np), "");
    // No answer is queued, because O.K. on a read-only bill may not ask anything; the empty
    // message list below confirms it.
    lettura.f.Ok();
    EXPECT_EQ(lettura.f.result(), int(QDialog::Accepted));
    EXPECT_FALSE(lettura.f.Confermata());
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// Follows the link between the project price, the percentage and the contract price in both
// directions, on a list price of 100,00.
TEST(frmGestPrezzi, PrezzoDiContrattoDigitatoRicalcolaIlControllo)
{
    Finestra w(true);
    w.f.DigitaCella(0, ColonnaPrezzi::Controllo, "-10");
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Contratto), "90,00");
    // The contract price typed: the percentage follows it.
    w.f.DigitaCella(0, ColonnaPrezzi::Contratto, "95");
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Contratto), "95,00");
    // 95 against the project price of 100 is 95/100 - 1, so -5%, shown with three decimals and a
    // point, while prices use two decimals and a comma.
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Controllo), "-5.000");
    w.f.DigitaCella(0, ColonnaPrezzi::Progetto, "190");
    // A new project price leaves the typed contract price alone and moves the percentage: 95/190 -
    // 1 is -50%.
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Controllo), "-50.000");
    w.f.DigitaCella(0, ColonnaPrezzi::Contratto, "190");
    // When both prices are equal the difference is zero, and the cell is left empty instead of
    // showing 0.000.
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Controllo), "");
}

TEST(frmGestPrezzi, MenoESpaziNelleCelleConMaschera)
{
    // What is typed in a column and what the cell must then hold, plus a second cell that depends
    // on it. Where nothing else depends on the column, altra repeats the same column.
    struct Caso {
        int colonna;
        QString digitato, cella;
        int altra;
        QString altraCella;
    };
    // Clearing the percentage takes the contract price back to "=", and clearing the contract
    // price empties the percentage. Clearing the project price returns it to the list's 100,00,
    // and the contract price of 90,00 then gives -10.000 again.
    const Caso casi[] = {
        {ColonnaPrezzi::Controllo, "-", "", ColonnaPrezzi::Contratto, "="},
        {ColonnaPrezzi::Controllo, "  ", "", ColonnaPrezzi::Contratto, "="},
        {ColonnaPrezzi::Manodopera, "", "0.00", ColonnaPrezzi::Manodopera, "0.00"},
        {ColonnaPrezzi::Sicurezza, "  ", "0.00", ColonnaPrezzi::Sicurezza, "0.00"},
        {ColonnaPrezzi::Progetto, " ", "=", ColonnaPrezzi::Controllo, "-10.000"},
        {ColonnaPrezzi::Contratto, "", "=", ColonnaPrezzi::Controllo, ""},
        {ColonnaPrezzi::Np, " ", "", ColonnaPrezzi::Np, ""},
        {ColonnaPrezzi::Np, "-", "", ColonnaPrezzi::Np, ""},
    };
    for (const Caso& c : casi) {
        Finestra w(true);
        // Row 0 first gets a percentage and a number, since clearing cells that were already empty
        // would prove nothing.
        w.f.DigitaCella(0, ColonnaPrezzi::Controllo, "-10");
        w.f.DigitaCella(0, ColonnaPrezzi::Np, "3");
        w.f.DigitaCella(0, c.colonna, c.digitato);
        EXPECT_EQ(w.Cella(0, c.colonna), c.cella) << c.colonna << " '" << c.digitato.toStdString() << "'";
        EXPECT_EQ(w.Cella(0, c.altra), c.altraCella) << c.colonna << " '" << c.digitato.toStdString() << "'";
    }

    // The editing box's masks let "-" and blanks through, and nothing else that is no number.
    Finestra w(true);
    QTableWidget* g = w.f.GrigliaGestionePrezzi();
    struct Maschera {
        int colonna;
        QString testo;
        bool accettato;
    };
    const Maschera maschere[] = {
        {ColonnaPrezzi::Controllo, "-", true},       {ColonnaPrezzi::Controllo, "-12.5", true},
        {ColonnaPrezzi::Controllo, "abc", false},    {ColonnaPrezzi::Manodopera, " ", true},
        {ColonnaPrezzi::Manodopera, "123", false},   {ColonnaPrezzi::Progetto, "=", true},
        {ColonnaPrezzi::Progetto, "1.234,56", true}, {ColonnaPrezzi::Np, "1234", false},
    };
    for (const Maschera& m : maschere) {
        g->setCurrentCell(0, m.colonna);
        g->editItem(g->item(0, m.colonna));
        // The editing box is created by editItem as a descendant of the grid, so it can only be
        // found after that call.
        auto* editor = g->findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        ASSERT_NE(editor, nullptr) << m.colonna;
        QString t = m.testo;
        int pos = 0;
        // "Intermediate" counts as accepted: the box lets such text be typed even if it is not yet
        // a complete value. The validator takes text and position by non-const reference, hence
        // the local copies.
        EXPECT_EQ(editor->validator()->validate(t, pos) != QValidator::Invalid, m.accettato)
            << m.colonna << " " << m.testo.toStdString();
        g->closePersistentEditor(g->item(0, m.colonna));
        // Qt disposes of a closed editor later, through the event loop. Deleting it now keeps the
        // next findChild from returning the box of the previous column.
        delete editor;
    }
}

TEST(frmGestPrezzi, RibassoUnicoZeroDaUguale)
{
    Finestra w(true);
    // Makes a handler for one modal dialog: it checks which dialog opened, types the value,
    // presses the confirm button and returns the dialog's result in place of a user.
    auto digita = [](const QString& valore) {
        return [valore](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmInput01"));
            d.findChild<QLineEdit*>(QStringLiteral("txtEdit(0)"))->setText(valore);
            d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
            return d.result();
        };
    };
    // One handler for each RibassoUnico call below, used in this order.
    Prova().dialoghi = {digita("-5"), digita("0")};
    w.f.RibassoUnico();
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Contratto), "95,00");
    // The single discount applies to every used row: 100 less 5% is 95,00 and 40 less 5% is 38,00.
    EXPECT_EQ(w.Cella(1, ColonnaPrezzi::Contratto), "38,00");
    EXPECT_EQ(w.Cella(1, ColonnaPrezzi::Controllo), "-5.000");
    w.f.RibassoUnico();
    // A discount of 0 must undo the earlier one completely, giving "=" and an empty percentage and
    // not a contract price equal to the list's.
    for (int r : {0, 1}) {
        EXPECT_EQ(w.Cella(r, ColonnaPrezzi::Contratto), "=") << r;
        EXPECT_EQ(w.Cella(r, ColonnaPrezzi::Controllo), "") << r;
    }
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}

TEST(frmGestPrezzi, OkControllaNuoviPrezziEChiede)
{
    // Unchanged: O.K. and Annulla leave without a question.
    {
        Finestra w(true);
        w.f.Ok();
        EXPECT_EQ(w.f.result(), int(QDialog::Accepted));
        EXPECT_FALSE(w.f.Confermata());
        Finestra a(true);
        a.f.Annulla();
        EXPECT_EQ(a.f.result(), int(QDialog::Rejected));
        EXPECT_TRUE(Prova().messaggi.isEmpty());
    }
    Finestra w(true);
    // Typed 7 beside the internal price "Np007": refused, the window stays on column 6.
    w.f.DigitaCella(1, ColonnaPrezzi::Np, "7");
    // The number is padded to three digits, so 7 becomes "007" and clashes with the internal price
    // Np007 in row 3.
    EXPECT_EQ(w.Cella(1, ColonnaPrezzi::Np), "007");
    Prova().risposte << QMessageBox::Ok;
    w.f.Ok();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiGestionePrezzi::NumerazioneErrata("007"));
    EXPECT_TRUE(Prova().UltimoMessaggio().contains("\"Np007\""));
    // A result of 0 means that the dialog has not been closed.
    EXPECT_EQ(w.f.result(), 0);
    EXPECT_FALSE(w.f.Confermata());
    EXPECT_EQ(w.f.GrigliaGestionePrezzi()->currentColumn(), ColonnaPrezzi::Np);

    w.f.DigitaCella(1, ColonnaPrezzi::Np, "8");
    w.f.DigitaCella(0, ColonnaPrezzi::Progetto, "120");
    // Cancel keeps the window, No leaves without the corrections, Yes hands them over.
    Prova().risposte << QMessageBox::Cancel << QMessageBox::No;
    w.f.Ok();
    EXPECT_EQ(w.f.result(), 0);
    w.f.Ok();
    EXPECT_EQ(w.f.result(), int(QDialog::Accepted));
    EXPECT_FALSE(w.f.Confermata());
    // The No above closed the dialog as accepted; resetting the result lets the same window, with
    // its changes still in place, be confirmed again.
    w.f.setResult(0);
    Prova().risposte << QMessageBox::Yes;
    w.f.Ok();
    ASSERT_TRUE(w.f.Confermata());
    const QString due(Segno::Separatore2);
    // Corretti is a flat list of pairs: a key made of tariff, code and separator, then the
    // tab-separated record. The project price typed as 120 is written as typed and one left at "="
    // is written empty; number 008 gets its prefix and becomes "Np008", and 2.00 is padded to
    // "02.00". Row 0 is here for its price and row 1 for its number; the untouched rows are
    // absent.
    EXPECT_EQ(w.f.Corretti(),
              QStringList({"T1A.1" + due, "A.1\t\tm\t120\t\tT1\t\t25.00\t02.00\t\t", "T1A.2" + due,
                           "A.2\tNp008\tm\t\t\tT1\t\t25.00\t02.00\t\t"}));
}

TEST(frmGestPrezzi, AnnullaModificheERimozioni)
{
    Finestra w(true);
    w.f.DigitaCella(0, ColonnaPrezzi::Progetto, "120");
    // Annulla with changes asks; No keeps the window.
    Prova().risposte << QMessageBox::No;
    w.f.Annulla();
    EXPECT_EQ(w.f.result(), 0);

    // An internal price cannot go; the unused tariff article can, after the question.
    w.f.Seleziona(3, ColonnaPrezzi::Codice);
    // The refusal for an internal price is a plain notice, so a single Ok is enough and no row may
    // go.
    Prova().risposte << QMessageBox::Ok;
    w.f.RimuoveArticolo();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith("In questo contesto un Prezzo Interno"));
    EXPECT_EQ(w.f.Griglia().righe.size(), 4);
    // Two boxes follow: the question before removing, answered Yes, then the notice that also
    // reports the internal prices.
    Prova().risposte << QMessageBox::Yes << QMessageBox::Ok;
    w.f.RimuoveNonUtilizzati();
    ASSERT_EQ(w.f.Griglia().righe.size(), 3);
    // With Z.9 gone, the internal price moves up from row 3 to row 2.
    EXPECT_EQ(w.Cella(2, ColonnaPrezzi::Codice), "Np007");
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(
        QStringLiteral("Gli Articoli di tariffa modificati non utilizzati sono stati rimossi;\r\n\r\nSono stati "
                       "rilevati anche Prezzi Interni")));
    // Only the internal price is left among the rows the bill does not use.
    Prova().risposte << QMessageBox::Ok;
    w.f.RimuoveNonUtilizzati();
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith(QStringLiteral(
        "Non vi sono articoli di tariffa modificati non utilizzati.\r\n\r\nSono stati rilevati Prezzi")));
    EXPECT_EQ(w.f.Griglia().righe.size(), 3);

    // Annulla Modifiche brings the removed row and the typed price back.
    Prova().risposte << QMessageBox::Yes;
    w.f.AnnullaModifiche();
    ASSERT_EQ(w.f.Griglia().righe.size(), 4);
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Progetto), "=");
    EXPECT_EQ(w.Cella(2, ColonnaPrezzi::Codice), "Z.9");
    // The restored row must get its colour back too, as that is what marks an article the bill
    // does not use.
    EXPECT_EQ(w.f.GrigliaGestionePrezzi()->item(2, ColonnaPrezzi::Codice)->background().color(), ColoreQB(14));
    // After the reset nothing counts as changed, so leaving must not ask. No answer is queued, and
    // an unexpected box would show in messaggiNonPrevisti.
    w.f.Annulla();
    EXPECT_EQ(w.f.result(), int(QDialog::Rejected));
    EXPECT_EQ(Prova().messaggiNonPrevisti, 0);
}

TEST(frmGestPrezzi, TestoRidottoDelLavoro)
{
    Finestra w(true);
    w.f.Seleziona(0, ColonnaPrezzi::Codice);
    // Makes a handler for the text dialog. The label check ties the dialog to the selected row
    // through its code and unit; the text is then replaced as a whole and confirmed.
    auto scrive = [](const QString& testo) {
        return [testo](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmHelp"));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label3(0)"))->text(), QStringLiteral("A.1 / m"));
            d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(testo);
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            return d.result();
        };
    };
    // Two lines typed: the cell keeps the line break as two characters of code 4.
    Prova().dialoghi << scrive(QStringLiteral("Muro in blocchi\nper la scuola"));
    w.f.TestoModificato();
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Ridotto),
              QStringLiteral("Muro in blocchi") + QString(2, QChar(4)) + "per la scuola");
    // The box beside the grid must turn the two characters back into a real line break.
    EXPECT_EQ(w.f.findChild<QPlainTextEdit*>(QStringLiteral("Text1(3)"))->toPlainText(),
              QStringLiteral("Muro in blocchi\nper la scuola"));
    // Emptied: the article goes back to its price list's text, no text of the work is kept.
    Prova().dialoghi << scrive(QString());
    w.f.TestoModificato();
    EXPECT_EQ(w.Cella(0, ColonnaPrezzi::Ridotto), QString());
    // Internal prices have no text of the work.
    w.f.Seleziona(3, ColonnaPrezzi::Codice);
    // No handler is queued for this call, so a dialog opened for the internal price would be
    // counted in dialoghiNonPrevisti.
    w.f.TestoModificato();
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}

TEST(frmGestPrezzi, TabSaltaLeCelleBloccate)
{
    // Sends the key straight to the widget. Backtab carries the Shift modifier, as it does when it
    // comes from a keyboard.
    auto tasto = [](QWidget* w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    struct Caso {
        bool unitari;
        int tasto;
        int daRiga, daColonna, aRiga, aColonna;
    };
    // Each case gives the start cell, the key and the cell expected. Outside a unit-price tender
    // the percentage and the contract price are locked, so Tab from the project price lands on
    // labour. Tab and Backtab go over to the next or previous row at the end of a row, while Right
    // stays where it is.
    const Caso casi[] = {
        {true, Qt::Key_Tab, 0, ColonnaPrezzi::Codice, 0, ColonnaPrezzi::Np},
        {true, Qt::Key_Tab, 0, ColonnaPrezzi::Progetto, 0, ColonnaPrezzi::Controllo},
        {false, Qt::Key_Tab, 0, ColonnaPrezzi::Progetto, 0, ColonnaPrezzi::Manodopera},
        {true, Qt::Key_Tab, 0, ColonnaPrezzi::Sicurezza, 1, ColonnaPrezzi::Np},
        {true, Qt::Key_Backtab, 1, ColonnaPrezzi::Np, 0, ColonnaPrezzi::Sicurezza},
        {true, Qt::Key_Right, 0, ColonnaPrezzi::Sicurezza, 0, ColonnaPrezzi::Sicurezza},
        {true, Qt::Key_Left, 0, ColonnaPrezzi::Manodopera, 0, ColonnaPrezzi::Contratto},
        // The rows the bill does not use hold nothing to edit: Tab stops at the last editable cell.
        {true, Qt::Key_Tab, 1, ColonnaPrezzi::Sicurezza, 1, ColonnaPrezzi::Sicurezza},
    };
    for (const Caso& c : casi) {
        // The set of editable cells depends on the kind of tender, so each case needs its own
        // window.
        Finestra w(c.unitari);
        QTableWidget* g = w.f.GrigliaGestionePrezzi();
        g->setCurrentCell(c.daRiga, c.daColonna);
        tasto(g, c.tasto);
        EXPECT_EQ(g->currentRow(), c.aRiga) << c.tasto << " " << c.daColonna;
        EXPECT_EQ(g->currentColumn(), c.aColonna) << c.tasto << " " << c.daColonna;
    }
}

TEST(frmGestPrezzi, ComputiCheUsanoLArticolo)
{
    const QString lavoro = CartellaProva() + QStringLiteral("/gest-prezzi-computi/Scuola_Vlm");
    const QString due(Segno::Separatore2);
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01"), {QStringLiteral("x")});
    // The bill and its prices companion below differ in case on purpose, as do the key "t1z.9" and
    // the article Z.9 of T1: both matches have to ignore case.
    ScriveFileProva(lavoro + QStringLiteral("/VARIANTE01"), {QStringLiteral("x")});
    ScriveFileProva(
        lavoro + QStringLiteral("/Variante01_Prz"),
        {QStringLiteral("\t1\tt1z.9") + due, QStringLiteral("zzzzz") + due + QStringLiteral("Np007") + due});
    // A bill without its prices companion is passed over.
    ScriveFileProva(lavoro + QStringLiteral("/Sal_01"), {QStringLiteral("x")});
    // This text holds the key of A.2 but is no bill, so it may appear neither in the file list nor
    // among the users of A.2.
    ScriveFileProva(lavoro + QStringLiteral("/Note.txt"), {QStringLiteral("T1A.2") + due});

    frmGestPrezzi f;
    GrigliaPrezziLavoro g;
    g.righe << RigaPrezzo("T1", "A.2", "40,00") << RigaPrezzo("T1", "Z.9", "5,00", false)
            << RigaPrezzo(Archivi::PrezziInterni, "Np007", "", false);
    ContestoGestionePrezzi c;
    c.cartellaLavoro = lavoro;
    // Progetto01 has no prices companion here; it is listed for A.2 because that row is marked as
    // used by the current bill.
    c.computoCorrente = QStringLiteral("Progetto01");
    f.Carica(g, RegolePrezziLavoro(), c);
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* file = f.findChild<QListWidget*>(QStringLiteral("File1"));
    auto* rimuovi = f.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto testi = [](QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    };
    // The file list shows the bills alone: the prices companion and the text file are left out,
    // while Sal_01 stays although it has no companion.
    EXPECT_EQ(testi(file), (QStringList{"Progetto01", "Sal_01", "VARIANTE01"}));
    struct Caso {
        int riga;
        QStringList computi;
    };
    // An article of the current bill shows that bill first and then a dashed line; the others show
    // just the bill whose companion names them. The internal price is found there under the key
    // "zzzzz", again whatever the case.
    const Caso casi[] = {
        {0, {"Progetto01", "-------------------------"}},
        {1, {"VARIANTE01"}},
        {2, {"VARIANTE01"}},
    };
    for (const Caso& k : casi) {
        f.Seleziona(k.riga, ColonnaPrezzi::Codice);
        EXPECT_EQ(testi(lista), k.computi) << k.riga;
        EXPECT_FALSE(rimuovi->isEnabled()) << k.riga;
    }
    // Used by another bill of the work: the unused-article command leaves it.
    Prova().risposte << QMessageBox::Ok;
    f.RimuoveNonUtilizzati();
    // Z.9 is unused in the current bill, but VARIANTE01 names it, so all three rows must survive.
    EXPECT_EQ(f.Griglia().righe.size(), 3);
    EXPECT_TRUE(Prova().UltimoMessaggio().startsWith("Non vi sono articoli di tariffa modificati non utilizzati."));
}
