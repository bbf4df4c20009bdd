#pragma once
// What the schedule's views compute from the holder without touching it: the summary (days,
// percentages and partial amounts of each interval, workers and man-days of each activity,
// overall days of the works) and the amounts of every period with their partial and
// progressive totals. A month counts 30 days, so a period lasts 30 / PartiMese days.

#include "chapters/Raggruppamenti.h"

#include <QList>
#include <QString>
#include <QStringList>

// The currency the amounts are shown in: the work's, never changed by the schedule.
struct ValutaCrono {
    QString valutaLavoro = QStringLiteral("Euro");
    int decimali = 2;
};

struct IntervalloResoconto {
    int celle = 0;
    double giorni = 0;
    double percentuale = 0;
    double parziale = 0; // the activity's amount × percentuale / 100
};

struct RigaResoconto {
    QString attivita;
    QString importo; // as the holder shows it
    double valoreImporto = 0;
    QList<IntervalloResoconto> intervalli;
    int celle = 0; // of all its intervals
    double giorni = 0;
    double percentuale = 0;
    QString lavoratori;
    double uominiGiorno = 0;
};

struct Resoconto {
    int parti = 0;
    QList<RigaResoconto> righe;
    int giorniLavoro = 0; // overall days of the works
    double totaleUominiGiorno = 0;
    int intervalliMassimi = 1; // groups of interval columns of the summary grid

    // The summary grid's column format: captions led by their alignment ("<", ">", "^").
    QString Formato() const;
    // The summary grid's rows under the header: one per activity, then the total row.
    QList<QStringList> Tabella(const ValutaCrono& valuta) const;
};

inline const QString TitoloTotaleResoconto = QStringLiteral("TOTALE  Giorni / Uomini Giorno");
inline const QString TitoloTotaliParziali = QStringLiteral("T O T A L I   P A R Z I A L I");
inline const QString TitoloTotaliProgressivi = QStringLiteral("T O T A L I    P R O G R E S S I V I");
QString MessaggioErroreResoconto();

// The amount of an activity row as a number (its shown text read back).
double ImportoAttivita(const GrigliaRaggruppamento& griglia, int riga);
// Days of c periods of a month in parti parts.
double GiorniPeriodi(int celle, int parti);
// Overall days of the works: the periods in which some activity runs, counted once, times
// 30 / PartiMese, rounded half to even.
int GiorniLavoro(const GrigliaRaggruppamento& griglia);
// Whole man-days of c periods with the workers given: Int(days × workers), exact.
double UominiGiorno(int celle, int parti, const QString& lavoratori);

// The summary of every activity row. False, with the message, when a row's tokens do not fit
// its period grid.
bool CalcolaResoconto(const GrigliaRaggruppamento& griglia, Resoconto& resoconto, Messaggi& messaggi);
// Man-days of every row and their total from the rows' workers, which go back into the
// holder's workers list.
void CalcolaUominiGiorno(Resoconto& resoconto, GrigliaRaggruppamento& griglia);

// Texts of the summary: days with up to seven significant digits and a decimal comma, a
// percentage with two decimals and a comma ("50,00"), man-days with two decimals and a point.
QString TestoGiorni(double giorni);
QString TestoPercentuale(double percentuale);
QString TestoUominiGiorno(double uominiGiorno);

// The amount of every period of every activity. Shown amounts are rounded so that a row's
// periods add up to what the row distributes and the partial totals add up, period by period,
// to the progressive totals as shown: the last progressive total is the schedule's total to
// the cent.
struct ImportiCrono {
    int periodi = 0;
    QList<QList<double>> celle;            // [activity row - 1][period]
    QList<double> parziali;                // exact sums of each period
    QList<double> progressivi;             // exact running sums
    QList<QList<double>> celleArrotondate; // as shown
    QList<double> parzialiMostrati;
    QList<double> progressiviMostrati;
    double Totale() const { return progressiviMostrati.isEmpty() ? 0 : progressiviMostrati.last(); }
    // The period grid as the amounts view shows it: the activity rows (description, tokens,
    // amount, items, then the amounts, "" for zero) and the two total rows.
    QList<QStringList> Tabella(const GrigliaRaggruppamento& griglia, const ValutaCrono& valuta) const;
};
ImportiCrono DistribuisceImporti(const GrigliaRaggruppamento& griglia, const ValutaCrono& valuta);
