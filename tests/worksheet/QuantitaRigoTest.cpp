/*
 * Checks how the quantity of a measurement row is obtained from its cells. Cells 2 to 5 hold the
 * factors (parts, length, width, weight), cell 6 an "=" when the quantity is calculated, and cell
 * 7 the quantity itself. The tests close rows, recalculate stored ones, ask again for wrong
 * expressions and sum rows up, reading the results from the cells and from FattoriRigo. That
 * object carries state between calls, such as the factors and the closing mode, so most cases
 * start with a new one.
 */
#include "MotoreProva.h"
#include "core/Espressione.h"
#include "core/TestataComputo.h"
#include "worksheet/motore/QuantitaRigo.h"

#include <gtest/gtest.h>

namespace {

// Sets the two rules the tests vary and leaves the others at their defaults.
RegoleQuantita RegoleDiQuantita(int decimali = 2, bool corpi = false)
{
    RegoleQuantita p;
    p.decimali = decimali;
    p.capitoloCorpi = corpi;
    return p;
}

} // namespace

TEST(QuantitaRigo, ChiusuraDeiFattori)
{
    struct Caso {
        const char* nome;
        QStringList celle; // 0 … 5
        int decimali;
        QString quantita;
    };
    // Empty factors count as 1, while a written zero, also as "0,00", makes the quantity zero. A
    // sum in the width is halved: 2 x (2+4)/2 = 6.00. In the length it counts as if the cell were
    // empty, so "2+4" with width 5 gives 5.00. A lone "-" in the parts stands for -1. For long
    // numbers decimals are dropped so that the text stays within 12 characters: ten integer digits
    // leave room for one, eleven for none, and thirteen digits give "#######".
    const Caso casi[] = {
        {"parti e lunghezza", {"r", "", "2", "3.5"}, 2, "7.00"},
        {"tre decimali", {"r", "", "2", "3.5"}, 3, "7.000"},
        {"sola lunghezza tiene i suoi decimali", {"r", "", "", "1.2345"}, 2, "1.2345"},
        {"sola lunghezza con un decimale", {"r", "", "", "12.5"}, 2, "12.50"},
        {"semisomma della larghezza", {"r", "", "", "2", "2+4"}, 2, "6.00"},
        {"semisomma nella lunghezza non conta", {"r", "", "", "2+4", "5"}, 2, "5.00"},
        {"peso al metro", {"r", "", "", "10", "", "kg 0.888"}, 2, "8.88"},
        {"larghezza 0,00 azzera", {"r", "", "2", "3", "0,00"}, 2, "0.00"},
        {"prodotto con le parti", {"r", "", "2", "3", "4"}, 2, "24.00"},
        {"parti come espressione", {"r", "", "2x(1+2)", "2"}, 2, "12.00"},
        {"deduzione", {"r", "", "-", "5"}, 2, "-5.00"},
        {"deduzione sola non dà quantità", {"r", "", "-"}, 2, ""},
        {"parti scritte zero", {"r", "", "0", "5"}, 2, "0.00"},
        {"dieci cifre intere: un decimale", {"r", "", "", "1234567890.12", "1"}, 2, "1234567890.1"},
        {"dodici cifre intere: nessun decimale", {"r", "", "", "123456789012.3", "1"}, 2, "123456789012"},
        {"undici cifre e arrotondamento", {"r", "", "", "12345678901.25", "1"}, 2, "12345678901"},
        {"tredici cifre: non rappresentabile", {"r", "", "", "1234567890123", "1"}, 2, "#######"},
    };
    for (const Caso& c : casi) {
        RigoFoglio r = RigoDelFoglio(c.celle);
        FattoriRigo f;
        ASSERT_TRUE(ChiudeRigoMisura(r, f, RegoleDiQuantita(c.decimali))) << c.nome;
        EXPECT_EQ(r.Testo(7), c.quantita) << c.nome;
        // The "=" is written even when the quantity stays empty, as for the lone "-".
        EXPECT_EQ(r.Testo(6), "=") << c.nome;
    }
}

TEST(QuantitaRigo, LettureEProdotto)
{
    RigoFoglio r = RigoDelFoglio({"r", "", "", "2+4", "2+4", "kg 1+3"});
    FattoriRigo f;
    double modo = 0;
    // Only the factors matter in this first call; the product is checked further down, starting
    // from 1.
    CalcolaProdotto(r, modo, f);
    // The same "2+4" reads as 0 in the length and as its half-sum 3 in the width. "kg 1+3" gives
    // 2, so the text before the number is skipped.
    EXPECT_EQ(f.Fattori[1], 0);
    EXPECT_EQ(f.Fattori[2], 3);
    EXPECT_EQ(f.Fattori[3], 2);
    // Parti simili that evaluate to 0 keep the product at 0; empty ones count 1.
    f.Fattori[0] = 0;
    double prodotto = 1;
    CalcolaProdotto(r, prodotto, f);
    // 3 x 2: the length, read as 0, does not cancel the product.
    EXPECT_EQ(prodotto, 6);
    // Fattori[0] is 0 both times. The text of cell 2 is what tells a written zero from an empty
    // cell.
    r.ImpostaCella(2, QStringLiteral("0"));
    prodotto = 1;
    CalcolaProdotto(r, prodotto, f);
    EXPECT_EQ(prodotto, 0);
}

TEST(QuantitaRigo, FormattaQuantita)
{
    RegoleQuantita p = RegoleDiQuantita();
    // With "/" a number keeps its own decimals, 1.2345, and without it is rounded to the rule,
    // 1.23. Rounding must look past binary noise: 2.005 is stored slightly below its value but
    // gives 2.01, and 0.1 * 3 gives 0.30. The chapter rule raises two decimals to three, 12.500.
    EXPECT_EQ(FormattaQuantita(7, QString(), nullptr, p), "7.00");
    EXPECT_EQ(FormattaQuantita(1.2345, "/", nullptr, p), "1.2345");
    EXPECT_EQ(FormattaQuantita(1.2345, QString(), nullptr, p), "1.23");
    EXPECT_EQ(FormattaQuantita(-2.005, QString(), nullptr, p), "-2.01");
    EXPECT_EQ(FormattaQuantita(0.1 * 3, "/", nullptr, p), "0.30");
    EXPECT_EQ(FormattaQuantita(12.5, QString(), nullptr, RegoleDiQuantita(2, true)), "12.500");
    EXPECT_EQ(FormattaQuantita(1e13, QString(), nullptr, p), "#######");
}

TEST(QuantitaRigo, RicalcolaDalleCelle)
{
    struct Caso {
        const char* nome;
        QStringList celle; // 0 … 7
        QString quantita;
    };
    // "=" in cell 6 means the quantity is worked out again, so "vecchio" is replaced by 2 x 3.
    // When cell 6 is empty the quantity was typed, and is only given its decimals. In a reference
    // row the referred quantity is multiplied by the parts, 10 x 2 = 20.00, or by the typed
    // quantity, 10 x -1 = -10.00.
    const Caso casi[] = {
        {"misura", {"r", "", "2", "3", "", "", "=", "vecchio"}, "6.00"},
        {"quantità diretta", {"r", "", "", "", "", "m3", "", "12.5"}, "12.50"},
        {"quantità diretta negativa", {"r", "", "", "", "", "", "", "-3"}, "-3.00"},
        {"riferimento con parti", {RecordRiferimento(4, 1, "10"), "", "2", "", "", "", "=", "0"}, "20.00"},
        {"riferimento senza parti", {RecordRiferimento(4, 1, "10.5"), "", "", "", "", "", "=", "0"}, "10.50"},
        {"riferimento diretto negativo", {RecordRiferimento(4, 1, "10"), "", "", "", "", "", "", "-1"}, "-10.00"},
        {"commento", {"solo testo", "", "", "", "", "", "", ""}, ""},
    };
    for (const Caso& c : casi) {
        RigoFoglio r = RigoDelFoglio(c.celle);
        FattoriRigo f;
        QString errore;
        // The test is for "not an error" because rows with nothing to calculate, such as the
        // comment, are in the list too.
        EXPECT_NE(RicalcolaRigo(r, f, RegoleDiQuantita(), &errore), EsitoRicalcolo::Errore) << c.nome;
        EXPECT_EQ(r.Testo(7), c.quantita) << c.nome;
    }
    // A code row never holds a quantity.
    RigoFoglio codice =
        RigoDelFoglio({QStringLiteral("1").leftJustified(30) + Segno::Marcatore, "", "", "", "", "", "", "5"});
    FattoriRigo f;
    RicalcolaRigo(codice, f, RegoleDiQuantita());
    // The 5 stored in the row is removed, not just ignored.
    EXPECT_EQ(codice.Testo(7), "");
}

TEST(QuantitaRigo, FattoriNonCalcolabili)
{
    // Stored factors that do not compute leave the quantity as it was and say why.
    const QStringList celle[] = {
        {"r", "", "2x(3", "4", "", "", "=", "8.00"},
        {"r", "", "2", "abc", "", "", "=", "8.00"},
        {"r", "", "2", "4", "", "1+x", "=", "8.00"},
    };
    // The faults are in a different factor each time: an open bracket in the parts, letters in the
    // length, an unknown name in the weight.
    for (const QStringList& c : celle) {
        RigoFoglio r = RigoDelFoglio(c);
        FattoriRigo f;
        QString errore;
        EXPECT_EQ(RicalcolaRigo(r, f, RegoleDiQuantita(), &errore), EsitoRicalcolo::Errore)
            << c.join("|").toStdString();
        EXPECT_EQ(r.Testo(7), "8.00");
        EXPECT_FALSE(errore.isEmpty());
    }
}

TEST(QuantitaRigo, EspressioneChiestaDiNuovo)
{
    RigoFoglio r = RigoDelFoglio({"r", "", "2x(3", "4"});
    FattoriRigo f;
    // Without an answer the row stays as it is.
    EXPECT_FALSE(ChiudeRigoMisura(r, f, RegoleDiQuantita()));
    EXPECT_EQ(r.Testo(7), "");

    QStringList avvisi;
    // With a limit of 8 characters the first answer, 9 long, is refused, and the second, 7 long,
    // is accepted.
    QStringList risposte{QStringLiteral("123456789"), QStringLiteral("2x(3+1)")};
    // Plays the user: notes the notice and hands over the next answer. takeFirst() needs a list
    // that is not empty, so there must be an answer for each expected question.
    auto chiedi = [&](QString& espressione, const QString& avviso) {
        avvisi << avviso;
        espressione = risposte.takeFirst();
        return true;
    };
    FattoriRigo g;
    QString e = QStringLiteral("2x(3");
    double v = 0;
    ASSERT_TRUE(ValutaFattore(nullptr, e, &v, g, chiedi, 8));
    EXPECT_EQ(v, 8);
    EXPECT_EQ(e, "2x(3+1)");
    ASSERT_EQ(avvisi.size(), 2);
    // The first question is about the wrong expression; the second complains about the length of
    // the answer.
    EXPECT_EQ(avvisi.at(0), MessaggioEspressioneErrata);
    EXPECT_EQ(avvisi.at(1), EspressioneTroppoLunga.arg(8));

    // The corrected expression is what the closed row keeps.
    risposte = {QStringLiteral("2x(3+1)")};
    // Row and factors are those of the failed attempt, which left "2x(3" in the cell. With the new
    // answer the quantity is 8 x 4 = 32.00.
    ASSERT_TRUE(ChiudeRigoMisura(r, f, RegoleDiQuantita(), chiedi));
    EXPECT_EQ(r.Testo(2), "2x(3+1)");
    EXPECT_EQ(r.Testo(7), "32.00");
}

TEST(QuantitaRigo, PartiZeroInModifica)
{
    FattoriRigo f;
    // While the parts are being edited, a typed 0 is cleared and counts as 1, unlike the "0" of a
    // closed row, which gives 0.00.
    f.ColonnaInModifica = 0;
    QString e = QStringLiteral("0");
    // The value pointer may be null: the result is then read from the factors.
    ASSERT_TRUE(ValutaFattore(nullptr, e, nullptr, f));
    EXPECT_EQ(f.Fattori[0], 1);
    EXPECT_EQ(e, "");
    // A fallback stands for an empty expression.
    FattoriRigo g;
    QString vuota;
    const QString ripiego = QStringLiteral("3");
    double v = 0;
    ASSERT_TRUE(ValutaFattore(&ripiego, vuota, &v, g));
    EXPECT_EQ(v, 3);
}

TEST(QuantitaRigo, QuantitaACorpo)
{
    // Closed with "acorpo" the length alone is the quantity, whatever the other cells hold.
    RigoFoglio r = RigoDelFoglio({"r", "", "", "123456789.12", "7", "9"});
    FattoriRigo f;
    f.ModoTasto = QStringLiteral("acorpo");
    ASSERT_TRUE(ChiudeRigoMisura(r, f, RegoleDiQuantita()));
    EXPECT_EQ(r.Testo(7), "123456789.12");
    // The mode holds for one closing. If it stayed set, the next row closed with the same factors
    // would also be taken by its length alone.
    EXPECT_TRUE(f.ModoTasto.isEmpty());

    // Turns the row into a lump-sum one: the length is emptied, the unit goes into cell 5, and
    // without "=" the quantity no longer depends on the factors.
    RigoAcorpo(r, QString(), QStringLiteral("m3"), QString(), QString());
    EXPECT_EQ(r.Testo(3), "");
    EXPECT_EQ(r.Testo(5), "m3");
    EXPECT_EQ(r.Testo(6), "");
    // A "%" article shows the unit of its reference; an expression without length stays.
    RigoFoglio p = RigoDelFoglio({"r", "", "", "4", "", "", "=", "4.00"});
    RigoAcorpo(p, QString(), QStringLiteral("%"), QStringLiteral("mq"), QString());
    EXPECT_EQ(p.Testo(5), "mq");
    RigoFoglio e = RigoDelFoglio({"r", "", "2x3", "", "", "", "=", "6.00"});
    RigoAcorpo(e, QString(), QStringLiteral("m3"), QString(), QString());
    EXPECT_EQ(e.Testo(2), "2x3");
}

TEST(QuantitaRigo, SommeParzialiEAddendi)
{
    double pl = 0, l = 0, q = 0;
    SommaRigo(RigoDelFoglio({"r", "", "-2", "3", "", "", "=", "-6.00"}), pl, l, q);
    // The first sum takes parts by length, -2 x 3 = -6, the second the length with the sign of the
    // parts, -3, and the third the stored quantity.
    EXPECT_EQ(pl, -6);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(q, -6);
    // Sums of many rows keep their cents (double precision).
    pl = l = q = 0;
    // 1000 x 123456.01 is 123456010. A single-precision total of that size moves in steps of 8,
    // far beyond the tolerance.
    for (int i = 0; i < 1000; ++i)
        SommaRigo(RigoDelFoglio({"r", "", "", "123456.01", "", "", "=", "123456.01"}), pl, l, q);
    EXPECT_NEAR(q, 123456010.0, 1e-4);

    struct Caso {
        QString testo, modo, atteso;
    };
    // Without "/" only what follows the plus remains, so "2+4" becomes "4" and "5" becomes empty.
    // With "/" the text is left as it is.
    const Caso casi[] = {{"2+4", "", "4"}, {"2+4", "/", "2+4"}, {"5", "", ""}, {"5", "/", "5"}, {"", "", ""}};
    for (const Caso& c : casi) {
        QString t = c.testo;
        SecondoAddendo(t, c.modo);
        EXPECT_EQ(t, c.atteso) << c.testo.toStdString() << " " << c.modo.toStdString();
    }
}

TEST(QuantitaRigo, SoloCommento)
{
    RigoFoglio commento = RigoDelFoglio({"testo"});
    EXPECT_TRUE(SoloCommento(commento, 2));
    RigoFoglio misura = RigoDelFoglio({"testo", "", "", "3"});
    // The length in cell 3 makes this more than a comment when the check starts at column 2, but
    // not when it starts at column 4.
    EXPECT_FALSE(SoloCommento(misura, 2));
    EXPECT_TRUE(SoloCommento(misura, 4));
    RigoFoglio prezzo = RigoDelFoglio({QStringLiteral("Prezzo") + Segno::PrezzoCorpo + "a Corpo"});
    // The price mark inside the text is enough to rule out a comment, though the other cells are
    // empty.
    EXPECT_FALSE(SoloCommento(prezzo, 2));
    // A negative column also empties cells: here cell 3 is cleared and the text is kept. As this
    // changes the row, it must come after the other checks on misura.
    EXPECT_FALSE(SoloCommento(misura, -3));
    EXPECT_EQ(misura.Testo(3), "");
    EXPECT_EQ(misura.Testo(0), "testo");
}
