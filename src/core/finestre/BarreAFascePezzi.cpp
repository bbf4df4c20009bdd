#include "core/finestre/BarreAFascePezzi.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// How far a part may spill over its rectangle (Fusion's slider outline: one pixel), as the bands
// assume; farther inside the groove or the slider than this, every row is alike.
constexpr int MarginePezziBarre = 4;
// A row no part reaches, or no part of that kind.
constexpr qint16 AssentePezziBarre = -32768;
// Rows kept for one kind of bar at most (a few arrows' and slider ends' worth, many grounds);
// beyond, they are forgotten and kept anew.
constexpr int RigheMassimePezziBarre = 4096;
// Kinds of bar kept at most (widths, palettes, states).
constexpr size_t GeneriMassimiPezziBarre = 16;

constexpr const auto& ElencoPartiPezziBarre = PartiBarre;
constexpr size_t NumeroPartiPezziBarre = std::size(ElencoPartiPezziBarre);

// Parts whose inner rows are all alike (the others, arrows, are known row by row).
constexpr bool UniformePezziBarre(QStyle::SubControl parte)
{
    return parte == QStyle::SC_ScrollBarGroove || parte == QStyle::SC_ScrollBarAddPage
        || parte == QStyle::SC_ScrollBarSubPage || parte == QStyle::SC_ScrollBarSlider;
}

// Where a row lies in each part painted: rows from the part's top and to its bottom (inner rows
// of a groove or slider all alike), and the ground under it.
struct FirmaRigaPezziBarre {
    qint16 posti[2 * NumeroPartiPezziBarre];
    size_t sotto;
    bool operator==(const FirmaRigaPezziBarre& altra) const
    {
        return sotto == altra.sotto && std::memcmp(posti, altra.posti, sizeof posti) == 0;
    }
};
size_t qHash(const FirmaRigaPezziBarre& f, size_t seme = 0)
{
    // A few words mixed: looked up for every row where the places change.
    quint64 parole[sizeof(f.posti) / (sizeof(quint64))];
    static_assert(sizeof parole == sizeof f.posti);
    std::memcpy(parole, f.posti, sizeof parole);
    quint64 h = quint64(f.sotto) ^ seme;
    for (const quint64 p : parole) {
        h = (h ^ p) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return size_t(h);
}

// The parts of a bar painted with its option, as the style places them.
struct PartiPezziBarre {
    QRect rettangoli[NumeroPartiPezziBarre];
    bool dipinte[NumeroPartiPezziBarre];
    PartiPezziBarre(const QStyle& stile, const QStyleOptionSlider& o, const QWidget* widget)
    {
        const PostiBarre posti = PostiPartiBarre(stile, o, widget);
        for (size_t i = 0; i < NumeroPartiPezziBarre; ++i) {
            rettangoli[i] = posti[i];
            dipinte[i] = (o.subControls & ElencoPartiPezziBarre[i]) && rettangoli[i].isValid();
        }
    }
    // The places of row y (the ground left out).
    void Posti(int y, qint16* posti) const
    {
        for (size_t i = 0; i < NumeroPartiPezziBarre; ++i) {
            int daCima = y - rettangoli[i].top(), alFondo = rettangoli[i].bottom() - y;
            if (!dipinte[i] || daCima < -MarginePezziBarre || alFondo < -MarginePezziBarre) {
                daCima = alFondo = AssentePezziBarre;
            } else if (UniformePezziBarre(ElencoPartiPezziBarre[i])) {
                daCima = std::min(daCima, MarginePezziBarre + 1);
                alFondo = std::min(alFondo, MarginePezziBarre + 1);
            } else {
                daCima = std::min(daCima, 32767);
                alFondo = std::min(alFondo, 32767);
            }
            posti[2 * i] = qint16(daCima);
            posti[2 * i + 1] = qint16(alFondo);
        }
    }
};

// The ground's row and the row painted on it, side by side; in how many paints it came out so.
struct RigaPezziBarre {
    std::vector<uchar> byte;
    int viste = 0;
    // The last paint that counted in viste.
    unsigned dipinta = 0;
};

// One kind of bar: what the style paints it with, but for its parts' places; and its rows kept.
struct GenerePezziBarre {
    QPointer<const QStyle> stile;
    int sinistra = 0, larghezza = 0;
    QStyle::State stato;
    QStyle::SubControls attivi;
    Qt::LayoutDirection direzione = Qt::LeftToRight;
    bool capovolta = false, vuota = false;
    QPalette tavolozza;
    mutable qint64 chiaviUguali[8] = {};
    mutable unsigned prossimaChiave = 0;
    QImage::Format formato = QImage::Format_Invalid;
    bool guasto = false;
    QHash<FirmaRigaPezziBarre, int> indici;
    std::vector<RigaPezziBarre> righe;

    bool Di(const QStyle& s, const QStyleOptionSlider& o, QImage::Format f) const
    {
        return stile == &s && sinistra == o.rect.left() && larghezza == o.rect.width() && stato == o.state
            && attivi == o.activeSubControls && direzione == o.direction && capovolta == o.upsideDown
            && vuota == (o.maximum <= o.minimum) && formato == f && StessaTavolozza(o.palette);
    }
    // Palettes of another widget with the same colours have their own keys: each key found equal
    // is kept, so the colours are compared once per widget.
    bool StessaTavolozza(const QPalette& altra) const
    {
        // The group a colour is read from is the palette's own, not its colours'.
        if (tavolozza.currentColorGroup() != altra.currentColorGroup())
            return false;
        const qint64 chiave = altra.cacheKey();
        const auto fine = std::begin(chiaviUguali) + std::min<size_t>(prossimaChiave, std::size(chiaviUguali));
        if (std::find(std::begin(chiaviUguali), fine, chiave) != fine)
            return true;
        if (!(tavolozza == altra))
            return false;
        chiaviUguali[prossimaChiave++ % std::size(chiaviUguali)] = chiave;
        return true;
    }
};

std::vector<std::unique_ptr<GenerePezziBarre>>& GeneriPezziBarre()
{
    static std::vector<std::unique_ptr<GenerePezziBarre>> generi;
    return generi;
}

bool AttiviPezziBarre = true;
int CompostePezziBarre = 0;
// Paints kept apart: each one counts once for a row, whatever it was kept from.
unsigned DipintaPezziBarre = 0;
int AperteUnicaPezziBarre = 0;

// Only a vertical bar, painted whole on a band of its width, by a style that shows it at once.
bool AdattaPezziBarre(const QStyle& stile, const QStyleOptionSlider& o, const QWidget* widget, const QRect& zona,
                      const QImage& fascia)
{
    return AttiviPezziBarre && o.orientation == Qt::Vertical && !(o.state & QStyle::State_Horizontal)
        && fascia.depth() >= 8 && fascia.width() == zona.width() && zona.left() == o.rect.left()
        && zona.width() == o.rect.width() && !stile.styleHint(QStyle::SH_ScrollBar_Transient, &o, widget);
}

GenerePezziBarre* TrovaGenerePezziBarre(const QStyle& stile, const QStyleOptionSlider& o, QImage::Format formato)
{
    auto& generi = GeneriPezziBarre();
    // Kinds whose style is gone go with it.
    generi.erase(std::remove_if(generi.begin(), generi.end(), [](const auto& g) { return !g->stile; }), generi.end());
    for (const auto& g : generi)
        if (g->Di(stile, o, formato))
            return g.get();
    return nullptr;
}

// The rows of zona whose places may differ from the row above's (marked in svolte, from zona's
// top): near a part's ends, and all of an arrow's; between them a row is placed as the one above.
void SvoltePezziBarre(const PartiPezziBarre& parti, const QRect& zona, std::vector<char>& svolte)
{
    svolte.assign(size_t(zona.height()), 0);
    auto segna = [&](int da, int a) {
        for (int y = std::max(da, zona.top()); y <= std::min(a, zona.bottom()); ++y)
            svolte[size_t(y - zona.top())] = 1;
    };
    for (size_t i = 0; i < NumeroPartiPezziBarre; ++i) {
        if (!parti.dipinte[i])
            continue;
        const int cima = parti.rettangoli[i].top(), fondo = parti.rettangoli[i].bottom();
        if (UniformePezziBarre(ElencoPartiPezziBarre[i])) {
            segna(cima - MarginePezziBarre, cima + MarginePezziBarre + 1);
            segna(fondo - MarginePezziBarre, fondo + MarginePezziBarre + 1);
        } else {
            segna(cima - MarginePezziBarre, fondo + MarginePezziBarre + 1);
        }
    }
    if (!svolte.empty())
        svolte[0] = 1;
}

// A bar's parts as the style placed them, with what it was asked with (the style and widget
// also as plain addresses, compared first; kept only while both live).
struct PostiTenutiPezziBarre {
    const QStyle* indirizzoStile = nullptr;
    const QWidget* indirizzoWidget = nullptr;
    QPointer<const QStyle> stile;
    QPointer<const QWidget> widget;
    QStyleOptionSlider opzione;
    PostiBarre posti;
};

// Bars kept: the few a window's repaint touches, each before and after its change.
constexpr size_t PostiMassimiPezziBarre = 8;
bool PostiRicordatiPezziBarre = true;

// The same question but for which parts are to be painted (what most often differs first).
bool StessaDomandaPezziBarre(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.sliderPosition == b.sliderPosition && a.rect == b.rect && a.maximum == b.maximum && a.minimum == b.minimum
        && a.pageStep == b.pageStep && a.orientation == b.orientation && a.state == b.state
        && a.direction == b.direction && a.upsideDown == b.upsideDown && a.sliderValue == b.sliderValue
        && a.singleStep == b.singleStep && a.activeSubControls == b.activeSubControls && a.styleObject == b.styleObject
        && a.palette.cacheKey() == b.palette.cacheKey() && a.fontMetrics == b.fontMetrics && a.version == b.version
        && a.type == b.type && a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval
        && a.notchTarget == b.notchTarget && a.dialWrapping == b.dialWrapping
        && a.keyboardModifiers == b.keyboardModifiers;
}

} // namespace

PostiBarre PostiPartiBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget)
{
    static std::array<PostiTenutiPezziBarre, PostiMassimiPezziBarre> tenuti;
    static size_t prossimo = 0;
    // The newest first: a new value's places are asked again by the paint it asks for.
    if (PostiRicordatiPezziBarre)
        for (size_t k = 1; k <= tenuti.size(); ++k) {
            const PostiTenutiPezziBarre& t = tenuti[(prossimo + tenuti.size() - k) % tenuti.size()];
            if (t.indirizzoStile == &stile && t.indirizzoWidget == widget && StessaDomandaPezziBarre(t.opzione, opzione)
                && t.stile == &stile && t.widget == widget)
                return t.posti;
        }
    PostiBarre posti;
    for (size_t i = 0; i < std::size(PartiBarre); ++i)
        posti[i] = stile.subControlRect(QStyle::CC_ScrollBar, &opzione, PartiBarre[i], widget);
    if (PostiRicordatiPezziBarre) {
        PostiTenutiPezziBarre& t = tenuti[prossimo++ % tenuti.size()];
        // The guards taken anew only for another style or widget.
        if (t.stile != &stile || t.indirizzoStile != &stile)
            t.stile = &stile;
        if (t.widget != widget || t.indirizzoWidget != widget)
            t.widget = widget;
        t.indirizzoStile = &stile;
        t.indirizzoWidget = widget;
        t.opzione = opzione;
        t.posti = posti;
    }
    return posti;
}

void PostiBarreRicordati(bool si)
{
    PostiRicordatiPezziBarre = si;
}

bool ComponeRigheBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget, const QRect& zona,
                       const QImage& sotto, int daSotto, QImage& destinazione, int daDestinazione)
{
    if (!AdattaPezziBarre(stile, opzione, widget, zona, sotto) || destinazione.format() != sotto.format()
        || destinazione.width() != zona.width() || daSotto < 0 || daSotto + zona.height() > sotto.height()
        || daDestinazione < 0 || daDestinazione + zona.height() > destinazione.height())
        return false;
    const GenerePezziBarre* genere = TrovaGenerePezziBarre(stile, opzione, sotto.format());
    if (!genere || genere->guasto || genere->indici.isEmpty())
        return false;
    const PartiPezziBarre parti(stile, opzione, widget);
    const size_t byte = size_t(zona.width()) * size_t(sotto.depth()) / 8;
    static std::vector<char> svolte;
    SvoltePezziBarre(parti, zona, svolte);
    // Every row found before one is written: a row not known leaves the image as it was.
    static std::vector<const uchar*> scelte;
    scelte.assign(size_t(zona.height()), nullptr);
    const uchar* terra = sotto.constBits() + qsizetype(daSotto) * sotto.bytesPerLine();
    const qsizetype passo = sotto.bytesPerLine();
    FirmaRigaPezziBarre firma;
    for (int r = 0; r < zona.height(); ++r, terra += passo) {
        // A row placed as the one above it, on the same ground, is that row.
        if (!svolte[size_t(r)] && std::memcmp(terra, terra - passo, byte) == 0) {
            scelte[size_t(r)] = scelte[size_t(r - 1)];
            continue;
        }
        if (svolte[size_t(r)])
            parti.Posti(zona.top() + r, firma.posti);
        // The ground's digest, unless the ground is the row above's.
        if (r == 0 || std::memcmp(terra, terra - passo, byte) != 0)
            firma.sotto = qHashBits(terra, byte);
        const auto trovata = genere->indici.constFind(firma);
        if (trovata == genere->indici.constEnd())
            return false;
        const RigaPezziBarre& riga = genere->righe[size_t(*trovata)];
        if (riga.viste < 2 || std::memcmp(riga.byte.data(), terra, byte) != 0)
            return false;
        scelte[size_t(r)] = riga.byte.data() + byte;
    }
    const qsizetype passoScritta = destinazione.bytesPerLine();
    uchar* scritta = destinazione.bits() + qsizetype(daDestinazione) * passoScritta;
    for (int r = 0; r < zona.height(); ++r, scritta += passoScritta)
        std::memcpy(scritta, scelte[size_t(r)], byte);
    ++CompostePezziBarre;
    return true;
}

void RicordaFasciaBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget,
                        const QRect& zona, const QImage& sotto, const QImage& fascia)
{
    if (!AdattaPezziBarre(stile, opzione, widget, zona, fascia) || fascia.height() != zona.height()
        || sotto.size() != fascia.size() || sotto.format() != fascia.format())
        return;
    GenerePezziBarre* genere = TrovaGenerePezziBarre(stile, opzione, fascia.format());
    if (!genere) {
        auto& generi = GeneriPezziBarre();
        if (generi.size() >= GeneriMassimiPezziBarre)
            generi.erase(generi.begin());
        auto nuovo = std::make_unique<GenerePezziBarre>();
        nuovo->stile = &stile;
        nuovo->sinistra = opzione.rect.left();
        nuovo->larghezza = opzione.rect.width();
        nuovo->stato = opzione.state;
        nuovo->attivi = opzione.activeSubControls;
        nuovo->direzione = opzione.direction;
        nuovo->capovolta = opzione.upsideDown;
        nuovo->vuota = opzione.maximum <= opzione.minimum;
        nuovo->tavolozza = opzione.palette;
        nuovo->chiaviUguali[0] = opzione.palette.cacheKey();
        nuovo->prossimaChiave = 1;
        nuovo->formato = fascia.format();
        generi.push_back(std::move(nuovo));
        genere = generi.back().get();
    }
    if (genere->guasto)
        return;
    if (AperteUnicaPezziBarre == 0)
        ++DipintaPezziBarre;
    if (genere->indici.size() > RigheMassimePezziBarre) {
        genere->indici.clear();
        genere->righe.clear();
    }
    const PartiPezziBarre parti(stile, opzione, widget);
    const size_t byte = size_t(zona.width()) * size_t(fascia.depth()) / 8;
    static std::vector<char> svolte;
    SvoltePezziBarre(parti, zona, svolte);
    FirmaRigaPezziBarre firma;
    const qsizetype passoSotto = sotto.bytesPerLine(), passoFascia = fascia.bytesPerLine();
    const uchar* terra = sotto.constBits();
    const uchar* dipinta = fascia.constBits();
    for (int r = 0; r < zona.height(); ++r, terra += passoSotto, dipinta += passoFascia) {
        if (!svolte[size_t(r)] && std::memcmp(terra, terra - passoSotto, byte) == 0) {
            // Placed alike on the same ground: painted alike, or the style is not what is assumed.
            if (std::memcmp(dipinta, dipinta - passoFascia, byte) != 0) {
                genere->guasto = true;
                break;
            }
            continue;
        }
        if (svolte[size_t(r)])
            parti.Posti(zona.top() + r, firma.posti);
        // The ground's digest, unless the ground is the row above's.
        if (r == 0 || std::memcmp(terra, terra - passoSotto, byte) != 0)
            firma.sotto = qHashBits(terra, byte);
        const auto trovata = genere->indici.constFind(firma);
        if (trovata == genere->indici.constEnd()) {
            RigaPezziBarre nuova;
            nuova.byte.resize(2 * byte);
            std::memcpy(nuova.byte.data(), terra, byte);
            std::memcpy(nuova.byte.data() + byte, dipinta, byte);
            nuova.viste = 1;
            nuova.dipinta = DipintaPezziBarre;
            genere->indici.insert(firma, int(genere->righe.size()));
            genere->righe.push_back(std::move(nuova));
            continue;
        }
        RigaPezziBarre& riga = genere->righe[size_t(*trovata)];
        // Another ground with the same digest: that row is left as kept.
        if (std::memcmp(riga.byte.data(), terra, byte) != 0)
            continue;
        if (std::memcmp(riga.byte.data() + byte, dipinta, byte) != 0) {
            genere->guasto = true;
            break;
        }
        if (riga.dipinta != DipintaPezziBarre) {
            riga.viste = std::min(riga.viste + 1, 2);
            riga.dipinta = DipintaPezziBarre;
        }
    }
    if (genere->guasto) {
        genere->indici.clear();
        genere->righe.clear();
    }
}

void PezziBarreAFasceAttivi(bool si)
{
    AttiviPezziBarre = si;
}

int FasceComposteBarre()
{
    return CompostePezziBarre;
}

DipintaUnicaBarre::DipintaUnicaBarre()
{
    if (AperteUnicaPezziBarre++ == 0)
        ++DipintaPezziBarre;
}

DipintaUnicaBarre::~DipintaUnicaBarre()
{
    --AperteUnicaPezziBarre;
}
