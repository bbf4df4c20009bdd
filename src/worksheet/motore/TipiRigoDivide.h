#pragma once
// The row division's steps that a reader of many lines puts inline in its own loop (the
// division is most of what a line costs, and a call per line is a good part of that). Only
// the files that divide lines include this.

#include "core/TestoCondiviso.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/TipiRigo.h"

#include <QStringView>
#include <QtGlobal>

#include <array>
#include <bit>

// One character that stopped the pass: below code 32, the mark or the chapter-title end.
inline void SegnaDivisioneRigo(DivisioneRigo& d, const char16_t* s, qsizetype i)
{
    const char16_t c = s[i];
    if (c == u'\t') {
        if (d.tabs < 7)
            d.tab[d.tabs] = static_cast<qint32>(i);
        else if (d.tabs == 7)
            d.fine = i;
        ++d.tabs;
    } else if (c == Segno::PrezzoCorpo.unicode()) {
        d.corpo = true;
        d.corpoCella0 = d.corpoCella0 || d.tabs == 0;
    } else if (c == Segno::Marcatore.unicode()) {
        if (d.tabs == 0 && d.marcatore == 0)
            d.marcatore = static_cast<int>(i) + 1;
    } else if (c == Segno::FineTitolo.unicode()) {
        d.fineTitolo = d.fineTitolo || d.tabs == 0;
    } else if (c == Segno::Titolo.unicode()) {
        d.titolo = true;
    } else if (c < 0x20 && c != Segno::Foglio.unicode() && c != Segno::PartiSimiliVecchie.unicode()) {
        d.altriControlli = true;
    }
}

// A window's Tabs, as bits from scarto on, added to the tabs already in d: the first seven
// placed, the eighth's place kept as the end, the others only counted. The count stays aside: a
// store to d.tabs for every Tab would wait on the store before.
template <bool Bit>
inline void TabDellaFinestra(DivisioneRigo& d, int& tabs, quint64 tab, qint32 scarto)
{
    if constexpr (Bit) {
        // The window's Tabs all fit (most rows): one test a Tab, the count in one step.
        if (tabs + std::popcount(tab) <= 7) {
            for (; tab != 0; tab &= tab - 1)
                d.tab[tabs++] = scarto + std::countr_zero(tab);
        }
    }
    for (; tab != 0 && tabs < 7; tab &= tab - 1)
        d.tab[tabs++] = scarto + std::countr_zero(tab);
    if (tab != 0) {
        if (tabs == 7)
            d.fine = scarto + std::countr_zero(tab);
        tabs += std::popcount(tab);
    }
}

template <bool Bit>
[[gnu::always_inline]] inline qsizetype FermateRighi::Divide(const char16_t* s, qsizetype n, qsizetype inizio,
                                                             qsizetype da, DivisioneRigo& d)
{
    const char16_t* const riga = s + inizio;
    if (s != testo_ || n != n_) {
        testo_ = s;
        n_ = n;
        maschere_ = nullptr;
        base_ = -64;
    }
    qsizetype i = da;
    for (;;) {
        if (i < base_ || i - base_ >= 64) {
            if (maschere_) {
                if (i >= n)
                    return -1;
                base_ = i & ~qsizetype(63); // i is never negative: no signed division
                const quint64* m = maschere_ + 3 * (base_ >> 6);
                tab_ = m[0];
                cr_ = m[1];
                altro_ = m[2];
            } else if (n - i < 64) {
                // The text's last characters: as a single line's division takes them.
                const qsizetype p = ::DivideFinoAlCr(QStringView(riga, n - inizio), i - inizio, d);
                return p < 0 ? -1 : inizio + p;
            } else {
                Finestra(s + i, tab_, cr_, altro_);
                base_ = i;
            }
        }
        const quint64 dopo = ~quint64(0) << (i - base_);
        const quint64 cr = cr_ & dopo;
        const quint64 primaDelCr = cr != 0 ? (cr & (0 - cr)) - 1 : ~quint64(0);
        quint64 tab = tab_ & dopo & primaDelCr;
        if ((altro_ & dopo & primaDelCr) != 0) {
            // Marks and controls: every stop in its order, through the same steps as ever.
            for (quint64 bit = tab | (altro_ & dopo & primaDelCr); bit != 0; bit &= bit - 1)
                SegnaDivisioneRigo(d, riga, base_ + std::countr_zero(bit) - inizio);
        } else {
            int tabs = d.tabs;
            TabDellaFinestra<Bit>(d, tabs, tab, static_cast<qint32>(base_ - inizio));
            d.tabs = tabs;
        }
        if (cr != 0)
            return base_ + std::countr_zero(cr);
        i = base_ + 64;
    }
}

[[gnu::always_inline]] inline RigoFoglio::RigoFoglio(Solito, const QString& testo, QStringView linea,
                                                     const std::array<qint32, NumeroCelle - 1>& tab,
                                                     RiservaCondivisa& riserva)
    : testo_(riserva.ParteInterna(testo, linea))
    , condiviso_(true)
    , forseCorpo_(false)
{
    // Each place read on its own, as the general maker reads them.
    const volatile qint32* const posti = tab.data();
    for (int j = 0; j < NumeroCelle - 1; ++j)
        tab_[j] = posti[j];
}
