#pragma once
// ADAPTERS: the common message box of the core (help texts with their sizes, the two-way
// choice frame) is being built on another branch. Until it lands the main window shows its
// texts through the plain message seam; each function here goes when its core counterpart
// arrives.

#include <QString>

class QWidget;

namespace adattatore {

// The common message box with O.K. (and the print button): the text, bold.
void MessaggioAiuto(QWidget* genitore, const QString& testo);

// The common message box with the choice "Solo nel Capitolo Corrente" / "In tutto il Computo":
// 0 or 1, -1 for Annulla. Not available yet: the commands that need it stay disabled.
bool SceltaAmbitoDisponibile();
int SceltaAmbito(QWidget* genitore, const QString& testo);

} // namespace adattatore
