// A bill file as the bill is opened (its bytes held in memory): what is read, cleaned and written
// as the save writes it, reads back sound, with every row of the kind it was read when the
// cleaning changed nothing, and from then on reads and writes the same. A damaged file the
// cleaning changed may still settle at the next reading: a chapter header left without its code
// gets the code the reader gives, and a cleaned row may be taken for an old form it now matches
// (the old lump-sum row).

#include "Fuzz.h"
#include "worksheet/file/FileComputo.h"

#include <QDate>

namespace {

QString ScritturaFuzz(ComputoLetto& letto, const ContestoComputo& contesto, QStringList* puliti = nullptr)
{
    const QStringList dove = PulisceRighiComputo(letto.testata, letto.righi);
    if (puliti)
        *puliti = dove;
    return ScriveComputo(letto.testata, letto.righi, contesto);
}

// The kinds of the rows under each chapter's header (a header is one by its place).
QList<QList<TipoRigo>> TipiFuzz(const ComputoLetto& letto)
{
    QList<QList<TipoRigo>> tipi;
    for (const GrigliaCapitolo& g : letto.righi.lstQ) {
        QList<TipoRigo>& t = tipi.emplaceBack();
        for (qsizetype i = 1; i < g.size(); ++i)
            t << g.at(i).Tipo();
    }
    return tipi;
}

ComputoLetto RilettoFuzz(const QString& scritto, const ContestoComputo& contesto, OpzioniLettura opzioni)
{
    const QByteArray byte = ACp1252(scritto);
    opzioni.contenuto = QByteArrayView(byte);
    ComputoLetto letto;
    QString errore;
    FissoFuzz(LeggeFileComputo(contesto, letto, &errore, opzioni) && !letto.danneggiato, scritto,
              errore + letto.errori.join(QLatin1Char('\n')));
    return letto;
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
    QStringList puliti;
    const QString scritto = ScritturaFuzz(primo, contesto, &puliti);
    const QList<QList<TipoRigo>> tipi = TipiFuzz(primo);

    ComputoLetto secondo = RilettoFuzz(scritto, contesto, opzioni);
    FissoFuzz(!puliti.isEmpty() || TipiFuzz(secondo) == tipi, scritto, QStringLiteral("righi di altro tipo"));
    const QString riscritto = ScritturaFuzz(secondo, contesto);
    ComputoLetto terzo = RilettoFuzz(riscritto, contesto, opzioni);
    const QString ultimo = ScritturaFuzz(terzo, contesto);
    FissoFuzz(ultimo == riscritto, riscritto, ultimo);
    return 0;
}
