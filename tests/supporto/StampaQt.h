#pragma once
// Readable failure messages for Qt strings in GoogleTest assertions.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& testo, std::ostream* uscita)
{
    *uscita << '"' << testo.toStdString() << '"';
}

inline void PrintTo(const QStringList& lista, std::ostream* uscita)
{
    *uscita << '{';
    for (qsizetype i = 0; i < lista.size(); ++i)
        *uscita << (i ? ", " : "") << '"' << lista.at(i).toStdString() << '"';
    *uscita << '}';
}
