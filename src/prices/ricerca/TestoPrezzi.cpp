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

QStringView SpaziViaTestoPannello(QStringView v)
{
    while (!v.isEmpty() && v.front() == QLatin1Char(' '))
        v = v.mid(1);
    while (!v.isEmpty() && v.back() == QLatin1Char(' '))
        v.chop(1);
    return v;
}

// Trimmed of any white space, as QString::trimmed; the common case, nothing to trim, at once.
QStringView BianchiViaTestoPannello(QStringView v)
{
    if (v.isEmpty() || (!v.front().isSpace() && !v.back().isSpace()))
        return v;
    return v.trimmed();
}

// The code of a header line as SeparaCodice gives it, trimmed: a part of the line, nothing
// copied. segno: the line's first price mark, when the caller has found it already (-1: not).
QStringView CodiceIntestazionePannello(QStringView riga, qsizetype segnoNellaRiga = -1)
{
    const bool art = riga.size() >= 4 && riga[0] == QLatin1Char('A') && riga[1] == QLatin1Char('r')
        && riga[2] == QLatin1Char('t') && riga[3] == QLatin1Char('.');
    const QStringView dopoArt = art ? riga.mid(4) : riga;
    const QStringView t = SpaziViaTestoPannello(dopoArt);
    // The spaces taken off the start hold no mark: the first mark of the line is the first of t.
    qsizetype segno = segnoNellaRiga >= 0 ? segnoNellaRiga - (t.data() - riga.data()) : t.indexOf(Marcatori::Prezzo);
    if (segno < 0)
        segno = t.indexOf(Marcatori::PrezzoAlias);
    if (segno < 0)
        return {};
    const QStringView parte = SpaziViaTestoPannello(t.left(segno));
    if (segno + 1 >= t.size())
        return BianchiViaTestoPannello(parte);
    // The last code separator, else the last space or star: one pass from the end.
    qsizetype taglio = -1, spazio = -1;
    for (qsizetype i = parte.size() - 1; i >= 0; --i) {
        const QChar c = parte.at(i);
        if (c == Marcatori::Separatore) {
            taglio = i;
            break;
        }
        if (spazio < 0 && (c == QLatin1Char(' ') || c == QLatin1Char('*')))
            spazio = i;
    }
    if (taglio < 0)
        taglio = spazio;
    if (taglio < 0)
        return {};
    return BianchiViaTestoPannello(SpaziViaTestoPannello(parte.left(taglio)));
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

// The CRs and price marks from da on, in text order, into posti (room for capienza):
// trovati of them, and the LFs met counted in lf; returns where the scan stopped (n at the
// end, earlier when posti is full). Eight characters at a time, and many marks for each call,
// since a line holds fifty or so characters and only these matter.
qsizetype SegniPannello(const char16_t* d, qsizetype da, qsizetype n, int* posti, int capienza, int& trovati,
                        qsizetype& lf)
{
    int k = 0;
    qsizetype i = da;
#if defined(__SSE2__)
    const __m128i vcr = _mm_set1_epi16(short(u'\r')), vlf = _mm_set1_epi16(short(u'\n'));
    const __m128i prezzo = _mm_set1_epi16(short(Marcatori::Prezzo.unicode()));
    for (; i + 8 <= n && k + 8 <= capienza; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        lf += std::popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, vlf))) & 0x5555u);
        // Two bits a character: one kept.
        const __m128i uguali = _mm_or_si128(_mm_cmpeq_epi16(v, vcr), _mm_cmpeq_epi16(v, prezzo));
        for (unsigned m = unsigned(_mm_movemask_epi8(uguali)) & 0x5555u; m; m &= m - 1)
            posti[k++] = int(i + std::countr_zero(m) / 2);
    }
    if (i + 8 <= n) {
        trovati = k;
        return i;
    }
#endif
    for (; i < n && k < capienza; ++i) {
        if (d[i] == u'\n')
            ++lf;
        else if (d[i] == u'\r' || d[i] == Marcatori::Prezzo.unicode())
            posti[k++] = int(i);
    }
    trovati = k;
    return i;
}

#if defined(VELMIRAN_PANNELLO_AVX2)
// The same thirty-two characters at a time, where the processor has it, narrowed to a byte
// each (the marks are below 256, any character above stays above).
__attribute__((target("avx2,popcnt"))) qsizetype SegniPannelloAvx2(const char16_t* d, qsizetype da, qsizetype n,
                                                                   int* posti, int capienza, int& trovati,
                                                                   qsizetype& lf)
{
    static_assert(Marcatori::Prezzo.unicode() < 0x100);
    const __m256i vcr = _mm256_set1_epi8('\r'), vlf = _mm256_set1_epi8('\n');
    const __m256i prezzo = _mm256_set1_epi8(char(Marcatori::Prezzo.unicode()));
    int k = 0;
    qsizetype i = da;
    for (; i + 32 <= n && k + 32 <= capienza; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 16));
        // Packed lane by lane: the quarters put back in text order.
        const __m256i v = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
        lf += std::popcount(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, vlf))));
        const __m256i uguali = _mm256_or_si256(_mm256_cmpeq_epi8(v, vcr), _mm256_cmpeq_epi8(v, prezzo));
        for (unsigned m = unsigned(_mm256_movemask_epi8(uguali)); m; m &= m - 1)
            posti[k++] = int(i + std::countr_zero(m));
    }
    if (i + 32 <= n) {
        trovati = k;
        return i;
    }
    int resto = 0;
    const qsizetype fine = SegniPannello(d, i, n, posti + k, capienza - k, resto, lf);
    trovati = k + resto;
    return fine;
}
#endif

using ScansionePannello = qsizetype (*)(const char16_t*, qsizetype, qsizetype, int*, int, int&, qsizetype&);

ScansionePannello ScansioneDelProcessore()
{
#if defined(VELMIRAN_PANNELLO_AVX2)
    static const ScansionePannello scelta = HaAvx2() && __builtin_cpu_supports("popcnt") ? &SegniPannelloAvx2
                                                                                         : &SegniPannello;
    return scelta;
#else
    return &SegniPannello;
#endif
}

} // namespace

bool TestoPannello::Indicizza()
{
    inizi_.clear();
    acapi_.clear();
    posti_.clear();
    codicePiuLungo_ = 0;
    codici_.clear();
    codiciFatti_ = false;
    // Room for a line every forty characters and a header every four lines, made once.
    const int n = int(testo_.size());
    acapi_.reserve(size_t(n / 40 + 16));
    inizi_.reserve(size_t(n / 200 + 16));
    posti_.reserve(size_t(n / 200 + 16));
    const auto* d = reinterpret_cast<const char16_t*>(testo_.constData());
    const ScansionePannello segni = ScansioneDelProcessore();
    int inizioRiga = 0;
    bool intestazione = false;
    int primoSegno = 0;
    qsizetype lf = 0;
    std::array<int, 512> segniTrovati;
    for (qsizetype fatto = 0; fatto < n;) {
        int trovati = 0;
        fatto = segni(d, fatto, n, segniTrovati.data(), int(segniTrovati.size()), trovati, lf);
        for (int k = 0; k < trovati; ++k) {
            const int i = segniTrovati[size_t(k)];
            if (d[i] == Marcatori::Prezzo.unicode()) {
                if (!intestazione)
                    primoSegno = i;
                intestazione = true;
                continue;
            }
            // A lone CR: the caller makes the breaks CR LF and asks again.
            if (i + 1 >= n || d[i + 1] != u'\n')
                return false;
            if (intestazione) {
                inizi_.push_back(inizioRiga);
                const QStringView riga(d + inizioRiga, i - inizioRiga);
                const QStringView codice = CodiceIntestazionePannello(riga, primoSegno - inizioRiga);
                const int lunghezza = int(codice.size());
                posti_.push_back({lunghezza > 0 ? int(codice.data() - riga.data()) : 0, lunghezza});
                codicePiuLungo_ = std::max(codicePiuLungo_, lunghezza);
            }
            acapi_.push_back(i);
            inizioRiga = i + 2;
            intestazione = false;
        }
    }
    // A header standing as the very last line, without a line break, is left out as the code
    // list has always done. An LF that no CR stands before: as a lone CR.
    return lf == qsizetype(acapi_.size());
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
