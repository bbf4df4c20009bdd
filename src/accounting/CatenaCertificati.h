#pragma once
// The certificates of a chain of progress statements computed headless, in order: each on the
// figures of its own bill and on the certificates before it (their certified amounts, and the
// safety and labour their header line 3 carries forward). It is what the user does by opening
// every statement from the first and printing its certificate, after the contract changed.

#include "accounting/Certificato.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct CertificatoDellaCatena {
    int sal = 0;
    RisultatoCertificato risultato;
    QString rigaSal;      // header line 1 before its code 1
    QString rigaOneriSal; // header line 3
};

// Statements 1 … ultimo of the folder, each loaded into slot (a free one: the caller takes it
// and frees it); fictitious statements ("SF", "SF+") keep their lines and carry their amounts
// as the worksheet does. With scrive, header lines 1 and 3 of the statements computed are
// rewritten as one write (the rest of each bill as it is). False, with the reasons, at the first
// statement that cannot be read or computed: nothing is written then.
bool CalcolaCatenaCertificati(const QString& cartella, int ultimo, int slot, const DatiGeneraliLavoro& dati,
                              bool scrive, QList<CertificatoDellaCatena>& esiti, QStringList& messaggi,
                              const QDate& oggi = QDate::currentDate());
