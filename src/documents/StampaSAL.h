#pragma once
// The progress statement document ("Stato Avanzamento Lavori"): every item booked from the first
// statement up to the current one, merged by article, with its cumulated quantity, its price and
// its amount, then the closing block (works executed, increments, safety and labour, contract
// rebate, net amount; for the final statement the advance and the certificates already paid;
// date and signatures). In mode "articolo21" the rows are the articles the incidence window
// chose, closed by their sum, the works amount and the incidence of the one on the other.
//
// The merged rows are read as data, in a table of their own: the open bill is never touched.

#include "accounting/ProcedureSal.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/DocumentiContabili.h"

#include <QString>

class MotoreComputo;

enum class ModoSAL { Normale, Articolo21 };

// Writes the document of rows (merged entries, in the order given) into file: header, page
// header, title page (normal mode), rows and closing.
void ScriveSAL(RtfScrittore& file, MotoreComputo& motore, const RighiSalUniti& righi, ModoSAL modo,
               const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni);

// The closing block; importo is the sum of the printed amounts (rewritten on the way).
void ScriveChiusuraSAL(RtfScrittore& file, double& importo, ModoSAL modo, const CifreContabili& cifre,
                       const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni);

// StampaSAL in the normal mode: the statements merged (RiepilogaQuantitaSal "sal"), the
// document written into a new temporary document. False, with the reason in messaggi and
// nothing written, when an earlier statement is missing or of an old format, or (final
// statement) an earlier certificate was never computed.
bool StampaSAL(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
               QString& percorso, Messaggi& messaggi);
// StampaSAL in mode "articolo21" on the rows chosen by the incidence window.
bool StampaSALArticolo21(MotoreComputo& motore, const RighiSalUniti& righi, const DatiLavoroDocumenti& dati,
                         const OpzioniDocumenti& opzioni, QString& percorso, Messaggi& messaggi);

// The incidence line of mode "articolo21": A / T × 100 with three decimals and the decimal comma;
// "n.d." when T is zero.
QString IncidenzaArticolo21(double importo, double totale);
