#pragma once
#include <QString>

// The data folder ("defCOM", "CalcolatriceON", "Temp"): $VELMIRAN_DATI, else
// "CodiciProgrammiQuessoni" under the user's data location. No trailing "/".
QString CartellaDati();
QString CartellaTemp();
// The program folder ("Prezzari", "Gruppi", "Guida" ...): $VELMIRAN_PROGRAMMA, else a
// per-user "Velmiran" folder filled at first start from the data the programs ship.
QString CartellaProgramma();
// Where the fee program leaves and takes its exchange files: a setting that defaults
// to the data folder.
QString CartellaScambio();
void ImpostaCartellaScambio(const QString& cartella);

// Creates the data folder and its "Temp" when missing and checks that they can be
// written; false with an Italian message otherwise.
bool PreparaCartellaDati(QString* errore = nullptr);
// Creates the program folder when missing and copies into it every shipped file it
// lacks (never over a file that is there); false with an Italian message on failure.
bool PreparaCartellaProgramma(QString* errore = nullptr);
