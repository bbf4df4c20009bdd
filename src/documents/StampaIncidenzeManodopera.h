#pragma once
// The labour incidence document of the "_Sic" grouping: an introduction with the general
// expenses, the profit and the net-amount formula, how the figures were found, one table per
// category with every item's safety, materials, transport and labour shares, and the summary of
// the whole bill. It walks the incidences model category by category (each entered, which
// writes the one before back into the grouping editor's grid), never a window.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QString>

class IncidenzeCategorie;

// The document composed into file. The category in hand before is in hand again afterwards.
void ComponeIncidenzeManodopera(RtfScrittore& file, IncidenzeCategorie& modello, const DatiLavoroDocumenti& dati);
// The same written whole into a new temporary document (its path in percorso). Refused, with
// the message, when a category's data are damaged (its table would be wrong) or the file could
// not be written.
bool StampaIncidenzeManodopera(IncidenzeCategorie& modello, const DatiLavoroDocumenti& dati, QString& percorso,
                               Messaggi& messaggi);
// The name of the definitive copy: the bill's file name and "_ManoOpera.Rtf".
QString NomeIncidenzeManodopera(const QString& percorsoComputo);
