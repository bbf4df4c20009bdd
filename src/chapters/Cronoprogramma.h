#pragma once
// The works schedule on the grouping holder: each activity row has a period grid of MesiCrono
// months of PartiMese parts (a month counts 30 days). A run of marked periods is an interval;
// the row's intervals stand in its calculation-data cell as 12-character tokens (percentage
// "000,00", first and last period column "000" each, columns counted with the four fixed
// ones), from which the summary, the amounts, the chart and the documents are computed. An
// interval's first cell may hold a percentage the user imposed; the other intervals share
// the rest of 100 by their length.

#include "chapters/Raggruppamenti.h"

#include <QList>
#include <QString>

struct IntervalloCrono {
    double percentuale = 0; // 0: not yet given its share
    int prima = 0;          // first period column (4 = the first period)
    int ultima = 0;
    int Celle() const { return ultima - prima + 1; }
    bool operator==(const IntervalloCrono&) const = default;
};

// The tokens of a cell: 12-character pieces, blanks between them skipped, the percentage read
// with "," or "."; a piece too short to hold the columns ends the reading.
QList<IntervalloCrono> LeggeIntervalli(const QString& testo);
// One token, the percentage always written with a decimal comma ("066,67004007").
QString ComponeIntervallo(const IntervalloCrono& intervallo);
// The tokens of a row, separated by one blank.
QString ComponeIntervalli(const QList<IntervalloCrono>& intervalli);
// The percentage as a token holds it: "066,67".
QString TestoPercentualeIntervallo(double percentuale);

// The share of each interval without an imposed percentage: what 100 less the imposed ones
// leaves, split by cells and rounded to hundredths so that the row's shares add up to 100
// exactly (the hundredths left by the rounding go to the largest remainders, the earlier
// interval first). Nothing changes when every interval has an imposed percentage; imposed
// percentages above 100 leave the others 0.
QList<IntervalloCrono> RipartiscePercentuali(QList<IntervalloCrono> intervalli);
void RipartiscePercentuali(GrigliaRaggruppamento& griglia, int riga);
// The intervals of a row as its period cells mark them (an imposed percentage taken from the
// first cell, "X" read as 0), then their shares; the result goes into the row's tokens.
void ScriveIntervalli(GrigliaRaggruppamento& griglia, int riga);
// Every period cell of the tokens' intervals marked "X", keeping an imposed percentage still
// in its cell (the grouping editor gives rows back with their tokens only).
void SegnaCelleDaIntervalli(GrigliaRaggruppamento& griglia, int riga);
// The same with the tokens given.
void SegnaCelleDaIntervalli(GrigliaRaggruppamento& griglia, int riga, const QString& gettoni);

// The run of marked cells of a row that holds colonna: its first and last column. False when
// the cell is not marked.
bool IntervalloDellaCella(const GrigliaRaggruppamento& griglia, int riga, int colonna, int& prima, int& ultima);
// The percentage imposed on the interval that holds colonna (0 takes it away) and the row's
// tokens rewritten. Refused, with the message, on an unmarked cell, a value outside 0 to 99 or
// when the row's imposed percentages would exceed 100. A warning tells when every interval of
// the row then has an imposed percentage and they do not add up to 100.
bool ImponePercentuale(GrigliaRaggruppamento& griglia, int riga, int colonna, int percentuale, Messaggi& messaggi);

// A run of the old grid placed on the new number of parts: its period indexes (from 0) and the
// text of its old first cell.
struct SegmentoRiadattato {
    QString testoPrimaCella;
    int inizio = 0; // first new period index
    int fine = 0;   // one past the last
};
// The runs of every row on nuoveParti parts per month: a run of c cells starting after s
// cells of p parts covers the new periods from s·q/p to (s + c)·q/p, both rounded half to
// even on the exact fractions (the end from the exact start, so adjacent runs stay adjacent),
// and at least one period.
QList<QList<SegmentoRiadattato>> RiadattaIntervalli(const GrigliaRaggruppamento& griglia, int nuoveParti);

// A new number of months (period columns added or dropped at the right end, tokens rewritten)
// or of parts per month (every row's runs moved with RiadattaIntervalli). Refused, with the
// message, when the periods would exceed PeriodiMassimi or the value is out of range; the
// same value changes nothing. True when the grid changed.
bool CambiaMesi(GrigliaRaggruppamento& griglia, int mesi, Messaggi& messaggi);
bool CambiaParti(GrigliaRaggruppamento& griglia, int parti, Messaggi& messaggi);
// "Azzera Tutto": the schedule file deleted, the grid back to its two reserved rows and the
// workers to two empty entries. False, with the cause, when the file could not be deleted.
bool AzzeraCrono(GrigliaRaggruppamento& griglia, const QString& percorso, Messaggi& messaggi);

// Widths in twips of every column of the period grid shown larghezzaGriglia twips wide: period
// columns from 240 down in steps of 20 until the grid shows them all, but not below 120 and no
// month narrower than 750; the description 3500, the amount 1200, the other two hidden.
QList<int> LarghezzeColonneCrono(int parti, int periodi, int larghezzaGriglia);
