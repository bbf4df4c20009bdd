/*
 * Checks the help offered for a place in the worksheet. The row kind, the lump-sum flag and the
 * cell together choose a text, which is compared by its opening words. An empty result leaves room
 * for the lump-sum note, which a function of its own gives. A frame then puts a heading above a
 * text and the description of the buttons below it.
 */
#include "worksheet/operazioni/AiutoFoglio.h"

#include <gtest/gtest.h>

TEST(AiutoFoglio, TestoSecondoIlRigoELaCella)
{
    struct Caso {
        TipoRigo tipo;
        bool corpo;
        CellaCursore cella;
        const char* inizio; // "" = the lump-sum note instead
    };
    using C = CellaCursore;
    const Caso casi[] = {
        {TipoRigo::Codice, false, C::Testo, "E' selezionato il \"RIGO CODICE\":\r\nE' il rigo"},
        // The row kinds with a mark speak for themselves even in a lump-sum article.
        {TipoRigo::Codice, true, C::Testo, "E' selezionato il \"RIGO CODICE\""},
        {TipoRigo::Medie, false, C::Lunghezza, "E' selezionato un \"BLOCCO SVILUPPI LINEARI e MEDIE\":"},
        {TipoRigo::ArticoloRiferimento, true, C::Testo, "In  questo rigo è riportato l'articolo"},
        {TipoRigo::MisuraOCommento, true, C::Testo, ""},
        {TipoRigo::PrezzoCorpo, true, C::Testo, ""},
        {TipoRigo::Riferimento, false, C::Testo, "E' selezionato un \"RIGO che fa RIFERIMENTO alla QUANTITA'"},
        {TipoRigo::MisuraOCommento, false, C::PartiUguali, "CELLA PARTI UGUALI:\r\nNella cella"},
        {TipoRigo::MisuraOCommento, false, C::Larghezza,
         "In questa cella datti è possibile inserire anche una semisomma."},
        {TipoRigo::MisuraOCommento, false, C::Altezza, "In questa cella datti"},
        // On the length cell, the text of a normal row.
        {TipoRigo::MisuraOCommento, false, C::Lunghezza, "E' selezionato un Rigo normale"},
        {TipoRigo::MisuraOCommento, false, C::Testo, "E' selezionato un Rigo normale"},
    };
    for (const Caso& c : casi) {
        const QString t = TestoAiutoFoglio(c.tipo, c.corpo, c.cella);
        const QString atteso = QString::fromUtf8(c.inizio);
        // Any string starts with an empty one, so startsWith would pass whatever came back. The
        // lump-sum cases need this check that nothing was returned.
        if (atteso.isEmpty()) {
            EXPECT_TRUE(t.isEmpty()) << t.toStdString();
        } else {
            EXPECT_TRUE(t.startsWith(atteso)) << t.toStdString();
        }
    }
}

TEST(AiutoFoglio, CorniceETestoDelPrezzoACorpo)
{
    // The two lines given become elements 2 and 3 and the frame adds nine of its own: 2 + 9 = 11.
    // A longer text would move the dashes and all that follows them.
    const QStringList righe = CorniceAiutoFoglio(QStringLiteral("riga A\r\nriga B")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(righe.size(), 11);
    EXPECT_EQ(righe.at(0), QStringLiteral("AIUTO CONTESTUALE"));
    EXPECT_EQ(righe.at(1), QString());
    EXPECT_EQ(righe.at(2), QStringLiteral("riga A"));
    EXPECT_EQ(righe.at(3), QStringLiteral("riga B"));
    EXPECT_EQ(righe.at(6), QString(66, QLatin1Char('-')));
    EXPECT_EQ(righe.at(7), QStringLiteral("Pulsanti sulla stessa verticale di quello ora premuto:"));
    EXPECT_TRUE(righe.at(10).startsWith(QStringLiteral("- Il pulsante con le due linee orizzontali")));
    // Four paragraphs with a blank line between each.
    const QStringList nota = TestoAiutoPrezzoCorpo().split(QStringLiteral("\r\n"));
    // 4 paragraphs + 3 blank lines = 7, so the last paragraph is element 6. A shorter text stops
    // here, before at(6) runs past the end.
    ASSERT_EQ(nota.size(), 7);
    EXPECT_TRUE(nota.at(1).isEmpty());
    EXPECT_TRUE(nota.at(6).startsWith(QStringLiteral("Eventuali commenti")));
}
