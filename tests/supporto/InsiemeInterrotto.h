#pragma once
// A folder as a set of files written together leaves it when the program is stopped after the
// set was marked whole and before its files were put in place: the new contents wait beside
// the old files. Whoever next reads the folder must see the new ones.

#include "core/FileAtomico.h"

#include <QList>
#include <QString>

void LasciaInsiemeInterrotto(const QString& cartella, const QList<FileInsieme>& file);
