/*
 * Gathers the figures of a payment certificate from the calculation engine, for a bill already in
 * an engine or for a statement loaded from its path. Both functions work through program-wide
 * variables, which they hand to ConservaValore objects before overwriting them.
 */
#include "accounting/TotaliMotore.h"

#include "core/ImportoNetto.h"
#include "core/NomiComputo.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/motore/SalPrecedenti.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <QFileInfo>

TotaliCertificato TotaliCertificatoDalMotore(MotoreComputo& motore)
{
    // The certificate carries the rebate whatever the totals bar shows.
    ConservaValore<bool> ribasso(ApplicaRibasso);
    ConservaValore<double> ultimoRibasso(UltimoRibasso), sicurezza(UltimaSicurezza), manodopera(UltimaManodopera);
    ApplicaRibasso = true;
    StatoDelComputo stato(motore.ctx, motore.foglio);
    const TotaliPannelli p = motore.CalcolaTotaliSotto();
    const int slot = motore.ctx.slot;

    TotaliCertificato t;
    // The extra amount joins gross and net alike, outside the rebate: gross 1000, net 900 and
    // extra 50 give 1050 and 950.
    t.lavori = p.lordo + p.extra;
    t.sicurezza = p.sicurezza;
    t.manodopera = p.manodopera;
    t.netto = p.netto + p.extra;
    if (motore.ctx.numeroSal > 1) {
        t.sicurezzaPrecedenti = ImportiSalPrecedenti(slot, 1) + ImportiSalPrecedenti(slot, 2);
        t.manodoperaPrecedenti = ImportiSalPrecedenti(slot, 3);
    }
    t.sicurezzaRaggruppata = OpzioniSicurezza(slot, 1);
    QString totale;
    LeggeOneriComputo(t.lavoriRiferimento, QStringLiteral("/"), totale);
    const bool offerta = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
    // A unit-price tender refers to entry 0; the others prefer entry 1 and fall back to entry 0
    // when that is empty.
    t.riferimento = ComputiRiferimento(slot, offerta ? 0 : 1);
    if (t.riferimento.isEmpty())
        t.riferimento = ComputiRiferimento(slot, 0);
    // CalcolaImportiRiferimento hands back safety and labour through these globals; zeroing them
    // first keeps the bill's own figures from passing for those of the reference.
    UltimaSicurezza = UltimaManodopera = 0;
    double lordo = 0, netto = 0;
    QString didascalia;
    CalcolaImportiRiferimento(lordo, netto, didascalia, QFileInfo(t.riferimento).fileName());
    t.sicurezzaBase = UltimaSicurezza;
    t.manodoperaBase = UltimaManodopera;
    return t;
}

bool TotaliCertificatoDelSal(const QString& percorso, int slot, TotaliCertificato& totali, QStringList& messaggi)
{
    ConservaValore<int> s(SlotCorrente);
    ConservaValore<QString> p(PercorsoCorrente);
    ConservaValore<int> n(SalCorrente);
    SlotCorrente = slot;
    PercorsoCorrente = percorso;
    SalCorrente = NumeroSal(percorso);
    // The slot's caption is put back by an explicit call at the end, so an early return added in
    // between would have to restore it as well.
    const QString didascalia = DidascaliaComputo(slot);
    ImpostaDidascaliaComputo(slot, percorso);
    const EsitoSalPrecedenti precedenti = LeggeSalPrecedenti(percorso, slot);
    messaggi += precedenti.messaggi;
    DatiFoglio foglio;
    const bool letto = CaricaComputo(foglio, slot, percorso, messaggi);
    // On a failed load totali keeps what the caller had in it.
    if (letto) {
        MotoreComputo motore(foglio, TabellaVociSlot(slot), ContestoCalcolo::DalloStato(slot));
        motore.CalcolaTotaliApertura();
        totali = TotaliCertificatoDalMotore(motore);
    }
    ImpostaDidascaliaComputo(slot, didascalia);
    return letto;
}
