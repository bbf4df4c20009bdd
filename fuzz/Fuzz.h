#pragma once
// What every target shares: the input as the stored text (cp1252), and the stop on a fault.

#include "core/TestoFile.h"

#include <QCoreApplication>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

inline QString TestoFuzz(const uint8_t* dati, size_t dimensione)
{
    return DaCp1252(QByteArray(reinterpret_cast<const char*>(dati), qsizetype(dimensione)));
}

// A file of this process under the temporary folder, for the readers that take a path (nome
// with %1 for the process id); removed when the run ends (a run stopped at a fault leaves it).
inline QString FileTemporaneoFuzz(const QString& nome)
{
    static QStringList file;
    const QString percorso = QDir::tempPath() + QLatin1Char('/') + nome.arg(QCoreApplication::applicationPid());
    if (!file.contains(percorso)) {
        if (file.isEmpty())
            std::atexit([] {
                for (const QString& f : std::as_const(file))
                    QFile::remove(f);
            });
        file << percorso;
    }
    return percorso;
}

// The bytes written plainly into the process's file nome (as FileTemporaneoFuzz names it): each
// run writes it anew, and nothing needs it to survive a stop.
inline QString ScriveFileFuzz(const QString& nome, QByteArrayView byte)
{
    const QString percorso = FileTemporaneoFuzz(nome);
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(byte.data(), byte.size());
    return percorso;
}

// A written form that a second round changes: the run stops here, with both forms.
inline void FissoFuzz(bool fisso, const QString& primo, const QString& secondo)
{
    if (fisso)
        return;
    std::fprintf(stderr, "non e' un punto fisso:\n--- prima\n%s\n--- poi\n%s\n", qPrintable(primo),
                 qPrintable(secondo));
    std::abort();
}
