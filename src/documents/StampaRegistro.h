#pragma once
// The accounting register ("Registro di Contabilità") of the current statement: its items in
// the order of the bill, grouped by chapter, each with the number and page of the measurement
// book that measured it, and the closing block (this statement, works already paid, increments,
// safety and labour, rebate, amount to pay, payments on account, remainder, the certificate
// issued). And the register summary ("Sommario del Registro di Contabilità"): the 125-column
// plain-text summary set in a condensed monospaced font, a form feed starting a new page.

#include "accounting/ProcedureSal.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/DocumentiContabili.h"

#include <QList>
#include <QString>
#include <QStringList>

class MotoreComputo;

// The title and label of chapter j as the register prints them: the summary's LeggeTitolo, the
// title without group and sub-group.
void TitoloCapitoloRegistro(const QString& testata, int j, QString& titolo, QString& etichetta);

// The register of the engine's bill into file. pagine: the page of the measurement book of each
// item (entry k - 1 for item row k).
void ScriveRegistro(RtfScrittore& file, MotoreComputo& motore, const QList<int>& pagine,
                    const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni);
// The closing block; importo is the register total (rewritten on the way).
void ScriveChiusuraRegistro(RtfScrittore& file, double& importo, const CifreContabili& cifre,
                            const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni);

// The measurement book's page of each item, laid out afresh for the bill as it is now (the
// pages a book printed earlier would be stale after any change of the bill).
QList<int> PagineLibrettoAttuali(MotoreComputo& motore, const DatiLavoroDocumenti& dati,
                                 const OpzioniDocumenti& opzioni);

// StampaRegistro: the register written into a new temporary document. False, with the reason,
// when an earlier statement's certificate was never computed (its amount is deducted) or the
// document could not be written.
bool StampaRegistro(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                    QString& percorso, Messaggi& messaggi);

// The summary document of the summary lines (a line beginning with the form feed starts a page).
void ScriveSommario(RtfScrittore& file, const QStringList& righe, const DatiLavoroDocumenti& dati,
                    const OpzioniDocumenti& opzioni);
// StampaSommario: the statements merged with their movements, the summary file written
// (PercorsoFileStampa) and its document. False, with the reason and nothing offered, when an
// earlier statement is missing or old, or a file cannot be written.
bool StampaSommario(MotoreComputo& motore, const DatiLavoroDocumenti& dati, const OpzioniDocumenti& opzioni,
                    QString& percorso, Messaggi& messaggi);
