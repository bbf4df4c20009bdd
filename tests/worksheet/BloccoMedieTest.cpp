/*
 * Exercises averages blocks, where sums of lengths, widths and heights become lines of text closed
 * by a row of figures in a chapter grid. ComponeBloccoMedie turns a DatiMedie into texts and
 * cells, or into an error. ScriveBloccoMedie puts them in place of a range of rows and returns the
 * block's last row, which CreaRighiSingoli needs to add ordinary rows below it. LimitiBloccoMedie
 * and LeggeBloccoMedie go back from the grid to the sums, and EspressioniConversione builds sums
 * out of ordinary rows. No test shares a grid with another.
 */
#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "worksheet/operazioni/BloccoMedie.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

// Header row, the given rows, the closing empty row.
GrigliaCapitolo GrigliaConRighe(const QList<QStringList>& righe)
{
    // The header takes index 0, so the first given row is row 1, and a grid built from one row has
    // size 3.
    GrigliaCapitolo g{RigoDaCelle({"testata", F})};
    for (const QStringList& r : righe)
        g.append(RigoDaCelle(r));
    g.append(RigoFoglio::Vuoto());
    return g;
}

DatiMedie Dati(const QString& l, const QString& b, const QString& h, TipoMedia tb = TipoMedia::Semplice,
               TipoMedia th = TipoMedia::Semplice, const QString& ps = QString())
{
    DatiMedie d;
    // Index 0 stays empty so that 1, 2 and 3 are length, width and height; the matching row cells
    // are 3, 4 and 5, always the index plus 2.
    d.somme = {QString(), l, b, h};
    d.tipi[2] = tb;
    d.tipi[3] = th;
    d.partiSimili = ps;
    return d;
}

// No text is wider than the block: the tests of the cells do not depend on fonts.
double Stretto(const QString& t, bool)
{
    // Ten units a character, whatever the flag. Short sums stay on one line, but the 30 addends of
    // the wrapping test, 217 characters with their label, measure 2170 and are split.
    return t.size() * 10.0;
}

TEST(BloccoMedie, SviluppoEMediaSemplice)
{
    const BloccoComposto b = ComponeBloccoMedie(Dati("2+3+5", "1+1.2+1.4", ""), 2, Stretto);
    ASSERT_EQ(b.errore, "");
    EXPECT_EQ(b.testi, QStringList({"SviL.di" + OE + "2+3+5", "Bmed.di" + OE + "1+1.2+1.4"}));
    EXPECT_EQ(b.celle[1], F);
    EXPECT_EQ(b.celle[3], "10");
    // (1 + 1.2 + 1.4) / 3. A computed decimal is written with a comma while typed values keep
    // their point, and the tests of old cells rely on that difference.
    EXPECT_EQ(b.celle[4], "1,2");
    EXPECT_EQ(b.celle[5], "");
    EXPECT_EQ(b.celle[6], "=");

    GrigliaCapitolo g = GrigliaConRighe({{"", F}});
    // Two texts replace the single row 1, so the grid grows from 3 to 4 rows. Only the last row of
    // the block carries F and the figures; the row above has an empty cell 1.
    const int ultimo = ScriveBloccoMedie(g, 1, 1, b);
    EXPECT_EQ(ultimo, 2);
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g.at(1).Tipo(), TipoRigo::Medie);
    EXPECT_EQ(g.at(1).Testo(1), "");
    EXPECT_EQ(g.at(2).Tipo(), TipoRigo::Medie);
    EXPECT_EQ(g.at(2).Testo(3), "10");
    EXPECT_EQ(g.at(2).Testo(4), "1,2");
    int primo = 0, fine = 0;
    ASSERT_TRUE(LimitiBloccoMedie(g, 2, primo, fine));
    EXPECT_EQ(primo, 1);
    EXPECT_EQ(fine, 2);

    // Read back, the dialog gets the same sums and options.
    const DatiMedie letti = LeggeBloccoMedie(g, 1);
    EXPECT_EQ(letti.somme[1], "2+3+5");
    EXPECT_EQ(letti.somme[2], "1+1.2+1.4");
    EXPECT_EQ(letti.somme[3], "");
    EXPECT_EQ(letti.tipi[2], TipoMedia::Semplice);
    EXPECT_EQ(letti.valoriLetti[2], "1,2");
}

TEST(BloccoMedie, CelleSecondoIlTipo)
{
    struct Caso {
        DatiMedie d;
        QStringList testi;
        QString b, h;
    };
    // Weighted means with as many widths as lengths pair them one to one: (2x1 + 3x1.2 + 5x1.4) /
    // 10 = 1,26. With one width more, each length takes the mean of its two ends: (2x1.5 + 3x3) /
    // 5 = 2,4. Two widths under a simple mean stay in the cell as a semisum and get no line of
    // text.
    const Caso casi[] = {
        // A single width is halved on screen but stored as the semisum "a+", editable.
        {Dati("4", "1.2", ""), {"SviL.di" + OE + "4"}, "1.2+", ""},
        {Dati("4", "1+1.4", ""), {"SviL.di" + OE + "4"}, "1+1.4", ""},
        {Dati("2+3", "1+2+4", "", TipoMedia::Ponderata), {"SviL.di" + OE + "2+3", "BmeP.di" + OE + "1+2+4"}, "2,4", ""},
        {Dati("2+3+5", "1+1.2+1.4", "", TipoMedia::Ponderata),
         {"SviL.di" + OE + "2+3+5", "BmeP.di" + OE + "1+1.2+1.4"},
         "1,26",
         ""},
        {Dati("2", "0.5", "1+2", TipoMedia::Sviluppo, TipoMedia::Sviluppo),
         {"SviL.di" + OE + "2", "Hsvl.di" + OE + "1+2"},
         "0.5",
         "3"},
        // With one length the weighted mean falls back to the simple one.
        {Dati("2", "1+2+3", "", TipoMedia::Ponderata), {"SviL.di" + OE + "2", "Bmed.di" + OE + "1+2+3"}, "2", ""},
        // A weight is no part: it is kept.
        {Dati("2+3", "", "kg 2.466"), {"SviL.di" + OE + "2+3"}, "", "kg 2.466"},
        {Dati("", "1", "2"), {""}, "1+", "2+"},
    };
    for (const Caso& c : casi) {
        const BloccoComposto b = ComponeBloccoMedie(c.d, 2, Stretto);
        EXPECT_EQ(b.errore, "") << c.d.somme[1].toStdString();
        EXPECT_EQ(b.testi, c.testi) << c.d.somme[1].toStdString();
        EXPECT_EQ(b.celle[4], c.b) << c.d.somme[1].toStdString();
        EXPECT_EQ(b.celle[5], c.h) << c.d.somme[1].toStdString();
    }
}

TEST(BloccoMedie, RifiutiDellaConferma)
{
    const QString base = QStringLiteral("Iput non corretto:\r\n%1\r\nImpossibile procedere");
    struct Caso {
        DatiMedie d;
        QString motivo;
    };
    // Three lengths with two widths fit neither weighted pairing, which takes as many values as
    // lengths or one more. The minus sign is refused here in a width.
    const Caso casi[] = {
        {Dati("2+3+4", "1+2", "", TipoMedia::Ponderata), MessaggiBlocco::PonderataImpossibile},
        {Dati("123456789", "", ""), MessaggiBlocco::TroppeCifre},
        {Dati("2", "1234567+7654321", ""), MessaggiBlocco::TroppeCifre},
        {Dati("2", "3-1", ""), MessaggiBlocco::SegnoMeno},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ComponeBloccoMedie(c.d, 2, Stretto).errore, base.arg(c.motivo)) << c.d.somme[1].toStdString();
}

TEST(BloccoMedie, CelleVecchieEPartiSimili)
{
    DatiMedie d = Dati("2+3", "", "");
    d.celleVecchie[4] = "0,75"; // a former block's derived result goes
    d.celleVecchie[5] = "0.3";  // a typed value stays
    BloccoComposto b = ComponeBloccoMedie(d, 2, Stretto);
    EXPECT_EQ(b.celle[4], "");
    EXPECT_EQ(b.celle[5], "0.3");

    // Equal parts that do not fit beside the last line's text get a line of their own.
    d.partiSimili = "2";
    EXPECT_EQ(ComponeBloccoMedie(d, 2, Stretto).testi.size(), 1);
    // At 400 units a character the 11 characters of the first line measure 4400, against 110 with
    // Stretto, so the same data now needs the second line.
    const auto largo = [](const QString& t, bool) { return t.size() * 400.0; };
    b = ComponeBloccoMedie(d, 2, largo);
    ASSERT_EQ(b.testi.size(), 2);
    EXPECT_EQ(b.testi.at(1), "       " + OE);
    EXPECT_EQ(b.celle[2], "2");
}

TEST(BloccoMedie, TestoLungoAndaACapoDopoUnSegno)
{
    QStringList addendi;
    // Gives 100.25 to 129.25, all different, so that a lost, doubled or swapped addend shows in
    // the final comparison.
    for (int i = 0; i < 30; ++i)
        addendi.append(QString::number(100 + i) + ".25");
    const BloccoComposto b = ComponeBloccoMedie(Dati(addendi.join('+'), "", ""), 2, Stretto);
    ASSERT_GT(b.testi.size(), 1);
    EXPECT_TRUE(b.testi.at(0).startsWith("SviL.di" + OE));
    QString unito;
    for (int i = 0; i < b.testi.size(); ++i) {
        if (i > 0) {
            EXPECT_TRUE(b.testi.at(i).startsWith("       " + OE)) << b.testi.at(i).toStdString();
        }
        if (i + 1 < b.testi.size()) {
            EXPECT_TRUE(b.testi.at(i).endsWith('+')) << b.testi.at(i).toStdString();
        }
        // Label and OE take 8 characters, and continuation lines have blanks of the same width, so
        // one offset strips both. Joined without a separator, the pieces must give back the typed
        // sum, because each break leaves its plus sign at the end of the line.
        unito += b.testi.at(i).mid(8);
    }
    EXPECT_EQ(unito, addendi.join('+'));
}

TEST(BloccoMedie, BloccoSostituitoEDoppioClic)
{
    GrigliaCapitolo g = GrigliaConRighe({{"prima", F, "", "1", "", "", "="},
                                         {"SviL.di" + OE + "2+3+5"},
                                         {"Bmed.di" + OE + "1+1.2+1.4", F, "", "10", "1,2", "", "="},
                                         {"dopo", F}});
    int primo = 0, ultimo = 0;
    ASSERT_TRUE(LimitiBloccoMedie(g, 3, primo, ultimo));
    EXPECT_EQ(primo, 2);
    EXPECT_EQ(ultimo, 3);
    EXPECT_FALSE(LimitiBloccoMedie(g, 1, primo, ultimo));
    DatiMedie d = LeggeBloccoMedie(g, 2);
    // Without widths the block needs one line instead of two: the grid shrinks from 6 rows to 5
    // and "dopo" moves from row 4 to 3. The old "1,2" must not survive in the width cell.
    d.somme[2].clear();
    const BloccoComposto b = ComponeBloccoMedie(d, 2, Stretto);
    EXPECT_EQ(ScriveBloccoMedie(g, 2, 3, b), 2);
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(g.at(1).Testo(0), "prima");
    EXPECT_EQ(g.at(2).Testo(0), "SviL.di" + OE + "2+3+5");
    EXPECT_EQ(g.at(2).Testo(4), "");
    EXPECT_EQ(g.at(3).Testo(0), "dopo");

    // A semisum in the width cell comes back into its box.
    GrigliaCapitolo s = GrigliaConRighe({{"SviL.di" + OE + "4", F, "2", "4", "1+1.4", "kg 0.617", "="}});
    d = LeggeBloccoMedie(s, 1);
    EXPECT_EQ(d.partiSimili, "2");
    EXPECT_EQ(d.somme[2], "1+1.4");
    // Worked out from the semisum, (1 + 1.4) / 2, and written with a point, unlike the "1,2" read
    // from a cell in the first test.
    EXPECT_EQ(d.valoriLetti[2], "1.2");
    EXPECT_EQ(d.somme[3], "");
    // A weight is not a height sum, so it leaves somme[3] empty and travels in the old cells, from
    // which a new block can keep it.
    EXPECT_EQ(d.celleVecchie[5], "kg 0.617");
}

TEST(BloccoMedie, RighiSingoli)
{
    GrigliaCapitolo g = GrigliaConRighe({{"", F}});
    const BloccoComposto b = ComponeBloccoMedie(Dati("2x3+4", "1.5", ""), 2, Stretto);
    const int ultimo = ScriveBloccoMedie(g, 1, 1, b);
    // Starts as true so that the check below proves the call sets it.
    bool azzerati = true;
    EXPECT_EQ(CreaRighiSingoli(g, ultimo, b, &azzerati), 2);
    EXPECT_FALSE(azzerati);
    // Refers to a row inside the grid: add or remove no rows while it is in use.
    const RigoFoglio& a = g.at(ultimo + 1);
    EXPECT_EQ(a.Testo(0), "");
    EXPECT_EQ(a.Testo(1), F);
    EXPECT_EQ(a.Testo(2), "2");
    EXPECT_EQ(a.Testo(3), "3");
    EXPECT_EQ(a.Testo(4), "1.5");
    EXPECT_EQ(a.Testo(6), "=");
    EXPECT_EQ(g.at(ultimo + 2).Testo(2), "");
    EXPECT_EQ(g.at(ultimo + 2).Testo(3), "4");
    EXPECT_EQ(g.at(ultimo + 2).Testo(4), "1.5"); // the last value repeats

    // A weighted mean with one value more than lengths: each row the semisum of its ends.
    GrigliaCapitolo p = GrigliaConRighe({{"", F}});
    // The single rows must measure the same as the block: 2x1.5 + 3x3 = 12, which is also 5 x 2,4.
    const BloccoComposto bp = ComponeBloccoMedie(Dati("2+3", "1+2+4", "", TipoMedia::Ponderata), 2, Stretto);
    const int up = ScriveBloccoMedie(p, 1, 1, bp);
    EXPECT_EQ(CreaRighiSingoli(p, up, bp), 2);
    EXPECT_EQ(p.at(up + 1).Testo(4), "1+2");
    EXPECT_EQ(p.at(up + 2).Testo(4), "2+4");

    // One length: no single rows.
    GrigliaCapitolo u = GrigliaConRighe({{"", F}});
    const BloccoComposto bu = ComponeBloccoMedie(Dati("5", "1+2+3", ""), 2, Stretto);
    // The inner call is an argument, so the block is in the grid before the single rows are asked
    // for.
    EXPECT_EQ(CreaRighiSingoli(u, ScriveBloccoMedie(u, 1, 1, bu), bu), 0);
}

TEST(BloccoMedie, Conversione)
{
    // Each row's width starts where the previous one ends, so the shared ends merge and three rows
    // give four values: 1, 1.2, 1.4, 1.6.
    GrigliaCapitolo g = GrigliaConRighe({{"a", F, "", "2", "1+1.2", "", "="},
                                         {"b", F, "", "3", "1.2+1.4", "", "="},
                                         {"c", F, "", "5", "1.4+1.6", "", "="}});
    ConversioneMedie c = EspressioniConversione(g, 1, 3);
    ASSERT_EQ(c.rifiuto, "");
    EXPECT_FALSE(c.interrotta);
    EXPECT_EQ(c.somme[1], "2+3+5");
    EXPECT_EQ(c.somme[2], "1+1.2+1.4+1.6");
    EXPECT_EQ(c.somme[3], "");
    // The weighted mean takes the pairwise means: (2x1.1 + 3x1.3 + 5x1.5) / 10.
    const BloccoComposto b = ComponeBloccoMedie(Dati(c.somme[1], c.somme[2], "", TipoMedia::Ponderata), 2, Stretto);
    EXPECT_EQ(b.celle[4], "1,36");

    // Equal parts become as many addends, so that the weighted mean still holds.
    GrigliaCapitolo e = GrigliaConRighe({{"a", F, "2", "3", "0.5", "", "="}, {"", F, "", "-1", "0.5", "", "="}});
    c = EspressioniConversione(e, 1, 2);
    EXPECT_EQ(c.somme[1], "3+3-1");
    EXPECT_EQ(c.somme[2], "0.5+0.5+0.5");

    EXPECT_EQ(EspressioniConversione(g, 1, 1).rifiuto, MessaggiBlocco::SelezionaDue);
    GrigliaCapitolo kg = GrigliaConRighe({{"a", F, "", "2", "", "kg 0.617", "="}, {"b", F, "", "3", "", "", "="}});
    EXPECT_EQ(EspressioniConversione(kg, 1, 2).rifiuto, MessaggiBlocco::SenzaKg);

    // An expression in the equal parts stops the scan.
    GrigliaCapitolo s = GrigliaConRighe(
        {{"a", F, "", "2", "1", "", "="}, {"b", F, "2.5", "3", "1", "", "="}, {"c", F, "", "4", "1", "", "="}});
    // The scan stops at row 2 with one row gathered, too few to convert, so the whole request is
    // refused.
    EXPECT_EQ(EspressioniConversione(s, 1, 3).rifiuto, MessaggiBlocco::Rifiutato);
    GrigliaCapitolo t = GrigliaConRighe(
        {{"a", F, "", "2", "1", "", "="}, {"b", F, "", "3", "1", "", "="}, {"c", F, "2.5", "4", "1", "", "="}});
    // Here the stop comes at row 3, after two usable rows: these are converted, and ultimo tells
    // the caller where the converted range ends.
    c = EspressioniConversione(t, 1, 3);
    EXPECT_EQ(c.rifiuto, "");
    EXPECT_TRUE(c.interrotta);
    EXPECT_EQ(c.ultimo, 2);
    EXPECT_EQ(c.somme[1], "2+3");
}

} // namespace
