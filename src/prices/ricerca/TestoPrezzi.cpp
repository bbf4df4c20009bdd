#include "prices/ricerca/TestoPrezzi.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Processore.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/RicercaPrezzi.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMIRAN_PANNELLO_AVX2 1
#endif

namespace {

// Trimmed of any white space, as QString::trimmed; the common case, nothing to trim, at once.
inline QStringView BianchiViaTestoPannello(QStringView v)
{
    if (v.isEmpty() || (!v.front().isSpace() && !v.back().isSpace()))
        return v;
    return v.trimmed();
}

inline bool SpazioTestoPannello(char16_t c)
{
    return c == u' ';
}

// The last code separator and the last space or star in [a, f), each nullptr when none. The
// characters up to fineTesto may be read.
void TagliCodicePannello(const char16_t* a, const char16_t* f, const char16_t* fineTesto, const char16_t*& taglio,
                         const char16_t*& spazio)
{
    const char16_t* q = a;
#if defined(__SSE2__)
    // Eight characters at a time (a code is a dozen or so): two bits a character in the masks.
    const __m128i separatore = _mm_set1_epi16(short(Marcatori::Separatore.unicode()));
    const __m128i bianco = _mm_set1_epi16(short(u' ')), stella = _mm_set1_epi16(short(u'*'));
    unsigned ultimiTagli = 0, ultimiSpazi = 0;
    const char16_t* gruppoTagli = nullptr;
    const char16_t* gruppoSpazi = nullptr;
    for (; q < f && fineTesto - q >= 8; q += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        unsigned tagli = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, separatore)));
        unsigned spazi =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, bianco), _mm_cmpeq_epi16(v, stella))));
        if (f - q < 8) {
            const unsigned dentro = (1u << (2 * (f - q))) - 1;
            tagli &= dentro;
            spazi &= dentro;
        }
        if (tagli) {
            ultimiTagli = tagli;
            gruppoTagli = q;
        }
        if (spazi) {
            ultimiSpazi = spazi;
            gruppoSpazi = q;
        }
    }
    if (ultimiTagli)
        taglio = gruppoTagli + (31 - std::countl_zero(ultimiTagli)) / 2;
    if (ultimiSpazi)
        spazio = gruppoSpazi + (31 - std::countl_zero(ultimiSpazi)) / 2;
#else
    Q_UNUSED(fineTesto);
#endif
    for (; q < f; ++q) {
        if (*q == Marcatori::Separatore.unicode())
            taglio = q;
        else if (*q == u' ' || *q == u'*')
            spazio = q;
    }
}

// Where the code of the header line [inizio, fine) of d (n characters) lies, as SeparaCodice
// gives it, trimmed: segno is the line's first price mark.
struct PostoCodiceIntestazione {
    int da = 0, lunghezza = 0;
};

PostoCodiceIntestazione PostoCodiceIntestazionePannello(const char16_t* d, qsizetype n, int inizio, int fine, int segno)
{
    const char16_t* a = d + inizio;
    const char16_t* e = d + fine;
    const char16_t* const s = d + segno;
    if (e - a >= 4 && a[0] == u'A' && a[1] == u'r' && a[2] == u't' && a[3] == u'.')
        a += 4;
    // The mark is no space: the spaces at either end stop at it.
    while (SpazioTestoPannello(*a))
        ++a;
    while (SpazioTestoPannello(e[-1]))
        --e;
    const char16_t* f = s;
    while (f > a && SpazioTestoPannello(f[-1]))
        --f;
    if (s + 1 < e) {
        // Cut at the last code separator, else at the last space or star.
        const char16_t* taglio = nullptr;
        const char16_t* spazio = nullptr;
        TagliCodicePannello(a, f, d + n, taglio, spazio);
        if (!taglio)
            taglio = spazio;
        if (!taglio)
            return {};
        f = taglio;
        while (f > a && SpazioTestoPannello(f[-1]))
            --f;
    }
    const QStringView codice = BianchiViaTestoPannello(QStringView(a, f));
    if (codice.isEmpty())
        return {};
    return {int(codice.utf16() - (d + inizio)), int(codice.size())};
}

} // namespace

void TestoPannello::Imposta(QString testo)
{
    testo_ = std::move(testo);
    if (Indicizza())
        return;
    // A lone LF or CR (rare): the breaks made CR LF, then indexed again.
    const QChar* d = testo_.constData();
    const qsizetype n = testo_.size();
    QString normale;
    normale.reserve(n + n / 16);
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\r') || d[i] == QLatin1Char('\n')) {
            normale.append(QStringLiteral("\r\n"));
            if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            normale.append(d[i]);
        }
    }
    testo_ = std::move(normale);
    Indicizza();
}

namespace {

// The CRs, LFs and price marks among sixty-four characters, a bit each in text order.
struct MaschereRighePannello {
    quint64 cr = 0, lf = 0, prezzo = 0;
};

// Each character narrowed to a byte (packus: the marks are below 256, any character above
// becomes 0 or 255) and compared: with the 16-byte registers every x86-64 has, else one by one.
struct BloccoRighePannello {
    static MaschereRighePannello Maschere(const char16_t* d)
    {
        static_assert(Marcatori::Prezzo.unicode() < 0x100);
        MaschereRighePannello m;
#if defined(__SSE2__)
        const __m128i vcr = _mm_set1_epi8('\r'), vlf = _mm_set1_epi8('\n');
        const __m128i prezzo = _mm_set1_epi8(char(Marcatori::Prezzo.unicode()));
        for (int q = 0; q < 4; ++q) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 16 * q));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 16 * q + 8));
            const __m128i v = _mm_packus_epi16(a, b);
            m.cr |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vcr)))) << (16 * q);
            m.lf |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vlf)))) << (16 * q);
            m.prezzo |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, prezzo)))) << (16 * q);
        }
#else
        for (int k = 0; k < 64; ++k) {
            m.cr |= quint64(d[k] == u'\r') << k;
            m.lf |= quint64(d[k] == u'\n') << k;
            m.prezzo |= quint64(d[k] == Marcatori::Prezzo.unicode()) << k;
        }
#endif
        return m;
    }
};

#if defined(VELMIRAN_PANNELLO_AVX2)
// The same thirty-two characters to a register, where the processor has it.
struct BloccoRighePannelloAvx2 {
    __attribute__((target("avx2"))) static MaschereRighePannello Maschere(const char16_t* d)
    {
        const __m256i vcr = _mm256_set1_epi8('\r'), vlf = _mm256_set1_epi8('\n');
        const __m256i prezzo = _mm256_set1_epi8(char(Marcatori::Prezzo.unicode()));
        MaschereRighePannello m;
        for (int q = 0; q < 2; ++q) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 32 * q));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 32 * q + 16));
            // Packed lane by lane: the quarters put back in text order.
            const __m256i v = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
            m.cr |= quint64(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, vcr)))) << (32 * q);
            m.lf |= quint64(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, vlf)))) << (32 * q);
            m.prezzo |= quint64(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, prezzo)))) << (32 * q);
        }
        return m;
    }
};
#endif

// Sixty-four characters a step, the last step on a copy padded with zeros. A CR LF is a CR
// bit with the LF bit right after it (in the next step for the last character): any other LF
// or CR leaves a bit in storti. A line a mark is met on is noted once, with its first mark.
template <typename Blocco>
[[gnu::always_inline]] inline bool ScorreRighe(const char16_t* d, qsizetype n, std::vector<int>& acapi,
                                               std::vector<RigaSegnataPannello>& segnate)
{
    // Room for a line every thirty-two characters, more when a text has shorter ones.
    acapi.resize(size_t(n / 32 + 64));
    size_t capienza = acapi.size(), k = 0;
    int* uscita = acapi.data();
    const auto assicura = [&](qsizetype caratteri) {
        if (k + size_t(caratteri) > capienza) {
            acapi.resize(std::max(capienza * 2, k + size_t(caratteri)));
            capienza = acapi.size();
            uscita = acapi.data();
        }
    };
    segnate.clear();
    segnate.reserve(size_t(n / 128 + 16));
    quint64 riporto = 0, storti = 0;
    int ultimaSegnata = -1;
    qsizetype i = 0;
    const auto passo = [&](const char16_t* p) __attribute__((always_inline))
    {
        const MaschereRighePannello m = Blocco::Maschere(p);
        storti |= m.lf ^ ((m.cr << 1) | riporto);
        riporto = m.cr >> 63;
        if (m.prezzo != 0) [[unlikely]] {
            for (quint64 s = m.prezzo; s; s &= s - 1) {
                const int bit = std::countr_zero(s);
                const int prima = int(k) + std::popcount(m.cr & ((quint64(1) << bit) - 1));
                if (prima != ultimaSegnata) {
                    segnate.push_back({prima, int(i + bit)});
                    ultimaSegnata = prima;
                }
            }
        }
        for (quint64 c = m.cr; c; c &= c - 1)
            uscita[k++] = int(i + std::countr_zero(c));
    };
    // The room looked at once for a stretch: at most a CR a character.
    const qsizetype pieni = n & ~qsizetype(63);
    while (i < pieni) {
        const qsizetype tratto = std::min(pieni, i + 4096);
        assicura(tratto - i);
        for (; i < tratto; i += 64)
            passo(d + i);
    }
    if (i < n) {
        std::array<char16_t, 64> coda;
        coda.fill(0);
        std::copy(d + i, d + n, coda.begin());
        assicura(64);
        passo(coda.data());
    }
    acapi.resize(k);
    return (storti | riporto) == 0;
}

#if defined(VELMIRAN_PANNELLO_AVX2)
__attribute__((target("avx2,popcnt"))) bool ScorreRighePannelloAvx2(const char16_t* d, qsizetype n,
                                                                    std::vector<int>& acapi,
                                                                    std::vector<RigaSegnataPannello>& segnate)
{
    return ScorreRighe<BloccoRighePannelloAvx2>(d, n, acapi, segnate);
}
#endif

} // namespace

bool ScorreRighePannello(QStringView testo, bool largo, std::vector<int>& acapi,
                         std::vector<RigaSegnataPannello>& segnate)
{
    const char16_t* d = testo.utf16();
#if defined(VELMIRAN_PANNELLO_AVX2)
    static const bool avx2 = HaAvx2() && __builtin_cpu_supports("popcnt");
    if (largo && avx2)
        return ScorreRighePannelloAvx2(d, testo.size(), acapi, segnate);
#else
    Q_UNUSED(largo);
#endif
    return ScorreRighe<BloccoRighePannello>(d, testo.size(), acapi, segnate);
}

bool TestoPannello::Indicizza()
{
    inizi_.clear();
    posti_.clear();
    codicePiuLungo_ = 0;
    codici_.clear();
    codiciFatti_ = false;
    std::vector<RigaSegnataPannello> segnate;
    if (!ScorreRighePannello(testo_, true, acapi_, segnate))
        return false;
    // Room for every line noted, the last one perhaps without its line break.
    inizi_.resize(segnate.size());
    posti_.resize(segnate.size());
    size_t articoli = 0;
    const auto* d = reinterpret_cast<const char16_t*>(testo_.constData());
    for (const RigaSegnataPannello& s : segnate) {
        // A header standing as the very last line, without a line break, is left out as the
        // code list has always done.
        if (size_t(s.acapiPrima) >= acapi_.size())
            break;
        const int inizio = s.acapiPrima > 0 ? acapi_[size_t(s.acapiPrima) - 1] + 2 : 0;
        const PostoCodiceIntestazione posto =
            PostoCodiceIntestazionePannello(d, testo_.size(), inizio, acapi_[size_t(s.acapiPrima)], s.segno);
        inizi_[articoli] = inizio;
        posti_[articoli] = {posto.da, posto.lunghezza};
        ++articoli;
        codicePiuLungo_ = std::max(codicePiuLungo_, posto.lunghezza);
    }
    inizi_.resize(articoli);
    posti_.resize(articoli);
    return true;
}

QString TestoPannello::TestoVista() const
{
    QString v;
    v.reserve(testo_.size() - qsizetype(acapi_.size()));
    qsizetype da = 0;
    for (const int cr : acapi_) {
        v.append(QStringView(testo_).mid(da, cr - da));
        da = cr + 1; // the LF stays, the CR goes
    }
    v.append(QStringView(testo_).mid(da));
    return v;
}

QStringView TestoPannello::VistaCodice(int i) const
{
    const PostoCodice& p = posti_[size_t(i)];
    return QStringView(testo_).mid(inizi_[size_t(i)] + p.da, p.lunghezza);
}

QString TestoPannello::Codice(int i) const
{
    if (i < 0 || i >= Articoli())
        return QString();
    return codiciFatti_ ? codici_.at(i) : VistaCodice(i).toString();
}

const QStringList& TestoPannello::Codici() const
{
    if (!codiciFatti_) {
        codici_.clear();
        codici_.reserve(Articoli());
        for (int i = 0; i < Articoli(); ++i)
            codici_ << VistaCodice(i).toString();
        codiciFatti_ = true;
    }
    return codici_;
}

int TestoPannello::InizioIntestazione(int i) const
{
    return i >= 0 && i < Articoli() ? inizi_[size_t(i)] : -1;
}

QString TestoPannello::Intestazione(int i) const
{
    const int inizio = InizioIntestazione(i);
    if (inizio < 0)
        return QString();
    qsizetype fine = testo_.indexOf(QLatin1Char('\r'), inizio);
    if (fine < 0)
        fine = testo_.size();
    return testo_.mid(inizio, fine - inizio);
}

int TestoPannello::RigaDelCodice(const QString& codice) const
{
    const QString c = TrimSpazi(codice);
    if (c.isEmpty())
        return -1;
    if (codiciFatti_)
        return int(codici_.indexOf(c));
    for (int i = 0; i < Articoli(); ++i) {
        if (posti_[size_t(i)].lunghezza == c.size() && VistaCodice(i) == c)
            return i;
    }
    return -1;
}

int TestoPannello::RigaDellIntestazione(const QString& intestazione) const
{
    QString unita, prezzo;
    return RigaDelCodice(SeparaCodice(intestazione, unita, prezzo));
}

int TestoPannello::ArticoloAllaPosizione(int s) const
{
    if (inizi_.empty())
        return -1;
    qsizetype a = testo_.indexOf(Marcatori::Prezzo, s);
    if (a < 0)
        a = testo_.size() + 1;
    const qsizetype chiude = testo_.indexOf(Marcatori::ChiudeIncidenze, s);
    if (chiude < 0 || chiude < a) {
        const qsizetype da = std::min<qsizetype>(a - 1, testo_.size() - 1);
        a = da < 0 ? -1 : testo_.lastIndexOf(Marcatori::Prezzo, da);
    }
    if (a < 0)
        return -1;
    const auto it = std::upper_bound(inizi_.begin(), inizi_.end(), int(a));
    if (it == inizi_.begin())
        return -1;
    return int(it - inizi_.begin()) - 1;
}

void TestoPannello::SostituisceIntestazione(int i, const QString& intestazione)
{
    const int inizio = InizioIntestazione(i);
    if (inizio < 0 || intestazione.contains(QLatin1Char('\r')))
        return;
    const int vecchia = int(Intestazione(i).size());
    const int delta = int(intestazione.size()) - vecchia;
    // The codes stay as they were read: a header whose code part changes has them kept first.
    const PostoCodice& posto = posti_[size_t(i)];
    const qsizetype finoAlCodice = posto.da + posto.lunghezza;
    if (!codiciFatti_
        && (intestazione.size() < finoAlCodice
            || QStringView(intestazione).left(finoAlCodice) != QStringView(testo_).mid(inizio, finoAlCodice)))
        Codici();
    testo_.replace(inizio, vecchia, intestazione);
    for (size_t j = size_t(i) + 1; j < inizi_.size(); ++j)
        inizi_[j] += delta;
    for (int& p : acapi_) {
        if (p > inizio)
            p += delta;
    }
}

int TestoPannello::CercaGiu(const QString& cercato, int da) const
{
    return CercaNelTesto(testo_, cercato, da, true);
}

int TestoPannello::CercaSu(const QString& cercato, int fino) const
{
    return CercaNelTesto(testo_, cercato, fino, false);
}

int TestoPannello::InVista(int offset) const
{
    // Every CR LF before the offset counts one character less in the view.
    const auto prima = std::lower_bound(acapi_.begin(), acapi_.end(), offset) - acapi_.begin();
    return offset - int(prima);
}

int TestoPannello::DaVista(int posizione) const
{
    // The k-th line of the view starts after k CR LF: find the lines before the position.
    int basso = 0, alto = int(acapi_.size());
    while (basso < alto) {
        const int medio = (basso + alto) / 2;
        if (acapi_[size_t(medio)] - medio < posizione)
            basso = medio + 1;
        else
            alto = medio;
    }
    return posizione + basso;
}

namespace {

// Case folding of the first 256 characters (an archive's text is nearly all of them).
const std::array<char16_t, 256>& PiegaturaLatinaTesto()
{
    static const std::array<char16_t, 256> tabella = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = QChar(c).toCaseFolded().unicode();
        return t;
    }();
    return tabella;
}

inline char16_t PiegaCarattereTesto(char16_t c, const std::array<char16_t, 256>& latini)
{
    return c < 256 ? latini[c] : QChar(c).toCaseFolded().unicode();
}

#if defined(VELMIRAN_PANNELLO_AVX2)
// The windows from i on, thirty-two at a time, whose character at j may fold to the searched
// one: one of the (at most two) characters below 256 that fold to it, or any above 255 (each
// narrowed to a byte, those above 255 to 0xFF). Those windows checked whole, in order: the
// first that matches, or -1 with i where the step stopped (the rest for the shifts).
template <typename Uguale>
__attribute__((target("avx2"))) int FinestreAvx2CercaNelTesto(const char16_t* t, int& i, int n, int m, int j,
                                                              const unsigned char* piegati, const Uguale& uguale)
{
    const __m256i a = _mm256_set1_epi8(char(piegati[0])), b = _mm256_set1_epi8(char(piegati[1]));
    const __m256i alto = _mm256_set1_epi8(char(0xFF)), tetto = _mm256_set1_epi16(0xFF);
    for (; i + 32 <= n - m + 1; i += 32) {
        const __m256i x = _mm256_min_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i + j)), tetto);
        const __m256i y = _mm256_min_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i + j + 16)), tetto);
        // Packed lane by lane: the quarters put back in text order.
        const __m256i v = _mm256_permute4x64_epi64(_mm256_packus_epi16(x, y), 0xD8);
        const __m256i forse = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, a), _mm256_cmpeq_epi8(v, b)),
                                              _mm256_cmpeq_epi8(v, alto));
        for (unsigned maschera = unsigned(_mm256_movemask_epi8(forse)); maschera; maschera &= maschera - 1) {
            const int k = i + std::countr_zero(maschera);
            if (uguale(k))
                return k;
        }
    }
    return -1;
}
#endif

} // namespace

int CercaNelTesto(const QString& testo, const QString& cercato, int da, bool giu)
{
    if (cercato.isEmpty())
        return -1;
    const int ultimo = da - int(cercato.size());
    if (!giu && ultimo < 0)
        return -1;
    const int n = int(testo.size()), m = int(cercato.size());
    const bool surrogati = std::any_of(cercato.cbegin(), cercato.cend(), [](QChar c) { return c.isSurrogate(); });
    if (surrogati || m > n) {
        if (giu)
            return int(testo.indexOf(cercato, std::max(0, da), Qt::CaseInsensitive));
        return int(testo.lastIndexOf(cercato, std::min(ultimo, n), Qt::CaseInsensitive));
    }
    // Horspool's shifts on the folded characters (by their low byte: characters that share it
    // take the smallest shift), downwards from the window's last character, upwards from its
    // first. A surrogate of the text folds to itself and so never matches the searched text.
    const auto& latini = PiegaturaLatinaTesto();
    std::vector<char16_t> p(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k)
        p[size_t(k)] = PiegaCarattereTesto(cercato.at(k).unicode(), latini);
    std::array<int, 256> salto;
    salto.fill(m);
    const char16_t* t = reinterpret_cast<const char16_t*>(testo.constData());
    const auto uguale = [&](int i) {
        for (int k = 0; k < m; ++k) {
            if (PiegaCarattereTesto(t[i + k], latini) != p[size_t(k)])
                return false;
        }
        return true;
    };
    if (giu) {
        int i = std::max(0, da);
#if defined(VELMIRAN_PANNELLO_AVX2)
        // The rarest character, when two characters below 256 at most fold to it.
        int j = 0;
        for (int k = 1; k < m; ++k) {
            if (FrequenzaCarattereItaliano(p[size_t(k)]) < FrequenzaCarattereItaliano(p[size_t(j)]))
                j = k;
        }
        unsigned char piegati[2] = {};
        int quanti = 0;
        for (int c = 0; c < 256 && quanti <= 2; ++c) {
            if (latini[size_t(c)] == p[size_t(j)]) {
                if (quanti < 2)
                    piegati[quanti] = static_cast<unsigned char>(c);
                ++quanti;
            }
        }
        if (quanti == 1)
            piegati[1] = piegati[0];
        if (HaAvx2() && quanti <= 2) {
            const int k = FinestreAvx2CercaNelTesto(t, i, n, m, j, piegati, uguale);
            if (k >= 0)
                return k;
        }
#endif
        for (int k = 0; k < m - 1; ++k)
            salto[p[size_t(k)] & 0xFF] = m - 1 - k;
        while (i <= n - m) {
            const char16_t ultimoCarattere = PiegaCarattereTesto(t[i + m - 1], latini);
            if (ultimoCarattere == p[size_t(m - 1)] && uguale(i))
                return i;
            i += salto[ultimoCarattere & 0xFF];
        }
        return -1;
    }
    for (int k = m - 1; k >= 1; --k)
        salto[p[size_t(k)] & 0xFF] = k;
    for (int i = std::min(ultimo, n - m); i >= 0;) {
        const char16_t primo = PiegaCarattereTesto(t[i], latini);
        if (primo == p[0] && uguale(i))
            return i;
        i -= salto[primo & 0xFF];
    }
    return -1;
}

int FrequenzaCarattereItaliano(char16_t c)
{
    static const char16_t comuni[] = u"eaionlrtscdupmvghfbqzkwyxj";
    if (c == u' ' || c == u'\r' || c == u'\n' || c == u',' || c == u'.')
        return 40;
    for (int k = 0; comuni[k]; ++k) {
        if (comuni[k] == c)
            return 30 - k;
    }
    return c >= u'0' && c <= u'9' ? 10 : 0;
}

QString IntestazioneIncrementata(const QString& intestazione, double fattore, const QString& archivio,
                                 const QString& valuta, int decimali)
{
    if (archivio == Archivi::Analisi || archivio == Archivi::PrezziInterni || archivio == Archivi::CorpiDopera
        || archivio == Archivi::NpDaTariffe || archivio.startsWith(Segno::Paragrafo))
        return QString();
    QString unita, prezzo;
    SeparaCodice(intestazione, unita, prezzo);
    const double valore = ValNumero(prezzo);
    if (unita == QLatin1String("%") || valore == 0 || fattore == 1 || fattore == 0)
        return QString();
    // The factor in the Italian general number form, whatever the system's locale.
    const QString f = QLocale(QLocale::Italian).toString(fattore, 'g', 15);
    return intestazione + QStringLiteral(" x ") + f + QStringLiteral(" = ")
        + Formatta(valore * fattore, valuta, valuta, decimali);
}

QString IntestazioneSemplice(const QString& intestazione)
{
    const qsizetype segno = intestazione.indexOf(Marcatori::Prezzo);
    if (segno < 0)
        return intestazione;
    const qsizetype x = intestazione.indexOf(QStringLiteral(" x "), segno);
    return x < 0 ? intestazione : intestazione.left(x);
}

int ColoreSuccessivo(int& c)
{
    if (c == 16)
        c = 2;
    else if (c == 14)
        c = 15;
    else if (c == 12)
        c = 13;
    else if (c < 2)
        c = 2;
    else if (c == 4 || c == 5)
        c = 6;
    else if (c == 9)
        c = 10;
    return c++;
}
