#include "core/finestre/BarreAFasce.h"

#include "core/GlifiRaster.h"
#include "core/finestre/BarreAFascePezzi.h"
#include "core/finestre/StileSopraApplicazione.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHash>
#include <QEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionComplex>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <typeinfo>
#include <vector>

namespace {

// The image a painter really paints on and the offset of its logical origin there, when the
// bar can be painted in bands on it.
QImage* ImmagineFasceBarre(QPainter* pittore, QPoint& origine)
{
    QPaintEngine* motore = pittore->paintEngine();
    QPaintDevice* dispositivo = motore ? motore->paintDevice() : nullptr;
    if (!dispositivo || dispositivo->devType() != QInternal::Image || !pittore->isActive() || pittore->opacity() != 1.0
        || pittore->compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QTransform m = pittore->deviceTransform();
    if (m.type() > QTransform::TxTranslate || m.dx() != std::round(m.dx()) || m.dy() != std::round(m.dy()))
        return nullptr;
    auto* immagine = static_cast<QImage*>(dispositivo);
    if (immagine->devicePixelRatio() != 1.0 || immagine->depth() < 8)
        return nullptr;
    origine = QPoint(static_cast<int>(m.dx()), static_cast<int>(m.dy()));
    return immagine;
}

// The parts a band may leave out when they do not reach into it, and how far a style may
// paint beyond a part's rectangle (Fusion's slider outline: one pixel).
constexpr QStyle::SubControl PartiBarreAFasce[] = {
    QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage,
    QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,    QStyle::SC_ScrollBarSlider};
constexpr int MargineParteBarreAFasce = 4;
// They are PartiBarre but the groove, in its order: their places are PostiPartiBarre's from the
// second on, the slider's the last.
static_assert(std::equal(std::begin(PartiBarreAFasce), std::end(PartiBarreAFasce), std::begin(PartiBarre) + 1,
                         std::end(PartiBarre)));
constexpr size_t CursorePostiBarreAFasce = std::size(PartiBarre) - 1;
static_assert(PartiBarre[CursorePostiBarreAFasce] == QStyle::SC_ScrollBarSlider);
// Rows of the groove copied in a run, the fewest that part two paints.
constexpr int RigheCopiateBarreAFasce = 16;

// Styles whose groove and arrows do not depend on the slider: a slider moved changes only the
// rows it leaves and the rows it reaches.
bool SoloCursoreCambiaBarreAFasce(const QStyle& stile)
{
    return stile.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// The parts' rectangles of the bar, widened by what a part may spill over them.
struct PartiBarraAFasce {
    QRect rettangoli[std::size(PartiBarreAFasce)];
    PartiBarraAFasce(const QStyle& stile, const QStyleOptionSlider& cursore, const QWidget* widget)
    {
        const PostiBarre posti = PostiPartiBarre(stile, cursore, widget);
        for (size_t i = 0; i < std::size(PartiBarreAFasce); ++i)
            rettangoli[i] = posti[i + 1].adjusted(-MargineParteBarreAFasce, -MargineParteBarreAFasce,
                                                  MargineParteBarreAFasce, MargineParteBarreAFasce);
    }
};
// Only the rows of zona (the bar's width, no more rows than a band) painted, on immagine at
// origine, as a band is; parti: the slider's parts (nullptr when the bar is no slider).
void DipingeZonaBarre(const QStyle& stile, const QStyleOptionComplex& opzione, const PartiBarraAFasce* parti,
                      QPainter& pittore, const QWidget* widget, QImage& immagine, QPoint origine, const QRect& zona);

bool StessaBarraBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b);
bool StessoCursoreBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b);

class StileBarreAFasce : public QProxyStyle {
public:
    explicit StileBarreAFasce(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* pittore,
                            const QWidget* widget) const override
    {
        if (controllo == CC_ScrollBar && opzione && pittore && baseStyle() && widget) {
            MemoriaBarraAFasce& memoria = Memoria(widget);
            memoria.copia.valida = false;
            if (!memoria.fondoProvato)
                ProvaFondo(*opzione, widget, memoria);
            if (DipingeBarraRicordata(*baseStyle(), *opzione, *pittore, widget, memoria)) {
                const auto* cursore = qstyleoption_cast<const QStyleOptionSlider*>(opzione);
                const auto* barra = qobject_cast<const QScrollBar*>(widget);
                if (cursore && barra && memoria.valida && StessaBarraBarreAFasce(memoria.opzione, *cursore)
                    && StessoCursoreBarreAFasce(memoria.opzione, *cursore))
                    RicordaCopiaBarre(*baseStyle(), *cursore, *barra, memoria);
                return;
            }
        }
        if (controllo != CC_ScrollBar || !opzione || !pittore || !baseStyle()
            || !DipingeBarraAFasce(*baseStyle(), *opzione, *pittore, widget))
            QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
    }

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    // Its bars' events seen first: a paint of a state kept is a copy, and whatever may change
    // what Qt does not tell (the part under the mouse or pressed) forgets the copy.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QScrollBar*>(widget))
            widget->installEventFilter(this);
    }
    void unpolish(QWidget* widget) override
    {
        if (qobject_cast<QScrollBar*>(widget)) {
            widget->removeEventFilter(this);
            // Opaque only while this style paints it: another one may let the ground show.
            if (auto trovata = memorie_.find(widget); trovata != memorie_.end()) {
                if (trovata->fondoCoperto)
                    widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
                memorie_.erase(trovata);
            }
        }
        QProxyStyle::unpolish(widget);
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Paint: {
            // A bar of a class of its own paints in its own way (BarraFermaAFasce copies there).
            auto* barra = static_cast<QScrollBar*>(oggetto);
            if (typeid(*barra) != typeid(QScrollBar))
                break;
            if (auto trovata = memorie_.find(barra);
                trovata != memorie_.end() && DipingeCopiaBarre(*barra, *static_cast<QPaintEvent*>(evento), *trovata))
                return true;
            break;
        }
        case QEvent::Timer:
        case QEvent::Move:
        case QEvent::MetaCall:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater: break;
        default:
            if (auto trovata = memorie_.find(static_cast<QWidget*>(oggetto)); trovata != memorie_.end())
                trovata->copia.valida = false;
        }
        return QProxyStyle::eventFilter(oggetto, evento);
    }

    // The bar's memory, when it has one.
    MemoriaBarraAFasce* Trovata(const QWidget* widget)
    {
        auto trovata = memorie_.find(widget);
        return trovata == memorie_.end() ? nullptr : &*trovata;
    }

private:
    // A bar that covers its ground is made opaque the first time it is painted (the ground under
    // it is still fresh then): Qt stops painting what lies under it at every change of the bar.
    void ProvaFondo(const QStyleOptionComplex& opzione, const QWidget* widget, MemoriaBarraAFasce& memoria) const
    {
        memoria.fondoProvato = true;
        const auto* cursore = qstyleoption_cast<const QStyleOptionSlider*>(&opzione);
        auto* barra = qobject_cast<QScrollBar*>(const_cast<QWidget*>(widget));
        if (!cursore || !barra || !memoria.soloCursoreCambia || barra->testAttribute(Qt::WA_OpaquePaintEvent)
            || baseStyle()->styleHint(SH_ScrollBar_Transient, cursore, widget)
            || !BarraCopreIlFondo(*baseStyle(), *cursore, widget))
            return;
        memoria.fondoCoperto = true;
        barra->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    MemoriaBarraAFasce& Memoria(const QWidget* widget) const
    {
        auto trovata = memorie_.find(widget);
        if (trovata == memorie_.end()) {
            trovata = memorie_.insert(widget, MemoriaBarraAFasce());
            trovata->soloCursoreCambia = SoloCursoreCambiaBarreAFasce(*baseStyle());
            connect(widget, &QObject::destroyed, this, [this, widget] { memorie_.remove(widget); });
        }
        return *trovata;
    }

    mutable QHash<const QWidget*, MemoriaBarraAFasce> memorie_;
};

// The same bar but for where its slider stands and how long it is.
bool StessaBarraBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.rect == b.rect && a.state == b.state && a.direction == b.direction
        && a.palette.cacheKey() == b.palette.cacheKey() && a.styleObject == b.styleObject
        && a.subControls == b.subControls && a.activeSubControls == b.activeSubControls
        && a.orientation == b.orientation && a.upsideDown == b.upsideDown && a.notchTarget == b.notchTarget
        && a.dialWrapping == b.dialWrapping && a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval;
}

bool StessoCursoreBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.minimum == b.minimum && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition
        && a.sliderValue == b.sliderValue && a.singleStep == b.singleStep && a.pageStep == b.pageStep;
}

// Whether the ground under zona of immagine is the one kept, in the rows da to a of zona.
bool StessoSottoBarreAFasce(const QImage& immagine, const QRect& zona, const QImage& sotto, int da, int a)
{
    if (sotto.size() != zona.size() || sotto.format() != immagine.format())
        return false;
    const qsizetype byte = qsizetype(zona.width()) * immagine.depth() / 8;
    const qsizetype inizio = qsizetype(zona.left()) * immagine.depth() / 8;
    for (int y = da; y <= a; ++y)
        if (std::memcmp(immagine.constScanLine(zona.top() + y) + inizio, sotto.constScanLine(y), size_t(byte)) != 0)
            return false;
    return true;
}

// One style for every bar painted in bands.
QStyle* StileBarreAFasceComune()
{
    static QPointer<QStyle> stile;
    return StileSopraApplicazione(stile, [](QStyle* base) -> QProxyStyle* { return new StileBarreAFasce(base); });
}

} // namespace

bool DipingeBarraAFasce(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                        const QWidget* widget)
{
    const QRect r = opzione.rect;
    QPoint origine;
    QImage* immagine = r.height() > RigheFasciaBarre ? ImmagineFasceBarre(&pittore, origine) : nullptr;
    if (!immagine)
        return false;
    const QStyleOptionSlider* cursore = qstyleoption_cast<const QStyleOptionSlider*>(&opzione);
    std::optional<PartiBarraAFasce> parti;
    if (cursore)
        parti.emplace(stile, *cursore, widget);
    // The bands of one bar are one paint for the rows kept.
    const DipintaUnicaBarre unica;
    for (int y = r.top(); y <= r.bottom(); y += RigheFasciaBarre) {
        const QRect zona(r.left(), y, r.width(), std::min(RigheFasciaBarre, r.bottom() + 1 - y));
        DipingeZonaBarre(stile, opzione, parti ? &*parti : nullptr, pittore, widget, *immagine, origine, zona);
    }
    return true;
}

namespace {

// A bar's answer, for any other bar of the same kind: every window opened brings new bars, and
// painting each twice cost a window's open a millisecond.
struct CoperturaBarreAFasce {
    QPointer<QStyle> stile;
    const QStyle* indirizzo = nullptr;
    QStyleOptionSlider opzione;
    bool copre = false;
};

std::vector<CoperturaBarreAFasce>& CopertureBarreAFasce()
{
    static std::vector<CoperturaBarreAFasce> coperture;
    return coperture;
}

int proveCoperturaBarreAFasce = 0;

bool ProvaCoperturaBarreAFasce(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget);

// Same kind: what the style is given but the bar's place and the widget it belongs to (each
// widget has a palette of its own, most often equal to the others').
bool StessoGenereBarreAFasce(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.rect.size() == b.rect.size() && a.state == b.state && a.direction == b.direction
        && a.subControls == b.subControls && a.activeSubControls == b.activeSubControls
        && a.orientation == b.orientation && a.upsideDown == b.upsideDown && a.minimum == b.minimum
        && a.maximum == b.maximum && a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue
        && a.singleStep == b.singleStep && a.pageStep == b.pageStep
        && (a.palette.isCopyOf(b.palette) || a.palette == b.palette);
}

} // namespace

int ProveCoperturaBarre()
{
    return proveCoperturaBarreAFasce;
}

bool BarraCopreIlFondo(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget)
{
    const QRect r = opzione.rect;
    if (r.isEmpty())
        return false;
    std::vector<CoperturaBarreAFasce>& coperture = CopertureBarreAFasce();
    // A style gone may leave its address to another one: its answers go with it.
    std::erase_if(coperture, [](const CoperturaBarreAFasce& c) { return c.stile.isNull(); });
    for (const CoperturaBarreAFasce& c : coperture)
        if (c.indirizzo == &stile && StessoGenereBarreAFasce(c.opzione, opzione))
            return c.copre;
    ++proveCoperturaBarreAFasce;
    const bool copre = ProvaCoperturaBarreAFasce(stile, opzione, widget);
    if (coperture.size() >= 64)
        coperture.erase(coperture.begin());
    coperture.push_back({const_cast<QStyle*>(&stile), &stile, opzione, copre});
    return copre;
}

namespace {

bool ProvaCoperturaBarreAFasce(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget)
{
    const QRect r = opzione.rect;
    // A band at a time, as the bar is painted: a tall fill would wake the engine's threads.
    const QColor colori[2] = {Qt::black, Qt::white};
    for (int y = r.top(); y <= r.bottom(); y += RigheFasciaBarre) {
        const QRect zona(r.left(), y, r.width(), std::min(RigheFasciaBarre, r.bottom() + 1 - y));
        QImage fondi[2];
        for (int i = 0; i < 2; ++i) {
            fondi[i] = QImage(zona.size(), QImage::Format_ARGB32_Premultiplied);
            fondi[i].fill(colori[i]);
            QPainter p(&fondi[i]);
            p.translate(-zona.topLeft());
            p.setClipRect(zona);
            stile.drawComplexControl(QStyle::CC_ScrollBar, &opzione, &p, widget);
        }
        if (fondi[0] != fondi[1])
            return false;
    }
    return true;
}

void DipingeZonaBarre(const QStyle& stile, const QStyleOptionComplex& opzione, const PartiBarraAFasce* parti,
                      QPainter& pittore, const QWidget* widget, QImage& immagine, QPoint origine, const QRect& zona)
{
    // Each band is given only the parts of the bar that reach into it: arrows and slider are
    // painted once (twice where they straddle two bands), not once per band. The groove spans
    // the bar and goes to every band. A part may spill a pixel or two over its rectangle.
    const QStyleOptionSlider* cursore = parti ? qstyleoption_cast<const QStyleOptionSlider*>(&opzione) : nullptr;
    QStyleOptionSlider conParti;
    if (cursore) {
        conParti = *cursore;
        conParti.subControls = cursore->subControls & QStyle::SC_ScrollBarGroove;
        for (size_t i = 0; i < std::size(PartiBarreAFasce); ++i)
            if (parti->rettangoli[i].intersects(zona))
                conParti.subControls |= cursore->subControls & PartiBarreAFasce[i];
    }
    // The band's image bounds what the style paints (a clip it could replace would not).
    QImage fascia = immagine.copy(zona.translated(origine));
    const QStyleOptionSlider* dipinta = cursore ? &conParti : qstyleoption_cast<const QStyleOptionSlider*>(&opzione);
    // Rows of a bar of this kind painted before, wherever its slider stood, make the band.
    if (!dipinta || !ComponeRigheBarre(stile, *dipinta, widget, zona, fascia, 0, fascia, 0)) {
        const QImage sotto = fascia;
        {
            QPainter p(&fascia);
            p.translate(-zona.topLeft());
            // Clipped to the band itself: the engine then cuts a tall outline's rows to the band
            // before it decides to share them among its threads.
            p.setClipRect(zona);
            stile.drawComplexControl(QStyle::CC_ScrollBar, cursore ? &conParti : &opzione, &p, widget);
        }
        if (dipinta)
            RicordaFasciaBarre(stile, *dipinta, widget, zona, sotto, fascia);
    }
    pittore.save();
    pittore.setCompositionMode(QPainter::CompositionMode_Source);
    pittore.drawImage(zona.topLeft(), fascia);
    pittore.restore();
}

} // namespace

void BarraAFasce(QScrollBar* barra)
{
    if (!barra)
        return;
    if (QStyle* stile = StileBarreAFasceComune(); stile && barra->style() != stile)
        barra->setStyle(stile);
}

void BarreAFasce(QAbstractScrollArea* area)
{
    if (!area)
        return;
    BarraAFasce(area->verticalScrollBar());
    BarraAFasce(area->horizontalScrollBar());
}

namespace {

// The rows, from the bar's top, that the parts of o other than its groove reach (the pages are
// painted as the groove is; a part the option does not paint reaches nothing) marked with segno.
void RighePreseBarreAFasce(const PartiBarraAFasce& parti, const QStyleOptionSlider& o, std::vector<char>& righe,
                           char segno)
{
    for (size_t i = 0; i < std::size(PartiBarreAFasce); ++i) {
        const QStyle::SubControl parte = PartiBarreAFasce[i];
        if (parte == QStyle::SC_ScrollBarAddPage || parte == QStyle::SC_ScrollBarSubPage || !(o.subControls & parte))
            continue;
        const int da = std::max(0, parti.rettangoli[i].top() - o.rect.top());
        const int a = std::min(int(righe.size()) - 1, parti.rettangoli[i].bottom() - o.rect.top());
        for (int y = da; y <= a; ++y)
            righe[size_t(y)] |= segno;
    }
}

// A row of memoria's bar as painted that no part but its groove reaches (prese: the rows others
// reach, then or now, not 0), when the rows only the groove reaches on the same ground show the
// same pixels (a groove laid across the bar, alike from top to bottom, as Fusion's is; every
// fourth one is compared) and there are enough of them to tell: its index in the bar's images,
// else -1. Such a row is what the groove paints on that ground in any row only it reaches.
int RigaSolcoBarreAFasce(const MemoriaBarraAFasce& memoria, const std::vector<char>& prese, size_t byte)
{
    const uchar* sotto = memoria.sotto.constBits();
    const uchar* dipinta = memoria.dipinta.constBits();
    const qsizetype passoSotto = memoria.sotto.bytesPerLine(), passoDipinta = memoria.dipinta.bytesPerLine();
    int modello = -1, uguali = 0, libere = 0;
    for (int y = 0; y < int(prese.size()); ++y) {
        if (prese[size_t(y)])
            continue;
        if (modello < 0) {
            modello = y;
            uguali = 1;
            continue;
        }
        if (++libere % 4 != 0 || std::memcmp(sotto + y * passoSotto, sotto + modello * passoSotto, byte) != 0)
            continue;
        if (std::memcmp(dipinta + y * passoDipinta, dipinta + modello * passoDipinta, byte) != 0)
            return -1;
        ++uguali;
    }
    return uguali >= 8 ? modello : -1;
}

// The rows of memoria's bar the slider leaves and reaches (its parts may spill over its
// rectangle), painted anew from the ground kept, a band at most at a time.
void RidipingeCursoreBarreAFasce(const QStyle& stile, const QStyleOptionSlider& cursore, const QWidget* widget,
                                 MemoriaBarraAFasce& memoria)
{
    const QRect r = cursore.rect;
    int righe[2][2];
    const QStyleOptionSlider* opzioni[2] = {&memoria.opzione, &cursore};
    QRect c;
    for (int i = 0; i < 2; ++i) {
        c = PostiPartiBarre(stile, *opzioni[i], widget)[CursorePostiBarreAFasce];
        righe[i][0] = std::max(r.top(), c.top() - MargineParteBarreAFasce);
        righe[i][1] = std::min(r.bottom(), c.bottom() + MargineParteBarreAFasce);
    }
    // The rows the slider's outline may reach where it goes.
    const QRect estensione(r.left(), c.top() - MargineParteBarreAFasce, r.width(),
                           c.height() + 2 * MargineParteBarreAFasce);
    // One stretch when the two meet.
    if (righe[0][0] > righe[1][0])
        std::swap(righe[0], righe[1]);
    if (righe[1][0] <= righe[0][1] + 1) {
        righe[0][1] = std::max(righe[0][1], righe[1][1]);
        righe[1][0] = righe[1][1] + 1;
    }
    const size_t byte = size_t(r.width()) * size_t(memoria.sotto.depth()) / 8;
    const PartiBarraAFasce parti(stile, cursore, widget);
    // The rows of the bar without its slider painted here, now, with this option on this ground.
    int senzaDa = std::numeric_limits<int>::max(), senzaA = std::numeric_limits<int>::min();
    // The bar without its slider, painted once: where no other part reaches, a zone is that
    // groove with the slider painted over it, as the style paints the slider over its groove.
    if (memoria.scanalatura.isNull()) {
        QStyleOptionSlider senza = cursore;
        senza.subControls &= ~QStyle::SC_ScrollBarSlider;
        if (memoria.dipinta.size() == r.size() && memoria.dipinta.format() == memoria.sotto.format()) {
            // The bar as it stands with only the rows its slider reaches painted again without
            // it: nothing else of the bar depends on the slider (a tall bar painted whole again
            // was most of a first move's cost).
            memoria.scanalatura = memoria.dipinta;
            const QRect lasciato = PostiPartiBarre(stile, memoria.opzione, widget)[CursorePostiBarreAFasce];
            const int da = std::max(r.top(), lasciato.top() - MargineParteBarreAFasce);
            const int a = std::min(r.bottom(), lasciato.bottom() + MargineParteBarreAFasce);
            const PartiBarraAFasce partiSenza(stile, senza, widget);
            senzaDa = da;
            senzaA = a;
            QPainter p(&memoria.scanalatura);
            p.translate(-r.topLeft());
            // Rows only the groove reaches, on the ground of a row of the groove as it stands,
            // are that row; the others are painted, in stretches of a band at most.
            // 1: rows other parts reach now, 2: with the last option.
            std::vector<char> prese(size_t(r.height()), 0);
            RighePreseBarreAFasce(partiSenza, senza, prese, 1);
            RighePreseBarreAFasce(PartiBarraAFasce(stile, memoria.opzione, widget), memoria.opzione, prese, 2);
            const int solco = RigaSolcoBarreAFasce(memoria, prese, byte);
            std::vector<char> copiabili(size_t(a + 1 - da), 0);
            if (solco >= 0) {
                const uchar* sotto = memoria.sotto.constBits();
                const qsizetype passo = memoria.sotto.bytesPerLine();
                for (int y = da; y <= a; ++y)
                    copiabili[size_t(y - da)] = !(prese[size_t(y - r.top())] & 1)
                        && std::memcmp(sotto + (y - r.top()) * passo, sotto + solco * passo, byte) == 0;
            }
            auto copiabile = [&](int riga) { return copiabili[size_t(riga - da)] != 0; };
            for (int y = da; y <= a;) {
                if (copiabile(y)) {
                    std::memcpy(memoria.scanalatura.scanLine(y - r.top()), memoria.dipinta.constScanLine(solco), byte);
                    ++y;
                    continue;
                }
                // A few rows that could be copied between rows to paint are painted with them (a
                // ground of stripes would otherwise cut the rows into paints of one row each).
                int fine = y;
                for (int z = y + 1, libere = 0; z <= a && z - y < RigheFasciaBarre; ++z) {
                    if (!copiabile(z)) {
                        fine = z;
                        libere = 0;
                    } else if (++libere >= RigheCopiateBarreAFasce) {
                        break;
                    }
                }
                const QRect zona(r.left(), y, r.width(), fine + 1 - y);
                for (int riga = zona.top(); riga <= zona.bottom(); ++riga)
                    std::memcpy(memoria.scanalatura.scanLine(riga - r.top()),
                                memoria.sotto.constScanLine(riga - r.top()), byte);
                DipingeZonaBarre(stile, senza, &partiSenza, p, widget, memoria.scanalatura, -r.topLeft(), zona);
                y = fine + 1;
            }
        } else {
            memoria.scanalatura = memoria.sotto;
            senzaDa = r.top();
            senzaA = r.bottom();
            QPainter p(&memoria.scanalatura);
            p.translate(-r.topLeft());
            if (!DipingeBarraAFasce(stile, senza, p, widget))
                stile.drawComplexControl(QStyle::CC_ScrollBar, &senza, &p, widget);
        }
    }
    QStyleOptionSlider solo = cursore;
    solo.subControls &= QStyle::SC_ScrollBarSlider;
    // The slider kept as painted where it is now, when no other part reaches its rows: taken
    // from the bar once painted (the slider over the bar without it), not painted apart.
    const bool copiabile = memoria.cursoreCopiato >= 0 && cursore.orientation == Qt::Vertical && r.contains(estensione)
        && !memoria.scanalatura.isNull();
    bool prendeCursore = copiabile && memoria.cursore.height() != estensione.height();
    for (size_t i = 0; prendeCursore && i < std::size(PartiBarreAFasce); ++i)
        prendeCursore = PartiBarreAFasce[i] == QStyle::SC_ScrollBarSlider
            || PartiBarreAFasce[i] == QStyle::SC_ScrollBarAddPage || PartiBarreAFasce[i] == QStyle::SC_ScrollBarSubPage
            || !(cursore.subControls & PartiBarreAFasce[i]) || !parti.rettangoli[i].intersects(estensione);
    QPainter p(&memoria.dipinta);
    p.translate(-r.topLeft());
    for (const auto& [da, a] : righe)
        for (int y = da; y <= a; y += RigheFasciaBarre) {
            const QRect zona(r.left(), y, r.width(), std::min(RigheFasciaBarre, a + 1 - y));
            bool altre = false;
            for (size_t i = 0; i < std::size(PartiBarreAFasce); ++i)
                altre = altre
                    || (PartiBarreAFasce[i] != QStyle::SC_ScrollBarSlider
                        && PartiBarreAFasce[i] != QStyle::SC_ScrollBarAddPage
                        && PartiBarreAFasce[i] != QStyle::SC_ScrollBarSubPage && parti.rettangoli[i].intersects(zona)
                        && (cursore.subControls & PartiBarreAFasce[i]));
            const QRect comune = zona & estensione;
            // Rows the slider left by an arrow, out of its reach now, whose bar without it was
            // just painted: the zone painted whole would be those pixels again (the same parts
            // of the same option on the same ground; the slider's alone left out).
            const bool giaSenza = altre && comune.isEmpty() && zona.top() >= senzaDa && zona.bottom() <= senzaA;
            const QImage& base = altre && !giaSenza ? memoria.sotto : memoria.scanalatura;
            for (int riga = zona.top(); riga <= zona.bottom(); ++riga)
                std::memcpy(memoria.dipinta.scanLine(riga - r.top()), base.constScanLine(riga - r.top()), byte);
            prendeCursore = prendeCursore && !(altre && !comune.isEmpty());
            // Where another part reaches, the zone is painted whole; elsewhere only the slider,
            // or the slider kept where the same rows of the bar without it lie under it.
            if (altre && !giaSenza) {
                DipingeZonaBarre(stile, cursore, &parti, p, widget, memoria.dipinta, -r.topLeft(), zona);
                continue;
            }
            // Rows the slider left and does not reach: the bar without it, as copied.
            if (comune.isEmpty())
                continue;
            bool stessoSotto = copiabile && memoria.cursore.height() == estensione.height() && !comune.isEmpty();
            for (int riga = comune.top(); stessoSotto && riga <= comune.bottom(); ++riga)
                stessoSotto = std::memcmp(memoria.scanalatura.constScanLine(riga - r.top()),
                                          memoria.sottoCursore.constScanLine(riga - estensione.top()), byte)
                    == 0;
            if (stessoSotto && memoria.cursoreCopiato == 1) {
                for (int riga = comune.top(); riga <= comune.bottom(); ++riga)
                    std::memcpy(memoria.dipinta.scanLine(riga - r.top()),
                                memoria.cursore.constScanLine(riga - estensione.top()), byte);
                continue;
            }
            DipingeZonaBarre(stile, solo, nullptr, p, widget, memoria.dipinta, -r.topLeft(), zona);
            // The first copy elsewhere than where it was painted: painted, and compared.
            if (stessoSotto && memoria.cimaCursore != estensione.top()) {
                bool uguale = true;
                for (int riga = comune.top(); uguale && riga <= comune.bottom(); ++riga)
                    uguale = std::memcmp(memoria.dipinta.constScanLine(riga - r.top()),
                                         memoria.cursore.constScanLine(riga - estensione.top()), byte)
                        == 0;
                memoria.cursoreCopiato = uguale ? 1 : -1;
            }
        }
    p.end();
    if (prendeCursore) {
        const QRect righeCursore = estensione.translated(-r.topLeft());
        memoria.sottoCursore = memoria.scanalatura.copy(righeCursore);
        memoria.cursore = memoria.dipinta.copy(righeCursore);
        memoria.cimaCursore = estensione.top();
    }
}

// The rows of memoria's bar the slider leaves and reaches put together from rows kept, over the
// ground kept (nothing else of the bar changes when only its slider moves): false when a row is
// not known.
bool ComponeCursoreBarreAFasce(const QStyle& stile, const QStyleOptionSlider& cursore, const QWidget* widget,
                               MemoriaBarraAFasce& memoria, const QRect& cursorePrima, const QRect& cursoreOra)
{
    const QRect& r = cursore.rect;
    if (memoria.sotto.size() != r.size() || memoria.dipinta.size() != r.size())
        return false;
    QRect righe[2];
    const QRect* cursori[2] = {&cursorePrima, &cursoreOra};
    for (int i = 0; i < 2; ++i) {
        const QRect& c = *cursori[i];
        righe[i] =
            QRect(r.left(), c.top() - MargineParteBarreAFasce, r.width(), c.height() + 2 * MargineParteBarreAFasce)
                .intersected(r);
    }
    // One stretch when the two meet.
    if (righe[0].top() > righe[1].top())
        std::swap(righe[0], righe[1]);
    if (!righe[0].isEmpty() && !righe[1].isEmpty() && righe[1].top() <= righe[0].bottom() + 1) {
        righe[0] = righe[0].united(righe[1]);
        righe[1] = QRect();
    }
    for (const QRect& zona : righe)
        if (!zona.isEmpty()
            && !ComponeRigheBarre(stile, cursore, widget, zona, memoria.sotto, zona.top() - r.top(), memoria.dipinta,
                                  zona.top() - r.top()))
            return false;
    return true;
}

} // namespace

bool DipingeBarraRicordata(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                           const QWidget* widget, MemoriaBarraAFasce& memoria)
{
    const auto* cursore = qstyleoption_cast<const QStyleOptionSlider*>(&opzione);
    QPoint origine;
    QImage* immagine = cursore ? ImmagineFasceBarre(&pittore, origine) : nullptr;
    if (!immagine || cursore->rect.isEmpty() || !immagine->rect().contains(cursore->rect.translated(origine))
        || stile.styleHint(QStyle::SH_ScrollBar_Transient, cursore, widget))
        return false;
    const QRect zona = cursore->rect.translated(origine);
    // The rows the paint may change (a bar whose slider alone moved repaints only its rows): the
    // ground is fresh there only, and only there the bar goes back.
    QRegion parte(zona);
    if (const QPaintEngine* motore = pittore.paintEngine(); motore && !motore->systemClip().isEmpty())
        parte &= motore->systemClip();
    if (pittore.hasClipping())
        parte &= pittore.clipRegion().translated(origine);
    if (parte.isEmpty())
        return true;
    // Those rows, from the bar's top, in stretches (where the slider was and where it goes).
    std::vector<std::pair<int, int>> righe;
    for (const QRect& q : parte) {
        const int da = q.top() - zona.top(), a = q.bottom() - zona.top();
        if (!righe.empty() && da <= righe.back().second + 1)
            righe.back().second = std::max(righe.back().second, a);
        else
            righe.push_back({da, a});
    }
    // Fusion takes the scroll area's ground from the bar's grandparent.
    qint64 tavolozze[3] = {};
    const QWidget* w = widget;
    for (qint64& t : tavolozze) {
        t = w ? w->palette().cacheKey() ^ (qint64(w->backgroundRole()) << 56) : 0;
        w = w ? w->parentWidget() : nullptr;
    }
    // A bar that covers its ground finds its own last pixels under it (Qt paints nothing there
    // first): the ground kept is as good as any.
    const bool coperta = memoria.fondoCoperto && widget && widget->testAttribute(Qt::WA_OpaquePaintEvent);
    const bool stessaBarra =
        memoria.valida && StessaBarraBarreAFasce(memoria.opzione, *cursore)
        && std::equal(std::begin(tavolozze), std::end(tavolozze), std::begin(memoria.tavolozze))
        && (coperta || std::all_of(righe.begin(), righe.end(), [&](const std::pair<int, int>& stretta) {
                return StessoSottoBarreAFasce(*immagine, zona, memoria.sotto, stretta.first, stretta.second);
            }));
    // The bands painted below and the bar they make are one paint for the rows kept.
    const DipintaUnicaBarre unica;
    if (stessaBarra && !StessoCursoreBarreAFasce(memoria.opzione, *cursore) && memoria.soloCursoreCambia
        && cursore->orientation == Qt::Vertical) {
        // Only the slider's rows, where it was and where it stands, painted anew on their ground;
        // nothing when every part stands on the pixels it stood on.
        // The whole bar put together from rows kept, when every row is known, costs less than
        // the slider's rows painted.
        const PostiBarre prima = PostiPartiBarre(stile, memoria.opzione, widget);
        const PostiBarre ora = PostiPartiBarre(stile, *cursore, widget);
        if (!std::equal(prima.begin() + 1, prima.end(), ora.begin() + 1)
            && !ComponeCursoreBarreAFasce(stile, *cursore, widget, memoria, prima[CursorePostiBarreAFasce],
                                          ora[CursorePostiBarreAFasce])) {
            RidipingeCursoreBarreAFasce(stile, *cursore, widget, memoria);
            // The bar as it stands, kept row by row for the next one of its kind.
            RicordaFasciaBarre(stile, *cursore, widget, cursore->rect, memoria.sotto, memoria.dipinta);
        }
        memoria.opzione = *cursore;
    } else if (!stessaBarra || !StessoCursoreBarreAFasce(memoria.opzione, *cursore)) {
        // Outside a part of the bar the image holds the bar, not its ground: that part painted
        // straight, and nothing kept.
        const bool sottoTenuto = coperta && memoria.sotto.size() == zona.size()
            && memoria.sotto.format() == immagine->format();
        if (!sottoTenuto && (righe.size() > 1 || righe.front().first > 0 || righe.front().second < zona.height() - 1)) {
            memoria.valida = false;
            memoria.scanalatura = QImage();
            memoria.cursore = memoria.sottoCursore = QImage();
            if (!DipingeBarraAFasce(stile, *cursore, pittore, widget))
                stile.drawComplexControl(QStyle::CC_ScrollBar, cursore, &pittore, widget);
            return true;
        }
        // Painted anew over the same ground, away from the painter's clip: a pixel of the bar
        // depends only on the ground at that pixel, so the pixels in the clip come out the same.
        memoria.valida = false;
        memoria.scanalatura = QImage();
        memoria.cursore = memoria.sottoCursore = QImage();
        if (!sottoTenuto)
            memoria.sotto = immagine->copy(zona);
        memoria.dipinta = memoria.sotto;
        if (!ComponeRigheBarre(stile, *cursore, widget, cursore->rect, memoria.sotto, 0, memoria.dipinta, 0)) {
            QPainter p(&memoria.dipinta);
            p.translate(-cursore->rect.topLeft());
            if (!DipingeBarraAFasce(stile, *cursore, p, widget))
                stile.drawComplexControl(QStyle::CC_ScrollBar, cursore, &p, widget);
            p.end();
            RicordaFasciaBarre(stile, *cursore, widget, cursore->rect, memoria.sotto, memoria.dipinta);
        }
        memoria.opzione = *cursore;
        std::copy(std::begin(tavolozze), std::end(tavolozze), std::begin(memoria.tavolozze));
        memoria.valida = true;
    }
    // Rows the paint may change across the whole bar copied straight into the image: the painter
    // would copy the same bytes (no blending, one format), through its whole image-drawing path.
    const bool diretta = memoria.dipinta.size() == zona.size() && memoria.dipinta.format() == immagine->format()
        && std::all_of(parte.begin(), parte.end(),
                       [&](const QRect& q) { return q.left() <= zona.left() && q.right() >= zona.right(); });
    if (diretta) {
        // Written through the painter's own pointer: the image is not to be detached from it.
        uchar* bit = const_cast<uchar*>(immagine->constBits());
        const qsizetype passo = immagine->bytesPerLine();
        const size_t byte = size_t(zona.width()) * size_t(immagine->depth()) / 8;
        const size_t sinistra = size_t(zona.left()) * size_t(immagine->depth()) / 8;
        for (const auto& [da, a] : righe)
            DisegnoGlifi::CopiaRighe(bit + (zona.top() + da) * passo + sinistra, passo,
                                     memoria.dipinta.constScanLine(da), memoria.dipinta.bytesPerLine(), byte,
                                     a + 1 - da);
        return true;
    }
    // Put back in bands too: a tall image drawn at once would go to the engine's threads.
    pittore.save();
    pittore.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect& r = cursore->rect;
    for (const auto& [da, a] : righe)
        for (int y = da; y <= a; y += RigheFasciaBarre)
            pittore.drawImage(QPoint(r.left(), r.top() + y), memoria.dipinta,
                              QRect(0, y, r.width(), std::min(RigheFasciaBarre, a + 1 - y)));
    pittore.restore();
    return true;
}

static_assert(std::size(PartiBarreAFasce) == 7, "BarraFermaAFasce keeps one rectangle per part");
constexpr size_t SlotCursoreBarraFerma = 6;
static_assert(PartiBarreAFasce[SlotCursoreBarraFerma] == QStyle::SC_ScrollBarSlider);

namespace {

// The style a bar's parts are placed by: under this file's own, the style it paints with (the
// same places, and the same ones the paint asks for).
const QStyle& StilePostiBarraFerma(const QStyle& stile)
{
    const auto* proprio = dynamic_cast<const StileBarreAFasce*>(&stile);
    return proprio && proprio->baseStyle() ? *proprio->baseStyle() : stile;
}

} // namespace

bool BarraFermaAFasce::ridipingeSempre_ = false;

BarraFermaAFasce::BarraFermaAFasce(Qt::Orientation verso, QWidget* genitore)
    : QScrollBar(verso, genitore)
{
}

void BarraFermaAFasce::RidipingeSempre(bool si)
{
    ridipingeSempre_ = si;
}

namespace {

// The memory of a bar painted by this file's style.
MemoriaBarraAFasce* MemoriaBarraFerma(const QScrollBar& barra)
{
    auto* stile = dynamic_cast<StileBarreAFasce*>(barra.style());
    return stile ? stile->Trovata(&barra) : nullptr;
}

} // namespace

void BarraFermaAFasce::paintEvent(QPaintEvent* evento)
{
    if (MemoriaBarraAFasce* memoria = MemoriaBarraFerma(*this);
        memoria && DipingeCopiaBarre(*this, *evento, *memoria)) {
        // The places kept below are no longer those on the screen.
        valida_ = false;
        return;
    }
    QScrollBar::paintEvent(evento);
    initStyleOption(&dipinta_);
    const PostiBarre posti = PostiPartiBarre(StilePostiBarraFerma(*style()), dipinta_, this);
    std::copy(posti.begin() + 1, posti.end(), std::begin(parti_));
    valida_ = true;
}

void BarraFermaAFasce::sliderChange(SliderChange cambio)
{
    // A bar kept for copies knows where its slider goes without the style: only the slider's rows,
    // where it was and where it goes, repainted, and nothing while it stands on the same pixels.
    const MemoriaBarraAFasce* memoria = nullptr;
    int lasciate[2] = {}, prese[2] = {};
    if ((cambio == SliderValueChange || cambio == SliderRangeChange || cambio == SliderStepsChange) && !ridipingeSempre_
        && isVisible() && (memoria = MemoriaBarraFerma(*this))
        && RigheCursoreCopiaBarre(*this, *memoria, lasciate[0], lasciate[1], prese[0], prese[1])) {
        if (lasciate[0] != prese[0] || lasciate[1] != prese[1]) {
            QRegion righe(0, lasciate[0], width(), lasciate[1] + 1 - lasciate[0]);
            righe += QRect(0, prese[0], width(), prese[1] + 1 - prese[0]);
            update(righe);
        }
        return;
    }
    if (cambio == SliderValueChange && valida_ && !ridipingeSempre_ && isVisible()) {
        const QStyle* stile = style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(stile))
            stile = proxy->baseStyle();
        QStyleOptionSlider ora;
        initStyleOption(&ora);
        const bool soloCursore = stile && SoloCursoreCambiaBarreAFasce(*stile) && ora.orientation == Qt::Vertical
            && !style()->styleHint(QStyle::SH_ScrollBar_Transient, &ora, this) && StessaBarraBarreAFasce(dipinta_, ora);
        bool ferma = soloCursore, altreFerme = soloCursore;
        QRect cursore;
        const PostiBarre posti = soloCursore ? PostiPartiBarre(StilePostiBarraFerma(*style()), ora, this)
                                             : PostiBarre();
        for (size_t i = 0; soloCursore && i < std::size(PartiBarreAFasce); ++i) {
            const QRect r = posti[i + 1];
            ferma = ferma && r == parti_[i];
            if (PartiBarreAFasce[i] == QStyle::SC_ScrollBarSlider)
                cursore = r;
            else if (PartiBarreAFasce[i] != QStyle::SC_ScrollBarAddPage
                     && PartiBarreAFasce[i] != QStyle::SC_ScrollBarSubPage)
                altreFerme = altreFerme && r == parti_[i];
        }
        // The same pixels as painted last: nothing to paint.
        if (ferma)
            return;
        // Only the slider moved: only the rows it leaves and the rows it reaches change (its
        // outline may spill over its rectangle).
        if (altreFerme) {
            const QRect prima = parti_[SlotCursoreBarraFerma];
            QRegion righe;
            for (const QRect& c : {prima, cursore})
                righe += QRect(0, c.top() - MargineParteBarreAFasce, width(), c.height() + 2 * MargineParteBarreAFasce)
                    & rect();
            update(righe);
            return;
        }
    }
    QScrollBar::sliderChange(cambio);
}

void BarreAFasceFerme(QAbstractItemView* vista)
{
    if (!vista)
        return;
    auto* barra = new BarraFermaAFasce(Qt::Vertical);
    vista->setVerticalScrollBar(barra);
    // The scroll area carries its own links over to a new bar, not the view's (its slots are
    // protected: linked by name).
    QObject::connect(barra, SIGNAL(actionTriggered(int)), vista, SLOT(verticalScrollbarAction(int)));
    QObject::connect(barra, SIGNAL(valueChanged(int)), vista, SLOT(verticalScrollbarValueChanged(int)));
    BarreAFasce(vista);
}
