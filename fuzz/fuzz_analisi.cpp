// A stored price analysis and its contract-price record: written as read, then the same again.

#include "Fuzz.h"
#include "prices/analisi/TestoAnalisi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QString testo = TestoFuzz(dati, dimensione);
    const QString scritta = ComponeAnalisi(LeggeAnalisi(testo), 0);
    if (scritta != ParoleAnalisi::NoAnalisi) {
        const QString riscritta = ComponeAnalisi(LeggeAnalisi(scritta), 0);
        // The reference is the first written form, not the input: reading may normalise the text
        // once, but a second round must change nothing.
        FissoFuzz(riscritta == scritta, scritta, riscritta);
    }
    // Starts again from the input text, so this check runs even when no analysis was found above.
    const DatiPrezzoContratto d = LeggeDatiContratto(testo);
    if (d.metodo != MetodoContratto::Nessuno) {
        const QString record = ComponeDatiContratto(d);
        const QString riscritto = ComponeDatiContratto(LeggeDatiContratto(record));
        FissoFuzz(riscritto == record, record, riscritto);
    }
    return 0;
}
