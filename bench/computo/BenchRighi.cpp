// One row deleted (a measurement row; a code row, its article removed), one article inserted
// by Ctrl+I and one moved down three places by "Sposta articoli" (and one deleted there), in
// the first and in the middle chapter of the generated large work (99 chapters,
// 5,000 articles, 100,000 rows, references inside the chapters), against a full recalculation,
// in one run.
//   cmake --build build-bench -j3 --target BenchRighi && build-bench/bench/BenchRighi

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/operazioni/SpostaArticoli.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int MisureBenchRighi = 100000;
constexpr int GiriBenchRighi = 5;

// The first row of chapter k of type tipo at or after row da (0 when none).
int RigoBenchRighi(const GrigliaCapitolo& g, TipoRigo tipo, int da)
{
    for (int r = da; r < g.size() - 1; ++r) {
        if (g.at(r).Tipo() == tipo)
            return r;
    }
    return 0;
}

struct TempiBenchRighi {
    double rigo = 0, codice = 0, inserisce = 0, sposta = 0, spostaElimina = 0;
};

// The shown numbers of chapter k's articles in their order, the second one moved down three
// places; with elimina the third one listed apart, to be deleted.
QList<int> OrdineBenchRighi(const DatiFoglio& f, int k, QList<int>* elimina = nullptr)
{
    const int scarto = f.ScartoNumerazione();
    QList<int> ordine;
    for (int i = f.UltimoArticoloCapitolo.at(k - 1) + 1; i <= f.UltimoArticoloCapitolo.at(k); ++i)
        ordine << i + scarto;
    ordine.move(1, 4);
    if (elimina)
        *elimina = {ordine.takeAt(2)};
    return ordine;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", MisureBenchRighi, Variante::Motore).computo;

    AzzeraStatoProgramma();
    SlotCorrente = 1;
    DatiFoglio foglio;
    QStringList messaggi;
    CaricaComputo(foglio, 1, computo, messaggi);
    ImpostaDidascaliaComputo(1, computo);
    MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
    motore.CalcolaTotaliApertura();

    QElapsedTimer t;
    double ricalcolo = 0;
    for (int g = 0; g < GiriBenchRighi; ++g) {
        t.restart();
        motore.RicalcolaSub(0, false);
        ricalcolo += Ms(t);
    }
    ricalcolo /= GiriBenchRighi;

    const QList<int> capitoli{1, 50};
    QList<TempiBenchRighi> tempi;
    for (const int k : capitoli) {
        TempiBenchRighi tb;
        for (int g = 0; g < GiriBenchRighi; ++g) {
            const GrigliaCapitolo& griglia = foglio.righi.lstQ.at(k);
            // A measurement row of the chapter's second article: no article goes.
            const int misura =
                RigoBenchRighi(griglia, TipoRigo::MisuraOCommento, RigoBenchRighi(griglia, TipoRigo::Codice, 2));
            t.restart();
            EliminaBlocco(motore, k, misura, misura);
            tb.rigo += Ms(t);

            const int codice = RigoBenchRighi(griglia, TipoRigo::Codice, 2);
            t.restart();
            const EsitoEliminaBlocco via = EliminaBlocco(motore, k, codice, codice);
            tb.codice += Ms(t);
            if (via.articoli != 1) {
                std::fprintf(stderr, "eliminazione del rigo codice inattesa (%d articoli)\n", via.articoli);
                return 1;
            }

            foglio.CapitoloAttivo = k;
            ArticoloNuovo a;
            a.codice = QStringLiteral("NP.%1").arg(g);
            a.prezzo = QStringLiteral("12.50");
            a.unita = QStringLiteral("m2");
            a.testo = QStringLiteral("Articolo aggiunto");
            t.restart();
            InserisceArticolo(motore, a, foglio.UltimoArticoloCapitolo.at(k - 1) + 2, OpzioniInserimento{});
            tb.inserisce += Ms(t);

            const QList<int> ordine = OrdineBenchRighi(foglio, k);
            t.restart();
            const bool spostato = SpostaArticoli(motore, k, ordine, {}).eseguito;
            tb.sposta += Ms(t);
            QList<int> elimina;
            const QList<int> restanti = OrdineBenchRighi(foglio, k, &elimina);
            t.restart();
            const bool eliminato = SpostaArticoli(motore, k, restanti, elimina).eseguito;
            tb.spostaElimina += Ms(t);
            if (!spostato || !eliminato) {
                std::fprintf(stderr, "spostamento degli articoli rifiutato\n");
                return 1;
            }
        }
        tb.rigo /= GiriBenchRighi;
        tb.codice /= GiriBenchRighi;
        tb.inserisce /= GiriBenchRighi;
        tb.sposta /= GiriBenchRighi;
        tb.spostaElimina /= GiriBenchRighi;
        tempi << tb;
    }

    std::printf("Lavoro: %d capitoli, %d righi di misura\n", Capitoli, MisureBenchRighi);
    std::printf("Ricalcolo completo:                        %9.3f ms\n", ricalcolo);
    for (int i = 0; i < capitoli.size(); ++i) {
        const TempiBenchRighi& tb = tempi.at(i);
        std::printf("Capitolo %d:\n", capitoli.at(i));
        std::printf("  Elimina un rigo di misura:               %9.3f ms  (1/%.0f del ricalcolo)\n", tb.rigo,
                    ricalcolo / tb.rigo);
        std::printf("  Elimina un rigo codice (un articolo):    %9.3f ms  (1/%.0f del ricalcolo)\n", tb.codice,
                    ricalcolo / tb.codice);
        std::printf("  Inserisce un articolo (Ctrl+I):          %9.3f ms  (1/%.0f del ricalcolo)\n", tb.inserisce,
                    ricalcolo / tb.inserisce);
        std::printf("  Sposta un articolo di tre posti:         %9.3f ms  (1/%.0f del ricalcolo)\n", tb.sposta,
                    ricalcolo / tb.sposta);
        std::printf("  Sposta articoli, uno eliminato:          %9.3f ms  (1/%.0f del ricalcolo)\n", tb.spostaElimina,
                    ricalcolo / tb.spostaElimina);
    }
    return 0;
}
