#pragma once
// What the lookups keep between fetches: a few recent archives and the tariff indexes read,
// each kept only while its file stays as it was (size, modification time, identity), so a
// file changed on disk is read again at the next fetch. A rewrite in place that keeps the
// size within the clock's resolution goes unseen: forgetting the archives (the code-1
// fetch) covers it.

#include "prices/archivi/IndiceTariffa.h"
#include "prices/archivi/TestoArchivio.h"

#include <QString>
#include <QStringList>
#include <memory>

struct FirmaFile {
    qint64 dimensione = -1;
    qint64 modifica = 0; // nanoseconds
    quint64 dispositivo = 0;
    quint64 identita = 0;

    bool operator==(const FirmaFile&) const = default;
};

// False when the path is not a regular file.
bool FirmaDelFile(const QString& percorso, FirmaFile& firma);

// How many archives are kept, and how much memory they may hold together (the archive
// fetched last is kept whatever its size).
inline constexpr int ArchiviRicordati = 4;
inline constexpr qsizetype OccupazioneArchivi = 64 * 1024 * 1024;

// The archive at percorso, whose file now has firma: the one kept when its file has not
// changed, else read again (a plain archive as its bytes, an RTF one as its text). nullptr,
// with the reader's message in errore, when it cannot be read; nothing is kept then.
std::shared_ptr<TestoArchivio> ArchivioRecente(const QString& percorso, const FirmaFile& firma, QString& errore);
void DimenticaArchivi();
int ArchiviTenuti();

// An index file "0_Indice" as it now is: its lines, its groups and, for the root index of a
// chaptered tariff, its chapter tree. nullptr when it cannot be read or holds no line.
struct IndiceLetto {
    FirmaFile firma;
    QStringList righe;
    IndiceTariffa indice;
    AlberoCapitoli albero; // empty unless line 1 holds "\"
};
std::shared_ptr<const IndiceLetto> IndiceRecente(const QString& percorso);
void DimenticaIndice(const QString& percorso);
void DimenticaIndici();
