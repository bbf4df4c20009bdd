#pragma once
// The block buffer's file "Blocco_Vlm" in the data folder's "Temp": the rows of the block
// buffer (the item table of index 0) from its row 1, one line each, cells joined by Tab,
// cp1252 with CR LF. It keeps the last copied or cut block across bills and across runs.
// Written in one form (every row with all the columns of the item tables), written whole
// or not at all; read in that form and in the shorter one of older runs (an empty cell 0
// and the eight cells of a sheet row, or an item record).

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

class TabellaVoci;

QString PercorsoFileBlocco();

// The file from the rows of blocco; nothing when it holds only its header. False, with the
// reason in messaggi, when the file could not be written (the old one stays as it was).
bool ScriveFileBlocco(const TabellaVoci& blocco, Messaggi& messaggi);

enum class LetturaBlocco {
    Mancante,    // no file: nothing changed
    Letto,       // blocco holds the file's rows after its header
    Danneggiato, // the file is not a block: blocco untouched, the reason in messaggi
};
// The file's rows into blocco (cut first to its header, given the item tables' columns).
LetturaBlocco LeggeFileBlocco(TabellaVoci& blocco, Messaggi& messaggi);

// Lines of the file as stored (checked as LeggeFileBlocco checks them): false for a line
// that cannot be a row of a block.
bool RigaBloccoValida(const QString& riga);

namespace MessaggiBuffer {
inline const QString Danneggiato = QStringLiteral(
    "Il blocco copiato conservato nel file \"Blocco_Vlm\" è danneggiato (rigo %1) e non può essere incollato.\r\n"
    "Copiare di nuovo il blocco desiderato.");
inline const QString NonScritto =
    QStringLiteral("Il blocco è stato copiato, ma non è stato possibile conservarlo nel file \"Blocco_Vlm\": %1\r\n"
                   "Il blocco potrà essere incollato solo fino alla chiusura del programma.");
} // namespace MessaggiBuffer
