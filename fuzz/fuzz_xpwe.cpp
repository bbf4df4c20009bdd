// An exchange file in its XML form, read as the import reads it: a message on any bytes, never a
// fault; what is read becomes a bill that reads back sound.

#include "FuzzScambio.h"
#include "exchange/Importazione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    ListePWE liste;
    QString messaggio;
    const EsitoLetturaImporta esito =
        LeggeFileImporta(FileFuzz(dati, dimensione, QStringLiteral("xpwe")), false, liste, messaggio);
    if (esito != EsitoLetturaImporta::Letto) {
        FissoFuzz(!messaggio.isEmpty(), QStringLiteral("file rifiutato senza messaggio"), QString());
        return 0;
    }
    ImportaFuzz(liste);
    return 0;
}
