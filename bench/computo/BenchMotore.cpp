// The arithmetic of a generated large work (99 chapters, 5,000 articles, 100,000 measurement
// rows, quantity references and percentage articles among them): opening it, recalculating
// it whole, and committing one edited row, in one run.
//   cmake --build build-bench -j3 --target BenchMotore && build-bench/bench/BenchMotore

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "core/Vocabolario.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Rows asked of the generator, and the divisor base for the article count below, so changing it
// moves both together.
constexpr int Misure = 100000;
// Used only to check the load and for the printout: at 20 rows an article, 100,000 rows give
// 5,000.
constexpr int Articoli = Misure / RighiPerArticolo;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", Misure, Variante::Motore).computo;

    const int giri = 3;
    double apertura = 0, totali = 0, ricalcolo = 0, conferma = 0;
    int conferme = 0;
    // Seeded once, outside the rounds: every run of the program draws the same sequence, while
    // each round edits other rows than the one before.
    std::mt19937 caso(7);
    for (int g = 0; g < giri; ++g) {
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        QElapsedTimer t;
        t.start();
        CaricaComputo(foglio, 1, computo, messaggi);
        apertura += Ms(t);
        // The load's messages are not looked at here. The chapters and the price table, which
        // holds one row more than the articles (5,001 for 5,000), must match what was generated,
        // or the times would describe another work.
        if (foglio.righi.nSub() != Capitoli || TabellaVociSlot(1).Righe() != Articoli + 1) {
            std::fprintf(stderr, "lettura inattesa\n");
            return 1;
        }
        ImpostaDidascaliaComputo(1, computo);
        MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        // Restarted here so that building the engine falls in neither the opening nor the totals.
        t.restart();
        motore.CalcolaTotaliApertura();
        totali += Ms(t);
        t.restart();
        motore.RicalcolaSub(0, false);
        ricalcolo += Ms(t);
        const double prima = ImportiComputo(1);

        // Edited rows spread over the whole bill, each committed alone.
        const int n = 2000;
        // This clock runs around the commit alone, leaving out the drawing of the row and the
        // writing of its cell. Nanoseconds are summed because one commit is too short to count in
        // milliseconds.
        QElapsedTimer c;
        qint64 speso = 0;
        for (int i = 0; i < n; ++i) {
            const int k = 1 + static_cast<int>(caso() % Capitoli);
            GrigliaCapitolo& righi = foglio.righi.lstQ[k];
            // The draw covers rows 1 to size - 2: with 12 rows, 1 to 10. A row holding a code is
            // not a measurement, so the loop below moves on to the next one that isn't.
            int r = 1 + static_cast<int>(caso() % (righi.size() - 2));
            while (RigoCodice(righi[r].Cella(0)))
                ++r;
            // The values run from 1.25 to 50.25; a remainder of 11 writes 12.25.
            righi[r].ImpostaCella(3, QString::number(1 + caso() % 50) + ".25");
            c.start();
            motore.ConfermaRigo(k, r);
            speso += c.nsecsElapsed();
        }
        conferma += speso / 1e6;
        conferme += n;

        // The edits against a recalculation from scratch.
        const double incrementale = ImportiComputo(1);
        motore.RicalcolaSub(0, false);
        if (std::abs(incrementale - ImportiComputo(1)) >= 0.005) {
            std::fprintf(stderr, "totali diversi: %.2f e %.2f\n", incrementale, ImportiComputo(1));
            return 1;
        }
        if (g == 0)
            std::printf("Importo dei lavori: %.2f prima, %.2f dopo le modifiche\n", prima, incrementale);
    }
    apertura /= giri;
    totali /= giri;
    ricalcolo /= giri;
    // Divided by the commits of all rounds, 3 x 2,000 = 6,000, and not by the rounds as the other
    // figures are.
    const double unaConferma = conferma / conferme;
    std::printf("Lavoro: %d capitoli, %d articoli, %d righi di misura\n", Capitoli, Articoli, Misure);
    std::printf("Apertura (lettura del computo e dei prezzi): %9.2f ms\n", apertura);
    std::printf("Totali all'apertura:                         %9.2f ms\n", totali);
    std::printf("Ricalcolo completo:                          %9.2f ms  (%.2f volte l'apertura; limite 3)\n", ricalcolo,
                ricalcolo / apertura);
    std::printf("Conferma di un rigo:                         %9.4f ms  (1/%.0f del ricalcolo; limite 1/1000)\n",
                unaConferma, ricalcolo / unaConferma);
    return 0;
}
