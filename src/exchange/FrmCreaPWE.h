#pragma once
// Bills leave the program as PWE files, and a bill that exists only as one of the program's own
// bill documents comes back through one: both lay the bill out in the exchange grid
// (GrigliaScambio.h) and write the file from it. No window: the commands that show what these
// tell are in finestre/ComandiPWE.h.
//
// What an exported file gives back when imported into the same work (the import finds the
// articles in the work's tariffs and internal prices again):
//   - a chapter's introductory text (the rows before its first article) is not carried;
//   - the lump-sum marks of the chapters ("©", parts) and their codes are not carried;
//   - a chapter without group (or sub-group) before chapters with one takes the first group's
//     name (the reader fills empty levels from the first name), and a group without sub-group
//     among groups with sub-groups takes a neighbouring sub-group's name;
//   - the special chapters come back under the import's names ("ONERI per la SICUREZZA");
//   - the quantity references become rows holding the referenced quantity ("Quantità di cui al
//     n." and the article), the row naming the article of a "%" article goes, and a "%"
//     article becomes an internal price at its reference price and unit;
//   - an averages block becomes one row whose text holds its labels and sums;
//   - a lump-sum article takes the unit the import gives it ("N" for a new internal price);
//   - articles without code come back with the codes "Vlm001" … of the file.
// A bill rebuilt from its bill document loses besides:
//   - item texts cut by "STAMPA i Primi … gli Ultimi" come back cut (" ..."), and a document
//     printed "Senza Codici" gives every article a new code;
//   - a chapter heading of two titles comes back as sub-group and chapter;
//   - a comment the worksheet split at 38 characters comes back joined, and the equal parts of
//     an averages row stay in its text;
//   - the line naming the article of a "%" article comes back as a comment row.

#include "core/Messaggi.h"
#include "exchange/GrigliaScambio.h"

#include <QByteArray>
#include <QString>

class MotoreComputo;

class FrmCreaPWE {
public:
    GrigliaScambio griglia;
    // The chapters whose rows before their first article (their introductory text) the file
    // cannot carry.
    QList<int> introduzioni;

    // The export's layout of the bill of the engine into the grid: chapter rows, article
    // rows, measurement rows and closing rows; a progress statement's last chapter of
    // lump-sum works is left out (corpoIgnorato). False, with rifiuto, when nothing can be
    // exported.
    bool ComponeGrigliaComputo(MotoreComputo& motore, bool& corpoIgnorato, QString& rifiuto);

    // The recovery: the rows and chapter names of a bill document of the program (RTF bytes).
    // False, with the message, when the document is no bill of quantities of the program.
    // nome names the document in messages.
    bool LeggeDocumentoRtf(const QByteArray& rtf, const QString& nome, QString& errore);

    // The file written from the grid (atomically; an existing file is replaced). False, with
    // the message, when it was not written.
    bool ScrivePWE(const QString& percorso, const OpzioniScritturaPWE& opzioni, QString& errore) const;
};

// The export of a bill as "<bill>.Pwe" beside it (CaricaComputoPerPWE): percorsoComputo is the
// bill's path, generali the work's general data. The closing message, or why nothing was
// written, goes to messaggi. True when the file was written.
bool CaricaComputoPerPWE(MotoreComputo& motore, const QString& percorsoComputo, const OpzioniScritturaPWE& generali,
                         Messaggi& messaggi);

// The same with the general data of the bill's work ("0_dgl"); a damaged general-data file
// leaves them empty and says so.
bool EsportaComputoPWE(MotoreComputo& motore, const QString& percorsoComputo, Messaggi& messaggi);

// The recovery of a bill from the bill document at documento: a PWE file beside it (the
// document's name followed by ".Pwe") for the import. Its path; "" with the message when
// nothing was written.
QString CreaPWEDaDocumento(const QString& documento, Messaggi& messaggi);
