/*
 * Checks how CaricaQuantitaSAL gathers the quantities of companion files into two global lists.
 * Both lists alternate an entry that identifies the article and an entry with its quantity. The
 * second argument chooses the list: with 0 the bookings of progress statements add up in
 * QuantitaSalPrecedenti, with 1 the quantities go to QuantitaRiferimento. Successive calls add to
 * what is there, so each test first clears the list it reads and loads the statements in order.
 */
#include "SupportoComputo.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/QuantitaSal.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

// Builds one item of list T1 as a tab-separated line. The last two arguments are for percentage
// items, which refer to another article and its unit.
QString Linea(int n, const QString& ar, const QString& um, int ca, int ic, const QString& qt, const QString& ts,
              const QString& rif = QString(), const QString& umrif = QString())
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = "T1";
    c[ColUnita] = um;
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = qt;
    c[ColTesto] = ts;
    c[ColRiferimento] = rif;
    c[ColUnitaRiferimento] = umrif;
    c[ColChiave] = "T1" + ar + C2;
    return c.join('\t');
}

} // namespace

TEST(QuantitaSal, CatenaDiStati)
{
    // The lists are global and outlive a test, so leftovers from another one would change the size
    // and positions checked here.
    QuantitaSalPrecedenti.clear();
    QuantitaRiferimento.clear();
    const QString cartella = CartellaLavoro("Sal_Vlm");
    const QString c1 = C2 + "A" + THORN + "010101" + S1;
    ScriveFileProva(cartella + "/SAL_01_Prz",
                    {c1, Linea(1, "A.1", "m3", 1, 3, "10", "Scavo"), Linea(2, "A.10", "m3", 1, 9, "4", "Altro")});
    // The second A.1 is cut to 14 cells and has no text, yet it must be booked under the "Scavo"
    // of the line before it.
    ScriveFileProva(cartella + "/SAL_02_Prz",
                    {c1, Linea(1, "A.1", "m3", 1, 3, "5", "Scavo"),
                     Linea(2, "A.1", "m3", 1, 8, "1", "").split('\t').mid(0, 14).join('\t')});
    CaricaQuantitaSAL(cartella + "/SAL_01_Prz", 0);
    // The name is in lower case while the file was written as SAL_02_Prz: the case must not
    // matter, and the statement number is still read as 02.
    CaricaQuantitaSAL(cartella + "/sal_02_prz", 0);
    ASSERT_EQ(QuantitaSalPrecedenti.size(), 4);
    // A.10 stays where it was; A.1 moved to the end with both statements' bookings.
    EXPECT_EQ(QuantitaSalPrecedenti.at(0), "T1/A.10/m3" + S1 + "Altro");
    EXPECT_EQ(QuantitaSalPrecedenti.at(2), "T1/A.1/m3" + S1 + "Scavo");
    // The total 10 + 5 + 1 comes first, then one booking per item: two digits for the statement,
    // three for the chapter, five for the row, then the quantity. So 010010000310 is statement 01,
    // chapter 001, row 00003, quantity 10.
    EXPECT_EQ(QuantitaSalPrecedenti.at(3), "16.00/010010000310/02001000035/02001000081/");

    // A fictitious current statement loads nothing.
    QuantitaSalPrecedenti.clear();
    CaricaQuantitaSAL(cartella + "/SAL_01_Prz", 0, "SF");
    EXPECT_TRUE(QuantitaSalPrecedenti.isEmpty());
    CaricaQuantitaSAL(cartella + "/SAL_01_Prz", 0, QString(), 2);
    EXPECT_TRUE(QuantitaSalPrecedenti.isEmpty());
}

TEST(QuantitaSal, QuantitaDiRiferimento)
{
    QuantitaRiferimento.clear();
    const QString cartella = CartellaLavoro("Rif_Vlm");
    ScriveFileProva(cartella + "/Progetto01_Prz",
                    {C3, C2 + "A" + THORN + "010101" + S1, C2 + "B" + THORN + "010102" + COPY + "X" + S1,
                     Linea(1, "A.1", "m3", 1, 3, "10.5", "Scavo"), Linea(2, "A.1", "m3", 2, 3, "7", "Scavo"),
                     Linea(3, "P.1", "%", 1, 9, "2", "Percentuale", "A.1", "m3")});
    // Chapter B carries the COPY mark, so its item is listed with an empty quantity instead of 7.
    // The percentage item is identified by its own code and the one it refers to, P.1->A.1, with
    // the unit m3 of the latter in place of "%".
    CaricaQuantitaSAL(cartella + "/Progetto01_Prz", 1);
    EXPECT_EQ(QuantitaRiferimento,
              QStringList({"T1/A.1/m3" + S1 + "Scavo", "10.5", "T1/A.1/m3" + S1 + "Scavo", "",
                           "T1/P.1->A.1/m3" + S1 + "Percentuale", "2"}));
}

TEST(QuantitaSal, ArticoliRiconosciutiPerChiaveIntera)
{
    // SAL_01 books "B.1/a" before "B.1", and an item without code; SAL_02 books "B.1", "B.10"
    // and another item without code. "B.1" must find its own pair, never the one of a code
    // it begins, and items without code are never booked on one another.
    QuantitaSalPrecedenti.clear();
    const QString cartella = CartellaLavoro("Interi_Vlm");
    const QString c1 = C2 + "A" + THORN + "010101" + S1;
    // Starts from a normal line and then empties the price list and replaces the key, so that the
    // entry in the list begins with "/" and has no list name.
    auto senzaCodice = [](int n, int ic, const QString& qt, const QString& ts) {
        QStringList c = Linea(n, QString(Parola::SenzaCodice), "m3", 1, ic, qt, ts).split('\t');
        c[ColTariffa].clear();
        c[ColChiave] = QString(Parola::SenzaCodice) + C2;
        return c.join('\t');
    };
    // The order matters: "T1/B.1/a/m" is stored first and begins with "T1/B.1/", so a search by
    // the beginning of the entry would stop at the wrong article.
    ScriveFileProva(cartella + "/SAL_01_Prz",
                    {c1, Linea(1, "B.1/a", "m", 1, 2, "3", "Cordolo"), Linea(2, "B.1", "m", 1, 5, "7", "Scavo"),
                     senzaCodice(3, 8, "10", "Trasporto")});
    ScriveFileProva(cartella + "/SAL_02_Prz",
                    {c1, Linea(1, "B.1", "m", 1, 2, "2", "Scavo"), Linea(2, "B.10", "m", 1, 4, "4", "Rinterro"),
                     senzaCodice(3, 6, "5", "Nolo")});
    CaricaQuantitaSAL(cartella + "/SAL_01_Prz", 0);
    CaricaQuantitaSAL(cartella + "/SAL_02_Prz", 0);
    // B.1 is the one article in both statements: it moves behind Trasporto with the total 7 + 2 =
    // 9.00. Articles booked once keep their quantity as written, "3" and not "3.00". Trasporto and
    // Nolo share unit and missing code but stay apart. The split literals join into one string and
    // merely set the booked quantity off from the digits before it.
    EXPECT_EQ(QuantitaSalPrecedenti,
              QStringList({"T1/B.1/a/m" + S1 + "Cordolo",
                           "3/0100100002"
                           "3/",
                           "/SenzaCodice/m3" + S1 + "Trasporto",
                           "10/0100100008"
                           "10/",
                           "T1/B.1/m" + S1 + "Scavo",
                           "9.00/0100100005"
                           "7/0200100002"
                           "2/",
                           "T1/B.10/m" + S1 + "Rinterro",
                           "4/0200100004"
                           "4/",
                           "/SenzaCodice/m3" + S1 + "Nolo",
                           "5/0200100006"
                           "5/"}));
    QuantitaSalPrecedenti.clear();
}
