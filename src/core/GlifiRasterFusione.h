#pragma once
// The pixel arithmetic of the glyphs blended straight into an image (GlifiRaster.cpp), shared
// with its 256-bit loops (GlifiRasterAvx2.cpp): the same rounding as the raster engine's.

#include "core/GlifiRaster.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Blank coverage after each glyph row, so that a block of eight pixels may start at any of the
// glyph's pixels.
inline constexpr int MargineRigaGlifi = 7;

// Each channel times a / 255, rounded as the raster engine rounds.
inline quint32 MoltiplicaByteGlifi(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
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
    // With a background: each key's entry over it (as many as voci), filled as glyphs pass, and
    // where their blocks go.
    DisegnoGlifi::GlifoSuFondo* suFondo;
    std::vector<DisegnoGlifi::OttoFusi>* blocchiFusi;
    double dx, dy;
    int spostamentoY;
    int sinistra, destra, cima, fondo;
};

// Where a glyph goes, as Disegna places it: the position in 64ths cut toward zero (the base line
// rounded from fy), and its entry's key. False where a run of ready glyphs must stop: a position
// out of range, or a glyph with no entry (none from 65536 on has one).
struct PostoGlifoPronto {
    int fx, fy;
    size_t chiave;
};
__attribute__((always_inline)) inline bool PostoGlifo(const ContestoProntiGlifi& k, quint32 glifo, QPointF posizione,
                                                      PostoGlifoPronto& q)
{
    const double xd = posizione.x() + k.dx, yd = posizione.y() + k.dy;
    if (!(std::abs(xd) < 1e6 && std::abs(yd) < 1e6))
        return false;
    q.fx = static_cast<int>(xd * 64);
    q.fy = static_cast<int>(yd * 64);
    q.chiave = size_t(glifo) * k.classi + k.classe[static_cast<size_t>(q.fx & 63)];
    return q.chiave < k.quantiVoci;
}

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
        PostoGlifoPronto q;
        if (!PostoGlifo(k, glifi[i], posizioni[i], q))
            break;
        const int fx = q.fx, fy = q.fy;
        const DisegnoGlifi::VoceGlifo v = k.voci[q.chiave];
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

// Pixels sinistra to destra of an image row in one colour.
struct TrattoFasciaGlifi {
    int sinistra, destra;
    quint32 pixel;
};

#if defined(__x86_64__) && defined(__GNUC__)
#define VELMIRAN_GLIFI_AVX2 1
// One glyph alone (a clip of several rectangles, a glyph that needed its coverage made).
void FondeGlifiAvx2(uchar* bit, qsizetype perRiga, const DisegnoGlifi::RigheGlifo& r, int ultimo, quint32 colore,
                    quint32 sfondo);
// The ready glyphs blended as they come, 256 bits at a time (as ProntiGlifi).
qsizetype ProntiGlifiAvx2(const ContestoProntiGlifi& k, const quint32* glifi, const QPointF* posizioni, qsizetype i,
                          qsizetype n, int& cima, uchar* bit, qsizetype perRiga, quint32 colore, quint32 sfondo);
// Image rows cima to fondo, pixels sinistra to destra (at least eight), in one colour,
// 32 bytes a store.
void RiempieRettangoloAvx2Glifi(uchar* bit, qsizetype perRiga, int sinistra, int cima, int destra, int fondo,
                                quint32 pixel);
// righe rows of byte bytes (at least 32), 32 bytes a load and store, a row's last 32 ending at its
// end (over some copied just now).
void CopiaRigheAvx2Glifi(uchar* a, qsizetype perRigaA, const uchar* da, qsizetype perRigaDa, size_t byte, int righe);
// Image rows cima to fondo, each with the n stretches in their order.
void RiempieFasciaAvx2Glifi(uchar* bit, qsizetype perRiga, int cima, int fondo, const TrattoFasciaGlifi* tratti,
                            qsizetype n);
#endif
