/*
 * Drives the modal input dialog through AvviaInput and ModificaTestoEsteso without a user. A test
 * first queues callbacks in Prova().dialoghi and, where message boxes are expected, their answers
 * in Prova().risposte; only then does it make the call. The callback receives the open dialog,
 * finds its widgets by object name, types or clicks, and hands back d.result(). The checks then
 * look at the returned flag, the option string or number passed by reference, the recorded
 * messages, and the state left in the dialog that Input01() returns. That dialog is reused between
 * calls, so several checks are about what one showing leaves behind for the next.
 */
#include "SupportoCore.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/StatoProgramma.h"
#include "core/finestre/frmInput01.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The mode number is also the index in the object name, so mode 3 looks up "txtEdit(3)". Mode 4
// has a QPlainTextEdit, which this typed lookup doesn't match: it would return null, and the
// callers use the pointer unchecked.
QLineEdit* Casella(QDialog& d, int modo)
{
    return d.findChild<QLineEdit*>(QStringLiteral("txtEdit(%1)").arg(modo));
}

// Sends one key press per character straight to the widget, which needs no focus for it. This
// exercises the filtering and formatting done while typing, which a plain setText doesn't go
// through as key events.
void DigitaTesto(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        // The key code is 0 and only the event's text carries the character, so a handler has to
        // read text() to see it.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

} // namespace

// The second argument packs start value, maximum and minimum: "5/100/1" opens on 5 and accepts 1
// to 100. 150 and 0.5 are each refused with a message, then 12.5 closes the dialog.
TEST(frmInput01, NumeroConILimiti)
{
    QString prompt;
    QString primo;
    // One answer for each of the two refusals; the accepted value raises no message.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    // The locals are captured by reference, which works because the callback runs while AvviaInput
    // is still executing in this scope.
    Prova().dialoghi = {[&](QDialog& d) {
        prompt = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QLineEdit* c = Casella(d, 0);
        primo = c->text();
        c->setText(QStringLiteral("150"));
        ClicPulsante(d, "Command1(0)");
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Il valore digitato non è valido perchè maggiore di quello consentito."));
        // A refused value stays in the box, fully selected, so the next keystroke replaces it.
        EXPECT_EQ(c->selectedText(), QStringLiteral("150"));
        c->setText(QStringLiteral("0.5"));
        ClicPulsante(d, "Command1(0)");
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Il valore digitato non è valido perchè minore di quello consentito."));
        EXPECT_EQ(d.result(), 0); // still open
        c->setText(QStringLiteral("12.5"));
        ClicPulsante(d, "Command1(0)");
        return d.result();
    }};
    QString opzione = QStringLiteral("000.00");
    EXPECT_TRUE(AvviaInput(frmInput01::Numero, QStringLiteral("5/100/1"), QStringLiteral("Percentuale"), QString(),
                           DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(primo, QStringLiteral("5"));
    EXPECT_EQ(prompt, QStringLiteral("Percentuale\n\nValori consentiti:\nNon maggiore di 100, Non minore di 1"));
    // The mask "000.00" fixes two decimals but adds no leading zeros: 12.5 becomes 12.50, not
    // 012.50.
    EXPECT_EQ(opzione, QStringLiteral("12.50")); // reformatted with the mask
    EXPECT_EQ(Prova().messaggi.size(), 2);
    // An empty title argument gives the default caption.
    EXPECT_EQ(Input01().windowTitle(), QStringLiteral("Input"));
}

// Limits can be left out: "3/20" has a maximum only, while the empty middle field in "3//2" means
// a minimum only. With one limit the prompt uses the singular wording on a single line, and with
// an empty prompt the label shows "/".
TEST(frmInput01, PromptConUnSoloLimiteEPromptVuoto)
{
    QStringList prompt;
    // The prompt has to be read while the dialog is open, because the label is emptied once it
    // closes. The texts are appended in the order of the three showings.
    auto leggeEAnnulla = [&](QDialog& d) {
        prompt << d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        ClicPulsante(d, "Command1(1)");
        return d.result();
    };
    Prova().dialoghi = {leggeEAnnulla, leggeEAnnulla, leggeEAnnulla};
    QString opzione = QStringLiteral("0000\\12");
    EXPECT_FALSE(AvviaInput(0, QStringLiteral("3/20"), QStringLiteral("Giorni"), QStringLiteral("Durata"),
                            DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(opzione, QStringLiteral("0000")); // the "\" suffix goes even when cancelled
    EXPECT_TRUE(Input01().Label1()->text().isEmpty());
    opzione = QStringLiteral("0000");
    AvviaInput(0, QStringLiteral("3//2"), QStringLiteral("Giorni"), QString(), DestinazioneInput::Nessuna(), opzione);
    AvviaInput(3, QString(), QString(), QString(), DestinazioneInput::Nessuna(), opzione);
    EXPECT_EQ(prompt,
              (QStringList{"Giorni\n\nValore consentito: Non maggiore di 20",
                           "Giorni\n\nValore consentito: Non minore di 2", "/"}));
}

// Amounts use a dot for thousands and a comma for decimals, both in the limits and in the box,
// whereas the plain number mode uses a decimal point.
TEST(frmInput01, ImportoInFormaDiVisualizzazione)
{
    // Both globals are set before the dialog opens; the two decimals expected below match
    // DecimaliImporti, since the mask itself shows none.
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    Prova().dialoghi = {[](QDialog& d) {
        QLineEdit* c = Casella(d, 1);
        c->clear();
        DigitaTesto(c, QStringLiteral("1234"));
        // Typing four digits already yields the thousands dot and a trailing comma.
        EXPECT_EQ(c->text(), QStringLiteral("1.234,"));
        // Moves the caret past the comma, so the next digit lands among the decimals and gives
        // "1.234,5".
        c->end(false);
        DigitaTesto(c, QStringLiteral("5"));
        EXPECT_EQ(c->text(), QStringLiteral("1.234,5"));
        ClicPulsante(d, "Command1(0)");
        return d.result();
    }};
    QString opzione = QStringLiteral("000.000.000");
    EXPECT_TRUE(AvviaInput(frmInput01::Importo, QStringLiteral("0/5.000,00"), QStringLiteral("Importo"), QString(),
                           DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(opzione, QStringLiteral("1.234,50"));
    // The numeric value stays readable after the dialog has closed.
    EXPECT_DOUBLE_EQ(Input01().Valore(), 1234.5);
    Prova().risposte = {QMessageBox::Ok};
    Prova().dialoghi = {[](QDialog& d) {
        // 6.000,00 exceeds the 5.000,00 maximum, so OK is refused and uses up the one queued
        // answer; the dialog is then cancelled with that amount still in the box.
        Casella(d, 1)->setText(QStringLiteral("6.000,00"));
        ClicPulsante(d, "Command1(0)");
        EXPECT_TRUE(Prova().UltimoMessaggio().contains(QStringLiteral("maggiore")));
        ClicPulsante(d, "Command1(1)");
        return d.result();
    }};
    opzione = QStringLiteral("000.000.000");
    EXPECT_FALSE(AvviaInput(1, QStringLiteral("0/5.000,00"), QStringLiteral("Importo"), QString(),
                            DestinazioneInput::Nessuna(), opzione));
    // The refused amount left in the box is no confirmed number.
    EXPECT_DOUBLE_EQ(Input01().Valore(), 0);
}

// Covers two text modes in a row: mode 3 limits the length and refuses an empty string, mode 2
// silently drops characters not allowed in a file name.
TEST(frmInput01, TestoGenericoENomeDiFile)
{
    Prova().risposte = {QMessageBox::Ok};
    Prova().dialoghi = {
        [](QDialog& d) {
            QLineEdit* c = Casella(d, 3);
            // The limit comes from the option string, where the number after the backslash in "
            // \40" is the maximum length.
            EXPECT_EQ(c->maxLength(), 40);
            EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Label1"))
                            ->text()
                            .endsWith(QStringLiteral("\n\nSono consentiti non più di 40 caratteri")));
            c->clear();
            ClicPulsante(d, "Command1(0)");
            EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("La stringa nulla non può essere accettata."));
            DigitaTesto(c, QStringLiteral("Scuola   media"));
            EXPECT_EQ(c->text(), QStringLiteral("Scuola media")); // double blanks collapse as typed
            // 45 characters are cut to 40 by the box's own maximum length, with no message.
            c->setText(QString(45, QLatin1Char('x')));
            EXPECT_EQ(c->text().size(), 40);
            c->setText(QStringLiteral("Scuola media"));
            ClicPulsante(d, "Command1(0)");
            return d.result();
        },
        [](QDialog& d) {
            // Mode 2 shows this fixed caption even though the call passes "Nuovo Lavoro" as its
            // title.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Input Nome File"));
            EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Label1"))
                            ->text()
                            .contains(QStringLiteral("I caratteri digitati non ammessi vengono ignorati.")));
            QLineEdit* c = Casella(d, 2);
            c->clear();
            DigitaTesto(c, QStringLiteral("Via Roma, 12/a.rtf"));
            // The blanks, the comma, the slash and the dot are dropped, so the extension's letters
            // run on after "12a".
            EXPECT_EQ(c->text(), QStringLiteral("ViaRoma12artf"));
            ClicPulsante(d, "Command1(0)");
            return d.result();
        },
    };
    QString opzione = QStringLiteral("  \\40");
    EXPECT_TRUE(AvviaInput(3, QStringLiteral("Lavoro"), QStringLiteral("Titolo"), QString(),
                           DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(opzione, QStringLiteral("Scuola media"));
    // The option string is both input and output. Without the reset, the previous result "Scuola
    // media" would go in as the option of the next call.
    opzione.clear();
    EXPECT_TRUE(AvviaInput(2, QString(), QStringLiteral("Nome del lavoro"), QStringLiteral("Nuovo Lavoro"),
                           DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(opzione, QStringLiteral("ViaRoma12artf"));
    // The single message is the refusal of the empty string; ignored characters raise none.
    EXPECT_EQ(Prova().messaggi.size(), 1);
}

// Uses the overload that takes start value, maximum and minimum as numbers, in that order, and
// returns the result in a double. A limit of 0 counts as no limit: the first prompt mentions only
// the maximum.
TEST(frmInput01, NumeriEntranoEdEsconoComeNumeri)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    QString prompt;
    QString iniziale;
    Prova().risposte = {QMessageBox::Ok};
    Prova().dialoghi = {[&](QDialog& d) {
        prompt = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QLineEdit* c = Casella(d, 1);
        iniziale = c->text();
        // One cent above the maximum, the smallest excess that two decimals can express.
        c->setText(QStringLiteral("6.000,01"));
        ClicPulsante(d, "Command1(0)");
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Il valore digitato non è valido perchè maggiore di quello consentito."));
        // The third decimal is rounded away on confirming: 1.234,567 becomes 1.234,57 in the box,
        // and the caller gets 1234.57 rather than the number as typed.
        c->setText(QStringLiteral("1.234,567"));
        ClicPulsante(d, "Command1(0)");
        return d.result();
    }};
    double valore = 0;
    EXPECT_TRUE(AvviaInput(frmInput01::Importo, 2500, 6000, 0, QStringLiteral("Importo"), QString(),
                           DestinazioneInput::Nessuna(), QStringLiteral("000.000.000"), valore));
    // Shown as the box shows amounts; the number is the one the box ends up showing.
    EXPECT_EQ(iniziale, QStringLiteral("2.500,00"));
    EXPECT_EQ(prompt, QStringLiteral("Importo\n\nValore consentito: Non maggiore di 6.000,00"));
    EXPECT_EQ(Casella(Input01(), 1)->text(), QStringLiteral("1.234,57"));
    EXPECT_DOUBLE_EQ(valore, 1234.57);

    Prova().dialoghi = {[&](QDialog& d) {
        prompt = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        QLineEdit* c = Casella(d, 0);
        iniziale = c->text();
        c->setText(QStringLiteral("12.5"));
        ClicPulsante(d, "Command1(0)");
        return d.result();
    }};
    EXPECT_TRUE(AvviaInput(frmInput01::Numero, 5, 100, 0.5, QStringLiteral("Percentuale"), QString(),
                           DestinazioneInput::Nessuna(), QStringLiteral("000.00"), valore));
    EXPECT_EQ(iniziale, QStringLiteral("5"));
    EXPECT_EQ(prompt, QStringLiteral("Percentuale\n\nValori consentiti:\nNon maggiore di 100, Non minore di 0.5"));
    EXPECT_DOUBLE_EQ(valore, 12.5);

    // Cancelled: the caller's number is left alone.
    Prova().dialoghi = {[](QDialog& d) {
        ClicPulsante(d, "Command1(1)");
        return d.result();
    }};
    EXPECT_FALSE(AvviaInput(frmInput01::Numero, 5, 0, 0, QStringLiteral("Percentuale"), QString(),
                            DestinazioneInput::Nessuna(), QStringLiteral("000.00"), valore));
    // 12.5 is the result of the previous call, so the cancelled one wrote nothing, not even its
    // start value 5.
    EXPECT_DOUBLE_EQ(valore, 12.5);
    EXPECT_EQ(Prova().messaggi.size(), 1);
}

// The option "noAcapo" makes the multi-line box ignore Enter, so a, Enter, a gives "aa".
TEST(frmInput01, TestoEstesoSenzaACapo)
{
    Prova().dialoghi = {
        [](QDialog& d) {
            auto* c = d.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit(4)"));
            c->clear();
            QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(c, &a);
            QApplication::sendEvent(c, &invio);
            QApplication::sendEvent(c, &a);
            EXPECT_EQ(c->toPlainText(), QStringLiteral("aa"));
            ClicPulsante(d, "Command1(0)");
            return d.result();
        },
        [](QDialog& d) {
            d.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit(4)"))->clear();
            // Unlike mode 3, which answers an empty string with a message.
            ClicPulsante(d, "Command1(0)"); // an empty text is accepted
            return d.result();
        },
    };
    QString opzione = QStringLiteral("noAcapo");
    EXPECT_TRUE(AvviaInput(4, QStringLiteral("testo"), QString(), QStringLiteral("Descrizione"),
                           DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(opzione, QStringLiteral("aa"));
    opzione.clear();
    EXPECT_TRUE(AvviaInput(4, QStringLiteral("testo"), QString(), QString(), DestinazioneInput::Nessuna(), opzione));
    EXPECT_EQ(opzione, QString());
    EXPECT_TRUE(Prova().messaggi.isEmpty());
}

// The destination argument decides where a confirmed text goes besides the option string: into a
// given label, or into the control that has the focus.
TEST(frmInput01, Destinazioni)
{
    QLabel etichetta(QStringLiteral("prima"));
    Prova().dialoghi = {[](QDialog& d) {
        Casella(d, 3)->setText(QStringLiteral("Annotazione"));
        ClicPulsante(d, "Command1(0)");
        return d.result();
    }};
    QString opzione;
    AvviaInput(3, QString(), QStringLiteral("Nota"), QString(), DestinazioneInput::InEtichetta(&etichetta), opzione);
    EXPECT_EQ(etichetta.text(), QStringLiteral("Annotazione"));

    // No target: the text box the user was in gets the result; a cancel writes nothing.
    QWidget finestra;
    // The window owns the field and deletes it when it goes out of scope.
    auto* campo = new QLineEdit(QStringLiteral("vecchio"), &finestra);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    campo->setFocus();
    // ControlloAttivo depends on the focus, so the test stops here if the field didn't get it; the
    // later checks would mean nothing.
    ASSERT_EQ(QApplication::focusWidget(), campo);
    Prova().dialoghi = {[](QDialog& d) {
                            Casella(d, 3)->setText(QStringLiteral("nuovo"));
                            ClicPulsante(d, "Command1(0)");
                            return d.result();
                        },
                        [](QDialog& d) {
                            Casella(d, 3)->setText(QStringLiteral("scartato"));
                            ClicPulsante(d, "Command1(1)");
                            return d.result();
                        }};
    AvviaInput(3, QString(), QStringLiteral("Nota"), QString(), DestinazioneInput::ControlloAttivo(), opzione);
    EXPECT_EQ(campo->text(), QStringLiteral("nuovo"));
    EXPECT_FALSE(
        AvviaInput(3, QString(), QStringLiteral("Nota"), QString(), DestinazioneInput::ControlloAttivo(), opzione));
    EXPECT_EQ(campo->text(), QStringLiteral("nuovo"));
}

// With a grid as destination the dialog is laid over the current cell, without prompt or buttons,
// and confirmed or cancelled through the cmdOK links. The grid only supplies the position: the
// caller receives the result and the cell text stays as it was.
TEST(frmInput01, SopraLaCellaDiUnaGriglia)
{
    QWidget finestra;
    auto* g = new GrigliaFlex(10, 4, 1, 1, &finestra);
    g->setGeometry(20, 30, 400, 300);
    finestra.resize(500, 400);
    finestra.show();
    // Row and column are chosen first because SetText and Text name no cell and work on the
    // current one.
    g->SetRow(3);
    g->SetCol(2);
    g->SetColWidth(2, 200);
    g->SetText(QStringLiteral("12,50"));
    QRect geometria;
    // Both flags start at the opposite of the expected value, so the checks fail if the callback
    // never runs.
    bool pulsantiVisibili = true;
    bool collegamentiVisibili = false;
    Prova().dialoghi = {[&](QDialog& d) {
        geometria = d.geometry();
        // isVisibleTo asks whether the widget would show when the dialog does, so the answer
        // doesn't depend on the dialog being on screen.
        pulsantiVisibili = d.findChild<QWidget*>(QStringLiteral("Command1(0)"))->isVisibleTo(&d);
        collegamentiVisibili = d.findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->isVisibleTo(&d);
        Casella(d, 0)->setText(QStringLiteral("7"));
        ClicPulsante(d, "cmdOK(0)");
        return d.result();
    }};
    QString opzione = QStringLiteral("00.00");
    ASSERT_TRUE(AvviaInput(0, g->Text(), QString(), QString(), DestinazioneInput::SuGriglia(g), opzione));
    EXPECT_EQ(opzione, QStringLiteral("7.00"));
    EXPECT_EQ(g->Text(), QStringLiteral("12,50")); // nothing written into the grid
    // The bottom left corner of the cell in screen coordinates, the point the dialog is anchored
    // to.
    const QPoint fondoCella = g->mapToGlobal(QPoint(g->CellLeft(), g->CellTop() + g->CellHeight()));
    EXPECT_EQ(geometria.x(), fondoCella.x());
    // The bottom edges coincide, so a dialog taller than the cell extends upwards.
    EXPECT_EQ(geometria.y() + geometria.height(), fondoCella.y());
    EXPECT_EQ(geometria.width(), g->CellWidth());
    // The height follows the cell but never goes below 615 twips.
    EXPECT_EQ(geometria.height(), std::max(TwipsInPixel(615), g->CellHeight()));
    EXPECT_FALSE(pulsantiVisibili);
    EXPECT_TRUE(collegamentiVisibili);

    // A cell too narrow for the two links: the window widens to show them whole.
    g->SetColWidth(2, 20);
    int servono = 0;
    Prova().dialoghi = {[&](QDialog& d) {
        geometria = d.geometry();
        servono = d.findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->sizeHint().width()
            + d.findChild<QWidget*>(QStringLiteral("cmdOK(1)"))->sizeHint().width();
        ClicPulsante(d, "cmdOK(1)");
        return d.result();
    }};
    EXPECT_FALSE(AvviaInput(0, g->Text(), QString(), QString(), DestinazioneInput::SuGriglia(g), opzione));
    // The width may exceed the sum of the two links, but the left edge must still match the
    // cell's.
    EXPECT_GE(geometria.width(), servono);
    EXPECT_EQ(geometria.x(), g->mapToGlobal(QPoint(g->CellLeft(), 0)).x());

    // The next centred showing has its prompt and buttons back.
    Prova().dialoghi = {[&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("Label1"))->isVisibleTo(&d));
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("cmdOK(0)"))->isVisibleTo(&d));
        ClicPulsante(d, "Command1(1)");
        return d.result();
    }};
    // The same dialog is shown again without a grid, so the layout used over the cell must have
    // been undone.
    AvviaInput(0, QStringLiteral("1"), QStringLiteral("Quantità"), QString(), DestinazioneInput::Nessuna(), opzione);
}

// The text is edited in the dialog and written back to the widget passed in, only if confirmed.
// The last argument controls Enter: -1 lets it insert a line break, 0 drops it.
TEST(frmInput01, ModificaTestoEstesoScriveNellaCasellaONellEtichetta)
{
    auto invio = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &e);
    };
    struct Caso {
        int acapo;
        QString atteso; // after Enter and "fine" typed at the end of "inizio"
    };
    for (const Caso& caso : {Caso{-1, QStringLiteral("inizio\nfine")}, Caso{0, QStringLiteral("iniziofine")}}) {
        QString titolo;
        QString prompt;
        QString iniziale;
        Prova().dialoghi = {[&](QDialog& d) {
            titolo = d.windowTitle();
            prompt = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            auto* esteso = d.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit(4)"));
            iniziale = esteso->toPlainText();
            // Without this the typed text might not land after "inizio", as the expected strings
            // require.
            esteso->moveCursor(QTextCursor::End);
            invio(esteso);
            DigitaTesto(esteso, QStringLiteral("fine"));
            ClicPulsante(d, "Command1(0)");
            return d.result();
        }};
        QPlainTextEdit testo;
        testo.setPlainText(QStringLiteral("inizio"));
        EXPECT_TRUE(ModificaTestoEsteso(&testo, QStringLiteral("Descrizione"), caso.acapo));
        // The streamed value tells which of the two cases failed.
        EXPECT_EQ(testo.toPlainText(), caso.atteso) << caso.acapo;
        EXPECT_EQ(titolo, QStringLiteral("Descrizione"));
        EXPECT_EQ(prompt, QStringLiteral("/"));
        EXPECT_EQ(iniziale, QStringLiteral("inizio"));
    }

    // A label gets the text as its caption; a cancelled dialog changes nothing.
    QLabel etichetta(QStringLiteral("Titolo del lavoro"));
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit(4)"))->setPlainText(QStringLiteral("Scuola media"));
        ClicPulsante(d, "Command1(0)");
        return d.result();
    }};
    EXPECT_TRUE(ModificaTestoEsteso(&etichetta, QStringLiteral("Titolo"), 0));
    EXPECT_EQ(etichetta.text(), QStringLiteral("Scuola media"));

    // The second box is a bystander: a cancel must change neither the widget passed in nor any
    // other.
    QLineEdit riga(QStringLiteral("resta"));
    QLineEdit altra(QStringLiteral("intatta"));
    altra.setFocus();
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QPlainTextEdit*>(QStringLiteral("txtEdit(4)"))->setPlainText(QStringLiteral("cambiata"));
        ClicPulsante(d, "Command1(1)");
        return d.result();
    }};
    EXPECT_FALSE(ModificaTestoEsteso(&riga, QStringLiteral("Nota"), 0));
    EXPECT_EQ(riga.text(), QStringLiteral("resta"));
    EXPECT_EQ(altra.text(), QStringLiteral("intatta"));
    // The prompt is cleared after a cancel too.
    EXPECT_TRUE(Input01().Label1()->text().isEmpty());
}
