// The arithmetic of the self-paginated bill: fill rows, page fill, long item headings,
// chapter headings, half-sums and item amounts.

#include "core/StatoProgramma.h"
#include "documents/StampaComputo.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

TEST(Paginazione, RiempimentoEFineDellaPagina)
{
    // The two functions differ by one row at the same height: 13 against 14 here, -1 against 0 at
    // 25.7. Fourteen rows of 0.405 take 5.67 and bring 20.0 to 25.67, and one more would pass
    // 25.7.
    EXPECT_EQ(ParagrafiRiempimento(20.0), 13);
    EXPECT_EQ(ParagrafiCompletaPagina(20.0, 0.405), 14);
    // Beyond the usable height the result is negative, not clamped to zero, so a caller must not
    // use it as a count without a check.
    EXPECT_LT(ParagrafiCompletaPagina(26.0, 0.405), 0);
    EXPECT_EQ(ParagrafiCompletaPagina(25.7, 0.405), 0);
    EXPECT_EQ(ParagrafiRiempimento(25.7), -1);
}

TEST(Paginazione, IntestazioneLungaDivisaTraDuePagine)
{
    // Starts true so that the EXPECT_FALSE below proves the function clears the flag and does not
    // merely leave it alone.
    bool interruzione = true;
    // 20.46 + 10 × 0.385 = 24.31 passes 24.2 at line 11: lines 1–11 stay.
    EXPECT_EQ(RigheVoceSullaPagina(20.0, 30, &interruzione), 11);
    EXPECT_FALSE(interruzione);
    // The flag is optional. From the top of the page the thirtieth line lies at 0.46 + 29 × 0.385
    // = 11.625, well inside the limit.
    EXPECT_EQ(RigheVoceSullaPagina(0, 30), 30);
    // Past the threshold the page breaks first and the count starts again.
    EXPECT_EQ(RigheVoceSullaPagina(24.0, 5, &interruzione), 5);
    EXPECT_TRUE(interruzione);
}

TEST(Paginazione, IntestazioniDeiCapitoli)
{
    // Separates the three title levels; the thorn ends the title and is followed by six digits,
    // two for each level.
    const QString s = QString(QChar(0xA0)) + QLatin1Char('/');
    const QChar thorn(0xFE);
    IntestazioneCapitolo a = ComponeIntestazioneCapitolo(QStringLiteral("Edilizia") + s + QStringLiteral("Murature") + s
                                                         + QStringLiteral("Tramezzi") + thorn
                                                         + QStringLiteral("010203"));
    // The running header takes the deepest title with the whole code, while each row shows its own
    // level's two digits, indented by three more fixed spaces per level.
    EXPECT_EQ(a.testata, QStringLiteral("01.02.03 - Tramezzi"));
    EXPECT_EQ(a.righe[0], QStringLiteral("01\\~\\~ - Edilizia"));
    EXPECT_EQ(a.righe[1], QStringLiteral("\\~\\~\\~02\\~\\~ - Murature"));
    EXPECT_EQ(a.righe[2], QStringLiteral("\\~\\~\\~\\~\\~\\~03\\~\\~ - Tramezzi"));
    // Empty outer levels with code 00 vanish from the header, but the title keeps its place in row
    // 2, not row 0.
    IntestazioneCapitolo b =
        ComponeIntestazioneCapitolo(s + s + QStringLiteral("Scavi") + thorn + QStringLiteral("000004"));
    EXPECT_EQ(b.testata, QStringLiteral("04 - Scavi"));
    EXPECT_EQ(b.righe[2], QStringLiteral("04\\~\\~ - Scavi"));
    IntestazioneCapitolo c =
        ComponeIntestazioneCapitolo(s + s + QStringLiteral("ONERI SICUREZZA") + thorn + QStringLiteral("000005"));
    // The safety chapter is recognised by its title and loses its number in header and row alike.
    EXPECT_TRUE(c.speciale);
    EXPECT_EQ(c.testata, QStringLiteral("ONERI SICUREZZA"));
    EXPECT_EQ(c.righe[2], QStringLiteral("ONERI SICUREZZA"));
    // A lump-sum part of the chapter goes in front of its title, not of the running header.
    IntestazioneCapitolo d = ComponeIntestazioneCapitolo(
        s + s + QStringLiteral("Tetto") + thorn + QStringLiteral("000006") + QChar(0xA9) + QStringLiteral("C1"));
    EXPECT_EQ(d.testata, QStringLiteral("06 - Tetto"));
    EXPECT_EQ(d.righe[2], QStringLiteral("06\\~\\~ - (C1)\\'a0Tetto"));
    // Braces in a title stay text.
    IntestazioneCapitolo e =
        ComponeIntestazioneCapitolo(s + s + QStringLiteral("Lotto {2}") + thorn + QStringLiteral("000007"));
    EXPECT_EQ(e.righe[2], QStringLiteral("07\\~\\~ - Lotto \\{2\\}"));
}

TEST(Paginazione, SemisommaEImportiDelleVoci)
{
    // The addends are underlined so that the line serves as a fraction bar over the 2 of the
    // second row; the trailing plus is dropped.
    EXPECT_EQ(RigheSemisomma(QStringLiteral("3+5+")),
              (QStringList{QStringLiteral("{\\b\\fs18\\ul\\up6\\charscalex60 3+5\\par }"),
                           QStringLiteral("{\\b\\fs18\\up6\\charscalex60 2\\~\\~\\cell }")}));
    // Currency and decimals are program-wide state that the calculation depends on, so they are
    // set before the calls.
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    struct Caso {
        QString prezzo, quantita, unita, importo;
    } casi[] = {
        {"12.50", "3.20", "m2", "40.00"},
        {"2000", "5", "%%", "100.00"},
        {"12.50", "0", "m2", ""},
        {"3.333", "3", "m", "10.00"},
    };
    // Begins with a single slot; the calls extend it to three and accumulate as they go.
    QList<double> importi{0};
    for (const Caso& c : casi) {
        // Copies, because the call overwrites the quantity with the formatted amount, which is
        // then what gets checked.
        QString prezzo = c.prezzo, quantita = c.quantita;
        CalcolaImportoVoce(false, 1, prezzo, quantita, importi, 2, c.unita);
        EXPECT_EQ(quantita, c.importo) << c.prezzo.toStdString();
    }
    EXPECT_EQ(importi.size(), 3);
    // 40 + 100 + 0 + 10 = 150, in the first slot and in the one whose index, 2, is passed to each
    // call.
    EXPECT_DOUBLE_EQ(importi[0], 150);
    EXPECT_DOUBLE_EQ(importi[2], 150);
}
