/*
 * Collects what the summary needs from a bill: headings and chapter totals are copied at once,
 * while amounts, formatting and remainders are handed over as functions that compute when called.
 */
#include "accounting/RiepilogoDelPosto.h"

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "worksheet/ComputoAperto.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/SalPrecedenti.h"

IngressiRiepilogo IngressiDelComputo(ComputoAperto& computo)
{
    return IngressiDelComputo(computo.Dati(), computo.Motore(), computo.Voci(), computo.Slot());
}

IngressiRiepilogo IngressiDelComputo(const DatiFoglio& foglio, MotoreComputo& motore, TabellaVoci& voci, int slot)
{
    IngressiRiepilogo ing;
    // The result keeps this pointer, and resto below may hold a reference to the same table, so
    // voci must outlive the returned inputs.
    ing.voci = &voci;
    const int capitoli = foglio.righi.nSub();
    for (int k = 1; k <= capitoli; ++k) {
        // Chapter k lands at index k - 1 of both lists.
        ing.testate << foglio.Cella(k, 0, 0);
        double totale = ValNumero(motore.TotaleSub(k));
        ApplicaIncrementi(totale);
        ing.totali << totale;
    }
    ing.extra = [](int numero) { return ImportoExtra(numero, -1); };
    ing.formatta = [](double v) { return Formatta(v, QString(), ValutaLavoro, DecimaliImporti); };
    ing.netto = [](int voce, double lordo) {
        double importo = lordo;
        CalcolaImportoComputo(importo, -voce, 0, 0);
        return importo;
    };
    const QString tipo = TipoComputo(foglio.contesto.percorso);
    ing.progetto = tipo == QLatin1String("progetto");
    ing.sal = foglio.contesto.sal;
    ing.importoLavori = ImportiComputo(slot) + (ing.sal ? ImportiSalPrecedenti(slot, 0) : 0.0);
    // In other cases resto stays empty, and VerificaEccedenza then reports no excess.
    if (ing.sal && slot == 1)
        ing.resto = [&voci](const QString& chiave) {
            // The key arrives const; CalcolaResto is given a copy of its own.
            QString k = chiave;
            return CalcolaResto(voci, 0, k, FormatoQuantita).resto;
        };
    return ing;
}
