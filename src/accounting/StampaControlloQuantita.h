#pragma once
// The print of the quantity check ("_TabellaRiassuntiva.Rtf"): the title page, then per price
// list its name and a table with one row per article (new-price number, code, unit, planned,
// accounted, remainder, excess, %, and the partial quantities with their statements and
// chapters, one per line).

#include "accounting/ControlloQuantita.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QString>

// The document of the table, composed into file.
void ComponeTabellaRiassuntiva(RtfScrittore& file, const TabellaControllo& tabella, const DatiLavoroDocumenti& dati);
// The same written whole into a new temporary document (its path in percorso). False, with
// the reason, when it could not be written.
bool StampaTabellaRiassuntiva(const TabellaControllo& tabella, const DatiLavoroDocumenti& dati, QString& percorso,
                              Messaggi& messaggi);
// The name of the definitive copy: the bill's file name and "_TabellaRiassuntiva.Rtf".
QString NomeTabellaRiassuntiva(const QString& percorsoComputo);
