#pragma once
// The progress statement by chapters ("SAL per Capitoli"): for each chapter of the statement
// (consecutive chapters of equal title taken together) its amount in this statement and its
// percentage of a reference amount, with the sums and the works up to this statement.
//
// Every amount of the table is net (of the contract rebate, with safety and labour kept out of
// it as the totals do), as its "Sommano Netti" says, and so is the reference amount the
// percentages are taken on.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/DocumentiContabili.h"

#include <QList>
#include <QString>

class MotoreComputo;

// False when the prices companion of an earlier statement 1 … sal - 1 of the folder was written
// by an old version (its first character neither code 1 nor code 2); a missing or empty
// companion ends the check without a failure.
bool ControllaFormatoSalPrecedenti(const QString& cartella, int sal);

struct CapitoloSal {
    QString testata; // the header row
    double importo = 0;
};
struct RigaSalCapitoli {
    QString testo;      // RTF: group and sub-group lines, then the title in bold
    QString incidenza;  // "0.000" with "." (as the cells show it), "" with no reference amount
    double importo = 0; // the run's amount
};
// The runs of chapters with equal titles (letter case ignored), each with its sum and its
// percentage of riferimento.
QList<RigaSalCapitoli> RigheSalCapitoli(const QList<CapitoloSal>& capitoli, double riferimento);

// StampaSalCapitoli: the result flag -1 when the document was written (percorso), 0 when the
// earlier statements are of an old version (MessaggioSalCapitoliVecchi) or it could not be
// written.
int StampaSalCapitoli(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                      QString& percorso, Messaggi& messaggi);
