#pragma once
// Small services on texts, files and numbers shared by every window.

#include <QString>
#include <QStringList>

// Splits testo at separatore (a final separator is implied, so "a|b|" gives two pieces);
// pieces are trimmed of blanks unless mantieni. The pieces come back from index 0; a
// piece that is not there reads "" through QStringList::value. An empty text gives none.
QStringList DivideStringa(const QString& testo, const QString& separatore, bool mantieni = false);
