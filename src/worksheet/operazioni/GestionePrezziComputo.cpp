/*
 * Connects the work's price grid with the price lists and the program-wide settings.
 * FontiPrezziDelLavoro and RegolePrezziDelLavoro wrap lookups that depend on TariffaCorrente and
 * SlotCorrente into callbacks taking the tariff as an argument. GrigliaGestionePrezziComputo
 * builds the grid from them, ApplicaCorretti applies a list of corrected prices to the engine, and
 * AggiornaPrezziLavoro runs both in that order. Messages from price lookups gather in the caller's
 * list without repeats.
 */
#include "worksheet/operazioni/GestionePrezziComputo.h"

#include "core/Numeri.h"
#include "core/Importi.h"
#include "core/Vocabolario.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/motore/MotoreComputo.h"

#include <algorithm>

namespace {

// The currency of a price list as the bill of slot reads it.
QString ValutaTariffa(int slot, const QString& tariffa)
{
    // ValutaPrezzario is given no tariff or slot, so both reach it through the globals. The two
    // ConservaValore objects are built first, while the globals still hold the caller's values;
    // the callbacks below follow the same order.
    ConservaValore<QString> t(TariffaCorrente);
    ConservaValore<int> s(SlotCorrente);
    TariffaCorrente = tariffa;
    SlotCorrente = slot;
    QString valuta;
    ValutaPrezzario(valuta);
    return valuta;
}

// The archive of what is read many times: each message once.
void Raccoglie(Messaggi& raccolti, const Messaggi& nuovi)
{
    // Only the text is compared, so a message of another type with the same text is dropped as
    // well. Repeats within nuovi are caught too, since raccolti grows during the loop.
    for (const auto& m : nuovi) {
        if (std::none_of(raccolti.begin(), raccolti.end(), [&m](const auto& r) { return r.testo == m.testo; }))
            raccolti.append(m);
    }
}

// Two characters replace two, so the text keeps its length and later positions do not shift; a
// lone line feed is left as it is.
QString ConAcapi(QString testo)
{
    return testo.replace(QStringLiteral("\r\n"), QString(2, Segno::AcapoTesto));
}

} // namespace

// The preleva callback holds messaggi by reference, so the list must outlive the returned object;
// slot is captured by value.
FontiPrezziLavoro FontiPrezziDelLavoro(int slot, Messaggi& messaggi)
{
    FontiPrezziLavoro f;
    f.preleva = [&messaggi](const QString& tariffa, const QString& codice, ArticoloArchivio& a) {
        Messaggi letti;
        const DatiArticolo d = PrelevaDaiPrezzari(tariffa, codice, letti);
        Raccoglie(messaggi, letti);
        // An article not found leaves a untouched, but its messages have already been collected.
        if (!d.Trovato())
            return false;
        a.unita = d.unita;
        a.prezzo = d.prezzo;
        a.prezzoContratto = d.contratto;
        a.testo = ConAcapi(d.esteso);
        a.testoRidotto = ConAcapi(d.ridotto);
        IncidenzeVoce(d.incidenze, a.manodopera, a.sicurezza);
        return true;
    };
    f.valuta = [slot](const QString& tariffa) { return ValutaTariffa(slot, tariffa); };
    f.incremento = [slot](const QString& tariffa) {
        ConservaValore<QString> t(TariffaCorrente);
        ConservaValore<int> s(SlotCorrente);
        TariffaCorrente = tariffa;
        SlotCorrente = slot;
        double incremento = 1, fattore = 0;
        FattoreValuta(incremento, false, fattore);
        // A zero comes back as 1.0, so the caller never receives 0 as the increment; fattore is
        // discarded.
        return incremento == 0 ? 1.0 : incremento;
    };
    f.conIncidenze = [slot](const QString& tariffa) {
        ConservaValore<QString> t(TariffaCorrente);
        ConservaValore<int> s(SlotCorrente);
        TariffaCorrente = tariffa;
        SlotCorrente = slot;
        return TariffaConIncidenze(false);
    };
    return f;
}

RegolePrezziLavoro RegolePrezziDelLavoro(int slot, bool bloccata)
{
    RegolePrezziLavoro r;
    // The options are read from the globals now, whereas adegua and valuta consult them each time
    // they are called.
    r.opzioni.valutaLavoro = ValutaLavoro.isEmpty() ? ValutaEuro : ValutaLavoro;
    r.opzioni.decimaliImporti = DecimaliImporti;
    r.opzioni.offertaPrezziUnitari = ContrattoLavoro.Gara == TipoGara::OffertaPrezziUnitari;
    r.opzioni.ribasso = ContrattoLavoro.DidascaliaRibasso;
    r.opzioni.bloccata = bloccata;
    r.adegua = [slot](const QString& tariffa, double prezzo) {
        ConservaValore<QString> t(TariffaCorrente);
        ConservaValore<int> s(SlotCorrente);
        TariffaCorrente = tariffa;
        SlotCorrente = slot;
        // AdeguaPrezzoTariffa works on text, so 12.5 goes in as "12.5000000000". If the text comes
        // back empty, the price is returned unchanged.
        QString testo = QString::number(prezzo, 'f', 10);
        AdeguaPrezzoTariffa(testo, 0);
        return testo.isEmpty() ? prezzo : ValNumero(testo);
    };
    r.valuta = [slot](const QString& tariffa) { return ValutaTariffa(slot, tariffa); };
    return r;
}

GrigliaPrezziLavoro GrigliaGestionePrezziComputo(const MotoreComputo& m, const QString& cartellaLavoro,
                                                 const RegolePrezziLavoro& regole, Messaggi& messaggi)
{
    const QString interni = TrovaPercorso(UnisciPercorso(cartellaLavoro, QStringLiteral("0_In1")));
    QString testoInterni;
    // An empty path is no error: the grid is built without the internal text. When reading fails,
    // the error is reported and the grid is still built, with the file counted as present.
    if (!interni.isEmpty()) {
        QString errore;
        if (!LeggeTestoRicco(interni, testoInterni, &errore))
            messaggi.append({TipoMessaggio::Errore, errore});
    }
    return RigheGestionePrezzi(m.voci, ListaCorretti(m.ctx.slot), !interni.isEmpty(), testoInterni,
                               FontiPrezziDelLavoro(m.ctx.slot, messaggi), regole.opzioni);
}

void ApplicaCorretti(MotoreComputo& m, const QStringList& corretti, Messaggi& messaggi)
{
    // The result goes back even when the article was not found, so ApplicaPrezziLavoro receives
    // that case too.
    ApplicaPrezziLavoro(m, corretti, [&messaggi](const QString& tariffa, const QString& codice) {
        Messaggi letti;
        DatiArticolo d = PrelevaDaiPrezzari(tariffa, codice, letti);
        Raccoglie(messaggi, letti);
        return d;
    });
}

void AggiornaPrezziLavoro(MotoreComputo& m, const QString& cartellaLavoro, Messaggi& messaggi)
{
    const RegolePrezziLavoro regole = RegolePrezziDelLavoro(m.ctx.slot, false);
    const GrigliaPrezziLavoro griglia = GrigliaGestionePrezziComputo(m, cartellaLavoro, regole, messaggi);
    // An empty grid ends the update before anything is applied to the engine.
    if (griglia.righe.isEmpty())
        return;
    // The tariff keys are cut in a copy, and before ListaCorrettiDaGriglia runs, so the list
    // handed to ApplicaCorretti is drawn from the cut keys.
    GrigliaPrezziLavoro tagliata = griglia;
    TagliaChiaviTariffa(tagliata);
    ApplicaCorretti(m, ListaCorrettiDaGriglia(tagliata, regole), messaggi);
}
