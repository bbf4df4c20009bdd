#pragma once
// The command of the incidence document, for the documents dialog ("INCIDENZA MANO D'OPERA")
// and the safety options window ("Stampa Documento Incidenze"): the bill of the engine, with
// its earlier statements when it is a progress statement, the whole bill or each lump-sum
// part, the messages shown and the finished document offered under the bill's name and
// "_Manodopera.Rtf", "_Sicurezza.Rtf" ("…C.Rtf" for the parts).

#include "documents/PezziRtf.h"
#include "documents/StampaIncidenze.h"

#include <QString>

class MotoreComputo;
class QWidget;

// percorsoComputo: the bill's path; data: the document date of the documents dialog;
// prezziProgetto: the safety window's call (StampaSicurezzaInCorso).
void StampaDocumentoIncidenze(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo,
                              TipoIncidenza tipo, bool soloCorpi, bool prezziProgetto, const QString& data,
                              const DatiLavoroDocumenti& dati);
