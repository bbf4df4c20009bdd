// A bill's prices companion, read as the bill is opened: read on the calling thread and made
// ready ahead it gives the same items and the same verdict; a sound one, written as the save
// writes it, reads back and is written again the same.

#include "Fuzz.h"
#include "core/TabellaVoci.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"

namespace {

QString TestoTabellaFuzz(const TabellaVoci& t)
{
    QStringList righe;
    for (int i = 0; i < t.Righe(); ++i) {
        QStringList celle;
        for (int c = 0; c < t.Colonne(); ++c)
            celle << t.Cella(i, c);
        righe << celle.join(QLatin1Char('\t'));
    }
    return righe.join(QLatin1Char('\n'));
}

struct LettoFuzz {
    TabellaVoci tabella;
    EsitoPrezzi esito;
};

LettoFuzz LeggeFuzz(const QByteArray& byte, bool preparati)
{
    const QString file = ScriveFileFuzz(QStringLiteral("fuzz_prezzi_%1_Prz"), byte);
    LetturaPrezzi lettura;
    lettura.percorso = file;
    if (preparati)
        lettura.preparati = PreparaFilePrezzi(file, NumeroColonneVoci);
    LettoFuzz letto;
    letto.esito = GestisceFilePrezzi(letto.tabella, lettura);
    return letto;
}

QString ScritturaFuzz(LettoFuzz& letto)
{
    QString testo;
    ComponeFilePrezzi(letto.tabella, IntestazionePrezzi(false, letto.esito.importoExtra, RighiCapitolo()), testo);
    return testo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QByteArray byte(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    LettoFuzz uno = LeggeFuzz(byte, false);
    const LettoFuzz due = LeggeFuzz(byte, true);
    const QString tabella = TestoTabellaFuzz(uno.tabella);
    FissoFuzz(tabella == TestoTabellaFuzz(due.tabella), tabella, TestoTabellaFuzz(due.tabella));
    FissoFuzz(uno.esito.danneggiato == due.esito.danneggiato && uno.esito.riparato == due.esito.riparato
                  && uno.esito.importoExtra == due.esito.importoExtra && uno.esito.messaggi == due.esito.messaggi,
              uno.esito.messaggi.join(QLatin1Char('\n')), due.esito.messaggi.join(QLatin1Char('\n')));
    if (uno.esito.danneggiato)
        return 0;

    const QString scritto = ScritturaFuzz(uno);
    LettoFuzz tre = LeggeFuzz(ACp1252(scritto), false);
    FissoFuzz(!tre.esito.danneggiato && !tre.esito.riparato, scritto, tre.esito.messaggi.join(QLatin1Char('\n')));
    const QString riscritto = ScritturaFuzz(tre);
    FissoFuzz(riscritto == scritto, scritto, riscritto);
    return 0;
}
