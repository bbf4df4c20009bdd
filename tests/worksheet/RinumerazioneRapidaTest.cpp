// A row deleted, a code row deleted, an article inserted and a chapter's articles moved update
// only the chapter and what copies its articles: afterwards the rows, the item table, the
// totals and the reference registers equal those a full recalculation gives the same bill.

#include "MotoreProva.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/operazioni/SpostaArticoli.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Chapter 1: A.1 … A.3 measured, A.2 copying A.1. Chapter 2: B.1 copying A.3, B.2 measured,
// B.3 copying B.1. Chapter 3: C.1 copying B.3, C.2 copying A.2, C.3 measured.
ComputoProva ComputoRinumerazioneRapida()
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({QStringLiteral("A.1")});
    p.Misura("", "2");
    p.Misura("", "3");
    p.Articolo({QStringLiteral("A.2")});
    p.Riferimento(1, 1, QStringLiteral("5.00"));
    p.Misura("", "1");
    p.Articolo({QStringLiteral("A.3")});
    p.Misura("", "4");
    p.Misura("", "7");
    p.Capitolo("Due");
    p.Articolo({QStringLiteral("B.1")});
    p.Riferimento(3, 1, QStringLiteral("11.00"));
    p.Articolo({QStringLiteral("B.2")});
    p.Misura("", "6");
    p.Articolo({QStringLiteral("B.3")});
    p.Riferimento(4, 2, QStringLiteral("11.00"));
    p.Misura("", "2");
    p.Capitolo("Tre");
    p.Articolo({QStringLiteral("C.1")});
    p.Riferimento(6, 2, QStringLiteral("13.00"));
    p.Articolo({QStringLiteral("C.2")});
    p.Riferimento(2, 1, QStringLiteral("6.00"));
    p.Articolo({QStringLiteral("C.3")});
    p.Misura("", "9");
    p.Chiude();
    return p;
}

// The bill's state as text: every row's cells, every item, the chapter totals and last
// articles, the works amount and the registers.
QStringList StatoRinumerazioneRapida(const ComputoProva& p, const MotoreComputo& m)
{
    QStringList s;
    for (int k = 1; k <= p.foglio.righi.nSub(); ++k) {
        const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
        for (int r = 0; r < g.size(); ++r) {
            QStringList celle;
            for (int c = 0; c < RigoFoglio::NumeroCelle; ++c)
                celle << g.at(r).Testo(c);
            s << QStringLiteral("rigo %1/%2: ").arg(k).arg(r) + celle.join(QLatin1Char('|'));
        }
        s << QStringLiteral("registro %1: ").arg(k) + m.TestoRegistro(k);
    }
    for (int i = 1; i < p.voci.Righe(); ++i) {
        // A new article's quantity cell stays empty until a recalculation writes its zero.
        QStringList celle = p.voci.Riga(i);
        celle[ColQuantita] = QString::number(NumeroCella(celle.at(ColQuantita)), 'f', 6);
        s << QStringLiteral("voce %1: ").arg(i) + celle.join(QLatin1Char('|'));
    }
    for (int k = 1; k < p.foglio.TotaliCapitolo.size(); ++k)
        s << QStringLiteral("totale %1: %2").arg(k).arg(p.foglio.TotaliCapitolo.at(k), 0, 'f', 6);
    for (int k = 1; k < p.foglio.UltimoArticoloCapitolo.size(); ++k)
        s << QStringLiteral("ultimo %1: %2").arg(k).arg(p.foglio.UltimoArticoloCapitolo.at(k));
    s << QStringLiteral("importo: %1").arg(ImportiComputo(m.ctx.slot), 0, 'f', 6);
    return s;
}

// The bill after the operation, against the same bill recalculated from scratch.
void ConfrontaConRicalcolo(const ComputoProva& p, const MotoreComputo& m)
{
    const QStringList rapido = StatoRinumerazioneRapida(p, m);
    ComputoProva copia = p;
    MotoreComputo pieno(copia.foglio, copia.voci, ComputoProva::Contesto());
    pieno.RicostruisceRiferimenti();
    pieno.RicalcolaSub(0, false);
    pieno.NuovoRicalcolo(0);
    pieno.RicostruisceRiferimenti();
    const QStringList atteso = StatoRinumerazioneRapida(copia, pieno);
    ASSERT_EQ(rapido.size(), atteso.size());
    for (int i = 0; i < rapido.size(); ++i)
        EXPECT_EQ(rapido.at(i), atteso.at(i));
}

int RigoDiTipoRinumerazione(const ComputoProva& p, int k, TipoRigo tipo, int n)
{
    const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
    for (int r = 1; r < g.size(); ++r) {
        if (g.at(r).Tipo() == tipo && --n == 0)
            return r;
    }
    return 0;
}

struct CasoRinumerazioneRapida {
    const char* nome;
    std::function<void(ComputoProva&, MotoreComputo&)> opera;
};

} // namespace

TEST(RinumerazioneRapida, OgniOperazioneComeIlRicalcolo)
{
    const auto inserisce = [](int k, int voce) {
        return [k, voce](ComputoProva& p, MotoreComputo& m) {
            p.foglio.CapitoloAttivo = k;
            ArticoloNuovo a;
            a.codice = QStringLiteral("NP.1");
            a.prezzo = QStringLiteral("3.00");
            a.unita = QStringLiteral("m2");
            a.testo = QStringLiteral("Nuovo");
            EXPECT_GT(InserisceArticolo(m, a, voce, OpzioniInserimento{}), 0);
        };
    };
    const QList<CasoRinumerazioneRapida> casi{
        // A measurement of A.3: B.1, then B.3, then C.1 follow; the later chapters keep their numbers.
        {"rigo di misura",
         [](ComputoProva& p, MotoreComputo& m) {
             const int r = RigoDiTipoRinumerazione(p, 1, TipoRigo::MisuraOCommento, 5);
             EXPECT_EQ(EliminaBlocco(m, 1, r, r).articoli, 0);
         }},
        {"rigo di misura del capitolo 2",
         [](ComputoProva& p, MotoreComputo& m) {
             const int r = RigoDiTipoRinumerazione(p, 2, TipoRigo::MisuraOCommento, 2);
             EXPECT_EQ(EliminaBlocco(m, 2, r, r).articoli, 0);
         }},
        // A.2's code row: its rows go to A.1, C.2's copy of it becomes an ordinary row, every
        // later article moves up by one.
        {"rigo codice",
         [](ComputoProva& p, MotoreComputo& m) {
             const int r = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 2);
             EXPECT_EQ(EliminaBlocco(m, 1, r, r).articoli, 1);
         }},
        {"rigo codice del capitolo 2",
         [](ComputoProva& p, MotoreComputo& m) {
             const int r = RigoDiTipoRinumerazione(p, 2, TipoRigo::Codice, 2);
             EXPECT_EQ(EliminaBlocco(m, 2, r, r).articoli, 1);
         }},
        {"articolo inserito nel capitolo 1", inserisce(1, 2)},
        {"articolo inserito in fondo al capitolo 2", inserisce(2, 0)},
        {"articoli del capitolo 1 riordinati",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {3, 1, 2}, {}).eseguito);
         }},
        {"articolo del capitolo 1 eliminato nello spostamento",
         [](ComputoProva&, MotoreComputo& m) {
             EXPECT_TRUE(SpostaArticoli(m, 1, {3, 2}, {1}).eseguito);
         }},
    };
    for (const CasoRinumerazioneRapida& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraStatoProgramma();
        ComputoProva p = ComputoRinumerazioneRapida();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.RicostruisceRiferimenti();
        m.RicalcolaSub(0, false);
        m.NuovoRicalcolo(0);
        caso.opera(p, m);
        ConfrontaConRicalcolo(p, m);
        if (HasFatalFailure())
            return;
    }
}

// Two operations in a row: the registers left by the first are those the second starts from.
TEST(RinumerazioneRapida, OperazioniInSequenza)
{
    AzzeraStatoProgramma();
    ComputoProva p = ComputoRinumerazioneRapida();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.RicostruisceRiferimenti();
    m.RicalcolaSub(0, false);
    m.NuovoRicalcolo(0);
    int r = RigoDiTipoRinumerazione(p, 1, TipoRigo::Codice, 1);
    EXPECT_EQ(EliminaBlocco(m, 1, r, r).articoli, 1);
    p.foglio.CapitoloAttivo = 1;
    ArticoloNuovo a;
    a.codice = QStringLiteral("NP.2");
    a.prezzo = QStringLiteral("1.50");
    a.unita = QStringLiteral("m");
    a.testo = QStringLiteral("Altro");
    EXPECT_GT(InserisceArticolo(m, a, 1, OpzioniInserimento{}), 0);
    r = RigoDiTipoRinumerazione(p, 2, TipoRigo::MisuraOCommento, 1);
    EliminaBlocco(m, 2, r, r);
    ConfrontaConRicalcolo(p, m);
}
