/*
 * Checks how a number alone on a tape line is turned into euro, lire or Italian words. The first
 * tests call ConverteRigo on plain text with a caret offset and the word options, then read back
 * whether the line was accepted, its bounds and the new tape. The last test goes through the
 * window, so it also covers the buttons, the shortcuts and the options taken from the controls.
 */
#include "SupportoCalcolatrice.h"

#include "calculator/Conversioni.h"

#include <QLineEdit>

using namespace Calcolatrice;

TEST(Conversioni, EuroLireELettere)
{
    // The amounts follow the fixed rate of 1936.27 lire to the euro: 1000 / 1936.27 = 0.516,
    // written 0,52, and 516.46 x 1936.27 rounds to 1.000.006. Zero gives the bare currency sign,
    // and the thirteen-digit number is accepted but gets no words after the "=".
    struct {
        const char* rigo;
        Conversione conversione;
        const char* atteso;
    } casi[] = {
        {"1000000", Conversione::InEuro, "1000000=€516,46"},
        {"1936", Conversione::InEuro, "1936=€1,00"},
        {"1000", Conversione::InEuro, "1000=€0,52"},
        {"-5000000", Conversione::InEuro, "-5000000=€-2.582,28"},
        {"0", Conversione::InEuro, "0=€"},
        {"516.46", Conversione::InLire, "516.46=£1.000.006"},
        {".5", Conversione::InLire, ".5=£968"},
        {"1234.05", Conversione::InLettere, "1234.05=milleduecentotrentaquattro/zerocinque"},
        {"1234567890123", Conversione::InLettere, "1234567890123="},
    };
    for (const auto& c : casi) {
        const QString rigo = QString::fromUtf8(c.rigo);
        // For "0" the caret 2 lies past the end of the text, and the line must still be found.
        const EsitoConversione esito = ConverteRigo({rigo, 2}, c.conversione, OpzioniLettere());
        EXPECT_TRUE(esito.accettata) << c.rigo;
        EXPECT_EQ(esito.nastro.testo, QString::fromUtf8(c.atteso) + Acapo) << c.rigo;
    }
    OpzioniLettere cifre;
    cifre.decimaliInLettere = false;
    EXPECT_EQ(ConverteRigo({QStringLiteral("1234.05"), 0}, Conversione::InLettere, cifre).nastro.testo,
              QStringLiteral("1234.05=milleduecentotrentaquattro/05\r\n"));
    OpzioniLettere intero;
    intero.riportaDecimali = false;
    EXPECT_EQ(ConverteRigo({QStringLiteral("1234.05"), 0}, Conversione::InLettere, intero).nastro.testo,
              QStringLiteral("1234.05=milleduecentotrentaquattro\r\n"));
}

TEST(Conversioni, SoloUnNumeroSulRigo)
{
    for (const char* rigo : {"12,5", "2+3", "2+3=5.00", "1000=€0,52", "a123", "-", "", "1.2.3", "12 "}) {
        // "prima" and its line break fill offsets 0 to 6, so caret 7 is the start of the line
        // under test, even when that line is empty.
        const QString testo = QStringLiteral("prima\r\n") + QString::fromUtf8(rigo) + QStringLiteral("\r\ndopo");
        const EsitoConversione esito = ConverteRigo({testo, 7}, Conversione::InEuro, OpzioniLettere());
        EXPECT_FALSE(esito.accettata) << rigo;
        EXPECT_EQ(esito.rigo.inizio, 7) << rigo;
        // The length is taken from the QString, where "€" counts as one character, not from the
        // UTF-8 bytes, where it takes three.
        EXPECT_EQ(esito.rigo.fine, 7 + QString::fromUtf8(rigo).size()) << rigo;
    }
}

TEST(Conversioni, IlNastroAttorno)
{
    // The line keeps its neighbours and always ends with a line break; the caret goes to
    // where the line started.
    EsitoConversione esito =
        ConverteRigo({QStringLiteral("riga\r\n1000\r\nfine"), 8}, Conversione::InEuro, OpzioniLettere());
    EXPECT_EQ(esito.nastro.testo, QStringLiteral("riga\r\n1000=€0,52\r\nfine"));
    EXPECT_EQ(esito.nastro.cursore, 6);
    esito = ConverteRigo({QStringLiteral("riga\r\n1000"), 10}, Conversione::InEuro, OpzioniLettere());
    EXPECT_EQ(esito.nastro.testo, QStringLiteral("riga\r\n1000=€0,52\r\n"));
}

using FinestraConversioni = ProvaCalcolatrice;

TEST_F(FinestraConversioni, PulsantiEScorciatoie)
{
    Apre();
    Prepara(QStringLiteral("1000000"), 7);
    Clic(finestra.get(), QStringLiteral("cmdConverte(0)"));
    EXPECT_EQ(Testo(), QStringLiteral("1000000=€516,46\r\n"));
    // A second press on the same line is refused, and the line stays selected.
    Prova().risposte = {QMessageBox::Ok};
    // The conversion left the caret at the start of the same line, which now holds "=" and an
    // amount and is no longer a plain number.
    Clic(finestra.get(), QStringLiteral("cmdConverte(0)"));
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].testo, MessaggioSoloValore);
    EXPECT_EQ(Prova().messaggi[0].pulsanti, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(Nastro()->textCursor().selectedText(), QStringLiteral("1000000=€516,46"));

    Prepara(QStringLiteral("516.46"), 0);
    Tasto(Nastro(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Testo(), QStringLiteral("516.46=£1.000.006\r\n"));
    Prepara(QStringLiteral("1936"), 0);
    Tasto(Nastro(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Testo(), QStringLiteral("1936=€1,00\r\n"));

    Controllo<QLineEdit>(finestra.get(), QStringLiteral("Text3"))->setText(QStringLiteral("-"));
    // After this click the decimals are left out altogether, so 12.5 becomes "dodici" and the "-"
    // just set as separator does not appear.
    Clic(finestra.get(), QStringLiteral("Check2(0)"));
    Prepara(QStringLiteral("12.5"), 0);
    Clic(finestra.get(), QStringLiteral("cmdConverte(2)"));
    EXPECT_EQ(Testo(), QStringLiteral("12.5=dodici\r\n"));
}
