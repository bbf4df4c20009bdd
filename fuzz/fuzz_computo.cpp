// A bill file as the bill is opened (its bytes held in memory): what is read, cleaned and written
// as the save writes it, reads back sound and is written again the same.

#include "Fuzz.h"
#include "worksheet/file/FileComputo.h"

#include <QDate>

namespace {

QString ScritturaFuzz(ComputoLetto& letto, const ContestoComputo& contesto)
{
    PulisceRighiComputo(letto.testata, letto.righi);
    return ScriveComputo(letto.testata, letto.righi, contesto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    ContestoComputo contesto = ContestoDaPercorso(QStringLiteral("/nessuna/cartella/Progetto01"));
    contesto.oggi = QDate(2026, 1, 2);
    OpzioniLettura opzioni;
    opzioni.contenuto = QByteArrayView(dati, qsizetype(dimensione));
    opzioni.inParallelo = false;
    ComputoLetto primo;
    QString errore;
    if (!LeggeFileComputo(contesto, primo, &errore, opzioni)) {
        FissoFuzz(!errore.isEmpty(), QStringLiteral("lettura fallita senza messaggio"), QString());
        return 0;
    }
    const QString scritto = ScritturaFuzz(primo, contesto);

    const QByteArray byte = ACp1252(scritto);
    opzioni.contenuto = QByteArrayView(byte);
    ComputoLetto secondo;
    FissoFuzz(LeggeFileComputo(contesto, secondo, &errore, opzioni) && !secondo.danneggiato, scritto,
              errore + secondo.errori.join(QLatin1Char('\n')));
    const QString riscritto = ScritturaFuzz(secondo, contesto);
    FissoFuzz(riscritto == scritto, scritto, riscritto);
    return 0;
}
