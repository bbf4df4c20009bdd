#pragma once
// The accounting documents as commands: written with the wait cursor, their messages shown, and
// a document written whole offered for its definitive copy. Nothing is offered when a writer
// refused (an earlier statement missing or old, a certificate never computed).

#include "accounting/Certificato.h"
#include "accounting/FileDatiGenerali.h"
#include "documents/OpzioniDocumenti.h"

class MotoreComputo;
class QWidget;

enum class DocumentoContabile { Sal, Registro, Sommario, SalCapitoli };

// Writes and offers a document of the bill of motore (its path percorsoComputo); true when one
// was offered. The progress statement by chapters, refused for old earlier statements, tells
// the user to open and save them again.
bool StampaDocumentoContabile(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo,
                              DocumentoContabile documento, const OpzioniDocumenti& opzioni);

// The certificate of the current statement as the general-data window computed it.
bool StampaCertificatoDelSal(QWidget* genitore, const DatiGeneraliLavoro& dati, const RisultatoCertificato& risultato,
                             const OpzioniDocumenti& opzioni);
// A free certificate (no statement): the general-data window's "Stampa".
void StampaCertificatoLibero(QWidget* genitore, const DatiGeneraliLavoro& dati, const RisultatoCertificato& risultato);

// "Art.21 L.109/94": the articles making up 75 % of the works amount in the incidence window,
// whose "Stampa Documento" prints the shown ones as a progress statement document (refused for
// a variant, and for a bill without items).
void MostraArticolo21(QWidget* genitore, MotoreComputo& motore, const QString& percorsoComputo,
                      const OpzioniDocumenti& opzioni);

// The message of the statement by chapters refused for earlier statements of an old version.
inline const QString MessaggioSalCapitoliVecchi =
    QStringLiteral("Dalla lettura dei dati relativi ai SAL precedenti risulta che questi sono stati elaborati con "
                   "versioni di Velmiran precedenti alla 8.1.\r\n\r\nPer la stampa di questo documento occorre aprire "
                   "questi SAL e Risalvarli.");
