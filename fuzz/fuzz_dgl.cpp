// The contract record "0_dgl": what is read is written back, and read and written again the same.

#include "Fuzz.h"
#include "accounting/FileDatiGenerali.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QStringList righe = DivideRighe(TestoFuzz(dati, dimensione));
    DatiGeneraliLavoro d1;
    if (!LeggeDatiGeneraliDaRighe(righe, d1))
        return 0;
    const QStringList scritte = RigheDatiGenerali(d1);
    DatiGeneraliLavoro d2;
    FissoFuzz(LeggeDatiGeneraliDaRighe(scritte, d2), scritte.join("\n"), QString());
    const QStringList riscritte = RigheDatiGenerali(d2);
    FissoFuzz(riscritte == scritte, scritte.join("\n"), riscritte.join("\n"));
    return 0;
}
