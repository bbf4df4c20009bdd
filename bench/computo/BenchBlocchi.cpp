// A block of 50 articles cut from the start of the generated large work (99 chapters, 5,000
// articles, 100,000 measurement rows) and pasted back, against a full recalculation, in one run.
//   cmake --build build-bench -j3 --target BenchBlocchi && build-bench/bench/BenchBlocchi

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/operazioni/BloccoRighi.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Each round loads the same bill afresh, recalculates it, cuts a block from the top of chapter 1
// and pastes it back at row 1. The item count and the total taken before the cut are the reference
// the bill must match again after the paste. Times are summed over the rounds and printed as
// averages, not as the best round. A round that does not restore the bill ends the run with an
// error and no figures.
constexpr int Misure = 100000;
constexpr int Articoli = 50;

// The last row of the first n articles of chapter 1 (the chapter's last row but one when it
// holds fewer).
int FineArticoli(const GrigliaCapitolo& g, int n)
{
    // The count grows only on code rows, and the one that takes it past n opens the first article
    // outside the block. With n = 2 and code rows at 1, 4 and 8, row 8 brings it to 3 and the
    // result is 7.
    int codici = 0;
    for (int r = 1; r < g.size() - 1; ++r) {
        if (g.at(r).Tipo() == TipoRigo::Codice && ++codici > n)
            return r - 1;
    }
    return int(g.size()) - 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", Misure, Variante::Motore).computo;

    const int giri = 3;
    double ricalcolo = 0, taglia = 0, incolla = 0;
    int articoli = 0, righe = 0;
    for (int g = 0; g < giri; ++g) {
        // Cut and paste change the bill in memory, so state and sheet are rebuilt from the file to
        // give every round the same start.
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        DatiFoglio foglio;
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
        ImpostaDidascaliaComputo(1, computo);
        MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore.CalcolaTotaliApertura();
        const int voci = TabellaVociSlot(1).Righe();
        QElapsedTimer t;
        t.start();
        motore.RicalcolaSub(0, false);
        ricalcolo += Ms(t);
        const double totale = ImportiComputo(1);

        const int fine = FineArticoli(foglio.righi.lstQ.at(1), Articoli);
        // The block starts at row 1, so its last row is also its number of rows.
        righe = fine;
        t.restart();
        int n = 0;
        // Both copies of the block are made from rows 1 to fine while they are still in the sheet,
        // so they must come before EliminaBlocco; the time of the cut includes them.
        DepositoBlocchi().Aggiunge(MemorizzaBlocco(motore, 1, 1, fine, computo, n));
        ScriveBloccoAppunti(motore, 1, 1, fine, computo, TabellaVociBlocco());
        const EsitoEliminaBlocco via = EliminaBlocco(motore, 1, 1, fine);
        taglia += Ms(t);
        articoli = via.articoli;
        t.restart();
        const EsitoIncollaBlocco esito = IncollaBlocco(motore, 1, 1, TabellaVociBlocco(), computo);
        incolla += Ms(t);
        // The total may differ by 1% of its size, with a floor of 0.01 so that a total near zero
        // still has some tolerance: 250,000 allows 2,500, and 0.5 allows 0.01.
        if (!esito.rifiuto.isEmpty() || esito.articoli != via.articoli || TabellaVociSlot(1).Righe() != voci
            || std::abs(ImportiComputo(1) - totale) > 0.01 * std::max(1.0, std::abs(totale))) {
            std::fprintf(stderr, "taglia e incolla inattesi: %s (articoli %d/%d, voci %d/%d, importo %.2f/%.2f)\n",
                         qPrintable(esito.rifiuto), esito.articoli, via.articoli, TabellaVociSlot(1).Righe(), voci,
                         ImportiComputo(1), totale);
            return 1;
        }
    }
    ricalcolo /= giri;
    taglia /= giri;
    incolla /= giri;
    std::printf("Lavoro: %d capitoli, %d righi di misura\n", Capitoli, Misure);
    std::printf("Ricalcolo completo:                 %9.2f ms\n", ricalcolo);
    std::printf("Taglia %d articoli (%d righi):     %9.2f ms  (%.2f volte il ricalcolo)\n", articoli, righe, taglia,
                taglia / ricalcolo);
    std::printf("Incolla gli stessi al loro posto:   %9.2f ms  (%.2f volte il ricalcolo)\n", incolla,
                incolla / ricalcolo);
    std::printf("Taglia e incolla insieme:           %9.2f ms  (%.2f volte il ricalcolo)\n", taglia + incolla,
                (taglia + incolla) / ricalcolo);
    return 0;
}
