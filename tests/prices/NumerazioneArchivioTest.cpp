/*
 * Checks how the next article code is proposed from a chosen code and the codes already in the
 * list, and that the built-in example article is recognised by its header line.
 */
#include "prices/ricerca/ListaArticoli.h"
#include "prices/archivi/NumerazioneArchivio.h"

#include <gtest/gtest.h>

TEST(NumerazioneArchivio, CodiceProposto)
{
    const QStringList novePrezzi{"Pft001", "Pft002", "Pft003", "Pft004", "Pft005",
                                 "Pft006", "Pft007", "Pft008", "Pft009"};
    // The highest number in the list counts, not the chosen code's: Pft007 with Pft012 present
    // gives Pft013. Numbers have at least three digits, so Analisi09 leads to Analisi010.
    struct Caso {
        QString codice;
        QStringList codici;
        bool esempio;
        QString atteso;
    } casi[] = {
        {"Pft004", novePrezzi, false, "Pft010"},
        {"Pft007", {"Pft001", "Pft007", "Pft012"}, false, "Pft013"},
        {"ABC", {"ABC"}, false, "ABC001"},
        // the example article starts the numbering however the list reads
        {"Pft001", {"Pft001"}, true, "Pft001"},
        {"Analisi09", {"Analisi01", "Analisi09"}, false, "Analisi010"},
        {"NP0012", {"NP0012", "NP0140"}, false, "NP0141"},
        // a tail that is not all digits does not count
        {"Pft002", {"Pft002", "Pft9x9"}, false, "Pft003"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NumeraArticoli(c.codice, c.codici, c.esempio), c.atteso) << c.codice.toStdString();
}

TEST(NumerazioneArchivio, ArticoloEsempioRiconosciuto)
{
    for (bool analisi : {false, true}) {
        const QString blocco = BloccoArticoloEsempio(analisi);
        // section() keeps what precedes the first CR LF, the header line, which is enough to
        // recognise the example.
        EXPECT_TRUE(ArticoloEsempio(blocco.section(QStringLiteral("\r\n"), 0, 0)));
        EXPECT_EQ(blocco.count(QStringLiteral("\r\n")), 3);
    }
    EXPECT_TRUE(BloccoArticoloEsempio(false).startsWith(QString::fromUtf8("Art. Pft001 Mc.¨0.00/0.00\r\n")));
}
