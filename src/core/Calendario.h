#pragma once
// Date texts "dd/mm/yyyy" as the date picker and the day counter edit them.

#include <QDate>
#include <QString>

// The Gregorian rule: every fourth year, but not the centuries that 400 does not divide.
bool Bisestile(int anno);
int GiorniNelMese(int mese, int anno);

// The date of a "dd/mm/yyyy" text (any other text gives an invalid date).
QDate LeggeData(const QString& testo);
QString ScriveData(const QDate& data);

// One pick of the date picker on a date text. A text that is not a date ("/" of "Data
// Nulla", "") starts from oggi; the day is brought within the month, so a pick never
// makes a date that does not exist (31/04, 29/02 of a common year).
QString ImpostaGiorno(const QString& testo, int giorno, const QDate& oggi);
QString ImpostaMese(const QString& testo, int mese, const QDate& oggi);
QString ImpostaAnno(const QString& testo, int anno, const QDate& oggi);

// The day counter: the end date after giorni days, the start date giorni days before,
// and the calendar days from inizio to fine (negative when fine is earlier). Invalid
// input gives an invalid date / false.
QDate DataFinale(const QDate& inizio, int giorni);
QDate DataIniziale(const QDate& fine, int giorni);
bool GiorniTra(const QDate& inizio, const QDate& fine, qint64& giorni);
