#include "prices/ricerca/TestoCercato.h"

#include "core/Processore.h"
#include "core/RegioneAvx2.h"
#include "core/RtfLettore.h"
#include "core/RtfParole.h"
#include "core/TestoFile.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <deque>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Case folding of the character each Windows-1252 byte stands for.
const std::array<char16_t, 256>& PiegaturaByte()
{
    static const std::array<char16_t, 256> tabella = [] {
        std::array<char16_t, 256> t{};
        QByteArray tutti(256, '\0');
        for (int b = 0; b < 256; ++b)
            tutti[b] = char(b);
        const QString caratteri = DaCp1252(tutti);
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = caratteri.size() == 256 ? caratteri.at(b).toCaseFolded().unicode() : char16_t(b);
        return t;
    }();
    return tabella;
}

// The end of a run of plain text in RTF: the first of "\\", "{", "}", CR, LF or NUL at or
// after i (n when none); sixteen bytes at a time, the runs being whole lines of an archive.
qsizetype FineCorsaRtf(const char* r, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i barra = _mm_set1_epi8('\\'), apre = _mm_set1_epi8('{'), chiude = _mm_set1_epi8('}');
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nullo = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
        const __m128i uno =
            _mm_or_si128(_mm_cmpeq_epi8(v, barra), _mm_or_si128(_mm_cmpeq_epi8(v, apre), _mm_cmpeq_epi8(v, chiude)));
        const __m128i due =
            _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, nullo)));
        if (const unsigned maschera = unsigned(_mm_movemask_epi8(_mm_or_si128(uno, due))))
            return i + std::countr_zero(maschera);
    }
#endif
    for (; i < n; ++i) {
        const char c = r[i];
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0')
            return i;
    }
    return n;
}

// A control word compared character by character: most are two or three letters long.
template <size_t N>
bool ParolaRtfUguale(std::string_view w, const char (&parola)[N])
{
    if (w.size() != N - 1)
        return false;
    for (size_t k = 0; k + 1 < N; ++k) {
        if (w[k] != parola[k])
            return false;
    }
    return true;
}

// The formatting words of every line of an archive, which give no text.
bool ParolaDiFormatoRtf(std::string_view w)
{
    switch (w.size()) {
    case 1: return w[0] == 'b' || w[0] == 'f' || w[0] == 'i';
    case 2: return ParolaRtfUguale(w, "cf") || ParolaRtfUguale(w, "fs");
    case 4: return ParolaRtfUguale(w, "pard");
    case 5: return ParolaRtfUguale(w, "plain");
    default: return false;
    }
}

// True when the letter or digit at i belongs to a control word (its name or number) or to the
// two digits of an escaped byte, as the reader parts the bytes before it.
bool InParolaFiltroRtf(const unsigned char* d, qsizetype i)
{
    const auto lettera = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto cifra = [](unsigned char c) { return c >= '0' && c <= '9'; };
    // A backslash at j that starts a control sequence: an odd run of backslashes ends there.
    const auto inizio = [d](qsizetype j) {
        qsizetype quante = 0;
        for (; j >= 0 && d[j] == '\\'; --j)
            ++quante;
        return quante % 2 == 1;
    };
    if (i >= 2 && d[i - 1] == '\'' && d[i - 2] == '\\' && inizio(i - 2))
        return true;
    if (i >= 3 && d[i - 2] == '\'' && d[i - 3] == '\\' && inizio(i - 3))
        return true;
    qsizetype j = i;
    if (cifra(d[i])) {
        while (j > 0 && cifra(d[j - 1]))
            --j;
        if (j > 0 && d[j - 1] == '-')
            --j;
    } else {
        j = i + 1;
    }
    qsizetype k = j;
    while (k > 0 && lettera(d[k - 1]))
        --k;
    return k < j && k > 0 && d[k - 1] == '\\' && inizio(k - 1);
}

// True when the bytes at i spell the control word parola (without its backslash).
bool ParolaFiltroRtf(const unsigned char* d, qsizetype i, qsizetype n, std::string_view parola)
{
    return n - i >= qsizetype(parola.size()) && std::memcmp(d + i, parola.data(), parola.size()) == 0;
}

// The number after a control word at i (its sign included); -1 when none.
qint64 ValoreFiltroRtf(const unsigned char* d, qsizetype i, qsizetype n)
{
    const bool negativo = i + 1 < n && d[i] == '-' && d[i + 1] >= '0' && d[i + 1] <= '9';
    if (negativo)
        ++i;
    if (i >= n || d[i] < '0' || d[i] > '9')
        return -1;
    qint64 valore = 0;
    for (; i < n && d[i] >= '0' && d[i] <= '9'; ++i)
        valore = std::min<qint64>(valore * 10 + (d[i] - '0'), qint64(1) << 32);
    return negativo ? -valore : valore;
}

// True when the backslash at i (followed by at least three bytes) starts a control word or an
// escape that the plain text cannot be decided without: the first character escaped (\'hh), a
// Unicode escape, raw data, another code page. Other backslashes are passed over.
bool BarraDecisivaFiltroRtf(const unsigned char* d, qsizetype i, qsizetype n, const std::array<char16_t, 256>& piega,
                            char16_t primo)
{
    const unsigned char s = d[i + 1], t = d[i + 2];
    switch (s) {
    case '\'': {
        const int alto = RtfParole::ValoreEsadecimale(char(t));
        const int basso = RtfParole::ValoreEsadecimale(char(d[i + 3]));
        return alto >= 0 && basso >= 0 && piega[size_t(alto * 16 + basso)] == primo;
    }
    case 'u': return !((t >= 'a' && t <= 'z') || (t >= 'A' && t <= 'Z'));
    case 'b': return t == 'i' && d[i + 3] == 'n';
    case 'a': return t == 'n' && ParolaFiltroRtf(d, i + 1, n, "ansicpg") && ValoreFiltroRtf(d, i + 8, n) != 1252;
    case 'c': return t == 'p' && ParolaFiltroRtf(d, i + 1, n, "cpg") && ValoreFiltroRtf(d, i + 4, n) != 1252;
    case 'f': {
        if (t != 'c' || !ParolaFiltroRtf(d, i + 1, n, "fcharset"))
            return false;
        const qint64 charset = ValoreFiltroRtf(d, i + 9, n);
        const int pagina = RtfParole::CodepageDaCharset(int(std::clamp<qint64>(charset, -1, INT_MAX)));
        return pagina != 0 && pagina != 1252;
    }
    case 'm': return t == 'a' && d[i + 3] == 'c';
    case 'p': return t == 'c';
    default: return false;
    }
}

// The bytes of a file looked at closely, a bit each: the backslashes that may start a decisive
// control word or escape (all of them, or fewer already told apart), and the bytes of the
// first character. True as soon as the file may hold the text.
struct DecisoreFiltroRtf {
    const unsigned char* d;
    qsizetype n;
    const std::array<char16_t, 256>& piega;
    const std::vector<char16_t>& piegato;
    // As TestoCercato's esadecimaleAltoRtf_ and seguitoRtf_.
    unsigned char esadecimaleAlto;
    const std::array<unsigned char, 256>& seguito;

    bool Decide(unsigned barre, unsigned uguali, qsizetype base) const
    {
        const qsizetype m = qsizetype(piegato.size());
        for (; barre; barre &= barre - 1) {
            const qsizetype i = base + std::countr_zero(barre);
            if (i + 3 >= n || BarraDecisivaFiltroRtf(d, i, n, piega, piegato[0]))
                return true;
        }
        for (; uguali; uguali &= uguali - 1) {
            const qsizetype i = base + std::countr_zero(uguali);
            // The whole text from here, or a start of it up to where a run of plain bytes ends.
            qsizetype k = 1;
            while (k < m && i + k < n && piega[d[i + k]] == piegato[size_t(k)])
                ++k;
            bool forse = k == m;
            if (!forse && i + k < n) {
                const unsigned char dopo = d[i + k];
                forse = dopo == '\\' || dopo == '{' || dopo == '}' || dopo == '\r' || dopo == '\n' || dopo == '\0';
            }
            if (forse && !InParolaFiltroRtf(d, i))
                return true;
        }
        return false;
    }
};

// From base to the end, a byte at a time.
bool ScansioneFinaleFiltroRtf(const DecisoreFiltroRtf& f, qsizetype base, unsigned char a, unsigned char b)
{
    for (; base < f.n; base += 16) {
        unsigned barre = 0, uguali = 0;
        for (qsizetype k = 0; k < 16 && base + k < f.n; ++k) {
            const unsigned char c = f.d[base + k];
            if (c == '\\')
                barre |= 1u << k;
            else if (c == a || c == b)
                uguali |= 1u << k;
        }
        if (f.Decide(barre, uguali, base))
            return true;
    }
    return false;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VELMIRAN_FILTRO_RTF_AVX2 1
VELMIRAN_INIZIO_AVX2

// The byte after a backslash that may start a decisive word or escape, told by one lookup on
// its low four bits: those bytes' low halves all differ, so the slot holds the byte itself
// (0: none; a byte with its top bit set looks up 0). Slots: 0 p, 1 a, 2 b, 3 c, 5 u, 6 f,
// 7 quote, d m. Two more give the byte that must follow it and the bits it is compared by:
// "pc", "an", "bi", "cp", "fc", "ma" whole; after the quote the high digit of the first
// character's byte with 0x02 cleared, so that either case of a letter passes; after "u"
// anything (no bits; the quote too when the digit is not a single one).
namespace VelmiranTabelleRtf {
constexpr char DopoBarra[16] = {'p', 'a', 'b', 'c', 0, 'u', 'f', '\'', 0, 0, 0, 0, 0, 'm', 0, 0};
constexpr char Seguente[16] = {'c', 'n', 'i', 'p', 0, 0, 'c', 0, 0, 0, 0, 0, 0, 'a', 0, 0};
constexpr char Maschera[16] = {-1, -1, -1, -1, -1, 0, -1, ~0x02, -1, -1, -1, -1, -1, -1, -1, -1};
} // namespace VelmiranTabelleRtf

inline __m256i TabellaAvx2FiltroRtf(const char* t)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
}

// The constants of the scan, built once per file.
struct CostantiAvx2FiltroRtf {
    __m256i primoA, primoB, barra;
    __m256i dopoBarra, seguente, maschera;
};

// Thirty-two bytes at a time up to where three bytes after the last one are still in the
// file. A block is looked at more closely only when it holds a byte of the first character
// or a backslash followed by a quote and the high digit of that character, by "u", or by the
// first two letters of a decisive word ("pc", "an", "bi", "cp", "fc", "ma"): the program's
// formatting words and its escaped accents never are. Of a first character, only one that
// the second and third ones follow, or where a run of plain bytes ends after it, goes to
// Decide. Where it stopped in base.
bool ScansioneAvx2FiltroRtf(const DecisoreFiltroRtf& f, qsizetype& base, unsigned char a, unsigned char b)
{
    CostantiAvx2FiltroRtf k;
    k.primoA = _mm256_set1_epi8(char(a));
    k.primoB = _mm256_set1_epi8(char(b));
    k.barra = _mm256_set1_epi8('\\');
    char seguente[16], maschera[16];
    std::memcpy(seguente, VelmiranTabelleRtf::Seguente, sizeof seguente);
    std::memcpy(maschera, VelmiranTabelleRtf::Maschera, sizeof maschera);
    seguente[7] = char(f.esadecimaleAlto);
    if (f.esadecimaleAlto == 0)
        maschera[7] = 0;
    k.dopoBarra = TabellaAvx2FiltroRtf(VelmiranTabelleRtf::DopoBarra);
    k.seguente = TabellaAvx2FiltroRtf(seguente);
    k.maschera = TabellaAvx2FiltroRtf(maschera);
    // Their values hidden from the compiler, which would otherwise build the constants again
    // in every block rather than read them from where they are kept.
    for (__m256i* c : {&k.primoA, &k.primoB, &k.barra, &k.dopoBarra, &k.seguente, &k.maschera})
        asm("" : "+x"(*c));
    const unsigned char* const d = f.d;
    const qsizetype n = f.n;
    const unsigned char* const seguito = f.seguito.data();
    qsizetype i = base;
    // The blocks with nothing to look at closely go by without a call, the few others to Decide.
    for (;;) {
        unsigned decisive = 0, uguali = 0;
        for (; i + 32 + 3 < n; i += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
            const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 1));
            const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 2));
            const __m256i dopo = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(k.dopoBarra, v1), v1);
            const __m256i segue = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(k.seguente, v1),
                                                    _mm256_and_si256(v2, _mm256_shuffle_epi8(k.maschera, v1)));
            const __m256i barre = _mm256_and_si256(_mm256_cmpeq_epi8(v, k.barra), _mm256_and_si256(dopo, segue));
            const __m256i primi = _mm256_or_si256(_mm256_cmpeq_epi8(v, k.primoA), _mm256_cmpeq_epi8(v, k.primoB));
            const __m256i qualcosa = _mm256_or_si256(barre, primi);
            if (_mm256_testz_si256(qualcosa, qualcosa))
                continue;
            decisive = unsigned(_mm256_movemask_epi8(barre));
            uguali = unsigned(_mm256_movemask_epi8(primi));
            for (unsigned u = uguali; u; u &= u - 1) {
                const qsizetype p = i + std::countr_zero(u);
                const unsigned char dopo1 = seguito[d[p + 1]];
                if (!((dopo1 & 0x04) || ((dopo1 & 0x01) && (seguito[d[p + 2]] & 0x06))))
                    uguali &= ~(u & -u);
            }
            if (decisive | uguali)
                break;
        }
        if (i + 32 + 3 >= n)
            break;
        if (f.Decide(decisive, uguali, i)) {
            base = i;
            return true;
        }
        i += 32;
    }
    base = i;
    return false;
}

// The plain bytes 32 windows at a time from i: those whose two chosen bytes (at primo and
// secondo within the window) both fit are checked whole, in order. The first window found, or
// -1 with i where the step stopped (the rest for the narrower loops).
int FinestreAvx2TestoCercato(const unsigned char* d, int& i, int n, int m, int primo, int secondo,
                             const unsigned char* primi, const unsigned char* ultimi,
                             const std::array<char16_t, 256>& piega, const std::vector<char16_t>& piegato)
{
    const __m256i p0 = _mm256_set1_epi8(char(primi[0])), p1 = _mm256_set1_epi8(char(primi[1]));
    const __m256i u0 = _mm256_set1_epi8(char(ultimi[0])), u1 = _mm256_set1_epi8(char(ultimi[1]));
    for (; i + m - 1 + 32 <= n; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + primo));
        const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + secondo));
        const __m256i uno = _mm256_or_si256(_mm256_cmpeq_epi8(a, p0), _mm256_cmpeq_epi8(a, p1));
        const __m256i due = _mm256_or_si256(_mm256_cmpeq_epi8(z, u0), _mm256_cmpeq_epi8(z, u1));
        for (unsigned maschera = unsigned(_mm256_movemask_epi8(_mm256_and_si256(uno, due))); maschera;
             maschera &= maschera - 1) {
            const int k = i + std::countr_zero(maschera);
            int j = 0;
            while (j < m && piega[d[k + j]] == piegato[size_t(j)])
                ++j;
            if (j == m)
                return k;
        }
    }
    return -1;
}

VELMIRAN_FINE_AVX2
#endif

} // namespace

bool TestoRtfSemplice(const QByteArray& r, QByteArray& testo)
{
    using namespace RtfParole;
    // What the reader does with each destination, for the plain text only.
    enum class Destinazione { Testo, Font, Colori, Salta };
    std::vector<Destinazione> pila;
    Destinazione dest = Destinazione::Testo;
    bool inizioGruppo = false, asterisco = false, finito = false;
    const qsizetype n = r.size();
    qsizetype i = 0;
    while (i < n && Bianco(r[i]))
        ++i;
    if (r.mid(i, 5) != "{\\rtf")
        return false;
    testo.clear();
    testo.reserve(n);
    while (i < n) {
        const char c = r[i];
        if (finito) {
            if (!Bianco(c))
                return false;
            ++i;
            continue;
        }
        if (c == '{') {
            if (pila.size() >= 1000)
                return false;
            pila.push_back(dest);
            inizioGruppo = true;
            asterisco = false;
            ++i;
        } else if (c == '}') {
            dest = pila.back();
            pila.pop_back();
            inizioGruppo = false;
            finito = pila.empty();
            ++i;
        } else if (c == '\r' || c == '\n' || c == '\0') {
            ++i;
        } else if (c != '\\') {
            inizioGruppo = false;
            const qsizetype fine = FineCorsaRtf(r.constData(), i + 1, n);
            if (dest == Destinazione::Testo)
                testo.append(r.constData() + i, fine - i);
            i = fine;
        } else {
            if (++i >= n)
                return false;
            const char s = r[i];
            if (!Lettera(s)) {
                ++i;
                if (s == '\'') {
                    if (i + 2 > n || ValoreEsadecimale(r[i]) < 0 || ValoreEsadecimale(r[i + 1]) < 0)
                        return false;
                    if (dest == Destinazione::Testo)
                        testo.append(char(ValoreEsadecimale(r[i]) * 16 + ValoreEsadecimale(r[i + 1])));
                    inizioGruppo = false;
                    i += 2;
                } else if (s == '*') {
                    asterisco = true;
                } else {
                    inizioGruppo = false;
                    if (dest != Destinazione::Testo)
                        continue;
                    if (s == '{' || s == '}' || s == '\\' || s == '\t')
                        testo.append(s);
                    else if (s == '~')
                        testo.append('\xA0');
                    else if (s == '_')
                        testo.append('-');
                    else if (s == '\r' || s == '\n')
                        testo.append("\r\n");
                }
                continue;
            }
            const qsizetype inizio = i;
            while (i < n && ((r[i] >= 'a' && r[i] <= 'z') || (r[i] >= 'A' && r[i] <= 'Z')))
                ++i;
            const std::string_view w(r.constData() + inizio, size_t(i - inizio));
            const bool negativo = i + 1 < n && r[i] == '-' && Cifra(r[i + 1]);
            if (negativo)
                ++i;
            qint64 valore = 0;
            while (i < n && r[i] >= '0' && r[i] <= '9') {
                valore = std::min<qint64>(valore * 10 + (r[i] - '0'), qint64(1) << 32);
                ++i;
            }
            if (i < n && r[i] == ' ')
                ++i;
            const qint64 parametro = negativo ? -valore : valore;
            if (ParolaRtfUguale(w, "bin") || ParolaRtfUguale(w, "pict"))
                return false;
            if (inizioGruppo) {
                inizioGruppo = false;
                if (dest != Destinazione::Salta) {
                    const QByteArray parola = QByteArray::fromRawData(w.data(), qsizetype(w.size()));
                    if (w == "fonttbl") {
                        dest = Destinazione::Font;
                        continue;
                    }
                    if (w == "colortbl") {
                        dest = Destinazione::Colori;
                        continue;
                    }
                    if (DestinazioneDaSaltare(parola) || (asterisco && !DestinazioneStellataLeggibile(parola))) {
                        dest = Destinazione::Salta;
                        continue;
                    }
                }
            }
            if (dest == Destinazione::Font) {
                // Fonts of another code page: the reader decodes their text otherwise.
                const int pagina = w == "fcharset" ? CodepageDaCharset(int(parametro))
                    : w == "cpg"                   ? int(parametro)
                                                   : 0;
                if (pagina != 0 && pagina != 1252)
                    return false;
                continue;
            }
            // The words of every line of an archive: no table lookup.
            if (dest != Destinazione::Testo || ParolaDiFormatoRtf(w))
                continue;
            if (ParolaRtfUguale(w, "par")) {
                testo.append("\r\n");
                continue;
            }
            const DatiParola dati = CercaParola(QByteArray::fromRawData(w.data(), qsizetype(w.size())));
            switch (dati.tipo) {
            case ParolaNota::Carattere:
                if (!RappresentabileCp1252(QChar(dati.carattere)))
                    return false;
                testo.append(ACp1252(QString(QChar(dati.carattere))));
                break;
            case ParolaNota::Par:
            case ParolaNota::Riga: testo.append("\r\n"); break;
            case ParolaNota::Cella: testo.append('\t'); break;
            case ParolaNota::Ansicpg:
                if (parametro > 0 && parametro != 1252)
                    return false;
                break;
            case ParolaNota::U:
            case ParolaNota::Mac:
            case ParolaNota::Pc:
            case ParolaNota::Pca: return false;
            default: break;
            }
        }
    }
    return finito;
}

TestoCercato::TestoCercato(const QString& cercato)
    : cercato_(cercato)
{
    const auto& piega = PiegaturaByte();
    const int m = int(cercato_.size());
    piegato_.reserve(size_t(m));
    for (const QChar c : cercato_) {
        const char16_t p = c.toCaseFolded().unicode();
        piegato_.push_back(p);
        if (std::find(piega.begin(), piega.end(), p) == piega.end())
            impossibile_ = true;
    }
    auto classe = [&](char16_t p, unsigned char* due) {
        int quanti = 0;
        for (int b = 0; b < 256; ++b) {
            if (piega[size_t(b)] == p) {
                if (quanti < 2)
                    due[quanti] = static_cast<unsigned char>(b);
                ++quanti;
            }
        }
        if (quanti == 1)
            due[1] = due[0];
        return quanti;
    };
    // The two characters the fast scan looks at: the rarest in Italian text, so that few
    // windows need checking whole.
    const auto frequenza = FrequenzaCarattereItaliano;
    for (int j = 0; j < m; ++j) {
        if (frequenza(piegato_[size_t(j)]) < frequenza(piegato_[size_t(primo_)]))
            primo_ = j;
    }
    secondo_ = primo_ == m - 1 ? 0 : m - 1;
    for (int j = 0; j < m; ++j) {
        if (j != primo_ && frequenza(piegato_[size_t(j)]) < frequenza(piegato_[size_t(secondo_)]))
            secondo_ = j;
    }
    if (m == 1)
        secondo_ = 0;
    if (m > 0 && !impossibile_)
        dueByte_ = classe(piegato_[size_t(primo_)], primi_) <= 2 && classe(piegato_[size_t(secondo_)], ultimi_) <= 2;
    // RTF bytes decided on sight: ASCII text whose first character is a letter or a digit, which
    // no control word writes, and which any code page writes only from its ASCII byte.
    const bool ascii = std::all_of(cercato_.cbegin(), cercato_.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (m > 0 && !impossibile_ && ascii && cercato_.at(0).isLetterOrNumber())
        filtroRtf_ = classe(piegato_[0], iniziali_) <= 2;
    if (filtroRtf_) {
        // The high digit of a letter's byte is 4 or 6, or 5 or 7, by its case; of a digit's, 3.
        static const char cifre[] = "0123456789abcdef";
        const unsigned char alta0 = static_cast<unsigned char>(cifre[iniziali_[0] >> 4] & ~0x02);
        const unsigned char alta1 = static_cast<unsigned char>(cifre[iniziali_[1] >> 4] & ~0x02);
        esadecimaleAltoRtf_ = alta0 == alta1 ? alta0 : 0;
        for (int b = 0; b < 256; ++b) {
            const char16_t c = piega[size_t(b)];
            unsigned char bit = 0;
            if (m < 2 || c == piegato_[1])
                bit |= 0x01;
            if (m < 3 || c == piegato_[2])
                bit |= 0x02;
            if (b == '\\' || b == '{' || b == '}' || b == '\r' || b == '\n' || b == 0)
                bit |= 0x04;
            seguitoRtf_[size_t(b)] = bit;
        }
    }
    // Horspool's shifts, by byte: downwards from the last character of the window, upwards
    // from the first.
    saltoGiu_.fill(std::max(m, 1));
    saltoSu_.fill(std::max(m, 1));
    for (int b = 0; b < 256; ++b) {
        for (int j = m - 2; j >= 0; --j) {
            if (piegato_[size_t(j)] == piega[size_t(b)]) {
                saltoGiu_[size_t(b)] = m - 1 - j;
                break;
            }
        }
        for (int j = 1; j < m; ++j) {
            if (piegato_[size_t(j)] == piega[size_t(b)]) {
                saltoSu_[size_t(b)] = j;
                break;
            }
        }
    }
}

int TestoCercato::CercaNeiByte(const QByteArray& byte, int da, bool giu) const
{
    const int m = int(piegato_.size());
    const int n = int(byte.size());
    if (m == 0 || impossibile_)
        return -1;
    const auto& piega = PiegaturaByte();
    const auto* d = reinterpret_cast<const unsigned char*>(byte.constData());
    auto corrisponde = [&](int i) {
        for (int j = 0; j < m; ++j) {
            if (piega[d[i + j]] != piegato_[size_t(j)])
                return false;
        }
        return true;
    };
    if (giu) {
        int i = std::max(0, da);
#if defined(VELMIRAN_FILTRO_RTF_AVX2)
        if (dueByte_ && HaAvx2()) {
            const int k = FinestreAvx2TestoCercato(d, i, n, m, primo_, secondo_, primi_, ultimi_, piega, piegato_);
            if (k >= 0)
                return k;
        }
#endif
#if defined(__SSE2__)
        // Sixteen windows at a time: those whose two chosen bytes both fit are checked whole,
        // in order.
        if (dueByte_) {
            const __m128i p0 = _mm_set1_epi8(char(primi_[0])), p1 = _mm_set1_epi8(char(primi_[1]));
            const __m128i u0 = _mm_set1_epi8(char(ultimi_[0])), u1 = _mm_set1_epi8(char(ultimi_[1]));
            for (; i + m - 1 + 16 <= n; i += 16) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + primo_));
                const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + secondo_));
                const __m128i primo = _mm_or_si128(_mm_cmpeq_epi8(a, p0), _mm_cmpeq_epi8(a, p1));
                const __m128i ultimo = _mm_or_si128(_mm_cmpeq_epi8(z, u0), _mm_cmpeq_epi8(z, u1));
                for (unsigned maschera = unsigned(_mm_movemask_epi8(_mm_and_si128(primo, ultimo))); maschera;
                     maschera &= maschera - 1) {
                    const int k = i + std::countr_zero(maschera);
                    if (corrisponde(k))
                        return k;
                }
            }
        }
#endif
        while (i <= n - m) {
            const unsigned char ultimo = d[i + m - 1];
            if (piega[ultimo] == piegato_[size_t(m - 1)] && corrisponde(i))
                return i;
            i += saltoGiu_[ultimo];
        }
        return -1;
    }
    if (da - m < 0)
        return -1;
    for (int i = std::min(da - m, n - m); i >= 0;) {
        const unsigned char primo = d[i];
        if (piega[primo] == piegato_[0] && corrisponde(i))
            return i;
        i -= saltoSu_[primo];
    }
    return -1;
}

bool TestoCercato::PuoEssereNelRtf(const QByteArray& rtf) const
{
    if (!filtroRtf_)
        return true;
    // Every backslash is looked at as if it started a control sequence, and every byte of the
    // first character outside a control word as text, hidden destinations too: what is taken
    // for more than it is only reads more files as RTF, never fewer.
    const DecisoreFiltroRtf f{reinterpret_cast<const unsigned char*>(rtf.constData()),
                              rtf.size(),
                              PiegaturaByte(),
                              piegato_,
                              esadecimaleAltoRtf_,
                              seguitoRtf_};
    qsizetype base = 0;
#if defined(VELMIRAN_FILTRO_RTF_AVX2)
    if (HaAvx2() && ScansioneAvx2FiltroRtf(f, base, iniziali_[0], iniziali_[1]))
        return true;
#endif
    return ScansioneFinaleFiltroRtf(f, base, iniziali_[0], iniziali_[1]);
}

namespace {

// The plain text of the RTF group files searched lately, kept while each file stays as it was
// (same size and time of change), so that a search through a tariff converts each group once.
struct TestoGruppoRicordato {
    QString percorso;
    qint64 dimensione = -1;
    QDateTime modificato;
    QByteArray piano;
};

constexpr qsizetype LimiteTestiGruppiRicordati = 96 * 1024 * 1024;

std::deque<TestoGruppoRicordato>& TestiGruppiRicordati()
{
    static std::deque<TestoGruppoRicordato> ricordati;
    return ricordati;
}

const QByteArray* TestoGruppoGiaLetto(const QString& percorso, const QFileInfo& info)
{
    for (const TestoGruppoRicordato& r : TestiGruppiRicordati())
        if (r.percorso == percorso && r.dimensione == info.size() && r.modificato == info.lastModified())
            return &r.piano;
    return nullptr;
}

void RicordaTestoGruppo(const QString& percorso, const QFileInfo& info, QByteArray piano)
{
    auto& ricordati = TestiGruppiRicordati();
    std::erase_if(ricordati, [&percorso](const TestoGruppoRicordato& r) { return r.percorso == percorso; });
    qsizetype totale = piano.size();
    for (const TestoGruppoRicordato& r : ricordati)
        totale += r.piano.size();
    while (!ricordati.empty() && totale > LimiteTestiGruppiRicordati) {
        totale -= ricordati.front().piano.size();
        ricordati.pop_front();
    }
    if (piano.size() <= LimiteTestiGruppiRicordati)
        ricordati.push_back({percorso, info.size(), info.lastModified(), std::move(piano)});
}

} // namespace

void DimenticaTestiGruppi()
{
    TestiGruppiRicordati().clear();
}

int CercaNelGruppo(const QString& percorso, const TestoCercato& cercato, bool giu, QString* errore)
{
    const QFileInfo info(percorso);
    if (const QByteArray* piano = TestoGruppoGiaLetto(percorso, info))
        return cercato.CercaNeiByte(*piano, giu ? 0 : int(piano->size()), giu);
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return -2;
    if (!EDocumentoRtf(byte)) {
        const int trovato = cercato.CercaNeiByte(byte, giu ? 0 : int(byte.size()), giu);
        // The group found is read next to be shown: kept, as an RTF group's text is.
        if (trovato >= 0)
            RicordaTestoGruppo(percorso, info, std::move(byte));
        return trovato;
    }
    if (!cercato.PuoEssereNelRtf(byte))
        return -1;
    // The program's own RTF straight to its bytes; anything else through the reader.
    QByteArray piano;
    if (TestoRtfSemplice(byte, piano)) {
        const int trovato = cercato.CercaNeiByte(piano, giu ? 0 : int(piano.size()), giu);
        RicordaTestoGruppo(percorso, info, std::move(piano));
        return trovato;
    }
    const EsitoRtf esito = RtfInTesto(byte);
    if (!esito.ok) {
        if (errore)
            *errore = QStringLiteral("%1\n%2").arg(esito.errore, percorso);
        return -2;
    }
    return CercaNelTesto(esito.testo, cercato.Testo(), giu ? 0 : int(esito.testo.size()), giu);
}

bool LeggeTestoGruppo(const QString& percorso, QString& testo, QString* errore)
{
    LetturaGruppo lettura(percorso);
    lettura.Legge();
    return lettura.Conclude(testo, errore);
}

LetturaGruppo::LetturaGruppo(const QString& percorso)
    : percorso_(percorso)
    , info_(percorso)
{
    // The bytes are shared, not copied: the kept text may go before Legge runs.
    if (const QByteArray* piano = TestoGruppoGiaLetto(percorso_, info_)) {
        giaLetto_ = *piano;
        daMemoria_ = true;
        return;
    }
    if (const qint64 dimensione = info_.size(); dimensione > 0 && dimensione < (qint64(1) << 30)) {
        byte_ = QByteArray(dimensione, Qt::Uninitialized);
        testo_ = QString(dimensione, Qt::Uninitialized);
    }
}

void LetturaGruppo::Legge()
{
    if (daMemoria_) {
        testo_ = DaCp1252(giaLetto_);
        ok_ = true;
        return;
    }
    QByteArray byte = std::move(byte_);
    if (!LeggeFileByte(percorso_, byte, &errore_))
        return;
    if (!EDocumentoRtf(byte)) {
        if (testo_.size() == byte.size())
            DaCp1252In(byte, reinterpret_cast<char16_t*>(testo_.data()));
        else
            testo_ = DaCp1252(byte);
        ok_ = true;
        return;
    }
    if (TestoRtfSemplice(byte, piano_)) {
        testo_ = DaCp1252(piano_);
        daRicordare_ = true;
        ok_ = true;
        return;
    }
    piano_.clear();
    const EsitoRtf esito = RtfInTesto(byte);
    testo_ = esito.testo;
    ok_ = esito.ok;
    if (!esito.ok)
        errore_ = QStringLiteral("%1\n%2").arg(esito.errore, percorso_);
}

bool LetturaGruppo::Conclude(QString& testo, QString* errore)
{
    if (daRicordare_)
        RicordaTestoGruppo(percorso_, info_, std::move(piano_));
    daRicordare_ = false;
    testo = std::move(testo_);
    if (!ok_ && errore)
        *errore = errore_;
    return ok_;
}
