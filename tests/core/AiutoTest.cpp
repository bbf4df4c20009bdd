/*
 * Checks the help and question windows together with the text functions behind them: cutting a
 * help text into sections, breaking notes into printable lines and reading window positions. The
 * dialog tests queue handlers in Prova().dialoghi before they open a window; each handler stands
 * in for the user, inspects or clicks the controls and returns the dialog's result. Handlers are
 * used in the order in which dialogs open, so the queue must match the sequence of calls,
 * including a dialog opened from within another. Message boxes take their answers from
 * Prova().risposte in the same way, and their texts are read back afterwards.
 */
#include "core/Grafica.h"
#include "core/TestiAiuto.h"
#include "core/finestre/frmHelpRTF.h"
#include "core/finestre/frmSoloHelp.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Builds a handler that presses one button and passes on the result the click has set. The name is
// captured by value because the handler runs after this function has returned; it must match an
// existing child, since the pointer found is used directly.
std::function<int(QDialog&)> Clicca(const QString& nome)
{
    return [nome](QDialog& d) {
        d.findChild<QPushButton*>(nome)->click();
        return d.result();
    };
}

// isVisibleTo asks whether the control would show if the dialog did, so the answer does not depend
// on the dialog being on screen.
bool ControlloVisibile(QDialog& d, const char* nome)
{
    return d.findChild<QWidget*>(QString::fromUtf8(nome))->isVisibleTo(&d);
}

// An RTF help file with three sections.
const QByteArray GuidaTreSezioni = QByteArrayLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Premessa\\par Help01\\par Primo capitolo\\par "
    "{\\b Scavi}\\par Help02\\par Secondo capitolo\\par Murature\\par Help03\\par Terzo capitolo\\par}");

} // namespace

// A section runs from the line after its marker to the next marker, without the line break before
// that marker. Number 0 or a number with no marker returns the whole text, and the case of the
// marker does not matter.
TEST(TestiAiuto, SezioniDelTesto)
{
    const QString testo = QStringLiteral("Premessa\r\nHelp01\r\nUno\r\nHelp02\r\nDue\r\nDue bis\r\nHelp03\r\nTre\r\n");
    EXPECT_EQ(SezioneHelp(testo, 1), QStringLiteral("Uno"));
    EXPECT_EQ(SezioneHelp(testo, 2), QStringLiteral("Due\r\nDue bis"));
    EXPECT_EQ(SezioneHelp(testo, 3), QStringLiteral("Tre\r\n")); // the last one runs to the end
    EXPECT_EQ(SezioneHelp(testo, 0), testo);
    EXPECT_EQ(SezioneHelp(testo, 7), testo);
    EXPECT_EQ(SezioneHelp(QStringLiteral("HELP01\r\nx"), 1), QStringLiteral("x"));
}

TEST(TestiAiuto, RigheDellaNotaStampata)
{
    QString parole;
    // Each word takes 8 characters with its blank, so blanks fall at 7, 15 and so on. The first
    // one past 100 is at 103, which puts the first line between 100 and 109 characters and makes
    // 250 characters fill three lines.
    while (parole.size() < 250)
        parole += QStringLiteral("parola%1 ").arg(parole.size() % 7);
    parole = parole.left(250);
    const QStringList righe = SpezzaRigaNota(parole);
    ASSERT_EQ(righe.size(), 3);
    for (const QString& r : righe) {
        EXPECT_FALSE(r.startsWith(QLatin1Char(' ')));
        EXPECT_FALSE(r.endsWith(QLatin1Char(' ')));
    }
    EXPECT_GE(righe[0].size(), 100);
    EXPECT_LT(righe[0].size(), 110);
    // Joining with single blanks must give back the text, so a break replaces exactly one blank
    // and loses no word.
    EXPECT_EQ(righe.join(QLatin1Char(' ')), parole.trimmed());
    // A word without a blank after the 100th character cannot be broken.
    EXPECT_EQ(SpezzaRigaNota(QString(150, QLatin1Char('x'))).size(), 1);
    // The title is followed by an empty line, and another empty line closes the note.
    EXPECT_EQ(RigheNote(QStringLiteral("H E L P"), QStringLiteral("uno\r\ndue")),
              (QStringList{"H E L P", "", "uno", "due", ""}));
}

TEST(TestiAiuto, Posizioni)
{
    const QRect schermo(0, 0, 1200, 900);
    PosizioneAiuto p = LeggePosizioneAiuto(QStringLiteral("c/c/10500/9300"), schermo);
    ASSERT_TRUE(p.valida);
    EXPECT_TRUE(p.centrata);
    // Sizes are in twips, 15 to a pixel here: 10500 / 15 = 700 and 9300 / 15 = 620. The two
    // letters c centre the window, at (250, 140) on this screen.
    EXPECT_EQ(p.area, QRect((1200 - 700) / 2, (900 - 620) / 2, 700, 620));
    p = LeggePosizioneAiuto(QStringLiteral("-300/150/8000/6500"), schermo);
    // -300 twips would be -20 pixels and is held at the screen edge, 0; 150 gives 10, and 8000 and
    // 6500 round to 533 and 433.
    EXPECT_EQ(p.area, QRect(0, 10, 533, 433));
    EXPECT_FALSE(LeggePosizioneAiuto(QStringLiteral("C/C"), schermo).valida);
    p = LeggeCampiPosizione(QStringLiteral("  500  800 6000 4000"));
    ASSERT_TRUE(p.valida);
    // The blank-separated form uses the same scale and rounds to the nearest pixel: 500 gives 33,
    // 800 gives 53, 4000 gives 267.
    EXPECT_EQ(p.area, QRect(33, 53, 400, 267));
}

TEST(frmSoloHelp, RisposteDeiQuattroGruppiDiPulsanti)
{
    const QString domanda = QStringLiteral("Si vuole salvare il computo?");
    // Six handlers for the six calls below, in the same order. An accepted question returns its
    // own text, while the second button and a plain rejection both return "annulla".
    Prova().dialoghi = {
        [](QDialog& d) {
            EXPECT_TRUE(ControlloVisibile(d, "Picture1"));
            EXPECT_FALSE(ControlloVisibile(d, "cmdOK(0)"));
            EXPECT_FALSE(ControlloVisibile(d, "cmdStampaNote"));
            EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->text(), QStringLiteral("SI"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("H E L P"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
            return d.result();
        },
        Clicca(QStringLiteral("cmdOK(2)")),
        [](QDialog&) { return int(QDialog::Rejected); }, // Esc or the close box
        [](QDialog& d) {
            EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->text(), QStringLiteral("O.K."));
            EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->text(), QStringLiteral("Annulla"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Conferma"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
            return d.result();
        },
        [](QDialog& d) {
            EXPECT_TRUE(ControlloVisibile(d, "cmdOK(0)"));
            EXPECT_TRUE(ControlloVisibile(d, "cmdStampaNote"));
            EXPECT_FALSE(ControlloVisibile(d, "Picture1"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            return d.result();
        },
        [](QDialog& d) {
            EXPECT_FALSE(ControlloVisibile(d, "cmdStampaNote"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            return d.result();
        },
    };
    EXPECT_EQ(ImpostaHelp(domanda, frmSoloHelp::SiNo), domanda);
    EXPECT_EQ(ImpostaHelp(domanda, frmSoloHelp::SiNo), QStringLiteral("annulla"));
    EXPECT_EQ(ImpostaHelp(domanda, frmSoloHelp::SiNo), QStringLiteral("annulla"));
    EXPECT_EQ(ImpostaHelp(domanda, frmSoloHelp::OkAnnulla, 0, 0, QStringLiteral("Conferma")),
              QStringLiteral("annulla"));
    EXPECT_EQ(ImpostaHelp(domanda, frmSoloHelp::OkStampa), domanda);
    EXPECT_EQ(ImpostaHelp(domanda, frmSoloHelp::SoloOk), domanda);
    // Confirms that no call opened a dialog beyond the queued ones.
    EXPECT_EQ(Prova().dialoghiNonPrevisti, 0);
}

TEST(frmSoloHelp, UnaFinestraPerDueDomande)
{
    // Buttons 3 after a buttons 2 question on the same window, and back.
    frmSoloHelp f;
    // The three clicks answer three questions on the same object, so captions left from one button
    // group would show up in the next.
    Prova().dialoghi = {Clicca(QStringLiteral("cmdOK(1)")), Clicca(QStringLiteral("cmdOK(1)")),
                        Clicca(QStringLiteral("cmdOK(2)"))};
    f.ImpostaHelp(QStringLiteral("a"), frmSoloHelp::SiNo);
    f.ImpostaHelp(QStringLiteral("b"), frmSoloHelp::OkAnnulla);
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->text(), QStringLiteral("Annulla"));
    f.ImpostaHelp(QStringLiteral("c"), frmSoloHelp::SiNo);
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->text(), QStringLiteral("NO"));
    // The last click was on cmdOK(2), so Risposta must hold the refusal and not the text accepted
    // before it.
    EXPECT_EQ(f.Risposta(), QStringLiteral("annulla"));
}

// The height factor is an upper limit: a short text shrinks the window, a long one takes the full
// height and no more.
TEST(frmSoloHelp, AltezzaSecondoIlTesto)
{
    int altezzaBreve = 0;
    int altezzaLunga = 0;
    Prova().dialoghi = {
        [&](QDialog& d) {
            altezzaBreve = d.height();
            return int(QDialog::Accepted);
        },
        [&](QDialog& d) {
            altezzaLunga = d.height();
            return int(QDialog::Accepted);
        },
    };
    ImpostaHelp(QStringLiteral("Operazione completata."), frmSoloHelp::SoloOk, 0.7, 0.45);
    QString lungo;
    for (int i = 0; i < 80; ++i)
        lungo += QStringLiteral("Riga %1 della nota del computo.\n").arg(i);
    ImpostaHelp(lungo, frmSoloHelp::SoloOk, 0.7, 0.45);
    // 13000 * 0.45 = 5850 twips, which is 390 pixels at 15 twips to a pixel; the short note must
    // stay under half of that.
    const int richiesta = TwipsInPixel(13000 * 0.45);
    EXPECT_LT(altezzaBreve, richiesta / 2);
    EXPECT_EQ(altezzaLunga, richiesta);
}

TEST(frmSoloHelp, MaiPiuGrandeDelloSchermo)
{
    // The size factors assume a wide screen; on a small one the whole box must still show.
    QSize vista;
    Prova().dialoghi = {[&](QDialog& d) {
        vista = d.size();
        return int(QDialog::Accepted);
    }};
    QString lungo;
    for (int i = 0; i < 200; ++i)
        lungo += QStringLiteral("Riga %1 dell'avviso sulla risoluzione dello schermo.\n").arg(i);
    // A factor of 3 asks for 39000 twips in height, 2600 pixels at 15 to a pixel, and 200 lines
    // keep the window from shrinking to a short text.
    ImpostaHelp(lungo, frmSoloHelp::SoloOk, 3, 3);
    const QSize schermo = QGuiApplication::primaryScreen()->availableGeometry().size();
    // A default QSize is -1 by -1 and would pass both upper limits, so this check proves that the
    // handler ran.
    EXPECT_GT(vista.width(), 0);
    EXPECT_LE(vista.width(), schermo.width());
    EXPECT_LE(vista.height(), schermo.height());
}

TEST(frmSoloHelp, CorniceDiScelta)
{
    frmSoloHelp f;
    f.ImpostaScelta(QStringLiteral("APRE IL COMPUTO CHIAMATO"), QStringLiteral("in modo Modificabile"),
                    QStringLiteral("in Solo Lettura"));
    // One answer for the message box that the first SI click raises; both clicks happen inside a
    // single dialog handler.
    Prova().risposte = {QMessageBox::Ok};
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_TRUE(ControlloVisibile(d, "Frame1"));
        // Makes sure the first option is off, so that SI meets a frame with nothing chosen.
        d.findChild<QRadioButton*>(QStringLiteral("Option1(0)"))->setChecked(false);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        // Neither option: SI is refused and the window stays.
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Fare clic su \"Annulla\" oppure selezionare una delle due opzioni."));
        // The refused click must not close the dialog, so its result is still 0 and the same
        // handler can choose an option and try again.
        EXPECT_EQ(d.result(), 0);
        d.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    }};
    EXPECT_EQ(f.ImpostaHelp(QStringLiteral("Apre il computo?"), frmSoloHelp::SiNo), QStringLiteral("Apre il computo?"));
    EXPECT_EQ(f.Scelta(), 1);
    // The frame belongs to one question only: it is gone after the answer, and ImpostaScelta has
    // to be called again before the next choice.
    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("Frame1"))->isVisibleTo(&f));

    // NO passes whatever the options.
    f.ImpostaScelta(QStringLiteral("CONTROLLO QUANTITA'"), QStringLiteral("Annulla"),
                    QStringLiteral("Procede comunque"));
    Prova().dialoghi = {[](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("Option1(0)"))->setChecked(false);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(2)"))->click();
        return d.result();
    }};
    EXPECT_EQ(f.ImpostaHelp(QStringLiteral("?"), frmSoloHelp::SiNo), QStringLiteral("annulla"));
    // Still the single message from the first question: NO does not check the options.
    EXPECT_EQ(Prova().messaggi.size(), 1);
}

TEST(frmSoloHelp, StampaDelleNote)
{
    const QString pdf = CartellaProva() + QStringLiteral("/note.pdf");
    // The print dialog opens while the first handler is still inside its click on cmdStampaNote,
    // so the second handler runs nested in the first. Only then is the note closed with cmdOK(0).
    Prova().dialoghi = {
        [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("cmdStampaNote"))->click();
            d.findChild<QPushButton*>(QStringLiteral("cmdOK(0)"))->click();
            return d.result();
        },
        [pdf](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("dlgStampa"));
            QPrinter* p = static_cast<QPrintDialog&>(d).printer();
            // Sends the output to a PDF file, so the test needs no real printer and can check the
            // result on disk.
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        },
    };
    // The 300 letters hold no blank, so printing also meets a line that cannot be broken.
    ImpostaHelp(QStringLiteral("Nota da stampare.\n") + QString(300, QLatin1Char('a')), frmSoloHelp::OkStampa);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

TEST(frmSoloHelp, TestoRtfSottoLaStrisciaDelTitolo)
{
    frmSoloHelp f;
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_TRUE(ControlloVisibile(d, "Label1"));
        EXPECT_TRUE(ControlloVisibile(d, "RichTextBox1"));
        EXPECT_FALSE(ControlloVisibile(d, "Text1"));
        EXPECT_FALSE(ControlloVisibile(d, "cmdStampaNote"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Note del computo"));
        // The position string gives 6000 by 4000 twips, that is 400 by 267 pixels.
        EXPECT_EQ(d.geometry().size(), QSize(400, 267));
        return int(QDialog::Accepted);
    }};
    f.AttivaRTF(GuidaTreSezioni, -1, 0, QStringLiteral("Note del computo"), QStringLiteral("  500  800 6000 4000"));
    // "Murature" belongs to the second section, so finding it shows that -1 did not cut the text
    // down to the first.
    EXPECT_TRUE(
        f.findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))->toPlainText().contains(QStringLiteral("Murature")));
}

TEST(frmHelpRTF, SezioneDelFileDiAiuto)
{
    frmHelpRTF f;
    ASSERT_TRUE(f.CaricaRtf(GuidaTreSezioni));
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("G U I D A"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Capitolato"));
        return int(QDialog::Accepted);
    }};
    f.AttivaRTF(2, QStringLiteral("C/C/10500/9300"), QStringLiteral("Capitolato"));
    // The section ends before the Help03 marker, and its paragraphs are joined by a plain line
    // feed.
    EXPECT_EQ(f.Testo(), QStringLiteral("Secondo capitolo\nMurature"));
    EXPECT_EQ(f.size(), QSize(700, 620));

    frmHelpRTF ultima;
    ultima.CaricaRtf(GuidaTreSezioni);
    // Prepara fills the window without running it, so no handler is queued. The last section runs
    // to the end of the document, the fourth argument becomes the window title, and the empty
    // third one leaves Label1 hidden.
    ultima.Prepara(3, QStringLiteral("C/C/8000/6500"), QString(), QStringLiteral("Categorie SOA"));
    EXPECT_EQ(ultima.Testo(), QStringLiteral("Terzo capitolo"));
    EXPECT_EQ(ultima.windowTitle(), QStringLiteral("Categorie SOA"));
    EXPECT_FALSE(ultima.findChild<QWidget*>(QStringLiteral("Label1"))->isVisibleTo(&ultima));

    frmHelpRTF tutto;
    tutto.CaricaRtf(GuidaTreSezioni);
    // Section 0 keeps the whole document, including the introduction before the first marker.
    tutto.Prepara(0, QString(), QString(), QString());
    EXPECT_TRUE(tutto.Testo().startsWith(QStringLiteral("Premessa")));
}

TEST(frmHelpRTF, FileMancanteODanneggiato)
{
    frmHelpRTF f;
    // Two answers, because each failed load shows one message besides returning false.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    EXPECT_FALSE(f.CaricaFile(CartellaProva() + QStringLiteral("/Capitolato/Guida")));
    EXPECT_EQ(Prova().UltimoMessaggio(), QStringLiteral("FILE %1/Capitolato/Guida NON TROVATO").arg(CartellaProva()));
    // Two groups are opened and neither is closed, which must be reported as an incomplete
    // document instead of loading the part that could be read.
    EXPECT_FALSE(f.CaricaRtf(QByteArrayLiteral("{\\rtf1 {\\b non chiuso")));
    ASSERT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Il documento RTF è incompleto: il file è troncato o ha gruppi non chiusi."));
}
