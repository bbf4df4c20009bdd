#pragma once
// The works acts the works director signs during the works: delivery ("consegna"),
// suspension ("sospensione"), resumption ("ripresa") and completion ("ultimazione"). Each is
// its title page followed by the act's text (ScriveTestoAtto): the date in words, the act,
// the closing formula, the place-and-date line and the signatures. An act whose dates or
// professionals are missing, or asked for before its event, is refused with a message.

#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/ContestoAtti.h"

#include <QString>

// The three dates the title page hands to the act: consegna (delivery date, "", ""),
// sospensione (DataSal, the suspension date of the selected line, ""), ripresa (DataSal, its
// resumption date, its suspension date), ultimazione (DataSal, "", "").
struct DateAtto {
    QString prima, seconda, terza;
};
DateAtto DateDellAtto(const QString& codice, const ContestoAtti& contesto);
// The act's own date: the first date for consegna and ultimazione, the second otherwise.
QString DataDellAtto(const QString& codice, const DateAtto& date);

// The body of an act after its title page, into the open document.
void ScriveTestoAtto(RtfScrittore& file, const QString& codice, const QString& data1, const QString& data2,
                     const QString& data3, const ContestoAtti& contesto);

// "" when the act can be written; otherwise the message that refuses it.
QString ControllaAtto(const QString& codice, const ContestoAtti& contesto);

// The whole act into a new temporary document (path in percorso). False, with the reason in
// messaggi, when it is refused or cannot be written; nothing is then to be offered.
bool StampaAtto(const QString& codice, const ContestoAtti& contesto, QString& percorso, Messaggi& messaggi);

// The name the documents dialog offers the act under ("Consegna.Rtf", "Sospensione03.Rtf" …).
QString NomeDefinitivoAtto(const QString& codice, int sospensione);
