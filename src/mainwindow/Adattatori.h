#pragma once
// ADAPTERS: core services being built on other branches (the common message box with its
// sizes and two-way choice frame, the recent bills list, the recovery copy). Until they land
// the main window uses these narrow stand-ins; each function here goes when its core
// counterpart arrives.

#include <QString>
#include <QStringList>

class QWidget;

namespace adattatore {

// The common message box with O.K. (and the print button): the text, bold.
void MessaggioAiuto(QWidget* genitore, const QString& testo);

// The common message box with the choice "Solo nel Capitolo Corrente" / "In tutto il Computo":
// 0 or 1, -1 for Annulla. Not available yet: the commands that need it stay disabled.
bool SceltaAmbitoDisponibile();
int SceltaAmbito(QWidget* genitore, const QString& testo);

// The recent bills as the settings store keeps them (section "RecentFiles", keys by number
// from "RecentFile1"), and the whole section cleared.
QStringList ElencoRecenti();
void AzzeraRecenti();

// The recovery copy of the editable bill. Not available yet: false, nothing written.
bool SalvaCopia(QString* errore);

} // namespace adattatore
