/*
 * Checks how earlier work statements are read back from disk and weighed against the reference
 * bill. Each test writes a small folder of numbered statements, with their companions where
 * needed, then calls the readers on it. The reading leaves its totals and quantities in
 * program-wide state, and the remainder calculation takes booked and planned amounts from there,
 * so the reading has to come first. The last test covers the percentages and amounts of lump-sum
 * bodies.
 */
#include "SupportoComputo.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/QuantitaSal.h"
#include "worksheet/motore/SalPrecedenti.h"
#include "core/Vocabolario.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace T;

namespace {

// Builds one tab-separated companion row. The list is created at full width, so columns not
// assigned here stay empty but keep their place.
QString VoceSal(int n, const QString& ar, const QString& um, int ca, int ic, const QString& qt,
                const QString& ta = "T1", const QString& tp = QString())
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = ta;
    c[ColUnita] = um;
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = qt;
    c[ColImporto] = tp;
    c[ColTesto] = "Testo " + ar;
    c[ColChiave] = ta + ar + Segno::Separatore2;
    return c.join('\t');
}

// A statement: header with its works amount, tag and reference; one chapter; its companion.
void Stato(const QString& cartella, int n, const QString& importo, const QString& marca, const QStringList& voci,
           const QString& riga3 = QString())
{
    // The number is padded to two digits, so 1 gives "SAL_01"; the companion adds "_Prz" to the
    // same name.
    const QString nome = cartella + QStringLiteral("/SAL_%1").arg(n, 2, 10, QLatin1Char('0'));
    ScriveFileProva(nome,
                    {"|01/02/2024\t1.000,00\t900,00" + S1 + "2" + marca, "0", riga3, importo + "-", "0/Progetto01",
                     QString(4, Segno::Titolo) + "3", TestataCapitoloProva("Scavi", 1), Celle({"", T::F}), T::FINE});
    QStringList prezzi{C2 + TestataCapitoloProva("Scavi", 1).section('\t', 0, 0) + S1};
    prezzi << voci;
    ScriveFileProva(nome + "_Prz", prezzi);
}

} // namespace

TEST(SalPrecedenti, TerzoStatoSuDuePrecedenti)
{
    const QString cartella = CartellaLavoro("Sal3_Vlm");
    ScriveFileProva(cartella + "/Progetto01", RigheComputoProva());
    // The reference plans 100 of A.1 and only 3 of A.9; that 3 must not count later, because A.9
    // is measured in "%%".
    ScriveFileProva(cartella + "/Progetto01_Prz",
                    {C3, C2 + "Scavi" + S1, VoceSal(1, "A.1", "m3", 1, 3, "100"), VoceSal(2, "A.9", "%%", 1, 5, "3")});
    Stato(cartella, 1, "1000.50", "", {VoceSal(1, "A.1", "m3", 1, 3, "40")});
    // Only this statement fills the third row. Its Italian-style figures must come back as
    // 1234.56, 12 and 3456.78 at indexes 1, 2 and 3.
    Stato(cartella, 2, "2000.25", "", {VoceSal(1, "A.1", "m3", 1, 3, "20"), VoceSal(2, "A.9", "%%", 1, 6, "30")},
          "1.234,56/12,00" + S1 + "note" + S1 + "0" + S1 + "3.456,78");
    Stato(cartella, 3, "0", "", {VoceSal(1, "A.1", "m3", 1, 3, "50")});

    const EsitoSalPrecedenti e = LeggeSalPrecedenti(cartella + "/SAL_03", 1);
    EXPECT_EQ(e.letti, 3);
    // 1000.50 + 2000.25, the works amounts of the two statements before this one.
    EXPECT_DOUBLE_EQ(e.importoPrecedenti, 3000.75);
    EXPECT_DOUBLE_EQ(ImportiSalPrecedenti(1, 0), 3000.75);
    EXPECT_DOUBLE_EQ(ImportiSalPrecedenti(1, 1), 1234.56);
    EXPECT_DOUBLE_EQ(ImportiSalPrecedenti(1, 2), 12);
    EXPECT_DOUBLE_EQ(ImportiSalPrecedenti(1, 3), 3456.78);
    EXPECT_EQ(ComputiRiferimento(1, 1), "Progetto01");

    // Planned 100, booked 60 by the two earlier statements, 50 now: 10 too many.
    TabellaVoci voci;
    voci.AggiungeRiga(VoceSal(1, "A.1", "m3", 1, 3, "50"));
    voci.AggiungeRiga(VoceSal(2, "A.10", "m3", 1, 5, "1"));
    voci.AggiungeRiga(VoceSal(3, "A.9", "%%", 1, 7, "20"));
    QString chiave;
    RestoSal r = CalcolaResto(voci, 1, chiave, "0.00");
    EXPECT_EQ(chiave, "T1/A.1/m3");
    // 40 + 20 booked, plus 50 in the current table, minus 100 planned gives 10. Counting SAL_03
    // from disk as well would book its 50 twice.
    EXPECT_DOUBLE_EQ(r.resto, 10);
    EXPECT_EQ(r.testo, "10.00");
    EXPECT_TRUE(r.eccesso);
    // "A.10" is not "A.1": nothing booked, nothing planned.
    r = CalcolaResto(voci, 2, chiave, "0.00");
    EXPECT_DOUBLE_EQ(r.resto, 1);
    // A "%%" article is planned 100 whatever the reference holds.
    chiave = "T1/A.9/%%";
    // Row 0 stands for no current item: the key passed in selects the article, and the result is
    // what is still free, 100 - 30 = 70.
    r = CalcolaResto(voci, 0, chiave, "0.00");
    EXPECT_DOUBLE_EQ(r.resto, 70);
    r = CalcolaResto(voci, 3, chiave, "0.00");
    // With a real row the sign turns round: 30 + 20 - 100 = -50, so a negative value means room is
    // left and there is no excess.
    EXPECT_DOUBLE_EQ(r.resto, -50);
    EXPECT_FALSE(r.eccesso);
}

TEST(SalPrecedenti, StatiFittiziENumerazione)
{
    const QString cartella = CartellaLavoro("SalSf_Vlm");
    Stato(cartella, 1, "1000", "SF", {VoceSal(1, "A.1", "m3", 1, 3, "40")});
    Stato(cartella, 2, "2000", "SF", {VoceSal(1, "A.1", "m3", 1, 3, "20")});
    Stato(cartella, 3, "0", "SF5", {VoceSal(5, "A.1", "m3", 1, 3, "50")});
    const EsitoSalPrecedenti e = LeggeSalPrecedenti(cartella + "/SAL_03", 1);
    // Exactly "SF": fictitious, left out; "SF5": numbered from 5.
    EXPECT_DOUBLE_EQ(e.importoPrecedenti, 0);
    // An offset, not the number itself: numbering from 5 instead of 1 shifts by 4.
    EXPECT_EQ(e.scartoNumerazione, 4);
    EXPECT_EQ(e.marcaSalFittizio, "SF5");
    // Nothing in this test empties the container, so quantities left by an earlier reading in the
    // same process must be gone too.
    EXPECT_TRUE(QuantitaSalPrecedenti.isEmpty());
}

TEST(SalPrecedenti, FileVecchioSoloSeConfermato)
{
    const QString cartella = CartellaLavoro("SalVecchio_Vlm");
    Stato(cartella, 1, "1000", "", {});
    Stato(cartella, 2, "0", "", {});
    ScriveFileProva(cartella + "/SAL_01_+", {"vecchio"});
    LeggeSalPrecedenti(cartella + "/SAL_02", 1);
    // Without a confirmation callback the old file has to stay.
    EXPECT_TRUE(QFile::exists(cartella + "/SAL_01_+"));
    QStringList chiesti;
    LeggeSalPrecedenti(cartella + "/SAL_02", 1, [&](const QString& m) {
        chiesti << m;
        return true;
    });
    EXPECT_EQ(chiesti.size(), 1);
    EXPECT_FALSE(QFile::exists(cartella + "/SAL_01_+"));
    // A gap ends the scan.
    QFile::remove(cartella + "/SAL_01");
    // SAL_02 still exists, yet nothing is read: the scan goes up from 01 and stops at the first
    // absent number.
    const EsitoSalPrecedenti e = LeggeSalPrecedenti(cartella + "/SAL_02", 1);
    EXPECT_EQ(e.letti, 0);
}

TEST(SalPrecedenti, PercentualeCorpoCumulata)
{
    struct Caso {
        int modo;
        double valore, P, S;
        bool ok;
        double atteso;
    };
    // Mode 0 adds the earlier share: 300 of 1000 is 30, so 20 becomes 50. Mode 1 takes it away: 50
    // becomes 20. A zero total has no share, so the call fails and leaves the value at 20.
    const Caso casi[] = {
        {0, 20, 1000, 300, true, 50},
        {1, 50, 1000, 300, true, 20},
        {0, 20, 0, 300, false, 20},
        {1, 100, 1000, 0, true, 100},
    };
    for (const Caso& c : casi) {
        // The function changes the value in place, so each case works on a copy.
        double v = c.valore;
        QString messaggio;
        EXPECT_EQ(PercentualeCorpoCumulata(c.modo, v, c.P, c.S, &messaggio), c.ok);
        EXPECT_DOUBLE_EQ(v, c.atteso);
        EXPECT_EQ(messaggio, c.ok ? QString() : ImportoCorpoNullo);
    }
    const QString cartella = CartellaLavoro("SalCorpi_Vlm");
    Stato(cartella, 1, "0", "", {VoceSal(1, "C01", "%%", 1, 1, "10", "CorpiDopera", "100.00")});
    Stato(cartella, 2, "0", "",
          {VoceSal(1, "c01", "%%", 1, 1, "20", "CorpiDopera", "200.00"),
           VoceSal(2, "C01", "%%", 1, 3, "20", "T1", "999.00")});
    Stato(cartella, 3, "0", "", {});
    double S = 0;
    // 100 + 200: "c01" matches "C01" regardless of case, while the 999.00 row is left out because
    // its tariff is T1, not "CorpiDopera".
    ASSERT_TRUE(ImportoCorpoPrecedenti(cartella, 3, "C01", S));
    EXPECT_DOUBLE_EQ(S, 300);
}
