/*
 * Follows an article's text from the editing window to its destinations, and checks which
 * characters the edit box lets in. The text is cleaned of empty lines, then written to a grid cell
 * with the cell's own line marks and to a text field with \r\n. The dialog is driven by handlers
 * queued before the call that opens it, each playing the user once. The steps of the window test
 * build on the grid and field left by the step before.
 */
#include "core/Griglia.h"
#include "core/TestiAiuto.h"
#include "core/finestre/frmHelp.h"
#include "supporto/InterfacciaProva.h"
#include "core/Vocabolario.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One line break inside a grid cell is written as two of these marks, the counterpart of \r\n
// elsewhere.
const QString Q4 = QString(2, Segno::AcapoTesto);

} // namespace

TEST(TestoArticolo, RigheVuoteEACapoFinali)
{
    // Empty lines vanish wherever they stand, so the next check finds a single break in the cell
    // too. Blanks before a final break go as well, but a text without breaks keeps its outer
    // blanks.
    EXPECT_EQ(TestoArticoloLavoro(QStringLiteral("a\r\n\r\nb\r\n")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(TestoPerCella(TestoArticoloLavoro(QStringLiteral("a\r\n\r\nb\r\n"))), QStringLiteral("a") + Q4 + "b");
    EXPECT_EQ(TestoArticoloLavoro(QStringLiteral("a\n\n\n\nb  \n  \n")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(TestoArticoloLavoro(QStringLiteral("  a  ")), QStringLiteral("  a  "));
    EXPECT_EQ(TestoArticoloLavoro(QStringLiteral("\r\n  \r\n")), QString());
}

TEST(frmHelp, TestoDelLavoroEDiTariffa)
{
    GrigliaMemoria griglia(4, 6, 1, 1);
    // The edited text lands in the grid's current row, so the row is chosen before the window is
    // used.
    griglia.SetRow(2);
    QLineEdit campo;
    frmHelp f;
    f.ImpostaArticolo(QStringLiteral("A.01 / mc"), QStringLiteral("Campania"), QStringLiteral("12,45"),
                      QStringLiteral("Scavo di tariffa"), QStringLiteral("Scavo del lavoro"));
    f.ImpostaDestinazione(&griglia, &campo);

    // The handler runs while the window is open: it fills the box, presses a button and returns
    // the dialog's result, which decides what ModificaTesto reports.
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.windowTitle(),
                  QStringLiteral("Procedura per la modifica del testo dell'articolo solo per il Lavoro corrente"));
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->isVisibleTo(&d));
        auto* t = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        t->setPlainText(QStringLiteral("Scavo\n\nper fondazioni\n"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    }};
    EXPECT_TRUE(f.ModificaTesto());
    EXPECT_EQ(griglia.TextMatrix(2, 4), QStringLiteral("Scavo") + Q4 + QStringLiteral("per fondazioni"));
    EXPECT_EQ(campo.text(), QStringLiteral("Scavo\r\nper fondazioni"));
    // The confirm button is visible during the edit and hidden again afterwards. isVisibleTo asks
    // relative to the form, so the form need not be on screen.
    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->isVisibleTo(&f));

    // Emptied: back to the tariff's text, and the work's own text goes.
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("  \n"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
        return d.result();
    }};
    f.ModificaTesto();
    EXPECT_EQ(griglia.TextMatrix(2, 4), QStringLiteral("Scavo di tariffa"));
    EXPECT_EQ(campo.text(), QString());

    // Annulla writes nothing.
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("altro"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    // Cancelling returns false, and the cell keeps the tariff text that the previous step put
    // there.
    EXPECT_FALSE(f.ModificaTesto());
    EXPECT_EQ(griglia.TextMatrix(2, 4), QStringLiteral("Scavo di tariffa"));
}

TEST(frmHelp, CaratteriFiltrati)
{
    frmHelp f;
    auto* t = f.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    t->clear();
    for (const QString& c : {QStringLiteral("a"), QStringLiteral("«"), QStringLiteral("þ"), QStringLiteral("b")}) {
        // The key code is 0 and the character travels as the event's text, which is what the
        // filter must look at.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(t, &e);
    }
    // Return must still break the line, although FiltraTesto on its own swallows '\r'.
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(t, &invio);
    // The guillemet never enters (a double quote stands for it), a marker is swallowed.
    EXPECT_EQ(t->toPlainText(), QStringLiteral("a\"b\n"));
    // Pasted text passes through the paste rules: "e'" becomes "è", guillemets become quotes, and
    // the tab and the marker disappear. It lands on the line opened by Return.
    QApplication::clipboard()->setText(QStringLiteral("e' «x»\tœ"));
    t->paste();
    EXPECT_EQ(t->toPlainText(), QStringLiteral("a\"b\nè \"x\""));
}
