#pragma once
// Stored texts: Windows-1252 bytes with CR LF line ends. One stored byte is one
// character of the QString, so character positions within a stored line hold.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QStringList>

// The line end of every stored text file (CR LF).
inline const QString AcapoFile = QStringLiteral("\r\n");

QString DaCp1252(const QByteArray& byte);
// The characters of byte written from destinazione on (one per byte); the end written.
char16_t* DaCp1252In(QByteArrayView byte, char16_t* destinazione);
// Characters cp1252 cannot store become "?".
QByteArray ACp1252(const QString& testo);
// The same appended to byte, which grows as a buffer does (a file written piece by piece).
void AggiungeCp1252(QByteArray& byte, QStringView testo);
bool RappresentabileCp1252(QChar c);
// The cp1252 byte of a character, or -1 where cp1252 has none.
int ByteCp1252(QChar c);

// Splits at CR LF; a final CR LF does not make an empty last line.
QStringList DivideRighe(const QString& testo);
// Each line followed by CR LF.
QString UnisceRighe(const QStringList& righe);

// Whole-file reads: false, with an Italian message in errore, when the file cannot be read.
bool LeggeFileByte(const QString& percorso, QByteArray& byte, QString* errore = nullptr);
bool LeggeFileTesto(const QString& percorso, QString& testo, QString* errore = nullptr);
bool LeggeRigheFile(const QString& percorso, QStringList& righe, QString* errore = nullptr);

// Whole-file writes through the atomic writer: the old file stays as it was on failure.
bool ScriveFileTesto(const QString& percorso, const QString& testo, QString* errore = nullptr);
bool ScriveRigheFile(const QString& percorso, const QStringList& righe, QString* errore = nullptr);
