#include "SupportoCalcolatrice.h"

#include "calculator/ImpostazioniCalcolatrice.h"
#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QComboBox>
#include <QLineEdit>

using Calcolatrice::Acapo;

using FinestraCalcolatrice = ProvaCalcolatrice;

TEST_F(FinestraCalcolatrice, InvioScriveIlRisultatoDelRigo)
{
    Apre();
    EXPECT_TRUE(finestra->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("CALCOLATRICE letterale"));
    Scrive(Nastro(), QStringLiteral("2+3\n"));
    EXPECT_EQ(Testo(), QStringLiteral("2+3=5.00\r\n"));
    EXPECT_EQ(Cursore(), Testo().size());

    // Blanks go, the old result after the last "=" is replaced, capitals stay.
    Scrive(Nastro(), QStringLiteral("2 + 3 = 7\n2X3\n"));
    EXPECT_EQ(Testo(), QStringLiteral("2+3=5.00\r\n2+3=5.00\r\n2X3=6.00\r\n"));

    // An edited line in the middle is computed again; the caret goes to the next line.
    Prepara(QStringLiteral("2-8=-5.00\r\nfine"), 2);
    Scrive(Nastro(), QStringLiteral("\n"));
    EXPECT_EQ(Testo(), QStringLiteral("2-8=-6.00\r\nfine"));
    EXPECT_EQ(Cursore(), 11);
}

TEST_F(FinestraCalcolatrice, RighiCheNonSonoEspressioniRestanoTesto)
{
    Apre();
    Scrive(Nastro(), QStringLiteral("125\ntotale lavori\n2*s30\n"));
    EXPECT_EQ(Testo(), QStringLiteral("125\r\ntotale lavori\r\n2xs30\r\n"));
    // Enter on an empty last line: the caret goes to a new line and the key adds its own.
    Prepara(QStringLiteral("2+3=5.00\r\n"), 10);
    Scrive(Nastro(), QStringLiteral("\n"));
    EXPECT_EQ(Testo(), QStringLiteral("2+3=5.00\r\n\r\n\r\n"));
    // "O.K." on an empty line in the middle only moves the caret.
    Prepara(QStringLiteral("a\r\n\r\nb"), 3);
    Clic(finestra.get(), QStringLiteral("cmdCalcola"));
    EXPECT_EQ(Testo(), QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(Cursore(), 5);
}

TEST_F(FinestraCalcolatrice, FormatiDelRisultato)
{
    Apre();
    auto* formati = Controllo<QComboBox>(finestra.get(), QStringLiteral("Combo1"));
    // A first start shows the format in use, not an empty list.
    EXPECT_EQ(formati->currentText(), QStringLiteral("0.00"));
    Scrive(Nastro(), QStringLiteral("2-2\n0.001x1\n"));
    EXPECT_EQ(Testo(), QStringLiteral("2-2=0\r\n0.001x1=0.00\r\n"));
    formati->setCurrentIndex(formati->findText(QStringLiteral("0.---->")));
    Scrive(Nastro(), QStringLiteral("10/3\n"));
    formati->setCurrentIndex(formati->findText(QStringLiteral("0.0000")));
    Scrive(Nastro(), QStringLiteral("((2+3/45*0.15)^(1/2.45))/2+15.25+s45+45r3*2+2*(45.254+15.25)\n"));
    EXPECT_TRUE(Testo().endsWith(QStringLiteral("10/3=3.33333333333333\r\n"
                                                "((2+3/45x0.15)^(1/2.45))/2+15.25+s45+45r3x2+2x(45.254+15.25)="
                                                "144.7437\r\n")))
        << qPrintable(Testo());
}

TEST_F(FinestraCalcolatrice, TastiDelNastro)
{
    Apre();
    // ":" "*" "," are written as "/" "x" ".".
    Scrive(Nastro(), QStringLiteral("9:3*2,5"));
    EXPECT_EQ(Testo(), QStringLiteral("9/3x2.5"));
    // Ctrl+Enter adds an empty line and evaluates nothing.
    Tasto(Nastro(), Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    EXPECT_EQ(Testo(), QStringLiteral("9/3x2.5\r\n"));
    // Ctrl+A switches word wrap: the other box takes the text and the caret.
    Prepara(QStringLiteral("uno\r\ndue"), 3);
    Tasto(Nastro(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Controllo<QCheckBox>(finestra.get(), QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(Nastro()->objectName(), QStringLiteral("Text1(1)"));
    EXPECT_TRUE(Nastro()->isVisible());
    EXPECT_FALSE(finestra->findChild<QWidget*>(QStringLiteral("Text1(0)"))->isVisible());
    EXPECT_EQ(Testo(), QStringLiteral("uno\r\ndue"));
    EXPECT_EQ(Cursore(), 3);
    Scrive(Nastro(), QStringLiteral("\n4+4\n"));
    EXPECT_EQ(Testo(), QStringLiteral("uno\r\n4+4=8.00\r\ndue"));
}

TEST_F(FinestraCalcolatrice, Tastierino)
{
    Apre();
    Prepara(QString(), 0);
    for (const char* nome : {"cmdNum(1)", "cmdNum(2)", "cmdNum(10)", "cmdNum(16)", "cmdNum(17)", "cmdNum(21)",
                             "cmdNum(24)", "cmdNum(25)", "cmdNum(14)", "cmdNum(19)", "cmdNum(13)", "cmdNum(15)",
                             "cmdNum(11)", "cmdNum(12)", "cmdNum(18)", "cmdNum(20)"})
        Clic(finestra.get(), QString::fromLatin1(nome));
    EXPECT_EQ(Testo(), QStringLiteral("12xs.^r%()/-+atc"));
    EXPECT_EQ(Controllo(finestra.get(), QStringLiteral("cmdNum(22)"))->text(), QStringLiteral("<----"));

    // "<----" at the start of a line joins it to the line above; at the start of the tape
    // it does nothing. "Canc" at the end of a line joins the next one.
    Prepara(QStringLiteral("12\r\n34"), 4);
    Clic(finestra.get(), QStringLiteral("cmdNum(22)"));
    EXPECT_EQ(Testo(), QStringLiteral("1234"));
    EXPECT_EQ(Cursore(), 2);
    Prepara(QStringLiteral("12\r\n34"), 0);
    Clic(finestra.get(), QStringLiteral("cmdNum(22)"));
    EXPECT_EQ(Testo(), QStringLiteral("12\r\n34"));
    Prepara(QStringLiteral("12\r\n34"), 2);
    Clic(finestra.get(), QStringLiteral("cmdNum(23)"));
    EXPECT_EQ(Testo(), QStringLiteral("1234"));
    EXPECT_EQ(Cursore(), 2);
    Clic(finestra.get(), QStringLiteral("cmdNum(23)"));
    EXPECT_EQ(Testo(), QStringLiteral("124"));
}

TEST_F(FinestraCalcolatrice, RisultatoAlRigoSuccessivo)
{
    Apre();
    Clic(finestra.get(), QStringLiteral("Check3"));
    Scrive(Nastro(), QStringLiteral("12x3\n"));
    EXPECT_EQ(Testo(), QStringLiteral("12x3=36.00\r\n36.00"));
    EXPECT_EQ(Cursore(), Testo().size());
    Prepara(QStringLiteral("2+2\r\nfine"), 1);
    Scrive(Nastro(), QStringLiteral("\n"));
    EXPECT_EQ(Testo(), QStringLiteral("2+2=4.00\r\n4.00\r\nfine"));
    EXPECT_EQ(Cursore(), 14);
}

TEST_F(FinestraCalcolatrice, ContinuazioneConLaMemoria)
{
    Apre();
    auto* check3 = Controllo<QCheckBox>(finestra.get(), QStringLiteral("Check3"));
    auto* check4 = Controllo<QCheckBox>(finestra.get(), QStringLiteral("Check4"));
    auto* memoria = Controllo<QLineEdit>(finestra.get(), QStringLiteral("Text2"));
    check3->setChecked(true);
    Prova().risposte = {QMessageBox::Ok};
    check4->setChecked(true);
    EXPECT_FALSE(check3->isChecked());
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_TRUE(Prova().messaggi[0].testo.startsWith(QStringLiteral("Con questa opzione,\nsubito dopo")));
    // With the memory empty the operator is typed as usual.
    Scrive(Nastro(), QStringLiteral("100x"));
    EXPECT_EQ(Testo(), QStringLiteral("100x"));
    Prepara(QStringLiteral("100\r\naltro"), 3);
    memoria->setText(QStringLiteral("1.22"));
    Scrive(Nastro(), QStringLiteral("x"));
    EXPECT_EQ(Testo(), QStringLiteral("100x1.22=122.00\r\naltro"));
    // The keypad continues the same way; a text line is left alone.
    Prepara(QStringLiteral("2+3"), 3);
    Clic(finestra.get(), QStringLiteral("cmdNum(11)"));
    EXPECT_EQ(Testo(), QStringLiteral("2+3+1.22=6.22\r\n"));
    Prepara(QStringLiteral("nota"), 4);
    Scrive(Nastro(), QStringLiteral("-"));
    EXPECT_EQ(Testo(), QStringLiteral("nota-"));
    // Checking "Scrive il risultato al rigo successivo" switches the memory off.
    check3->setChecked(true);
    EXPECT_FALSE(check4->isChecked());
}

TEST_F(FinestraCalcolatrice, IlNastroRiparteDaUnRigoNuovo)
{
    {
        Calcolatrice::ImpostazioniCalcolatrice i;
        i.nastro = QStringLiteral("2+3=5.00\r\n\r\n  \r\n");
        i.finestra = QRect(0, 0, 8415, 2865);
        Calcolatrice::ScriveImpostazioniCalcolatrice(i);
    }
    Apre();
    EXPECT_EQ(Testo(), QStringLiteral("2+3=5.00\r\n"));
    EXPECT_EQ(Cursore(), Testo().size());
}
