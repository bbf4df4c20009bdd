// The recovery of a bill from a bill document: any bytes give the rows of a file or a message,
// never a fault; the file written from those rows is one the import reads and makes a bill that
// reads back sound.

#include "FuzzScambio.h"
#include "exchange/FrmCreaPWE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QByteArray rtf(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    FrmCreaPWE recupero;
    QString errore;
    if (!recupero.LeggeDocumentoRtf(rtf, QStringLiteral("Computo.rtf"), errore)) {
        FissoFuzz(!errore.isEmpty(), QStringLiteral("documento rifiutato senza messaggio"), QString());
        return 0;
    }
    OpzioniScritturaPWE opzioni;
    opzioni.daDocumento = true;
    QByteArray pwe;
    if (!BytePWEDaGriglia(recupero.griglia, opzioni, pwe, errore)) {
        FissoFuzz(!errore.isEmpty(), QStringLiteral("file non scritto senza messaggio"), QString());
        return 0;
    }
    ListePWE liste;
    FissoFuzz(LeggePWE(DivideRighe(DaCp1252(pwe)), liste) == EsitoLetturaPWE::Letto, DaCp1252(pwe),
              QStringLiteral("il file scritto non si legge"));
    ImportaFuzz(liste);
    return 0;
}
