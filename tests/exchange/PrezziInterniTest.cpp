// The internal prices an import brings, merged with the work's archive.

#include "SupportoScambio.h"

#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "exchange/PrezziInterniImportati.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString PI = QString(Segno::Prezzo);

// One article as the archive stores it: heading with code, unit and price, then the text, then the
// line of percentages. There is no line break at the end, so callers add what they need.
QString Blocco(const QString& codice, const QString& prezzo, const QString& testo = QStringLiteral("Testo"))
{
    return QStringLiteral("Art. ") + codice + QStringLiteral(" mc") + PI + prezzo + QStringLiteral("\r\n") + testo
        + QStringLiteral("\r\n\u00ABManodopera=0.00% Sicurezza=0.00%\u00BB");
}

// Codes are padded to two digits, E01 to E20, so that their order as text is also their order by
// number. arg() replaces both "%1" of the price, giving "5.00/5.00" for the fifth.
QString Archivio(int n)
{
    QString t;
    for (int i = 1; i <= n; ++i)
        t += Blocco(QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("%1.00/%1.00").arg(i))
            + QStringLiteral("\r\n\r\n");
    return t;
}

QStringList Codici(const QList<ArticoloInterno>& l)
{
    QStringList c;
    for (const ArticoloInterno& a : l)
        c << a.codice;
    return c;
}

TEST(PrezziInterniImportati, DoppioniScartatiENuoviAggiunti)
{
    // Two of the five codes are in the archive already: E17 as it is, and e05, which matches E05
    // because case is ignored against the archive.
    const QStringList importati = {
        Blocco(QStringLiteral("N.1"), QStringLiteral("1.00/1.00")),
        Blocco(QStringLiteral("e05"), QStringLiteral("1234.50/1234.50")),
        Blocco(QStringLiteral("N.2"), QStringLiteral("2.00/2.00"), QStringLiteral("Con\ttab")),
        Blocco(QStringLiteral("E17"), QStringLiteral("3.00/3.00")),
        Blocco(QStringLiteral("A.0"), QStringLiteral("4.00/4.00"))};
    const UnioneInterni u = AggiornaPrezziInterniImportati(Archivio(20), importati);
    EXPECT_EQ(u.esistenti, 20);
    EXPECT_EQ(Codici(u.scartati), QStringList({"e05", "E17"}));
    // A discarded article keeps only its contract price.
    EXPECT_EQ(u.scartati.first().coda, QStringLiteral(" mc") + PI + QStringLiteral("1234.50"));
    // 20 existing articles and 3 new ones. The list is not sorted: the existing ones come first,
    // starting from E20, and the new ones follow in the order of import.
    ASSERT_EQ(u.archivio.size(), 23);
    EXPECT_EQ(u.archivio.first().codice, QStringLiteral("E20"));
    EXPECT_EQ(Codici(u.archivio).mid(20), QStringList({"N.1", "N.2", "A.0"}));
    EXPECT_TRUE(u.DaMostrare());

    const QString testo = TestoArchivioInterni(u.archivio);
    // The sorting by code happens when the text is made, so A.0, added last, now comes first.
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Art. A.0 mc") + PI + QStringLiteral("4.00/4.00\r\nTesto\r\n")));
    // The last article is followed by a single line break, with no empty line after it.
    EXPECT_TRUE(testo.endsWith(QStringLiteral("\u00BB\r\n")));
    EXPECT_EQ(testo.count(QStringLiteral("Art. ")), 23);
    EXPECT_TRUE(testo.contains(QStringLiteral("Con\ttab")));
    EXPECT_LT(testo.indexOf(QStringLiteral("Art. E20 ")), testo.indexOf(QStringLiteral("Art. N.1 ")));
}

TEST(PrezziInterniImportati, ArchivioVuotoECodiciRipetuti)
{
    // An archive that holds just the sample article, with a zero price, counts as empty, and the
    // sample does not survive the merge.
    const QString segnaposto = QStringLiteral("Art. Np001 Mq") + PI + QStringLiteral("0.00/0.00\r\nEsempio\r\n");
    const QStringList importati = {Blocco(QStringLiteral("A"), QStringLiteral("1.00/1.00"), QStringLiteral("Primo")),
                                   Blocco(QStringLiteral("A"), QStringLiteral("9.00/9.00"), QStringLiteral("Secondo")),
                                   Blocco(QStringLiteral("a"), QStringLiteral("2.00/2.00"))};
    const UnioneInterni u = AggiornaPrezziInterniImportati(segnaposto, importati);
    EXPECT_EQ(u.esistenti, 0);
    EXPECT_TRUE(u.scartati.isEmpty());
    // Codes are told apart by their letters: "A" once, the first time, and "a".
    EXPECT_EQ(Codici(u.archivio), QStringList({"A", "a"}));
    // The first of two equal codes wins. Just the start is compared, because the text also
    // contains the line of percentages.
    EXPECT_EQ(u.archivio.first().testo.left(5), QStringLiteral("Primo"));
    EXPECT_TRUE(TestoArchivioInterni({}).isEmpty());
    // Line breaks of imported texts become the archive's.
    ArticoloInterno a{QStringLiteral("X"), QStringLiteral(" m") + PI + QStringLiteral("1/1"),
                      QStringLiteral("Riga uno") + QString(2, Segno::AcapoTesto) + QStringLiteral("riga due")};
    // Two text marks in a row make one "\r\n", not two.
    EXPECT_EQ(TestoArchivioInterni({a}),
              QStringLiteral("Art. X m") + PI + QStringLiteral("1/1\r\nRiga uno\r\nriga due\r\n"));
}

TEST(PrezziInterniImportati, NellImportazione)
{
    ProgrammaScambio programma;
    const QString file = CartellaProva() + QStringLiteral("/interni.pwe");
    ScriveByteProva(file, PWEProva());

    // An archive that holds NP.1 already (other letters), an older "0_In2".
    const QString lavoro = programma.Lavoro(QStringLiteral("Interni_Vlm"));
    // The price differs from the one in the file, so the check below can tell which of the two
    // articles was kept.
    ScriveByteProva(
        lavoro + QStringLiteral("/0_In1"),
        ACp1252(Blocco(QStringLiteral("np.1"), QStringLiteral("9.00/8.00"), QStringLiteral("Esistente")) + "\r\n"));
    ScriveByteProva(lavoro + QStringLiteral("/0_In2"), QByteArray("vecchio\r\n"));
    RichiestaImportazione r = RichiestaProva(file, lavoro);
    // The discarded article is the imported one; the archive keeps its own np.1.
    r.scegliInterni = [](const UnioneInterni& u) {
        EXPECT_EQ(Codici(u.scartati), QStringList{"NP.1"});
        EXPECT_EQ(Codici(u.archivio), QStringList({"np.1", "S.20", "EL.5"}));
        // The first flag lets the import go on, and the second asks for the discarded articles to
        // be saved in "0_In2".
        return SceltaInterni{false, true};
    };
    ASSERT_EQ(EseguiImportazione(r).stato, EsitoImportazione::Stato::Importato);
    QString interni, interni2;
    ASSERT_TRUE(LeggeTestoRicco(lavoro + QStringLiteral("/0_In1"), interni));
    EXPECT_TRUE(interni.contains(QStringLiteral("Art. np.1 mc") + PI + QStringLiteral("9.00/8.00")));
    EXPECT_FALSE(interni.contains(QStringLiteral("NP.1")));
    ASSERT_TRUE(LeggeTestoRicco(lavoro + QStringLiteral("/0_In2"), interni2));
    // The earlier content is replaced, not extended. The price is the contract one alone, so the
    // line ends right after 7.50.
    EXPECT_TRUE(interni2.startsWith(QStringLiteral("Art. NP.1 Q.li") + PI + QStringLiteral("7.50\r\n")))
        << interni2.toStdString();

    // Nothing set aside: an old "0_In2" is not taken for this import's. An older "0_InE" is the archive.
    const QString altro = programma.Lavoro(QStringLiteral("Vecchio_Vlm"));
    ScriveByteProva(altro + QStringLiteral("/0_InE"),
                    ACp1252(Blocco(QStringLiteral("V.1"), QStringLiteral("1.00/1.00")) + "\r\n"));
    ScriveByteProva(altro + QStringLiteral("/0_In2"), QByteArray("vecchio\r\n"));
    ASSERT_EQ(EseguiImportazione(RichiestaProva(file, altro)).stato, EsitoImportazione::Stato::Importato);
    // The import removes the old "0_In2", and the archive moves from "0_InE" to "0_In1".
    EXPECT_EQ(QDir(altro).entryList(QDir::Files), QStringList({"0_In1", "Progetto01", "Progetto01_Prz"}));
    ASSERT_TRUE(LeggeTestoRicco(altro + QStringLiteral("/0_In1"), interni));
    // V.1 from the older archive and the three articles of the import.
    EXPECT_EQ(interni.count(QStringLiteral("Art. ")), 4);
    EXPECT_TRUE(interni.contains(QStringLiteral("Art. V.1 ")));
}

} // namespace
