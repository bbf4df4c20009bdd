// The summary window on the generated large work (99 chapters, 5,000 articles, 100,000
// measurement rows): the window filled against a full recalculation, a re-ordering and the
// grouping per article against that recalculation, and one page scrolled against the open of
// the bill, in one run.
//   cmake --build build-bench -j3 --target BenchRiepilogo && build-bench/bench/BenchRiepilogo

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "accounting/RiepilogoDelPosto.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cartella;
    const QString computo = Genera(cartella.path() + "/Grande_Vlm", 100000, Variante::Motore).computo;

    AzzeraStatoProgramma();
    ValutaLavoro = ValutaEuro;
    DecimaliImporti = 2;
    SlotCorrente = 1;
    PercorsoCorrente = computo;
    ImpostaDidascaliaComputo(1, computo);
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
    const double apertura = Migliore(3, [&] {
        foglio = DatiFoglio();
        QStringList messaggi;
        CaricaComputo(foglio, 1, computo, messaggi);
        motore = std::make_unique<MotoreComputo>(foglio, TabellaVociSlot(1), ContestoCalcolo::DalloStato(1));
        motore->CalcolaTotaliApertura();
    });
    const double ricalcolo = Migliore(3, [&] { motore->RicalcolaSub(0, false); });

    CollegamentiRiepilogo c;
    c.voceCorrente = TabellaVociSlot(1).Righe() / 2;
    c.capitoloCorrente = 50;
    std::unique_ptr<frmRiepiloghi> finestra;
    const double riempimento = Migliore(3, [&] {
        finestra.reset();
        finestra = std::make_unique<frmRiepiloghi>(IngressiDelComputo(foglio, *motore, TabellaVociSlot(1), 1),
                                                   QStringLiteral("computo"), c);
        finestra->resize(1280, 800);
        finestra->show();
        finestra->Griglia()->viewport()->repaint();
    });
    int k = 2;
    const double ordinamento = Migliore(6, [&] {
        finestra->Option1_Click(k);
        finestra->Griglia()->viewport()->repaint();
        k = k == 7 ? 2 : k + 1;
    });
    const double perArticoli = Migliore(1, [&] {
        finestra->Option1_Click(1);
        finestra->Griglia()->viewport()->repaint();
    });
    finestra->Option1_Click(0);
    QScrollBar* barra = finestra->Griglia()->verticalScrollBar();
    barra->setValue(0);
    const double pagina = Migliore(20, [&] {
        barra->setValue(barra->value() + barra->pageStep());
        finestra->Griglia()->viewport()->repaint();
    });

    std::printf("Lavoro: %d capitoli, %d articoli\n", Capitoli, TabellaVociSlot(1).Righe() - 1);
    std::printf("Apertura del computo:              %9.2f ms\n", apertura);
    std::printf("Ricalcolo completo:                %9.2f ms\n", ricalcolo);
    std::printf("Riepilogo riempito e mostrato:     %9.2f ms  (%.3f volte il ricalcolo; limite 1)\n", riempimento,
                riempimento / ricalcolo);
    std::printf("Riordino (per Unità ... per N.P.): %9.2f ms  (1/%.0f del ricalcolo; limite 1/10)\n", ordinamento,
                ricalcolo / ordinamento);
    std::printf("Raggruppamento per Articoli:       %9.2f ms  (1/%.0f del ricalcolo)\n", perArticoli,
                ricalcolo / perArticoli);
    std::printf("Una pagina scorsa:                 %9.3f ms  (1/%.0f dell'apertura; limite 1/100)\n", pagina,
                apertura / pagina);
    finestra.reset();
    return 0;
}
