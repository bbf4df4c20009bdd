// An exchange file in its XML form, read as the import reads it: a message on any bytes, never a
// fault; what is read becomes a bill that reads back sound.

#include "FuzzScambio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    return LeggeEImportaFuzz(dati, dimensione, QStringLiteral("xpwe"));
}
