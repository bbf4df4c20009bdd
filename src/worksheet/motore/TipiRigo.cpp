#include "worksheet/motore/TipiRigo.h"
#include "worksheet/motore/TipiRigoDivide.h"

#include "core/Processore.h"
#include "core/StatoProgramma.h"
#include "core/TestoCondiviso.h"
#include "core/TestoFile.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

int PosizioneMarcatore(QStringView cella0)
{
    for (qsizetype i = 0; i < cella0.size(); ++i) {
        if (cella0[i] == Segno::Marcatore)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

namespace {

// The kind given by the first mark's position (0: none) and by a lump-sum character.
TipoRigo TipoRigoDaMarcatore(int p, bool corpo)
{
    // PosizioniMarcatore: reference, (unused), averages, percentage reference, code.
    if (p == 0)
        return corpo ? TipoRigo::PrezzoCorpo : TipoRigo::MisuraOCommento;
    if (p == PosizioniMarcatore[4])
        return TipoRigo::Codice;
    if (p == PosizioniMarcatore[0])
        return TipoRigo::Riferimento;
    if (p == PosizioniMarcatore[2])
        return TipoRigo::Medie;
    if (p == PosizioniMarcatore[3])
        return TipoRigo::ArticoloRiferimento;
    return TipoRigo::MisuraOCommento;
}

} // namespace

TipoRigo TipoDelRigo(QStringView cella0)
{
    // One pass: the first mark, or whether there is a lump-sum character.
    int p = 0;
    bool corpo = false;
    for (qsizetype i = 0; i < cella0.size(); ++i) {
        const QChar c = cella0[i];
        if (c == Segno::Marcatore) {
            p = static_cast<int>(i) + 1;
            break;
        }
        if (c == Segno::PrezzoCorpo)
            corpo = true;
    }
    return TipoRigoDaMarcatore(p, corpo);
}

TipoRigo DivisioneRigo::TipoMarcato() const
{
    return TipoRigoDaMarcatore(marcatore, corpoCella0);
}

namespace {

inline bool FermaDivisioneRigo(char16_t c)
{
    return c < 0x20 || c == Segno::Marcatore.unicode() || c == Segno::FineTitolo.unicode();
}

#if defined(__SSE2__)
// Which of the eight characters from s stop the division (controls, the marker, the title's
// end): all ones for each.
inline __m128i FermateVettoreDivisioneRigo(const char16_t* s)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i controlli = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
    const __m128i segni =
        _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(Segno::Marcatore.unicode()))),
                     _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(Segno::FineTitolo.unicode()))));
    return _mm_or_si128(controlli, segni);
}

// The same as a mask, two bits each.
inline unsigned FermateOttoDivisioneRigo(const char16_t* s)
{
    return static_cast<unsigned>(_mm_movemask_epi8(FermateVettoreDivisioneRigo(s)));
}

// The same over sixteen characters, one bit each.
inline quint32 FermateSediciDivisioneRigo(const char16_t* s)
{
    return static_cast<quint32>(
        _mm_movemask_epi8(_mm_packs_epi16(FermateVettoreDivisioneRigo(s), FermateVettoreDivisioneRigo(s + 8))));
}
#endif

} // namespace

DivisioneRigo DivideRigo(QStringView linea)
{
    DivisioneRigo d;
    const char16_t* s = linea.utf16();
    const qsizetype n = linea.size();
    d.fine = n;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time: a mask of those that matter, then only those, so the Tabs
    // every few characters do not stop the wide step.
    for (; i + 8 <= n; i += 8) {
        unsigned bit = FermateOttoDivisioneRigo(s + i);
        while (bit != 0) {
            SegnaDivisioneRigo(d, s, i + (std::countr_zero(bit) >> 1));
            bit &= bit - 1; // two bits per character
            bit &= bit - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (FermaDivisioneRigo(s[i]))
            SegnaDivisioneRigo(d, s, i);
    }
    return d;
}

qsizetype DivideFinoAlCr(QStringView testo, qsizetype da, DivisioneRigo& d)
{
    const char16_t* s = testo.utf16();
    const qsizetype n = testo.size();
    qsizetype i = da;
#if defined(__SSE2__)
    // The same wide step as DivideRigo, over 32 characters: the CR is one of the control
    // characters it stops on, and the text runs on past the line, so most lines take two
    // steps (each step's last stop costs a mispredicted branch; fewer steps, fewer of them).
    for (; i + 32 <= n; i += 32) {
        quint32 bit = FermateSediciDivisioneRigo(s + i) | FermateSediciDivisioneRigo(s + i + 16) << 16;
        while (bit != 0) {
            const qsizetype j = i + std::countr_zero(bit);
            if (s[j] == u'\r')
                return j;
            SegnaDivisioneRigo(d, s, j);
            bit &= bit - 1;
        }
    }
    for (; i + 8 <= n; i += 8) {
        unsigned bit = FermateOttoDivisioneRigo(s + i);
        while (bit != 0) {
            const qsizetype j = i + (std::countr_zero(bit) >> 1);
            if (s[j] == u'\r')
                return j;
            SegnaDivisioneRigo(d, s, j);
            bit &= bit - 1; // two bits per character
            bit &= bit - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == u'\r')
            return i;
        if (FermaDivisioneRigo(s[i]))
            SegnaDivisioneRigo(d, s, i);
    }
    return -1;
}

void SegnaNellaDivisione(DivisioneRigo& d, QStringView testo, qsizetype i)
{
    SegnaDivisioneRigo(d, testo.utf16(), i);
}

namespace {

#if defined(__SSE2__)
// Sixteen characters narrowed to bytes (packus: 0x100 … 0x7FFF become 0xFF, from 0x8000 on
// 0): a Tab or a CR only from themselves; "other" for every control but the two every row
// holds that the division passes over (the sheet mark, the old equal parts), and for 0xFE and
// up, where the title's end and the kind mark fall. A narrowed character may be other when
// it is not (the steps that follow look at the character itself), never the other way.
inline void SediciFermateRighi(__m128i b, int da, quint64& tab, quint64& cr, quint64& altro)
{
    const __m128i t = _mm_cmpeq_epi8(b, _mm_set1_epi8('\t'));
    const __m128i c = _mm_cmpeq_epi8(b, _mm_set1_epi8('\r'));
    const __m128i controllo = _mm_cmpeq_epi8(_mm_subs_epu8(b, _mm_set1_epi8(0x1F)), _mm_setzero_si128());
    const __m128i alto = _mm_cmpeq_epi8(_mm_adds_epu8(b, _mm_set1_epi8(1)), _mm_set1_epi8(char(0xFF)));
    const __m128i muti = _mm_or_si128(
        _mm_or_si128(t, c),
        _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(Segno::Foglio.unicode()))),
                     _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(Segno::PartiSimiliVecchie.unicode())))));
    const __m128i a = _mm_or_si128(_mm_andnot_si128(muti, controllo), alto);
    tab |= quint64(static_cast<quint16>(_mm_movemask_epi8(t))) << da;
    cr |= quint64(static_cast<quint16>(_mm_movemask_epi8(c))) << da;
    altro |= quint64(static_cast<quint16>(_mm_movemask_epi8(a))) << da;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define VELMIRAN_FERMATE_AVX2 1
// The same as SediciFermateRighi over 32 bytes, into bits da … da + 31.
__attribute__((target("avx2"))) inline void ClassificaAvx2FermateRighi(__m256i b, int da, quint64& tab, quint64& cr,
                                                                       quint64& altro)
{
    const __m256i t = _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\t'));
    const __m256i c = _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\r'));
    const __m256i controllo = _mm256_cmpeq_epi8(_mm256_subs_epu8(b, _mm256_set1_epi8(0x1F)), _mm256_setzero_si256());
    const __m256i alto = _mm256_cmpeq_epi8(_mm256_adds_epu8(b, _mm256_set1_epi8(1)), _mm256_set1_epi8(char(0xFF)));
    const __m256i muti = _mm256_or_si256(
        _mm256_or_si256(t, c),
        _mm256_or_si256(
            _mm256_cmpeq_epi8(b, _mm256_set1_epi8(static_cast<char>(Segno::Foglio.unicode()))),
            _mm256_cmpeq_epi8(b, _mm256_set1_epi8(static_cast<char>(Segno::PartiSimiliVecchie.unicode())))));
    const __m256i a = _mm256_or_si256(_mm256_andnot_si256(muti, controllo), alto);
    tab |= quint64(static_cast<quint32>(_mm256_movemask_epi8(t))) << da;
    cr |= quint64(static_cast<quint32>(_mm256_movemask_epi8(c))) << da;
    altro |= quint64(static_cast<quint32>(_mm256_movemask_epi8(a))) << da;
}

// The same over 64 characters, 32 at a step.
__attribute__((target("avx2"))) void FinestraAvx2FermateRighi(const char16_t* s, quint64& tab, quint64& cr,
                                                              quint64& altro)
{
    tab = cr = altro = 0;
    for (int h = 0; h < 64; h += 32) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + h));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + h + 16));
        // packus works within each 128-bit half: the quarters are put back in order.
        ClassificaAvx2FermateRighi(_mm256_permute4x64_epi64(_mm256_packus_epi16(v0, v1), 0xD8), h, tab, cr, altro);
    }
}
#endif

// One character's stop into the window's words m (Tab, CR, other) at bit q.
inline void SegnaCarattereFermateRighi(char16_t c, int q, quint64* m)
{
    const quint64 bit = quint64(1) << q;
    if (c == u'\t')
        m[0] |= bit;
    else if (c == u'\r')
        m[1] |= bit;
    else if (FermaDivisioneRigo(c) && c != Segno::Foglio.unicode() && c != Segno::PartiSimiliVecchie.unicode())
        m[2] |= bit;
}

#if defined(__SSE2__)
// 64 stored bytes without any of 0x80-0x9F (which the table maps) widened as they stand, and
// their stops: false, with nothing written, when there is such a byte.
inline bool DecodificaSse2FermateRighi(const char* b, char16_t* d, quint64* m)
{
    __m128i v[4];
    __m128i tabella = _mm_setzero_si128();
    for (int q = 0; q < 4; ++q) {
        v[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * q));
        // Read signed, 0x80-0x9F are the bytes below 0xA0.
        tabella = _mm_or_si128(tabella, _mm_cmpgt_epi8(_mm_set1_epi8(char(0xA0)), v[q]));
    }
    if (_mm_movemask_epi8(tabella) != 0)
        return false;
    quint64 tab = 0, cr = 0, altro = 0;
    for (int q = 0; q < 4; ++q) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * q), _mm_unpacklo_epi8(v[q], _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * q + 8), _mm_unpackhi_epi8(v[q], _mm_setzero_si128()));
        SediciFermateRighi(v[q], 16 * q, tab, cr, altro);
    }
    m[0] = tab;
    m[1] = cr;
    m[2] = altro;
    return true;
}
#endif

#if defined(VELMIRAN_FERMATE_AVX2)
__attribute__((target("avx2"))) inline bool DecodificaAvx2FermateRighi(const char* b, char16_t* d, quint64* m)
{
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32));
    const __m256i soglia = _mm256_set1_epi8(char(0xA0));
    const __m256i tabella = _mm256_or_si256(_mm256_cmpgt_epi8(soglia, v0), _mm256_cmpgt_epi8(soglia, v1));
    if (!_mm256_testz_si256(tabella, tabella))
        return false;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v0)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 16), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v0, 1)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 32), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v1)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 48), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v1, 1)));
    quint64 tab = 0, cr = 0, altro = 0;
    ClassificaAvx2FermateRighi(v0, 0, tab, cr, altro);
    ClassificaAvx2FermateRighi(v1, 32, tab, cr, altro);
    m[0] = tab;
    m[1] = cr;
    m[2] = altro;
    return true;
}

// The whole windows of n bytes from b, one after another while they decode straight: the bytes
// taken (no call and no dispatch a window).
__attribute__((target("avx2"))) qsizetype DecodificaFinestreAvx2FermateRighi(const char* b, qsizetype n, char16_t* d,
                                                                             quint64* m)
{
    qsizetype k = 0;
    for (; n - k >= 64 && DecodificaAvx2FermateRighi(b + k, d + k, m); k += 64)
        m += 3;
    return k;
}
#endif

} // namespace

FermateRighi::FermateRighi(bool larghe)
    : larghe_(larghe && HaAvx2())
#if defined(VELMIRAN_FERMATE_BIT)
    , bit_(larghe_ && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi"))
#endif
{
}

void FermateRighi::Finestra(const char16_t* p, quint64& tab, quint64& cr, quint64& altro) const
{
#if defined(VELMIRAN_FERMATE_AVX2)
    if (larghe_) {
        FinestraAvx2FermateRighi(p, tab, cr, altro);
        return;
    }
#endif
    tab = cr = altro = 0;
#if defined(__SSE2__)
    for (int q = 0; q < 64; q += 16) {
        const __m128i b = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + q)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + q + 8)));
        SediciFermateRighi(b, q, tab, cr, altro);
    }
#else
    quint64 m[3] = {};
    for (int q = 0; q < 64; ++q)
        SegnaCarattereFermateRighi(p[q], q, m);
    tab = m[0];
    cr = m[1];
    altro = m[2];
#endif
}

void FermateRighi::SegnaTesto(const char16_t* s, qsizetype da, qsizetype a, quint64* maschere) const
{
    for (qsizetype i = da; i < a;) {
        quint64* m = maschere + 3 * (i / 64);
        if (i % 64 == 0 && a - i >= 64) {
            quint64 tab, cr, altro;
            Finestra(s + i, tab, cr, altro);
            m[0] |= tab;
            m[1] |= cr;
            m[2] |= altro;
            i += 64;
        } else {
            SegnaCarattereFermateRighi(s[i], static_cast<int>(i % 64), m);
            ++i;
        }
    }
}

void FermateRighi::DecodificaSegnando(QByteArrayView byte, char16_t* testo, qsizetype pos, quint64* maschere) const
{
    // Up to the first whole window, and after the last, through the plain decoding.
    const qsizetype n = byte.size();
    qsizetype k = std::min(n, (64 - pos % 64) % 64);
    DaCp1252In(byte.first(k), testo + pos);
    SegnaTesto(testo, pos, pos + k, maschere);
    while (n - k >= 64) {
        const char* b = byte.data() + k;
        char16_t* d = testo + pos + k;
        quint64* m = maschere + 3 * ((pos + k) / 64);
#if defined(VELMIRAN_FERMATE_AVX2)
        if (larghe_) {
            const qsizetype presi = DecodificaFinestreAvx2FermateRighi(b, n - k, d, m);
            k += presi;
            if (presi > 0)
                continue;
        }
#endif
#if defined(__SSE2__)
        if (!larghe_ && DecodificaSse2FermateRighi(b, d, m)) {
            k += 64;
            continue;
        }
#endif
        // Bytes 0x80-0x9F: through the table, the stops from the characters.
        DaCp1252In(QByteArrayView(b, 64), d);
        std::fill_n(m, 3, 0);
        SegnaTesto(testo, pos + k, pos + k + 64, maschere);
        k += 64;
    }
    DaCp1252In(byte.sliced(k), testo + pos + k);
    SegnaTesto(testo, pos + k, pos + n, maschere);
}

qsizetype FermateRighi::DividePiano(const char16_t* s, qsizetype n, qsizetype inizio, qsizetype da, DivisioneRigo& d)
{
    return Divide<false>(s, n, inizio, da, d);
}

#if defined(VELMIRAN_FERMATE_BIT)
// The same, built for tzcnt, blsr and popcnt: what a Tab costs is most of a row's division.
__attribute__((target("popcnt,bmi"))) qsizetype FermateRighi::DivideBit(const char16_t* s, qsizetype n,
                                                                        qsizetype inizio, qsizetype da,
                                                                        DivisioneRigo& d)
{
    return Divide<true>(s, n, inizio, da, d);
}
#endif

RigoFoglio::RigoFoglio()
    : testo_(NumeroCelle - 1, QLatin1Char('\t'))
{
    for (int j = 0; j < NumeroCelle - 1; ++j)
        tab_[j] = j;
}

RigoFoglio RigoFoglio::DaLinea(QStringView linea, int* extra)
{
    const DivisioneRigo d = DivideRigo(linea);
    if (extra)
        *extra = d.tabs >= NumeroCelle ? d.tabs - (NumeroCelle - 1) : 0;
    return DaLinea(linea, d);
}

RigoFoglio RigoFoglio::DaLinea(QStringView linea, const DivisioneRigo& d, const QString* testo,
                               RiservaCondivisa* riserva)
{
    return RigoFoglio(linea, d, testo, riserva);
}

RigoFoglio::RigoFoglio(QStringView linea, const DivisioneRigo& d, const QString* testo, RiservaCondivisa* riserva)
{
    const int tabs = std::min(d.tabs, NumeroCelle - 1);
    // Each place read on its own: the division stored them one at a time just before, and a
    // wider read across those stores would wait for all of them to reach the cache.
    const volatile qint32* const posti = d.tab.data();
    for (int j = 0; j < NumeroCelle - 1; ++j)
        tab_[j] = posti[j];
    if (tabs == NumeroCelle - 1) {
        // What follows the eighth cell is not part of a row.
        const QStringView unito = linea.first(d.fine);
        if (testo && ParteDelTesto(*testo, unito)) {
            // The row's text is still the empty string it began with, which holds nothing to let
            // go: the shared part is made in its place, with no string moved over it and no empty
            // one destroyed after, for each of a bill's rows.
            std::construct_at(&testo_, riserva ? riserva->Parte(*testo, unito) : ParteCondivisa(*testo, unito));
            condiviso_ = true;
        } else {
            testo_ = unito.toString();
        }
    } else {
        // Cells missing at the end get their Tabs.
        testo_.reserve(linea.size() + NumeroCelle - 1 - tabs);
        testo_.append(linea);
        for (int j = tabs; j < NumeroCelle - 1; ++j) {
            tab_[j] = static_cast<qint32>(testo_.size());
            testo_.append(QLatin1Char('\t'));
        }
    }
    tipo_ = d.Tipo();
    forseCorpo_ = d.corpo;
}

RigoFoglio RigoFoglio::Vuoto()
{
    return DaCelle({}, QStringView(&Segno::Foglio, 1));
}

RigoFoglio RigoFoglio::DaCelle(QStringView cella0, QStringView cella1)
{
    RigoFoglio r(Grezzo{});
    r.testo_.reserve(cella0.size() + cella1.size() + NumeroCelle - 1);
    r.testo_.append(cella0);
    r.tab_[0] = static_cast<qint32>(r.testo_.size());
    r.testo_.append(QLatin1Char('\t'));
    r.testo_.append(cella1);
    for (int j = 1; j < NumeroCelle - 1; ++j) {
        r.tab_[j] = static_cast<qint32>(r.testo_.size());
        r.testo_.append(QLatin1Char('\t'));
    }
    r.Classifica();
    return r;
}

void LiberaGriglia(GrigliaCapitolo& griglia)
{
    if (!griglia.isDetached()) {
        griglia = GrigliaCapitolo();
        return;
    }
    RigoFoglio* const righi = griglia.data();
    const qsizetype n = griglia.size();
    QTypedArrayData<char16_t>* blocco = nullptr;
    int prese = 0;
    const auto rende = [&] {
        if (!blocco)
            return;
        // All but one at once (the storage cannot go while one is held); the last through a
        // holder of its own, which frees the storage when nothing else holds it.
        if (prese > 1)
            blocco->ref_.fetchAndSubRelease(prese - 1);
        QString::DataPointer ultimo(blocco, nullptr, 0);
    };
    for (qsizetype i = 0; i < n; ++i) {
        QString::DataPointer& testo = righi[i].testo_.data_ptr();
        if (!testo.d)
            continue;
        if (testo.d != blocco || prese == std::numeric_limits<int>::max()) {
            rende();
            blocco = testo.d;
            prese = 0;
        }
        ++prese;
        // The row's reference now belongs to the run: the row is left holding no storage,
        // and its destructor below has nothing to give back.
        testo.d = nullptr;
    }
    rende();
    griglia = GrigliaCapitolo();
}

void RigoFoglio::ImpostaNumeroMostrato(int numero)
{
    // A code row's first cell reaches its mark at character 31, so the five characters are
    // always there and the row keeps its length, its cells and its kind.
    if (tipo_ == TipoRigo::Codice && numero >= 1 && numero <= std::numeric_limits<quint16>::max() && tab_[0] >= 5) {
        numeroInAttesa_ = static_cast<quint16>(numero);
        return;
    }
    numeroInAttesa_ = 0;
    char cifre[16];
    const qsizetype quante = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr - cifre;
    const QStringView cella = Cella(0);
    QVarLengthArray<QChar, 96> testo;
    for (qsizetype i = 0; i < std::max<qsizetype>(quante, 5); ++i)
        testo.append(i < quante ? QChar::fromLatin1(cifre[i]) : QChar(QLatin1Char(' ')));
    const QStringView resto = cella.mid(std::min<qsizetype>(5, cella.size()));
    testo.append(resto.data(), resto.size());
    ImpostaCella(0, QStringView(testo.data(), testo.size()));
}

void RigoFoglio::ScriveNumero() const
{
    const int numero = std::exchange(numeroInAttesa_, 0);
    QChar cifre[5];
    int resto = numero, quante = 0;
    char invertite[5];
    while (resto > 0 && quante < 5) {
        invertite[quante++] = static_cast<char>('0' + resto % 10);
        resto /= 10;
    }
    for (int i = 0; i < 5; ++i)
        cifre[i] = i < quante ? QChar::fromLatin1(invertite[quante - 1 - i]) : QChar(QLatin1Char(' '));
    const QStringView vecchie = QStringView(testo_).first(5);
    if (std::equal(cifre, cifre + 5, vecchie.begin()))
        return;
    if (condiviso_) {
        testo_ = QStringView(testo_).toString();
        condiviso_ = false;
    }
    std::copy(cifre, cifre + 5, testo_.begin());
}

void RigoFoglio::ImpostaCella(int j, QStringView valore)
{
    if (j < 0 || j >= NumeroCelle)
        return;
    ScriveNumeroInAttesa();
    const qsizetype inizio = j == 0 ? 0 : tab_[j - 1] + 1;
    const qsizetype fine = j == NumeroCelle - 1 ? testo_.size() : tab_[j];
    const QStringView vecchio = QStringView(testo_).mid(inizio, fine - inizio);
    if (valore == vecchio) {
        if (j == 0)
            Classifica();
        return;
    }
    forseCorpo_ = true;
    // A row sharing a block read from a file takes a text of its own; the block stays alive
    // here, as the value may lie in it.
    QString blocco;
    if (condiviso_) {
        blocco = std::exchange(testo_, QStringView(testo_).toString());
        condiviso_ = false;
    }
    const std::less_equal<const QChar*> primaDi;
    const bool dentro = primaDi(testo_.constData(), valore.data())
        && primaDi(valore.data(), testo_.constData() + testo_.size());
    if (valore.size() == vecchio.size() && !dentro) {
        // Same length (a renumbered code row): written over in place, no new text.
        if (valore != vecchio)
            std::copy(valore.begin(), valore.end(), testo_.begin() + inizio);
    } else if (valore.size() != fine - inizio || valore != vecchio) {
        // The value may be a view into this very row: it is copied before the text changes.
        testo_.replace(inizio, fine - inizio, valore.toString());
        const qint32 scarto = static_cast<qint32>(valore.size() - (fine - inizio));
        for (int k = j; k < NumeroCelle - 1; ++k)
            tab_[k] += scarto;
    }
    if (j == 0)
        Classifica();
}

bool RigoFoglio::EVuoto() const
{
    static const RigoFoglio vuoto = RigoFoglio::Vuoto();
    return *this == vuoto;
}
