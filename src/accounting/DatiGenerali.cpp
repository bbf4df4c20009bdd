/*
 * Keeps one contract record in memory with the folder of its work, and moves its values between
 * the file on disk and the program's global settings. A reading parses the file into a copy,
 * stores it through ImpostaDatiGenerali, which also sets the globals, then rebuilds the list of
 * statements. A writing goes the other way: globals are merged into a copy, the copy is written
 * and read back, and it replaces the record only if it belongs to the same work.
 */
#include "accounting/DatiGenerali.h"

#include "accounting/ListaSal.h"
#include "core/Cartelle.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/UtilitaTesto.h"
#include "mainwindow/AvvioChiusura.h"

#include <QFileInfo>

namespace {

struct StatoDatiGenerali {
    DatiGeneraliLavoro dati;
    QString cartella;
    bool salta = false; // the next LeggeDatiGenerali does nothing
};
StatoDatiGenerali Stato;

void AzzeraDatiGenerali()
{
    Stato = StatoDatiGenerali();
}

// An explicit folder wins, then that of the current bill; the record's own folder serves only
// while the bill has no path.
QString CartellaDi(const QString& cartella)
{
    if (!cartella.isEmpty())
        return cartella;
    const QString percorso = PercorsoComputo();
    return percorso.isEmpty() ? Stato.cartella : CartellaDelPercorso(percorso);
}

// The values the program keeps outside the record, into it.
void DalProgramma(DatiGeneraliLavoro& d)
{
    if (SlotCorrente > 0 && !TrimSpazi(ComputiRiferimento(SlotCorrente, 0)).isEmpty())
        d.ProgettoRiferimento = ComputiRiferimento(SlotCorrente, 0);
    d.DataUltimazione = DataUltimazione;
    // Outside 2 to 5 the record keeps its own number: with 7 in the program and 3 in the record, 3
    // is written.
    if (DecimaliImporti >= 2 && DecimaliImporti <= 5)
        d.DecimaliImporti = DecimaliImporti;
    if (!ValutaLavoro.isEmpty())
        d.Valuta = ValutaLavoro == QLatin1String("Lire") ? ValutaLavoro : ValutaEuro;
    d.FormulaPrezzo = FormulaPrezzo == 1;
}

} // namespace

VELMIRAN_AZZERA_CON(AzzeraDatiGenerali)

DatiGeneraliLavoro& DatiGenerali()
{
    return Stato.dati;
}

QString CartellaDatiGenerali()
{
    return Stato.cartella;
}

QString MessaggioDatiDanneggiati(const QString& dettaglio)
{
    QString m = MessaggioDatiGeneraliDanneggiati();
    m += QStringLiteral("\nIl Computo viene comunque caricato ma sarà necessario ridigitare i dati persi, attivando "
                        "la procedura \"DatiGenerali\".");
    m += QStringLiteral("\nIl file resta com'è finché i dati non vengono salvati.");
    // The first line of the detail repeats the general message already placed in m, so only what
    // follows it is added, such as "Mancano gli incrementi."
    const QString altro = dettaglio.section(QLatin1Char('\n'), 1);
    if (!altro.isEmpty())
        m += QLatin1Char('\n') + altro;
    return m;
}

void ImpostaDatiGenerali(const DatiGeneraliLavoro& dati, const QString& cartella)
{
    Stato.dati = dati;
    if (!cartella.isEmpty())
        Stato.cartella = cartella;
    ContrattoLavoro = ContrattoDaDati(dati);
    if (SlotCorrente > 0)
        ComputiRiferimento(SlotCorrente, 0) = dati.ProgettoRiferimento;
    DataUltimazione = dati.DataUltimazione;
    DecimaliImporti = dati.DecimaliImporti;
    ValutaLavoro = dati.Valuta;
    FormulaPrezzo = dati.FormulaPrezzo ? 1 : 0;
    ProfessionistiLavoro() = dati.professionisti;
}

ElencoSal RicaricaListaSal()
{
    // Folder and currency come from the record, so this must run after ImpostaDatiGenerali has
    // stored them.
    const ElencoSal e = CaricaListaSal(Stato.cartella, Stato.dati.Valuta);
    Stato.dati.ListaSal = e.righe;
    return e;
}

bool LeggeDatiGenerali(const QString& argomento, Messaggi& messaggi, const QString& cartella)
{
    const QString c = CartellaDi(cartella);
    // The skip spares only a second read of the same work: another work is always read.
    if (Stato.salta) {
        // The skip is used up even when the folder differs, so it can't suppress a later call.
        Stato.salta = false;
        if (c == Stato.cartella)
            return true;
    }
    if (argomento == QLatin1String("/"))
        Stato.salta = true;
    if (c.isEmpty())
        return true;
    if (c != Stato.cartella) {
        // Another work: its record starts from the initial values.
        Stato.dati = DatiGeneraliLavoro();
        Stato.cartella = c;
    }
    bool riuscito = true;
    if (TrovaPercorso(UnisciPercorso(c, NomeFileDatiGenerali)).isEmpty()) {
        DatiGeneraliLavoro nuovo = Stato.dati;
        // With either flag set, RigaImpostazioni would copy the tariff increments of the old lines
        // into the new file.
        nuovo.letto = nuovo.danneggiato = false;
        Stato.dati = nuovo;
        riuscito = ScriveDatiGenerali(c, messaggi);
    }
    DatiGeneraliLavoro letto = Stato.dati;
    QString errore;
    // Searched again because the writing above may just have created the file.
    const QString file = TrovaPercorso(UnisciPercorso(c, NomeFileDatiGenerali));
    QStringList righe;
    if (!file.isEmpty()) {
        if (!LeggeRigheFile(file, righe, &errore)) {
            // Marked damaged, the record can't overwrite the unreadable file unless replacement is
            // requested.
            letto.danneggiato = true;
            letto.letto = false;
            messaggi.append({TipoMessaggio::Errore, errore});
            riuscito = false;
        } else if (!LeggeDatiGeneraliDaRighe(righe, letto, &errore)) {
            messaggi.append({TipoMessaggio::Errore, MessaggioDatiDanneggiati(errore)});
            riuscito = false;
        }
    }
    // The logo is used only while both of its files are in the program folder.
    if (letto.MarcaLogoUtente && !LeggeLogoUtente().presente)
        letto.MarcaLogoUtente = false;
    // Done after a failed reading too, so the fields read before the damage still reach the
    // program.
    ImpostaDatiGenerali(letto, c);
    RicaricaListaSal();
    return riuscito;
}

bool ScriveDatiGenerali(const QString& cartella, Messaggi& messaggi, bool sostituisceDanneggiato)
{
    const QString c = cartella.isEmpty() ? CartellaDi(QString()) : cartella;
    // Working on a copy leaves the record untouched if the writing fails.
    DatiGeneraliLavoro d = Stato.dati;
    DalProgramma(d);
    const QString percorso = TrovaPercorso(UnisciPercorso(c, NomeFileDatiGenerali));
    if (percorso.isEmpty()) {
        const LogoUtente logo = LeggeLogoUtente();
        if (logo.presente) {
            d.MarcaLogoUtente = true;
            d.Ente[0] = logo.righe.value(0);
            d.Ente[1] = logo.righe.value(1);
        }
    } else if (d.letto) {
        // The tariffs write their increments into line 6 themselves: take them as the file has them.
        DatiGeneraliLavoro suDisco;
        if (LeggeFileDatiGenerali(c, suDisco) && suDisco.letto) {
            // Lines and positions must change together: RigaImpostazioni takes the line before
            // inizioProfessionisti and keeps it from its first comma, so "2Lire,5,3" contributes
            // ",5,3".
            d.righe = suDisco.righe;
            d.primaRigaResto = suDisco.primaRigaResto;
            d.inizioProfessionisti = suDisco.inizioProfessionisti;
            d.fineProfessionisti = suDisco.fineProfessionisti;
        }
    }
    QString errore;
    if (!ScriveFileDatiGenerali(c, d, &errore, sostituisceDanneggiato)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    // What is now on disk is a good reading of it.
    d.letto = true;
    d.danneggiato = false;
    // Brings lines and positions in step with the new file, but resets the whole of d first; hence
    // the certificate and the statements are restored from memory below.
    LeggeFileDatiGenerali(c, d);
    d.certificato = Stato.dati.certificato;
    d.ListaSal = Stato.dati.ListaSal;
    // Writing to another work's folder leaves the record in memory alone; with no folder set yet,
    // the one written to is adopted.
    if (c == Stato.cartella || Stato.cartella.isEmpty()) {
        Stato.dati = d;
        Stato.cartella = c;
    }
    return true;
}
