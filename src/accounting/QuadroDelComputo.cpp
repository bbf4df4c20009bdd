/*
 * Gathers from the open bill the figures and print data of the economic summary, and prepares the
 * save that writes the chosen options text into the bill's header. The save is returned as a
 * callable and runs later, when the summary asks for it. Without a bill the context holds just
 * currency and decimals, and the print data keep their defaults.
 */
#include "accounting/QuadroDelComputo.h"

#include "accounting/DatiGenerali.h"
#include "accounting/FileQuadro.h"
#include "accounting/OpzioniOneri.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "documents/DatiLavoro.h"
#include "worksheet/ComputoAperto.h"

#include <QPointer>

ContestoQuadro ContestoQuadroDelComputo(ComputoAperto* computo)
{
    ContestoQuadro c;
    c.valuta = ValutaLavoro;
    c.decimali = DecimaliImporti;
    if (!computo)
        return c;
    c.percorsoComputo = computo->Percorso();
    c.variante = TipoComputo(computo->Percorso()) == QLatin1String("variante");
    c.ribasso = DatiGenerali().RibassoContratto;
    MotoreComputo& motore = computo->Motore();
    const TotaliPannelli totali = motore.CalcolaTotaliSotto();
    c.importoLavori = ImportiComputo(computo->Slot());
    c.importoExtra = totali.extra;
    c.totaleCorpi = motore.LeggeSub();
    c.sicurezza = totali.sicurezza;
    c.manodopera = totali.manodopera;
    // The contract's increments count only when they apply to this bill.
    const FontiOneri fonti = FontiOneriDelComputo();
    // fonti.incrementi may be an empty callable, so it is tested before use; without increments
    // the two increased totals equal the plain ones.
    const bool incrementi = fonti.conIncrementi && fonti.incrementi;
    c.sicurezzaConIncrementi = incrementi ? fonti.incrementi(c.sicurezza) : c.sicurezza;
    c.manodoperaConIncrementi = incrementi ? fonti.incrementi(c.manodopera) : c.manodopera;
    TestiOpzioniDaTestata(computo->Dati().testata.TestoOpzioniSicurezza, c.testoSicurezza, c.testoManodopera);
    return c;
}

SalvaComputoQuadro SalvataggioQuadroDelComputo(ComputoAperto* computo)
{
    // The callable may outlive the bill: QPointer turns null when the bill is destroyed, and the
    // save then answers false without a message.
    QPointer<ComputoAperto> aperto(computo);
    return [aperto](const QString& testoOpzioni, Messaggi& messaggi) {
        if (!aperto)
            return false;
        aperto->Salvarigo(-1);
        QString& riga = aperto->Dati().testata.TestoOpzioniSicurezza;
        const QString prima = riga;
        riga = testoOpzioni;
        QString errore;
        if (aperto->Salva(&errore)) {
            StatiComputo(aperto->Slot()).Modificato = 0;
            return true;
        }
        // After a failed save the old text returns, so the bill in memory does not show options
        // that were not saved.
        riga = prima;
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    };
}

DatiStampaQuadro DatiStampaQuadroDelComputo(ComputoAperto* computo)
{
    DatiStampaQuadro d;
    if (!computo)
        return d;
    d.dataSal = computo->Dati().testata.DataSal;
    d.progetto = TipoComputo(computo->Percorso()) == QLatin1String("progetto");
    d.lavoro = DatiLavoroDelComputo(computo->Percorso());
    return d;
}
