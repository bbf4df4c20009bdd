/*
 * Turns the schedule's activity rows, interval tokens and workers into the figures of the summary
 * and of the amounts view. CalcolaResoconto reads the holder into a Resoconto, whose Tabella then
 * writes the grid texts; CalcolaUominiGiorno refreshes the man-days alone after the workers have
 * been edited. DistribuisceImporti goes its own way from the same tokens to an ImportiCrono, whose
 * Tabella needs the holder it was computed from. Exact values are carried through the sums, and
 * rounding happens on running totals so that shown figures still add up.
 */
#include "chapters/ResocontoCrono.h"

#include "chapters/Cronoprogramma.h"
#include "core/Importi.h"
#include "core/Numeri.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes the same currency and decimals as Mostra, so a value rounded here is the value its text
// shows.
double Arrotonda(double v, const ValutaCrono& valuta)
{
    return ArrotondaImporto(v, QString(), valuta.valutaLavoro, valuta.decimali);
}

QString Mostra(double v, const ValutaCrono& valuta)
{
    return Formatta(v, QString(), valuta.valutaLavoro, valuta.decimali);
}

} // namespace

QString MessaggioErroreResoconto()
{
    return QStringLiteral("Si è verificato un errore per mancanza di Importi o altro.\r\nControllare che i dati siano "
                          "stati inseriti correttamente.");
}

// The amount is parsed from the cell's text, so calculations start from the figure the user sees,
// with the decimals written there.
double ImportoAttivita(const GrigliaRaggruppamento& g, int riga)
{
    return ValNumero(CompattaLire(g.Cella(riga, ColonnaGruppo::Importi)));
}

// Three periods of a month in four parts are 3 × 30 / 4 = 22.5 days; with no parts set the result
// is 0 instead of a division by zero.
double GiorniPeriodi(int celle, int parti)
{
    return parti > 0 ? celle * 30.0 / parti : 0.0;
}

// Looks at the period cells, not at the tokens: a period counts as soon as one row has a non-blank
// cell in it, and the break keeps parallel activities from counting it twice. Three busy periods
// with four parts are 22.5 days and give 22.
int GiorniLavoro(const GrigliaRaggruppamento& g)
{
    if (g.PartiMese <= 0)
        return 0;
    qint64 periodi = 0;
    for (int k = 0; k < g.Periodi(); ++k) {
        const int c = ColonnaGruppo::PrimoPeriodo + k;
        for (int r = 1; r <= g.Righe(); ++r)
            if (!TrimSpazi(g.Cella(r, c)).isEmpty()) {
                ++periodi;
                break;
            }
    }
    return int(ArrotondaPari(double(periodi * 30) / g.PartiMese));
}

double UominiGiorno(int celle, int parti, const QString& lavoratori)
{
    if (parti <= 0)
        return 0;
    // Whole workers are multiplied before the integer division, so no binary fraction enters: 3
    // periods, 4 parts, 5 workers are 450 / 4 = 112. The bound keeps the conversion to qint64 in
    // range.
    const double uomini = ValNumero(lavoratori);
    if (uomini == std::floor(uomini) && std::fabs(uomini) < 1e9)
        return double((qint64(celle) * 30 * qint64(uomini)) / parti);
    // Fractional workers need floating point; the small addition keeps a product that falls a hair
    // below a whole number from losing a day. With 2.5 workers, 22.5 × 2.5 = 56.25 gives 56.
    return std::floor(GiorniPeriodi(celle, parti) * uomini + 1e-9);
}

QString TestoGiorni(double giorni)
{
    return QString::number(giorni, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TestoPercentuale(double percentuale)
{
    return FormatN(percentuale, QStringLiteral("0.00")).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TestoUominiGiorno(double uominiGiorno)
{
    return FormatN(uominiGiorno, QStringLiteral("0.00"));
}

// Stops at the first interval outside the period columns or running backwards. The result then
// holds just the rows before the faulty one, with the overall totals still 0, so a caller must not
// use it after false.
bool CalcolaResoconto(const GrigliaRaggruppamento& g, Resoconto& resoconto, Messaggi& messaggi)
{
    resoconto = Resoconto();
    resoconto.parti = g.PartiMese;
    for (int r = 1; r <= g.Righe(); ++r) {
        RigaResoconto riga;
        riga.attivita = g.Cella(r, ColonnaGruppo::Descrizione);
        riga.importo = g.Cella(r, ColonnaGruppo::Importi);
        riga.valoreImporto = ImportoAttivita(g, r);
        riga.lavoratori = g.Lavoratori(r);
        for (const IntervalloCrono& i : LeggeIntervalli(g.Cella(r, ColonnaGruppo::Dati))) {
            if (i.prima < ColonnaGruppo::PrimoPeriodo || i.ultima >= g.Colonne() || i.ultima < i.prima) {
                messaggi.append({TipoMessaggio::Errore, MessaggioErroreResoconto()});
                return false;
            }
            IntervalloResoconto ir;
            ir.celle = i.Celle();
            ir.giorni = GiorniPeriodi(ir.celle, g.PartiMese);
            ir.percentuale = i.percentuale;
            // An activity of 2000 with an interval of 25 percent has a partial amount of 500; the
            // value stays unrounded until Tabella shows it.
            ir.parziale = riga.valoreImporto * i.percentuale / 100.0;
            riga.celle += ir.celle;
            riga.giorni += ir.giorni;
            riga.percentuale += ir.percentuale;
            riga.intervalli << ir;
        }
        resoconto.intervalliMassimi = std::max(resoconto.intervalliMassimi, int(riga.intervalli.size()));
        resoconto.righe << riga;
    }
    resoconto.giorniLavoro = GiorniLavoro(g);
    // Man-days come from the row's total of periods, so the fraction is dropped once per row and
    // not once per interval.
    for (RigaResoconto& riga : resoconto.righe)
        riga.uominiGiorno = UominiGiorno(riga.celle, g.PartiMese, riga.lavoratori);
    for (const RigaResoconto& riga : std::as_const(resoconto.righe))
        resoconto.totaleUominiGiorno += riga.uominiGiorno;
    return true;
}

// Relies on the periods and parts stored by CalcolaResoconto, and on row r of the summary still
// being row r + 1 of the holder. If the schedule has changed since, CalcolaResoconto must run
// first.
void CalcolaUominiGiorno(Resoconto& resoconto, GrigliaRaggruppamento& g)
{
    resoconto.totaleUominiGiorno = 0;
    for (qsizetype r = 0; r < resoconto.righe.size(); ++r) {
        RigaResoconto& riga = resoconto.righe[r];
        g.ImpostaLavoratori(int(r) + 1, riga.lavoratori);
        riga.uominiGiorno = UominiGiorno(riga.celle, resoconto.parti, riga.lavoratori);
        resoconto.totaleUominiGiorno += riga.uominiGiorno;
    }
}

QString Resoconto::Formato() const
{
    QString f = QStringLiteral("<Descrizione dell'Attività|>Importi|^Tot %   |^Tot Giorni|^Lavoratori|UominiGiorno");
    // Must give as many columns as Tabella fills: six fixed ones and three for each interval
    // group, so two intervals at most make twelve.
    for (int l = 0; l < std::max(1, intervalliMassimi); ++l)
        f += QStringLiteral("|^Giorni |^%          |>Parziali          ");
    return f;
}

QList<QStringList> Resoconto::Tabella(const ValutaCrono& valuta) const
{
    const int colonne = 6 + 3 * std::max(1, intervalliMassimi);
    QList<QStringList> tabella;
    for (const RigaResoconto& r : righe) {
        QStringList celle(colonne);
        celle[0] = r.attivita;
        celle[1] = r.importo;
        celle[2] = TestoPercentuale(r.percentuale);
        celle[3] = TestoGiorni(r.giorni);
        celle[4] = r.lavoratori;
        celle[5] = TestoUominiGiorno(r.uominiGiorno);
        for (qsizetype l = 0; l < r.intervalli.size(); ++l) {
            const IntervalloResoconto& i = r.intervalli.at(l);
            celle[3 * l + 6] = TestoGiorni(i.giorni);
            celle[3 * l + 7] = TestoPercentuale(i.percentuale);
            celle[3 * l + 8] = Mostra(i.parziale, valuta);
        }
        tabella << celle;
    }
    QStringList totale(colonne);
    totale[0] = TitoloTotaleResoconto;
    // The overall days of the works, not the sum of the column above, since activities may
    // overlap.
    totale[3] = QString::number(giorniLavoro);
    totale[5] = TestoUominiGiorno(totaleUominiGiorno);
    tabella << totale;
    return tabella;
}

ImportiCrono DistribuisceImporti(const GrigliaRaggruppamento& g, const ValutaCrono& valuta)
{
    ImportiCrono importi;
    const int periodi = g.Periodi();
    importi.periodi = periodi;
    importi.parziali = QList<double>(periodi, 0.0);
    for (int r = 1; r <= g.Righe(); ++r) {
        QList<double> celle(periodi, 0.0);
        const double importo = ImportoAttivita(g, r);
        for (const IntervalloCrono& i : LeggeIntervalli(g.Cella(r, ColonnaGruppo::Dati))) {
            if (i.Celle() <= 0)
                continue;
            // An interval's share is spread evenly over its periods: 40 percent of 1000 over four
            // periods puts 100 in each. Unlike CalcolaResoconto, columns outside the grid are
            // skipped here without a message.
            const double perCella = i.percentuale / i.Celle() * importo / 100.0;
            for (int c = std::max(i.prima, ColonnaGruppo::PrimoPeriodo); c <= i.ultima && c < g.Colonne(); ++c)
                celle[c - ColonnaGruppo::PrimoPeriodo] += perCella;
        }
        // Each period shows the step of the row's rounded running sum.
        QList<double> mostrate(periodi, 0.0);
        // For 100 spread over three periods the running sum rounds to 33.33, 66.67 and 100.00, so
        // the cells show 33.33, 33.34 and 33.33 and still make 100. The second rounding clears the
        // binary residue of the subtraction.
        double cumulato = 0, mostratoPrima = 0;
        for (int k = 0; k < periodi; ++k) {
            if (celle.at(k) == 0)
                continue;
            cumulato += celle.at(k);
            const double mostrato = Arrotonda(cumulato, valuta);
            mostrate[k] = Arrotonda(mostrato - mostratoPrima, valuta);
            mostratoPrima = mostrato;
            importi.parziali[k] += celle.at(k);
        }
        importi.celle << celle;
        importi.celleArrotondate << mostrate;
    }
    // Totals are stepped from the exact sums, not from the shown cells. Two activities of 100 over
    // three periods each show 33.33 in the first one, while its partial total is 66.67.
    double progressivo = 0, mostratoPrima = 0;
    for (int k = 0; k < periodi; ++k) {
        progressivo += importi.parziali.at(k);
        importi.progressivi << progressivo;
        const double mostrato = Arrotonda(progressivo, valuta);
        importi.progressiviMostrati << mostrato;
        importi.parzialiMostrati << Arrotonda(mostrato - mostratoPrima, valuta);
        mostratoPrima = mostrato;
    }
    return importi;
}

QList<QStringList> ImportiCrono::Tabella(const GrigliaRaggruppamento& g, const ValutaCrono& valuta) const
{
    QList<QStringList> tabella;
    const int colonne = ColonnaGruppo::PrimoPeriodo + periodi;
    for (int r = 1; r <= g.Righe(); ++r) {
        QStringList riga(colonne);
        for (int c = 0; c < ColonnaGruppo::PrimoPeriodo; ++c)
            riga[c] = g.Cella(r, c);
        // Indexed by the holder's row, so the holder must have no more rows than when the amounts
        // were distributed.
        const QList<double>& mostrate = celleArrotondate.at(r - 1);
        for (int k = 0; k < periodi; ++k)
            riga[ColonnaGruppo::PrimoPeriodo + k] = Mostra(mostrate.at(k), valuta);
        tabella << riga;
    }
    QStringList rigaParziali(colonne), rigaProgressivi(colonne);
    rigaParziali[0] = TitoloTotaliParziali;
    rigaProgressivi[0] = TitoloTotaliProgressivi;
    for (int k = 0; k < periodi; ++k) {
        rigaParziali[ColonnaGruppo::PrimoPeriodo + k] = Mostra(parzialiMostrati.at(k), valuta);
        rigaProgressivi[ColonnaGruppo::PrimoPeriodo + k] = Mostra(progressiviMostrati.at(k), valuta);
    }
    tabella << rigaParziali << rigaProgressivi;
    return tabella;
}
