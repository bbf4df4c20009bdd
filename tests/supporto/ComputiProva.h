#pragma once
// Small bills written in the stored format (cp1252, CR LF) for the tests.

#include <QString>
#include <QStringList>

// A file of these lines (each followed by CR LF), its folder made when missing.
void ScriveFileProva(const QString& percorso, const QStringList& righe);
// The same bytes, as given.
void ScriveByteProva(const QString& percorso, const QByteArray& byte);
QByteArray LeggeByteProva(const QString& percorso);
// The lines of a stored file (cp1252, CR LF).
QStringList LeggeRigheProva(const QString& percorso);

// A bill: the six header lines (line 4 and line 5 as given), one chapter per title with one
// measurement row, and the closing Chr(17) line.
QStringList RigheComputoProva(const QString& riga4 = QStringLiteral("0-"), const QString& riga5 = QStringLiteral("0"),
                              const QStringList& capitoli = {QStringLiteral("Scavi")});
// The header row of a chapter: title + "þ" + code, Tab, Chr(15).
QString TestataCapitoloProva(const QString& titolo, int capitolo);

// The 24 cells of an item, with its number right-aligned in 4 characters and the key
// ta + ar + Chr(2).
QStringList VoceProva(int numero, const QString& ar, const QString& ta, const QString& qt, const QString& prz,
                      const QString& tp, int capitolo = 1);
