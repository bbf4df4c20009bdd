#pragma once
// The price archives of a work folder: the internal prices "0_In1", the second archive
// "0_In2" written by the import of internal prices, the older name "0_InE" of the first,
// and the lump-sum works of a bill of reference (its name followed by "_CdO").

#include <QString>

namespace NomiArchiviLavoro {
inline const QString Interni = QStringLiteral("0_In1");
inline const QString Interni2 = QStringLiteral("0_In2");
inline const QString InterniVecchio = QStringLiteral("0_InE");
inline const QString SuffissoCorpi = QStringLiteral("_CdO");
// What is left of an older "0_InE" when the folder has its "0_In1" already.
inline const QString InterniVecchioConservato = QStringLiteral("0_InE.bak");
} // namespace NomiArchiviLavoro

// Brings an older "0_InE" ("0_Ine") of the work folder to its current name: it becomes
// "0_In1" when the folder has none; otherwise it is kept aside as "0_InE.bak" (never deleted
// unseen: it may hold prices the user still wants). False, with an Italian message, when the
// file could not be moved; true when there was nothing to do.
bool AggiornaArchivioInterni(const QString& cartellaLavoro, QString* errore = nullptr);
