#pragma once
// The register summary: a plain text of 125-character lines, three merged articles side by
// side in a box, each with its heading, four lines of description, its price and, per
// statement, the register rows that booked it and their totals; a form-feed line between the
// blocks. The documents turn it into the "Sommario del Registro" document.

#include "accounting/PrezzoRiferimento.h"
#include "accounting/ProcedureSal.h"
#include "core/Importi.h"
#include "core/Messaggi.h"

#include <QString>
#include <QStringList>
#include <functional>

class MotoreComputo;

// What the summary needs besides the merge.
struct ContestoSommario {
    int numeroSal = 0;                                // SalCorrente: the statements 1 … numeroSal
    QString formatoQuantita = QStringLiteral("0.00"); // FormatoQuantita
    QString valuta = ValutaEuro;                      // ValutaLavoro
    int decimaliImporti = 2;                          // DecimaliImporti
    int larghezzaQuantita = 12;                       // ParametriQuantita(0)
    // "Ignora testo in formato ridotto digitato dall'utente" of the documents.
    bool ignoraTestoRidotto = false;
    // The user's short text of an article of a price list ("" when none).
    std::function<QString(const QString& tariffa, const QString& codice)> testoRidottoUtente;
    // The unit price of a "%" item of the merged table (CalcolaPrezzoDiRiferimento).
    std::function<PrezzoDiRiferimentoVoce(const TabellaVoci& voci, int riga, double percentuale)> prezzoRiferimento;

    // The work's formats and the price lookups of the bill of motore (the user's short texts
    // from the price lists' "0_Ridotti").
    static ContestoSommario DalMotore(MotoreComputo& motore, bool ignoraTestoRidotto);
};

// The lines of the summary of a complete merge (with its movements); none without articles.
// messaggi receives the articles whose price of reference was not found (their price shows as
// "n.d.", never as zero).
QStringList RigheSommarioRegistro(const EsitoRiepilogoSal& riepilogo, const ContestoSommario& contesto,
                                  Messaggi& messaggi);

// The summary written to percorso (PercorsoFileStampa), replacing it whole. Refused with a
// message, and nothing written, when the merge is not complete.
bool ScriveSommarioRegistro(const EsitoRiepilogoSal& riepilogo, const ContestoSommario& contesto,
                            const QString& percorso, Messaggi& messaggi);

// An item description cut for the summary into lines of 38 characters: line breaks (two
// characters of code 4) start paragraphs; a short paragraph is one line padded to 38 and ended
// by code 15, a longer one is wrapped at blanks. Four lines are kept and the fourth ends with
// dots when text was left out; with the user's short text (testoRidotto, not empty) that text
// is cut instead and every line is kept. testo receives the text that was cut.
QStringList SpezzaTestoArticolo(QString& testo, const QString& testoRidotto = QString());

// The text shown for a price of reference that was not found.
inline const QString PrezzoNonDisponibile = QStringLiteral("n.d.");
