#pragma once
// Starting the tape calculator, Numerella, at most once: the marker "CalcolatriceON" in
// the data folder says it runs.

#include "core/Messaggi.h"

#include <QString>

// The marker file and the calculator program (beside the main program).
QString PercorsoMarcatoreCalcolatrice();
QString PercorsoCalcolatrice();
// Another program path (the tests start a script of theirs); "" goes back to the default.
void ImpostaPercorsoCalcolatrice(const QString& percorso);

enum class EsitoCalcolatrice { Avviata, GiaAperta, NonAvviata };
// Starts the calculator unless it is already open. A marker left by a calculator that is no
// longer running is removed and the calculator started again; a start that fails leaves no
// marker and gives NonAvviata with the reason in messaggi.
EsitoCalcolatrice AvviaCalcolatrice(Messaggi& messaggi);
