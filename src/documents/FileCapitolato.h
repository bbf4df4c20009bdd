#pragma once
// The per-bill file of the Capitolato ("_Cap" after the bill's path): the template chosen
// (0 the default, 1 the user copy), the subject, then one line per row the user filled:
// selector, Tab, name, Tab, value. The program's own values are never taken from it.

#include "core/Messaggi.h"
#include "documents/ModelliCapitolato.h"

#include <QString>
#include <QStringList>

struct DatiFileCapitolato {
    bool esiste = false;
    int flag = 0; // 1 the user copy
    QString oggetto;
    QStringList linee; // the lines from the third
    // The file was not in the expected form: what was read is used, and the file is kept
    // aside before it is written again.
    bool danneggiato = false;
};

// The "_Cap" file of a bill.
QString FileCapitolato(const QString& percorsoComputo);

// Reads the file; a damaged one gives its message in messaggi.
DatiFileCapitolato LeggeFileCapitolato(const QString& percorso, Messaggi& messaggi);
// Puts the lines back into the rows (the sliding search start keeps a chosen alternative's
// sub-fields on its own rows); the number of lines no row took.
int RipristinaFileCapitolato(GrigliaCapitolato& griglia, const DatiFileCapitolato& dati,
                             const ImportiContratto& importi, Messaggi& messaggi);
// The lines of the rows to save.
QStringList LineeFileCapitolato(const GrigliaCapitolato& griglia, bool utente, const QString& oggetto);
// Writes the file (atomically); with conservaVecchio the file there is first copied beside
// it with ".bak". False with the cause in errore.
bool ScriveFileCapitolato(const QString& percorso, const GrigliaCapitolato& griglia, bool utente,
                          const QString& oggetto, bool conservaVecchio, QString* errore = nullptr);
