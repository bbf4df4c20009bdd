#pragma once
// The report on the final account and the certificate of regular execution: one document
// at the end of the works, mostly a model text with blanks for the works director, filled
// with what the work's data know (the project's date and amount, the contract dates and days,
// suspensions and extensions, the variant reports the statements were based on, the net
// works, the payments made and the contractor's residual credit). Its fixed sentences are in
// "Atti/ContoFinale.txt" of the program folder.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/ContestoAtti.h"
#include "documents/TestiFissi.h"

#include <QList>
#include <QString>
#include <QStringList>

inline const QString FileTestiContoFinale = QStringLiteral("Atti/ContoFinale.txt");

// The final-account list (positions 0 to 1000, shortened to the last used one): 0 the date
// and 1 the amount of the project of reference; 2 the delivery date, 3 the contract days, 4
// the completion date by contract; 8 the number S of suspensions, then their dates in pairs;
// 9 + 2S the number P of extensions, then their days; 10 + 2S + P the completion date with
// suspensions and extensions, then the net works, the certificates issued, the payments made
// and the residual credit. False, with the reason, when the project of reference cannot be
// read or the suspensions and extensions do not fit the list.
bool LeggeCertificatiEmessi(const ContestoAtti& contesto, QStringList& lista, Messaggi& messaggi);

// The named places of the list.
struct ContoFinaleLetto {
    QStringList lista;
    int sospensioni = 0, proroghe = 0;
    QString Voce(int posizione) const { return lista.value(posizione); }
    QString Ultimazione2() const { return Voce(10 + 2 * sospensioni + proroghe); }
    QString Netto() const { return Voce(11 + 2 * sospensioni + proroghe); }
    QString Certificati() const { return Voce(12 + 2 * sospensioni + proroghe); }
    QString Pagamenti() const { return Voce(13 + 2 * sospensioni + proroghe); }
    QString Credito() const { return Voce(14 + 2 * sospensioni + proroghe); }
};

// The bill each statement 1 … n was based on, and the date and works amount of each.
struct PeriziaContoFinale {
    int sal = 0;
    QString riferimento; // the bill of reference named by the statement's header
    QString data;        // the first ten characters of its header line 1
    double importo = 0;  // its works amount (header line 4 up to "-")
};
// Read from the statements of the work folder and their bills of reference; false, with the
// reason, when one of them cannot be read.
bool LeggePerizieContoFinale(const ContestoAtti& contesto, QList<PeriziaContoFinale>& perizie, Messaggi& messaggi);
// The section on variant reports and their submission acts.
void ScrivePerizieContoFinale(RtfScrittore& file, const ContestoAtti& contesto,
                              const QList<PeriziaContoFinale>& perizie);
// The table of the project's amounts (only its first row carries data).
void ScriveImportiContoFinale(RtfScrittore& file, const QString& importoProgetto);

// "" when the document can be written; otherwise the message that refuses it.
QString ControllaRegolareEsecuzione(const ContestoAtti& contesto);

// The body after the heading table, the document ended.
void StampaRegolareEsecuzione(RtfScrittore& file, const ContestoAtti& contesto, const TestiFissi& testi,
                              const ContoFinaleLetto& conto, const QList<PeriziaContoFinale>& perizie);

// The whole document into a new temporary document; false, with the reason, when refused or
// not written. Offered as "RegolareEsecuzione.Rtf".
bool StampaRegolareEsecuzione(const ContestoAtti& contesto, QString& percorso, Messaggi& messaggi);
