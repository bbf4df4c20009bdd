#pragma once
// The files of a bill that are saved as one: the bill, its prices companion "_Prz" and the
// work lists "0_Cor" and "0_Rif" of its folder (the recovery copy "Backup" likewise).

#include <QString>

// Whether a name in a work folder is one of the files a save of a bill writes (letters
// without regard to case).
bool FileUnitaComputo(const QString& nome);

// Run before a bill (or any file of its folder) is read: a save of the folder cut short is
// completed or dropped, and the temporary files such a stop left are removed. Returns what
// the user must be told, "" when all is well.
QString RiprendeCartellaComputo(const QString& percorsoComputo);
