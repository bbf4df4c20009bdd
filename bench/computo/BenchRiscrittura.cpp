// The bill rebuilt after a chapter swap in the generated large work (99 chapters, 5,000
// articles, 100,000 measurement rows) against a full recalculation, in one run.
//   cmake --build build-bench -j3 --target BenchRiscrittura && build-bench/bench/BenchRiscrittura

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/RiscriveComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// Divided by the default 20 rows per article this gives 5,000 articles, about 50 in each of the 99
// chapters. The same constant feeds the generator and the printed summary, so the two agree.
constexpr int Misure = 100000;

// The chapter table with chapters 1 and 2 swapped, titles and numbers kept.
QList<RigaTabellaCapitoli> Scambio(const DatiFoglio& foglio)
{
    QList<RigaTabellaCapitoli> tabella;
    for (int k = 1; k <= foglio.righi.nSub(); ++k) {
        QString testata = foglio.righi.lstQ.at(k).at(0).Testo(0), titolo, codice, resto;
        ScomponeTestataCapitolo(testata, 0, titolo, codice, resto);
        // Column 0 names the chapter whose content fills this position: row 1 takes chapter 2, row
        // 2 takes chapter 1, and the others point to themselves.
        const int sorgente = k == 1 ? 2 : (k == 2 ? 1 : k);
        tabella.append({QString::number(sorgente),
                        {},
                        {},
                        QStringLiteral("M"),
                        codice.mid(0, 2),
                        codice.mid(2, 2),
                        codice.mid(4, 2),
                        {},
                        titolo});
    }
    // Up to here the first two rows hold the title and number of their position, not of their
    // source. Swapping both columns makes them travel with the content: the first row ends as
    // source 2 with title and number of chapter 2. At least two chapters are needed.
    std::swap(tabella[0][8], tabella[1][8]);
    std::swap(tabella[0][6], tabella[1][6]);
    return tabella;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", Misure, Variante::Motore).computo;

    const int giri = 3;
    double ricalcolo = 0, riscrittura = 0;
    for (int g = 0; g < giri; ++g) {
        // The rewrite alters the sheet in memory, so each lap clears the program state and loads
        // the file again; otherwise the second lap would start from chapters already swapped.
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
        ImpostaDidascaliaComputo(1, computo);
        MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore.CalcolaTotaliApertura();
        // Row count of the price table before the swap, compared afterwards: moving chapters must
        // neither add nor lose entries.
        const int voci = TabellaVociSlot(1).Righe();
        QElapsedTimer t;
        t.start();
        motore.RicalcolaSub(0, false);
        ricalcolo += Ms(t);
        // The table is built before the timer restarts, so its cost stays out of the rewrite's
        // time.
        const QList<RigaTabellaCapitoli> tabella = Scambio(foglio);
        t.restart();
        const EsitoRiscrittura esito = RiscriveComputo(motore, tabella);
        riscrittura += Ms(t);
        // A rewrite that was refused, or that did not restructure the work, would give a
        // meaninglessly short time, so the run stops with an error.
        if (!esito.eseguita || !esito.ristrutturato || TabellaVociSlot(1).Righe() != voci) {
            std::fprintf(stderr, "riscrittura inattesa\n");
            return 1;
        }
    }
    ricalcolo /= giri;
    riscrittura /= giri;
    std::printf("Lavoro: %d capitoli, %d righi di misura\n", Capitoli, Misure);
    std::printf("Ricalcolo completo:                 %9.2f ms\n", ricalcolo);
    // The ratio is rewrite over recalculation: 2.00 means the swap takes twice as long as a full
    // recalculation.
    std::printf("Scambio dei capitoli 1 e 2:         %9.2f ms  (%.2f volte il ricalcolo)\n", riscrittura,
                riscrittura / ricalcolo);
    return 0;
}
