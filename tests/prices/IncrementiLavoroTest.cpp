// The work's tariff increments kept in "0_dgl" come back when a bill of the work loads.

#include "SupportoPrezzi.h"

#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/Tariffe.h"

#include "core/FileImpostazioni.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

int Posizione(const QString& nome)
{
    for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
        if (TariffeLavoro.Valore(1, t, 0) == nome)
            return t;
    }
    return 0;
}

double Incremento(const QString& tariffa, int slot, bool azzera = true)
{
    const int slotPrima = SlotCorrente;
    const QString prima = TariffaCorrente;
    SlotCorrente = slot;
    TariffaCorrente = tariffa;
    double incremento = 0, fattore = 0;
    if (azzera)
        FattoreValuta(incremento, true, fattore);
    FattoreValuta(incremento, false, fattore);
    SlotCorrente = slotPrima;
    TariffaCorrente = prima;
    return incremento;
}

} // namespace

TEST(IncrementiLavoro, Riga6DiDatiGeneraliRiletta)
{
    ProgrammaProva p(QStringLiteral("incrementi-lavoro"));
    PercorsoImpostazioni = p.cartella + QStringLiteral("/defCOM");
    ScriveByteProva(PercorsoImpostazioni,
                    QByteArray("100\r\n0\r\n0,15\r\n-2,15,0,14,0,0,0\r\n"
                               "Euro,Ufficiale Prova,1.000\r\nDitta\r\n-1\r\n0\r\n0\r\n"));
    Messaggi m;
    ASSERT_TRUE(CaricaPrezzari(m));
    ASSERT_TRUE(LeggeImpostazioniDefault(m));
    const int ufficiale = Posizione(QStringLiteral("Ufficiale Prova"));
    const int utente = Posizione(TariffaUtenteProva);
    ASSERT_GT(ufficiale, 0);
    ASSERT_GT(utente, 0);

    // No "0_dgl" yet: the defaults, whatever the slot held before.
    TariffeLavoro(2, utente, 1) = QStringLiteral("9.000");
    LeggeIncrementiLavoro(p.lavoro, 1);
    for (int t = 1; t <= TariffeLavoro.NumeroTariffe(); ++t) {
        for (int c = 0; c < TabellaTariffeLavoro::Campi; ++c)
            EXPECT_EQ(TariffeLavoro.Valore(c, t, 1), TariffeLavoro.Valore(c, t, 0)) << t << " " << c;
    }
    EXPECT_DOUBLE_EQ(Incremento(QStringLiteral("Ufficiale Prova"), 1), 1.01);

    // The work's increments written on closing the tariffs window, then the bill loaded again
    // in another slot.
    TariffeLavoro(2, utente, 1) = QStringLiteral("5.000");
    TariffeLavoro(2, ufficiale, 1) = QStringLiteral("-2.500");
    ASSERT_TRUE(ScriveIncrementiLavoro(p.lavoro, 1));
    LeggeIncrementiLavoro(p.lavoro, 3);
    EXPECT_EQ(TariffeLavoro.Valore(2, utente, 3), QStringLiteral("5.000"));
    EXPECT_EQ(TariffeLavoro.Valore(2, ufficiale, 3), QStringLiteral("-2.500"));
    EXPECT_EQ(TariffeLavoro.Valore(3, ufficiale, 3), QStringLiteral("1.000"));
    EXPECT_DOUBLE_EQ(Incremento(TariffaUtenteProva, 3), 1.05);
    EXPECT_DOUBLE_EQ(Incremento(QStringLiteral("Ufficiale Prova"), 3), 0.975);
    // Two bills with their own increments open together: each slot's factor, whichever was
    // asked first.
    LeggeIncrementiLavoro(p.lavoro, 2);
    TariffeLavoro(2, utente, 2) = QStringLiteral("20.000");
    EXPECT_DOUBLE_EQ(Incremento(TariffaUtenteProva, 3, false), 1.05);
    EXPECT_DOUBLE_EQ(Incremento(TariffaUtenteProva, 2, false), 1.2);
    EXPECT_DOUBLE_EQ(Incremento(TariffaUtenteProva, 3, false), 1.05);
    // The defaults are not touched.
    EXPECT_EQ(TariffeLavoro.Valore(2, utente, 0), TariffeLavoro.Valore(3, utente, 0));

    // A damaged file leaves the defaults.
    ScriveByteProva(p.lavoro + QStringLiteral("/0_dgl"), QByteArray("\"Progetto01\"\r\n"));
    LeggeIncrementiLavoro(p.lavoro, 3);
    EXPECT_EQ(TariffeLavoro.Valore(2, utente, 3), TariffeLavoro.Valore(2, utente, 0));
}
