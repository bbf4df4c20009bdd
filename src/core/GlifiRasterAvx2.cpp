#include "core/GlifiRasterFusione.h"
#include "core/RegioneAvx2.h"

// The 256-bit loops of the glyph blending and the fills, built for processors that have them
// and chosen at run time (DisegnoGlifi::UsaIstruzioniLarghe).
#if defined(VELMIRAN_GLIFI_AVX2)
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

VELMIRAN_INIZIO_AVX2

namespace {

inline __m256i DividePer255Avx2Glifi(__m256i t)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)),
                             8);
}

// Eight pixels at once, with the same arithmetic as FondeQuattroGlifi.
inline void FondeOttoGlifi(quint32* sotto, const uint8_t* copertura, __m256i sorgente16)
{
    long long otto;
    std::memcpy(&otto, copertura, 8);
    const __m256i zero = _mm256_setzero_si256();
    // Each pixel's coverage in its four bytes.
    const __m256i a = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(otto)), _mm256_set1_epi32(0x01010101));
    const __m256i sBassi = DividePer255Avx2Glifi(_mm256_mullo_epi16(sorgente16, _mm256_unpacklo_epi8(a, zero)));
    const __m256i sAlti = DividePer255Avx2Glifi(_mm256_mullo_epi16(sorgente16, _mm256_unpackhi_epi8(a, zero)));
    const __m256i massimo = _mm256_set1_epi16(255);
    const __m256i restoBassi =
        _mm256_sub_epi16(massimo, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sBassi, 0xFF), 0xFF));
    const __m256i restoAlti =
        _mm256_sub_epi16(massimo, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sAlti, 0xFF), 0xFF));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sotto));
    const __m256i dBassi = DividePer255Avx2Glifi(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), restoBassi));
    const __m256i dAlti = DividePer255Avx2Glifi(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), restoAlti));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sotto),
                        _mm256_packus_epi16(_mm256_add_epi16(sBassi, dBassi), _mm256_add_epi16(sAlti, dAlti)));
}

// A colour and its background split once for the 256-bit blending loops.
struct ColoreAvx2Glifi {
    __m256i sorgente16;
    __m256i sfondo8;
    quint32 colore;
};

inline ColoreAvx2Glifi PreparaColoreAvx2Glifi(quint32 colore, quint32 sfondo)
{
    return ColoreAvx2Glifi{_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colore)), _mm256_setzero_si256()),
                           _mm256_set1_epi32(static_cast<int>(sfondo)), colore};
}

// Eight pixels with coverage beneath the glyph's blended pixels: as FondeRigaGlifi, the pixels
// still on the background take the blended pixels when the glyph covers no other, else the blend.
__attribute__((noinline)) void FondeOttoSuFondoAvx2Glifi(quint32* pixel, const uint8_t* copertura, const quint32* fuso,
                                                         const ColoreAvx2Glifi& k)
{
    long long otto;
    std::memcpy(&otto, copertura, 8);
    if (otto == 0)
        return;
    const __m256i sotto = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
    const __m256i uguali = _mm256_cmpeq_epi32(sotto, k.sfondo8);
    const __m256i scoperti = _mm256_cmpeq_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(otto)), _mm256_setzero_si256());
    if (_mm256_movemask_epi8(_mm256_or_si256(uguali, scoperti)) == -1) {
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(pixel),
            _mm256_blendv_epi8(sotto, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fuso)), uguali));
        return;
    }
    FondeOttoGlifi(pixel, copertura, k.sorgente16);
}

// A glyph wider than one block, or one whose block would cross the clip's edge: row by row,
// eight pixels at a time from its first column, the last pixels before the edge one by one.
__attribute__((noinline)) void FondeGlifoLargoAvx2(uchar* bit, qsizetype perRiga, const DisegnoGlifi::RigheGlifo r,
                                                   int ultimo, const ColoreAvx2Glifi& k)
{
    const int finePiena = std::min(r.a, ultimo - 7);
    size_t scarto = size_t(r.sopra - r.cima) * r.passo;
    uchar* inizio = bit + r.sopra * perRiga;
    for (int yy = r.sopra; yy <= r.sotto; ++yy, scarto += r.passo, inizio += perRiga) {
        quint32* riga = reinterpret_cast<quint32*>(inizio);
        const uint8_t* copertura = r.copertura + scarto;
        int xx = r.da;
        for (; xx <= finePiena; xx += 8) {
            const int k0 = xx - r.sinistra;
            if (r.fuso) {
                // As for a glyph of one block: still all on the background, the blended pixels.
                const __m256i sotto = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(riga + xx));
                if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sotto, k.sfondo8)) == -1)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + xx),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.fuso + scarto + k0)));
                else
                    FondeOttoSuFondoAvx2Glifi(riga + xx, copertura + k0, r.fuso + scarto + k0, k);
                continue;
            }
            long long otto;
            std::memcpy(&otto, copertura + k0, 8);
            if (otto != 0)
                FondeOttoGlifi(riga + xx, copertura + k0, k.sorgente16);
        }
        for (; xx <= r.a; ++xx)
            riga[xx] = FondePixelGlifi(riga[xx], k.colore, copertura[xx - r.sinistra]);
    }
}

// One glyph of a run row by row (as FondeRigaGlifi); nothing past the column ultimo is touched.
__attribute__((always_inline)) inline void FondeGlifoAvx2(uchar* bit, qsizetype perRiga,
                                                          const DisegnoGlifi::RigheGlifo& r, int ultimo,
                                                          const ColoreAvx2Glifi& k)
{
    if (r.a >= r.da + 8 || r.da + 7 > ultimo || r.da > r.a) {
        FondeGlifoLargoAvx2(bit, perRiga, r, ultimo, k);
        return;
    }
    // Most glyphs: one block of eight pixels a row, all within the clip, the rows walked by
    // pointer.
    const size_t passo = r.passo;
    const size_t prima = size_t(r.sopra - r.cima) * passo + size_t(r.da - r.sinistra);
    const size_t fine = prima + size_t(r.sotto - r.sopra + 1) * passo;
    quint32* pixel = reinterpret_cast<quint32*>(bit + r.sopra * perRiga) + r.da;
    if (!r.fuso) {
        for (size_t o = prima; o < fine; o += passo, pixel = AvanzaRigaGlifi(pixel, perRiga)) {
            long long otto;
            std::memcpy(&otto, r.copertura + o, 8);
            if (otto != 0)
                FondeOttoGlifi(pixel, r.copertura + o, k.sorgente16);
        }
        return;
    }
    for (size_t o = prima; o < fine; o += passo, pixel = AvanzaRigaGlifi(pixel, perRiga)) {
        // The block still all on the background: it takes the blended pixels as they stand
        // (past the glyph and where it covers nothing they are the background itself).
        const __m256i sotto = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sotto, k.sfondo8)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.fuso + o)));
            continue;
        }
        FondeOttoSuFondoAvx2Glifi(pixel, r.copertura + o, r.fuso + o, k);
    }
}

} // namespace

void FondeGlifiAvx2(uchar* bit, qsizetype perRiga, const DisegnoGlifi::RigheGlifo& r, int ultimo, quint32 colore,
                    quint32 sfondo)
{
    FondeGlifoAvx2(bit, perRiga, r, ultimo, PreparaColoreAvx2Glifi(colore, sfondo));
}

namespace {

// The rows of a glyph of one block from the row at o on, as FondeGlifoAvx2 blends them over a
// background: a block all on the background takes the blended pixels, another is blended.
__attribute__((noinline)) void FondeRestoSuFondoAvx2Glifi(quint32* pixel, qsizetype perRiga, const uint8_t* copertura,
                                                          const quint32* fuso, size_t o, size_t fine, size_t passo,
                                                          const ColoreAvx2Glifi& k)
{
    for (; o < fine; o += passo, pixel = AvanzaRigaGlifi(pixel, perRiga)) {
        const __m256i sotto = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sotto, k.sfondo8)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fuso + o)));
            continue;
        }
        FondeOttoSuFondoAvx2Glifi(pixel, copertura + o, fuso + o, k);
    }
}

// The entry of a glyph that draws nothing (a blank).
constexpr uint8_t GlifoVuotoAvx2 = 3;

// A glyph's entry over the context's background filled from its coverage's entry and the
// blended pixels' table; false for one the loop over ready glyphs leaves to ProntiGlifi (its
// coverage or blended pixels not made yet, too wide, or its blended pixels out of reach).
__attribute__((noinline)) bool RiempieGlifoSuFondoAvx2(const ContestoProntiGlifi& k, size_t chiave)
{
    const DisegnoGlifi::VoceGlifo v = k.voci[chiave];
    const size_t copertura = size_t(v.copertura) - 1;
    DisegnoGlifi::GlifoSuFondo e;
    if (v.larghezza == 0) {
        e.blocchi = GlifoVuotoAvx2;
        k.suFondo[chiave] = e;
        return true;
    }
    if (v.larghezza == DisegnoGlifi::VoceGlifo::NonValida || v.larghezza > 16 || v.altezza == 0
        || copertura >= k.quantiFusi || k.indiciFusi[copertura] == 0
        || k.indiciFusi[copertura] - 1 > std::numeric_limits<uint32_t>::max())
        return false;
    e.x = v.x;
    e.y = v.y;
    e.altezza = v.altezza;
    // One block a row, or two (a wide glyph: m, W, a bold capital).
    e.blocchi = v.larghezza > 8 ? 2 : 1;
    e.passo = static_cast<uint8_t>(v.larghezza + MargineRigaGlifi);
    e.fuso = static_cast<uint32_t>(k.indiciFusi[copertura] - 1);
    e.inizio = v.inizio;
    // The blended pixels' blocks, row after row: eight from the row's start, and the next eight.
    std::vector<DisegnoGlifi::OttoFusi>& blocchi = *k.blocchiFusi;
    const size_t quanti = size_t(v.altezza) * e.blocchi;
    if (blocchi.size() + quanti > std::numeric_limits<uint32_t>::max())
        return false;
    e.blocchiFusi = static_cast<uint32_t>(blocchi.size());
    const quint32* fuso = k.fusi + e.fuso;
    for (size_t riga = 0; riga < v.altezza; ++riga)
        for (size_t b = 0; b < e.blocchi; ++b) {
            DisegnoGlifi::OttoFusi otto;
            std::memcpy(otto.pixel, fuso + riga * e.passo + b * 8, sizeof otto.pixel);
            blocchi.push_back(otto);
        }
    k.suFondo[chiave] = e;
    return true;
}

} // namespace

qsizetype ProntiGlifiAvx2(const ContestoProntiGlifi& k, const quint32* glifi, const QPointF* posizioni, qsizetype i,
                          qsizetype n, int& cima, uchar* bit, qsizetype perRiga, quint32 colore, quint32 sfondo)
{
    const ColoreAvx2Glifi c = PreparaColoreAvx2Glifi(colore, sfondo);
    const int ultimo = k.destra;
    // The image's start and row length taken by value: taken by reference, they would be read
    // from memory again for every glyph.
    const auto fonde = [bit, perRiga, ultimo, &c](const DisegnoGlifi::RigheGlifo& r) {
        FondeGlifoAvx2(bit, perRiga, r, ultimo, c);
    };
    if (!k.conFondo)
        return ProntiGlifi(k, glifi, posizioni, i, n, cima, fonde);
    // Over a background, most glyphs are one block wide and wholly within the clip: those are
    // taken here with only what they need (the same pixels as FondeGlifoAvx2 gives them), the
    // rest as ProntiGlifi takes them.
    const __m256i sfondo8 = c.sfondo8;
    int alto = cima;
    // What the loop reads of the context held apart from it: the pixels it writes could be
    // anything to the compiler, which would read the context again after each store.
    const double dx = k.dx, dy = k.dy;
    const size_t classi = k.classi, quantiVoci = k.quantiVoci;
    const uint8_t* const classe = k.classe;
    const DisegnoGlifi::GlifoSuFondo* const tavola = k.suFondo;
    const quint32* const fusi = k.fusi;
    const DisegnoGlifi::OttoFusi* blocchiFusi = k.blocchiFusi->data();
    const int sinistraClip = k.sinistra, cimaClip = k.cima;
    // The clip's width and height: a glyph whose blocks' first column (row) lies d from its left
    // (top) is within it when d, read unsigned (a negative d then far beyond), and the blocks'
    // width (its height) are not more.
    const bool clipPieno = k.destra >= k.sinistra && k.fondo >= k.cima;
    const uint64_t larghezzaClip = clipPieno ? uint64_t(k.destra - k.sinistra) + 1 : 0;
    const uint64_t altezzaClip = clipPieno ? uint64_t(k.fondo - k.cima) + 1 : 0;
    // The highest row reached, the painter's shift taken off once at the end.
    int sopraMinimo = std::numeric_limits<int>::max();
    for (; i < n; ++i) {
        // Placed as PostoGlifo places it.
        const double xd = posizioni[i].x() + dx, yd = posizioni[i].y() + dy;
        if (!(std::abs(xd) < 1e6 && std::abs(yd) < 1e6))
            break;
        const int fx = static_cast<int>(xd * 64), fy = static_cast<int>(yd * 64);
        const size_t chiave = size_t(glifi[i]) * classi + classe[static_cast<size_t>(fx & 63)];
        if (chiave >= quantiVoci)
            break;
        const DisegnoGlifi::GlifoSuFondo& e = tavola[chiave];
        if (e.blocchi == 0) {
            if (!RiempieGlifoSuFondoAvx2(k, chiave)) {
                const qsizetype dopo = ProntiGlifi(k, glifi, posizioni, i, i + 1, alto, fonde);
                if (dopo == i)
                    break;
                continue;
            }
            // Their room may have moved.
            blocchiFusi = k.blocchiFusi->data();
        }
        const unsigned blocchi = e.blocchi;
        if (blocchi == GlifoVuotoAvx2)
            continue;
        const int sinistra = (fx >> 6) + e.x, sopra = ((fy + 32) >> 6) + e.y;
        const int altezza = e.altezza;
        const bool due = blocchi == 2;
        if (uint64_t(uint32_t(sinistra - sinistraClip)) + 8 * blocchi > larghezzaClip
            || uint64_t(uint32_t(sopra - cimaClip)) + uint64_t(altezza) > altezzaClip) {
            const qsizetype dopo = ProntiGlifi(k, glifi, posizioni, i, i + 1, alto, fonde);
            if (dopo == i)
                break;
            continue;
        }
        quint32* pixel = reinterpret_cast<quint32*>(bit + sopra * perRiga) + sinistra;
        // The blocks copied, packed, row after row; from the first row that is not all on the
        // background, the glyph is blended from the blended pixels' rows.
        const __m256i* const primo = reinterpret_cast<const __m256i*>(blocchiFusi + e.blocchiFusi);
        const __m256i* blocco = primo;
        if (due) {
            // Both blocks of a row all on the background: the blended pixels; from the first
            // row that is not, as FondeGlifoLargoAvx2 takes the glyph.
            const __m256i* const fineBlocchi = primo + 2 * altezza;
            for (; blocco < fineBlocchi; blocco += 2, pixel = AvanzaRigaGlifi(pixel, perRiga)) {
                const __m256i uguali = _mm256_and_si256(
                    _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel)), sfondo8),
                    _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel + 8)), sfondo8));
                if (_mm256_movemask_epi8(uguali) != -1)
                    break;
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), _mm256_load_si256(blocco));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 8), _mm256_load_si256(blocco + 1));
            }
            if (blocco < fineBlocchi) {
                DisegnoGlifi::RigheGlifo r;
                r.sinistra = r.da = sinistra;
                const size_t passo = e.passo;
                r.a = sinistra + int(passo) - MargineRigaGlifi - 1;
                r.cima = sopra;
                r.sopra = sopra + int(blocco - primo) / 2;
                r.sotto = sopra + altezza - 1;
                r.passo = passo;
                r.copertura = k.pixel + e.inizio;
                r.fuso = fusi + e.fuso;
                FondeGlifoLargoAvx2(bit, perRiga, r, ultimo, c);
            }
            sopraMinimo = std::min(sopraMinimo, sopra);
            continue;
        }
        // Four rows at a time while their blocks are all on the background (a glyph of figures
        // is some ten rows high), then two: each row's block is looked at before it is written.
        const __m256i* const fineBlocchi = primo + altezza;
        for (; blocco + 3 < fineBlocchi; blocco += 4, pixel = AvanzaRigaGlifi(pixel, 4 * perRiga)) {
            quint32* const r1 = AvanzaRigaGlifi(pixel, perRiga);
            quint32* const r2 = AvanzaRigaGlifi(pixel, 2 * perRiga);
            quint32* const r3 = AvanzaRigaGlifi(pixel, 3 * perRiga);
            const __m256i uguali = _mm256_and_si256(
                _mm256_and_si256(
                    _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel)), sfondo8),
                    _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1)), sfondo8)),
                _mm256_and_si256(
                    _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r2)), sfondo8),
                    _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r3)), sfondo8)));
            if (_mm256_movemask_epi8(uguali) != -1)
                break;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), _mm256_load_si256(blocco));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(r1), _mm256_load_si256(blocco + 1));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(r2), _mm256_load_si256(blocco + 2));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(r3), _mm256_load_si256(blocco + 3));
        }
        for (; blocco + 1 < fineBlocchi; blocco += 2, pixel = AvanzaRigaGlifi(pixel, 2 * perRiga)) {
            quint32* sotto = AvanzaRigaGlifi(pixel, perRiga);
            const __m256i uguali = _mm256_and_si256(
                _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel)), sfondo8),
                _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(sotto)), sfondo8));
            if (_mm256_movemask_epi8(uguali) != -1)
                break;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), _mm256_load_si256(blocco));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sotto), _mm256_load_si256(blocco + 1));
        }
        // The last row of an odd count.
        if (blocco + 1 == fineBlocchi
            && _mm256_movemask_epi8(
                   _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel)), sfondo8))
                == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), _mm256_load_si256(blocco));
            ++blocco;
        }
        if (blocco < fineBlocchi) {
            const size_t passo = e.passo;
            FondeRestoSuFondoAvx2Glifi(pixel, perRiga, k.pixel + e.inizio, fusi + e.fuso,
                                       size_t(blocco - primo) * passo, size_t(altezza) * passo, passo, c);
        }
        sopraMinimo = std::min(sopraMinimo, sopra);
    }
    if (sopraMinimo != std::numeric_limits<int>::max())
        alto = std::min(alto, sopraMinimo - k.spostamentoY);
    cima = alto;
    return i;
}

void RiempieRettangoloAvx2Glifi(uchar* bit, qsizetype perRiga, int sinistra, int cima, int destra, int fondo,
                                quint32 pixel)
{
    // The row's stores worked out once for all rows: blocks of 64 and of 8 pixels, then eight
    // ending at the row's end (over some written just now).
    const int n = destra - sinistra + 1;
    const __m256i otto = _mm256_set1_epi32(static_cast<int>(pixel));
    const int blocchi64 = n / 64, blocchi8 = (n % 64) / 8;
    const bool coda = n % 8 != 0;
    uchar* inizio = bit + cima * perRiga + qsizetype(sinistra) * qsizetype(sizeof(quint32));
    for (int y = cima; y <= fondo; ++y, inizio += perRiga) {
        quint32* riga = reinterpret_cast<quint32*>(inizio);
        quint32* punto = riga;
        for (int b = 0; b < blocchi64; ++b, punto += 64)
            for (int k = 0; k < 64; k += 8)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(punto + k), otto);
        for (int b = 0; b < blocchi8; ++b, punto += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(punto), otto);
        if (coda)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + n - 8), otto);
    }
}

void CopiaRigheAvx2Glifi(uchar* a, qsizetype perRigaA, const uchar* da, qsizetype perRigaDa, size_t byte, int righe)
{
    // Inline, without a library call's checks of size and overlap per row.
    const size_t pieni = byte / 32 * 32;
    for (int y = 0; y < righe; ++y, a += perRigaA, da += perRigaDa) {
        size_t k = 0;
        for (; k + 128 <= pieni; k += 128) {
            const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + k));
            const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + k + 32));
            const __m256i p2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + k + 64));
            const __m256i p3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + k + 96));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + k), p0);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + k + 32), p1);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + k + 64), p2);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + k + 96), p3);
        }
        for (; k < pieni; k += 32)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + k),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + k)));
        if (pieni < byte)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + byte - 32),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + byte - 32)));
    }
}

void RiempieFasciaAvx2Glifi(uchar* bit, qsizetype perRiga, int cima, int fondo, const TrattoFasciaGlifi* tratti,
                            qsizetype n)
{
    // One stretch down all the band's rows, then the next: a pixel under two takes the later
    // one's colour as when they are filled one after the other, and each stretch's stores are
    // worked out once, its colour held in a register across the rows.
    const int righe = fondo - cima + 1;
    if (righe <= 0)
        return;
    uchar* primaRiga = bit + cima * perRiga;
    for (qsizetype t = 0; t < n; ++t) {
        const TrattoFasciaGlifi& tratto = tratti[t];
        const int lunghezza = tratto.destra + 1 - tratto.sinistra;
        uchar* inizio = primaRiga + qsizetype(tratto.sinistra) * qsizetype(sizeof(quint32));
        if (lunghezza < 8) {
            for (int y = 0; y < righe; ++y, inizio += perRiga)
                std::fill_n(reinterpret_cast<quint32*>(inizio), lunghezza, tratto.pixel);
            continue;
        }
        // Blocks of 64 and of 8 pixels from the left, then eight ending at the stretch's end
        // (over some written just now in the same colour). The blocks of 8 are a jump into
        // their stores: a loop of its own cost three steps a store.
        const __m256i otto = _mm256_set1_epi32(static_cast<int>(tratto.pixel));
        const int blocchi64 = lunghezza / 64, blocchi8 = (lunghezza % 64) / 8;
        const qsizetype coda = lunghezza % 8 != 0 ? qsizetype(lunghezza - 8) * qsizetype(sizeof(quint32)) : -1;
        for (int y = 0; y < righe; ++y, inizio += perRiga) {
            quint32* pixel = reinterpret_cast<quint32*>(inizio);
            for (int b = 0; b < blocchi64; ++b, pixel += 64)
                for (int k = 0; k < 64; k += 8)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + k), otto);
            switch (blocchi8) {
            case 7: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 48), otto); [[fallthrough]];
            case 6: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 40), otto); [[fallthrough]];
            case 5: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 32), otto); [[fallthrough]];
            case 4: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 24), otto); [[fallthrough]];
            case 3: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 16), otto); [[fallthrough]];
            case 2: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel + 8), otto); [[fallthrough]];
            case 1: _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), otto); break;
            default: break;
            }
            if (coda >= 0)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(inizio + coda), otto);
        }
    }
}

VELMIRAN_FINE_AVX2
#endif
