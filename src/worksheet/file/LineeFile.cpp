#include "worksheet/file/LineeFile.h"

#include "core/CelleTab.h"
#include "worksheet/motore/TipiRigoDivide.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <memory>

namespace {

constexpr qsizetype Blocco = 256 * 1024;

// The CR that ends the line at inizio, read from the block's masks from the line's start, the
// Tabs before it placed into d (counted in tabs): its place, or -1 when another stop comes
// first or the masks end before it.
template <bool Bit>
[[gnu::always_inline]] inline qsizetype CrSolitoLineeFile(const quint64* maschere, qsizetype parole, qsizetype inizio,
                                                          DivisioneRigo& d, int& tabs)
{
    qsizetype w = inizio >> 6;
    const quint64* m = maschere + 3 * w;
    quint64 dopo = ~quint64(0) << (inizio & 63);
    for (; w < parole; ++w, m += 3, dopo = ~quint64(0)) {
        const quint64 cr = m[1] & dopo;
        const quint64 entro = dopo & (cr != 0 ? (cr & (0 - cr)) - 1 : ~quint64(0));
        if ((m[2] & entro) != 0)
            return -1;
        TabDellaFinestra<Bit>(d, tabs, m[0] & entro, static_cast<qint32>(w * 64 - inizio));
        if (cr != 0)
            return w * 64 + std::countr_zero(cr);
    }
    return -1;
}

} // namespace

LineeFile::LineeFile(Fine fine)
    : fine_(fine)
{
}

bool LineeFile::Apre(const QString& percorso, QString* errore)
{
    file_.setFileName(percorso);
    if (!file_.open(QIODevice::ReadOnly)) {
        if (errore) {
            *errore = QFileInfo::exists(percorso) ? QStringLiteral("Impossibile leggere il file \"%1\".").arg(percorso)
                                                  : QStringLiteral("Il file \"%1\" non esiste.").arg(percorso);
        }
        return false;
    }
    daMemoria_ = false;
    DaCapo();
    return true;
}

void LineeFile::ApreMemoria(QByteArrayView byte)
{
    memoria_ = byte;
    posMemoria_ = 0;
    daMemoria_ = true;
    DaCapo();
}

void LineeFile::DaCapo()
{
    riserva_.Rende();
    fermate_.Azzera();
    parole_ = 0;
    testo_.clear();
    pos_ = 0;
    lunghezza_ = -1;
    finito_ = false;
    erroreLettura_ = false;
}

bool LineeFile::Riempie()
{
    if (finito_)
        return false;
    QByteArrayView blocco;
    if (daMemoria_) {
        blocco = memoria_.sliced(posMemoria_, std::min(Blocco, memoria_.size() - posMemoria_));
        posMemoria_ += blocco.size();
    } else {
        byte_.resize(Blocco);
        const qint64 letti = file_.read(byte_.data(), Blocco);
        erroreLettura_ = letti < 0;
        blocco = QByteArrayView(byte_.constData(), std::max<qint64>(letti, 0));
    }
    if (blocco.isEmpty()) {
        finito_ = true;
        file_.close();
        byte_ = QByteArray();
        return false;
    }
    // Only the unfinished line is carried over, into a new text (the old one may be shared
    // by rows already read): the text stays one block long. One stored byte is one
    // character, through the program's one table of cp1252.
    // The stops of the lines are marked in the same pass, for the divided reading.
    const qsizetype prima = testo_.size() - pos_;
    QString nuovo(prima + blocco.size(), Qt::Uninitialized);
    char16_t* dati = reinterpret_cast<char16_t*>(nuovo.data());
    std::copy_n(reinterpret_cast<const char16_t*>(testo_.constData()) + pos_, prima, dati);
    const qsizetype parole = FermateRighi::ParoleMaschere(nuovo.size());
    if (parole > capienzaMaschere_) {
        maschere_ = std::make_unique_for_overwrite<quint64[]>(parole);
        capienzaMaschere_ = parole;
    }
    // Zero only where marks are added: the windows of the line carried over (the decoding's first
    // window among them) and the last one; the decoding writes the others whole.
    std::fill_n(maschere_.get(), 3 * ((prima + 63) / 64), 0);
    std::fill_n(maschere_.get() + parole - 3, 3, 0);
    fermate_.SegnaTesto(dati, 0, prima, maschere_.get());
    fermate_.DecodificaSegnando(blocco, dati, prima, maschere_.get());
    riserva_.Rende();
    fermate_.Azzera();
    testo_ = std::move(nuovo);
    fermate_.UsaMaschere(reinterpret_cast<const char16_t*>(testo_.constData()), testo_.size(), maschere_.get());
    parole_ = parole / 3;
    pos_ = 0;
    return true;
}

bool LineeFile::CercaFine(qsizetype& lunghezza, qsizetype& fine) const
{
    // A search for CR alone, eight characters at a time and without a call per line: cheaper
    // per line than a search for the two characters.
    const QStringView resto = QStringView(testo_).sliced(pos_);
    for (qsizetype p = PrimoCarattere(resto, u'\r'); p >= 0; p = PrimoCarattere(resto, u'\r', p + 1)) {
        if (p + 1 == resto.size()) {
            if (fine_ == Fine::CrLf || !finito_)
                return false; // the LF that may follow is not read yet
            lunghezza = p;
            fine = 1;
            return true;
        }
        if (resto[p + 1] == u'\n') {
            lunghezza = p;
            fine = 2;
            return true;
        }
        if (fine_ == Fine::CrOCrLf) {
            lunghezza = p;
            fine = 1;
            return true;
        }
    }
    return false;
}

template <bool Bit>
[[gnu::always_inline]] inline bool LineeFile::CercaFineDividendo(qsizetype& lunghezza, qsizetype& fine,
                                                                 DivisioneRigo& d)
{
    // The same ends as CercaFine, found by the pass that divides the line.
    const char16_t* const s = reinterpret_cast<const char16_t*>(testo_.constData());
    const qsizetype n = testo_.size();
    d = DivisioneRigo();
    // One place that divides, so that the division is put inline once.
    for (qsizetype da = pos_;;) {
        const qsizetype p = fermate_.Divide<Bit>(s, n, pos_, da, d);
        if (p < 0)
            return false;
        if (p + 1 == n) {
            if (fine_ == Fine::CrLf || !finito_)
                return false; // the LF that may follow is not read yet
            fine = 1;
        } else if (s[p + 1] == u'\n') {
            fine = 2;
        } else if (fine_ == Fine::CrOCrLf) {
            fine = 1;
        } else {
            SegnaNellaDivisione(d, QStringView(s + pos_, n - pos_), p - pos_); // a lone CR stays in its line
            da = p + 1;
            continue;
        }
        lunghezza = p - pos_;
        ChiudeDivisione(d, lunghezza);
        return true;
    }
}

bool LineeFile::TrovaLinea(DivisioneRigo* divisione)
{
    // The division goes straight into the caller's record: no copy of it per line.
    divisa_ = false;
    if (lunghezza_ >= 0)
        return true;
    qsizetype lunghezza = 0, fine = 0;
    const auto cerca = [&] {
        return divisione ? CercaFineDividendo<false>(lunghezza, fine, *divisione) : CercaFine(lunghezza, fine);
    };
    while (!cerca()) {
        if (!Riempie()) {
            // The last line has no end; nothing left is no line.
            if (pos_ >= testo_.size())
                return false;
            if (cerca())
                break;
            lunghezza = testo_.size() - pos_;
            fine = 0;
            if (divisione)
                *divisione = DivideRigo(QStringView(testo_).sliced(pos_));
            break;
        }
    }
    lunghezza_ = lunghezza;
    finePronta_ = fine;
    divisa_ = divisione != nullptr;
    return true;
}

bool LineeFile::Sbircia(QStringView& linea)
{
    if (!TrovaLinea(nullptr))
        return false;
    linea = QStringView(testo_).mid(pos_, lunghezza_);
    return true;
}

bool LineeFile::Prossima(QStringView& linea)
{
    if (!Sbircia(linea))
        return false;
    pos_ += lunghezza_ + finePronta_;
    lunghezza_ = -1;
    return true;
}

bool LineeFile::ProssimaDivisa(QStringView& linea, DivisioneRigo& divisione)
{
#if defined(VELMIRAN_FERMATE_BIT)
    if (fermate_.CopiaBit())
        return ProssimaDivisaBit(linea, divisione);
#endif
    return ProssimaDivisaPiana(linea, divisione);
}

bool LineeFile::ProssimaDivisaPiana(QStringView& linea, DivisioneRigo& divisione)
{
    if (lunghezza_ < 0 && LineaSolita<false>(linea, divisione))
        return true;
    return AltraLinea(linea, divisione);
}

template <bool Bit>
[[gnu::always_inline]] inline bool LineeFile::LineaSolita(QStringView& linea, DivisioneRigo& d)
{
    // The block's masks read in place from the line's start: no window kept between lines, and
    // a line with a stop other than Tab and its CR LF left to the division's general steps.
    const qsizetype inizio = pos_;
    d = DivisioneRigo();
    int tabs = 0;
    const qsizetype p = CrSolitoLineeFile<Bit>(maschere_.get(), parole_, inizio, d, tabs);
    const char16_t* const s = reinterpret_cast<const char16_t*>(testo_.constData());
    if (p < 0 || p + 1 >= testo_.size() || s[p + 1] != u'\n')
        return false; // another stop, a lone CR, or the LF not read yet
    d.tabs = tabs;
    if (tabs < 8)
        d.fine = p - inizio;
    linea = QStringView(s + inizio, p - inizio);
    pos_ = p + 2;
    return true;
}

template <bool Bit>
[[gnu::always_inline]] inline qsizetype LineeFile::RighiSoliti(GrigliaCapitolo& griglia)
{
    // LineaSolita's steps for one line after another, each row made in its place in the
    // chapter from the Tabs found: no division written and read back, no call, per row. What
    // the loop reads stays in locals (the rows' writes would make the members be read again).
    if (lunghezza_ >= 0)
        return 0;
    const char16_t* const s = reinterpret_cast<const char16_t*>(testo_.constData());
    const qsizetype n = testo_.size();
    const quint64* const maschere = maschere_.get();
    const qsizetype parole = parole_;
    qsizetype pos = pos_;
    DivisioneRigo d;
    qsizetype presi = 0;
    for (;;) {
        int tabs = 0;
        const qsizetype p = CrSolitoLineeFile<Bit>(maschere, parole, pos, d, tabs);
        // A mark or a control, fewer or more cells, no CR yet, a lone CR or the LF not read yet:
        // the line is left as it is.
        if (p < 0 || tabs != RigoFoglio::NumeroCelle - 1 || p + 1 >= n || s[p + 1] != u'\n')
            break;
        griglia.emplaceBack(RigoFoglio::Solito{}, testo_, QStringView(s + pos, p - pos), d.tab, riserva_);
        pos = p + 2;
        ++presi;
    }
    pos_ = pos;
    return presi;
}

qsizetype LineeFile::PrendeRighiSoliti(GrigliaCapitolo& griglia)
{
#if defined(VELMIRAN_FERMATE_BIT)
    if (fermate_.CopiaBit())
        return RighiSolitiBit(griglia);
#endif
    return RighiSoliti<false>(griglia);
}

#if defined(VELMIRAN_FERMATE_BIT)
__attribute__((target("popcnt,bmi"))) qsizetype LineeFile::RighiSolitiBit(GrigliaCapitolo& griglia)
{
    return RighiSoliti<true>(griglia);
}
#endif

template <bool Bit>
[[gnu::always_inline]] inline bool LineeFile::ProssimaDivisaCon(QStringView& linea, DivisioneRigo& divisione)
{
    // A line not looked at before, its end in the text at hand.
    qsizetype lunghezza = 0, fine = 0;
    if (lunghezza_ < 0 && CercaFineDividendo<Bit>(lunghezza, fine, divisione)) {
        linea = QStringView(testo_.constData() + pos_, lunghezza);
        pos_ += lunghezza + fine;
        return true;
    }
    return ProssimaDivisaTrovata(linea, divisione);
}

bool LineeFile::AltraLinea(QStringView& linea, DivisioneRigo& divisione)
{
    return ProssimaDivisaCon<false>(linea, divisione);
}

#if defined(VELMIRAN_FERMATE_BIT)
// The same, built for tzcnt, blsr and popcnt, with the division inline: one call a line.
__attribute__((target("popcnt,bmi"))) bool LineeFile::ProssimaDivisaBit(QStringView& linea, DivisioneRigo& divisione)
{
    if (lunghezza_ < 0 && LineaSolita<true>(linea, divisione))
        return true;
    return AltraLineaBit(linea, divisione);
}

__attribute__((target("popcnt,bmi"))) bool LineeFile::AltraLineaBit(QStringView& linea, DivisioneRigo& divisione)
{
    return ProssimaDivisaCon<true>(linea, divisione);
}
#endif

bool LineeFile::ProssimaDivisaTrovata(QStringView& linea, DivisioneRigo& divisione)
{
    // A line that ends past the text at hand, or one Sbircia found.
    if (!TrovaLinea(&divisione))
        return false;
    linea = QStringView(testo_).mid(pos_, lunghezza_);
    if (!divisa_) // the line was found by Sbircia
        divisione = DivideRigo(linea);
    pos_ += lunghezza_ + finePronta_;
    lunghezza_ = -1;
    return true;
}
