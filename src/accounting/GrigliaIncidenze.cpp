/*
 * Turns the grouping per article into rows that show each article's share of the works amount as a
 * number, a text and a bar. One pass reduces each group to its first row, which gives the
 * descriptive cells, and its last row, which gives the amount. QuotaIncidenza then works out the
 * share, and the rows are sorted by bar length, with equal bars left in grouping order.
 */
#include "accounting/GrigliaIncidenze.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"

#include <algorithm>

void QuotaIncidenza(double importo, double lavori, QString& percentuale, QString& barra, double& quota)
{
    percentuale.clear();
    barra.clear();
    quota = 0;
    // Written as a negation so that a NaN works amount leaves here too, with empty texts and a
    // zero share.
    if (!(lavori > 0))
        return;
    // 500 on 20000 gives 2.5, shown as "2,500" with 25 marks; a negative amount keeps its
    // percentage but gets no bar.
    quota = importo / lavori * 100.0;
    percentuale = FormatN(quota, QStringLiteral("0.000")).replace(QLatin1Char('.'), QLatin1Char(','));
    if (quota > 0)
        barra = QString(static_cast<qsizetype>(ArrotondaLontano(quota * 10.0)), QLatin1Char('|'));
}

QList<RigaIncidenza> RiempieGrigliaIncidenze(const VistaRiepilogo& vista, const GrigliaPerArticoli& griglia)
{
    QList<RigaIncidenza> righe;
    const IngressiRiepilogo& ing = vista.Ingressi();
    const TabellaVoci& v = *ing.voci;
    for (int r = 0; r < griglia.Righe();) {
        // An article: an item alone, or a group up to its total row.
        int fine = r;
        if (griglia.righe[static_cast<size_t>(r)].gruppo > 0)
            while (fine < griglia.Righe() && !griglia.righe[static_cast<size_t>(fine)].totale)
                ++fine;
        // A group without a total row runs the scan past the end; this brings it back to the last
        // row.
        fine = std::min(fine, griglia.Righe() - 1);
        const RigaPerArticoli& primo = griglia.righe[static_cast<size_t>(r)];
        const RigaPerArticoli& ultimo = griglia.righe[static_cast<size_t>(fine)];
        RigaIncidenza inc;
        inc.voce = vista.RigaVista(primo.riga).voce;
        inc.numero = v.Cella(inc.voce, ColNumero);
        inc.np = v.Cella(inc.voce, ColNuovoPrezzo).mid(2, 3);
        inc.articolo = SenzaFineGruppoArticolo(griglia.Testo(vista, r, ColArticolo));
        inc.unita = SenzaFineGruppoArticolo(griglia.Testo(vista, r, ColUnita));
        inc.quantita = ultimo.totale ? griglia.Testo(vista, fine, ColQuantita) : v.Cella(inc.voce, ColQuantita);
        inc.prezzo = vista.Testo(primo.riga, ColPrezzo).remove(Segno::SpazioFisso);
        inc.valoreImporto = ultimo.importo;
        const QString importo = ing.formatta ? ing.formatta(ultimo.importo) : QString::number(ultimo.importo);
        inc.importo = importo.rightJustified(16, QLatin1Char(' '));
        QuotaIncidenza(ultimo.importo, ing.importoLavori, inc.percentuale, inc.barra, inc.quota);
        righe << inc;
        r = fine + 1;
    }
    // The bars' text order, descending, is their length.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaIncidenza& a, const RigaIncidenza& b) { return a.barra.size() > b.barra.size(); });
    return righe;
}

QString FormatoGrigliaIncidenze()
{
    return QStringLiteral(">N. |^Np.|<Articolo    |<Un.Mis. |>Quantità |>P.Unitario |>Importo      |>%   "
                          "|<Rappresentazione grafica");
}
