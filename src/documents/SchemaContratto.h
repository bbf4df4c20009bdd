#pragma once
// The contract scheme: the model of the works contract between the contracting authority and
// the contractor, to be completed and signed before the authority's secretary. A document of
// its own, not on the shared header: a wider font table, a style sheet with a heading style,
// a list table (ls1 the premises led by "che", ls2 to ls5 numbered and lettered lists), its
// own information block and a US Letter page. Only the works title and the authority are
// filled in; every other datum is a blank, and the alternatives follow one another, each
// introduced by an italic note. The wording is in "Atti/SchemaContratto.txt".

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"
#include "documents/TestiFissi.h"

inline const QString FileTestiSchemaContratto = QStringLiteral("Atti/SchemaContratto.txt");

// The document header: fonts, colours, styles, the list table, the information block and the
// page set-up.
void ScriveIntestazioneSchemaContratto(RtfScrittore& file);

// "" when the scheme can be written (works title and authority known); otherwise the message.
QString ControllaSchemaContratto(const DatiLavoroDocumenti& dati);

// The body after the header, the document ended.
void ScriveSchemaContratto(RtfScrittore& file, const DatiLavoroDocumenti& dati, const TestiFissi& testi);

// StampaSchemaContratto: the whole document into a new temporary document; false, with the
// reason, when refused or not written. Offered as "SchemaContratto.Rtf".
bool StampaSchemaContratto(const DatiLavoroDocumenti& dati, QString& percorso, Messaggi& messaggi);

inline const QString NomeSchemaContratto = QStringLiteral("SchemaContratto.Rtf");
