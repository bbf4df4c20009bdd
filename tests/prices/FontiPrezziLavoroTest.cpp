// What the work's price grid asks of the price lists, answered for the bill's slot.

#include "SupportoPrezzi.h"

#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/Tariffe.h"
#include "worksheet/operazioni/GestionePrezziComputo.h"

#include "core/FileImpostazioni.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"

#include <gtest/gtest.h>

TEST(FontiPrezziLavoro, RispostePerIlPostoDelComputo)
{
    // LeggeIncrementiLavoro fills slot 1, then the loop sets field 2 of "Senza Marca" in that slot
    // to "5.000". That percentage is where the 1.05 factor expected below comes from, since 1 +
    // 5/100 = 1.05.
    ProgrammaProva p(QStringLiteral("fonti-prezzi-lavoro"));
    PercorsoImpostazioni = p.cartella + QStringLiteral("/defCOM");
    Messaggi m;
    ASSERT_TRUE(CaricaPrezzari(m));
    ASSERT_TRUE(LeggeImpostazioniDefault(m));
    LeggeIncrementiLavoro(p.lavoro, 1);
    for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
        if (TariffeLavoro.Valore(1, t, 1) == QStringLiteral("Senza Marca"))
            TariffeLavoro(2, t, 1) = QStringLiteral("5.000");
    }
    // Asked from another bill's slot: the answers are slot 1's, and the current values stay.
    SlotCorrente = 2;
    // Values that fit neither slot 1 nor the price lists asked about, so a query that overwrote
    // the current tariff or article would show up in the last three checks.
    TariffaCorrente = QStringLiteral("Altra");
    ArticoloCorrente = QStringLiteral("X.1");
    Messaggi messaggi;
    const FontiPrezziLavoro f = FontiPrezziDelLavoro(1, messaggi);
    EXPECT_EQ(f.valuta(QStringLiteral("Vecchia Lire")), QStringLiteral("Lire"));
    EXPECT_EQ(f.valuta(QStringLiteral("Senza Marca")), QStringLiteral("Euro"));
    EXPECT_DOUBLE_EQ(f.incremento(QStringLiteral("Senza Marca")), 1.05);
    EXPECT_DOUBLE_EQ(f.incremento(QStringLiteral("Ufficiale Prova")), 1.0);
    EXPECT_TRUE(f.conIncidenze(QStringLiteral("Ufficiale Prova")));
    EXPECT_FALSE(f.conIncidenze(QStringLiteral("Senza Marca")));
    ArticoloArchivio a;
    ASSERT_TRUE(f.preleva(QStringLiteral("Ufficiale Prova"), QStringLiteral("E01.050"), a));
    EXPECT_EQ(a.unita, QStringLiteral("Mc"));
    EXPECT_EQ(a.manodopera, QStringLiteral("25.00"));
    EXPECT_EQ(a.sicurezza, QStringLiteral("3.50"));
    EXPECT_FALSE(f.preleva(QStringLiteral("Ufficiale Prova"), QStringLiteral("Z99.999"), a));
    EXPECT_EQ(SlotCorrente, 2);
    EXPECT_EQ(TariffaCorrente, QStringLiteral("Altra"));
    EXPECT_EQ(ArticoloCorrente, QStringLiteral("X.1"));

    // A work in Lire: a price list in euro is adapted to it.
    ValutaLavoro = QStringLiteral("Lire");
    const RegolePrezziLavoro r = RegolePrezziDelLavoro(1, false);
    EXPECT_EQ(r.opzioni.valutaLavoro, QStringLiteral("Lire"));
    // The figure expected is the lire-per-euro rate. The 5% increment set above would bring it to
    // about 2033, far outside the 0.5 tolerance, so this checks the currency conversion alone.
    EXPECT_NEAR(r.adegua(QStringLiteral("Senza Marca"), 1), 1936.27, 0.5);
    EXPECT_EQ(r.valuta(QStringLiteral("Vecchia Lire")), QStringLiteral("Lire"));
    // The work's currency is not local to this test, so it goes back to Euro for whatever runs
    // next.
    ValutaLavoro = QStringLiteral("Euro");
}
