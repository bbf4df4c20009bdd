/*
 * Prices an item that is a percentage of another article through the engine, and takes the price
 * and unit trailer off such an item's text.
 */
#include "accounting/PrezzoRiferimento.h"

#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/MotoreComputo.h"

PrezzoDiRiferimentoVoce CalcolaPrezzoDiRiferimento(MotoreComputo& motore, const TabellaVoci& voci, int riga,
                                                   double percentuale)
{
    const MotoreComputo::PrezzoRiferimento p = motore.PrezzoDiRiferimento(
        voci.Cella(riga, ColTariffa), voci.Cella(riga, ColArticolo), voci.Cella(riga, ColRiferimento), percentuale);
    PrezzoDiRiferimentoVoce v;
    v.trovato = p.trovato;
    v.valore = p.valore;
    v.unita = p.unita;
    // codice is filled for a corrected price alone; in the other cases it keeps its empty default.
    if (p.corretto)
        v.codice = p.codice;
    return v;
}

void SeparaRiferimento(QString& testo, QString& valore, QString& unita)
{
    const QString doppio(2, Segno::AcapoTesto);
    const qsizetype p = testo.indexOf(doppio);
    if (p < 0)
        return;
    const QString coda = testo.mid(p + 2);
    testo.truncate(p);
    const qsizetype barra = coda.indexOf(QLatin1Char('/'));
    // After the two marks "12,50/m/h" gives valore "12,50" and unita "m/h".
    valore = barra < 0 ? coda : coda.left(barra);
    unita = barra < 0 ? QString() : coda.mid(barra + 1);
}
