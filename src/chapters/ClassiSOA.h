#pragma once
// The two fixed lists of the categories of works that the classification of the
// Capitolato and its trial both read: list 1 the categories whose works need a compulsory
// qualification, list 2 those whose works fall under the subcontracting limit. One table for
// every reader. Codes are compared in their compact form (CodiceSOANormalizzato: "OS 2-A" is
// "OS2A"), so the list's texts, the groupings and the typed codes may write the blank and the
// hyphen or not.

#include <QString>
#include <QStringList>

// List 1 (24 codes, OS32 among them: every specialised code of list 2 belongs to list 1 too).
const QStringList& ElencoSOA1();
// List 2 (14 codes).
const QStringList& ElencoSOA2();
bool InElencoSOA1(const QString& codice);
bool InElencoSOA2(const QString& codice);

// "-" in neither list, "1", "2", or "1-2" in both.
QString ClasseCategoriaSOA(const QString& codice);
// The explanation of a class (the texts of "1" and "2" joined by a carriage return, "     e
// anche" and a carriage return for "1-2").
QString SpiegazioneClasseSOA(const QString& classe);
