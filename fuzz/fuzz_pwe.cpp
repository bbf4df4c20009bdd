// An exchange file, read as the import reads it, made a bill that reads back sound. No round
// trip through the file's writer: the program writes files from bills, never from a file read,
// and the reader halves double blanks once by rule, so a text of many blanks changes at every
// round.

#include "FuzzScambio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    return LeggeEImportaFuzz(dati, dimensione, QStringLiteral("pwe"));
}
