/*
 * Checks calendar arithmetic first as plain functions on dates and dd/MM/yyyy text, then through
 * the two dialogs built on it, the date picker and the day counter. The dialog tests press buttons
 * found by object name. Where a dialog would wait for a user, they queue handlers in
 * Prova().dialoghi beforehand: one handler is used per dialog shown, in order, and what it returns
 * becomes that dialog's result. The queue must therefore follow the exact sequence in which the
 * dialogs open.
 */
#include "SupportoCore.h"
#include "core/Calendario.h"
#include "core/finestre/frmCalcolaGiorni.h"
#include "core/finestre/frmCalendario.h"
#include "supporto/InterfacciaProva.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A fixed today, a Friday in a leap year, so that results starting from the current day don't
// depend on the clock.
const QDate Oggi(2024, 5, 17);

// Days and months share one button array: day d is index d - 1, so day 30 is Command1(29). Null if
// no such button exists, and callers don't check.
QPushButton* GiornoPulsante(QWidget& f, int giorno)
{
    return f.findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(giorno - 1));
}

// Months follow the 31 day buttons: January is Command1(31), December Command1(42).
void ClicMese(QWidget& f, int mese)
{
    ClicPulsante(f, QStringLiteral("Command1(%1)").arg(30 + mese));
}

} // namespace

TEST(Calendario, AnniBisestiliEGiorniDelMese)
{
    EXPECT_TRUE(Bisestile(2024));
    EXPECT_FALSE(Bisestile(2023));
    // A century is a leap year only when divisible by 400: 2100 is not, 2000 is.
    EXPECT_FALSE(Bisestile(2100));
    EXPECT_TRUE(Bisestile(2000));
    EXPECT_EQ(GiorniNelMese(2, 2023), 28);
    EXPECT_EQ(GiorniNelMese(2, 2024), 29);
    EXPECT_EQ(GiorniNelMese(2, 2100), 28);
    EXPECT_EQ(GiorniNelMese(4, 2024), 30);
    EXPECT_EQ(GiorniNelMese(12, 2024), 31);
}

TEST(Calendario, ScelteSulTestoDellaData)
{
    // cosa picks the part of the date to replace: 'g' the day, 'm' the month, anything else the
    // year. A day the new month lacks drops to its last one, as 29/02/2024 moved to 2023 gives
    // 28/02/2023.
    struct Caso {
        const char* data;
        char cosa;
        int valore;
        const char* atteso;
    } casi[] = {
        {"28/02/2024", 'g', 5, "05/02/2024"},
        {"31/01/2024", 'm', 4, "30/04/2024"}, // no 31st of April
        {"29/02/2024", 'a', 2023, "28/02/2023"},
        {"29/02/2024", 'a', 2100, "28/02/2100"},
        {"15/06/2024", 'm', 2, "15/02/2024"},
        {"/", 'g', 3, "03/05/2024"}, // "Data Nulla": the pick starts from today
        {"", 'm', 12, "17/12/2024"},
        {"31/05/2024", 'g', 31, "31/05/2024"},
    };
    for (const Caso& c : casi) {
        const QString d = QString::fromUtf8(c.data);
        const QString r = c.cosa == 'g' ? ImpostaGiorno(d, c.valore, Oggi)
            : c.cosa == 'm'             ? ImpostaMese(d, c.valore, Oggi)
                                        : ImpostaAnno(d, c.valore, Oggi);
        EXPECT_EQ(r, QString::fromUtf8(c.atteso)) << c.data << c.cosa << c.valore;
    }
    // Text is refused both for a day that doesn't exist and for a day or month written with one
    // digit.
    EXPECT_FALSE(LeggeData(QStringLiteral("31/04/2024")).isValid());
    EXPECT_FALSE(LeggeData(QStringLiteral("1/4/2024")).isValid());
}

TEST(Calendario, ContatoreDeiGiorni)
{
    // Two days, not one, because 29 February 2024 lies between.
    EXPECT_EQ(DataFinale(QDate(2024, 2, 28), 2), QDate(2024, 3, 1));
    EXPECT_EQ(DataIniziale(QDate(2024, 3, 1), 2), QDate(2024, 2, 28));
    qint64 giorni = 0;
    // The count is signed, from the first date to the second: negative when the second is earlier.
    ASSERT_TRUE(GiorniTra(QDate(2024, 3, 1), QDate(2024, 2, 28), giorni));
    EXPECT_EQ(giorni, -2);
    EXPECT_FALSE(GiorniTra(QDate(), QDate(2024, 2, 28), giorni));
}

TEST(Calendario, PulsantiDelMeseEDellAnno)
{
    frmCalendario f;
    // Today must be set before Attiva, which falls back on it when no date was given.
    f.ImpostaOggi(Oggi);
    f.Attiva();
    // Opened with no date: today.
    EXPECT_EQ(f.Data(), QStringLiteral("17/05/2024"));
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("2024"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("venerdì 17 maggio 2024"));

    ClicMese(f, 2);
    EXPECT_EQ(f.Data(), QStringLiteral("17/02/2024"));
    // isHidden reports a button hidden explicitly, so the check holds even if the window itself
    // isn't on screen.
    EXPECT_FALSE(GiornoPulsante(f, 29)->isHidden());
    EXPECT_TRUE(GiornoPulsante(f, 30)->isHidden());
    EXPECT_TRUE(GiornoPulsante(f, 31)->isHidden());
    // One year back: 2023 has no 29 February, so that button goes too.
    ClicPulsante(f, QStringLiteral("Command2(0)"));
    EXPECT_EQ(f.Data(), QStringLiteral("17/02/2023"));
    EXPECT_TRUE(GiornoPulsante(f, 29)->isHidden());
    f.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("2100"));
    EXPECT_TRUE(GiornoPulsante(f, 29)->isHidden());
    ClicMese(f, 4);
    EXPECT_FALSE(GiornoPulsante(f, 30)->isHidden());
    EXPECT_TRUE(GiornoPulsante(f, 31)->isHidden());
    ClicPulsante(f, QStringLiteral("Command1(29)"));
    EXPECT_EQ(f.Data(), QStringLiteral("30/04/2100"));
    // From 30 April the day is cut to 28, 2100 not being a leap year.
    ClicMese(f, 2);
    EXPECT_EQ(f.Data(), QStringLiteral("28/02/2100"));
}

TEST(Calendario, SceglieDataRestituisceCioCheLasciaLaFinestra)
{
    // Builds a handler that presses one button. click() runs the connected slots before returning,
    // so result() already holds the outcome.
    auto clicca = [](const char* nome) {
        return [nome](QDialog& d) {
            d.findChild<QPushButton*>(QString::fromUtf8(nome))->click();
            return d.result();
        };
    };
    Prova().dialoghi = {
        [](QDialog& d) {
            // Day 10, which turns 28/02/2024 into 10/02/2024.
            d.findChild<QPushButton*>(QStringLiteral("Command1(9)"))->click();
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return d.result();
        },
        clicca("cmdAnnulla"),
        clicca("cmdDataNulla"),
        clicca("cmdOdierna"),
        [](QDialog&) { return int(QDialog::Rejected); }, // the close box
    };
    EXPECT_EQ(SceglieData(QStringLiteral("28/02/2024")), QStringLiteral("10/02/2024"));
    // Cancelling gives an empty string, while the null date gives "/": callers can tell nothing
    // chosen from a date deliberately cleared.
    EXPECT_EQ(SceglieData(QStringLiteral("28/02/2024")), QString());
    EXPECT_EQ(SceglieData(QStringLiteral("28/02/2024")), QStringLiteral("/"));
    // SceglieData takes no today, so this one case follows the machine's clock instead of Oggi.
    EXPECT_EQ(SceglieData(QStringLiteral("28/02/2024")), ScriveData(QDate::currentDate()));
    // Closed with the close box: nothing chosen.
    EXPECT_EQ(SceglieData(QStringLiteral("28/02/2024")), QString());
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 5);
    EXPECT_EQ(Prova().dialoghiMostrati.first(), QStringLiteral("frmCalendario"));
}

TEST(Calendario, ContatoreConLeDateDelCalendario)
{
    // The day counter takes its start date from the picker, then computes the end.
    frmCalendario f;
    f.ImpostaOggi(Oggi);
    f.ImpostaData(QStringLiteral("28/02/2024"));
    f.Attiva();
    // Answers the single message box, raised by the unreadable date near the end.
    Prova().risposte = {QMessageBox::Ok};
    Prova().dialoghi = {
        [](QDialog& contatore) {
            contatore.findChild<QLineEdit*>(QStringLiteral("lbData(0)"))->setFocus();
            // A click on the start field hands the picker over.
            QMouseEvent rilascio(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                                 Qt::NoModifier);
            QCoreApplication::sendEvent(contatore.findChild<QLineEdit*>(QStringLiteral("lbData(0)")), &rilascio);
            return contatore.result();
        },
        [](QDialog& contatore) {
            // The cast is unchecked: it relies on the second dialog shown being the counter again.
            auto& c = static_cast<frmCalcolaGiorni&>(contatore);
            EXPECT_EQ(c.Data(0), QStringLiteral("28/02/2024"));
            c.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("2"));
            c.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
            EXPECT_EQ(c.Data(1), QStringLiteral("01/03/2024"));
            // The dates are put in reverse to get a negative count. cmdOK(2) computes the days,
            // cmdOK(1) the end and cmdOK(0) the start.
            c.ImpostaData(0, QStringLiteral("01/03/2024"));
            c.ImpostaData(1, QStringLiteral("28/02/2024"));
            c.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
            EXPECT_EQ(c.Giorni(), QStringLiteral("-2"));
            // Start from end: 28/02/2024 less 10 days is 18/02/2024.
            c.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("10"));
            c.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            EXPECT_EQ(c.Data(0), QStringLiteral("18/02/2024"));
            // A date that cannot be read: the message, fields untouched.
            c.ImpostaData(0, QStringLiteral("/"));
            c.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
            EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("Impossibile eseguire l'operazione richiesta"));
            EXPECT_EQ(c.Data(1), QStringLiteral("28/02/2024"));
            return int(QDialog::Rejected); // closed
        },
    };
    // Returns once the first handler has closed the counter, leaving the picker to choose its
    // start date: index 1, with the counter's button hidden meanwhile.
    f.findChild<QPushButton*>(QStringLiteral("cmdGiorni"))->click();
    EXPECT_EQ(f.IndiceCalcGiorni(), 1);
    EXPECT_TRUE(f.PulsanteCalcolaGiorni()->isHidden());
    // Confirming now reopens the counter with the picked date, which runs the second handler
    // inside this click.
    f.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    // The counter was closed: the picker works for its caller again.
    EXPECT_EQ(f.IndiceCalcGiorni(), 0);
    EXPECT_FALSE(f.PulsanteCalcolaGiorni()->isHidden());
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
    EXPECT_EQ(Prova().dialoghiMostrati, (QStringList{"frmCalcolaGiorni", "frmCalcolaGiorni"}));
    EXPECT_EQ(Prova().messaggi.size(), 1);
}
