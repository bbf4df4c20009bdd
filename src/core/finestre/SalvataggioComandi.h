#pragma once
// A bill saved as a command does it: through the slot's bill object, with the wait cursor, and
// the note on characters taken out of the rows shown to the user.

#include <QString>

class QWidget;

// The bill of the slot saved to percorso. False when nothing was saved: the reason in errore,
// for the caller to show (as a refusal is told, "" never means success).
bool SalvaComputoDelPosto(int slot, const QString& percorso, QWidget* genitore, QString* errore = nullptr);
