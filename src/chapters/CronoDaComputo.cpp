/*
 * Rebuilds a schedule grouping from a bill, with one activity for each chapter. A first pass over
 * the items adds up the chapter totals and joins the item records; a second writes the rows in
 * chapter order. The grouping's existing first and last rows are kept around them, or created with
 * their fixed names.
 */
#include "chapters/CronoDaComputo.h"

#include "chapters/AssociazioneVoci.h"
#include "core/Importi.h"
#include "core/TabellaVoci.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"
#include "documents/TitoloCapitolo.h"

QString RecordVoceAssociata(int voce, int capitolo, const QString& articolo, double importo, const QString& testo,
                            const ValutaCrono& valuta)
{
    VoceAssociata v;
    v.numero = voce;
    v.capitolo = capitolo;
    v.articolo = articolo;
    // The amount is stored as text, formatted with the currency and decimals of the bill.
    v.importo = FormatN(importo, nMoneta(QString(), valuta.valutaLavoro, valuta.decimali));
    v.testo = testo;
    v.senzaSpazi = articolo;
    v.senzaSpazi.remove(QLatin1Char(' '));
    return v.Record();
}

void AttivitaDaCapitoli(GrigliaRaggruppamento& g, const QStringList& testate, const TabellaVoci& voci,
                        const ValutaCrono& valuta, const std::function<double(int)>& importoExtra)
{
    const int capitoli = int(testate.size());
    // One slot more than the chapters, so that the chapter number, which starts at 1, is the index
    // itself; slot 0 stays unused.
    QList<double> totali(capitoli + 1, 0.0);
    QStringList records(capitoli + 1);
    QList<bool> escluso(capitoli + 1, false);
    for (int k = 1; k <= capitoli; ++k)
        escluso[k] = CapitoloSpeciale(testate.at(k - 1), Parola::OneriSicurezza);
    for (int i = 1; i < voci.Righe(); ++i) {
        const int k = InteroCella(voci.VistaCella(i, ColCapitolo));
        // Items with a chapter number out of range, or in the safety chapter, add neither amount
        // nor record. The range test must come first, because it guards the index into escluso.
        if (k < 1 || k > capitoli || escluso.at(k))
            continue;
        double importo = NumeroCella(voci.VistaCella(i, ColImporto));
        if (importoExtra)
            importo += importoExtra(i);
        totali[k] += importo;
        records[k] += RecordVoceAssociata(i, k, voci.Cella(i, ColArticolo), importo, voci.Cella(i, ColTesto), valuta);
    }
    // Both rows are copied before the list is cleared. The last one is kept only if there are at
    // least two, otherwise a single row would come back as both opening and closing.
    QStringList prima = g.righe.isEmpty() ? QStringList() : g.righe.first();
    QStringList ultima = g.righe.size() < 2 ? QStringList() : g.righe.last();
    g.righe.clear();
    if (prima.isEmpty())
        g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    else
        g.righe << prima;
    // An excluded chapter still gets its row, with a zero total and no items, so the activities
    // stay in step with the chapter numbers.
    for (int k = 1; k <= capitoli; ++k) {
        QString testata = testate.at(k - 1);
        QString titolo, codice, resto, gruppo, sottogruppo;
        ScomponeTestataCapitolo(testata, 0, titolo, codice, resto);
        SeparaTitoloCapitolo(gruppo, sottogruppo, titolo);
        g.AggiungeRiga(titolo);
        // Righe() gives the row just added, so the amount and the records must be set before the
        // next one is appended.
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Importi,
                       Formatta(totali.at(k), QString(), valuta.valutaLavoro, valuta.decimali));
        g.ImpostaCella(g.Righe(), ColonnaGruppo::Articoli, records.at(k));
    }
    if (ultima.isEmpty())
        g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    else
        g.righe << ultima;
    g.AdattaColonne();
}
