#pragma once
// The recovery copy of the editable bill: "Backup" (with its "_Prz") and the note "NomeFile"
// (date, time, the bill's real path) in the data folder's "Temp".

#include "core/Messaggi.h"

#include <QDateTime>
#include <QString>

QString PercorsoCopiaRecupero(); // Temp/Backup
QString PercorsoNotaRecupero();  // Temp/NomeFile

// Saves the bill of SlotCorrente as the recovery copy through its window's save, then writes
// the note. PercorsoCorrente is the bill's own path again on every return. False, with the
// Italian message in errore, when the copy or the note could not be written.
bool SalvaCopia(QString* errore = nullptr);

// The three lines of the note.
QStringList RigheNotaRecupero(const QString& percorso, const QDateTime& quando);

// One tick of the recovery-copy timer (every minute with 0; -1 forces the copy). The minute
// counter is the caller's. The copy is written when MinutiAutosalvataggio minutes counted while
// the editable bill was shown holding changes not yet copied; then DaSalvareAuto is cleared.
// A failed copy is reported in messaggi (once while it keeps failing) and tried again at the
// next tick. True when a copy was written.
bool TickCopiaRecupero(int chiamata, int& contatore, Messaggi& messaggi);
