#pragma once
// The worksheet's own explanations: the context help of its "?" button, chosen by the row
// under the cursor, and the note on lump-sum price rows. Texts only; the window shows them.

#include "worksheet/motore/TipiRigo.h"

#include <QString>

// Where the cursor stands on a measurement row.
enum class CellaCursore { Testo, PartiUguali, Lunghezza, Larghezza, Altezza };

// The context help for a row of kind tipo; articoloACorpo: the current article's unit is
// "Acorpo". Empty when the lump-sum note must open instead (TestoAiutoPrezzoCorpo).
QString TestoAiutoFoglio(TipoRigo tipo, bool articoloACorpo, CellaCursore cella);
// The help as its message box shows it: heading, the text, the note on the bar's buttons.
QString CorniceAiutoFoglio(const QString& testo);
// The guide's page of the sheet (F1).
inline const QString ArgomentoGuidaFoglio = QStringLiteral("Foglio di Lavoro");
// The note on the quantity typed on a lump-sum price row ("Prezzo a Corpo (F12 per aiuto)").
QString TestoAiutoPrezzoCorpo();
