#pragma once
// The sample price lists the program ships in data/ (Prezzari/...), authored here and
// written through the program's own writers so that their bytes follow the formats.

#include <QByteArray>
#include <QMap>
#include <QString>

// Path relative to data/ → bytes.
QMap<QString, QByteArray> FileDatiForniti();
