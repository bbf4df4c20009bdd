#pragma once
// The release letters that go with the final payment: the declaration that the contractor
// has not assigned its credits, the declaration that stands in for the notices to creditors,
// the notice of the end of the works to the social-security and insurance institutions, the
// mayor's certificate on those notices and the list of enclosures of the final documents.
// Five pages; their fixed sentences are in "Atti/LettereLiberatorie.txt" of the program
// folder, the offices addressed are settings of the user (DestinatariLettere).

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/ContestoAtti.h"
#include "documents/TestiFissi.h"

inline const QString FileTestiLettere = QStringLiteral("Atti/LettereLiberatorie.txt");

// "" when the letters can be written; otherwise the message that refuses them.
QString ControllaLettereLiberatorie(const ContestoAtti& contesto);

// The five pages after the heading table, the document ended.
void StampaLettereLiberatorie(RtfScrittore& file, const ContestoAtti& contesto, const TestiFissi& testi);

// The whole document into a new temporary document; false, with the reason, when refused or
// not written. Offered as "LettereLiberatorie.Rtf".
bool StampaLettereLiberatorie(const ContestoAtti& contesto, QString& percorso, Messaggi& messaggi);
