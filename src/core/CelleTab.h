#pragma once
// The cells of a stored line joined by Tab: where its Tabs are, found eight characters at a
// time (cells are often a few characters long, so a search per cell costs more than the cell).

#include <QStringView>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Positions of the first Tabs of testo, in order, at most massimo of them; how many were put.
int PosizioniTab(QStringView testo, qsizetype* posizioni, int massimo);

// Position of the first c in testo from da on, -1 when there is none: eight characters at a
// time, inline, for lines a few dozen characters long.
inline qsizetype PrimoCarattere(QStringView testo, char16_t c, qsizetype da = 0)
{
    const char16_t* s = testo.utf16();
    const qsizetype n = testo.size();
    qsizetype i = da;
#if defined(__SSE2__)
    const __m128i cercato = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const unsigned bit = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, cercato)));
        if (bit != 0)
            return i + (std::countr_zero(bit) >> 1);
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == c)
            return i;
    }
    return -1;
}
