// The professionals block: what is read is written back, and read and written again the same.

#include "Fuzz.h"
#include "accounting/Professionisti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QStringList righe = DivideRighe(TestoFuzz(dati, dimensione));
    Professionisti p1;
    int posizione = 0;
    if (!LeggeBloccoProfessionisti(righe, posizione, p1))
        return 0;
    const QStringList scritte = RigheProfessionisti(p1);
    Professionisti p2;
    posizione = 0;
    FissoFuzz(LeggeBloccoProfessionisti(scritte, posizione, p2), scritte.join("\n"), QString());
    const QStringList riscritte = RigheProfessionisti(p2);
    FissoFuzz(riscritte == scritte, scritte.join("\n"), riscritte.join("\n"));
    return 0;
}
