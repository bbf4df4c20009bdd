// The arithmetic and the stored text of a price analysis, and the contract price of a new price.

#include "prices/analisi/CalcoloAnalisi.h"
#include "prices/analisi/TestoAnalisi.h"

#include <gtest/gtest.h>

namespace {

// Control characters that structure the stored analysis text. C1 closes a part's name and total
// and opens its rows, C2 ends the part, and C3 stands in a description where the text on screen
// has the mark 0xA8.
const QChar C1(0x01), C2(0x02), C3(0x03), C4(0x04);

// Quantities use a point for decimals, while costs and amounts use a decimal comma with points
// between thousands: "100.000" at "10,00" is one hundred times ten, so "1.000,00".
RigoAnalisi Rigo(const QString& d, const QString& u, const QString& q, const QString& c, const QString& i = {})
{
    RigoAnalisi r{d, u, q, c, i};
    // The amount is computed only when the caller gives none, and after the other fields are in
    // place because it is worked out from them. An amount passed in is kept as typed.
    if (r.importo.isEmpty())
        r.importo = ImportoRigoAnalisi(r);
    return r;
}

} // namespace

TEST(AnalisiPrezzo, PrezzoDalleParti)
{
    struct Caso {
        std::array<double, 3> parti;
        double sicurezza;
        QString netto, prezzo, manodopera;
        double spese;
    };
    // Safety is added to the net first, then 15% on that sum, then 10% on the new sum. Second
    // case: 280 + 8.40 = 288.40, + 43.26 = 331.66, + 33.17 = 364.83. The labour share is the third
    // part over the final price, 30 / 364.83 = 8.22%. With all parts at zero the price texts are
    // empty, but the share is still "0.00".
    const Caso casi[] = {
        {{100, 0, 0}, 2, "100,00", "129,03", "0.00", 15.30},
        {{200, 50, 30}, 3, "280,00", "364,83", "8.22", 43.26},
        {{20, 0, 42}, 0, "62,00", "78,43", "53.55", 9.30},
        {{0, 0, 0}, 3, "", "", "0.00", 0},
    };
    for (const Caso& c : casi) {
        const PrezzoAnalisi p = CalcolaPrezzoAnalisi(c.parti, c.sicurezza, 15, 10, Arrotondamento::Nessuno, false);
        EXPECT_EQ(p.testoNetto, c.netto);
        EXPECT_EQ(p.testoPrezzo, c.prezzo);
        EXPECT_EQ(p.manodopera, c.manodopera);
        EXPECT_DOUBLE_EQ(p.spese, c.spese);
        // Without rounding there is no note, so the stored price is the computed one.
        EXPECT_TRUE(p.nota.isEmpty());
    }
}

TEST(AnalisiPrezzo, Arrotondamenti)
{
    struct Caso {
        QString prezzo;
        Arrotondamento opzione;
        bool eccesso;
        QString risultato, nota;
    };
    // The note holds a digit for the step (1 tenths, 2 units, 3 tens), the direction, and the
    // difference applied: 12,34 up to the next ten is 20,00, hence "3+7,66". A price already on
    // the step, such as 12,30 to tenths, keeps digit and sign with no difference, so the choice
    // made can still be recovered.
    const Caso casi[] = {
        {"12,34", Arrotondamento::Unita, false, "12,00", "2-0,34"},
        {"12,34", Arrotondamento::Unita, true, "13,00", "2+0,66"},
        {"12,34", Arrotondamento::Decine, true, "20,00", "3+7,66"},
        {"12,34", Arrotondamento::Decine, false, "10,00", "3-2,34"},
        {"12,34", Arrotondamento::Decimi, false, "12,30", "1-0,04"},
        {"12,30", Arrotondamento::Decimi, true, "12,30", "1+"},
        {"1.239,99", Arrotondamento::Unita, true, "1.240,00", "2+0,01"},
        {"12,34", Arrotondamento::Nessuno, true, "12,34", ""},
    };
    for (const Caso& c : casi) {
        QString nota;
        EXPECT_EQ(ArrotondaPrezzo(c.prezzo, c.opzione, c.eccesso, nota), c.risultato) << c.prezzo.toStdString();
        EXPECT_EQ(nota, c.nota) << c.prezzo.toStdString();
        bool eccesso = false;
        // The note alone must give back the option and the direction. An empty note means no
        // rounding.
        EXPECT_EQ(OpzioneDaNota(nota, eccesso), c.opzione);
        // With no rounding the direction is lost: the last case asks for rounding up and reads
        // back false.
        EXPECT_EQ(eccesso, c.opzione != Arrotondamento::Nessuno && c.eccesso);
    }
    // The labour share follows the rounded price.
    const PrezzoAnalisi p = CalcolaPrezzoAnalisi({0, 0, 12.34}, 0, 0, 0, Arrotondamento::Decine, true);
    EXPECT_EQ(p.testoPrezzo, "20,00");
    EXPECT_EQ(p.nota, "3+7,66");
    // 12.34 of labour over the rounded 20,00 is 61.70%. Over the price before rounding it would be
    // 100%.
    EXPECT_EQ(p.manodopera, "61.70");
}

TEST(AnalisiPrezzo, RighiPercentualiSeguonoIMateriali)
{
    Analisi a;
    // 100 at 10,00 makes 1.000,00, the same figure both percentage rows below have as their base.
    a.parti[Materiali].righi = {Rigo("Cemento", "q", "100.000", "10,00")};
    a.parti[Trasporti].righi = {Rigo("Trasporto", "%", "5.00", "1.000,00"), Rigo("Altro", "%", "2.00", "1.000,00")};
    EXPECT_EQ(a.parti[Trasporti].righi[0].importo, "50,00");
    a.parti[Materiali].righi[0].quantita = QStringLiteral("120.000");
    // Changing the quantity does not touch the stored amount, so it is computed again before the
    // percentage rows are updated from the materials.
    a.parti[Materiali].righi[0].importo = ImportoRigoAnalisi(a.parti[Materiali].righi[0]);
    // The total of the materials is not set in this test, so the new base of 1.200,00 has to come
    // from their rows.
    AggiornaRighiPercentuali(a);
    EXPECT_EQ(a.parti[Trasporti].righi[0].costo, "1.200,00");
    EXPECT_EQ(a.parti[Trasporti].righi[0].importo, "60,00");
    // Only the first percentage row follows the materials. The second keeps its base although it
    // was equal to the old one, so the total is 60,00 + 20,00 = 80,00.
    EXPECT_EQ(a.parti[Trasporti].righi[1].costo, "1.000,00");
    EXPECT_EQ(a.parti[Trasporti].totale, "80,00");
    // A lump-sum row keeps the amount typed.
    EXPECT_EQ(ImportoRigoAnalisi({"Nolo", "a Corpo", "", "", "35,00"}), "35,00");
}

TEST(TestoAnalisi, ScrittoERiletto)
{
    Analisi a;
    a.parti[Materiali].righi = {Rigo("Cemento", "q", "2.000", "10,00"), RigoAnalisi{}};
    a.parti[Materiali].totale = "20,00";
    a.parti[Manodopera].righi = {Rigo("Operaio", "h", "1.500", "28,00")};
    a.parti[Manodopera].totale = "42,00";
    a.prezzo = "78,43";
    // Each row is five fields, each closed by a Tab, and the empty second row of the materials
    // leaves no trace. The net and the two surcharges were not set above: 20,00 + 42,00 = 62,00,
    // then 15% is 9,30, and 10% of 71,30 is 7,13.
    const QString atteso = QStringLiteral("MATERIALI\t20,00") + C1 + "Cemento\tq\t2.000\t10,00\t20,00\t" + C2
        + "TRASPORTO E NOLI\t" + C1 + C2 + "MANO D'OPERA\t42,00" + C1 + "Operaio\th\t1.500\t28,00\t42,00\t" + C2
        + "62,00\t15.00\t9,30\t10.00\t7,13\t78,43\t";
    const QString testo = ComponeAnalisi(a, 0);
    EXPECT_EQ(testo, atteso);

    const Analisi letta = LeggeAnalisi(testo);
    EXPECT_EQ(letta.parti[Materiali].totale, "20,00");
    ASSERT_EQ(letta.parti[Materiali].righi.size(), 2);
    EXPECT_EQ(letta.parti[Materiali].righi[0].descrizione, "Cemento");
    EXPECT_EQ(letta.parti[Materiali].righi[0].quantita, "2.000");
    EXPECT_EQ(letta.parti[Materiali].righi[0].costo, "10,00");
    // The reading adds an empty row after the last filled one.
    EXPECT_TRUE(letta.parti[Materiali].righi[1].Vuoto());
    EXPECT_EQ(letta.parti[Trasporti].righi.size(), 2); // an empty part: two empty rows
    EXPECT_EQ(letta.totaleNetto, "62,00");
    EXPECT_EQ(letta.prezzo, "78,43");
    EXPECT_TRUE(letta.notaArrotondamento.isEmpty());
    EXPECT_TRUE(letta.datiContratto.isEmpty());
    // The empty rows added by the reading must not reach the text, or it would grow each time it
    // is read and saved.
    EXPECT_EQ(ComponeAnalisi(letta, 0), testo);

    // Rounding note and contract record travel at the end.
    a.notaArrotondamento = "2+0,57";
    // 78,43 plus the 0,57 of the note.
    a.prezzo = "79,00";
    a.datiContratto = "/75,00";
    const Analisi conNota = LeggeAnalisi(ComponeAnalisi(a, 0));
    EXPECT_EQ(conNota.notaArrotondamento, "2+0,57");
    EXPECT_EQ(conNota.datiContratto, "/75,00");

    Analisi vuota;
    // An analysis with nothing in it is stored as a fixed word, not as three empty parts.
    EXPECT_EQ(ComponeAnalisi(vuota, 3), ParoleAnalisi::NoAnalisi);
}

TEST(TestoAnalisi, LetturaTollerante)
{
    // A "%" row with base and percentage the other way round, a lump sum written "ACORPO".
    const QString testo = QStringLiteral("MATERIALI\t1.234,56") + C1 + "Sabbia" + C3
        + "R01 UNI\tm3\t1.000\t1.234,56\t1.234,56\t" + C2 + "TRASPORTO E NOLI\t61,73" + C1
        + "Trasporto\t%\t1.234,56\t5.00\t61,73\t" + C2 + "MANO D'OPERA\t10,00" + C1 + "Nolo\tACORPO\t3\t\t10,00\t" + C2
        + "1.306,29\t15.00\t\t10.00\t\t1.652,46\t";
    // The amounts of the two surcharges are empty in this text, and the price must still be found
    // in its own field.
    const Analisi a = LeggeAnalisi(testo);
    // The piece after C3 is cut after its fifth character, and 201 blanks are put between "R01 U"
    // and "NI".
    EXPECT_EQ(a.parti[Materiali].righi[0].descrizione,
              QStringLiteral("Sabbia") + QChar(0xA8) + "R01 U" + QString(201, ' ') + "NI");
    // The row is put back in order: 5% of 1.234,56 is 61,73, the amount stored with it.
    EXPECT_EQ(a.parti[Trasporti].righi[0].quantita, "5.00");
    EXPECT_EQ(a.parti[Trasporti].righi[0].costo, "1.234,56");
    EXPECT_EQ(a.parti[Manodopera].righi[0].unita, "a Corpo");
    // The 3 written as quantity is dropped, since a lump sum has none.
    EXPECT_TRUE(a.parti[Manodopera].righi[0].quantita.isEmpty());
    EXPECT_EQ(a.prezzo, "1.652,46");

    // The blank before the mark is dropped along with it. A description without the mark passes
    // unchanged.
    EXPECT_EQ(CodificaDescrizione(QStringLiteral("Sabbia ") + QChar(0xA8) + "R01 UNI"),
              QStringLiteral("Sabbia") + C3 + "R01 UNI");
    EXPECT_EQ(CodificaDescrizione("Ghiaia"), "Ghiaia");
}

TEST(PrezzoContratto, MetodiERecord)
{
    // Whole work: project 12,50, works 100.000,00 and 90.000,00.
    const QString r = RibassoInteroLavoro(100000, 90000);
    EXPECT_EQ(r, "-10.000");
    EXPECT_EQ(PrezzoConRibasso(12.5, r), "11,25");
    // A project amount of zero gives no percentage, so the result is empty rather than a division
    // by zero.
    EXPECT_EQ(RibassoInteroLavoro(0, 90000), "");
    // Similar items at -10 and -20 on 100,00; none chosen keeps the project price.
    EXPECT_EQ(RibassoMedio({"-10.000", "-20.000"}), "-15.000");
    EXPECT_EQ(PrezzoConRibasso(100, "-15.000"), "85,00");
    EXPECT_EQ(RibassoMedio({}), "");
    EXPECT_EQ(PrezzoConRibasso(100, ""), "100,00");
    EXPECT_EQ(RibassoArticolo(100, 95), "-5.000");
    EXPECT_EQ(RibassoArticolo(0, 95), "");

    struct Caso {
        QString record;
        MetodoContratto metodo;
        QString prezzo, ribasso;
        int similari;
    };
    // The price follows the last slash, and what comes before it tells the method: nothing is an
    // agreed price, leading blanks are the whole work, a leading Tab or item fields are similar
    // items. A record with no slash has no method, and its price is not read. In the sixth case
    // the items stand at -10 and -20, so the mean is -15 and the price 85,00.
    const Caso casi[] = {
        {"/11,25", MetodoContratto::Concordato, "11,25", "", 0},
        {"     \t11,25\t11,25\t-10.000\t/11,25", MetodoContratto::InteroLavoro, "11,25", "-10.000", 0},
        // Similar items with none chosen: not the whole work, which is never re-priced so.
        {"\t/100,00", MetodoContratto::ArticoliSimilari, "100,00", "", 0},
        {"\t-5.000/95,00", MetodoContratto::ArticoliSimilari, "95,00", "-5.000", 0},
        {"  \t/100,00", MetodoContratto::InteroLavoro, "100,00", "", 0},
        {"A.1\t100\t90\tSI\tB/2\t100\t80\tSI\t-15.000/85,00", MetodoContratto::ArticoliSimilari, "85,00", "-15.000", 2},
        {"11,25", MetodoContratto::Nessuno, "", "", 0},
    };
    for (const Caso& c : casi) {
        const DatiPrezzoContratto d = LeggeDatiContratto(c.record);
        EXPECT_EQ(d.metodo, c.metodo) << c.record.toStdString();
        EXPECT_EQ(d.prezzo, c.prezzo) << c.record.toStdString();
        EXPECT_EQ(d.ribasso, c.ribasso) << c.record.toStdString();
        EXPECT_EQ(d.similari.size(), c.similari) << c.record.toStdString();
        // The record with two leading blanks is checked for reading only, not for being written
        // back identically.
        if (c.metodo != MetodoContratto::Nessuno && c.record != "  \t/100,00") {
            EXPECT_EQ(ComponeDatiContratto(d), c.record);
        }
    }
    // The slash inside the code must not be taken for the one before the price.
    EXPECT_EQ(LeggeDatiContratto("A.1\t100\t90\tSI\tB/2\t100\t80\tSI\t-15.000/85,00").similari.at(1).codice, "B/2");
}

TEST(PrezzoContratto, RecordDanneggiatoRilettoComeScritto)
{
    // A Tab after the price (a damaged record) is not part of it: what is written reads back the same.
    const QString danneggiato = QStringLiteral("     \t11,25\t9,30\t-10.000\t/12,50\t7,13\tce");
    const DatiPrezzoContratto d = LeggeDatiContratto(danneggiato);
    EXPECT_EQ(d.metodo, MetodoContratto::InteroLavoro);
    EXPECT_EQ(d.prezzo, QStringLiteral("12,50"));
    const QString scritto = ComponeDatiContratto(d);
    // The comparison starts from the first rewriting, not from the damaged record, whose tail
    // after 12,50 is gone by then.
    EXPECT_EQ(ComponeDatiContratto(LeggeDatiContratto(scritto)), scritto);
}

// What is read back is written back the same, and read the same again.
TEST(TestoAnalisi, RiletturaComeScritta)
{
    const QString trasporto = QStringLiteral("TRASPORTO E NOLI\t");
    const struct {
        const char* nome;
        QString descrizione, unita, quantita, costo;
    } casi[] = {
        // A blank where the reading cuts the marked piece: "MANO " and "D'OPERA".
        {"marca con spazio", QString("Voce") + C3 + "MANO D'OPERA", "h", "1.000", "28,00"},
        {"marca corta", QString("Voce") + C3 + "AB", "h", "1.000", "28,00"},
        {"marca e poi spazi", QString("Voce") + C3 + "ABCDE  F G", "h", "1.000", "28,00"},
        // A percentage with a comma beside its base stays where it is.
        {"percentuale con virgola", "Nolo", "%", "2,5", "1.000,00"},
        {"percentuale con punto", "Nolo", "%", "2.50", "1.000,00"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The amount is fixed at 25,00 even where quantity times cost gives 28,00, so a reading or
        // writing that recomputed it would fail the check on the row.
        const QString rigo = caso.descrizione + "\t" + caso.unita + "\t" + caso.quantita + "\t" + caso.costo
            + "\t25,00\t";
        const QString testo = QStringLiteral("MATERIALI\t") + C1 + C2 + trasporto + "25,00" + C1 + rigo + C2
            + "MANO D'OPERA\t" + C1 + C2 + "25,00\t15.00\t3,75\t10.00\t2,88\t31,63\t";
        const Analisi letta = LeggeAnalisi(testo);
        const RigoAnalisi& r = letta.parti[Trasporti].righi.at(0);
        EXPECT_EQ(r.quantita, caso.quantita);
        EXPECT_EQ(r.costo, caso.costo);
        const QString scritta = ComponeAnalisi(letta, 0);
        // The row must come back character for character, so the blanks put in by the reading have
        // to be taken out without touching those that belong to the description.
        EXPECT_TRUE(scritta.contains(rigo)) << scritta.toStdString();
        EXPECT_EQ(ComponeAnalisi(LeggeAnalisi(scritta), 0), scritta);
    }
    // Typed with the mark: the blanks inside the piece and after it stay.
    EXPECT_EQ(CodificaDescrizione("Voce " + QString(QChar(0xA8)) + "MANO D'OPERA"),
              QString("Voce") + C3 + "MANO D'OPERA");
    // A mark at the very start has no blank before it to drop, and a piece longer than five
    // characters is stored whole.
    EXPECT_EQ(CodificaDescrizione(QString(QChar(0xA8)) + "ABCDEFGHIJ KLM"), QString(C3) + "ABCDEFGHIJ KLM");
}
