#pragma once
// The print of a comparison of two bills: a landscape document with a three-row page header
// repeated on every page (the two sides' labels over their groups of columns) and one table
// row per row of the view printed. Article rows of the complete views are numbered and their
// texts shortened; every other row is bold. The short view numbers every row.

#include "accounting/Raffronto.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QString>

// The document of griglia, composed into file.
void ComponeRaffronto(RtfScrittore& file, const GrigliaRaffronto& griglia, bool sintetico, const QString& etichetta1,
                      const QString& etichetta2, const DatiLavoroDocumenti& dati);
// The same written whole into a new temporary document (its path in percorso). False, with
// the reason, when it could not be written.
bool StampaRaffronto(const GrigliaRaffronto& griglia, bool sintetico, const QString& etichetta1,
                     const QString& etichetta2, const DatiLavoroDocumenti& dati, QString& percorso, Messaggi& messaggi);
// The definitive copy: "AttiDefinitivi/Raffronto_" in the folder of bill 2, then for each bill
// "_"-joined the first and the last two characters of its file name in capitals, ".Rtf"
// (Progetto and SAL_03 give "Raffronto_PTO_S03.Rtf").
QString NomeRaffronto(const QString& percorso1, const QString& percorso2);
QString PercorsoRaffronto(const QString& percorso1, const QString& percorso2);
