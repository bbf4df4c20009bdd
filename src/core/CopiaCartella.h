#pragma once
#include <QString>

// Copies the folder sorgente, with everything under it, to destinazione. The copy is made
// beside destinazione first and takes its place only when complete, so what was there
// (an older copy) is replaced as a whole, or left as it was on failure. Symbolic links are
// copied as links. False, with an Italian message in errore, on failure.
// What a copy stopped short left beside destinazione is cleared first: the older copy put
// back when the new one never took its place, the unfinished copies removed.
bool CopiaCartella(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);

// Puts the folder nuova in the place of destinazione, whose old folder goes to vecchia (for
// the caller to remove). Where the system exchanges two folders in one step there is no
// moment without destinazione; elsewhere the old folder steps aside first and comes back when
// the new one cannot take its place. False, with the system's error number, on failure:
// destinazione is then as it was.
bool SostituisceCartella(const QString& nuova, const QString& destinazione, const QString& vecchia,
                         int* codice = nullptr);
