/*
 * Finds Tabs in UTF-16 text in blocks of eight characters where SSE2 is available; a plain loop
 * handles the rest, or the whole text without SSE2.
 */
#include "core/CelleTab.h"

int PosizioniTab(QStringView testo, qsizetype* posizioni, int massimo)
{
    const char16_t* s = testo.utf16();
    const qsizetype n = testo.size();
    int trovati = 0;
    qsizetype i = 0;
    if (massimo <= 0)
        return 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi16(u'\t');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        unsigned bit = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, tab)));
        while (bit != 0) {
            // Each character owns two mask bits: a Tab at place 3 sets bits 6 and 7, and 6 >> 1
            // gives 3.
            posizioni[trovati++] = i + (std::countr_zero(bit) >> 1);
            if (trovati == massimo)
                return trovati;
            bit &= bit - 1; // two bits per character
            bit &= bit - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == u'\t') {
            posizioni[trovati++] = i;
            if (trovati == massimo)
                return trovati;
        }
    }
    return trovati;
}
