#pragma once
// Chapters taken from another bill: the bill read with its prices companion, one list of rows
// per chapter in the form the bill's rebuild takes (article code rows as seven cells, every
// other row as its eight cells), the chooser's marks and their refusals, and the marked
// chapters appended to the chapter table. The open bill is never touched here: the rows wait
// until the editor's O.K. hands them to the rebuild.

#include "chapters/TabellaCapitoli.h"
#include "core/Messaggi.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <QList>
#include <QString>

struct CapitoloDaFile {
    int indice = 0;          // its place among the chapters taken in this editing, from 1
    QString marcatore;       // "M", or "C" for a header holding "©"
    QString codice;          // the chapter's code as read back (or its numbering)
    QString titolo;          // the chapter title alone, without group and sub-group
    CapitoloDaComputo righi; // its rows, the header left out
    bool marcato = false;
};

struct ComputoDaFile {
    QString percorso; // the other bill
    QList<CapitoloDaFile> capitoli;
};

// Reads the chapters of the bill at percorso; the first takes the index primoIndice. An
// internal price of a bill of another work than percorsoAttivo's becomes an article without
// code that names where it came from. False, with the reason in messaggi, when the bill is
// missing, damaged, of an old format or not a bill: nothing is then taken.
bool LeggeCapitoliComputo(const QString& percorso, const QString& percorsoAttivo, int primoIndice,
                          ComputoDaFile& computo, Messaggi& messaggi);

// What the chooser knows of the open bill.
struct ContestoScelta {
    bool sal = false;            // the open bill is a progress statement
    bool stessoLavoro = true;    // the other bill lies in the open bill's work folder
    bool sicurezzaPresa = false; // a chapter "ONERI SICUREZZA" was already taken in this editing
    bool corpiPresi = false;     // a chapter "LAVORI A CORPO" was already taken in this editing
};

// A click on the chooser's mark: riga 0 the bill line (every chapter takes the first one's new
// mark), riga i chapter i. Chapters that may not come into the open bill are unmarked again; the
// refusals come back in order.
QStringList MarcaCapitolo(ComputoDaFile& computo, int riga, const ContestoScelta& contesto);

// The marked chapters into the table: the ordinary ones after its last chapter, with sources
// capitoliComputo + indice; "LAVORI A CORPO" in the special row and "ONERI SICUREZZA" in place of
// the table's own (after the question) or after the last chapter. How many came in.
int AccodaCapitoliScelti(TabellaCapitoli& tabella, const ComputoDaFile& computo, int capitoliComputo,
                         const DomandeCapitoli& domande);
