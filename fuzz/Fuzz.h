#pragma once
// What every target shares: the input as the stored text (cp1252), and the stop on a fault.

#include "core/TestoFile.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline QString TestoFuzz(const uint8_t* dati, size_t dimensione)
{
    return DaCp1252(QByteArray(reinterpret_cast<const char*>(dati), qsizetype(dimensione)));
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
