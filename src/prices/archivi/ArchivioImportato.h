#pragma once
// The internal prices just written by the import of a PWE file, put into the program's
// layout: the archive read as it stands and written back as RTF with its parts formatted
// (ComponeArchivioRtf), as the price-list window does in its "importa" mode without ever
// showing itself.

#include "core/Messaggi.h"

#include <QString>

// False, with the message, when the file cannot be read or written; a text with anything
// before its first article, or with no article, is left as it is (nothing would be kept of
// it) and true is returned.
bool FormattaArchivioImportato(const QString& percorso, Messaggi& messaggi);
