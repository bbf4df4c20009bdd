/*
 * Keeps recently read archives in a list ordered by last use, and parsed tariff indexes in a hash
 * keyed by path. A stored entry is handed out only while the signature of its file equals the one
 * it was stored with; otherwise the file is read again and the entry replaced. Both stores are
 * plain globals, so calls must come from one thread at a time. Results are shared pointers, so a
 * caller's archive or index outlives its removal from the store.
 */
#include "prices/ricerca/CacheArchivi.h"

#include "core/RtfLettore.h"
#include "core/TestoFile.h"

#include <QFile>
#include <QHash>
#include <list>
#include <sys/stat.h>

namespace {

struct ArchivioTenuto {
    QString percorso;
    FirmaFile firma;
    std::shared_ptr<TestoArchivio> testo;
};

// Most recent first.
std::list<ArchivioTenuto> archivi;

// Indexes are small and few (one per tariff and chapter used); the whole cache is dropped
// when it grows past this.
constexpr int IndiciRicordati = 256;
QHash<QString, std::shared_ptr<const IndiceLetto>> indiciCacheArchivi;

// Dropped archives stay in both counts, so once a limit is passed everything older goes too. With
// texts of 30, 40 and 10 MB the second brings the sum to 70 and is dropped, and the third follows
// although 30 and 10 would fit.
void LimitaArchivi()
{
    qsizetype occupazione = 0;
    int tenuti = 0;
    for (auto it = archivi.begin(); it != archivi.end();) {
        occupazione += it->testo->Occupazione();
        ++tenuti;
        if (tenuti > 1 && (tenuti > ArchiviRicordati || occupazione > OccupazioneArchivi))
            it = archivi.erase(it);
        else
            ++it;
    }
}

} // namespace

// Fills firma only on success; on failure it keeps what the caller had in it.
bool FirmaDelFile(const QString& percorso, FirmaFile& firma)
{
    struct stat s { };
    if (percorso.isEmpty() || ::stat(QFile::encodeName(percorso).constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    firma.dimensione = qint64(s.st_size);
    firma.modifica = qint64(s.st_mtim.tv_sec) * 1000000000 + qint64(s.st_mtim.tv_nsec);
    firma.dispositivo = quint64(s.st_dev);
    firma.identita = quint64(s.st_ino);
    return true;
}

std::shared_ptr<TestoArchivio> ArchivioRecente(const QString& percorso, const FirmaFile& firma, QString& errore)
{
    for (auto it = archivi.begin(); it != archivi.end(); ++it) {
        if (it->percorso != percorso)
            continue;
        if (it->firma == firma) {
            archivi.splice(archivi.begin(), archivi, it);
            return archivi.front().testo;
        }
        // The stale text goes before the read, so a failed read leaves nothing stored for this
        // path. The loop must stop here, as the erased iterator cannot be advanced.
        archivi.erase(it);
        break;
    }
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, &errore))
        return nullptr;
    std::shared_ptr<TestoArchivio> testo;
    if (EDocumentoRtf(byte)) {
        // The rich-text loader, so that an RTF archive reads and fails as everywhere else.
        QString piano;
        if (!LeggeTestoRicco(percorso, piano, &errore))
            return nullptr;
        testo = std::make_shared<TestoArchivio>(TestoArchivio::DaTesto(std::move(piano)));
    } else {
        testo = std::make_shared<TestoArchivio>(TestoArchivio::DaByte(std::move(byte)));
    }
    // The signature was taken before this read, so a file written in between fails the comparison
    // at the next fetch and is read again.
    archivi.push_front({percorso, firma, testo});
    LimitaArchivi();
    return testo;
}

void DimenticaArchivi()
{
    archivi.clear();
}

int ArchiviTenuti()
{
    return int(archivi.size());
}

std::shared_ptr<const IndiceLetto> IndiceRecente(const QString& percorso)
{
    FirmaFile firma;
    if (!FirmaDelFile(percorso, firma)) {
        indiciCacheArchivi.remove(percorso);
        return nullptr;
    }
    const auto trovato = indiciCacheArchivi.constFind(percorso);
    if (trovato != indiciCacheArchivi.constEnd() && trovato.value()->firma == firma)
        return trovato.value();
    auto letto = std::make_shared<IndiceLetto>();
    letto->firma = firma;
    if (!LeggeRigheFile(percorso, letto->righe) || letto->righe.isEmpty()) {
        indiciCacheArchivi.remove(percorso);
        return nullptr;
    }
    letto->indice = AnalizzaIndice(letto->righe);
    if (RigoIndiceACapitoli(letto->righe.first()))
        letto->albero = AnalizzaAlberoCapitoli(letto->righe);
    if (indiciCacheArchivi.size() >= IndiciRicordati)
        indiciCacheArchivi.clear();
    indiciCacheArchivi.insert(percorso, letto);
    return letto;
}

void DimenticaIndice(const QString& percorso)
{
    indiciCacheArchivi.remove(percorso);
}

void DimenticaIndici()
{
    indiciCacheArchivi.clear();
}
