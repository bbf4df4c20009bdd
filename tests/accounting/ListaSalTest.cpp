/*
 * Builds progress bill lists and header lines from known figures and compares them with exact
 * text, then takes the same figures back out of that text. Row formatting and the header parsers
 * are tried on plain strings. Where a folder matters, CartellaSal empties one under
 * CartellaProva() and StatoSal writes small bills into it, which CaricaListaSal and
 * SicurezzaMdoSAL then read from disk. Blanks in the expected rows count, because the readers cut
 * a row at fixed columns.
 */
#include "accounting/ListaSal.h"
#include "core/NomiComputo.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString UnoSal(Segno::Separatore1);

// Returns the path without a closing slash, so callers add their own. A second call with the same
// name deletes what was written after the first: call it once per folder and keep the result.
QString CartellaSal(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/listasal/") + QString::fromLatin1(nome);
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// A statement bill with header lines 1, 3 and 4 as given.
void StatoSal(const QString& cartella, int n, const QString& riga1, const QString& riga3 = QString(),
              const QString& riga4 = QStringLiteral("0-"))
{
    // The number is padded to two digits, so 5 gives SAL_05, the form CaricaListaSal looks for.
    // The order of the list is the order of the lines in the file: riga1, riga3 and riga4 must
    // stay first, third and fourth.
    ScriveFileProva(cartella + QStringLiteral("/SAL_%1").arg(n, 2, 10, QLatin1Char('0')),
                    {riga1, QStringLiteral("0"), riga3, riga4, QStringLiteral("0/Progetto01"),
                     QString(3, Segno::Titolo), QString(Segno::FineComputo)});
}

} // namespace

// The fixed columns of a list line, and what its readers take from them.
TEST(ListaSal, ColonneFisseDelRigo)
{
    // The texts are UTF-8, since the expected rows hold °, € and £; they go through fromUtf8, as
    // fromLatin1 would turn each of these signs into several characters.
    struct Caso {
        int n;
        const char* valuta;
        const char* lordo;
        const char* certificato;
        const char* data;
        const char* atteso;
    };
    // Number and ° fill three places ("3° ", "12°"), the gross is right-aligned in 15 from column
    // 12, the bracket stands at 27, the certified amount takes 28 to 42 and the date starts at 45,
    // with or without its bar. In the last case 18 characters shrink to exactly 15 once the three
    // points are gone.
    const Caso casi[] = {
        {3, "Euro", "12.345,67", "10.000,00", "|15/06/2004",
         "3° sal di €       12.345,67(      10.000,00) |15/06/2004"},
        {12, "Euro", "1,00", "", "01/01/2005", "12°sal di €            1,00(               ) 01/01/2005"},
        {1, "Lire", "1.000", "900", "|02/02/2000", "1° sal di £           1.000(            900) |02/02/2000"},
        // Wider than 15: the thousands points go.
        {2, "Euro", "123.456.789.012,34", "0,50", "|01/01/2005",
         "2° sal di € 123456789012,34(           0,50) |01/01/2005"},
    };
    for (const Caso& c : casi) {
        const QString rigo = RigoListaSal(c.n, QString::fromUtf8(c.valuta), QString::fromUtf8(c.lordo),
                                          QString::fromUtf8(c.certificato), QString::fromUtf8(c.data));
        EXPECT_EQ(rigo, QString::fromUtf8(c.atteso)) << c.n;
    }
    const QString rigo = RigoListaSal(3, QStringLiteral("Euro"), QStringLiteral("12.345,67"),
                                      QStringLiteral("10.000,00"), QStringLiteral("|15/06/2004"));
    // 28 is 12 for the opening text, 15 for the gross and 1 for the bracket.
    EXPECT_EQ(rigo.mid(28, 15), QStringLiteral("      10.000,00"));
    EXPECT_DOUBLE_EQ(CertificatoDelRigo(rigo), 10000);
    EXPECT_EQ(LordoDelRigo(rigo), QStringLiteral("12.345,67"));
    EXPECT_EQ(DataDelRigo(rigo), QStringLiteral("15/06/2004"));
    EXPECT_EQ(RigaSal(rigo), QStringLiteral("|15/06/2004\t12.345,67\t10.000,00"));
    // A list may hold empty rows for bills without certificate, so an empty row must read as zero.
    EXPECT_DOUBLE_EQ(CertificatoDelRigo(QString()), 0);
    // The text after the bar is taken when something stands before the bar; a bar in first place
    // is left in the result.
    EXPECT_EQ(FirmaCertificato(QStringLiteral("x|15/06/2004")), QStringLiteral("15/06/2004"));
    EXPECT_EQ(FirmaCertificato(QStringLiteral("|15/06/2004")), QStringLiteral("|15/06/2004"));
}

// The list of a folder: statements in order, an empty line for a statement without certificate,
// the tail of line 1 cut at code 1, and a gap that ends the list and is named.
TEST(ListaSal, ListaDellaCartellaEBuchiNellaNumerazione)
{
    const QString c = CartellaSal("lista");
    StatoSal(c, 1, QStringLiteral("|15/03/2004\t10.000,00\t9.000,00") + UnoSal + QStringLiteral("2"));
    StatoSal(c, 2, QStringLiteral("|15/06/2004\t25.000,00\t12.000,50") + UnoSal + QStringLiteral("2SF+"));
    StatoSal(c, 3, QStringLiteral("Copiato da Sal") + UnoSal + QStringLiteral("2"));
    ElencoSal e = CaricaListaSal(c, QStringLiteral("Euro"));
    ASSERT_EQ(e.righe.size(), 3);
    // SAL_04 is absent here too, yet nothing is reported: a number counts as missing once a later
    // bill exists, as SAL_05 does further down.
    EXPECT_EQ(e.mancante, 0);
    EXPECT_EQ(e.righe.at(1), QStringLiteral("2° sal di €       25.000,00(      12.000,50) |15/06/2004"));
    EXPECT_EQ(e.righe.at(2), QString());

    // The list stops at the gap: still three rows, and the bill numbered 5 is not among them.
    StatoSal(c, 5, QStringLiteral("|15/09/2004\t1,00\t1,00"));
    e = CaricaListaSal(c, QStringLiteral("Euro"));
    EXPECT_EQ(e.righe.size(), 3);
    EXPECT_EQ(e.mancante, 4);
    EXPECT_TRUE(MessaggioSalMancante(4).contains(QStringLiteral("SAL_04")));

    // A statement's file named in another case is found as the file manager finds it; a folder
    // that does not exist holds none.
    ASSERT_TRUE(QFile::rename(c + QStringLiteral("/") + NomeSal(2), c + QStringLiteral("/") + NomeSal(2).toLower()));
    e = CaricaListaSal(c, QStringLiteral("Euro"));
    ASSERT_EQ(e.righe.size(), 3);
    EXPECT_EQ(e.righe.at(1), QStringLiteral("2° sal di €       25.000,00(      12.000,50) |15/06/2004"));
    EXPECT_EQ(e.mancante, 4);
    e = CaricaListaSal(c + QStringLiteral("/nessuna"), QStringLiteral("Euro"));
    EXPECT_TRUE(e.righe.isEmpty());
    EXPECT_EQ(e.mancante, 0);

    // No statement at all: an empty list, no gap.
    e = CaricaListaSal(CartellaSal("vuota"), QStringLiteral("Euro"));
    EXPECT_TRUE(e.righe.isEmpty());
    EXPECT_EQ(e.mancante, 0);
}

// Header line 3: read in its three forms, written from the figures, and found by number.
TEST(ListaSal, RigaDegliOneri)
{
    struct Caso {
        QString riga;
        double sicurezza, quota, extra, manodopera;
        const char* descrizione;
    };
    // Fields in order: safety with an optional share after the slash, description, extra, labour;
    // those left out at the end read as zero. The last case has no separator at all, and then not
    // even its 100,00 is taken as safety.
    const Caso casi[] = {
        {QStringLiteral("3.500,00/2.500,00") + UnoSal + QStringLiteral("Ponteggi") + UnoSal + QStringLiteral("1.000,00")
             + UnoSal + QStringLiteral("12.000,00"),
         3500, 2500, 1000, 12000, "Ponteggi"},
        {QStringLiteral("1.234,56") + UnoSal + QStringLiteral("nota") + UnoSal + QStringLiteral("0,50"), 1234.56, 0,
         0.5, 0, "nota"},
        {QStringLiteral("100,00") + UnoSal + QStringLiteral("sola descrizione"), 100, 0, 0, 0, "sola descrizione"},
        {QStringLiteral("100,00"), 0, 0, 0, 0, ""},
    };
    for (const Caso& c : casi) {
        const OneriSal o = LeggeRigaOneriSal(c.riga);
        EXPECT_DOUBLE_EQ(o.sicurezza, c.sicurezza) << c.riga.toStdString();
        EXPECT_DOUBLE_EQ(o.quota, c.quota) << c.riga.toStdString();
        EXPECT_DOUBLE_EQ(o.extra, c.extra) << c.riga.toStdString();
        EXPECT_DOUBLE_EQ(o.manodopera, c.manodopera) << c.riga.toStdString();
        EXPECT_EQ(o.descrizione, QString::fromUtf8(c.descrizione));
    }

    // Grouped safety 10.000 over a gross to date of 50.000 of works of 200.000: share 2.500.
    OneriSal o;
    o.quota = QuotaSicurezzaRaggruppata(10000, 50000, 200000);
    // The line keeps the two parts of the 6000 separately: 6000 - 2500 = 3500, written as
    // 3.500,00/2.500,00.
    o.sicurezza = 6000 - o.quota;
    // The separator and line break at the end must be dropped in writing, or the fields after the
    // description would shift. The extra amount is zero and leaves an empty field, so that labour
    // stays fourth.
    o.descrizione = QStringLiteral("Recinzioni") + UnoSal + QStringLiteral("\r\n");
    o.manodopera = 8000;
    const QString riga = RigaOneriSal(o, QStringLiteral("Euro"), 2);
    EXPECT_EQ(riga,
              QStringLiteral("3.500,00/2.500,00") + UnoSal + QStringLiteral("Recinzioni") + UnoSal + UnoSal
                  + QStringLiteral("8.000,00"));
    // Works of zero give a zero share instead of a division by zero.
    EXPECT_EQ(QuotaSicurezzaRaggruppata(10000, 50000, 0), 0);

    const QString c = CartellaSal("oneri");
    StatoSal(c, 1, QStringLiteral("|01/01/2004\t1,00\t1,00"), riga);
    OneriSal letti;
    ASSERT_TRUE(SicurezzaMdoSAL(c, 1, letti));
    EXPECT_DOUBLE_EQ(letti.sicurezza, 3500);
    EXPECT_DOUBLE_EQ(letti.quota, 2500);
    EXPECT_DOUBLE_EQ(letti.manodopera, 8000);
    // Bill 2 does not exist. The record still holds 3500 from bill 1, so a failed read has to
    // clear it.
    EXPECT_FALSE(SicurezzaMdoSAL(c, 2, letti));
    EXPECT_DOUBLE_EQ(letti.sicurezza, 0);
}

// The reference bill's line 4 with the works of the contract.
TEST(ListaSal, ImportoDiSicurezzaDelRiferimento)
{
    // For a variant the figure before the minus becomes works less safety, 1250000 - 50000 =
    // 1200000, and the rest of the line is kept. A line without a minus gives an empty result. For
    // a project the line comes back unchanged, whatever the case of its name.
    EXPECT_EQ(CaricaImportoSicurezza(QStringLiteral("1100000-50000*/2^300000*/5"), QStringLiteral("Variante01"),
                                     TipoGara::MassimoRibasso, 1250000),
              QStringLiteral("1200000-50000*/2^300000*/5"));
    EXPECT_EQ(CaricaImportoSicurezza(QStringLiteral("1100000"), QStringLiteral("Variante01"), TipoGara::MassimoRibasso,
                                     1250000),
              QString());
    EXPECT_EQ(CaricaImportoSicurezza(QStringLiteral("1100000-50000*/2"), QStringLiteral("progetto01"),
                                     TipoGara::OffertaPrezziUnitari, 1250000),
              QStringLiteral("1100000-50000*/2"));
    EXPECT_EQ(CaricaImportoSicurezza(QStringLiteral("1100000-50000.5"), QStringLiteral("Variante01"),
                                     TipoGara::OffertaPrezziUnitari, 1250000),
              QStringLiteral("1199999.5-50000.5"));

    const QString c = CartellaSal("riferimento");
    ScriveFileProva(c + QStringLiteral("/Progetto01"),
                    {QStringLiteral("01/01/2004"), QStringLiteral("0"), QString(), QStringLiteral("900-100*/1"),
                     QStringLiteral("0"), QString(3, Segno::Titolo), QString(Segno::FineComputo)});
    // Works of 1000 less 100 of safety make the same 900 that the file holds, so these calls show
    // which file is read: an empty first name falls back to the second, a named bill that is
    // absent does not, and a folder part in the name is ignored.
    EXPECT_EQ(CaricaImportoSicurezza(c, QString(), QStringLiteral("Progetto01"), TipoGara::MassimoRibasso, 1000),
              QStringLiteral("900-100*/1"));
    EXPECT_EQ(CaricaImportoSicurezza(c, QStringLiteral("Variante09"), QStringLiteral("Progetto01"),
                                     TipoGara::MassimoRibasso, 1000),
              QString());
    EXPECT_EQ(CaricaImportoSicurezza(c, QStringLiteral("../Progetto01"), QString(), TipoGara::MassimoRibasso, 1000),
              QStringLiteral("900-100*/1"));
}
