#include "core/TestoFile.h"

#include "core/FileAtomico.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The characters of bytes 0x80-0x9F; the five bytes cp1252 leaves free stand for the C1
// control of the same value, so every byte reads and writes back as itself.
constexpr char16_t Cp1252Alti[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Tables, not a codec object: files of tens of megabytes are converted on every open and save.
int ByteCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (Cp1252Alti[i] == u)
            return 0x80 + i;
    }
    return -1;
}

char16_t* DaCp1252In(QByteArrayView byte, char16_t* d)
{
    const auto* p = reinterpret_cast<const unsigned char*>(byte.data());
    const unsigned char* fine = p + byte.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time: a run without bytes 0x80-0x9F (accented letters included), the
    // bulk of every file, widens as it stands. Those bytes, read signed, are the ones below
    // 0xA0.
    const __m128i zero = _mm_setzero_si128();
    const __m128i soglia = _mm_set1_epi8(char(0xA0));
    for (; fine - p >= 16; d += 16, p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(soglia, v)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
        } else {
            for (int i = 0; i < 16; ++i)
                d[i] = (p[i] & 0xE0) == 0x80 ? Cp1252Alti[p[i] - 0x80] : char16_t(p[i]);
        }
    }
#endif
    // Eight bytes at a time: a run without bytes above 127 widens as it stands.
    while (fine - p >= 8) {
        quint64 otto;
        std::memcpy(&otto, p, sizeof otto);
        if ((otto & 0x8080808080808080ULL) == 0) {
            for (int i = 0; i < 8; ++i)
                d[i] = p[i];
        } else {
            for (int i = 0; i < 8; ++i)
                d[i] = (p[i] & 0xE0) == 0x80 ? Cp1252Alti[p[i] - 0x80] : char16_t(p[i]);
        }
        d += 8;
        p += 8;
    }
    for (; p < fine; ++p)
        *d++ = (*p & 0xE0) == 0x80 ? Cp1252Alti[*p - 0x80] : char16_t(*p);
    return d;
}

QString DaCp1252(const QByteArray& byte)
{
    QString testo(byte.size(), Qt::Uninitialized);
    DaCp1252In(byte, reinterpret_cast<char16_t*>(testo.data()));
    return testo;
}

bool RappresentabileCp1252(QChar c)
{
    return ByteCp1252(c) >= 0;
}

void AggiungeCp1252(QByteArray& byte, QStringView testo)
{
    const qsizetype inizio = byte.size();
    byte.resize(inizio + testo.size());
    char* d = byte.data() + inizio;
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *d++ = char(u);
            continue;
        }
        // A character outside the BMP is one "?", not two.
        if (c.isLowSurrogate())
            continue;
        const int b = c.isHighSurrogate() ? -1 : ByteCp1252(c);
        *d++ = b < 0 ? '?' : char(b);
    }
    byte.truncate(d - byte.constData());
}

QByteArray ACp1252(const QString& testo)
{
    QByteArray byte;
    byte.reserve(testo.size());
    AggiungeCp1252(byte, testo);
    return byte;
}

QStringList DivideRighe(const QString& testo)
{
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

QString UnisceRighe(const QStringList& righe)
{
    QString testo;
    for (const QString& r : righe) {
        testo += r;
        testo += QStringLiteral("\r\n");
    }
    return testo;
}

bool LeggeFileByte(const QString& percorso, QByteArray& byte, QString* errore)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errore) {
            *errore = QFileInfo::exists(percorso) ? QStringLiteral("Impossibile leggere il file \"%1\".").arg(percorso)
                                                  : QStringLiteral("Il file \"%1\" non esiste.").arg(percorso);
        }
        return false;
    }
    // Into the caller's buffer when it has room: its memory may be in use already, where new
    // pages would each cost a fault.
    const qint64 dimensione = file.size();
    if (dimensione > 0 && byte.isDetached() && byte.capacity() >= dimensione) {
        byte.resize(dimensione);
        const qint64 letti = file.read(byte.data(), dimensione);
        if (letti >= 0) {
            byte.resize(letti);
            // A file that grew meanwhile: the rest as readAll would have it.
            byte.append(file.readAll());
            return true;
        }
    }
    byte = file.readAll();
    return true;
}

bool LeggeFileTesto(const QString& percorso, QString& testo, QString* errore)
{
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return false;
    testo = DaCp1252(byte);
    return true;
}

bool LeggeRigheFile(const QString& percorso, QStringList& righe, QString* errore)
{
    QString testo;
    if (!LeggeFileTesto(percorso, testo, errore))
        return false;
    righe = DivideRighe(testo);
    return true;
}

bool ScriveFileTesto(const QString& percorso, const QString& testo, QString* errore)
{
    return ScriveFileAtomico(percorso, ACp1252(testo), errore);
}

bool ScriveRigheFile(const QString& percorso, const QStringList& righe, QString* errore)
{
    return ScriveFileTesto(percorso, UnisceRighe(righe), errore);
}
