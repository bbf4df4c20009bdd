/*
 * Exercises the rules behind a bill's general data with no window involved: the choice of tender,
 * the signed discount and the guard on contract changes. The tests get their starting state from
 * RegoleCon, which fills dati and then calls Attiva, and they edit it either through the rule
 * methods or by writing dati directly. The guard compares the current dati with the state held at
 * activation, so the order is fill, activate, edit, then ask for the message and confirm or undo.
 */
#include "accounting/RegoleDatiGenerali.h"

#include <gtest/gtest.h>

namespace {

// The values go in before Attiva because they are the starting state that a later change is
// measured against. It is a project by default, since a unit-price offer is refused elsewhere.
RegoleDatiGenerali RegoleCon(TipoGara gara, const QString& ribasso = QString(), double contratto = 0)
{
    RegoleDatiGenerali r;
    r.progetto = true;
    r.dati.Gara = gara;
    r.dati.RibassoContratto = ribasso;
    r.dati.ImportoContratto = contratto;
    r.Attiva();
    return r;
}

} // namespace

// Switching tenders hides fields and switching back brings them back; a unit-price offer is
// only for the project.
TEST(RegoleDatiGenerali, CambioDiGaraConMemoria)
{
    RegoleDatiGenerali r = RegoleCon(TipoGara::MassimoRibasso, QStringLiteral("-10"));
    EXPECT_EQ(r.ModuloRibasso(), QStringLiteral("10"));
    EXPECT_TRUE(r.Ribasso());
    // CambiaGara takes the position of the tender: 0 is MassimoRibasso, 1 RibassoNullo, 2
    // OffertaPrezziUnitari.
    ASSERT_TRUE(r.CambiaGara(1));
    EXPECT_EQ(r.dati.RibassoContratto, QString());
    ASSERT_TRUE(r.CambiaGara(0));
    EXPECT_EQ(r.dati.RibassoContratto, QStringLiteral("-10"));

    r = RegoleCon(TipoGara::OffertaPrezziUnitari, QString(), 1250000);
    // Written after Attiva, so getting 300000 back at the end shows that the amounts are
    // remembered when the tender is left, not only as they stood at activation.
    r.dati.ImportoCorpo = 300000;
    ASSERT_TRUE(r.CambiaGara(0));
    EXPECT_EQ(r.dati.ImportoContratto, 0);
    ASSERT_TRUE(r.CambiaGara(2));
    EXPECT_EQ(r.dati.ImportoContratto, 1250000);
    EXPECT_EQ(r.dati.ImportoCorpo, 300000);

    r = RegoleCon(TipoGara::RibassoNullo);
    r.progetto = false;
    QString messaggio;
    // A refused switch returns false, fills the message and leaves the tender where it was, here
    // at position 1.
    EXPECT_FALSE(r.CambiaGara(2, &messaggio));
    EXPECT_EQ(messaggio, TestiGara::SoloProgetto);
    EXPECT_EQ(r.Gara(), 1);
}

// The magnitude and the sign make the signed percentage.
TEST(RegoleDatiGenerali, SegnoDelRibasso)
{
    RegoleDatiGenerali r = RegoleCon(TipoGara::MassimoRibasso);
    // With no percentage yet the sign counts as a discount, so 12.5 is stored as -12.5.
    r.ImpostaModuloRibasso(QStringLiteral("12.5"));
    EXPECT_EQ(r.dati.RibassoContratto, QStringLiteral("-12.5"));
    r.ImpostaSegno(false);
    EXPECT_EQ(r.dati.RibassoContratto, QStringLiteral("12.5"));
    // A lone minus has no magnitude and empties the percentage, but the sign chosen before
    // survives: the 3 typed next stays positive, and saving writes it with three decimals.
    r.ImpostaModuloRibasso(QStringLiteral("-"));
    EXPECT_EQ(r.dati.RibassoContratto, QString());
    r.ImpostaModuloRibasso(QStringLiteral("3"));
    r.PreparaSalvataggio();
    EXPECT_EQ(r.dati.RibassoContratto, QStringLiteral("3.000"));
}

TEST(RegoleDatiGenerali, ValidazioneDellaGara)
{
    struct Caso {
        TipoGara gara;
        const char* ribasso;
        double contratto;
        QString atteso;
    };
    // The limit concerns discounts only: -100 is refused, -99.9 passes, and so does an increase of
    // 150. An empty expected text means the tender is valid.
    const Caso casi[] = {
        {TipoGara::MassimoRibasso, "", 0, TestiGara::RichiedeRibasso},
        {TipoGara::MassimoRibasso, "-100", 0, TestiGara::RibassoTroppoAlto},
        {TipoGara::MassimoRibasso, "-99.9", 0, QString()},
        {TipoGara::MassimoRibasso, "150", 0, QString()},
        {TipoGara::OffertaPrezziUnitari, "", 0, TestiGara::RichiedeImporto},
        {TipoGara::OffertaPrezziUnitari, "", 1, QString()},
        {TipoGara::RibassoNullo, "", 0, QString()},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RegoleCon(c.gara, QString::fromUtf8(c.ribasso), c.contratto).ValidaGara(), c.atteso) << c.ribasso;
}

// The guard names the change made since the window opened; "No" puts things back, "Yes" to or
// from a unit-price offer asks for the price management.
TEST(RegoleDatiGenerali, GuardiaDelContratto)
{
    struct Caso {
        TipoGara prima;
        const char* ribassoPrima;
        double contrattoPrima;
        TipoGara dopo;
        const char* ribassoDopo;
        double contrattoDopo;
        const char* inizio; // "" none
        bool gestionePrezzi;
    };
    // Percentages are compared by value, so -10 against -10.000 is no change. Price management is
    // expected only when the tender enters or leaves OffertaPrezziUnitari; a new amount within
    // that tender gives a message and nothing more.
    const Caso casi[] = {
        {TipoGara::MassimoRibasso, "-10", 0, TipoGara::MassimoRibasso, "-12", 0, "E' stato modificato il Ribasso",
         false},
        {TipoGara::MassimoRibasso, "-10", 0, TipoGara::MassimoRibasso, "-10.000", 0, "", false},
        {TipoGara::RibassoNullo, "", 0, TipoGara::MassimoRibasso, "-5", 0, "E' stato assegnato Ribasso", false},
        {TipoGara::OffertaPrezziUnitari, "", 1000, TipoGara::MassimoRibasso, "-5", 0,
         "E' stato impostato appalto al Massimo", true},
        {TipoGara::MassimoRibasso, "-10", 0, TipoGara::RibassoNullo, "", 0, "E' stato modificato il Ribasso", false},
        {TipoGara::OffertaPrezziUnitari, "", 1000, TipoGara::RibassoNullo, "", 0,
         "E' stato impostato appalto con Ribasso Nullo", true},
        {TipoGara::MassimoRibasso, "-10", 0, TipoGara::OffertaPrezziUnitari, "", 1000,
         "E' stato impostato appalto ad Offerta", true},
        {TipoGara::RibassoNullo, "", 0, TipoGara::OffertaPrezziUnitari, "", 1000,
         "E' stato impostato appalto ad Offerta", true},
        {TipoGara::OffertaPrezziUnitari, "", 1000, TipoGara::OffertaPrezziUnitari, "", 2000,
         "E' stato modificato l'Importo", false},
        {TipoGara::OffertaPrezziUnitari, "", 1000, TipoGara::OffertaPrezziUnitari, "", 1000, "", false},
    };
    for (const Caso& c : casi) {
        RegoleDatiGenerali r = RegoleCon(c.prima, QString::fromUtf8(c.ribassoPrima), c.contrattoPrima);
        // The fields are written directly because CambiaGara would clear and restore some of them
        // by itself.
        r.dati.Gara = c.dopo;
        r.dati.RibassoContratto = QString::fromUtf8(c.ribassoDopo);
        r.dati.ImportoContratto = c.contrattoDopo;
        const QString m = r.MessaggioModificaContratto();
        // The empty case is tested apart, since every string starts with an empty one and
        // startsWith would accept a message that should not be there.
        EXPECT_TRUE(QString::fromUtf8(c.inizio).isEmpty() ? m.isEmpty() : m.startsWith(QString::fromUtf8(c.inizio)))
            << c.inizio << " / " << m.toStdString();
        // Copied before the confirmation, so that both answers start from the same pending change.
        RegoleDatiGenerali no = r;
        r.ConfermaModificaContratto();
        EXPECT_EQ(r.GestionePrezzi(), c.gestionePrezzi && !m.isEmpty()) << c.inizio;
        no.AnnullaModificaContratto();
        EXPECT_EQ(no.dati.Gara, c.prima);
        EXPECT_EQ(no.dati.RibassoContratto, QString::fromUtf8(c.ribassoPrima));
        EXPECT_EQ(no.dati.ImportoContratto, c.contrattoPrima);
        EXPECT_TRUE(no.MessaggioModificaContratto().isEmpty());
    }
    EXPECT_TRUE(RegoleDatiGenerali::DomandaModificaContratto(QStringLiteral("X"))
                    .endsWith(QStringLiteral("Sicuro di voler continuare  ??")));
}
