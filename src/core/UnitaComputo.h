#pragma once
// The files of a bill that are saved as one: the bill, its prices companion "_Prz" and the
// work lists "0_Cor" and "0_Rif" of its folder (the recovery copy "Backup" likewise); and the
// other companions that go with a bill when it is copied or deleted.

#include <QString>
#include <QStringList>

// The suffixes of a bill's companions ("_Prz", "_Gpp" …), matched without regard to case;
// the Capitolato's ones ("_Cap", "_Cap1" …) go with them.
const QStringList& SuffissiCompagniComputo();
inline const QString SuffissoCapitolato = QStringLiteral("_Cap");

// Whether a name in a work folder is one of the files the program writes for a bill: the
// bill, any of its companions, the work lists (letters without regard to case). A set of
// the folder removes such a file on its note's word; other files are never removed so.
bool FileUnitaComputo(const QString& nome);

// Run before a bill (or any file of its folder) is read: a save of the folder cut short is
// completed or dropped, and the temporary files such a stop left are removed. Returns what
// the user must be told, "" when all is well.
QString RiprendeCartellaComputo(const QString& percorsoComputo);
