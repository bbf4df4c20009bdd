// The one RTF reader, on any bytes: a text or a message, never a fault; and any data text
// written by the writer reads back whole.

#include "Fuzz.h"
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QByteArray byte(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    RtfInTesto(byte);
    RtfScrittore s;
    s.Riga(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 "));
    s.Riga(RtfTesto(TestoFuzz(dati, dimensione)));
    s.Fine();
    const EsitoRtf letto = RtfInTesto(s.Dati());
    FissoFuzz(letto.ok, QString::fromLatin1(s.Dati()), letto.errore);
    return 0;
}
