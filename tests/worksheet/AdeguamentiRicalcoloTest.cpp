// The full recalculation adjusts prices on each tariff's factors, found once per tariff: it
// must give the same items and totals as adjusting every price through adeguaPrezzo.

#include "MotoreProva.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "supporto/InterfacciaProva.h"

#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

// Items of several tariffs, interleaved so that each tariff comes back after another: list
// prices with and without "*", corrected and contract prices, per-thousand items, a tariff the
// work does not hold and items without a tariff.
void RiempieComputoAdeguamenti(ComputoProva& p)
{
    const ArticoloProva articoli[] = {
        {"A.1", "m3", "1000", "", "", "T1"},       {"A.2", "m2", "*12.5", "", "", "T1"},
        {"B.1", "m3", "7.123", "", "", "T2"},      {"A.3", "kg", "333.333", "400", "", "T1"},
        {"X.1", "m3", "19.99", "", "", "Ignota"},  {"B.2", "m3", "0.015", "", "0.02", "T2"},
        {"C.1", "%%", "12", "", "", "T2"},         {"N.1", "m3", "45.678", "", "", ""},
        {"A.4", "m3", "20000", "", "18000", "T1"}, {"B.3", "cad", "*99.999", "101.1", "", "T2"},
        {"A.5", "m3", "1", "", "", "T1"},          {"N.2", "m3", "3.3333", "2.2", "", ""},
    };
    int n = 0;
    for (const char* titolo : {"Scavi", "Murature", "Finiture"}) {
        p.Capitolo(QString::fromLatin1(titolo));
        for (int volta = 0; volta < 2; ++volta) {
            for (const ArticoloProva& a : articoli) {
                p.Articolo(a);
                p.Quantita(QString::number(1.25 + 0.5 * (n++ % 7)));
            }
        }
    }
    p.Chiude();
}

} // namespace

TEST(AdeguamentiRicalcolo, ComeAdeguandoOgniPrezzo)
{
    struct Caso {
        const char* nome;
        QString valuta;
        int decimali;
        int formula;
        bool variantePrezziUnitari;
    };
    const Caso casi[] = {
        {"euro, due decimali", ValutaEuro, 2, 0, false},
        {"euro, tre decimali, arrotondato a ogni passo", ValutaEuro, 3, 1, false},
        {"lire", ValutaLire, 2, 0, false},
        {"lire, arrotondato a ogni passo", ValutaLire, 0, 1, false},
        {"variante di un'offerta a prezzi unitari", ValutaEuro, 2, 0, true},
    };
    for (const Caso& c : casi) {
        ImpostaDidascaliaComputo(
            1, CartellaProva() + (c.variantePrezziUnitari ? "/Adegua_Vlm/Variante01" : "/Adegua_Vlm/Computo"));
        ContrattoLavoro.Gara = c.variantePrezziUnitari ? TipoGara::OffertaPrezziUnitari : TipoGara::RibassoNullo;
        ValutaLavoro = c.valuta;
        DecimaliImporti = c.decimali;
        FormulaPrezzo = c.formula;
        TariffeLavoro.Ridimensiona(2);
        TariffeLavoro(0, 1, 1) = ValutaLire;
        TariffeLavoro(1, 1, 1) = "T1";
        TariffeLavoro(2, 1, 1) = "5";
        TariffeLavoro(0, 2, 1) = ValutaEuro;
        TariffeLavoro(1, 2, 1) = "T2";
        TariffeLavoro(2, 2, 1) = "-12.5";
        double incremento = 0, fattore = 0;
        FattoreValuta(incremento, true, fattore);

        // With the corrected-article reconciliation the corrected prices of tariff items are
        // dropped; without it they stay, and are adjusted without the increment.
        for (const bool corretti : {true, false}) {
            const std::string nome = std::string(c.nome) + (corretti ? "" : ", senza corretti");
            ComputoProva rapido, semplice;
            RiempieComputoAdeguamenti(rapido);
            RiempieComputoAdeguamenti(semplice);
            MotoreComputo m(rapido.foglio, rapido.voci, ContestoCalcolo::DalloStato(1));
            ASSERT_TRUE(m.ctx.adeguamentiTariffa) << nome;
            ASSERT_EQ(m.ctx.variante, c.variantePrezziUnitari) << nome;
            m.ctx.applicaCorretti = corretti;
            m.CalcolaTotaliApertura();
            // The plain path: every price through adeguaPrezzo.
            MotoreComputo ms(semplice.foglio, semplice.voci, ContestoCalcolo::DalloStato(1));
            ms.ctx.adeguamentiTariffa = nullptr;
            ms.ctx.applicaCorretti = corretti;
            ms.CalcolaTotaliApertura();

            ASSERT_EQ(rapido.voci.Righe(), semplice.voci.Righe()) << nome;
            for (int i = 1; i < rapido.voci.Righe(); ++i) {
                for (int col = 0; col < NumeroColonneVoci; ++col)
                    EXPECT_EQ(rapido.voci.Cella(i, col), semplice.voci.Cella(i, col))
                        << nome << ", voce " << i << ", colonna " << col;
            }
            EXPECT_EQ(rapido.foglio.TotaliCapitolo, semplice.foglio.TotaliCapitolo) << nome;
            EXPECT_EQ(rapido.foglio.UltimoArticoloCapitolo, semplice.foglio.UltimoArticoloCapitolo) << nome;
            ASSERT_EQ(m.segnalazioni.size(), ms.segnalazioni.size()) << nome;
            for (qsizetype s = 0; s < m.segnalazioni.size(); ++s)
                EXPECT_EQ(m.segnalazioni.at(s).testo, ms.segnalazioni.at(s).testo) << nome;
            // The tariffs' factors were applied: T2 takes 12.5 % off its list price 7.123 (and a
            // work in lire converts it).
            EXPECT_GT(std::abs(rapido.Voce(3, ColPrezzo).toDouble() - 7.123), 0.5)
                << nome << " " << rapido.Voce(3, ColPrezzo).toStdString();
        }
    }
    ContrattoLavoro = DatiContratto{};
}
