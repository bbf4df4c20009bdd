#pragma once
#include <QByteArray>
#include <QString>

// The one way the programs write a file: all or nothing. On failure the old file is
// left as it was, errore receives an Italian message and the result is false.
bool ScriveFileAtomico(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);
