#pragma once
// The path of every document: a writer composes it in an RtfScrittore, the document is
// written whole into a temporary file of its own, and only a document written whole is
// offered. Each document gets a fresh name, so one still open in the word processor never
// blocks the next; the temporary documents that nothing holds any more are removed.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"

#include <QString>

// The base of the temporary documents: PercorsoFileTemp, or "FileTemp" in the data folder's
// "Temp" when it is not set yet.
QString BaseDocumentoTemporaneo();

// A temporary document path not used before in this run ("FileTemp-<n>.rtf" beside the
// base). The earlier temporary documents that the word processor does not hold are removed.
QString NuovoDocumentoTemporaneo();

// Ends the document and writes it (atomically) into a new temporary document; its path goes
// to percorso. A document whose groups did not balance is written all the same (the writer
// closed them) but reported as a fault in messaggi. False, with the cause in Italian and
// percorso empty, when the file could not be written: nothing is to be offered then.
bool ScriveDocumentoTemporaneo(RtfScrittore& documento, QString& percorso, Messaggi& messaggi);

// The folder of definitive copies of the current bill ("AttiDefinitivi" in the bill's
// folder, without a final separator); "" with no bill open.
QString CartellaAttiDefinitivi();
// The definitive path a writer hands to the offer: that folder and the document's name.
QString PercorsoDefinitivo(const QString& nomeDocumento);

// The message of a document still held by the word processor: "File Temporaneo" for a
// temporary document, else "File " and its name.
QString MessaggioDocumentoOccupato(const QString& percorso);
