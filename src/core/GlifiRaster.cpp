#include "core/GlifiRaster.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Blank coverage after each glyph row, so that a block of eight pixels may start at any of the
// glyph's pixels.
constexpr int MargineRigaGlifi = 7;

// Each channel times a / 255, rounded as the raster engine rounds.
inline quint32 MoltiplicaByteGlifi(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// The engine's own drawing of glyphs in opaque white on a transparent image: each pixel's alpha
// is the glyph's coverage there.
QImage CoperturaDalMotoreGlifi(const QRawFont& font, const QList<quint32>& glifi, const QList<QPointF>& posizioni,
                               QSize dimensione)
{
    QImage prova(dimensione, QImage::Format_ARGB32_Premultiplied);
    prova.fill(0);
    QPainter q(&prova);
    q.setPen(QColor(255, 255, 255));
    QGlyphRun corsa;
    corsa.setRawFont(font);
    corsa.setGlyphIndexes(glifi);
    corsa.setPositions(posizioni);
    q.drawGlyphRun(QPointF(), corsa);
    q.end();
    return prova;
}

// One pixel: the colour times the coverage over what lies beneath (a coverage of 0 leaves it
// as it is, 255 puts the colour).
inline quint32 FondePixelGlifi(quint32 sotto, quint32 sorgente, quint32 a)
{
    const quint32 s = MoltiplicaByteGlifi(sorgente, a);
    return s + MoltiplicaByteGlifi(sotto, 255 - qAlpha(s));
}

#if defined(__SSE2__)
// x / 255 per 16-bit lane, x a product of two bytes, rounded as above.
inline __m128i DividePer255Glifi(__m128i t)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Four pixels at once, with the same arithmetic; sorgente16 holds the colour's channels twice
// in 16-bit lanes.
inline void FondeQuattroGlifi(quint32* sotto, const uint8_t* copertura, __m128i sorgente16)
{
    quint32 quattro;
    std::memcpy(&quattro, copertura, 4);
    if (quattro == 0)
        return;
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(quattro));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    const __m128i sBassi = DividePer255Glifi(_mm_mullo_epi16(sorgente16, _mm_unpacklo_epi8(a, zero)));
    const __m128i sAlti = DividePer255Glifi(_mm_mullo_epi16(sorgente16, _mm_unpackhi_epi8(a, zero)));
    const __m128i massimo = _mm_set1_epi16(255);
    const __m128i restoBassi = _mm_sub_epi16(massimo, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sBassi, 0xFF), 0xFF));
    const __m128i restoAlti = _mm_sub_epi16(massimo, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sAlti, 0xFF), 0xFF));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sotto));
    const __m128i dBassi = DividePer255Glifi(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), restoBassi));
    const __m128i dAlti = DividePer255Glifi(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), restoAlti));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sotto),
                     _mm_packus_epi16(_mm_add_epi16(sBassi, dBassi), _mm_add_epi16(sAlti, dAlti)));
}
#endif

// A colour, and the background its glyphs were blended over, ready for the blending loops.
struct ColoreFusioneGlifi {
    quint32 colore;
    quint32 sfondo;
#if defined(__SSE2__)
    __m128i sorgente16;
    __m128i sfondo4;
#endif
    ColoreFusioneGlifi(quint32 c, quint32 s)
        : colore(c)
        , sfondo(s)
#if defined(__SSE2__)
        , sorgente16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), _mm_setzero_si128()))
        , sfondo4(_mm_set1_epi32(static_cast<int>(s)))
#endif
    {
    }
};

// Pixels da to a of one glyph row, whose pixel xx has its coverage at copertura[xx - sinistra]
// (blank bytes before the row and after it) and, when fuso is given, its pixel blended over the
// background at fuso[xx - sinistra]; nothing past the column ultimo is touched.
inline void FondeRigaGlifi(quint32* riga, const uint8_t* copertura, const quint32* fuso, int sinistra, int da, int a,
                           int ultimo, const ColoreFusioneGlifi& f)
{
#if defined(__SSE2__)
    // Four pixels at a time from the glyph's first column: past the glyph the coverage is 0 and
    // the pixels stay as they are, so the blocks need no grid and a narrow glyph takes one or
    // two of them.
    int xx = da;
    for (; xx <= a && xx + 3 <= ultimo; xx += 4) {
        const int k = xx - sinistra;
        quint32 quattro;
        std::memcpy(&quattro, copertura + k, 4);
        if (quattro == 0)
            continue;
        if (fuso) {
            // Where the glyph covers only pixels still on the background (a neighbour's pixels in
            // the block are not covered), those take its blended pixels and the others stay: the
            // very result of the blend.
            const __m128i sotto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(riga + xx));
            const __m128i uguali = _mm_cmpeq_epi32(sotto, f.sfondo4);
            const __m128i scoperti = _mm_cmpeq_epi32(
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(quattro)), _mm_setzero_si128()),
                                   _mm_setzero_si128()),
                _mm_setzero_si128());
            if (_mm_movemask_epi8(_mm_or_si128(uguali, scoperti)) == 0xFFFF) {
                const __m128i fusi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fuso + k));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(riga + xx),
                                 _mm_or_si128(_mm_and_si128(uguali, fusi), _mm_andnot_si128(uguali, sotto)));
                continue;
            }
        }
        FondeQuattroGlifi(riga + xx, copertura + k, f.sorgente16);
    }
    for (; xx <= a; ++xx)
        riga[xx] = FondePixelGlifi(riga[xx], f.colore, copertura[xx - sinistra]);
#else
    Q_UNUSED(fuso);
    Q_UNUSED(ultimo);
    for (int xx = da; xx <= a; ++xx)
        riga[xx] = FondePixelGlifi(riga[xx], f.colore, copertura[xx - sinistra]);
#endif
}

// The pixel one image row below.
inline quint32* AvanzaRigaGlifi(quint32* pixel, qsizetype perRiga)
{
    return reinterpret_cast<quint32*>(reinterpret_cast<uchar*>(pixel) + perRiga);
}

// What the loop over ready glyphs reads, taken once a call.
struct ContestoProntiGlifi {
    const DisegnoGlifi::VoceGlifo* voci;
    size_t quantiVoci;
    size_t classi;
    const uint8_t* classe;
    // With a background: the blended pixels' offsets + 1 by coverage.
    bool conFondo;
    const size_t* indiciFusi;
    size_t quantiFusi;
    const uint8_t* pixel;
    const quint32* fusi;
    double dx, dy;
    int spostamentoY;
    int sinistra, destra, cima, fondo;
};

// From glyph i on, each glyph whose coverage (and blended pixels, when there is a background)
// is made already, clipped to the rectangle and handed to fonde as it comes; returns the first
// glyph it leaves (one that needs more, or n). cima takes the highest row reached.
template <class Fonde>
__attribute__((always_inline)) inline qsizetype ProntiGlifi(const ContestoProntiGlifi& k, const quint32* glifi,
                                                            const QPointF* posizioni, qsizetype i, qsizetype n,
                                                            int& cima, Fonde&& fonde)
{
    int alto = cima;
    for (; i < n; ++i) {
        // As in Disegna: the position in 64ths cut toward zero, the base line rounded.
        const double xd = posizioni[i].x() + k.dx, yd = posizioni[i].y() + k.dy;
        if (!(std::abs(xd) < 1e6 && std::abs(yd) < 1e6))
            break;
        const int fx = static_cast<int>(xd * 64), fy = static_cast<int>(yd * 64);
        const quint32 glifo = glifi[i];
        const size_t chiave = size_t(glifo) * k.classi + k.classe[static_cast<size_t>(fx & 63)];
        // No glyph from 65536 on has an entry.
        if (chiave >= k.quantiVoci)
            break;
        const DisegnoGlifi::VoceGlifo v = k.voci[chiave];
        // Not taken yet, or left to the painter.
        if (v.larghezza == DisegnoGlifi::VoceGlifo::NonValida)
            break;
        if (v.larghezza == 0)
            continue;
        const quint32* fuso = nullptr;
        if (k.conFondo) {
            const size_t copertura = v.copertura - 1;
            if (copertura >= k.quantiFusi || k.indiciFusi[copertura] == 0)
                break;
            fuso = k.fusi + (k.indiciFusi[copertura] - 1);
        }
        DisegnoGlifi::RigheGlifo r;
        r.sinistra = (fx >> 6) + v.x;
        r.cima = ((fy + 32) >> 6) + v.y;
        r.da = std::max(r.sinistra, k.sinistra);
        r.a = std::min(r.sinistra + int(v.larghezza) - 1, k.destra);
        r.sopra = std::max(r.cima, k.cima);
        r.sotto = std::min(r.cima + int(v.altezza) - 1, k.fondo);
        if (r.da > r.a || r.sopra > r.sotto)
            continue;
        r.passo = size_t(v.larghezza) + MargineRigaGlifi;
        r.copertura = k.pixel + v.inizio;
        r.fuso = fuso;
        fonde(r);
        alto = std::min(alto, r.cima - k.spostamentoY);
    }
    cima = alto;
    return i;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VELMIRAN_GLIFI_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")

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

// One glyph alone (a clip of several rectangles, a glyph that needed its coverage made).
void FondeGlifiAvx2(uchar* bit, qsizetype perRiga, const DisegnoGlifi::RigheGlifo& r, int ultimo, quint32 colore,
                    quint32 sfondo)
{
    FondeGlifoAvx2(bit, perRiga, r, ultimo, PreparaColoreAvx2Glifi(colore, sfondo));
}

// The ready glyphs blended as they come, 256 bits at a time.
qsizetype ProntiGlifiAvx2(const ContestoProntiGlifi& k, const quint32* glifi, const QPointF* posizioni, qsizetype i,
                          qsizetype n, int& cima, uchar* bit, qsizetype perRiga, quint32 colore, quint32 sfondo)
{
    const ColoreAvx2Glifi c = PreparaColoreAvx2Glifi(colore, sfondo);
    const int ultimo = k.destra;
    return ProntiGlifi(k, glifi, posizioni, i, n, cima,
                       [&](const DisegnoGlifi::RigheGlifo& r) { FondeGlifoAvx2(bit, perRiga, r, ultimo, c); });
}

// n pixels of one colour from riga, 32 bytes a store.
void RiempieRigaAvx2Glifi(quint32* riga, int n, quint32 pixel)
{
    const __m256i otto = _mm256_set1_epi32(static_cast<int>(pixel));
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + x), otto);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + x + 8), otto);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + x + 16), otto);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + x + 24), otto);
    }
    for (; x + 8 <= n; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(riga + x), otto);
    for (; x < n; ++x)
        riga[x] = pixel;
}

#pragma GCC pop_options
#endif

// One glyph whose coverage's top left pixel is (sinistra, cima), blended within each clip
// rectangle as soon as it is placed: the glyphs of a call are blended in their order.
void FondeGlifoNeiRettangoli(uchar* bit, qsizetype perRiga, const QList<QRect>& rettangoli, int sinistra, int cima,
                             int larghezza, int altezza, size_t passo, const uint8_t* copertura, const quint32* fuso,
                             const ColoreFusioneGlifi& f, bool larghe)
{
    for (const QRect& rettangolo : rettangoli) {
        DisegnoGlifi::RigheGlifo r;
        r.sinistra = sinistra;
        r.da = std::max(sinistra, rettangolo.left());
        r.a = std::min(sinistra + larghezza - 1, rettangolo.right());
        r.cima = cima;
        r.sopra = std::max(cima, rettangolo.top());
        r.sotto = std::min(cima + altezza - 1, rettangolo.bottom());
        if (r.da > r.a || r.sopra > r.sotto)
            continue;
        r.passo = passo;
        r.copertura = copertura;
        r.fuso = fuso;
#if defined(VELMIRAN_GLIFI_AVX2)
        if (larghe) {
            FondeGlifiAvx2(bit, perRiga, r, rettangolo.right(), f.colore, f.sfondo);
            continue;
        }
#else
        Q_UNUSED(larghe);
#endif
        for (int yy = r.sopra; yy <= r.sotto; ++yy) {
            const size_t scarto = size_t(yy - r.cima) * r.passo;
            FondeRigaGlifi(reinterpret_cast<quint32*>(bit + yy * perRiga), r.copertura + scarto,
                           r.fuso ? r.fuso + scarto : nullptr, r.sinistra, r.da, r.a, rettangolo.right(), f);
        }
    }
}

} // namespace

bool DisegnoGlifi::istruzioniLarghe_ = true;

void DisegnoGlifi::UsaIstruzioniLarghe(bool si)
{
    istruzioniLarghe_ = si;
}

int DisegnoGlifi::IndiceFont(const QRawFont& font)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].font == font)
            return static_cast<int>(i);
    // Types come and go with the widget's font: a few are kept, then all start over.
    if (fonts_.size() >= 8) {
        fonts_.clear();
        coperture_.clear();
        pixel_.clear();
        gruppiFusi_.clear();
        fusi_.clear();
        verifiche_.clear();
    }
    FontGlifi f;
    f.font = font;
    fonts_.push_back(std::move(f));
    return static_cast<int>(fonts_.size() - 1);
}

void DisegnoGlifi::PreparaFont(FontGlifi& f)
{
    f.pronto = true;
    // Which positions within the pixel the engine draws alike: a few glyphs with curves and
    // slants drawn at each 64th of a pixel; equal neighbours share one coverage.
    const QList<quint32> campione = f.font.glyphIndexesForString(QStringLiteral("o1Aw%"));
    QList<quint32> glifi;
    for (const quint32 g : campione)
        if (g != 0)
            glifi.append(g);
    if (glifi.isEmpty())
        return;
    const int passo = static_cast<int>(std::ceil(f.font.maxCharWidth() + f.font.pixelSize())) + 16;
    const int alto = static_cast<int>(std::ceil(f.font.ascent() + f.font.descent())) + 32;
    QByteArray precedente;
    for (int frazione = 0; frazione < 64; ++frazione) {
        QList<QPointF> posizioni;
        for (qsizetype i = 0; i < glifi.size(); ++i)
            posizioni.append(QPointF(8 + passo * i + frazione / 64.0, 16 + std::ceil(f.font.ascent())));
        const QImage prova =
            CoperturaDalMotoreGlifi(f.font, glifi, posizioni, QSize(passo * static_cast<int>(glifi.size()) + 16, alto));
        const QByteArray firma(reinterpret_cast<const char*>(prova.constBits()), prova.sizeInBytes());
        const bool uguale = frazione > 0 && firma == precedente;
        f.passo[static_cast<size_t>(frazione)] =
            static_cast<uint8_t>(uguale ? f.passo[static_cast<size_t>(frazione - 1)] : frazione);
        if (frazione > 0 && !uguale)
            ++f.classi;
        f.classe[static_cast<size_t>(frazione)] = static_cast<uint8_t>(f.classi - 1);
        precedente = firma;
    }
    f.usabile = true;
}

const DisegnoGlifi::CoperturaGlifo* DisegnoGlifi::Copertura(FontGlifi& f, quint32 glifo, int frazione)
{
    if (glifo >= 65536)
        return nullptr;
    const size_t chiave = size_t(glifo) * f.classi + f.classe[static_cast<size_t>(frazione)];
    frazione = f.passo[static_cast<size_t>(frazione)];
    if (chiave >= f.voci.size())
        f.voci.resize(std::max(chiave + 1, std::min(f.voci.size() * 2, size_t(65536) * f.classi)));
    if (f.voci[chiave].copertura != 0)
        return &coperture_[f.voci[chiave].copertura - 1];
    // The glyph drawn alone by the engine well inside an image of its own, at this position
    // within the pixel: where its coverage lies from the pixel the engine places it on.
    const QRectF contorno = f.font.boundingRect(glifo);
    const int margine = 8 + static_cast<int>(std::ceil(f.font.pixelSize() / 2));
    const int x0 = margine - static_cast<int>(std::floor(contorno.left()));
    const int y0 = margine - static_cast<int>(std::floor(contorno.top()));
    const QSize dimensione(static_cast<int>(std::ceil(contorno.width())) + 2 * margine + 2,
                           static_cast<int>(std::ceil(contorno.height())) + 2 * margine + 2);
    CoperturaGlifo c;
    if (dimensione.width() < 4096 && dimensione.height() < 4096) {
        const QImage prova = CoperturaDalMotoreGlifi(f.font, {glifo}, {QPointF(x0 + frazione / 64.0, y0)}, dimensione);
        int sinistra = prova.width(), destra = -1, sopra = prova.height(), sotto = -1;
        for (int y = 0; y < prova.height(); ++y) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(prova.constScanLine(y));
            for (int x = 0; x < prova.width(); ++x)
                if (qAlpha(riga[x]) != 0) {
                    sinistra = std::min(sinistra, x);
                    destra = std::max(destra, x);
                    sopra = std::min(sopra, y);
                    sotto = std::max(sotto, y);
                }
        }
        // Coverage that reaches the edge of the image may go on past it: that glyph is left to
        // the painter.
        const bool intero = destra < 0
            || (sinistra > 0 && sopra > 0 && destra < prova.width() - 1 && sotto < prova.height() - 1);
        if (intero) {
            c.valida = true;
            c.inizio = pixel_.size();
            if (destra >= 0) {
                c.x = sinistra - x0;
                c.y = sopra - y0;
                c.larghezza = destra - sinistra + 1;
                c.altezza = sotto - sopra + 1;
                c.passoRiga = c.larghezza + MargineRigaGlifi;
                for (int y = sopra; y <= sotto; ++y) {
                    const QRgb* riga = reinterpret_cast<const QRgb*>(prova.constScanLine(y));
                    for (int x = sinistra; x <= destra; ++x)
                        pixel_.push_back(static_cast<uint8_t>(qAlpha(riga[x])));
                    pixel_.insert(pixel_.end(), MargineRigaGlifi, 0);
                }
            }
        }
    }
    coperture_.push_back(c);
    VoceGlifo& v = f.voci[chiave];
    v.copertura = static_cast<uint32_t>(coperture_.size());
    if (c.valida && pixel_.size() <= std::numeric_limits<uint32_t>::max()) {
        v.x = static_cast<int16_t>(c.x);
        v.y = static_cast<int16_t>(c.y);
        v.larghezza = static_cast<uint16_t>(c.larghezza);
        v.altezza = static_cast<uint16_t>(c.altezza);
        v.inizio = static_cast<uint32_t>(c.inizio);
    } else {
        v.larghezza = VoceGlifo::NonValida;
    }
    return &coperture_.back();
}

DisegnoGlifi::GlifiFusi& DisegnoGlifi::Fusi(quint32 colore, quint32 sfondo)
{
    for (GlifiFusi& g : gruppiFusi_)
        if (g.colore == colore && g.sfondo == sfondo)
            return g;
    if (gruppiFusi_.size() >= 16) {
        gruppiFusi_.clear();
        fusi_.clear();
    }
    GlifiFusi g;
    g.colore = colore;
    g.sfondo = sfondo;
    gruppiFusi_.push_back(std::move(g));
    return gruppiFusi_.back();
}

const quint32* DisegnoGlifi::Fuso(GlifiFusi& g, size_t copertura)
{
    if (copertura >= g.indici.size())
        g.indici.resize(std::max(copertura + 1, g.indici.size() * 2), 0);
    if (g.indici[copertura] == 0) {
        const CoperturaGlifo& c = coperture_[copertura];
        const size_t inizio = fusi_.size();
        const size_t quanti = size_t(c.passoRiga) * size_t(c.altezza);
        for (size_t i = 0; i < quanti; ++i)
            fusi_.push_back(FondePixelGlifi(g.sfondo, g.colore, pixel_[c.inizio + i]));
        g.indici[copertura] = inizio + 1;
    }
    return fusi_.data() + (g.indici[copertura] - 1);
}

qsizetype DisegnoGlifi::DisegnaPronti(const FontGlifi& f, const GlifiFusi* fusi, const quint32* glifi,
                                      const QPointF* posizioni, qsizetype i, qsizetype n, quint32 colore,
                                      quint32 sfondo, bool larghe)
{
    const QRect& rettangolo = pronto_.rettangoli.constFirst();
    ContestoProntiGlifi k;
    k.voci = f.voci.data();
    k.quantiVoci = f.voci.size();
    k.classi = f.classi;
    k.classe = f.classe.data();
    k.conFondo = fusi != nullptr;
    k.indiciFusi = fusi ? fusi->indici.data() : nullptr;
    k.quantiFusi = fusi ? fusi->indici.size() : 0;
    k.pixel = pixel_.data();
    k.fusi = fusi_.data();
    k.dx = pronto_.dx;
    k.dy = pronto_.dy;
    k.spostamentoY = pronto_.dy;
    k.sinistra = rettangolo.left();
    k.destra = rettangolo.right();
    k.cima = rettangolo.top();
    k.fondo = rettangolo.bottom();
    uchar* bit = const_cast<uchar*>(pronto_.immagine->constBits());
    const qsizetype perRiga = pronto_.immagine->bytesPerLine();
    int cima = cima_;
    const qsizetype primo = i;
#if defined(VELMIRAN_GLIFI_AVX2)
    if (larghe)
        i = ProntiGlifiAvx2(k, glifi, posizioni, i, n, cima, bit, perRiga, colore, sfondo);
    else
#else
    Q_UNUSED(larghe);
#endif
    {
        const ColoreFusioneGlifi fusione(colore, sfondo);
        const int ultimo = k.destra;
        i = ProntiGlifi(k, glifi, posizioni, i, n, cima, [&](const RigheGlifo& r) {
            for (int yy = r.sopra; yy <= r.sotto; ++yy) {
                const size_t scarto = size_t(yy - r.cima) * r.passo;
                FondeRigaGlifi(reinterpret_cast<quint32*>(bit + yy * perRiga), r.copertura + scarto,
                               r.fuso ? r.fuso + scarto : nullptr, r.sinistra, r.da, r.a, ultimo, fusione);
            }
        });
    }
    diretti_ += i - primo;
    cima_ = cima;
    return i;
}

void DisegnoGlifi::Prepara(QPainter& p, const QRegion& regione)
{
    pronto_ = StatoPittore();
    cima_ = std::numeric_limits<int>::max();
    QPaintEngine* motore = p.paintEngine();
    QImage* immagine = nullptr;
    if (motore && motore->type() == QPaintEngine::Raster && motore->paintDevice()
        && motore->paintDevice()->devType() == QInternal::Image)
        immagine = static_cast<QImage*>(motore->paintDevice());
    const QTransform trasformazione = p.deviceTransform();
    const bool adatto = immagine
        && (immagine->format() == QImage::Format_RGB32 || immagine->format() == QImage::Format_ARGB32_Premultiplied)
        && trasformazione.type() <= QTransform::TxTranslate && trasformazione.dx() == std::floor(trasformazione.dx())
        && trasformazione.dy() == std::floor(trasformazione.dy()) && std::abs(trasformazione.dx()) < 1e6
        && std::abs(trasformazione.dy()) < 1e6 && p.opacity() == 1.0
        && p.compositionMode() == QPainter::CompositionMode_SourceOver && (p.renderHints() & QPainter::TextAntialiasing)
        && !(p.renderHints() & QPainter::VerticalSubpixelPositioning);
    if (!adatto)
        return;
    pronto_.dx = static_cast<int>(trasformazione.dx());
    pronto_.dy = static_cast<int>(trasformazione.dy());
    // What may be painted, in the image's pixels.
    QRegion ritaglio = regione;
    if (p.hasClipping())
        ritaglio &= p.clipRegion();
    ritaglio.translate(pronto_.dx, pronto_.dy);
    ritaglio &= immagine->rect();
    const QRegion sistema = motore->systemClip();
    if (!sistema.isEmpty())
        ritaglio &= sistema;
    pronto_.immagine = immagine;
    pronto_.ritaglio = ritaglio;
    pronto_.rettangoli = QList<QRect>(ritaglio.begin(), ritaglio.end());
    pronto_.limiti = ritaglio.boundingRect();
    pronto_.dispositivo = p.device() ? p.device()->devType() : 0;
}

void DisegnoGlifi::Riempie(QPainter& p, const QRect& rettangolo, const QColor& colore)
{
    Riempie(p, &rettangolo, 1, colore);
}

void DisegnoGlifi::Riempie(QPainter& p, const QRect* rettangoli, qsizetype quanti, const QColor& colore)
{
    if (!pronto_.immagine || !colore.isValid() || colore.alpha() != 255 || !p.paintEngine()
        || p.paintEngine()->paintDevice() != pronto_.immagine) {
        for (qsizetype i = 0; i < quanti; ++i)
            p.fillRect(rettangoli[i], colore);
        return;
    }
    // The engine's reading of the colour; opaque, so premultiplied already.
    const quint32 pixel = colore.rgba64().toArgb32();
    uchar* bit = const_cast<uchar*>(pronto_.immagine->constBits());
    const qsizetype perRiga = pronto_.immagine->bytesPerLine();
#if defined(VELMIRAN_GLIFI_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const bool larghe = avx2 && istruzioniLarghe_;
#endif
    // The pixels from (sinistra, cima) to (destra, fondo), image coordinates, within the clip.
    auto parte = [&](int sinistra, int cima, int destra, int fondo) {
        if (destra < sinistra || fondo < cima)
            return;
        if (destra == sinistra) {
            // A line down the page (the grid's columns): one pixel a row.
            uchar* punto = bit + cima * perRiga + sinistra * qsizetype(sizeof(quint32));
            for (int y = cima; y <= fondo; ++y, punto += perRiga)
                *reinterpret_cast<quint32*>(punto) = pixel;
            return;
        }
        const int larghezza = destra - sinistra + 1;
        for (int y = cima; y <= fondo; ++y) {
            quint32* riga = reinterpret_cast<quint32*>(bit + y * perRiga) + sinistra;
#if defined(VELMIRAN_GLIFI_AVX2)
            if (larghe && larghezza >= 8) {
                RiempieRigaAvx2Glifi(riga, larghezza, pixel);
                continue;
            }
#endif
            std::fill_n(riga, larghezza, pixel);
        }
    };
    const QRect& limiti = pronto_.limiti;
    for (qsizetype i = 0; i < quanti; ++i) {
        const QRect& rettangolo = rettangoli[i];
        if (rettangolo.width() <= 0 || rettangolo.height() <= 0) {
            // Empty or reversed: read as the painter's rectangles read it.
            const QRect qui = rettangolo.translated(pronto_.dx, pronto_.dy);
            if (!qui.intersects(limiti))
                continue;
            for (const QRect& r : std::as_const(pronto_.rettangoli)) {
                const QRect comune = qui & r;
                if (!comune.isEmpty())
                    parte(comune.left(), comune.top(), comune.right(), comune.bottom());
            }
            continue;
        }
        const int sinistra = rettangolo.left() + pronto_.dx, destra = rettangolo.right() + pronto_.dx;
        const int cima = rettangolo.top() + pronto_.dy, fondo = rettangolo.bottom() + pronto_.dy;
        if (sinistra > limiti.right() || destra < limiti.left() || cima > limiti.bottom() || fondo < limiti.top())
            continue;
        for (const QRect& r : std::as_const(pronto_.rettangoli))
            parte(std::max(sinistra, r.left()), std::max(cima, r.top()), std::min(destra, r.right()),
                  std::min(fondo, r.bottom()));
    }
}

void DisegnoGlifi::Disegna(QPainter& p, const QRegion& regione, const QRawFont& font, const QColor& colore,
                           const QList<quint32>& glifi, const QList<QPointF>& posizioni, const QColor& sfondo)
{
    Prepara(p, regione);
    Disegna(p, font, colore, glifi, posizioni, sfondo);
}

void DisegnoGlifi::Disegna(QPainter& p, const QRawFont& font, const QColor& colore, const QList<quint32>& glifi,
                           const QList<QPointF>& posizioni, const QColor& sfondo)
{
    const qsizetype n = std::min(glifi.size(), posizioni.size());
    if (n == 0)
        return;
    // Glyphs from..to through the painter, in their turn.
    auto perPittore = [&](qsizetype da, qsizetype a) {
        if (a <= da)
            return;
        cima_ = std::numeric_limits<int>::min();
        QGlyphRun corsa;
        corsa.setRawFont(font);
        corsa.setGlyphIndexes(da == 0 && a == glifi.size() ? glifi : glifi.mid(da, a - da));
        corsa.setPositions(da == 0 && a == posizioni.size() ? posizioni : posizioni.mid(da, a - da));
        p.setPen(colore);
        p.drawGlyphRun(QPointF(), corsa);
    };
    // Only on the image Prepara found, which the painter must still be painting on.
    if (!pronto_.immagine || !font.isValid() || !colore.isValid() || !p.paintEngine()
        || p.paintEngine()->paintDevice() != pronto_.immagine) {
        perPittore(0, n);
        return;
    }
    QImage* immagine = pronto_.immagine;
    const int indice = IndiceFont(font);
    FontGlifi* f = &fonts_[static_cast<size_t>(indice)];
    if (!f->pronto)
        PreparaFont(*f);
    if (!f->usabile) {
        perPittore(0, n);
        return;
    }
    const int dx = pronto_.dx, dy = pronto_.dy;
    const QRect& limiti = pronto_.limiti;
    const QRgb rgba = colore.rgba();
    const int dispositivo = pronto_.dispositivo;
    int verificato = -1;
    for (const Verifica& v : verifiche_)
        if (v.font == indice && v.colore == rgba && v.dispositivo == dispositivo)
            verificato = v.esito ? 1 : 0;
    if (verificato == 0) {
        perPittore(0, n);
        return;
    }
    const quint32 premoltiplicato = qPremultiply(rgba);
    // Blended glyphs over the background, when it is one the image can hold as it is.
    const quint32 fondo = sfondo.isValid() && sfondo.alpha() == 255 ? sfondo.rgba() : 0;
    GlifiFusi* fusi = sfondo.isValid() && sfondo.alpha() == 255 ? &Fusi(premoltiplicato, fondo) : nullptr;
    const ColoreFusioneGlifi fusione(premoltiplicato, fondo);
    // The engine's own buffer: no detaching copy.
    uchar* bit = const_cast<uchar*>(immagine->constBits());
    const qsizetype perRiga = immagine->bytesPerLine();
#if defined(VELMIRAN_GLIFI_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const bool larghe = avx2 && istruzioniLarghe_;
#else
    const bool larghe = false;
#endif
    qsizetype daPittore = 0;
    const bool unRettangolo = pronto_.rettangoli.size() == 1;
    for (qsizetype i = 0; i < n; ++i) {
        // Most glyphs: ready to blend, none left to the painter before them.
        if (verificato == 1 && unRettangolo && daPittore == i) {
            i = DisegnaPronti(*f, fusi, glifi.constData(), posizioni.constData(), i, n, premoltiplicato, fondo, larghe);
            daPittore = i;
            if (i >= n)
                break;
        }
        // Where the engine puts the glyph: its position in 64ths of a pixel (cut toward zero),
        // the pixel below on the left, the base line rounded.
        const double xd = posizioni[i].x() + dx, yd = posizioni[i].y() + dy;
        if (!(std::abs(xd) < 1e6 && std::abs(yd) < 1e6))
            continue;
        const int fx = static_cast<int>(xd * 64), fy = static_cast<int>(yd * 64);
        const int x = fx >> 6, y = (fy + 32) >> 6;
        const quint32 glifo = glifi[i];
        const size_t chiave = size_t(glifo) * f->classi + f->classe[static_cast<size_t>(fx & 63)];
        const CoperturaGlifo* c = glifo < 65536 && chiave < f->voci.size() && f->voci[chiave].copertura != 0
            ? &coperture_[f->voci[chiave].copertura - 1]
            : Copertura(*f, glifo, fx & 63);
        if (!c || !c->valida)
            continue;
        if (verificato < 0) {
            // The first glyph with coverage well inside what may be painted checks this type and
            // colour on this device: the engine draws it, the pixels must be what the blend
            // gives.
            const QRect area = QRect(x + c->x, y + c->y, c->larghezza, c->altezza).adjusted(-3, -3, 3, 3);
            if (c->larghezza == 0 || !QRegion(area).subtracted(pronto_.ritaglio).isEmpty())
                continue;
            perPittore(daPittore, i);
            QImage atteso = immagine->copy(area);
            const ColoreFusioneGlifi senzaFondo(premoltiplicato, 0);
            const int sinistra = x + c->x - area.left();
            for (int r = 0; r < c->altezza; ++r)
                FondeRigaGlifi(reinterpret_cast<quint32*>(atteso.scanLine(y + c->y + r - area.top())),
                               pixel_.data() + c->inizio + size_t(r) * size_t(c->passoRiga), nullptr, sinistra,
                               sinistra, sinistra + c->larghezza - 1, atteso.width() - 1, senzaFondo);
            perPittore(i, i + 1);
            daPittore = i + 1;
            const QImage ottenuto = immagine->copy(area);
            verificato = ottenuto == atteso ? 1 : 0;
            verifiche_.push_back(Verifica{indice, rgba, dispositivo, verificato == 1});
            if (verificato == 0)
                break;
            continue;
        }
        // The glyphs the painter draws in between come after those blended so far.
        if (daPittore < i)
            perPittore(daPittore, i);
        daPittore = i + 1;
        ++diretti_;
        const int sinistra = x + c->x, sopra = y + c->y;
        if (c->larghezza > 0 && sinistra <= limiti.right() && sinistra + c->larghezza > limiti.left()
            && sopra <= limiti.bottom() && sopra + c->altezza > limiti.top()) {
            const quint32* fuso = nullptr;
            if (fusi) {
                const size_t copertura = static_cast<size_t>(c - coperture_.data());
                const size_t k = copertura < fusi->indici.size() ? fusi->indici[copertura] : 0;
                fuso = k != 0 ? fusi_.data() + (k - 1) : Fuso(*fusi, copertura);
            }
            FondeGlifoNeiRettangoli(bit, perRiga, pronto_.rettangoli, sinistra, sopra, c->larghezza, c->altezza,
                                    static_cast<size_t>(c->passoRiga), pixel_.data() + c->inizio, fuso, fusione,
                                    larghe);
            cima_ = std::min(cima_, sopra - dy);
        }
    }
    perPittore(daPittore, n);
}
