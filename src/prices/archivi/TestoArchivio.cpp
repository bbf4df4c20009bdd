#include "prices/archivi/TestoArchivio.h"

#include "prices/archivi/ArchivioPrezzi.h"

#include "core/TestoFile.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// The stored bytes of the marks a header line is read by.
constexpr unsigned char ByteSegno = static_cast<unsigned char>(Segno::BytePrezzo);
constexpr unsigned char ByteSegnoAlias = static_cast<unsigned char>(Segno::ByteMarcatore);
constexpr unsigned char ByteSeparatore = 0xA0; // code 160

struct Tabelle {
    std::array<char16_t, 256> carattere{};
    std::array<char16_t, 256> piega{};
    // Every byte decodes to one character and the marks sit where the reader expects them;
    // otherwise archives are decoded whole.
    bool valide = true;
};

const Tabelle& TabelleCp1252()
{
    static const Tabelle tabelle = [] {
        Tabelle t;
        for (int b = 0; b < 256; ++b) {
            const QString c = DaCp1252(QByteArray(1, char(b)));
            if (c.size() != 1) {
                t.valide = false;
                continue;
            }
            t.carattere[b] = c.at(0).unicode();
            t.piega[b] = c.at(0).toCaseFolded().unicode();
        }
        t.valide = t.valide && t.carattere[ByteSegno] == Marcatori::Prezzo.unicode()
            && t.carattere[ByteSegnoAlias] == Marcatori::PrezzoAlias.unicode()
            && t.carattere[ByteSeparatore] == Marcatori::Separatore.unicode();
        return t;
    }();
    return tabelle;
}

QString Decodifica(const char* p, qsizetype n)
{
    const Tabelle& t = TabelleCp1252();
    QString s(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = t.carattere[static_cast<unsigned char>(p[i])];
    return s;
}

quint32 Mescola(quint32 h, char16_t c)
{
    return (h ^ c) * 16777619u;
}

constexpr quint32 InizioHash = 2166136261u;

quint32 HashCodice(const QString& codice)
{
    quint32 h = InizioHash;
    for (const QChar c : codice)
        h = Mescola(h, c.toCaseFolded().unicode());
    return h;
}

// A code to search in folded bytes. Where the code has a run of characters that only one
// byte each can spell (digits, dots: most of a price code), that run is searched as plain
// bytes and the rest checked around it; otherwise Horspool over folded bytes, with how far
// the window may move when a byte ends it.
struct Motivo {
    explicit Motivo(const QString& codice)
    {
        const Tabelle& t = TabelleCp1252();
        for (const QChar c : codice)
            piegato.push_back(c.toCaseFolded().unicode());
        const qsizetype m = qsizetype(piegato.size());
        salto.fill(m);
        std::string corsa; // the run spelt by one byte a character that ends at k
        for (qsizetype k = 0; k < m; ++k) {
            int quanti = 0;
            char byte = 0;
            for (int b = 0; b < 256; ++b) {
                if (t.piega[b] != piegato[size_t(k)])
                    continue;
                ++quanti;
                byte = char(b);
                if (k < m - 1)
                    salto[b] = m - 1 - k;
            }
            // A character no byte folds to is never found.
            possibile = possibile && quanti > 0;
            if (quanti == 1)
                corsa += byte;
            else
                corsa.clear();
            if (corsa.size() > ancora.size()) {
                ancora = corsa;
                scostamento = k + 1 - qsizetype(corsa.size());
            }
        }
    }

    std::vector<char16_t> piegato;
    std::array<qsizetype, 256> salto{};
    bool possibile = true;
    std::string ancora;        // the longest run spelt by one byte a character
    qsizetype scostamento = 0; // where it lies in the code
};

// The byte-level twins of the line helpers of the archive text: same positions.
class Byte {
public:
    explicit Byte(const QByteArray& b)
        : p(b.constData())
        , n(b.size())
    {
    }

    // Start of the line that holds position q (after the last CR LF that starts before q).
    qsizetype InizioRigo(qsizetype q) const
    {
        for (qsizetype k = q; k >= 1;) {
            const void* trovato = memrchr(p, '\n', size_t(k + 1 < n ? k + 1 : n));
            if (!trovato)
                return 0;
            const qsizetype a = static_cast<const char*>(trovato) - p;
            if (a >= 1 && a - 1 <= q - 1 && p[a - 1] == '\r')
                return a + 1;
            k = a - 1;
        }
        return 0;
    }

    // Position of the first CR LF at or after da, or the length.
    qsizetype FineRigo(qsizetype da) const
    {
        for (qsizetype k = da; k < n;) {
            const void* trovato = std::memchr(p + k, '\r', size_t(n - k));
            if (!trovato)
                return n;
            const qsizetype r = static_cast<const char*>(trovato) - p;
            if (r + 1 < n && p[r + 1] == '\n')
                return r;
            k = r + 1;
        }
        return n;
    }

    qsizetype Cerca(unsigned char c, qsizetype da, qsizetype a) const
    {
        if (da >= a)
            return -1;
        const void* trovato = std::memchr(p + da, c, size_t(a - da));
        return trovato ? static_cast<const char*>(trovato) - p : -1;
    }

    qsizetype CercaIndietro(unsigned char c, qsizetype da, qsizetype a) const
    {
        if (da >= a)
            return -1;
        const void* trovato = memrchr(p + da, c, size_t(a - da));
        return trovato ? static_cast<const char*>(trovato) - p : -1;
    }

    qsizetype UltimoAcapo() const
    {
        for (qsizetype k = n - 1; k >= 1; --k) {
            if (p[k] == '\n' && p[k - 1] == '\r')
                return k - 1;
        }
        return -1;
    }

    // The code of the header line [inizio, fine) as SeparaCodice reads it, as bounds;
    // false when it reads no code.
    bool Codice(qsizetype inizio, qsizetype fine, qsizetype& da, qsizetype& a) const
    {
        qsizetype s = inizio;
        qsizetype e = fine;
        if (e - s >= 4 && std::memcmp(p + s, "Art.", 4) == 0)
            s += 4;
        while (s < e && p[s] == ' ')
            ++s;
        while (e > s && p[e - 1] == ' ')
            --e;
        for (qsizetype k = s; k < e; ++k) {
            if (p[k] == '\r' || p[k] == '\n') {
                e = k;
                break;
            }
        }
        qsizetype segno = Cerca(ByteSegno, s, e);
        if (segno < 0)
            segno = Cerca(ByteSegnoAlias, s, e);
        if (segno < 0)
            return false;
        qsizetype pa = s;
        qsizetype pb = segno;
        while (pa < pb && p[pa] == ' ')
            ++pa;
        while (pb > pa && p[pb - 1] == ' ')
            --pb;
        if (segno + 1 == e) {
            da = pa;
            a = pb;
            return a > da;
        }
        qsizetype taglio = CercaIndietro(ByteSeparatore, pa, pb);
        if (taglio < 0)
            taglio = std::max(CercaIndietro(' ', pa, pb), CercaIndietro('*', pa, pb));
        if (taglio < 0)
            return false;
        qsizetype cb = taglio;
        while (cb > pa && p[cb - 1] == ' ')
            --cb;
        da = pa;
        a = cb;
        return a > da;
    }

    quint32 Hash(qsizetype da, qsizetype a) const
    {
        const Tabelle& t = TabelleCp1252();
        quint32 h = InizioHash;
        for (qsizetype k = da; k < a; ++k)
            h = Mescola(h, t.piega[static_cast<unsigned char>(p[k])]);
        return h;
    }

    // First position at or after da where the bytes, case-folded, spell the folded code.
    qsizetype CercaPiegato(const Motivo& motivo, qsizetype da) const;

    const char* p;
    qsizetype n;
};

qsizetype Byte::CercaPiegato(const Motivo& motivo, qsizetype da) const
{
    const Tabelle& t = TabelleCp1252();
    const std::vector<char16_t>& codice = motivo.piegato;
    const qsizetype m = qsizetype(codice.size());
    if (m == 0 || m > n || !motivo.possibile)
        return -1;
    auto uguale = [&](qsizetype i) {
        for (qsizetype k = 0; k < m; ++k) {
            if (t.piega[static_cast<unsigned char>(p[i + k])] != codice[size_t(k)])
                return false;
        }
        return true;
    };
    if (!motivo.ancora.empty()) {
        // Each place of the run, in order, is a candidate start: the first that spells the
        // whole code is the first place of the code.
        const qsizetype lunga = qsizetype(motivo.ancora.size());
        for (qsizetype q = da + motivo.scostamento; q + lunga <= n;) {
            const void* trovato = memmem(p + q, size_t(n - q), motivo.ancora.data(), size_t(lunga));
            if (!trovato)
                return -1;
            const qsizetype a = static_cast<const char*>(trovato) - p;
            const qsizetype i = a - motivo.scostamento;
            if (i + m <= n && uguale(i))
                return i;
            q = a + 1;
        }
        return -1;
    }
    const char16_t ultimo = codice[size_t(m - 1)];
    for (qsizetype i = da; i + m <= n;) {
        const unsigned char b = static_cast<unsigned char>(p[i + m - 1]);
        if (t.piega[b] == ultimo && uguale(i))
            return i;
        i += motivo.salto[b];
    }
    return -1;
}

} // namespace

char16_t PiegaByteCp1252(unsigned char byte)
{
    return TabelleCp1252().piega[byte];
}

char16_t CarattereCp1252(unsigned char byte)
{
    return TabelleCp1252().carattere[byte];
}

TestoArchivio TestoArchivio::DaByte(QByteArray byte)
{
    if (!TabelleCp1252().valide || byte.size() >= qsizetype(0xFFFFFFFE))
        return DaTesto(DaCp1252(byte));
    TestoArchivio t;
    t.inByte_ = true;
    t.byte_ = std::move(byte);
    t.ultimoAcapo_ = Byte(t.byte_).UltimoAcapo();
    return t;
}

TestoArchivio TestoArchivio::DaTesto(QString testo)
{
    TestoArchivio t;
    t.testo_ = std::move(testo);
    return t;
}

qsizetype TestoArchivio::CercaIntestazione(const QString& codice)
{
    if (codice.isEmpty())
        return -1;
    if (ricerche_++ == 0)
        return inByte_ ? CercaNeiByte(codice) : VedeRigoCodice(testo_, codice) - 1;
    CostruisceIndice();
    if (!inByte_)
        return indiceTesto_.value(codice.toCaseFolded(), 0) - 1;
    return CercaNellIndice(codice);
}

bool TestoArchivio::CodiceDelRigo(qsizetype inizio, const QString& codice) const
{
    const Byte b(byte_);
    const qsizetype fine = b.FineRigo(inizio);
    QString unita, prezzo;
    return SeparaCodice(Decodifica(b.p + inizio, fine - inizio), unita, prezzo).compare(codice, Qt::CaseInsensitive)
        == 0;
}

qsizetype TestoArchivio::CercaNeiByte(const QString& codice) const
{
    const Byte b(byte_);
    const Motivo motivo(codice);
    // As VedeRigoCodice: each place the code is written leads to the "¨" after it, and the
    // line of that "¨" is the header when its code is the one asked for.
    for (qsizetype da = 0;;) {
        const qsizetype trovato = b.CercaPiegato(motivo, da);
        if (trovato < 0)
            return -1;
        const qsizetype segno = b.Cerca(ByteSegno, trovato, b.n);
        if (segno < 0 || segno > ultimoAcapo_)
            return -1;
        da = segno + 1;
        const qsizetype inizio = b.InizioRigo(segno);
        if (CodiceDelRigo(inizio, codice))
            return inizio;
    }
}

void TestoArchivio::CostruisceIndice()
{
    if (indicizzato_)
        return;
    indicizzato_ = true;
    if (!inByte_) {
        indiceTesto_ = IndiceIntestazioni(testo_);
        return;
    }
    const Byte b(byte_);
    struct Voce {
        quint32 hash;
        quint32 posizione;
    };
    std::vector<Voce> voci;
    for (qsizetype segno = b.Cerca(ByteSegno, 0, b.n); segno >= 0 && segno < ultimoAcapo_;) {
        const qsizetype inizio = b.InizioRigo(segno);
        const qsizetype fine = b.FineRigo(inizio);
        qsizetype da = 0;
        qsizetype a = 0;
        if (b.Codice(inizio, fine, da, a))
            voci.push_back({b.Hash(da, a), quint32(inizio + 1)});
        segno = b.Cerca(ByteSegno, fine, b.n);
    }
    size_t dimensione = 16;
    while (dimensione < voci.size() * 2)
        dimensione *= 2;
    posizioni_.assign(dimensione, 0);
    chiavi_.assign(dimensione, 0);
    const size_t maschera = dimensione - 1;
    for (const Voce& v : voci) {
        size_t i = v.hash & maschera;
        while (posizioni_[i] != 0)
            i = (i + 1) & maschera;
        posizioni_[i] = v.posizione;
        chiavi_[i] = v.hash;
    }
}

qsizetype TestoArchivio::CercaNellIndice(const QString& codice) const
{
    if (posizioni_.empty())
        return -1;
    const quint32 h = HashCodice(codice);
    const size_t maschera = posizioni_.size() - 1;
    for (size_t i = h & maschera; posizioni_[i] != 0; i = (i + 1) & maschera) {
        if (chiavi_[i] == h && CodiceDelRigo(qsizetype(posizioni_[i]) - 1, codice))
            return qsizetype(posizioni_[i]) - 1;
    }
    return -1;
}

QString TestoArchivio::Articolo(qsizetype inizio) const
{
    if (!inByte_)
        return testo_.mid(inizio, FineArticolo(testo_, int(inizio)) - inizio);
    const Byte b(byte_);
    if (inizio < 0 || inizio > b.n)
        return {};
    const qsizetype prossimo = b.Cerca(ByteSegno, b.FineRigo(inizio), b.n);
    const qsizetype fine = prossimo < 0 ? b.n : b.InizioRigo(prossimo);
    return Decodifica(b.p + inizio, fine - inizio);
}

qsizetype TestoArchivio::Occupazione() const
{
    return byte_.size() + testo_.size() * qsizetype(sizeof(QChar))
        + qsizetype((posizioni_.size() + chiavi_.size()) * sizeof(quint32)) + indiceTesto_.size() * 64;
}
