/*
 * Checks how the calculator's settings are packed, stored and taken back, and how the window uses
 * them for its size, place and tape. The first tests work on pure functions: the Posizione1 value,
 * the format index and the size arithmetic. The window tests then close and reopen the calculator,
 * so what one window stores is what the next one starts from. Stored sizes and those from
 * Dimensioni() are in twips, so they are converted before being compared with a window measured in
 * pixels. The last tests cover the help, the marker file, the text editor and the calendar.
 */
#include "SupportoCalcolatrice.h"

#include "calculator/ImpostazioniCalcolatrice.h"
#include "core/Cartelle.h"
#include "core/Grafica.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "core/finestre/frmCalendario.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Calcolatrice;

TEST(ImpostazioniCalcolatrice, Posizione1)
{
    ImpostazioniCalcolatrice i;
    // The value is the format, the first separator, one digit for word wrap followed directly by
    // the tape, the second separator, two option digits and the decimal separator. Here "10-"
    // means decimals reported, not in words, divided by "-".
    LeggePosizione1(QStringLiteral("0.000") + Segno::Separatore1 + QStringLiteral("1riga1\r\nriga2")
                        + Segno::Separatore2 + QStringLiteral("10-"),
                    i);
    EXPECT_EQ(i.formato, QStringLiteral("0.000"));
    EXPECT_EQ(i.acapo, 1);
    EXPECT_EQ(i.nastro, QStringLiteral("riga1\r\nriga2"));
    EXPECT_TRUE(i.riportaDecimali);
    EXPECT_FALSE(i.decimaliInLettere);
    EXPECT_EQ(i.separatore, QStringLiteral("-"));
    // Writing back what was read must give the same text, or settings would drift at each close
    // and reopen.
    EXPECT_EQ(ComponePosizione1(i),
              QStringLiteral("0.000") + Segno::Separatore1 + QStringLiteral("1riga1\r\nriga2") + Segno::Separatore2
                  + QStringLiteral("10-"));

    // Damaged values: what can be read is taken, the rest keeps its default.
    ImpostazioniCalcolatrice senzaSegni;
    // Without the first separator nothing is taken, not even the text as a format.
    LeggePosizione1(QStringLiteral("testo qualsiasi"), senzaSegni);
    EXPECT_EQ(ComponePosizione1(senzaSegni), ComponePosizione1(ImpostazioniCalcolatrice()));
    ImpostazioniCalcolatrice monco;
    // With the second separator missing, the format, the wrap digit and the tape are still read,
    // while the options keep their defaults.
    LeggePosizione1(QStringLiteral("0") + Segno::Separatore1 + QStringLiteral("0abc"), monco);
    EXPECT_EQ(monco.formato, QStringLiteral("0"));
    EXPECT_EQ(monco.nastro, QStringLiteral("abc"));
    EXPECT_TRUE(monco.decimaliInLettere);
    EXPECT_EQ(monco.separatore, QStringLiteral("/"));
}

TEST(ImpostazioniCalcolatrice, IndiceDelFormato)
{
    EXPECT_EQ(IndiceFormato(QStringLiteral("0.000")), 3);
    EXPECT_EQ(IndiceFormato(QStringLiteral("0")), 0);
    // Text that is no format falls back to row 0, but nine decimals give -1, the index Qt uses for
    // no selection; callers have to accept both.
    EXPECT_EQ(IndiceFormato(QStringLiteral("zzz")), 0);
    EXPECT_EQ(IndiceFormato(QStringLiteral("0.---->")), 6);
    EXPECT_EQ(IndiceFormato(QStringLiteral("0.000000000")), -1);
}

TEST(ImpostazioniCalcolatrice, DimensioniEPosizione)
{
    // The widths are 70% of the screen (15360 x 0.7 = 10752), half of it (7680) and a fixed 6040.
    // The heights are 18, 7 and 4 times the second argument plus the third, with 75 more for the
    // smallest: 4 x 300 + 75 + 1500 = 2775.
    const auto d = DimensioniCalcolatrice(15360, 300, 1500);
    EXPECT_EQ(d[0], QSize(10752, 18 * 300 + 1500));
    EXPECT_EQ(d[1], QSize(7680, 7 * 300 + 1500));
    EXPECT_EQ(d[2], QSize(6040, 4 * 300 + 75 + 1500));
    const QSize schermo(15360, 11520);
    // The right edge stays where it is.
    EXPECT_EQ(PosizionePerDimensione(QRect(9360, 100, 6000, 3000), QSize(10752, 7000), schermo),
              QRect(4608, 100, 10752, 7000));
    // A window at the screen's right edge keeps that edge.
    EXPECT_EQ(PosizionePerDimensione(QRect(9360, 0, 6000, 3000), QSize(10752, 7000), schermo).right() + 1, 15360);
    // Pushed beyond the left edge it starts at 0; beyond the bottom it goes up.
    EXPECT_EQ(PosizionePerDimensione(QRect(100, 9000, 6000, 3000), QSize(10752, 7000), schermo),
              QRect(0, 4520, 10752, 7000));
}

using FinestraImpostazioni = ProvaCalcolatrice;

TEST_F(FinestraImpostazioni, SiRitrovanoAllaRiapertura)
{
    Apre();
    Controllo<QComboBox>(finestra.get(), QStringLiteral("Combo1"))->setCurrentIndex(3);
    Prepara(QStringLiteral("riga1\r\nriga2\r\n"), 0);
    Clic(finestra.get(), QStringLiteral("Check1"));
    // The two options depend on each other: clearing Check2(0) clears Check2(1) too, and ticking
    // Check2(1) ticks Check2(0) again. The value stored below therefore ends in "11".
    Clic(finestra.get(), QStringLiteral("Check2(0)"));
    EXPECT_FALSE(Controllo<QCheckBox>(finestra.get(), QStringLiteral("Check2(1)"))->isChecked());
    Clic(finestra.get(), QStringLiteral("Check2(1)"));
    EXPECT_TRUE(Controllo<QCheckBox>(finestra.get(), QStringLiteral("Check2(0)"))->isChecked());
    Controllo<QLineEdit>(finestra.get(), QStringLiteral("Text3"))->setText(QStringLiteral("-"));
    finestra->move(40, 30);
    const QSize dimensione = finestra->size();
    // Closing is what stores the settings, so the size is noted before this and the stored value
    // is read after it.
    EXPECT_TRUE(finestra->close());

    const QString primo =
        LeggeImpostazione(QStringLiteral("Numerella"), QStringLiteral("Posizione"), QStringLiteral("Posizione1"));
    EXPECT_EQ(primo,
              QStringLiteral("0.000") + Segno::Separatore1 + QStringLiteral("1riga1\r\nriga2\r\n") + Segno::Separatore2
                  + QStringLiteral("11-"));

    Apre();
    EXPECT_EQ(finestra->FormatoRisultato(), QStringLiteral("0.000"));
    EXPECT_EQ(Nastro()->objectName(), QStringLiteral("Text1(1)"));
    EXPECT_EQ(Testo(), QStringLiteral("riga1\r\nriga2\r\n"));
    EXPECT_EQ(Controllo<QLineEdit>(finestra.get(), QStringLiteral("Text3"))->text(), QStringLiteral("-"));
    EXPECT_EQ(finestra->pos(), QPoint(40, 30));
    EXPECT_EQ(finestra->size(), dimensione);
    // Computing a line shows that the restored format is used for results, not just shown in the
    // list.
    Scrive(Nastro(), QStringLiteral("1/8\n"));
    EXPECT_TRUE(Testo().endsWith(QStringLiteral("1/8=0.125\r\n")));
}

TEST_F(FinestraImpostazioni, PosizioniFuoriSchermoTornanoVisibili)
{
    // Writes the raw values one by one, so that a test can store text and positions that no real
    // window would produce.
    const auto scrive = [](int n, const QString& v) {
        ScriveImpostazione(QStringLiteral("Numerella"), QStringLiteral("Posizione"),
                           QStringLiteral("Posizione%1").arg(n), v);
    };
    scrive(1,
           QStringLiteral("0.0") + Segno::Separatore1 + QStringLiteral("0") + Segno::Separatore2
               + QStringLiteral("11/"));
    // Values 2 and 3 hold the position, 4 and 5 the width and height. A negative position is
    // brought back to 0, and a height that is not a number must still give a usable window.
    scrive(2, QStringLiteral("-3000"));
    scrive(3, QStringLiteral("-15"));
    scrive(4, QStringLiteral("8415"));
    scrive(5, QStringLiteral("non un numero"));
    Apre();
    EXPECT_EQ(finestra->pos(), QPoint(0, 0));
    EXPECT_EQ(finestra->FormatoRisultato(), QStringLiteral("0.0"));
    EXPECT_GE(finestra->height(), finestra->minimumHeight());

    scrive(2, QStringLiteral("9000000"));
    scrive(3, QStringLiteral("9000000"));
    scrive(5, QStringLiteral("2865"));
    Apre();
    const QRect schermo = finestra->screen()->geometry();
    // The whole frame has to fit, title bar included, or the user could not drag the window back.
    EXPECT_TRUE(schermo.contains(finestra->frameGeometry()));
}

TEST_F(FinestraImpostazioni, DimensioniDellaFinestra)
{
    Apre();
    const QRect schermo = finestra->screen()->geometry();
    const auto d = finestra->Dimensioni();
    EXPECT_EQ(d[0].width(), qRound(PixelInTwips(schermo.width()) * 0.7));
    EXPECT_EQ(d[2].width(), 6040);
    // The sizes are outer measures, frame included; on a small screen "me&Dio" would be
    // narrower than "mi&Nimo", which wins.
    Clic(finestra.get(), QStringLiteral("cmdOK(1)"));
    EXPECT_EQ(finestra->frameGeometry().width(), qMax(TwipsInPixel(d[1].width()), TwipsInPixel(6040)));
    EXPECT_EQ(finestra->frameGeometry().height(), TwipsInPixel(d[1].height()));
    // Narrower than "mi&Nimo" is not allowed.
    finestra->resize(50, 50);
    // resize() sets the inner size, but the minimum is kept on the outer width, so the check is on
    // the frame.
    EXPECT_EQ(finestra->frameGeometry().width(), TwipsInPixel(6040));
    // "->" widens to show the whole panel, keeping the right edge.
    const int destra = finestra->geometry().right();
    Clic(finestra.get(), QStringLiteral("cmdAllarga"));
    EXPECT_EQ(finestra->frameGeometry().width(), TwipsInPixel(8520));
    EXPECT_EQ(finestra->geometry().right(), destra);
    // Ctrl+G in the tape: the largest size.
    Tasto(Nastro(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(finestra->frameGeometry().width(), TwipsInPixel(d[0].width()));
}

TEST_F(FinestraImpostazioni, GuidaSopraIlNastro)
{
    Apre();
    // The help changes the window's size, so the geometry is kept here to check that hiding it
    // restores both place and size.
    const QRect prima = finestra->geometry();
    Clic(finestra.get(), QStringLiteral("cmdHelp"));
    auto* guida = Controllo<QPlainTextEdit>(finestra.get(), QStringLiteral("Text4"));
    EXPECT_TRUE(guida->isVisible());
    EXPECT_TRUE(guida->toPlainText().startsWith(QStringLiteral("Versione 2.7 del 17.10.2005\n\nTASTI DI SCELTA")));
    EXPECT_EQ(guida->toPlainText().split(QLatin1Char('\n')).size(), 29);
    EXPECT_EQ(finestra->frameGeometry().width(), TwipsInPixel(finestra->Dimensioni()[0].width()));
    // Esc hides the help and the window goes back; the calculator stays open.
    Tasto(guida, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(guida->isVisible());
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->geometry(), prima);
    // The close box too only hides the help while it is shown.
    Clic(finestra.get(), QStringLiteral("cmdHelp"));
    // close() returns false when the window refuses to close. The first attempt is spent on hiding
    // the help, and the next one closes the calculator.
    EXPECT_FALSE(finestra->close());
    EXPECT_FALSE(guida->isVisible());
    EXPECT_TRUE(finestra->close());
}

TEST_F(FinestraImpostazioni, MarcatoreConIlProgrammaPrincipale)
{
    const QString marcatore = FrmCalcolatrice::PercorsoMarcatore();
    // The marker starts with some content, so that taking it can be seen: TieneMarcatore empties
    // the file, while a window that never took it leaves the file there on closing.
    ASSERT_TRUE(ScriveFileTesto(marcatore, QStringLiteral("avviata\r\n")));
    Apre();
    // A window that did not take the marker leaves it alone.
    EXPECT_TRUE(finestra->close());
    EXPECT_TRUE(QFileInfo::exists(marcatore));
    Apre();
    finestra->TieneMarcatore();
    EXPECT_EQ(QFileInfo(marcatore).size(), 0);
    // Esc in the tape closes the calculator.
    Tasto(Nastro(), Qt::Key_Escape);
    EXPECT_FALSE(finestra->isVisible());
    // The window that took the marker removes it on closing, here through Esc.
    EXPECT_FALSE(QFileInfo::exists(marcatore));
    // Created when missing.
    Apre();
    finestra->TieneMarcatore();
    EXPECT_TRUE(QFileInfo::exists(marcatore));
}

TEST_F(FinestraImpostazioni, NastroAllEditorDiTesto)
{
    Apre();
    Prepara(QStringLiteral("2+3=5.00\r\n1000=€0,52\r\n"), 0);
    Clic(finestra.get(), QStringLiteral("Command2"));
    ASSERT_EQ(Prova().apertiConShell.size(), 1);
    QFile file(Prova().apertiConShell.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with a heading line, followed by the tape as it stands; it is UTF-8, so the
    // "€" survives.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Contenuto della Calcolatrice:\r\n2+3=5.00\r\n1000=€0,52\r\n"));
    // Both sides are made absolute, so a relative temporary folder compares equal to the full path
    // of the file.
    EXPECT_TRUE(QFileInfo(file.fileName()).absolutePath() == QFileInfo(CartellaTemp()).absoluteFilePath());
}

TEST_F(FinestraImpostazioni, CalendarioDaiComandi)
{
    Apre();
    bool chiuso = false;
    Prova().dialoghi.append([&chiuso](QDialog& d) {
        // The cast holds because mnuCalendario opens a frmCalendario, which the list of shown
        // dialogs confirms at the end.
        auto& calendario = static_cast<frmCalendario&>(d);
        QObject::connect(&calendario, &QDialog::finished, [&chiuso] { chiuso = true; });
        EXPECT_TRUE(calendario.findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->isHidden());
        // Setting today's date by hand frees the test from the clock. The picker then starts in
        // another year, so both the date and the year box must change when cmdOdierna is pressed.
        calendario.ImpostaOggi(QDate(2024, 2, 28));
        calendario.ImpostaData(QStringLiteral("01/01/1999"));
        calendario.findChild<QPushButton*>(QStringLiteral("cmdOdierna"))->click();
        // Today's date and its year are shown, and the picker stays open.
        EXPECT_EQ(calendario.Data(), QStringLiteral("28/02/2024"));
        EXPECT_EQ(calendario.findChild<QWidget*>(QStringLiteral("Frame3"))
                      ->findChild<QLineEdit*>(QStringLiteral("Text1"))
                      ->text(),
                  QStringLiteral("2024"));
        EXPECT_FALSE(chiuso);
        calendario.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        EXPECT_TRUE(chiuso);
        // The handler stands in for the user and hands back the result the dialog set for itself
        // when cmdOK closed it.
        return calendario.result();
    });
    finestra->findChild<QAction*>(QStringLiteral("mnuCalendario"))->trigger();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{"frmCalendario"});
}
