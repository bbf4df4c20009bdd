// The sums of the averages dialog: any text, normalised, counted and computed without a fault,
// and never expanded beyond what a caller asks.

#include "Fuzz.h"
#include "worksheet/operazioni/CalcoloMedie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QString somma = NormalizzaSomma(TestoFuzz(dati, dimensione));
    FissoFuzz(NormalizzaSomma(somma) == somma, somma, NormalizzaSomma(somma));
    const int addendi = ContaAddendi(somma);
    FissoFuzz(addendi >= 0 && addendi <= MassimoAddendi + 1, somma, QString::number(addendi));
    for (int campo : {CampoMedie::Lineare, CampoMedie::B})
        RisultatoSemplice(somma, campo, TipoMedia::Semplice, 2);
    Messaggi messaggi;
    RisultatoPonderato(somma, somma, 2, messaggi);
    FissoFuzz(EspandeAddendi(somma, 50).size() <= 50, somma, QString());
    FormaSemisomma(somma);
    return 0;
}
