#pragma once
// The report agreeing the new prices of a variant and the contractor's submission act
// ("VERBALE DI CONCORDAMENTO NUOVI PREZZI e ATTO DI SOTTOMISSIONE"): the premises with the
// contract amounts of the project, the parties, the list of new prices that the price-list
// editor left in the print file, the amount of the variant for tax purposes and its
// difference from the contract in figures and in words, the contractor's commitment (its
// wording in "Atti/AttoSottomissione.txt") and the signatures.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/ContestoAtti.h"
#include "documents/ElencoPrezzi.h"
#include "documents/TestiFissi.h"

#include <QString>
#include <QStringList>

inline const QString FileTestiSottomissione = QStringLiteral("Atti/AttoSottomissione.txt");

// The rebate texts the title page hands to the act: the signed percentage with its "%", and
// the phrase "Ribasso Contrattuale del 10%" / "Aumento Contrattuale del 3%" / "".
struct RibassoAtto {
    QString percentuale;
    QString frase;
    double valore = 0; // the signed percentage as a number
};
RibassoAtto RibassoDelContratto(const DatiGeneraliLavoro& dgl);

// "" when the act can be written; otherwise the message that refuses it.
QString ControllaAttoSottomissione(const ContestoAtti& contesto, const QStringList& righeElenco);

// The act after the heading table, the document ended.
void StampaAttoSottomissione(RtfScrittore& file, const ContestoAtti& contesto, const RibassoAtto& ribasso,
                             const QStringList& righeElenco, const ContestoElenco& elenco, const TestiFissi& testi);

// The whole act into a new temporary document, the new prices from righeElenco (the lines
// of the print file, LeggeFileStampaElenco). False, with the reason, when refused or not
// written. The price-list editor offers it as the bill's name + "_AttoAggiuntivo.Rtf".
bool StampaAttoSottomissione(const ContestoAtti& contesto, const QStringList& righeElenco, const ContestoElenco& elenco,
                             QString& percorso, Messaggi& messaggi);
