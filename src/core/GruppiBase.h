#pragma once
// The built-in default grouping files, written into "Gruppi" in the program folder.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

// The file name and lines of the default file of a purpose suffix ("_Gpp", "_Crn", "_Qdr",
// "_Sic"); false for any other suffix, which has no default file.
bool ContenutoGruppiBase(const QString& suffisso, QString& nomeFile, QStringList& righe);

// Writes (or overwrites) the default file of the suffix. False for a suffix without default
// file, and with the reason in messaggi when the file could not be written.
bool CreaGruppiBase(const QString& suffisso, Messaggi& messaggi);
