#pragma once
#include <QFont>
#include <QString>

class QApplication;

// The face of every control that sets none of its own.
QFont CaratterePredefinito();

// Common start of the three programs: names, style, the common face and the Italian texts of Qt's own
// dialogs. Call right after creating the QApplication.
void ImpostaApplicazione(QApplication& app, const QString& nome);

// Makes the data folder (with "Temp") and the program folder ready. On failure the user
// gets an Italian message and the program must not go on.
bool PreparaCartelleProgramma();
