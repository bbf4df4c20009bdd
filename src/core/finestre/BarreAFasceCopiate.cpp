#include "core/finestre/BarreAFasceCopiate.h"

#include "core/GlifiRaster.h"
#include "core/finestre/BarreAFasce.h"
#include "core/finestre/BarreAFascePezzi.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <utility>
#include <memory>
#include <vector>

namespace {

// How far the slider may spill over its rectangle (Fusion's outline: one pixel), as the bands
// assume.
constexpr int MargineCopiaBarre = 4;
// Slider images kept for one bar at most (a few lengths, the places by the arrows).
constexpr size_t CursoriMassimiCopiaBarre = 16;
// Kinds of bar kept at most (sizes, palettes, states).
constexpr size_t GeneriMassimiCopiaBarre = 16;

int copieBarreFatte = 0;

// The device a widget is being painted on and its offset there (protected in QWidget: reached
// through a class of its own).
struct AccessoCopiaBarre : QWidget {
    static QPaintDevice* Dispositivo(const QWidget& w, QPoint* spostamento)
    {
        return (w.*&AccessoCopiaBarre::redirected)(spostamento);
    }
    static QPainter* PittoreCondiviso(const QWidget& w) { return (w.*&AccessoCopiaBarre::sharedPainter)(); }
};

StatoCopiaBarre StatoDellaBarraCopia(const QScrollBar& barra)
{
    StatoCopiaBarre s;
    s.stile = barra.style();
    s.misura = barra.size();
    s.verso = int(barra.orientation());
    s.direzione = int(barra.layoutDirection());
    s.rovescia = barra.invertedAppearance();
    const QWidget* finestra = barra.window();
    s.stato = (barra.isEnabled() ? 1 : 0) | (barra.hasFocus() ? 2 : 0)
        | (finestra->testAttribute(Qt::WA_KeyboardFocusChange) ? 4 : 0) | (barra.underMouse() ? 8 : 0)
        | (finestra->isActiveWindow() ? 16 : 0) | (barra.isWindow() ? 32 : 0);
    const QWidget* w = &barra;
    for (qint64& t : s.tavolozze) {
        t = w ? w->palette().cacheKey() ^ (qint64(w->backgroundRole()) << 56) : 0;
        w = w ? w->parentWidget() : nullptr;
    }
    return s;
}

// The slider's place along the bar as Qt's common style computes it (each paint the style makes
// checks it against the style's own answer).
void PostoCursoreCopiaBarre(const GenereCopiaBarre& c, int minimo, int massimo, int pagina, int posizione,
                            bool rovescia, int& cima, int& lunghezza)
{
    const int massima = c.lunghezzaSolco;
    if (massimo != minimo) {
        const uint intervallo = uint(massimo) - uint(minimo);
        lunghezza = int((qint64(pagina) * massima) / (intervallo + uint(pagina)));
        if (lunghezza < c.minimoCursore || intervallo > uint(INT_MAX / 2))
            lunghezza = c.minimoCursore;
        if (lunghezza > massima)
            lunghezza = massima;
    } else {
        lunghezza = massima;
    }
    cima = c.inizioSolco + QStyle::sliderPositionFromValue(minimo, massimo, posizione, massima - lunghezza, rovescia);
}

// The rows the slider at cima, lunghezza reaches in a bar of altezza rows.
void RigheCursoreCopia(int cima, int lunghezza, int altezza, int& da, int& a)
{
    da = std::max(0, cima - MargineCopiaBarre);
    a = std::min(altezza - 1, cima + lunghezza - 1 + MargineCopiaBarre);
}

bool RigheUgualiCopiaBarre(const QImage& a, int daA, const QImage& b, int daB, int righe, size_t byte)
{
    const uchar* pa = a.constBits() + qsizetype(daA) * a.bytesPerLine();
    const uchar* pb = b.constBits() + qsizetype(daB) * b.bytesPerLine();
    for (int y = 0; y < righe; ++y, pa += a.bytesPerLine(), pb += b.bytesPerLine())
        if (std::memcmp(pa, pb, byte) != 0)
            return false;
    return true;
}

// Rows written through one pointer taken once (a row's own pointer checks for sharing each time).
void CopiaRigheCopiaBarre(const QImage& da, int daRiga, QImage& a, int aRiga, int righe, size_t byte)
{
    DisegnoGlifi::CopiaRighe(a.bits() + qsizetype(aRiga) * a.bytesPerLine(), a.bytesPerLine(),
                             da.constBits() + qsizetype(daRiga) * da.bytesPerLine(), da.bytesPerLine(), byte, righe);
}

// The rows of a slider image alike in its middle, from its middle row up and down.
void MedioCursoreCopiaBarre(GenereCopiaBarre::Cursore& k, size_t byte)
{
    const int mezzo = k.righe.height() / 2;
    const uchar* riga = k.righe.constScanLine(mezzo);
    k.medioDa = k.medioA = mezzo;
    while (k.medioDa > 0 && std::memcmp(k.righe.constScanLine(k.medioDa - 1), riga, byte) == 0)
        --k.medioDa;
    while (k.medioA + 1 < k.righe.height() && std::memcmp(k.righe.constScanLine(k.medioA + 1), riga, byte) == 0)
        ++k.medioA;
}

// The slider of k made altezza rows high: its ends as they are, its alike middle row as many times
// as the height asks; null when its ends alone are higher.
QImage AllungaCursoreCopiaBarre(const GenereCopiaBarre::Cursore& k, int altezza, size_t byte)
{
    const int sopra = k.medioDa, sotto = k.righe.height() - 1 - k.medioA;
    if (k.medioA < k.medioDa || altezza - sopra - sotto < 1)
        return {};
    QImage righe(k.righe.width(), altezza, k.righe.format());
    CopiaRigheCopiaBarre(k.righe, 0, righe, 0, sopra, byte);
    for (int y = sopra; y < altezza - sotto; ++y)
        std::memcpy(righe.scanLine(y), k.righe.constScanLine(k.medioDa), byte);
    CopiaRigheCopiaBarre(k.righe, k.medioA + 1, righe, altezza - sotto, sotto, byte);
    return righe;
}

// A slider kept anywhere on the alike rows, matched by a paint elsewhere, that can be made
// lunghezza long.
const GenereCopiaBarre::Cursore* DaAllungareCopiaBarre(const GenereCopiaBarre& c, int lunghezza)
{
    for (const GenereCopiaBarre::Cursore& k : c.cursori)
        if (k.cima < 0 && k.lunghezza != lunghezza && (k.verificato || c.spostamentoVerificato) && k.medioA >= k.medioDa
            && lunghezza + 2 * MargineCopiaBarre > k.medioDa + (k.righe.height() - 1 - k.medioA))
            return &k;
    return nullptr;
}

// A slider kept by an arrow, of another length, that starts where a slider at cima, lunghezza
// starts or ends where it ends (the same rows by the arrow), its other end on the alike rows then
// and now: the slider at cima is that one made as long.
const GenereCopiaBarre::Cursore* AncoratoCopiaBarre(const GenereCopiaBarre& c, int cima, int lunghezza)
{
    for (const GenereCopiaBarre::Cursore& k : c.cursori) {
        if (k.cima < 0 || k.lunghezza == lunghezza || k.medioA < k.medioDa)
            continue;
        const bool stessaCima = k.cima == cima && k.cima + k.lunghezza - 1 + MargineCopiaBarre <= c.uniformeA
            && cima + lunghezza - 1 + MargineCopiaBarre <= c.uniformeA;
        const bool stessoFondo = k.cima + k.lunghezza == cima + lunghezza && k.cima - MargineCopiaBarre >= c.uniformeDa
            && cima - MargineCopiaBarre >= c.uniformeDa;
        if (stessaCima || stessoFondo)
            return &k;
    }
    return nullptr;
}

void TieneCursoreCopiaBarre(GenereCopiaBarre& c, GenereCopiaBarre::Cursore&& nuovo)
{
    if (c.cursori.size() >= CursoriMassimiCopiaBarre)
        c.cursori.erase(c.cursori.begin());
    c.cursori.push_back(std::move(nuovo));
}

// The slider image for a slider at cima, lunghezza: the one taken there, or one taken anywhere on
// the alike rows and matched by a paint elsewhere (made as long, once such a one matched a paint),
// when its rows lie on them too.
const GenereCopiaBarre::Cursore* CursoreCopiaBarre(GenereCopiaBarre& c, int cima, int lunghezza, int altezza,
                                                   size_t byte)
{
    for (const GenereCopiaBarre::Cursore& k : c.cursori)
        if (k.lunghezza == lunghezza && k.cima == cima)
            return &k;
    int da = 0, a = 0;
    RigheCursoreCopia(cima, lunghezza, altezza, da, a);
    if (da != cima - MargineCopiaBarre || da < c.uniformeDa || a > c.uniformeA) {
        // By an arrow: one kept there of another length, made as long.
        const GenereCopiaBarre::Cursore* ancorato =
            c.allungamentoVerificato && !c.allungamentoRifiutato ? AncoratoCopiaBarre(c, cima, lunghezza) : nullptr;
        if (!ancorato)
            return nullptr;
        GenereCopiaBarre::Cursore nuovo;
        nuovo.lunghezza = lunghezza;
        nuovo.cima = nuovo.presoA = cima;
        nuovo.verificato = true;
        nuovo.righe = AllungaCursoreCopiaBarre(*ancorato, a + 1 - da, byte);
        if (nuovo.righe.isNull())
            return nullptr;
        MedioCursoreCopiaBarre(nuovo, byte);
        TieneCursoreCopiaBarre(c, std::move(nuovo));
        return &c.cursori.back();
    }
    for (const GenereCopiaBarre::Cursore& k : c.cursori)
        if (k.lunghezza == lunghezza && k.cima < 0)
            return k.verificato || c.spostamentoVerificato ? &k : nullptr;
    const GenereCopiaBarre::Cursore* base =
        c.allungamentoVerificato && !c.allungamentoRifiutato ? DaAllungareCopiaBarre(c, lunghezza) : nullptr;
    if (!base)
        return nullptr;
    GenereCopiaBarre::Cursore nuovo;
    nuovo.lunghezza = lunghezza;
    nuovo.presoA = -1;
    nuovo.verificato = true;
    nuovo.righe = AllungaCursoreCopiaBarre(*base, lunghezza + 2 * MargineCopiaBarre, byte);
    if (nuovo.righe.isNull())
        return nullptr;
    MedioCursoreCopiaBarre(nuovo, byte);
    TieneCursoreCopiaBarre(c, std::move(nuovo));
    return &c.cursori.back();
}

// The bar without its slider, painted by the style over the ground kept, and the rows of it that
// are alike in the middle of the bar: false when the bar without slider lets its ground show.
bool SenzaCursoreCopiaBarre(const QStyle& stile, const QStyleOptionSlider& o, const QScrollBar& barra,
                            const MemoriaBarraAFasce& m, GenereCopiaBarre& c, int liberoDa, int liberoA, size_t byte)
{
    const QRect& r = o.rect;
    if (m.sotto.size() != r.size() || m.sotto.format() != m.dipinta.format())
        return false;
    QStyleOptionSlider senza = o;
    senza.subControls &= ~QStyle::SC_ScrollBarSlider;
    if (!BarraCopreIlFondo(stile, senza, &barra))
        return false;
    QImage immagine = m.sotto;
    {
        QPainter p(&immagine);
        p.translate(-r.topLeft());
        if (!DipingeBarraAFasce(stile, senza, p, &barra))
            stile.drawComplexControl(QStyle::CC_ScrollBar, &senza, &p, &barra);
    }
    c.senza = immagine;
    c.uniformeDa = 0;
    c.uniformeA = -1;
    if (liberoA - liberoDa < 2 * MargineCopiaBarre)
        return true;
    const int mezzo = (liberoDa + liberoA) / 2;
    const uchar* riga = immagine.constScanLine(mezzo);
    int da = mezzo, a = mezzo;
    while (da > liberoDa && std::memcmp(immagine.constScanLine(da - 1), riga, byte) == 0)
        --da;
    while (a < liberoA && std::memcmp(immagine.constScanLine(a + 1), riga, byte) == 0)
        ++a;
    c.uniformeDa = da;
    c.uniformeA = a;
    return true;
}

// The kinds of bar seen, newest last.
std::vector<std::shared_ptr<GenereCopiaBarre>>& GeneriCopiaBarre()
{
    static std::vector<std::shared_ptr<GenereCopiaBarre>> generi;
    return generi;
}

bool StessoGenereCopiaBarre(const GenereCopiaBarre& g, const QScrollBar& barra, const QStyleOptionSlider& o,
                            const StatoCopiaBarre& s)
{
    if (g.indirizzo != s.stile || g.stile.isNull() || g.misura != s.misura || g.verso != s.verso
        || g.direzione != s.direzione || g.rovescia != s.rovescia || g.stato != s.stato || g.statoOpzione != o.state
        || g.attive != o.activeSubControls)
        return false;
    const QWidget* w = &barra;
    for (size_t i = 0; i < std::size(g.tavolozze); ++i, w = w ? w->parentWidget() : nullptr) {
        if (!w) {
            if (g.ruoli[i] != -1)
                return false;
            continue;
        }
        const QPalette& t = w->palette();
        if (g.ruoli[i] != int(w->backgroundRole()) || t.currentColorGroup() != g.tavolozze[i].currentColorGroup()
            || !(t.isCopyOf(g.tavolozze[i]) || t == g.tavolozze[i]))
            return false;
    }
    return true;
}

// The kind of the bar, as kept or new: each window opened brings new bars, with new palettes of
// the same colours.
std::shared_ptr<GenereCopiaBarre> GenereDellaBarraCopia(const QScrollBar& barra, const QStyleOptionSlider& o,
                                                        const StatoCopiaBarre& s)
{
    std::vector<std::shared_ptr<GenereCopiaBarre>>& generi = GeneriCopiaBarre();
    // A style gone may leave its address to another one: its kinds go with it.
    std::erase_if(generi, [](const std::shared_ptr<GenereCopiaBarre>& g) { return g->stile.isNull(); });
    for (const std::shared_ptr<GenereCopiaBarre>& g : generi)
        if (StessoGenereCopiaBarre(*g, barra, o, s))
            return g;
    auto g = std::make_shared<GenereCopiaBarre>();
    g->stile = const_cast<QStyle*>(s.stile);
    g->indirizzo = s.stile;
    g->misura = s.misura;
    g->verso = s.verso;
    g->direzione = s.direzione;
    g->rovescia = s.rovescia;
    g->stato = s.stato;
    g->statoOpzione = o.state;
    g->attive = o.activeSubControls;
    const QWidget* w = &barra;
    for (size_t i = 0; i < std::size(g->tavolozze); ++i, w = w ? w->parentWidget() : nullptr) {
        g->ruoli[i] = w ? int(w->backgroundRole()) : -1;
        if (w)
            g->tavolozze[i] = w->palette();
    }
    if (generi.size() >= GeneriMassimiCopiaBarre)
        generi.erase(generi.begin());
    generi.push_back(g);
    return g;
}

} // namespace

int BarreCopiate()
{
    return copieBarreFatte;
}

void RicordaCopiaBarre(const QStyle& stile, const QStyleOptionSlider& o, const QScrollBar& barra, MemoriaBarraAFasce& m)
{
    CopiaBarraAFasce& c = m.copia;
    c.valida = false;
    const QRect& r = o.rect;
    const int profondita = m.dipinta.depth();
    if (!m.valida || !m.fondoCoperto || !m.soloCursoreCambia || !barra.testAttribute(Qt::WA_OpaquePaintEvent)
        || o.orientation != Qt::Vertical || o.subControls != QStyle::SC_All || o.styleObject != &barra
        || r != barra.rect() || m.dipinta.size() != r.size() || profondita < 8 || profondita % 8 != 0
        || o.minimum != barra.minimum() || o.maximum != barra.maximum() || o.pageStep != barra.pageStep()
        || o.singleStep != barra.singleStep() || o.sliderPosition != barra.sliderPosition()
        || o.sliderValue != barra.value() || o.upsideDown != barra.invertedAppearance()
        || o.direction != barra.layoutDirection() || o.palette.cacheKey() != barra.palette().cacheKey())
        return;
    const StatoCopiaBarre s = StatoDellaBarraCopia(barra);
    if (!c.genere || !(s == c.stato) || c.genere->statoOpzione != o.state || c.genere->attive != o.activeSubControls
        || c.genere->stile.isNull())
        c.genere = GenereDellaBarraCopia(barra, o, s);
    c.stato = s;
    GenereCopiaBarre& g = *c.genere;
    if (g.rifiutato)
        return;
    const PostiBarre posti = PostiPartiBarre(stile, o, &barra);
    const QRect& cursore = posti[std::size(PartiBarre) - 1];
    g.inizioSolco = posti[0].top() - r.top();
    g.lunghezzaSolco = posti[0].height();
    g.minimoCursore = stile.pixelMetric(QStyle::PM_ScrollBarSliderMin, &o, &barra);
    int cima = 0, lunghezza = 0;
    PostoCursoreCopiaBarre(g, o.minimum, o.maximum, o.pageStep, o.sliderPosition, o.upsideDown, cima, lunghezza);
    if (cima != cursore.top() - r.top() || lunghezza != cursore.height()) {
        g.rifiutato = true;
        return;
    }
    // The rows no part but the groove and the slider reaches: between the arrows' (and the
    // first and last buttons') rows and what they spill over.
    const int altezza = r.height();
    int liberoDa = 0, liberoA = altezza - 1;
    for (size_t i = 1; i + 1 < std::size(PartiBarre); ++i) {
        const QStyle::SubControl parte = PartiBarre[i];
        if (parte == QStyle::SC_ScrollBarAddPage || parte == QStyle::SC_ScrollBarSubPage || !(o.subControls & parte)
            || !posti[i].isValid())
            continue;
        const int da = posti[i].top() - r.top() - MargineCopiaBarre;
        const int a = posti[i].bottom() - r.top() + MargineCopiaBarre;
        if (a < altezza / 2)
            liberoDa = std::max(liberoDa, a + 1);
        else if (da > altezza / 2)
            liberoA = std::min(liberoA, da - 1);
        else
            liberoA = -1;
    }
    const size_t byte = size_t(r.width()) * size_t(profondita / 8);
    if (g.senza.isNull() && !SenzaCursoreCopiaBarre(stile, o, barra, m, g, liberoDa, liberoA, byte)) {
        g.rifiutato = true;
        return;
    }
    int da = 0, a = 0;
    RigheCursoreCopia(cima, lunghezza, altezza, da, a);
    // The bar is the bar without its slider but for the slider's rows.
    if (g.senza.size() != m.dipinta.size() || g.senza.format() != m.dipinta.format()
        || !RigheUgualiCopiaBarre(g.senza, 0, m.dipinta, 0, da, byte)
        || !RigheUgualiCopiaBarre(g.senza, a + 1, m.dipinta, a + 1, altezza - 1 - a, byte)) {
        g.rifiutato = true;
        return;
    }
    const bool libero = da == cima - MargineCopiaBarre && da >= g.uniformeDa && a <= g.uniformeA;
    const int chiave = libero ? -1 : cima;
    auto k = std::find_if(g.cursori.begin(), g.cursori.end(), [&](const GenereCopiaBarre::Cursore& x) {
        return x.lunghezza == lunghezza && x.cima == chiave;
    });
    if (k != g.cursori.end()) {
        // A slider painted as the rows kept make it, or never copied again.
        if (k->righe.height() != a + 1 - da || !RigheUgualiCopiaBarre(k->righe, 0, m.dipinta, da, a + 1 - da, byte)) {
            g.rifiutato = true;
            return;
        }
        k->verificato = k->verificato || k->presoA != cima;
        g.spostamentoVerificato = g.spostamentoVerificato || (libero && k->verificato);
    } else {
        GenereCopiaBarre::Cursore nuovo;
        nuovo.lunghezza = lunghezza;
        nuovo.cima = chiave;
        nuovo.presoA = cima;
        // Taken where it stands: those pixels for that place; elsewhere only once matched.
        nuovo.verificato = !libero;
        nuovo.righe = m.dipinta.copy(0, da, r.width(), a + 1 - da);
        MedioCursoreCopiaBarre(nuovo, byte);
        // A length first painted: does one of another length, made as long, give it?
        const GenereCopiaBarre::Cursore* base = libero ? DaAllungareCopiaBarre(g, lunghezza)
                                                       : AncoratoCopiaBarre(g, cima, lunghezza);
        if (base && !g.allungamentoRifiutato) {
            const QImage fatta = AllungaCursoreCopiaBarre(*base, nuovo.righe.height(), byte);
            if (!fatta.isNull()) {
                const bool uguale = RigheUgualiCopiaBarre(fatta, 0, nuovo.righe, 0, fatta.height(), byte);
                g.allungamentoVerificato = g.allungamentoVerificato || uguale;
                g.allungamentoRifiutato = g.allungamentoRifiutato || !uguale;
            }
        }
        TieneCursoreCopiaBarre(g, std::move(nuovo));
    }
    c.cimaCursore = cima;
    c.lunghezzaCursore = lunghezza;
    c.valida = true;
}

bool DipingeCopiaBarre(const QScrollBar& barra, const QPaintEvent& evento, MemoriaBarraAFasce& m)
{
    CopiaBarraAFasce& c = m.copia;
    if (!c.valida || !c.genere || c.genere->rifiutato || !m.valida || !barra.testAttribute(Qt::WA_OpaquePaintEvent)
        || !(StatoDellaBarraCopia(barra) == c.stato))
        return false;
    // Only on the window's own image, painted by nobody else now.
    QPoint spostamento;
    QPaintDevice* dispositivo = AccessoCopiaBarre::Dispositivo(barra, &spostamento);
    QBackingStore* deposito = barra.backingStore();
    if (!dispositivo || !deposito || dispositivo != deposito->paintDevice()
        || dispositivo->devType() != QInternal::Image || AccessoCopiaBarre::PittoreCondiviso(barra))
        return false;
    auto* immagine = static_cast<QImage*>(dispositivo);
    const QPaintEngine* motore = immagine->paintEngine();
    const QPoint origine = -spostamento;
    const QRect zona(origine, barra.size());
    if (immagine->devicePixelRatio() != 1.0 || immagine->format() != m.dipinta.format() || !motore || motore->isActive()
        || !immagine->rect().contains(zona) || m.dipinta.size() != zona.size())
        return false;
    const int altezza = zona.height();
    const size_t pixel = size_t(immagine->depth() / 8);
    const size_t byte = size_t(zona.width()) * pixel;
    int cima = 0, lunghezza = 0;
    PostoCursoreCopiaBarre(*c.genere, barra.minimum(), barra.maximum(), barra.pageStep(), barra.sliderPosition(),
                           barra.invertedAppearance(), cima, lunghezza);
    if (cima != c.cimaCursore || lunghezza != c.lunghezzaCursore) {
        const GenereCopiaBarre::Cursore* k = CursoreCopiaBarre(*c.genere, cima, lunghezza, altezza, byte);
        if (!k)
            return false;
        int da = 0, a = 0;
        RigheCursoreCopia(c.cimaCursore, c.lunghezzaCursore, altezza, da, a);
        CopiaRigheCopiaBarre(c.genere->senza, da, m.dipinta, da, a + 1 - da, byte);
        RigheCursoreCopia(cima, lunghezza, altezza, da, a);
        CopiaRigheCopiaBarre(k->righe, 0, m.dipinta, da, a + 1 - da, byte);
        c.cimaCursore = cima;
        c.lunghezzaCursore = lunghezza;
    }
    // What the style is to be given next time it paints the bar: the pixels are these.
    m.opzione.minimum = barra.minimum();
    m.opzione.maximum = barra.maximum();
    m.opzione.pageStep = barra.pageStep();
    m.opzione.singleStep = barra.singleStep();
    m.opzione.sliderPosition = barra.sliderPosition();
    m.opzione.sliderValue = barra.value();
    uchar* bit = immagine->bits();
    const qsizetype passo = immagine->bytesPerLine();
    const uchar* dipinta = m.dipinta.constBits();
    const qsizetype passoDipinta = m.dipinta.bytesPerLine();
    for (const QRect& q : evento.region()) {
        const QRect w = q & barra.rect();
        if (w.isEmpty())
            continue;
        DisegnoGlifi::CopiaRighe(bit + (origine.y() + w.top()) * passo
                                     + qsizetype(size_t(origine.x() + w.left()) * pixel),
                                 passo, dipinta + w.top() * passoDipinta + qsizetype(size_t(w.left()) * pixel),
                                 passoDipinta, size_t(w.width()) * pixel, w.height());
    }
    ++copieBarreFatte;
    return true;
}

bool RigheCursoreCopiaBarre(const QScrollBar& barra, const MemoriaBarraAFasce& m, int& primaDa, int& primaA, int& oraDa,
                            int& oraA)
{
    const CopiaBarraAFasce& c = m.copia;
    if (!c.valida || !c.genere || !m.valida || !(StatoDellaBarraCopia(barra) == c.stato))
        return false;
    int cima = 0, lunghezza = 0;
    PostoCursoreCopiaBarre(*c.genere, barra.minimum(), barra.maximum(), barra.pageStep(), barra.sliderPosition(),
                           barra.invertedAppearance(), cima, lunghezza);
    RigheCursoreCopia(c.cimaCursore, c.lunghezzaCursore, barra.height(), primaDa, primaA);
    RigheCursoreCopia(cima, lunghezza, barra.height(), oraDa, oraA);
    return true;
}
