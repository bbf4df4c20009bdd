/*
 * Gathers a bill's flags, decimals and chapter lists into one record. Header text and amount are
 * appended in the same pass, so position k − 1 of testate and of importi both belong to chapter k.
 */
#include "chapters/CapitoliComputo.h"

#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"

DatiTabellaCapitoli DatiDelComputo(const MotoreComputo& motore, bool soloSomme, bool soloLettura)
{
    DatiTabellaCapitoli dati;
    const DatiFoglio& foglio = motore.foglio;
    const int n = foglio.righi.nSub();
    dati.capitoloAttivo = foglio.CapitoloAttivo;
    dati.sal = motore.ctx.numeroSal > 0;
    dati.soloLettura = soloLettura;
    dati.soloSomme = soloSomme;
    dati.valuta = motore.ctx.valuta;
    dati.decimali = motore.ctx.decimaliImporti;
    ConservaValore<int> slot(SlotCorrente);
    // The slot is shared state: it must name this bill before the totals are asked for.
    SlotCorrente = motore.ctx.slot;
    for (int k = 1; k <= n; ++k) {
        dati.testate << LeggeCella(foglio.righi.lstQ.at(k).at(0), 0);
        double importo = ValNumero(motore.TotaleSub(k));
        int numeroFile = 0;
        ApplicaIncrementi(importo, numeroFile);
        dati.importi << importo;
    }
    return dati;
}
