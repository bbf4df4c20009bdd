/*
 * Drives the number, amount and text boxes as a user would, with key events, the clipboard and the
 * context menu, and checks the text each box leaves after filtering and formatting. Helpers send
 * the events straight to the box, so its text can be checked as soon as they return. Typing and
 * pasting are tried separately because the boxes treat them differently, for instance with surplus
 * decimals.
 */
#include "core/finestre/Caselle.h"
#include "supporto/InterfacciaProva.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

void Premi(QWidget* w, int tasto, const QString& testo = QString(), Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    // sendEvent delivers before it returns, so the events can live on the stack.
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori, testo);
    QApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori, testo);
    QApplication::sendEvent(w, &rilasciato);
}

void DigitaTasti(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        // Qt key codes for letters and common punctuation equal the uppercase character code, so
        // 'a' gives Key_A and ',' gives Key_Comma. The text passed along keeps the original case.
        const int tasto = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        Premi(w, tasto, QString(c));
    }
}

void Incolla(QWidget* w, const QString& testo)
{
    QApplication::clipboard()->setText(testo);
    Premi(w, Qt::Key_V, QString(), Qt::ControlModifier);
}

} // namespace

TEST(Caselle, NumeroDigitatoERiformattato)
{
    CasellaNumero casella(QStringLiteral("00.00"));
    DigitaTasti(&casella, QStringLiteral("12,345a"));
    // The comma becomes a point, then 5 is refused as a third decimal and "a" as a letter, leaving
    // five characters with the caret after the last.
    EXPECT_EQ(casella.text(), QStringLiteral("12.34"));
    EXPECT_EQ(casella.cursorPosition(), 5);
    Premi(&casella, Qt::Key_Backspace);
    EXPECT_EQ(casella.text(), QStringLiteral("12.3"));
    casella.Riformatta();
    EXPECT_EQ(casella.text(), QStringLiteral("12.30"));
    EXPECT_DOUBLE_EQ(casella.Valore(), 12.3);

    // Moving the caret stays the box's own: then a digit before the point is refused.
    Premi(&casella, Qt::Key_Home);
    DigitaTasti(&casella, QStringLiteral("9"));
    EXPECT_EQ(casella.text(), QStringLiteral("12.30"));
}

TEST(Caselle, NumeroIncollato)
{
    CasellaNumero casella(QStringLiteral("00.00"));
    Incolla(&casella, QStringLiteral("-12,5 mq"));
    // Pasting drops the sign and the unit and pads the decimals at once, whereas typed text waits
    // for Riformatta.
    EXPECT_EQ(casella.text(), QStringLiteral("12.50"));
}

TEST(Caselle, ImportoDigitato)
{
    CasellaImporto casella;
    casella.ImpostaValuta(QStringLiteral("Euro"), 2);
    QStringList visti;
    QObject::connect(&casella, &QLineEdit::textEdited, [&visti](const QString& t) { visti << t; });
    DigitaTasti(&casella, QStringLiteral("1234"));
    // The comma appears with the first digit and the caret stays before it, so further digits
    // enlarge the whole part; the fourth brings in the thousands point. textEdited must carry the
    // formatted text, once for each key.
    EXPECT_EQ(visti, (QStringList{"1,", "12,", "123,", "1.234,"}));
    // Position 5 is just after "1.234" and before the comma.
    EXPECT_EQ(casella.cursorPosition(), 5);
    DigitaTasti(&casella, QStringLiteral(","));
    EXPECT_EQ(casella.text(), QStringLiteral("1.234,"));
    Premi(&casella, Qt::Key_End);
    DigitaTasti(&casella, QStringLiteral("567"));
    // Decimals are typed after the comma; the third, 7, is refused and not rounded.
    EXPECT_EQ(casella.text(), QStringLiteral("1.234,56"));
    EXPECT_DOUBLE_EQ(casella.Valore(), 1234.56);

    casella.selectAll();
    DigitaTasti(&casella, QStringLiteral("8"));
    EXPECT_EQ(casella.text(), QStringLiteral("8,"));
}

TEST(Caselle, ImportoIncollatoEBloccato)
{
    CasellaImporto casella;
    casella.ImpostaValuta(QStringLiteral("Euro"), 2);
    Incolla(&casella, QStringLiteral("€ 1.234,567"));
    // A pasted amount is rounded, 1.234,567 to 1.234,57, where typing would have stopped at 56.
    EXPECT_EQ(casella.text(), QStringLiteral("1.234,57"));

    casella.setReadOnly(true);
    DigitaTasti(&casella, QStringLiteral("9"));
    Premi(&casella, Qt::Key_Backspace);
    Incolla(&casella, QStringLiteral("5"));
    EXPECT_EQ(casella.text(), QStringLiteral("1.234,57"));
}

TEST(Caselle, IncollaDalMenuContestuale)
{
    CasellaImporto casella;
    casella.ImpostaValuta(QStringLiteral("Lire"), 0);
    casella.show();
    QApplication::clipboard()->setText(QStringLiteral("L. 1.500.000"));
    QContextMenuEvent richiesta(QContextMenuEvent::Mouse, QPoint(5, 5), casella.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&casella, &richiesta);
    // The menu must be a child of the box and must not block, or sendEvent would not return here
    // while it is open.
    QMenu* menu = casella.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // "edit-paste" is the object name Qt gives the paste action of a line edit's standard menu, so
    // the lookup does not depend on the translated label.
    QAction* incolla = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(incolla, nullptr);
    incolla->trigger();
    EXPECT_EQ(casella.text(), QStringLiteral("1.500.000"));
    menu->close();
}

TEST(Caselle, TestoFiltrato)
{
    CasellaTesto casella(QStringLiteral("«»  "));
    casella.setMaxLength(16);
    DigitaTasti(&casella, QStringLiteral("Muro  þ«a»"));
    // Two blanks shrink to one, þ is dropped and the angle quotes become straight ones, which
    // leaves 8 characters.
    EXPECT_EQ(casella.text(), QStringLiteral("Muro \"a\""));
    Incolla(&casella, QStringLiteral("\tche'  x¶"));
    // The tab and ¶ go, e' turns into è and the blanks shrink again: 5 more characters, 13 in all.
    EXPECT_EQ(casella.text(), QStringLiteral("Muro \"a\"chè x"));
    DigitaTasti(&casella, QStringLiteral("yzwk"));
    // Three places are left under the limit of 16, so y, z and w fit and k is refused.
    EXPECT_EQ(casella.text(), QStringLiteral("Muro \"a\"chè xyzw"));
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}
