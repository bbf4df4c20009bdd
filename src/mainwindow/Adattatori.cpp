/*
 * Passes help texts to the plain message box and answers for the two-way choice, which reports
 * itself unavailable and returns -1.
 */
#include "mainwindow/Adattatori.h"

#include "core/Interfaccia.h"

namespace adattatore {

void MessaggioAiuto(QWidget* genitore, const QString& testo)
{
    MostraMessaggio(genitore, QMessageBox::Information, testo, QStringLiteral("H E L P"));
}

bool SceltaAmbitoDisponibile()
{
    return false;
}

int SceltaAmbito(QWidget*, const QString&)
{
    return -1;
}

} // namespace adattatore
