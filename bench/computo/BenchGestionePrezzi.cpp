// The work's price management on the generated large work (99 chapters, 5,000 articles,
// 100,000 measurement rows): the grid's rows and its window filled, and the write-back of a
// tenth of its prices changed, each against a full recalculation of the bill, in one run.
//   cmake --build build-bench -j2 --target BenchGestionePrezzi && build-bench/bench/BenchGestionePrezzi

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "prices/finestre/frmGestPrezzi.h"
#include "worksheet/operazioni/GestionePrezziComputo.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Misure = 100000;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", Misure, Variante::Motore).computo;

    const int giri = 3;
    double ricalcolo = 0, righe = 0, finestra = 0, riscrittura = 0;
    int righeGriglia = 0;
    for (int g = 0; g < giri; ++g) {
        AzzeraStatoProgramma();
        SlotCorrente = 1;
        ContrattoLavoro.Gara = TipoGara::OffertaPrezziUnitari;
        DatiFoglio foglio;
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
        ImpostaDidascaliaComputo(1, computo);
        MotoreComputo motore(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore.CalcolaTotaliApertura();

        // The archive answers from memory: the cost measured is the bill's, not the disk's.
        const PrelievoArticolo preleva = [](const QString&, const QString&) {
            DatiArticolo d;
            d.unita = QStringLiteral("m3");
            d.prezzo = QStringLiteral("45.10");
            return d;
        };
        // The items refreshed once from their price list, so that the bill starts priced.
        ApplicaPrezziLavoro(motore, {}, preleva);

        QElapsedTimer t;
        t.start();
        motore.NuovoRicalcolo(0);
        ricalcolo += Ms(t);
        const double prima = ImportiComputo(1);

        Messaggi avvisi;
        const RegolePrezziLavoro regole = RegolePrezziDelLavoro(1, false);
        t.restart();
        GrigliaPrezziLavoro griglia = GrigliaGestionePrezziComputo(motore, cartella.path(), regole, avvisi);
        righe += Ms(t);
        righeGriglia = int(griglia.righe.size());

        {
            frmGestPrezzi f;
            ContestoGestionePrezzi contesto;
            t.restart();
            f.Carica(griglia, regole, contesto);
            finestra += Ms(t);
        }

        // A tenth of the project prices raised, then written back to the bill.
        TagliaChiaviTariffa(griglia);
        for (int r = 0; r < griglia.righe.size(); r += 10)
            ModificaCellaPrezzi(griglia.righe[r], ColonnaPrezzi::Progetto, QStringLiteral("50"), regole);
        t.restart();
        ApplicaPrezziLavoro(motore, ListaCorrettiDaGriglia(griglia, regole), preleva);
        riscrittura += Ms(t);
        if (g == 0)
            std::printf("Importo dei lavori: %.2f prima, %.2f dopo i prezzi cambiati\n", prima, ImportiComputo(1));
        if (ImportiComputo(1) <= prima) {
            std::fprintf(stderr, "i prezzi cambiati non hanno raggiunto il computo\n");
            return 1;
        }
    }
    ricalcolo /= giri;
    righe /= giri;
    finestra /= giri;
    riscrittura /= giri;
    std::printf("Lavoro: %d capitoli, %d righi di misura, %d righe nella griglia dei prezzi\n", Capitoli, Misure,
                righeGriglia);
    std::printf("Ricalcolo completo:                     %9.2f ms\n", ricalcolo);
    std::printf("Righe della griglia dal computo:        %9.2f ms  (%.3f del ricalcolo)\n", righe, righe / ricalcolo);
    std::printf("Griglia della finestra riempita:        %9.2f ms  (%.3f del ricalcolo)\n", finestra,
                finestra / ricalcolo);
    std::printf("Riscrittura nel computo (con ricalcolo): %8.2f ms  (%.2f volte il ricalcolo)\n", riscrittura,
                riscrittura / ricalcolo);
    return 0;
}
