// A price-list archive (a group file of a tariff, the internal prices): its records read and
// written back, then read and written again the same; and each code looked up in the stored
// bytes, by the first search and by the index, finds the header line and the article the
// decoded text gives.

#include "Fuzz.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/TestoArchivio.h"

#include <QStringList>

namespace {

// The codes of the records, each also in other letter cases, and a code never written.
QStringList CodiciFuzz(const ArchivioArticoli& archivio)
{
    QStringList codici{QStringLiteral("ZZ.NESSUNO")};
    for (const BloccoArticolo& a : archivio.articoli) {
        const QString c = a.Codice();
        if (c.isEmpty() || codici.contains(c))
            continue;
        codici << c << c.toUpper() << c.toLower();
        if (codici.size() > 12)
            break;
    }
    return codici;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QByteArray byte(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    const QString testo = DaCp1252(byte);
    const ArchivioArticoli archivio = DivideArchivio(testo);
    const QString scritto = ComponeArchivio(archivio);
    const QString riscritto = ComponeArchivio(DivideArchivio(scritto));
    FissoFuzz(riscritto == scritto, scritto, riscritto);

    for (const QString& codice : CodiciFuzz(archivio)) {
        const int atteso = VedeRigoCodice(testo, codice) - 1;
        const QString articolo = atteso < 0 ? QString() : testo.mid(atteso, FineArticolo(testo, atteso) - atteso);
        TestoArchivio neiByte = TestoArchivio::DaByte(byte);
        for (int ricerca = 0; ricerca < 2; ++ricerca) {
            const qsizetype trovato = neiByte.CercaIntestazione(codice);
            const QString dove = QStringLiteral("codice %1, ricerca %2: %3 invece di %4")
                                     .arg(codice)
                                     .arg(ricerca + 1)
                                     .arg(trovato)
                                     .arg(atteso);
            FissoFuzz(trovato == atteso, dove, testo);
            if (trovato >= 0)
                FissoFuzz(neiByte.Articolo(trovato) == articolo, articolo, neiByte.Articolo(trovato));
        }
    }
    return 0;
}
