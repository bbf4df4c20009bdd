// Moving a bill's items from one tariff onto another.

#include "SupportoPrezzi.h"

#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/SostituzioneTariffa.h"

#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/StampaQt.h"

#include <gtest/gtest.h>

namespace {

// Columns are reached by key, so these tests do not depend on their position in the table.
int C(const char* chiave)
{
    return ColonnaDaChiave(QString::fromLatin1(chiave));
}

void AggiungeVoce(TabellaVoci& t, const QString& ta, const QString& ar, const QString& rif = QString())
{
    // The old row count is the index of the new row: in a table of one row the item goes into row
    // 1.
    const int r = t.Righe();
    t.ImpostaRighe(r + 1);
    t.ImpostaCella(r, 0, QString::number(r));
    t.ImpostaCella(r, C("ta"), ta);
    t.ImpostaCella(r, C("ar"), ar);
    // The same two prices for every item, so that a test can tell prices kept from prices cleared.
    t.ImpostaCella(r, C("pu"), QStringLiteral("11.00"));
    t.ImpostaCella(r, C("puc"), QStringLiteral("10.00"));
    t.ImpostaCella(r, C("rif"), rif);
    // The item's key: tariff, code, separator and reference. The separator is there even when the
    // reference is empty.
    t.ImpostaCella(r, C("ai"), ta + ar + Segno::Separatore2 + rif);
}

} // namespace

TEST(SostituzioneTariffa, TariffeUsateEScelte)
{
    TabellaVoci t;
    // Row 0 is left without an item, so the first one added is row 1 in the checks.
    t.ImpostaRighe(1);
    AggiungeVoce(t, QStringLiteral("Vecchia"), QStringLiteral("B.2"));
    AggiungeVoce(t, Archivi::PrezziInterni, QStringLiteral("Np001"));
    AggiungeVoce(t, QStringLiteral("Altra"), QStringLiteral("A.1"));
    AggiungeVoce(t, QStringLiteral("Vecchia"), QStringLiteral("A.1"));
    AggiungeVoce(t, Archivi::CorpiDopera, QStringLiteral("C1"));
    // "Vecchia" is used twice and listed once, the names come sorted, and internal prices and
    // lump-sum works are not counted as tariffs.
    EXPECT_EQ(TariffeUsateNelComputo(t), (QStringList{"Altra", "Vecchia"}));
    // The table keeps its order.
    EXPECT_EQ(t.Cella(1, C("ar")), QStringLiteral("B.2"));

    TabellaVoci interni;
    interni.ImpostaRighe(1);
    AggiungeVoce(interni, Archivi::PrezziInterni, QStringLiteral("Np001"));
    EXPECT_TRUE(TariffeUsateNelComputo(interni).isEmpty());

    struct Caso {
        QString vecchia, nuova, atteso;
    };
    // An empty expected text means that the exchange is allowed. That holds for two different
    // normal tariffs and for two different user tariffs, but not for one of each kind.
    for (const Caso& c : {Caso{QString(), QStringLiteral("A"), TestiSostituzione::ScegliereTariffe()},
                          Caso{QStringLiteral("A"), QString(), TestiSostituzione::ScegliereTariffe()},
                          Caso{QStringLiteral("A"), QStringLiteral("A"), TestiSostituzione::TariffeUguali()},
                          Caso{TariffaUtenteProva, QStringLiteral("A"), TestiSostituzione::UtenteENormale()},
                          Caso{QStringLiteral("A"), TariffaUtenteProva, TestiSostituzione::UtenteENormale()},
                          Caso{TariffaUtenteProva, QString::fromUtf8("§Altra"), QString()},
                          Caso{QStringLiteral("A"), QStringLiteral("B"), QString()}})
        EXPECT_EQ(ControllaScambioTariffe(c.vecchia, c.nuova), c.atteso)
            << qPrintable(c.vecchia) << " " << qPrintable(c.nuova);
}

TEST(SostituzioneTariffa, CodiciDiCampania13)
{
    struct Caso {
        const char* da;
        const char* a;
    };
    // A code already in the new form comes back unchanged, while a partial one such as "E 01.010"
    // ends with a dot.
    for (const Caso& c : {Caso{"E 01.010.010.a", "E.01.010.010.a"}, Caso{"E.01.010.010.a", "E.01.010.010.a"},
                          Caso{"E 01.010", "E.01.010."}, Caso{"E", "E."}, Caso{"E01..010.010a", "E.1.010.010.a"}})
        EXPECT_EQ(CodiceCampania13(QString::fromLatin1(c.da)), QString::fromLatin1(c.a)) << c.da;
}

TEST(SostituzioneTariffa, VociSpostateERimaste)
{
    ProgrammaProva p(QStringLiteral("sostituzione"));
    ScriveByteProva(p.prezzari + QStringLiteral("/Campania 13/0_Indice"), B("Euro\nE.01\tScavi\n"));
    // The only article of the new tariff. It is written before CaricaPrezzari, so that the tariff
    // is there when the list is loaded.
    ScriveByteProva(p.prezzari + QStringLiteral("/Campania 13/E.01"),
                    B("Art. E.01.010.010.a Mc|100.00\nScavo\n<>\n\n"));
    Messaggi m;
    ASSERT_TRUE(CaricaPrezzari(m));
    TabellaVoci t;
    t.ImpostaRighe(1);
    // Three fates in one table: a code found once converted, a code the new tariff lacks, and the
    // same code under a tariff that is not being replaced.
    AggiungeVoce(t, QStringLiteral("Vecchia"), QStringLiteral("E 01.010.010.a"), QStringLiteral("xyz"));
    AggiungeVoce(t, QStringLiteral("Vecchia"), QStringLiteral("E 09.999.999.z"));
    AggiungeVoce(t, QStringLiteral("Altra"), QStringLiteral("E 01.010.010.a"));
    const QString prima = QStringLiteral("Nuovo tentativo");
    // The exchange word is global state. An arbitrary value set beforehand shows that the
    // replacement leaves it as it found it.
    ModoScambio = prima;
    const EsitoSostituzione e = SostituisceTariffaVoci(t, QStringLiteral("Vecchia"), QStringLiteral("Campania 13"));
    EXPECT_EQ(ModoScambio, prima);
    EXPECT_EQ(e.spostate, 1);
    EXPECT_EQ(e.rimaste, 1);
    EXPECT_EQ(t.Cella(1, C("ta")), QStringLiteral("Campania 13"));
    EXPECT_EQ(t.Cella(1, C("ar")), QStringLiteral("E.01.010.010.a"));
    // A moved item loses both prices, since 11.00 and 10.00 belonged to the old tariff.
    EXPECT_EQ(t.Cella(1, C("pu")), QString());
    EXPECT_EQ(t.Cella(1, C("puc")), QString());
    // The key is rebuilt from the new tariff and code, but its reference "xyz" is carried over.
    EXPECT_EQ(t.Cella(1, C("ai")),
              QStringLiteral("Campania 13E.01.010.010.a") + Segno::Separatore2 + QStringLiteral("xyz"));
    // Missing from the new tariff: tariff, code and prices kept.
    EXPECT_EQ(t.Cella(2, C("ta")), QStringLiteral("Vecchia"));
    EXPECT_EQ(t.Cella(2, C("ar")), QStringLiteral("E 09.999.999.z"));
    EXPECT_EQ(t.Cella(2, C("pu")), QStringLiteral("11.00"));
    EXPECT_EQ(t.Cella(2, C("puc")), QStringLiteral("10.00"));
    // Another tariff's item is not touched.
    EXPECT_EQ(t.Cella(3, C("ta")), QStringLiteral("Altra"));
    EXPECT_TRUE(TestiSostituzione::ArticoliRimasti(1).contains(QStringLiteral("prezzi invariati")));

    // Another tariff keeps the item's code: only the key takes the code found.
    TabellaVoci u;
    u.ImpostaRighe(1);
    AggiungeVoce(u, QStringLiteral("Ufficiale Prova"), QStringLiteral("E02.010"));
    // The function passed last takes the place of the search, so "Senza Marca" need not hold the
    // article. It answers "E02.010" with a blank at the end: the code column keeps the item's own
    // code, and the key is expected without that blank.
    const EsitoSostituzione f =
        SostituisceTariffaVoci(u, QStringLiteral("Ufficiale Prova"), QStringLiteral("Senza Marca"),
                               [](const QString&, const QString& codice) { return codice + QStringLiteral(" "); });
    EXPECT_EQ(f.spostate, 1);
    EXPECT_EQ(u.Cella(1, C("ar")), QStringLiteral("E02.010"));
    EXPECT_EQ(u.Cella(1, C("ai")), QStringLiteral("Senza MarcaE02.010") + Segno::Separatore2);
}
