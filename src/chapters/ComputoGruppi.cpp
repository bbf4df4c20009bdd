/*
 * Takes from an open bill's engine the headers, totals and tied extra amounts that the grouping
 * windows read. Headers and totals are copied, but the item table is a pointer into the engine,
 * which must therefore outlive the result.
 */
#include "chapters/ComputoGruppi.h"

#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"

bool ComputoGruppi::CapitoloACorpo(int k) const
{
    return Testata(k).contains(Segno::Corpo);
}

bool ComputoGruppi::CapitoloOneri(int k) const
{
    // SalCorrente is global: it takes this bill's number for the CapitoloSpeciale call, and
    // ConservaValore holds the previous value until the function returns.
    ConservaValore<int> sal(SalCorrente);
    SalCorrente = numeroSal;
    return CapitoloSpeciale(Testata(k), Parola::OneriSicurezza);
}

double ExtraDellaVoce(const QString& importoExtra, int voce)
{
    const qsizetype n = importoExtra.indexOf(QStringLiteral("n°"));
    if (n < 0 || voce <= 0)
        return 0;
    // For "1.234,50 n°5/2" the link is "5/2" and the part before the slash is 5, so item 5 gets
    // 1234.50 and other items get 0.
    const QString legame = importoExtra.mid(n + 2);
    const qsizetype barra = legame.indexOf(QLatin1Char('/'));
    if (ValIntero(barra < 0 ? legame : legame.left(barra)) != voce)
        return 0;
    return ValNumero(CompattaLire(importoExtra.left(n)));
}

ComputoGruppi ComputoDaMotore(const MotoreComputo& motore)
{
    ComputoGruppi c;
    c.voci = &motore.voci;
    c.numeroSal = motore.ctx.numeroSal;
    c.valuta.valutaLavoro = motore.ctx.valuta;
    c.valuta.decimali = motore.ctx.decimaliImporti;
    c.percorso = motore.foglio.contesto.percorso;
    const int n = motore.foglio.righi.nSub();
    for (int k = 1; k <= n; ++k)
        c.testate << LeggeCella(motore.foglio.righi.lstQ.at(k).at(0), 0);
    const QString extra = ImportiExtra(motore.ctx.slot);
    // The text is captured by value, so the function can still be called after this local is gone.
    c.extraVoce = [extra](int voce) { return ExtraDellaVoce(extra, voce); };

    double lavori = 0;
    // CapitoloOneri reads c.testate and c.numeroSal, so both must be filled before this loop.
    for (int k = 1; k <= n; ++k)
        if (!c.CapitoloOneri(k))
            lavori += motore.foglio.TotaliCapitolo.value(k);
    {
        StatoDelComputo stato(motore.ctx, motore.foglio);
        lavori += ImportoExtra(-1, -1);
    }
    c.lavoriCorpo = motore.LeggeSub();
    c.lavoriMisura = lavori - c.lavoriCorpo;
    return c;
}
