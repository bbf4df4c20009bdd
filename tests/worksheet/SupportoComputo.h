#pragma once
// Small bills written in the stored form (cp1252, CR LF) for the worksheet tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "supporto/ComputiProva.h"
#include "supporto/StampaQt.h"

// Markers as one character each: \x0F etc. are written with these.
namespace T {
inline const QString F = QStringLiteral("\x0F");    // sheet row
inline const QString C16 = QStringLiteral("\x10");  // lump-sum price row
inline const QString FINE = QStringLiteral("\x11"); // end line
inline const QString T23 = QStringLiteral("\x17");
inline const QString NB = QString(QChar(0xA0));
inline const QString OE = QString(QChar(0x153)); // row-kind mark
inline const QString THORN = QString(QChar(0xFE));
inline const QString COPY = QString(QChar(0xA9));
} // namespace T

// Lines joined with CR LF, each ended by it.
QString Righe(const QStringList& righe);
QByteArray Byte(const QStringList& righe);
// A code row as stored: number left in five, blanks, the mark at 31.
QString RigoCodiceProva(int numero);
// Eight cells joined by Tab.
QString Celle(const QStringList& celle);
// A fresh empty folder under the test folder.
QString CartellaLavoro(const QString& nome);
