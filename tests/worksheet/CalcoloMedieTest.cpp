/*
 * Checks a calculator of sums and means, from the keys typed in a field to the text of the result.
 * Separate tests cover filtering keys, normalising a typed sum, counting and expanding its
 * addends, and forming simple, Sviluppo and weighted results. A result carries its value as text,
 * so a number that is too long or a calculation that cannot be done shows up as a message in place
 * of the number. The larger tests run tables of inputs and print the input when a case fails.
 */
#include "supporto/StampaQt.h"
#include "worksheet/operazioni/CalcoloMedie.h"

#include <gtest/gtest.h>

namespace {

struct CasoNormalizza {
    const char* dato;
    const char* atteso;
};

// An operator survives only between numbers, except for a minus at the start. In "x-+2+3x-" the
// leading x goes, the minus wins over the plus after it, and the final x and minus have nothing to
// act on, which leaves "-2+3". A leading plus is dropped and a comma becomes a point.
TEST(CalcoloMedie, NormalizzaLeSomme)
{
    const CasoNormalizza casi[] = {
        {"++3,5x", "3.5"},   {"-x3++2", "-3+2"},       {" 2xx3+x4 ", "2x3+4"}, {"x-+2+3x-", "-2+3"},
        {"1+2 +3", "1+2+3"}, {"2x+3", "2+3"},          {"4-x1", "4-1"},        {"", ""},
        {"+-x", ""},         {"1,5+2,25", "1.5+2.25"}, {"3x2.5+1", "3x2.5+1"}, {"2a+b3", "2+3"},
    };
    for (const CasoNormalizza& c : casi)
        EXPECT_EQ(NormalizzaSomma(QString::fromUtf8(c.dato)), QString::fromUtf8(c.atteso)) << c.dato;
}

TEST(CalcoloMedie, FiltroDeiTasti)
{
    EXPECT_EQ(FiltraTastoMedie(QLatin1Char('*'), CampoMedie::B), QLatin1Char('x'));
    EXPECT_EQ(FiltraTastoMedie(QLatin1Char('X'), CampoMedie::Lineare), QLatin1Char('x'));
    EXPECT_EQ(FiltraTastoMedie(QLatin1Char('-'), CampoMedie::Lineare), QLatin1Char('-'));
    // A null character means the key is refused. Minus passes for Lineare but not for B or H.
    EXPECT_TRUE(FiltraTastoMedie(QLatin1Char('-'), CampoMedie::B).isNull());
    EXPECT_TRUE(FiltraTastoMedie(QLatin1Char('-'), CampoMedie::H).isNull());
    EXPECT_TRUE(FiltraTastoMedie(QLatin1Char('a'), CampoMedie::Lineare).isNull());
    // The comma is refused as a key, although NormalizzaSomma turns one already in the text into a
    // point.
    EXPECT_TRUE(FiltraTastoMedie(QLatin1Char(','), CampoMedie::Lineare).isNull());
    EXPECT_EQ(FiltraTastoMedie(QLatin1Char('7'), CampoMedie::H), QLatin1Char('7'));
}

// addendi counts repetitions, so 3x2.5+1 expects 3 + 1 = 4. semisomma stays empty where no
// half-sum is to be shown.
struct CasoSemplice {
    const char* somma;
    int campo;
    TipoMedia tipo;
    int addendi;
    const char* valore;
    const char* semisomma;
};

// Lineare gives the plain total, 3 x 2.5 + 1 = 8.5, while B and H with Semplice give the mean, (1
// + 1.2 + 1.4) / 3 = 1.2. A lone B value is still halved, so 1.2 gives 0.6 with the open half-sum
// "1.2+". With Sviluppo the total is kept in B and H too.
TEST(CalcoloMedie, RisultatiSemplici)
{
    const CasoSemplice casi[] = {
        {"3x2.5+1", CampoMedie::Lineare, TipoMedia::Semplice, 4, "8.5", ""},
        {"2+3+5", CampoMedie::Lineare, TipoMedia::Semplice, 3, "10", ""},
        {"-3+2", CampoMedie::Lineare, TipoMedia::Semplice, 2, "-1", ""},
        {"1.2", CampoMedie::B, TipoMedia::Semplice, 1, "0.6", "1.2+"},
        {"1+2+3", CampoMedie::B, TipoMedia::Semplice, 3, "2", ""},
        {"1+1.2+1.4", CampoMedie::H, TipoMedia::Semplice, 3, "1.2", ""},
        {"2x1.2", CampoMedie::B, TipoMedia::Semplice, 2, "1.2", "1.2+1.2"},
        {"1.25+1.75", CampoMedie::B, TipoMedia::Semplice, 2, "1.5", "1.25+1.75"},
        {"1.2", CampoMedie::B, TipoMedia::Sviluppo, 1, "1.2", ""},
        {"1+2+3", CampoMedie::H, TipoMedia::Sviluppo, 3, "6", ""},
        {"1+2", CampoMedie::B, TipoMedia::Semplice, 2, "1.5", "1+2"},
        {"2/3", CampoMedie::Lineare, TipoMedia::Semplice, 1, "0.67", ""},
    };
    for (const CasoSemplice& c : casi) {
        const RisultatoMedia r = RisultatoSemplice(QString::fromUtf8(c.somma), c.campo, c.tipo, 2);
        EXPECT_EQ(r.addendi, c.addendi) << c.somma;
        EXPECT_EQ(r.valore, QString::fromUtf8(c.valore)) << c.somma;
        EXPECT_EQ(r.semisomma, QString::fromUtf8(c.semisomma)) << c.somma;
        EXPECT_TRUE(r.calcolato) << c.somma;
    }
    EXPECT_EQ(RisultatoSemplice("1.2", CampoMedie::B, TipoMedia::Semplice, 2).Etichetta(), "Media semplice\n0.6");
    EXPECT_EQ(RisultatoSemplice("1.2", CampoMedie::B, TipoMedia::Sviluppo, 2).tipo, "Sviluppo lineare");
    EXPECT_EQ(RisultatoSemplice("3x2.5+1", CampoMedie::Lineare, TipoMedia::Semplice, 2).Addendi(), "N. 4 addendi");
}

TEST(CalcoloMedie, CifreDecimaliELarghezza)
{
    EXPECT_EQ(RisultatoSemplice("1+1+2", CampoMedie::B, TipoMedia::Semplice, 1).valore, "1.3");
    EXPECT_EQ(RisultatoSemplice("1+1+2", CampoMedie::B, TipoMedia::Semplice, 4).valore, "1.3333");
    // Decimals give way to the width; a whole part longer than 8 digits does not fit at all.
    EXPECT_EQ(RisultatoSemplice("1234567.891", CampoMedie::Lineare, TipoMedia::Semplice, 4).valore, "1234568");
    // The total, 123456790, has nine digits and no decimals to give up, so a message replaces the
    // value and the result is marked unusable.
    const RisultatoMedia lungo = RisultatoSemplice("123456789+1", CampoMedie::Lineare, TipoMedia::Semplice, 2);
    EXPECT_EQ(lungo.valore, "numero > di 8 cifre");
    EXPECT_FALSE(lungo.calcolato);
    EXPECT_TRUE(lungo.Inutilizzabile());
}

TEST(CalcoloMedie, SemisommaAccorciataFinoA11Caratteri)
{
    // Both addends at 4 decimals take 16 characters: a, then b, lose decimals in turn.
    EXPECT_EQ(FormaSemisomma("123.4567+234.5678"), "123.5+234.57");
    // The limit of 11 leaves out the plus sign. 12346 and 23456.8 still take 5 + 7 = 12
    // characters, so b loses its last decimal as well.
    EXPECT_EQ(FormaSemisomma("12345.6789+23456.789"), "12346+23457");
    EXPECT_EQ(FormaSemisomma("1.20000+3.5"), "1.2+3.5");
    EXPECT_EQ(FormaSemisomma("1.2"), "1.2+");
    EXPECT_EQ(FormaSemisomma("1+2+3"), "");
    // Seven digits on each side make 14 with no decimals to drop. The message replaces the value
    // even though the mean, 4444444, would fit by itself.
    const RisultatoMedia r = RisultatoSemplice("1234567+7654321", CampoMedie::B, TipoMedia::Semplice, 2);
    EXPECT_EQ(r.valore, "semisomma con più di 12 cifre");
    EXPECT_FALSE(r.calcolato);
}

struct CasoPonderato {
    const char* lineare;
    const char* campo;
    const char* valore;
    QString messaggio;
};

// With as many field values as lengths, each value is weighted by its length: (2x1 + 3x2) / 5 =
// 1.6. With one value more, each length takes the mean of the values at its two ends: (2x1.5 +
// 3x3) / 5 = 2.4. Other counts are refused.
TEST(CalcoloMedie, MediePonderate)
{
    const CasoPonderato casi[] = {
        {"2+3", "1+2+4", "2.4", {}},
        {"2+3", "1+2", "1.6", {}},
        {"2+3+5", "1+1.2+1.4", "1.26", {}},
        {"2+3+4", "1+2", "non possibile", MessaggiMedie::Conteggio},
        {"2+3", "1+2+3+4", "non possibile", MessaggiMedie::Conteggio},
        {"2-3", "1+2", "non possibile", MessaggiMedie::SoloSomme},
        {"2x3", "1+2", "non possibile", MessaggiMedie::SenzaX},
        {"2+3", "2x1", "non possibile", MessaggiMedie::SenzaX},
        {"", "1+2", "non possibile", MessaggiMedie::SenzaLineari},
        {"2+3", "", "non possibile", MessaggiMedie::SenzaLineari},
        {"0+0", "1+2", "non possibile", {}},
    };
    for (const CasoPonderato& c : casi) {
        Messaggi m;
        const RisultatoMedia r = RisultatoPonderato(c.lineare, c.campo, 2, m);
        EXPECT_EQ(r.valore, QString::fromUtf8(c.valore)) << c.lineare << " " << c.campo;
        EXPECT_EQ(r.tipo, "Media ponderata");
        // An empty messaggio also covers 0+0, where the lengths add up to zero: the value is
        // refused but no message is added.
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << c.lineare << " " << c.campo;
        } else {
            ASSERT_EQ(m.size(), 1) << c.lineare << " " << c.campo;
            EXPECT_EQ(m.first().testo, c.messaggio);
        }
    }
    // The label counts the field values, three here, and not the two lengths.
    Messaggi m;
    EXPECT_EQ(RisultatoPonderato("2+3", "1+2+4", 2, m).Addendi(), "N. 3 addendi");
}

} // namespace

// A term n x v with a huge n: the count stops past the most a label shows, the result says so,
// and nothing is made n times.
TEST(CalcoloMedie, AddendiOltreIlMassimo)
{
    // The count stops at 100000000, one past the largest accepted, even when the multiplier itself
    // is too big for an int. A zero multiplier adds no addend, so 0x5+2 counts one.
    const struct {
        const char* somma;
        int addendi;
        bool troppi;
    } casi[] = {
        {"99999999x1", 99999999, false},
        {"99999999x1+1", 100000000, true},
        {"100000000x1", 100000000, true},
        {"99999999999999999999999x2", 100000000, true},
        {"3x2.5+1", 4, false},
        {"0x5+2", 1, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.somma);
        EXPECT_EQ(ContaAddendi(caso.somma), caso.addendi);
        const RisultatoMedia r = RisultatoSemplice(caso.somma, CampoMedie::B, TipoMedia::Semplice, 2);
        EXPECT_EQ(r.valore == MessaggiMedie::TroppeCifre, caso.troppi) << r.valore.toStdString();
    }
    // The second argument caps the list, so a huge multiplier costs no more than the addends asked
    // for.
    EXPECT_EQ(EspandeAddendi("99999999x1", 3), (QList<double>{1, 1, 1}));
    EXPECT_EQ(EspandeAddendi("2x1+99999999x4+5", 4), (QList<double>{1, 1, 4, 4}));
    EXPECT_EQ(FormaSemisomma("99999999x1"), QString());
    EXPECT_EQ(FormaSemisomma("2x1.5"), "1.5+1.5");
}

// A sum normalised once is normalised: nothing left at an end by a character dropped later.
TEST(CalcoloMedie, NormalizzataUnaVolta)
{
    // Dropping the quote in the first text brings an x to the front, which must then go too. If it
    // stayed, a second pass would change the sum again.
    for (const QString testo : {"\"x3x4+x", "a+3x2", "3x2+b-", ",5+x", "x-\"2", "2 x 3"}) {
        const QString somma = NormalizzaSomma(testo);
        EXPECT_EQ(NormalizzaSomma(somma), somma) << testo.toStdString();
    }
    EXPECT_EQ(NormalizzaSomma("\"x3x4+x"), "3x4");
}
