/*
 * Rebuilds paragraphs and averages blocks from rows already in a chapter grid: each is read into
 * one text or one set of values, then written back over the same range. The reader gets both
 * functions as callbacks in OpzioniLettura, so the rebuilding runs while a bill is loading.
 */
#include "worksheet/file/RighiVecchi.h"

#include "core/Vocabolario.h"
#include "worksheet/operazioni/TestoRighe.h"

#include <algorithm>

void AdattaParagrafo(GrigliaCapitolo& g, int primo, int ultimo)
{
    // Both bounds are inclusive, so ultimo can be at most size() - 1; row 0 is never accepted.
    if (primo < 1 || ultimo < primo || ultimo >= g.size())
        return;
    // The lines joined by one blank, as the paragraph editor joins them.
    QString testo;
    for (int i = primo; i <= ultimo; ++i) {
        QString linea = g.at(i).Testo(0);
        if (i == primo)
            linea.remove(Segno::SpazioFisso);
        if (i > primo)
            testo += QLatin1Char(' ');
        testo += linea;
    }
    while (testo.endsWith(QLatin1Char(' ')))
        testo.chop(1);
    RidistribuisceParagrafo(g, primo, ultimo, testo, static_cast<int>(testo.size()));
}

int DecimaliMedieLette(const DatiMedie& d)
{
    int decimali = 1;
    bool letti = false;
    for (int c = 1; c <= 3; ++c) {
        const QString& v = d.valoriLetti[c];
        if (v.isEmpty())
            continue;
        letti = true;
        // The later of the first point and the first comma counts as the decimal mark: "1.234,567"
        // gives index 5 of 9 characters, hence 3 decimals.
        const qsizetype punto = std::max(v.indexOf(QLatin1Char('.')), v.indexOf(QLatin1Char(',')));
        decimali = std::max(decimali, std::min(4, punto < 0 ? 2 : static_cast<int>(v.size() - punto - 1)));
    }
    return letti ? decimali : 2;
}

void AdattaMedie(GrigliaCapitolo& g, int primo, int ultimo)
{
    if (primo < 1 || ultimo < primo || ultimo >= g.size())
        return;
    const DatiMedie d = LeggeBloccoMedie(g, primo);
    const BloccoComposto b = ComponeBloccoMedie(d, DecimaliMedieLette(d));
    if (!b.errore.isEmpty())
        return;
    // The quantity the file holds stays on the block's last line, as the rows are rewritten
    // above it.
    const QString quantita = g.at(ultimo).Testo(7);
    // The rewritten block's last line comes from the return value, not from ultimo.
    const int fine = ScriveBloccoMedie(g, primo, ultimo, b);
    g[fine].ImpostaCella(7, quantita);
}

OpzioniLettura OpzioniLetturaFoglio()
{
    OpzioniLettura o;
    o.adattaParagrafo = AdattaParagrafo;
    o.adattaMedie = AdattaMedie;
    return o;
}
