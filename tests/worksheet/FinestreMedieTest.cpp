// The averages and rebar dialogs driven offscreen through their objectNames.

#include "SupportoComputo.h"
#include "core/StatoProgramma.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/finestre/frmMedie.h"
#include "worksheet/finestre/frmTondini.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace T;

namespace {

// Finds a control by objectName at any depth. A wrong name or a wrong type records a failure and
// gives nullptr, so callers that use the result at once need both to be right.
template <typename W>
W* Figlio(QWidget& w, const QString& nome)
{
    W* f = w.findChild<W*>(nome);
    EXPECT_NE(f, nullptr) << nome.toStdString();
    return f;
}

// Serves the boxes from 1 up: Text1(0) is a QLineEdit, so this type would not find it.
QPlainTextEdit* Casella(frmMedie& d, int i)
{
    return Figlio<QPlainTextEdit>(d, QStringLiteral("Text1(%1)").arg(i));
}

QString Risultato(frmMedie& d, int i)
{
    return Figlio<QLabel>(d, QStringLiteral("LbRisult(%1)").arg(i))->text();
}

// Sends one key press per character with key code 0, so only the event's text tells the dialog
// what was typed. Calling setPlainText makes no key events, which is why the key filter is tried
// through here.
void DigitaInFinestra(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &premuto);
    }
}

TEST(FinestraMedie, RisultatiMentreSiDigita)
{
    frmMedie d;
    d.Carica(DatiMedie{}, 1);
    EXPECT_EQ(d.windowTitle(), "Inserimento di Sviluppi lineari, medie semplici e medie ponderate");
    // 3x2.5 counts as three addends of 2.5; with the 1 they are four, and the length is 7.5 + 1 =
    // 8.5.
    Casella(d, 1)->setPlainText("3x2.5+1");
    EXPECT_EQ(Risultato(d, 1), "Sviluppo lineare\n8.5");
    EXPECT_EQ(Figlio<QLabel>(d, "LbAddendi(1)")->text(), "N. 4 addendi");
    // The simple mean halves a single value: 1.2 / 2 = 0.6.
    Casella(d, 2)->setPlainText("1.2");
    EXPECT_EQ(Risultato(d, 2), "Media semplice\n0.6");
    EXPECT_EQ(Figlio<QGroupBox>(d, "Frame1")->title(), "B  Media semplice di:");
    Figlio<QRadioButton>(d, "Option1(2)")->click();
    EXPECT_EQ(Risultato(d, 2), "Sviluppo lineare\n1.2");
    EXPECT_EQ(Figlio<QGroupBox>(d, "Frame1")->title(), "B  Sviluppo lineare di:");

    // Weighted: lengths 2+3, widths 1+2+4 give 2.4; four lengths are refused with the count
    // message, and the box keeps what was typed.
    Casella(d, 1)->setPlainText("2+3");
    // With one width more than the lengths, each length takes the mean of the two widths at its
    // ends: (2 x 1.5 + 3 x 3) / 5 = 2.4. Both boxes are filled before the weighted mean is chosen,
    // so the counts already fit.
    Casella(d, 2)->setPlainText("1+2+4");
    Figlio<QRadioButton>(d, "Option1(1)")->click();
    EXPECT_EQ(Risultato(d, 2), "Media ponderata\n2.4");
    // The answer is queued first, because the message opens inside the setPlainText that follows.
    Prova().risposte << QMessageBox::Ok;
    Casella(d, 1)->setPlainText("2+3+4+5");
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggiMedie::Conteggio);
    EXPECT_EQ(Risultato(d, 2), "Media ponderata\nnon possibile");
    EXPECT_EQ(Casella(d, 1)->toPlainText(), "2+3+4+5");

    // Back to the simple mean: no message.
    Figlio<QRadioButton>(d, "Option1(0)")->click();
    Casella(d, 2)->setPlainText("1+1+2");
    EXPECT_EQ(Risultato(d, 2), "Media semplice\n1.33");
}

TEST(FinestraMedie, FiltroDeiTasti)
{
    frmMedie d;
    d.Carica(DatiMedie{}, 1);
    // The asterisk is turned into x, not dropped. Box 1, tried next, takes the minus sign that
    // this box refuses.
    DigitaInFinestra(Casella(d, 2), "2*1,5-3a+");
    EXPECT_EQ(Casella(d, 2)->toPlainText(), "2x153+"); // "," and "-" and letters ignored
    DigitaInFinestra(Casella(d, 1), "4-1");
    EXPECT_EQ(Casella(d, 1)->toPlainText(), "4-1");
}

TEST(FinestraMedie, ConfermaEAnnulla)
{
    frmMedie d;
    d.Carica(DatiMedie{}, 1);
    Casella(d, 1)->setPlainText("2+3+5");
    // Confirming trims the signs that join no number, leaving three values with mean 3.6 / 3 =
    // 1.2. The block's cell holds it with a decimal comma, while the labels show a point.
    Casella(d, 2)->setPlainText("++1+1.2+1.4x");
    Figlio<QPushButton>(d, "cmdOK(0)")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.RighiSingoli());
    EXPECT_EQ(d.Blocco().celle[3], "10");
    EXPECT_EQ(d.Blocco().celle[4], "1,2");
    EXPECT_EQ(Casella(d, 2)->toPlainText(), "1+1.2+1.4");

    // A result too long for a cell: the message, and the dialog stays with what was typed.
    frmMedie lungo;
    lungo.Carica(DatiMedie{}, 1);
    // The sum is 123456790, nine digits, more than the block accepts.
    Casella(lungo, 1)->setPlainText("123456789+1");
    Prova().risposte << QMessageBox::Ok;
    Figlio<QPushButton>(lungo, "cmdOK(1)")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Iput non corretto:\r\n%1\r\nImpossibile procedere").arg(MessaggiBlocco::TroppeCifre));
    EXPECT_NE(lungo.result(), QDialog::Accepted);
    EXPECT_EQ(Casella(lungo, 1)->toPlainText(), "123456789+1");

    frmMedie annullato;
    annullato.Carica(DatiMedie{}, 1);
    Figlio<QPushButton>(annullato, "Command3")->click();
    EXPECT_EQ(annullato.result(), QDialog::Rejected);
    EXPECT_EQ(ModoScambio, "annulla");
}

TEST(FinestraMedie, ConversionePreselezionaLaMediaPonderata)
{
    frmMedie d;
    DatiMedie dati;
    dati.partiSimili = "3";
    // Entries are indexed by box number. Three lengths with four widths give (2 x 1.1 + 3 x 1.3 +
    // 5 x 1.5) / 10 = 1.36.
    dati.somme = {QString(), "2+3+5", "1+1.2+1.4+1.6", QString()};
    d.CaricaConversione(dati);
    // The data has 3 in partiSimili, yet a conversion leaves this box empty.
    EXPECT_EQ(Figlio<QLineEdit>(d, "Text1(0)")->text(), "");
    EXPECT_TRUE(Figlio<QRadioButton>(d, "Option1(1)")->isChecked());
    EXPECT_TRUE(Figlio<QRadioButton>(d, "Option1(4)")->isChecked());
    EXPECT_FALSE(Figlio<QPushButton>(d, "cmdOK(1)")->isEnabled());
    EXPECT_EQ(Risultato(d, 2), "Media ponderata\n1.36");
}

TEST(FinestraTondini, TreScelteEMessaggi)
{
    frmTondini d;
    auto* lista = Figlio<QListWidget>(d, "List1");
    ASSERT_EQ(lista->count(), 15);
    EXPECT_EQ(d.windowTitle(), "Peso TONDINI (kg/ml.)");
    // isVisibleTo tells whether the control would show along with the dialog; isVisible would be
    // false here in any case, since the dialog is not shown.
    EXPECT_FALSE(Figlio<QLineEdit>(d, "Text1")->isVisibleTo(&d));

    Prova().risposte << QMessageBox::Ok;
    Figlio<QPushButton>(d, "cmdOK")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), "Selezionare Tondino");
    EXPECT_NE(d.result(), QDialog::Accepted);

    lista->setCurrentRow(3);
    Figlio<QPushButton>(d, "cmdOK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Risultato(), "Tondini " + QString(QChar(0xD8)) + " 10kg 0.617");
    EXPECT_EQ(ModoScambio, d.Risultato());

    frmTondini p;
    Figlio<QRadioButton>(p, "Option1(2)")->click();
    auto* peso = Figlio<QLineEdit>(p, "Text1");
    EXPECT_TRUE(peso->isVisibleTo(&p));
    Prova().risposte << QMessageBox::Ok;
    Figlio<QPushButton>(p, "cmdOK")->click();
    EXPECT_EQ(Prova().UltimoMessaggio(), "Digitare il Peso");
    // Here the comma becomes a point and the letter is dropped, whereas box 2 of the averages
    // drops the comma as well.
    DigitaInFinestra(peso, "1,2a5");
    EXPECT_EQ(peso->text(), "1.25");
    Figlio<QPushButton>(p, "cmdOK")->click();
    EXPECT_EQ(p.Risultato(), "kg 1.25");

    frmTondini m;
    m.NascondeScelta0();
    EXPECT_FALSE(Figlio<QRadioButton>(m, "Option1(0)")->isVisibleTo(&m));
    EXPECT_TRUE(Figlio<QRadioButton>(m, "Option1(1)")->isChecked());
}

TEST(FinestraTondini, AnnullatoNonRendeNulla)
{
    // Each queued function stands in for the user at one modal dialog, and its return value is the
    // dialog's outcome.
    Prova().dialoghi << [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(ChiedePesoTondini(nullptr, false), "");
    EXPECT_EQ(ModoScambio, "computo");
    Prova().dialoghi << [](QDialog& dialogo) {
        // A cast to a reference throws if another kind of dialog was opened, so the steps below
        // cannot run on the wrong one.
        auto& t = dynamic_cast<frmTondini&>(dialogo);
        t.findChild<QListWidget*>("List1")->setCurrentRow(13);
        t.findChild<QRadioButton*>("Option1(1)")->click();
        t.cmdOK_Click();
        return t.result();
    };
    EXPECT_EQ(ChiedePesoTondini(nullptr, false), "kg 5.559");
}

} // namespace

namespace {

TEST(FinestraMedie, SchermateConRisultati)
{
    const QString cartella = qEnvironmentVariable("VELMIRAN_SCHERMATE", CartellaProva() + QStringLiteral("/schermate"));
    QDir().mkpath(cartella);
    frmMedie d;
    DatiMedie dati;
    dati.partiSimili = "2";
    // With as many widths as lengths, each width is weighted by its own length: (2 x 1 + 3 x 1.2 +
    // 5 x 1.4) / 10 = 1.26.
    dati.somme = {QString(), "2+3+5", "1+1.2+1.4", "0.5+0.7"};
    d.Carica(dati, 1);
    Figlio<QRadioButton>(d, "Option1(1)")->click();
    frmTondini t;
    // The dialogs are not resized to these screens; their natural size is only measured against
    // them. The tighter limit is 1024 wide and 768 - 40 = 728 high.
    for (const QSize misura : {QSize(1280, 800), QSize(1024, 768)}) {
        for (QDialog* w : {static_cast<QDialog*>(&d), static_cast<QDialog*>(&t)}) {
            w->adjustSize();
            w->show();
            QApplication::processEvents();
            // The whole dialog fits the screen, and every control shows its text.
            EXPECT_LE(w->width(), misura.width()) << w->objectName().toStdString();
            EXPECT_LE(w->height(), misura.height() - 40) << w->objectName().toStdString();
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->objectName().toStdString();
            EXPECT_TRUE(w->grab().save(
                cartella
                + QStringLiteral("/%1-%2x%3.png").arg(w->objectName()).arg(misura.width()).arg(misura.height())));
            w->hide();
        }
    }
    EXPECT_EQ(Risultato(d, 2), "Media ponderata\n1.26");
    EXPECT_EQ(Risultato(d, 3), "Media semplice\n0.6");
}

} // namespace
