// The analysis window's data without the window: typing into cells, special rows, row
// commands, rows between archive and parts, and the text handed back.

#include "prices/analisi/ModelloAnalisi.h"

#include "supporto/StampaQt.h"

#include <gtest/gtest.h>

namespace {

// A row typed as the user types it: description, unit, unit cost, quantity.
void ScriveRigoAnalisi(ModelloAnalisi& m, int parte, int riga, const QString& d, const QString& u, const QString& costo,
                       const QString& quantita)
{
    m.ScriveCella(parte, riga, ColonneAnalisi::Descrizione, d);
    m.ScriveCella(parte, riga, ColonneAnalisi::Unita, u);
    m.ScriveCella(parte, riga, ColonneAnalisi::Costo, costo);
    m.ScriveCella(parte, riga, ColonneAnalisi::Quantita, quantita);
}

} // namespace

TEST(ModelloAnalisi, RigoPercentualeSegueIMateriali)
{
    ModelloAnalisi m;
    m.Apre(QString(), 0);
    ScriveRigoAnalisi(m, Materiali, 0, "Cemento", "q", "100", "10");
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Importo), "1.000,00");
    ScriveRigoAnalisi(m, Trasporti, 0, "Trasporto", "", "", "");
    EXPECT_EQ(m.RendePercentuale(Trasporti, 0, 5), "");
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Unita), "%");
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Costo), "1.000,00");
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Quantita), "5.00");
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Importo), "50,00");
    // A second "%" row in the same part keeps the base it had.
    EXPECT_EQ(m.RendePercentuale(Trasporti, 1, 10), "");
    EXPECT_EQ(m.Cella(Trasporti, 1, ColonneAnalisi::Importo), "100,00");
    EXPECT_EQ(m.Cella(Manodopera, 0, ColonneAnalisi::Importo), "");

    EXPECT_TRUE(m.ScriveCella(Materiali, 0, ColonneAnalisi::Quantita, "12"));
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Costo), "1.200,00");
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Importo), "60,00");
    EXPECT_EQ(m.Cella(Trasporti, 1, ColonneAnalisi::Costo), "1.000,00");
    EXPECT_EQ(m.Dati().parti[Trasporti].totale, "160,00");
    EXPECT_EQ(m.Prezzo().testoNetto, "1.360,00");

    // The refusals of the command.
    EXPECT_EQ(m.RendePercentuale(Materiali, 0, 5), MessaggiAnalisi::PercentualeMateriali);
    EXPECT_EQ(m.RendePercentuale(Trasporti, -1, 5), MessaggiAnalisi::NessunRigo);
}

TEST(ModelloAnalisi, ColonneModificabiliPerTipoDiRigo)
{
    ModelloAnalisi m;
    m.Apre(QString(), 0);
    ScriveRigoAnalisi(m, Trasporti, 0, "Nolo", "h", "50", "2");
    m.RendeACorpo(Trasporti, 1, 250);
    m.RendePercentuale(Trasporti, 2, 3);
    EXPECT_EQ(m.ColonneModificabili(Trasporti, 0),
              (QList<int>{ColonneAnalisi::Descrizione, ColonneAnalisi::Unita, ColonneAnalisi::Costo,
                          ColonneAnalisi::Quantita}));
    EXPECT_EQ(m.ColonneModificabili(Trasporti, 1), (QList<int>{ColonneAnalisi::Descrizione, ColonneAnalisi::Importo}));
    EXPECT_EQ(m.ColonneModificabili(Trasporti, 2), (QList<int>{ColonneAnalisi::Descrizione, ColonneAnalisi::Quantita}));

    // Descriptions change alone; the lump sum and the percentage stay.
    EXPECT_TRUE(m.ScriveCella(Trasporti, 1, ColonneAnalisi::Descrizione, "Ponteggio"));
    EXPECT_EQ(m.Cella(Trasporti, 1, ColonneAnalisi::Importo), "250,00");
    EXPECT_TRUE(m.ScriveCella(Trasporti, 2, ColonneAnalisi::Descrizione, "Oneri"));
    EXPECT_EQ(m.Cella(Trasporti, 2, ColonneAnalisi::Quantita), "3.00");
    // Cells outside the row's kind are left alone.
    EXPECT_FALSE(m.ScriveCella(Trasporti, 1, ColonneAnalisi::Quantita, "4"));
    EXPECT_FALSE(m.ScriveCella(Trasporti, 2, ColonneAnalisi::Costo, "4"));
    // A lump-sum amount typed into its own cell is the row's amount.
    EXPECT_TRUE(m.ScriveCella(Trasporti, 1, ColonneAnalisi::Importo, "300"));
    EXPECT_EQ(m.Dati().parti[Trasporti].totale, "400,00");
    // Reserved rows refuse a unit from the list.
    EXPECT_FALSE(m.ImpostaUnita(Trasporti, 1, "m"));
    EXPECT_FALSE(m.ImpostaUnita(Trasporti, 2, "m"));
    EXPECT_TRUE(m.ImpostaUnita(Trasporti, 0, "gg"));
    // A typed unit cannot pose as a lump sum.
    m.ScriveCella(Trasporti, 0, ColonneAnalisi::Unita, "ACorpo");
    EXPECT_EQ(m.Cella(Trasporti, 0, ColonneAnalisi::Unita), "ACor");
}

TEST(ModelloAnalisi, RighiVuotiEComandi)
{
    ModelloAnalisi m;
    m.Apre(QString(), 0);
    ASSERT_EQ(m.Righe(Materiali), 1);
    // Typing into the empty last row makes a new empty row below.
    m.ScriveCella(Materiali, 0, ColonneAnalisi::Descrizione, "Sabbia");
    EXPECT_EQ(m.Righe(Materiali), 2);
    m.ScriveCella(Materiali, 0, ColonneAnalisi::Descrizione, "Sabbia fine");
    EXPECT_EQ(m.Righe(Materiali), 2);
    // A cleared quantity stays clear instead of "0.000".
    m.ScriveCella(Materiali, 0, ColonneAnalisi::Quantita, "3");
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Quantita), "3.000");
    m.ScriveCella(Materiali, 0, ColonneAnalisi::Quantita, "");
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Quantita), "");

    // Nothing happens on the last (empty) row.
    EXPECT_FALSE(m.InserisceRigo(Materiali, 1));
    EXPECT_FALSE(m.EliminaRigo(Materiali, 1));
    EXPECT_TRUE(m.InserisceRigo(Materiali, 0));
    EXPECT_EQ(m.Righe(Materiali), 3);
    EXPECT_EQ(m.Cella(Materiali, 1, ColonneAnalisi::Descrizione), "Sabbia fine");

    // Moves stay above the empty last row.
    EXPECT_EQ(m.SpostaRigo(Materiali, 0, false), 1);
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Descrizione), "Sabbia fine");
    EXPECT_EQ(m.SpostaRigo(Materiali, 1, false), -1);
    EXPECT_EQ(m.SpostaRigo(Materiali, 0, true), -1);

    // Deleting the only data rows leaves one empty row.
    EXPECT_TRUE(m.EliminaRigo(Materiali, 1));
    EXPECT_TRUE(m.EliminaRigo(Materiali, 0));
    EXPECT_EQ(m.Righe(Materiali), 1);
    EXPECT_TRUE(m.Rigo(Materiali, 0).Vuoto());
}

TEST(ModelloAnalisi, TestoRestituito)
{
    ModelloAnalisi m;
    m.Apre(QString(), 0);
    EXPECT_FALSE(m.analisiCambiata);
    EXPECT_EQ(m.Salva(), ParoleAnalisi::NoAnalisi);

    ScriveRigoAnalisi(m, Materiali, 0, "Cemento", "q", "10", "2");
    ScriveRigoAnalisi(m, Manodopera, 0, "Operaio", "h", "28", "1.5");
    EXPECT_TRUE(m.analisiCambiata);
    const QString atteso = QString::fromLatin1(
        "MATERIALI\t20,00\x01"
        "Cemento\tq\t2.000\t10,00\t20,00\t\x02TRASPORTO E NOLI\t\x01\x02MANO D'OPERA\t42,00\x01Operaio\th\t1.500\t28,"
        "00\t42,00\t\x02"
        "62,00\t15.00\t9,30\t10.00\t7,13\t78,43\t");
    EXPECT_EQ(m.Salva(), atteso);
    EXPECT_FALSE(m.analisiCambiata);
    EXPECT_EQ(m.Prezzo().manodopera, "53.55");

    // Read back, rounded up to units: the note selects the options again.
    m.ImpostaArrotondamento(Arrotondamento::Unita, true);
    EXPECT_EQ(m.Prezzo().testoPrezzo, "79,00");
    const QString arrotondato = m.Salva();
    EXPECT_TRUE(arrotondato.endsWith("\t79,00\t2+0,57")) << arrotondato.toStdString();
    ModelloAnalisi riletto;
    riletto.Apre(arrotondato, 0);
    EXPECT_EQ(riletto.Opzione(), Arrotondamento::Unita);
    EXPECT_TRUE(riletto.PerEccesso());
    EXPECT_EQ(riletto.Prezzo().testoPrezzo, "79,00");
    EXPECT_FALSE(riletto.analisiCambiata);
    EXPECT_EQ(riletto.Salva(), arrotondato);
}

TEST(ModelloAnalisi, RighiTraArchivioEAnalisi)
{
    ModelloAnalisi m;
    m.Apre(QString(), 0);
    m.CaricaArchivio({{"Cemento", "q", "10,00", "R01 UNI"}, {"Sabbia", "mc", "25,00", ""}});
    ASSERT_EQ(m.archivio.size(), 3);
    EXPECT_FALSE(m.archivioCambiato);

    // The row lands before the target row, with quantity and amount still to be typed.
    EXPECT_EQ(m.CopiaInAnalisi(1, Materiali, 0), 0);
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Descrizione), "Sabbia");
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Costo), "25,00");
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Importo), "");
    EXPECT_TRUE(m.analisiCambiata);
    EXPECT_EQ(m.CopiaInAnalisi(2, Materiali, 0), -1); // the archive's empty row

    m.ScriveCella(Materiali, 0, ColonneAnalisi::Quantita, "2");
    EXPECT_EQ(m.CopiaInArchivio(Materiali, 0, 2), 2);
    EXPECT_EQ(m.archivio.at(2), (RigoMateriale{"Sabbia", "mc", "25,00", ""}));
    EXPECT_TRUE(m.archivioCambiato);
    EXPECT_EQ(m.archivio.size(), 4);

    // Typed prices become amount texts; sorting keeps the empty row last.
    m.ScriveCellaArchivio(3, ColonneArchivio::Descrizione, "Acqua");
    m.ScriveCellaArchivio(3, ColonneArchivio::Prezzo, "1,5");
    EXPECT_EQ(m.archivio.at(3).at(ColonneArchivio::Prezzo), "1,50");
    m.OrdinaArchivio();
    EXPECT_EQ(m.archivio.first().first(), "Acqua");
    EXPECT_TRUE(m.archivio.last().join("").isEmpty());
}

// Another article's analysis copied in: its rows and percentages, this window's rounding
// options, and this article's contract-price record, never the other article's.
TEST(ModelloAnalisi, AnalisiCopiata)
{
    ModelloAnalisi m;
    m.Apre(QString(), 0);
    m.ImpostaDatiContratto("/95,00");
    m.ImpostaArrotondamento(Arrotondamento::Unita, false);
    m.analisiCambiata = false;
    const QString altra = QString::fromLatin1("MATERIALI\t50,00\x01"
                                              "Sabbia\tmc\t2.000\t25,00\t50,00\t\x02TRASPORTO E NOLI\t\x01\x02MANO "
                                              "D'OPERA\t\x01\x02"
                                              "50,00\t12.00\t6,00\t10.00\t5,60\t61,60\t\x04/70,00");
    m.SostituisceAnalisi(altra);
    EXPECT_EQ(m.Cella(Materiali, 0, ColonneAnalisi::Descrizione), "Sabbia");
    EXPECT_EQ(m.Dati().speseGenerali, "12.00");
    EXPECT_EQ(m.Dati().datiContratto, "/95,00");
    EXPECT_EQ(m.Opzione(), Arrotondamento::Unita);
    EXPECT_EQ(m.Prezzo().testoPrezzo, "61,00");
    EXPECT_EQ(m.Prezzo().nota, "2-0,60");
    EXPECT_TRUE(m.analisiCambiata);
}
