#pragma once
// The answer to the fee program: in fee mode the bill's items are assigned to the fee
// program's categories ("_Pcl") and the amount of each category goes back in a file of the
// exchange folder, "PerParcella2_Vlm": line 1 the bill's progress-statement number as a plain
// number (" 0 " for a project or a variant), then each category's amount text in double
// quotes, in grouping order ("" for a category without amount). The single line "100" says that
// the fee road was abandoned; it is written only where no answer is there yet.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

class GrigliaCategorie;

// The result file ("PerParcella2_Vlm" in the exchange folder).
QString FileImportiParcella();

// The amounts of the category rows (2 … last−1) of the editor's grid.
QStringList ImportiCategorieParcella(const GrigliaCategorie& griglia);
// Writes the result file anew. False with the cause in messaggi.
bool ScriveImportiParcella(int numeroSal, const QStringList& importi, Messaggi& messaggi);
// "100" where no result file is there yet; an existing one is left as it is.
bool ScriveAbbandonoParcella(Messaggi& messaggi);

// The result file read back: abbandonato for the single line "100". False, with the message,
// for a damaged file (no number on line 1, an amount not in double quotes or not an amount).
struct RisultatoParcella {
    bool abbandonato = false;
    int numeroSal = 0;
    QStringList importi;
};
bool LeggeImportiParcella(const QString& percorso, RisultatoParcella& risultato, Messaggi& messaggi);
