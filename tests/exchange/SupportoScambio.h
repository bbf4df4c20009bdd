#pragma once
// Fixtures of the exchange tests: a program folder with two small tariffs, work folders, and
// one small bill written as a PWE file and as an XPWE file by hand, from the format.

#include "exchange/Importazione.h"

#include <QByteArray>
#include <QString>

// The program folder (VELMIRAN_PROGRAMMA while the object lives) with its tariffs scanned
// and made the program's tariff list:
//   "Prova Edile"      scheme "A.|00.|00": A.01.01 Mc 12.50, A.01.02 Mc 8.00, A.02.01 Mq 45.00
//   "Seconda Tariffa"  scheme "A.|00":     S.10 Ml 20.00, S.20 % 5.00
class ProgrammaScambio {
public:
    ProgrammaScambio();
    ~ProgrammaScambio();
    ProgrammaScambio(const ProgrammaScambio&) = delete;
    ProgrammaScambio& operator=(const ProgrammaScambio&) = delete;

    QString cartella;
    // A new empty work folder under the program folder.
    QString Lavoro(const QString& nome) const;

private:
    QByteArray vecchio_;
};

// The test bill (seven items in four chapters, three of them internal prices) as the bytes
// of a PWE file (cp1252) and of an XPWE file (windows-1252 or UTF-8 by its declaration).
QByteArray PWEProva();
QByteArray XPWEProva(bool utf8 = false);

// A request for that bill into cartella as nome, searching both tariffs.
RichiestaImportazione RichiestaProva(const QString& file, const QString& cartella,
                                     const QString& nome = QStringLiteral("Progetto01"));

// A file's bytes, "" when missing.
QByteArray Byte(const QString& percorso);
// The names and bytes of the files of a folder, to see that nothing changed.
QMap<QString, QByteArray> FileCartella(const QString& cartella);
