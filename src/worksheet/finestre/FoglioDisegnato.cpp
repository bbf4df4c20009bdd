#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FoglioDisegnatoImporti.h"
#include "worksheet/finestre/FoglioDisegnatoTesti.h"

#include "core/GlifiRaster.h"
#include "core/Grafica.h"
#include "core/Importi.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/LineeRette.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

QColor Colore(int indice)
{
    // The light grey band on a white sheet is the desktop's button face, as users know it.
    if (indice == 7 && ColoriFoglio[1][0] == 15)
        return QApplication::palette().color(QPalette::Button);
    return ColoreQB(indice);
}

QColor Foglio(int i, int j)
{
    return Colore(ColoriFoglio[i][j]);
}

QColor Testo(int i, int j)
{
    return Colore(ColoriTesto[i][j]);
}

// A row number's digits written into cifre, as QString::number writes them.
QStringView CifreFoglioDisegnato(int numero, std::array<char16_t, 12>& cifre)
{
    size_t i = cifre.size();
    unsigned int resto = numero < 0 ? 0u - static_cast<unsigned int>(numero) : static_cast<unsigned int>(numero);
    do {
        cifre[--i] = static_cast<char16_t>(u'0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    if (numero < 0)
        cifre[--i] = u'-';
    return QStringView(cifre.data() + i, static_cast<qsizetype>(cifre.size() - i));
}

// The pen of a colour and width, made again only when either changed: a pen made from a colour
// takes the heap twice, and the rows set one again and again.
void PennaFoglioDisegnato(QPen& penna, const QColor& colore, double larghezza = 1)
{
    if (penna.color() != colore || penna.widthF() != larghezza)
        penna = QPen(colore, larghezza);
}

// The glyphs' coverage and blended pixels, shared by every sheet of the program: a new window
// finds them already taken.
DisegnoGlifi& GlifiDeiFogli()
{
    static DisegnoGlifi glifi;
    return glifi;
}

// The rules and row frames as the rectangles of pixels the pen covers, learnt once for every
// sheet, filled straight into the window's image where the glyphs go.
void LineaDelFoglio(QPainter& p, const QPointF& a, const QPointF& b)
{
    static LineeRette linee;
    linee.Disegna(p, a, b, &GlifiDeiFogli());
}

// The pixels the raster engine fills for a rectangle painted without antialiasing: its edges
// rounded one by one.
QRect PixelRiempitiFoglio(const QRectF& r)
{
    int x1 = qRound(r.x()), y1 = qRound(r.y()), x2 = qRound(r.right()), y2 = qRound(r.bottom());
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

qsizetype FoglioDisegnato::GlifiDiretti()
{
    return GlifiDeiFogli().DisegnatiDiretti();
}

FoglioDisegnato::FoglioDisegnato(DatiFoglio& dati, MotoreComputo& motore, VistaFoglio& vista, QWidget* parent)
    : QWidget(parent)
    , dati_(dati)
    , motore_(motore)
    , vista_(vista)
    , disegno_(GlifiDeiFogli())
{
    setObjectName(QStringLiteral("picForm"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ux_ = TwipsInPixel(120);
    uy_ = ClasseSchermo == 2 ? 16 : 20;
    margine_ = ClasseSchermo > 0 && ClasseSchermo < 3 ? 3.6 : 4;
    const double S = LarghezzaTesto(QStringLiteral(" "), FontMappato(QStringLiteral("Courier New"), 10)) / 120.0;
    const double F = ClasseSchermo == 1 ? 6 : (ClasseSchermo >= 5 ? 10 : 8);
    const double K1 = ClasseSchermo == 1 ? 12.65 : 11;
    const double K2 = ClasseSchermo == 1 ? 14.5 : 11;
    colonne_ = ColonneFoglio(margine_, S, F, K1, K2, ClasseSchermo == 1);
    setMinimumWidth(LarghezzaFoglio());
    // A row lays a few bands at most (the cursor's, a block's, a negative quantity's): room for
    // them all from the start, none taken while painting.
    fasceRigo_.reserve(8);
}

const FoglioDisegnato::FontFoglio& FoglioDisegnato::FontNuovo(int chiave) const
{
    const size_t i = static_cast<size_t>(std::max(chiave, 0));
    if (i < fonts_.size() && fonts_[i])
        return *fonts_[i];
    if (i >= fonts_.size())
        fonts_.resize(i + 1);
    auto f = std::make_unique<FontFoglio>();
    f->font = FontMappato(QStringLiteral("Arial"), (chiave / 4) / 10.0, chiave & 2);
    f->font.setUnderline(chiave & 1);
    f->altezza = QFontMetricsF(f->font).height();
    f->semplice = DisposizionePerFont(f->font);
    fonts_[i] = std::move(f);
    return *fonts_[i];
}

const FoglioDisegnato::TestoFoglio& FoglioDisegnato::TestoPronto(int font, const QString& testo, int larghezza) const
{
    const ChiaveTesto chiave{font, larghezza, testo, TestiInPieno};
    auto it = testi_.find(chiave);
    if (it != testi_.end())
        return *it;
    // Content is the key, so nothing goes stale; the cache only has to stay bounded.
    if (testi_.size() > 20000)
        testi_.clear();
    const FontFoglio& f = Font(font);
    TestoFoglio t;
    // A text cut to its room ("…" at its end, where the font metrics cut it) is plain as well
    // when what is left is.
    const QString mostrato = larghezza > 0 ? QFontMetricsF(f.font).elidedText(testo, Qt::ElideRight, larghezza) : testo;
    if (larghezza > 0 && !TestiInPieno && f.semplice->Dispone(mostrato, t.corsa, t.larghezza)) {
        t.semplice = true;
        return *testi_.insert(chiave, t);
    }
    t.corsa = QGlyphRun();
    QStaticText& statico = t.statico.emplace(mostrato);
    statico.setTextFormat(Qt::PlainText);
    statico.setPerformanceHint(QStaticText::AggressiveCaching);
    statico.prepare(QTransform(), f.font);
    t.larghezza = statico.size().width();
    return *testi_.insert(chiave, t);
}

FoglioDisegnato::EsitoRapido FoglioDisegnato::DisponeRapido(const FontFoglio& f, QStringView testo, int larghezza) const
{
    const size_t n = static_cast<size_t>(testo.size());
    // The room may be another's after a text cut or placed by the longer way (their rooms are
    // swapped in): made again as large as the text.
    if (glifi_.size() < n || bordi_.size() <= n)
        StanzaTesto(n);
    if (!f.semplice->MisuraRapida(testo, glifi_.data(), bordi_.data()))
        return EsitoRapido::Rifiutato;
    disposti_ = n;
    return larghezza <= 0 || bordi_[n] < larghezza - 1 ? EsitoRapido::Disposto : EsitoRapido::DaTagliare;
}

bool FoglioDisegnato::DisponeTesto(const FontFoglio& f, QStringView testo, int larghezza) const
{
    const EsitoRapido esito = DisponeRapido(f, testo, larghezza);
    return esito == EsitoRapido::Disposto || DisponeSemplice(f, testo, larghezza, esito);
}

void FoglioDisegnato::StanzaTesto(size_t n) const
{
    if (glifi_.size() < n)
        glifi_.resize(n);
    if (bordi_.size() < n + 1)
        bordi_.resize(n + 1);
}

bool FoglioDisegnato::DisponeSemplice(const FontFoglio& f, QStringView testo, int larghezza, EsitoRapido rapido) const
{
    // A text the one pass measured is only to be cut; one it refused is measured the longer ways.
    if (rapido != EsitoRapido::DaTagliare) {
        if (f.semplice->Misura(testo, glifi_, bordi_)) {
            disposti_ = glifi_.size();
            if (larghezza <= 0 || bordi_[disposti_] < larghezza - 1)
                return true;
        } else if (misure_.Misura(*f.semplice, testo)) {
            if (larghezza <= 0 || misure_.bordi.back() < larghezza - 1) {
                glifi_.swap(misure_.glifi);
                bordi_.swap(misure_.bordi);
                disposti_ = glifi_.size();
                return true;
            }
        } else if (larghezza > 0 && f.semplice->MisuraInLarghezza(testo, larghezza, glifi_, bordi_, tagliato_)) {
            // Refused whole (a blank at its end, past what its room shows) but cut: the part
            // shown measured alone, "…" after it.
            disposti_ = glifi_.size();
            return true;
        } else {
            return false;
        }
    }
    // Cut where the font metrics cut it; what is left is placed as a whole text would be.
    if (!misure_.MisuraInLarghezza(*f.semplice, testo, larghezza))
        return false;
    glifi_.swap(misure_.glifi);
    bordi_.swap(misure_.bordi);
    disposti_ = glifi_.size();
    return true;
}

double FoglioDisegnato::Larghezza(int font, QStringView testo, bool* semplice) const
{
    if (semplice)
        *semplice = false;
    if (testo.isEmpty())
        return 0;
    const FontFoglio& f = Font(font);
    if (!TestiInPieno && DisponeTesto(f, testo, 0)) {
        if (semplice)
            *semplice = true;
        return bordi_[disposti_];
    }
    return TestoPronto(font, testo.toString()).larghezza;
}

QStringView FoglioDisegnato::TestoImporto(double importo, ImportoFoglioBuffer& buffer) const
{
    const ContestoCalcolo& ctx = motore_.ctx;
    return ImportoFoglio(importo, ctx.valuta, ctx.decimaliImporti, buffer);
}

double FoglioDisegnato::Scrive(QPainter& p, int font, QStringView testo, double x, int riga, double scarto, bool destra,
                               int larghezza) const
{
    if (testo.isEmpty())
        return 0;
    const FontFoglio& f = Font(font);
    // A plain text, whole or cut: placed from the type's glyphs straight from its characters.
    // Most texts (ASCII, every pair known) are measured here in one pass, without the longer
    // way's set-up.
    if (!TestiInPieno && DisponeTesto(f, testo, larghezza)) {
        ScriveDisposto(p, f, x, riga, scarto, destra);
        return bordi_[disposti_];
    }
    const double y = riga * uy_ + scarto * uy_ + (uy_ - f.altezza) / 2;
    const TestoFoglio& t = TestoPronto(font, testo.toString(), larghezza);
    const QPointF punto(destra ? x - t.larghezza : x, y);
    if (t.semplice) {
        const QList<quint32> indici = t.corsa.glyphIndexes();
        const QList<QPointF> posizioni = t.corsa.positions();
        const size_t n = static_cast<size_t>(std::min(indici.size(), posizioni.size()));
        if (glifi_.size() < n)
            glifi_.resize(n);
        if (bordi_.size() < n)
            bordi_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            glifi_[i] = indici[static_cast<qsizetype>(i)];
            bordi_[i] = posizioni[static_cast<qsizetype>(i)].x();
        }
        ScriveGlifi(p, f, punto, riga, n);
        return t.larghezza;
    }
    ScaricaGlifi(p);
    if (fontDipinto_ != font) {
        p.setFont(f.font);
        fontDipinto_ = font;
    }
    p.setPen(coloreTesto_);
    p.drawStaticText(punto, *t.statico);
    return t.larghezza;
}

void FoglioDisegnato::ScriveGlifi(QPainter& p, const FontFoglio& f, const QPointF& punto, int riga, size_t n) const
{
    if (!GlifiNellImmagine) {
        ScriveGlifiPittore(p, f, punto, n);
        return;
    }
    const double base = f.semplice->Base();
    // What the text stands on: the last band painted under its start on this row, else its
    // column's colour.
    const QColor* sfondo = punto.x() < X(colonne_[4]) && punto.x() >= X(margine_) ? &sfondiColonne_[0]
                                                                                  : &sfondiColonne_[1];
    if (riga == rigaFasce_)
        for (const FasciaRigo& b : fasceRigo_)
            if (punto.x() >= b.da && punto.x() < b.a)
                sfondo = &b.colore;
    const QRawFont* grezzo = &f.semplice->Grezzo();
    if (lottoQuanti_ > 0
        && (lottoFont_ != grezzo || !StessoColoreGlifi(lottoColore_, coloreTesto_)
            || !StessoColoreGlifi(lottoSfondo_, *sfondo)))
        ScaricaGlifi(p);
    if (lottoQuanti_ == 0) {
        lottoFont_ = grezzo;
        lottoColore_ = coloreTesto_;
        lottoSfondo_ = *sfondo;
        if (!imparato_)
            AnnotaLotto(f, *sfondo);
    }
    // Placed as the painter places a run drawn at punto. The room only grows: what lies past
    // the glyphs gathered is never read.
    const size_t gia = lottoQuanti_;
    if (gia + n > lottoGlifi_.size()) {
        lottoGlifi_.resize(std::max(gia + n, 2 * lottoGlifi_.size()));
        lottoPosizioni_.resize(lottoGlifi_.size());
    }
    lottoQuanti_ = gia + n;
    // Rooms apart and the point taken by value: the copy needs no overlap checks of its own
    // (the compiler still made them for the pointers alone, some twenty instructions a text).
    quint32* __restrict glifi = lottoGlifi_.data() + gia;
    QPointF* __restrict posizioni = lottoPosizioni_.data() + gia;
    const quint32* __restrict daGlifi = glifi_.data();
    const double* __restrict bordi = bordi_.data();
    const QPointF origine = punto;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC ivdep
#endif
    for (size_t i = 0; i < n; ++i) {
        glifi[i] = daGlifi[i];
        posizioni[i] = origine + QPointF(bordi[i], base);
    }
}

void FoglioDisegnato::ScriveGlifiPittore(QPainter& p, const FontFoglio& f, const QPointF& punto, size_t n) const
{
    const double base = f.semplice->Base();
    QList<QPointF> posizioni(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
        posizioni[static_cast<qsizetype>(i)] = QPointF(bordi_[i], base);
    QGlyphRun corsa;
    corsa.setRawFont(f.semplice->Grezzo());
    corsa.setGlyphIndexes(QList<quint32>(glifi_.begin(), glifi_.begin() + static_cast<std::ptrdiff_t>(n)));
    corsa.setPositions(posizioni);
    p.setPen(coloreTesto_);
    p.drawGlyphRun(punto, corsa);
}

void FoglioDisegnato::AnnotaLotto(const FontFoglio& f, const QColor& sfondo) const
{
    const auto visto = [&](const LottoVisto& l) {
        return l.font == &f && l.colore == coloreTesto_ && l.sfondo == sfondo;
    };
    if (std::none_of(lottiVisti_.begin(), lottiVisti_.end(), visto))
        lottiVisti_.push_back(LottoVisto{&f, coloreTesto_, sfondo});
}

void FoglioDisegnato::ScaricaGlifi(QPainter& p) const
{
    if (lottoQuanti_ == 0)
        return;
    disegno_.Disegna(p, *lottoFont_, lottoColore_, lottoGlifi_.data(), lottoPosizioni_.data(),
                     static_cast<qsizetype>(lottoQuanti_), lottoSfondo_);
    lottoQuanti_ = 0;
}

void FoglioDisegnato::ImparaTipi()
{
    imparaInAttesa_ = false;
    imparato_ = true;
    // The characters of the figures, most of a page never shown: each text's own pairs and
    // glyphs, read as they come, cost a page far more than these read once.
    const QStringView caratteri = u"0123456789.,-+%";
    // What every sheet of the program has learnt already.
    static std::vector<const DisposizioneSemplice*> coppieImparate;
    struct GlifiImparati {
        const DisposizioneSemplice* tipo;
        QRgb colore, sfondo;
    };
    static std::vector<GlifiImparati> glifiImparati;
    for (const LottoVisto& l : std::as_const(lottiVisti_)) {
        DisposizioneSemplice& d = *l.font->semplice;
        if (std::find(coppieImparate.begin(), coppieImparate.end(), &d) == coppieImparate.end()) {
            d.ImparaCoppie(caratteri);
            coppieImparate.push_back(&d);
        }
        const GlifiImparati chiave{&d, l.colore.rgba(), l.sfondo.isValid() ? l.sfondo.rgba() : 0};
        if (std::any_of(glifiImparati.begin(), glifiImparati.end(), [&](const GlifiImparati& g) {
                return g.tipo == chiave.tipo && g.colore == chiave.colore && g.sfondo == chiave.sfondo;
            }))
            continue;
        glifiImparati.push_back(chiave);
        QList<quint32> glifi = d.Grezzo().glyphIndexesForString(caratteri.toString());
        glifi.removeAll(0u);
        GlifiDeiFogli().ImparaGlifi(d.Grezzo(), glifi.constData(), glifi.size(), l.colore, l.sfondo);
    }
    lottiVisti_.clear();
}

void FoglioDisegnato::Linea(QPainter& p, const QPointF& a, const QPointF& b) const
{
    ScaricaGlifi(p);
    LineaDelFoglio(p, a, b);
}

int FoglioDisegnato::LarghezzaFoglio() const
{
    return static_cast<int>(std::ceil(X(colonne_[6])));
}

int FoglioDisegnato::RighePaginaPerAltezza() const
{
    return std::max(0, height() / uy_ - 1);
}

int FoglioDisegnato::RigaDelPunto(double y) const
{
    return static_cast<int>(std::floor(y / uy_));
}

double FoglioDisegnato::UnitaDelPunto(double x) const
{
    return x / ux_;
}

void FoglioDisegnato::ImpostaCaret(bool visibile, bool fase)
{
    if (caret_ == visibile && faseCaret_ == fase)
        return;
    caret_ = visibile;
    faseCaret_ = fase;
    const int riga = vista_.RigaSchermo;
    update(QRect(0, riga * uy_, width(), uy_));
}

void FoglioDisegnato::Fascia(QPainter& p, double x1, double x2, int riga, const QColor& colore, bool piena) const
{
    const double y1 = riga * uy_ + (piena ? 0 : 0.05 * uy_);
    const double y2 = riga * uy_ + (piena ? uy_ : 0.85 * uy_ + 0.1 * uy_);
    ScaricaGlifi(p);
    Riempie(p, QRectF(X(x1), y1, X(x2) - X(x1), y2 - y1), colore);
    if (riga != rigaFasce_) {
        fasceRigo_.clear();
        rigaFasce_ = riga;
    }
    fasceRigo_.push_back(FasciaRigo{X(x1), X(x2), colore});
}

bool FoglioDisegnato::RiempieDiretto(const QPainter& p) const
{
    return GlifiNellImmagine && !(p.renderHints() & QPainter::Antialiasing)
        && p.deviceTransform().type() <= QTransform::TxTranslate;
}

void FoglioDisegnato::Riempie(QPainter& p, const QRectF& r, const QColor& colore) const
{
    // Opaque: straight into the window's image, the very pixels the painter fills.
    if (RiempieDiretto(p)) {
        disegno_.Riempie(p, PixelRiempitiFoglio(r), colore);
        return;
    }
    p.fillRect(r, colore);
}

void FoglioDisegnato::RiempieFondo(QPainter& p, int fino) const
{
    fino = std::min(fino, height());
    if (fino <= fondoRiempito_)
        return;
    const double da = fondoRiempito_, alto = fino - fondoRiempito_;
    const double c4 = colonne_[4];
    // Margin, text and factor columns, quantity and amount columns.
    const QRectF colonne[] = {QRectF(0, da, X(margine_), alto), QRectF(X(margine_), da, X(c4) - X(margine_), alto),
                              QRectF(X(c4), da, width() - X(c4), alto)};
    const QColor colori[] = {sfondiColonne_[1], sfondiColonne_[0], sfondiColonne_[1]};
    fondoRiempito_ = fino;
    if (RiempieDiretto(p)) {
        QRect pixel[std::size(colonne)];
        for (size_t i = 0; i < std::size(colonne); ++i)
            pixel[i] = PixelRiempitiFoglio(colonne[i]);
        disegno_.RiempieFascia(p, pixel, colori, std::ssize(colonne));
        return;
    }
    for (size_t i = 0; i < std::size(colonne); ++i)
        p.fillRect(colonne[i], colori[i]);
}

void FoglioDisegnato::TestoDestra(QPainter& p, QStringView testo, double destra, int riga, double punti, double spazio,
                                  double scarto) const
{
    if (testo.isEmpty())
        return;
    // A number too wide for its column shrinks a point at a time until it fits.
    int font = ChiaveFont(punti, true);
    if (spazio > 0) {
        bool semplice = false;
        double larghezza = Larghezza(font, testo, &semplice);
        while (punti > 4 && larghezza > X(spazio)) {
            punti -= 1;
            font = ChiaveFont(punti, true);
            larghezza = Larghezza(font, testo, &semplice);
        }
        // Measured in its type already: written as measured.
        if (semplice) {
            ScriveDisposto(p, Font(font), X(destra), riga, scarto, true);
            return;
        }
    }
    Scrive(p, font, testo, X(destra), riga, scarto, true);
}

void FoglioDisegnato::DisegnaRigoCodice(QPainter& p, int riga, const RigoFoglio& rigo, bool cursore,
                                        bool selezionato) const
{
    const TabellaVoci& voci = motore_.voci;
    const QStringView numero = VistaSenzaSpazi(rigo.Cella(0).left(5));
    const int voce = numero.toInt() - dati_.ScartoNumerazione();
    const bool valida = voce >= 1 && voce < voci.Righe();
    const double c4 = colonne_[4], c6 = colonne_[6];

    // Bands: the article's own colour, the block's, or the cursor's over the whole line.
    if (cursore) {
        Fascia(p, 0, c6, riga, ColoreFoglio(3, 0));
    } else if (selezionato) {
        Fascia(p, 0, c4, riga, ColoreFoglio(5, 0), true);
        Fascia(p, c4, c6, riga, ColoreFoglio(6, 0));
    } else {
        Fascia(p, 0, c6, riga, ColoreFoglio(6, 0));
    }

    // Item number in the margin, "^" when the item carries a note.
    coloreTesto_ = selezionato ? ColoreFoglio(5, 1) : ColoreTesto(2, 1);
    // The blanks that pad the number show nothing: without a mark after them it is written
    // alone (a plain text, laid out from the type's glyphs).
    // The item's cells read as views into its row, every value waiting for the row written
    // first (by the first view), so that no later read moves them.
    const QStringView margine = valida ? MargineCodiceFoglio(numero, voci.VistaCella(voce, ColNota), testoCodice_)
                                       : numero;
    Scrive(p, ChiaveFont(8, true), margine, X(0.07), riga, 0.07);

    double x = X(InizioTesto);
    if (valida) {
        const QStringView np = VistaSenzaSpazi(voci.VistaCella(voce, ColNuovoPrezzo));
        const QStringView ar = voci.VistaCella(voce, ColArticolo);
        const QStringView ta = voci.VistaCella(voce, ColTariffa);
        coloreTesto_ = cursore ? ColoreFoglio(3, 1) : (selezionato ? ColoreFoglio(5, 1) : ColoreFoglio(2, 1));
        const int grande = ChiaveFont(ta.isEmpty() ? 8 : 9, true);
        x += Scrive(p, grande, np.isEmpty() ? ar : np, x, riga, ta.isEmpty() ? 0.1 : 0);
        // The article after a new price's code, then the price list, in small type.
        testoCodice_.resize(0);
        if (!np.isEmpty()) {
            testoCodice_.append(QLatin1Char(' '));
            testoCodice_.append(ar);
        }
        testoCodice_.append(QLatin1Char(' '));
        if (ta != QLatin1String("CorpiDopera"))
            testoCodice_.append(ta);
        const int fontPiccolo = ChiaveFont(ClasseSchermo == 1 ? 5 : (ClasseSchermo >= 5 ? 7 : 6), false);
        x += Scrive(p, fontPiccolo, testoCodice_, x, riga, 0.1) + X(0.1);

        // The article's short text in what room is left before the figures.
        coloreTesto_ = cursore ? ColoreFoglio(3, 1) : (selezionato ? ColoreFoglio(5, 1) : ColoreFoglio(1, 1));
        const int spazio = static_cast<int>(X(c4) - x - X(0.16));
        if (spazio > 0)
            Scrive(p, ChiaveFont(8, false), VistaTestoArticolo(voce, spazio), x + X(0.08), riga, 0.07, false, spazio);

        // Quantity and amount of the article (none for a "%%" article).
        if (voci.VistaCella(voce, ColUnita) != QLatin1String("%%")) {
            coloreTesto_ = ColoreTesto(2, 1);
            TestoDestra(p, voci.VistaCella(voce, ColQuantita), colonne_[5] - 0.05, riga, 8,
                        colonne_[5] - colonne_[4] - 0.2, 0.07);
            double importo = NumeroCella(voci.VistaCella(voce, ColImporto));
            const int n = voce;
            CalcolaImportoComputo(importo, genere_, n, n);
            importo += ImportoExtra(n, -1);
            ImportoFoglioBuffer buffer;
            TestoDestra(p, TestoImporto(importo, buffer), colonne_[6] - 0.05, riga, 8, colonne_[6] - colonne_[5] - 0.2,
                        0.07);
        } else {
            Fascia(p, c4, c6, riga, ColoreTesto(1, 0));
        }
    }

    // The frame of the code row.
    p.setPen(pennaTesto_);
    const double y1 = riga * uy_, y2 = (riga + 1) * uy_ - 1;
    Linea(p, QPointF(0, y1), QPointF(X(c6), y1));
    Linea(p, QPointF(0, y2), QPointF(X(c6), y2));
}

void FoglioDisegnato::DisegnaNumeri(QPainter& p, int riga, const RigoFoglio& rigo) const
{
    if (rigo.Cella(1).isEmpty() || rigo.Tipo() == TipoRigo::ArticoloRiferimento)
        return;
    const double scarto = ClasseSchermo == 1 ? 0.05 : (ClasseSchermo == 5 ? 0 : 0.1);
    TestoDestra(p, rigo.Cella(2), colonne_[1] - 0.2, riga, 8, 0, scarto + 0.06);
    for (int j = 3; j <= 5; ++j) {
        QStringView c = rigo.Cella(j);
        if (c.isEmpty() || (j == 5 && c == QLatin1String("Acorpo")))
            continue;
        if (j == 5 && c == QLatin1String("%%"))
            c = u"%";
        if (std::find(c.begin(), c.end(), QLatin1Char('+')) != c.end()) {
            // A semisum: the sum underlined, a small "2" under it.
            if (c.endsWith(QLatin1Char('+')))
                c.chop(1);
            const int sotto = ChiaveFont(ClasseSchermo == 1 || ClasseSchermo == 2 ? 6 : 7, true, true);
            const double larghezza = Scrive(p, sotto, c, X(colonne_[j - 1] - 0.2), riga, -0.2, true);
            const int due = ChiaveFont(5, false);
            const QStringView cifra = u"2";
            Scrive(p, due, cifra, X(colonne_[j - 1] - 0.2) - larghezza / 2 - Larghezza(due, cifra) / 2, riga, 0.18);
            continue;
        }
        TestoDestra(p, c, colonne_[j - 1] - 0.2, riga, 8, 0, scarto);
    }
}

void FoglioDisegnato::DisegnaQuantita(QPainter& p, int riga, const RigoFoglio& rigo, int r, int articolo) const
{
    const int ultimo = NumeroRighi(dati_, dati_.CapitoloAttivo) - 1;
    int numero = r;
    if (rigo.Tipo() == TipoRigo::PrezzoCorpo || rigo.Tipo() == TipoRigo::ArticoloRiferimento || articolo == 0
        || rigo.Cella(1).isEmpty())
        numero = 0;
    if (r == ultimo)
        numero = -1;
    coloreTesto_ = ColoreTesto(1, 1);
    std::array<char16_t, 12> cifre{};
    const QStringView margine = numero == -1 ? QStringView(u"Fine")
                                             : (numero == 0 ? QStringView() : CifreFoglioDisegnato(numero, cifre));
    Scrive(p, ChiaveFont(8, false), margine, X(0.2), riga, 0.05);

    const QStringView cella = rigo.Cella(7);
    if (cella.isEmpty())
        return;
    coloreTesto_ = ColoreFoglio(1, 1);
    QStringView quantita = cella;
    if (quantita.startsWith(QLatin1Char('-'))) {
        quantita = quantita.mid(1);
        Fascia(p, colonne_[4], colonne_[6], riga, ColoreTesto(3, 0));
        coloreTesto_ = ColoreTesto(3, 1);
    }
    TestoDestra(p, quantita, colonne_[5] - 0.05, riga, 8, colonne_[5] - colonne_[4] - 0.2, 0.05);

    // The row's amount: its quantity at the article's price.
    const TabellaVoci& voci = motore_.voci;
    const double q = NumeroCella(cella);
    if (q == 0 || articolo < 1 || articolo >= voci.Righe())
        return;
    // The article's price, or its amount for a "%%" article, read once a paint for its rows.
    if (articoloLetto_ != articolo) {
        articoloLetto_ = articolo;
        percentualeLetta_ = voci.VistaCella(articolo, ColUnita) == QLatin1String("%%");
        valoreLetto_ = NumeroCella(voci.VistaCella(articolo, percentualeLetta_ ? ColImporto : ColPrezzo));
    }
    double importo = percentualeLetta_ ? valoreLetto_ : q * valoreLetto_;
    CalcolaImportoComputo(importo, genere_, articolo, articolo);
    ImportoFoglioBuffer buffer;
    QStringView testo = TestoImporto(importo, buffer);
    if (testo.startsWith(QLatin1Char('-')))
        testo = testo.mid(1);
    TestoDestra(p, testo, colonne_[6] - 0.05, riga, 8, colonne_[6] - colonne_[5] - 0.2, 0.05);
}

void FoglioDisegnato::DisegnaRigo(QPainter& p, int riga, int r, int articolo, bool cursore, bool selezionato) const
{
    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    const RigoFoglio& rigo = g->at(r);
    if (rigo.Tipo() == TipoRigo::Codice) {
        DisegnaRigoCodice(p, riga, rigo, cursore, selezionato);
        return;
    }
    const QStringView c0 = rigo.Cella(0);
    const bool segnato = SegnatoFoglio(c0);
    if (selezionato) {
        Fascia(p, 0, colonne_[4], riga, ColoreFoglio(5, 0), true);
        coloreTesto_ = ColoreFoglio(5, 1);
    } else if (cursore) {
        // The cursor band ends where the equal parts begin.
        const QStringView parti = rigo.Cella(2);
        const double larghezzaParti = parti.isEmpty() ? 0 : Larghezza(ChiaveFont(8, true), parti) / ux_;
        const double x2 = rigo.Tipo() == TipoRigo::Riferimento
            ? 33
            : 38 - larghezzaParti + InizioTesto + 0.3 - (parti.isEmpty() ? 0 : 1);
        Fascia(p, margine_, x2, riga, segnato ? ColoreFoglio(3, 0) : ColoreFoglio(4, 0));
        coloreTesto_ = segnato ? ColoreFoglio(3, 1) : ColoreFoglio(4, 1);
    } else {
        coloreTesto_ = ColoreFoglio(1, 1);
    }
    const double scarto = rigo.Tipo() == TipoRigo::Riferimento || rigo.Tipo() == TipoRigo::ArticoloRiferimento ? 0.05
                                                                                                               : 0;
    // A measurement or comment without marks is shown as it stands, straight from the row.
    const bool comeSta = !segnato && (rigo.Tipo() == TipoRigo::MisuraOCommento || rigo.Tipo() == TipoRigo::Medie);
    const QString mostrato = comeSta ? QString() : TestoMostrato(rigo);
    const QStringView testo = comeSta ? c0 : QStringView(mostrato);
    const double x = X(InizioTesto);
    switch (rigo.Tipo()) {
    case TipoRigo::Riferimento:
    case TipoRigo::PrezzoCorpo: {
        // The label in bold, the rest in regular type.
        const qsizetype taglio = rigo.Tipo() == TipoRigo::PrezzoCorpo ? 61 : DueBianchiFoglio(testo, 7);
        const QStringView capo = taglio > 0 ? testo.left(taglio) : testo;
        const QStringView resto = taglio > 0 ? testo.mid(taglio) : QStringView();
        const double larghezzaCapo = Scrive(p, ChiaveFont(8, true), capo, x, riga, scarto);
        Scrive(p, ChiaveFont(8, false), resto, x + larghezzaCapo, riga, scarto);
        break;
    }
    case TipoRigo::Medie:
        Scrive(p, ChiaveFont(8, true), testo.left(8), x, riga);
        Scrive(p, ChiaveFont(8, false), testo.mid(8), X(11), riga);
        break;
    case TipoRigo::ArticoloRiferimento: Scrive(p, ChiaveFont(8, true), testo, x, riga, scarto); break;
    default: Scrive(p, ChiaveFont(9, false), testo, x, riga); break;
    }
    if (!selezionato)
        coloreTesto_ = ColoreFoglio(1, 1);
    DisegnaNumeri(p, riga, rigo);
    DisegnaQuantita(p, riga, rigo, r, articolo);

    // A line closes the rows that carry a quantity.
    if (LineeSeparazione != 0 && articolo != 0 && !rigo.Cella(7).isEmpty()) {
        p.setPen(pennaFoglio_);
        const double yl = (riga + 1) * uy_ - 1;
        Linea(p, QPointF(X(margine_), yl), QPointF(X(colonne_[6]), yl));
    }
}

void FoglioDisegnato::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    fontDipinto_ = -1;
    // A page's region is the one rectangle of the sheet: prepared without region arithmetic.
    const QRegion& regione = evento->region();
    if (regione.rectCount() == 1)
        disegno_.Prepara(p, regione.boundingRect());
    else
        disegno_.Prepara(p, regione);
    rigaFasce_ = -1;
    // The sheet's colours, read once a paint: its rows ask them again and again.
    for (size_t i = 0; i < coloriFoglio_.size(); ++i)
        for (size_t j = 0; j < 2; ++j)
            coloriFoglio_[i][j] = Foglio(static_cast<int>(i), static_cast<int>(j));
    for (size_t i = 0; i < coloriTesto_.size(); ++i)
        for (size_t j = 0; j < 2; ++j)
            coloriTesto_[i][j] = Testo(static_cast<int>(i), static_cast<int>(j));
    const double c6 = colonne_[6];
    sfondiColonne_ = {ColoreFoglio(1, 0), ColoreTesto(1, 0)};
    PennaFoglioDisegnato(pennaFoglio_, ColoreFoglio(1, 1));
    PennaFoglioDisegnato(pennaTesto_, ColoreTesto(1, 1));
    PennaFoglioDisegnato(pennaColonne_, ColoreTesto(1, 1), 2);
    // The columns' grounds are laid a band at a time, one row ahead of the row being drawn: a
    // row's bands and texts then find its pixels still in the processor's cache (the whole
    // ground first made the texts wait on memory). A row's texts reach a few pixels into the
    // next row's band, never further, so that band is laid before them, as it was before.
    fondoRiempito_ = 0;
    if (FondoInUnaVolta)
        RiempieFondo(p, height());

    const GrigliaCapitolo* g = GrigliaDelCapitolo(dati_, dati_.CapitoloAttivo);
    if (g && g->size() > 1) {
        genere_ = GenereComputoCorrente();
        articoloLetto_ = -1;
        const int ultimo = static_cast<int>(g->size()) - 1;
        // The rows on the page carry the quantities of the article whose code row is above them.
        StatoDelComputo stato(motore_.ctx, dati_);
        int articolo = motore_.ArticoloDelRigo(dati_.CapitoloAttivo, vista_.PrimoRigoVisibile);
        const int righe = RighePaginaPerAltezza();
        for (int riga = 0, r = vista_.PrimoRigoVisibile; riga <= righe && r <= ultimo; ++riga, ++r) {
            const RigoFoglio& rigo = g->at(r);
            if (rigo.Tipo() == TipoRigo::Codice)
                articolo = VistaSenzaSpazi(rigo.Cella(0).left(5)).toInt() - dati_.ScartoNumerazione();
            const bool selezionato = vista_.NelBlocco(r);
            RiempieFondo(p, (riga + 2) * uy_);
            DisegnaRigo(p, riga, r, articolo, r == vista_.RgAttivo && !selezionato, selezionato);
        }
    }
    RiempieFondo(p, height());

    ScaricaGlifi(p);
    // Column rules and the three thin rules of margin, quantity and amount.
    p.setPen(pennaFoglio_);
    for (int j = 1; j <= 3; ++j)
        LineaDelFoglio(p, QPointF(X(colonne_[j]), 0), QPointF(X(colonne_[j]), height()));
    p.setPen(pennaColonne_);
    for (double x : {margine_, colonne_[4], colonne_[5]})
        LineaDelFoglio(p, QPointF(X(x), 0), QPointF(X(x), height()));
    LineaDelFoglio(p, QPointF(X(c6) - 1, 0), QPointF(X(c6) - 1, height()));

    // The caret: not on marked rows nor while a block is marked, blinking between two colours.
    if (caret_ && !vista_.BloccoSelezionato() && vista_.RigaSchermo >= 0
        && vista_.RigaSchermo <= RighePaginaPerAltezza() && g && vista_.RgAttivo < g->size()) {
        const QStringView c0 = g->at(vista_.RgAttivo).Cella(0);
        if (!SegnatoFoglio(c0)) {
            const double x = X(ColonnaCursore <= 0 ? InizioTesto : ColonnaCursore);
            const double y = vista_.RigaSchermo * uy_;
            PennaFoglioDisegnato(pennaCaret_, faseCaret_ ? ColoreFoglio(4, 0) : ColoreFoglio(4, 1), 2);
            p.setPen(pennaCaret_);
            p.drawLine(QPointF(x, y + 0.05 * uy_), QPointF(x, y + 0.85 * uy_));
        }
    }
    if (!imparato_ && !imparaInAttesa_ && !lottiVisti_.empty()) {
        imparaInAttesa_ = true;
        QTimer::singleShot(0, this, &FoglioDisegnato::ImparaTipi);
    }
}

void FoglioDisegnato::keyPressEvent(QKeyEvent* evento)
{
    emit TastoPremuto(evento);
}

void FoglioDisegnato::wheelEvent(QWheelEvent* evento)
{
    const int passi = evento->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(passi); ++i)
        emit RotellaGirata(passi > 0 ? 1 : -1);
    evento->accept();
}

void FoglioDisegnato::mousePressEvent(QMouseEvent* evento)
{
    setFocus(Qt::MouseFocusReason);
    emit Cliccato(evento);
}

void FoglioDisegnato::mouseMoveEvent(QMouseEvent* evento)
{
    emit Trascinato(evento);
}

void FoglioDisegnato::mouseReleaseEvent(QMouseEvent* evento)
{
    emit Rilasciato(evento);
}
