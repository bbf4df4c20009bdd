/*
 * Draws glyphs and fills rectangles by writing straight into the pixels of the image a QPainter
 * paints on, and hands over to the painter whatever it cannot reproduce. Prepara comes first: it
 * records the image, the whole-pixel offset and the clip, which Disegna and Riempie then use.
 * Glyph coverages are learnt once by having the engine draw them, kept in shared pools, and
 * blended in advance for a colour over an opaque background. Before a type and colour are blended
 * on a kind of device, one glyph is drawn both ways and compared. The pools refer to one another
 * by index, so they are emptied together.
 */
#include "core/GlifiRaster.h"

#include "core/GlifiRasterFusione.h"
#include "core/Processore.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRgba64>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The engine's own drawing of glyphs in opaque white on a transparent image: each pixel's alpha
// is the glyph's coverage there.
QImage CoperturaDalMotoreGlifi(const QRawFont& font, const QList<quint32>& glifi, const QList<QPointF>& posizioni,
                               QSize dimensione)
{
    QImage prova(dimensione, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; the alphas mean coverage only over a fully transparent
    // start.
    prova.fill(0);
    QPainter q(&prova);
    q.setPen(QColor(255, 255, 255));
    QGlyphRun corsa;
    corsa.setRawFont(font);
    corsa.setGlyphIndexes(glifi);
    corsa.setPositions(posizioni);
    q.drawGlyphRun(QPointF(), corsa);
    q.end();
    return prova;
}

// One glyph whose coverage's top left pixel is (sinistra, cima), blended within each clip
// rectangle as soon as it is placed: the glyphs of a call are blended in their order.
void FondeGlifoNeiRettangoli(uchar* bit, qsizetype perRiga, const QList<QRect>& rettangoli, int sinistra, int cima,
                             int larghezza, int altezza, size_t passo, const uint8_t* copertura, const quint32* fuso,
                             const ColoreFusioneGlifi& f, bool larghe)
{
    for (const QRect& rettangolo : rettangoli) {
        DisegnoGlifi::RigheGlifo r;
        r.sinistra = sinistra;
        // Both edges are inclusive: a glyph at column 10, 5 wide, covers 10 to 14, and a clip
        // ending at 12 gives a = 12. The unclipped left and top stay in r because the coverage is
        // indexed from them.
        r.da = std::max(sinistra, rettangolo.left());
        r.a = std::min(sinistra + larghezza - 1, rettangolo.right());
        r.cima = cima;
        r.sopra = std::max(cima, rettangolo.top());
        r.sotto = std::min(cima + altezza - 1, rettangolo.bottom());
        if (r.da > r.a || r.sopra > r.sotto)
            continue;
        r.passo = passo;
        r.copertura = copertura;
        r.fuso = fuso;
#if defined(VELMIRAN_GLIFI_AVX2)
        if (larghe) {
            FondeGlifiAvx2(bit, perRiga, r, rettangolo.right(), f.colore, f.sfondo);
            continue;
        }
#else
        Q_UNUSED(larghe);
#endif
        for (int yy = r.sopra; yy <= r.sotto; ++yy) {
            // Coverage and blended pixels share one row step, margins included, so one offset
            // serves both.
            const size_t scarto = size_t(yy - r.cima) * r.passo;
            FondeRigaGlifi(reinterpret_cast<quint32*>(bit + yy * perRiga), r.copertura + scarto,
                           r.fuso ? r.fuso + scarto : nullptr, r.sinistra, r.da, r.a, rettangolo.right(), f);
        }
    }
}

// The shared data a raw font holds. Callers hand the same type again and again (copies of one
// raw font): two that share it are the same type, told without the library's comparison, an
// outside call made for each type kept until the one asked for.
const void* DatiFontGlifiRaster(const QRawFont& font)
{
    // The copy below reads the object as one pointer; should QRawFont ever hold more, this stops
    // the build.
    static_assert(sizeof(QRawFont) == sizeof(void*), "a raw font holds its shared data alone");
    const void* dati = nullptr;
    // The address serves for comparison alone; nothing is read through it here.
    std::memcpy(&dati, reinterpret_cast<const unsigned char*>(&font), sizeof dati);
    return dati;
}

} // namespace

// Shared by all objects of the class. It narrows the processor test and does not replace it: wide
// instructions run when HaAvx2() agrees as well.
bool DisegnoGlifi::istruzioniLarghe_ = true;

void DisegnoGlifi::UsaIstruzioniLarghe(bool si)
{
    istruzioniLarghe_ = si;
}

// The two images may have different row lengths, so each side advances by its own step and the
// bytes past byte in a row are left alone.
void DisegnoGlifi::CopiaRighe(uchar* a, qsizetype perRigaA, const uchar* da, qsizetype perRigaDa, size_t byte,
                              int righe)
{
#if defined(VELMIRAN_GLIFI_AVX2)
    if (byte >= 32 && HaAvx2() && istruzioniLarghe_) {
        CopiaRigheAvx2Glifi(a, perRigaA, da, perRigaDa, byte, righe);
        return;
    }
#endif
    for (int y = 0; y < righe; ++y, a += perRigaA, da += perRigaDa)
        std::memcpy(a, da, byte);
}

// Comparing addresses is sound because fonts_ holds a copy of each type: its shared data stays
// alive, so the address cannot pass to another type while the entry exists. The index holds until
// IndiceFontNuovo starts the list over.
int DisegnoGlifi::IndiceFont(const QRawFont& font)
{
    // A page changes type from text to text among a few: the last one first, then the one that
    // shares the font's data (no two kept types are equal, so it is the one the comparison finds).
    const void* dati = DatiFontGlifiRaster(font);
    // The size test covers a list emptied since the last index was noted.
    if (ultimoFont_ < fonts_.size() && DatiFontGlifiRaster(fonts_[ultimoFont_].font) == dati)
        return static_cast<int>(ultimoFont_);
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (DatiFontGlifiRaster(fonts_[i].font) == dati) {
            ultimoFont_ = i;
            return static_cast<int>(i);
        }
    return IndiceFontNuovo(font);
}

// The same type can be loaded twice and have separate data, so the library's own comparison is
// tried before a type is added.
int DisegnoGlifi::IndiceFontNuovo(const QRawFont& font)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].font == font) {
            ultimoFont_ = i;
            return static_cast<int>(i);
        }
    // Types come and go with the widget's font: a few are kept, then all start over.
    if (fonts_.size() >= 8) {
        // These go together: entries of a type number the coverages, coverages give offsets into
        // pixel_, and checks and last-ready entries hold type numbers. One list left behind would
        // point into refilled ones. References into them held by a caller end here too.
        fonts_.clear();
        coperture_.clear();
        pixel_.clear();
        gruppiFusi_.clear();
        fusi_.clear();
        blocchiFusi_.clear();
        verifiche_.clear();
        ultimiPronti_ = {};
    }
    FontGlifi f;
    f.font = font;
    fonts_.push_back(std::move(f));
    ultimoFont_ = fonts_.size() - 1;
    return static_cast<int>(ultimoFont_);
}

// Fills passo and classe for the 64 positions. If the engine told only quarters of a pixel apart,
// positions 16 to 31 would all have passo 16 and classe 1, and classi would end at 4, so a glyph
// would need four coverages and not 64.
void DisegnoGlifi::PreparaFont(FontGlifi& f)
{
    // Set before anything can fail: a type with none of the sample glyphs is not tried again, and
    // with usabile still false its text goes to the painter.
    f.pronto = true;
    // Which positions within the pixel the engine draws alike: a few glyphs with curves and
    // slants drawn at each 64th of a pixel; equal neighbours share one coverage.
    const QList<quint32> campione = f.font.glyphIndexesForString(QStringLiteral("o1Aw%"));
    QList<quint32> glifi;
    for (const quint32 g : campione)
        if (g != 0)
            glifi.append(g);
    if (glifi.isEmpty())
        return;
    // Widest character plus type size plus spare pixels, so that neighbouring samples stay apart;
    // the extra height leaves room above and below the line.
    const int passo = static_cast<int>(std::ceil(f.font.maxCharWidth() + f.font.pixelSize())) + 16;
    const int alto = static_cast<int>(std::ceil(f.font.ascent() + f.font.descent())) + 32;
    QByteArray precedente;
    for (int frazione = 0; frazione < 64; ++frazione) {
        QList<QPointF> posizioni;
        // Each sample stands at a whole pixel plus the same fraction, so one image tests that
        // fraction on all of them. 64ths are exact in floating point and add no rounding of their
        // own.
        for (qsizetype i = 0; i < glifi.size(); ++i)
            posizioni.append(QPointF(8 + passo * i + frazione / 64.0, 16 + std::ceil(f.font.ascent())));
        const QImage prova =
            CoperturaDalMotoreGlifi(f.font, glifi, posizioni, QSize(passo * static_cast<int>(glifi.size()) + 16, alto));
        // A copy of all the image's bytes, since prova ends with this turn and the next one
        // compares against it.
        const QByteArray firma(reinterpret_cast<const char*>(prova.constBits()), prova.sizeInBytes());
        const bool uguale = frazione > 0 && firma == precedente;
        // An equal position takes over its neighbour's value, so the whole run points back to its
        // first member.
        f.passo[static_cast<size_t>(frazione)] =
            static_cast<uint8_t>(uguale ? f.passo[static_cast<size_t>(frazione - 1)] : frazione);
        if (frazione > 0 && !uguale)
            ++f.classi;
        f.classe[static_cast<size_t>(frazione)] = static_cast<uint8_t>(f.classi - 1);
        precedente = firma;
    }
    // Reached once the whole table is filled; the drawing methods look at this before they use
    // passo and classe.
    f.usabile = true;
}

// True means that this call did the preparing; an invalid type or one already prepared gives
// false.
bool DisegnoGlifi::Impara(const QRawFont& font)
{
    if (!font.isValid())
        return false;
    FontGlifi& f = fonts_[static_cast<size_t>(IndiceFont(font))];
    if (f.pronto)
        return false;
    PreparaFont(f);
    return true;
}

// Does ahead of time what the first drawing would otherwise do glyph by glyph: coverages for each
// distinct position and, over an opaque background, their blended pixels.
void DisegnoGlifi::ImparaGlifi(const QRawFont& font, const quint32* glifi, qsizetype n, const QColor& colore,
                               const QColor& sfondo)
{
    if (!font.isValid() || n <= 0)
        return;
    const int indice = IndiceFont(font);
    if (!fonts_[static_cast<size_t>(indice)].pronto)
        PreparaFont(fonts_[static_cast<size_t>(indice)]);
    if (!fonts_[static_cast<size_t>(indice)].usabile)
        return;
    // The blended pixels as Disegna asks for them: the colour premultiplied, an opaque
    // background.
    const bool conFondo = colore.isValid() && sfondo.isValid() && sfondo.alpha() == 255;
    // The pointer holds through the loop, because Copertura and Fuso add coverages and pixels but
    // no colour groups.
    GlifiFusi* fusi = conFondo ? &Fusi(qPremultiply(colore.rgba()), sfondo.rgba()) : nullptr;
    for (qsizetype i = 0; i < n; ++i)
        for (int frazione = 0; frazione < 64; ++frazione) {
            // One position of each kind the type tells apart (the first of its run).
            FontGlifi& f = fonts_[static_cast<size_t>(indice)];
            // With four classes this leaves four positions a glyph out of 64; the others would
            // find the same entry.
            if (frazione > 0 && f.classe[static_cast<size_t>(frazione)] == f.classe[static_cast<size_t>(frazione - 1)])
                continue;
            const CoperturaGlifo* c = Copertura(f, glifi[i], frazione);
            // The coverage is passed on by its number: the pointer c may not outlast the next
            // glyph, when coperture_ can grow and move.
            if (c && c->valida && fusi)
                Fuso(*fusi, static_cast<size_t>(c - coperture_.data()));
        }
}

// Finds the coverage of a glyph at a position, or makes it. The table has one entry per glyph and
// class: glyph 36 with four classes and class 1 is entry 36 * 4 + 1 = 145. The pointer returned is
// good until another coverage is added.
const DisegnoGlifi::CoperturaGlifo* DisegnoGlifi::Copertura(FontGlifi& f, quint32 glifo, int frazione)
{
    // Bounds the table; null makes DisegnaDa leave the glyph to the painter.
    if (glifo >= 65536)
        return nullptr;
    const size_t chiave = size_t(glifo) * f.classi + f.classe[static_cast<size_t>(frazione)];
    // Drawn at the first position of its run, so the coverage does not depend on which position
    // was asked for first.
    frazione = f.passo[static_cast<size_t>(frazione)];
    // Doubling spares repeated growth, and the cap is the full table; the key itself fits under it
    // since the glyph is below 65536.
    if (chiave >= f.voci.size())
        f.voci.resize(std::max(chiave + 1, std::min(f.voci.size() * 2, size_t(65536) * f.classi)));
    // Entries hold the coverage's number plus one, zero meaning not made yet.
    if (f.voci[chiave].copertura != 0)
        return &coperture_[f.voci[chiave].copertura - 1];
    // The glyph drawn alone by the engine well inside an image of its own, at this position
    // within the pixel: where its coverage lies from the pixel the engine places it on.
    const QRectF contorno = f.font.boundingRect(glifo);
    const int margine = 8 + static_cast<int>(std::ceil(f.font.pixelSize() / 2));
    // The origin is set so that the outline's left edge falls margine pixels in: with a left edge
    // of -1.5 the floor is -2 and x0 is margine + 2.
    const int x0 = margine - static_cast<int>(std::floor(contorno.left()));
    const int y0 = margine - static_cast<int>(std::floor(contorno.top()));
    const QSize dimensione(static_cast<int>(std::ceil(contorno.width())) + 2 * margine + 2,
                           static_cast<int>(std::ceil(contorno.height())) + 2 * margine + 2);
    CoperturaGlifo c;
    // Larger glyphs keep valida false, which sends them to the painter.
    if (dimensione.width() < 4096 && dimensione.height() < 4096) {
        const QImage prova = CoperturaDalMotoreGlifi(f.font, {glifo}, {QPointF(x0 + frazione / 64.0, y0)}, dimensione);
        // A row's alphas gathered at once tell an empty row; only a row with ink is searched
        // from its ends.
        const int larghezza = prova.width(), altezza = prova.height();
        int sinistra = larghezza, destra = -1, sopra = altezza, sotto = -1;
        for (int y = 0; y < altezza; ++y) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(prova.constScanLine(y));
            // Alpha is the top byte of a QRgb, so one OR over the row shows whether any pixel has
            // ink.
            QRgb tutti = 0;
            for (int x = 0; x < larghezza; ++x)
                tutti |= riga[x] & 0xFF000000u;
            if (tutti == 0)
                continue;
            int da = 0, a = larghezza - 1;
            // No end test is needed: the row is known to hold a pixel with alpha, and both
            // searches stop there at the latest.
            while (qAlpha(riga[da]) == 0)
                ++da;
            while (qAlpha(riga[a]) == 0)
                --a;
            sinistra = std::min(sinistra, da);
            destra = std::max(destra, a);
            sopra = std::min(sopra, y);
            sotto = std::max(sotto, y);
        }
        // Coverage that reaches the edge of the image may go on past it: that glyph is left to
        // the painter.
        const bool intero = destra < 0
            || (sinistra > 0 && sopra > 0 && destra < prova.width() - 1 && sotto < prova.height() - 1);
        if (intero) {
            c.valida = true;
            c.inizio = pixel_.size();
            if (destra >= 0) {
                // Offsets from the pixel of the glyph's origin to its first ink; y is usually
                // negative, as the ink lies above the base line.
                c.x = sinistra - x0;
                c.y = sopra - y0;
                c.larghezza = destra - sinistra + 1;
                c.altezza = sotto - sopra + 1;
                c.passoRiga = c.larghezza + MargineRigaGlifi;
                // The rows taken at once, their margins left zero.
                pixel_.resize(c.inizio + size_t(c.altezza) * size_t(c.passoRiga));
                uint8_t* scritto = pixel_.data() + c.inizio;
                for (int y = sopra; y <= sotto; ++y, scritto += c.passoRiga) {
                    const QRgb* riga = reinterpret_cast<const QRgb*>(prova.constScanLine(y));
                    for (int x = sinistra; x <= destra; ++x)
                        scritto[x - sinistra] = static_cast<uint8_t>(qAlpha(riga[x]));
                }
            }
        }
    }
    // Stored even when not valid, so that the engine is not asked to draw the same glyph again.
    coperture_.push_back(c);
    VoceGlifo& v = f.voci[chiave];
    v.copertura = static_cast<uint32_t>(coperture_.size());
    // The entry repeats place and size in narrower fields for the ready loop. A start past 32 bits
    // does not fit and the entry is marked NonValida, but DisegnaDa goes by the coverage and can
    // still blend it.
    if (c.valida && pixel_.size() <= std::numeric_limits<uint32_t>::max()) {
        v.x = static_cast<int16_t>(c.x);
        v.y = static_cast<int16_t>(c.y);
        v.larghezza = static_cast<uint16_t>(c.larghezza);
        v.altezza = static_cast<uint16_t>(c.altezza);
        v.inizio = static_cast<uint32_t>(c.inizio);
    } else {
        v.larghezza = VoceGlifo::NonValida;
    }
    return &coperture_.back();
}

// One group per pair of premultiplied colour and background. The reference holds until a group is
// added, since that may move or empty the list.
DisegnoGlifi::GlifiFusi& DisegnoGlifi::Fusi(quint32 colore, quint32 sfondo)
{
    if (ultimiFusi_ < gruppiFusi_.size() && gruppiFusi_[ultimiFusi_].colore == colore
        && gruppiFusi_[ultimiFusi_].sfondo == sfondo)
        return gruppiFusi_[ultimiFusi_];
    for (size_t i = 0; i < gruppiFusi_.size(); ++i)
        if (gruppiFusi_[i].colore == colore && gruppiFusi_[i].sfondo == sfondo) {
            ultimiFusi_ = i;
            return gruppiFusi_[i];
        }
    if (gruppiFusi_.size() >= 16) {
        // Last-ready entries and the suFondo tables of the types go by group number, so they are
        // emptied with the groups. Coverages do not depend on colour and stay.
        gruppiFusi_.clear();
        fusi_.clear();
        blocchiFusi_.clear();
        ultimiPronti_ = {};
        for (FontGlifi& f : fonts_)
            f.suFondo.clear();
    }
    GlifiFusi g;
    g.colore = colore;
    g.sfondo = sfondo;
    gruppiFusi_.push_back(std::move(g));
    ultimiFusi_ = gruppiFusi_.size() - 1;
    return gruppiFusi_.back();
}

// Gives the pixels of a coverage already blended over the group's background, made at the first
// request. The pointer is good until more pixels are added to fusi_.
const quint32* DisegnoGlifi::Fuso(GlifiFusi& g, size_t copertura)
{
    // Grown to at least the number asked for, new entries zero, which means not blended yet.
    if (copertura >= g.indici.size())
        g.indici.resize(std::max(copertura + 1, g.indici.size() * 2), 0);
    if (g.indici[copertura] == 0) {
        const CoperturaGlifo& c = coperture_[copertura];
        const size_t inizio = fusi_.size();
        // The margins are blended too, which keeps the layout equal to that of pixel_.
        const size_t quanti = size_t(c.passoRiga) * size_t(c.altezza);
        for (size_t i = 0; i < quanti; ++i)
            fusi_.push_back(FondePixelGlifi(g.sfondo, g.colore, pixel_[c.inizio + i]));
        g.indici[copertura] = inizio + 1;
    }
    return fusi_.data() + (g.indici[copertura] - 1);
}

// Sets up the ready loop and returns the first glyph it did not handle, or n. It takes the first
// rectangle of pronto_ as the whole clip, so callers make sure that there is exactly one.
qsizetype DisegnoGlifi::DisegnaPronti(FontGlifi& f, const GlifiFusi* fusi, const quint32* glifi,
                                      const QPointF* posizioni, qsizetype i, qsizetype n, quint32 colore,
                                      quint32 sfondo, bool larghe)
{
    const QRect& rettangolo = pronto_.rettangoli.constFirst();
    // These are bare pointers into the pools, good for this call alone: a later coverage or blend
    // can move what they point to.
    ContestoProntiGlifi k;
    k.voci = f.voci.data();
    k.quantiVoci = f.voci.size();
    k.classi = f.classi;
    k.classe = f.classe.data();
    k.conFondo = fusi != nullptr;
    k.indiciFusi = fusi ? fusi->indici.data() : nullptr;
    k.quantiFusi = fusi ? fusi->indici.size() : 0;
    k.suFondo = nullptr;
    if (fusi) {
        // The table of this type over this background, as many keys as the type has entries.
        const size_t gruppo = static_cast<size_t>(fusi - gruppiFusi_.data());
        if (f.suFondo.size() <= gruppo)
            f.suFondo.resize(gruppo + 1);
        std::vector<GlifoSuFondo>& tabella = f.suFondo[gruppo];
        if (tabella.size() < f.voci.size())
            tabella.resize(f.voci.size());
        k.suFondo = tabella.data();
    }
    k.pixel = pixel_.data();
    k.fusi = fusi_.data();
    k.blocchiFusi = &blocchiFusi_;
    k.dx = pronto_.dx;
    k.dy = pronto_.dy;
    k.spostamentoY = pronto_.dy;
    k.sinistra = rettangolo.left();
    k.destra = rettangolo.right();
    k.cima = rettangolo.top();
    k.fondo = rettangolo.bottom();
    uchar* bit = pronto_.bit;
    const qsizetype perRiga = pronto_.perRiga;
    // The loop lowers a local copy of the topmost row, which is written back to cima_ at the end.
    int cima = cima_;
    const qsizetype primo = i;
#if defined(VELMIRAN_GLIFI_AVX2)
    if (larghe)
        i = ProntiGlifiAvx2(k, glifi, posizioni, i, n, cima, bit, perRiga, colore, sfondo);
    else
#else
    Q_UNUSED(larghe);
#endif
    {
        const ColoreFusioneGlifi fusione(colore, sfondo);
        const int ultimo = k.destra;
        // The loop places and clips the glyphs; the function passed in blends the rows of each one
        // as it comes.
        i = ProntiGlifi(k, glifi, posizioni, i, n, cima, [&](const RigheGlifo& r) {
            for (int yy = r.sopra; yy <= r.sotto; ++yy) {
                const size_t scarto = size_t(yy - r.cima) * r.passo;
                FondeRigaGlifi(reinterpret_cast<quint32*>(bit + yy * perRiga), r.copertura + scarto,
                               r.fuso ? r.fuso + scarto : nullptr, r.sinistra, r.da, r.a, ultimo, fusione);
            }
        });
    }
    // Counts the glyphs dealt with here without the painter.
    diretti_ += i - primo;
    cima_ = cima;
    return i;
}

// Clears the prepared state and returns the image if it can be written directly, else null. It
// leaves pronto_.immagine null: Prepara sets that once the clip is known, so a call that stops
// early leaves all drawing to the painter.
QImage* DisegnoGlifi::AvviaPronto(QPainter& p)
{
    // The last state dropped, its lists' room kept: a list's cells prepare one after another.
    pronto_.immagine = nullptr;
    pronto_.bit = nullptr;
    pronto_.perRiga = 0;
    pronto_.dx = pronto_.dy = 0;
    pronto_.dispositivo = 0;
    pronto_.ritaglio = QRegion();
    pronto_.rettangoli.clear();
    pronto_.limiti = QRect();
    ritaglioPittore_ = QRect();
    // Highest int means nothing drawn yet; each blended glyph can lower it.
    cima_ = std::numeric_limits<int>::max();
    QPaintEngine* motore = p.paintEngine();
    QImage* immagine = nullptr;
    // The cast holds because the engine is the raster one and its device calls itself an image.
    if (motore && motore->type() == QPaintEngine::Raster && motore->paintDevice()
        && motore->paintDevice()->devType() == QInternal::Image)
        immagine = static_cast<QImage*>(motore->paintDevice());
    const QTransform trasformazione = p.deviceTransform();
    // Direct writing matches the painter only in the plain case: 32-bit pixels, a shift by whole
    // pixels, full opacity, ordinary composition and smoothed text. The limit of a million keeps
    // the conversion to int in range.
    const bool adatto = immagine
        && (immagine->format() == QImage::Format_RGB32 || immagine->format() == QImage::Format_ARGB32_Premultiplied)
        && trasformazione.type() <= QTransform::TxTranslate && trasformazione.dx() == std::floor(trasformazione.dx())
        && trasformazione.dy() == std::floor(trasformazione.dy()) && std::abs(trasformazione.dx()) < 1e6
        && std::abs(trasformazione.dy()) < 1e6 && p.opacity() == 1.0
        && p.compositionMode() == QPainter::CompositionMode_SourceOver && (p.renderHints() & QPainter::TextAntialiasing)
        && !(p.renderHints() & QPainter::VerticalSubpixelPositioning);
    if (!adatto)
        return nullptr;
    pronto_.dx = static_cast<int>(trasformazione.dx());
    pronto_.dy = static_cast<int>(trasformazione.dy());
    // The engine's own buffer: no detaching copy.
    pronto_.bit = const_cast<uchar*>(immagine->constBits());
    pronto_.perRiga = immagine->bytesPerLine();
    return immagine;
}

// The painter may have ended or moved to another device since Prepara; writing to the noted buffer
// would then be wrong.
bool DisegnoGlifi::SullImmaginePronta(const QPainter& p) const
{
    const QPaintEngine* motore = p.paintEngine();
    return motore && motore->paintDevice() == pronto_.immagine;
}

// Builds the clip in two steps, because the coordinates differ: the painter's clip is joined
// before the shift, the image's bounds and the engine's system clip after it.
void DisegnoGlifi::Prepara(QPainter& p, const QRegion& regione)
{
    QImage* immagine = AvviaPronto(p);
    if (!immagine)
        return;
    // What may be painted, in the image's pixels.
    QRegion ritaglio = regione;
    if (p.hasClipping())
        ritaglio &= p.clipRegion();
    ritaglio.translate(pronto_.dx, pronto_.dy);
    ritaglio &= immagine->rect();
    const QRegion sistema = p.paintEngine()->systemClip();
    // An empty system clip means that none is set, not that nothing may be painted.
    if (!sistema.isEmpty())
        ritaglio &= sistema;
    // Setting the image is what allows direct drawing. With an empty clip the list of rectangles
    // stays empty and direct drawing touches no pixel.
    pronto_.immagine = immagine;
    pronto_.ritaglio = ritaglio;
    for (const QRect& r : ritaglio)
        pronto_.rettangoli.append(r);
    pronto_.limiti = ritaglio.boundingRect();
    pronto_.dispositivo = p.device() ? p.device()->devType() : 0;
}

// The short way for a single cell: no region is built, and ritaglio stays empty, which NelRitaglio
// reads as a clip made of the one rectangle in the list.
void DisegnoGlifi::Prepara(QPainter& p, const QRect& rettangolo)
{
    if (rettangolo.isEmpty() || p.hasClipping() || !p.paintEngine()) {
        Prepara(p, QRegion(rettangolo));
        return;
    }
    QImage* immagine = AvviaPronto(p);
    if (!immagine)
        return;
    // The same rectangles the regions give, one at most: the device clip's rectangles do not
    // overlap, so when only one of them meets the cell, what may be painted is that meeting.
    QRect ritaglio = rettangolo.translated(pronto_.dx, pronto_.dy) & immagine->rect();
    const QRegion sistema = p.paintEngine()->systemClip();
    if (!sistema.isEmpty()) {
        QRect incontro;
        int incontri = 0;
        // Counts the device clip rectangles that meet the cell and keeps the first meeting. One is
        // enough to describe the clip, and none leaves incontro empty.
        for (const QRect& r : sistema)
            if (r.intersects(ritaglio) && ++incontri == 1)
                incontro = r & ritaglio;
        if (incontri > 1) {
            // Several meetings need the full region; that call begins again from AvviaPronto, so
            // nothing set here lingers.
            Prepara(p, QRegion(rettangolo));
            return;
        }
        ritaglio = incontro;
    }
    pronto_.immagine = immagine;
    if (!ritaglio.isEmpty()) {
        pronto_.rettangoli.append(ritaglio);
        pronto_.limiti = ritaglio;
    }
    pronto_.dispositivo = p.device() ? p.device()->devType() : 0;
}

bool DisegnoGlifi::NelRitaglio(const QRect& area) const
{
    // Either Prepara took the short way, and its one rectangle decides, or the clip is empty and
    // nothing lies within it.
    if (pronto_.ritaglio.isEmpty())
        return pronto_.rettangoli.size() == 1 && pronto_.rettangoli.constFirst().contains(area);
    // The area is inside when nothing of it is left after the clip is taken away, even if it spans
    // several rectangles.
    return QRegion(area).subtracted(pronto_.ritaglio).isEmpty();
}

void DisegnoGlifi::Riempie(QPainter& p, const QRect& rettangolo, const QColor& colore)
{
    Riempie(p, &rettangolo, 1, colore);
}

// Gives the pixel value of an opaque colour, remembered in a small ring. False, for an invalid or
// translucent colour, sends the caller to the painter.
bool DisegnoGlifi::PixelOpaco(const QColor& colore, quint32& pixel)
{
    for (const PixelColore& c : pixelColori_)
        if (StessoColoreGlifi(c.colore, colore)) {
            pixel = c.pixel;
            return true;
        }
    if (!colore.isValid() || colore.alpha() != 255)
        return false;
    // The engine's reading of the colour; opaque, so premultiplied already.
    pixel = colore.rgba64().toArgb32();
    // Once the ring is full, the entry written longest ago is replaced.
    pixelColori_[prossimoPixel_] = PixelColore{colore, pixel};
    prossimoPixel_ = (prossimoPixel_ + 1) % pixelColori_.size();
    return true;
}

// Writes opaque rectangles straight into the prepared image, in list order, each cut to every clip
// rectangle. Without a prepared image, with a colour that is not opaque or with another device,
// the painter fills them all.
void DisegnoGlifi::Riempie(QPainter& p, const QRect* rettangoli, qsizetype quanti, const QColor& colore)
{
    quint32 pixel = 0;
    if (!pronto_.immagine || !PixelOpaco(colore, pixel) || !SullImmaginePronta(p)) {
        for (qsizetype i = 0; i < quanti; ++i)
            p.fillRect(rettangoli[i], colore);
        return;
    }
    uchar* bit = pronto_.bit;
    const qsizetype perRiga = pronto_.perRiga;
#if defined(VELMIRAN_GLIFI_AVX2)
    const bool larghe = HaAvx2() && istruzioniLarghe_;
#endif
    // The pixels from (sinistra, cima) to (destra, fondo), image coordinates, within the clip.
    auto parte = [&](int sinistra, int cima, int destra, int fondo) {
        // The edges are inclusive, so a meeting that came out empty shows as an end before its
        // start.
        if (destra < sinistra || fondo < cima)
            return;
        if (destra == sinistra) {
            // A line down the page (the grid's columns): one pixel a row.
            uchar* punto = bit + cima * perRiga + sinistra * qsizetype(sizeof(quint32));
            int y = cima;
            // Four rows a turn: the loop costs more than the stores.
            for (; y + 3 <= fondo; y += 4, punto += 4 * perRiga) {
                *reinterpret_cast<quint32*>(punto) = pixel;
                *reinterpret_cast<quint32*>(punto + perRiga) = pixel;
                *reinterpret_cast<quint32*>(punto + 2 * perRiga) = pixel;
                *reinterpret_cast<quint32*>(punto + 3 * perRiga) = pixel;
            }
            // The rows left over from the turns of four: for rows 10 to 15 the loop above takes 10
            // to 13, and this one 14 and 15.
            for (; y <= fondo; ++y, punto += perRiga)
                *reinterpret_cast<quint32*>(punto) = pixel;
            return;
        }
        const int larghezza = destra - sinistra + 1;
        if (larghezza == 2) {
            // A rule two pixels wide: both pixels of a row in one store, four rows a turn.
            const quint64 due = quint64(pixel) | (quint64(pixel) << 32);
            uchar* punto = bit + cima * perRiga + sinistra * qsizetype(sizeof(quint32));
            int y = cima;
            for (; y + 3 <= fondo; y += 4, punto += 4 * perRiga) {
                std::memcpy(punto, &due, sizeof(due));
                std::memcpy(punto + perRiga, &due, sizeof(due));
                std::memcpy(punto + 2 * perRiga, &due, sizeof(due));
                std::memcpy(punto + 3 * perRiga, &due, sizeof(due));
            }
            for (; y <= fondo; ++y, punto += perRiga)
                std::memcpy(punto, &due, sizeof(due));
            return;
        }
#if defined(VELMIRAN_GLIFI_AVX2)
        // Narrower fills go to the plain loop below.
        if (larghe && larghezza >= 8) {
            RiempieRettangoloAvx2Glifi(bit, perRiga, sinistra, cima, destra, fondo, pixel);
            return;
        }
#endif
        for (int y = cima; y <= fondo; ++y)
            std::fill_n(reinterpret_cast<quint32*>(bit + y * perRiga) + sinistra, larghezza, pixel);
    };
    const QRect& limiti = pronto_.limiti;
    for (qsizetype i = 0; i < quanti; ++i) {
        const QRect& rettangolo = rettangoli[i];
        if (rettangolo.width() <= 0 || rettangolo.height() <= 0) {
            // Empty or reversed: read as the painter's rectangles read it.
            const QRect qui = rettangolo.translated(pronto_.dx, pronto_.dy);
            if (!qui.intersects(limiti))
                continue;
            for (const QRect& r : std::as_const(pronto_.rettangoli)) {
                // QRect's own intersection puts reversed edges in order, which the plain max and
                // min used further down would not do.
                const QRect comune = qui & r;
                if (!comune.isEmpty())
                    parte(comune.left(), comune.top(), comune.right(), comune.bottom());
            }
            continue;
        }
        const int sinistra = rettangolo.left() + pronto_.dx, destra = rettangolo.right() + pronto_.dx;
        const int cima = rettangolo.top() + pronto_.dy, fondo = rettangolo.bottom() + pronto_.dy;
        // Tested against the bounds of the whole clip first, so that rectangles out of sight cost
        // no pass over its parts.
        if (sinistra > limiti.right() || destra < limiti.left() || cima > limiti.bottom() || fondo < limiti.top())
            continue;
        for (const QRect& r : std::as_const(pronto_.rettangoli))
            parte(std::max(sinistra, r.left()), std::max(cima, r.top()), std::min(destra, r.right()),
                  std::min(fondo, r.bottom()));
    }
}

// Fills up to eight rectangles that share top and bottom, such as the parts of one row, in a
// single pass down the rows. Later ones cover earlier ones, as they would if filled one by one.
void DisegnoGlifi::RiempieFascia(QPainter& p, const QRect* rettangoli, const QColor* colori, qsizetype quanti)
{
    constexpr qsizetype massimo = 8;
    std::array<quint32, massimo> pixel{};
    bool adatto = pronto_.immagine && quanti > 0 && quanti <= massimo && SullImmaginePronta(p);
    // Stops at the first rectangle that is empty, on other rows or not opaque; the pixel values
    // are gathered in the same pass.
    for (qsizetype i = 0; adatto && i < quanti; ++i)
        adatto = rettangoli[i].width() > 0 && rettangoli[i].height() > 0 && rettangoli[i].top() == rettangoli[0].top()
            && rettangoli[i].bottom() == rettangoli[0].bottom() && PixelOpaco(colori[i], pixel[static_cast<size_t>(i)]);
    if (!adatto) {
        // Riempie decides for each rectangle by itself, so one translucent colour does not send
        // the others to the painter.
        for (qsizetype i = 0; i < quanti; ++i)
            Riempie(p, rettangoli[i], colori[i]);
        return;
    }
    // All over the same rows, each opaque: a pixel ends in the colour of the last rectangle
    // over it, row after row alike.
    uchar* bit = pronto_.bit;
    const qsizetype perRiga = pronto_.perRiga;
#if defined(VELMIRAN_GLIFI_AVX2)
    const bool larghe = HaAvx2() && istruzioniLarghe_;
#endif
    const int dx = pronto_.dx, dy = pronto_.dy;
    for (const QRect& r : std::as_const(pronto_.rettangoli)) {
        const int cima = std::max(rettangoli[0].top() + dy, r.top());
        const int fondo = std::min(rettangoli[0].bottom() + dy, r.bottom());
        if (cima > fondo)
            continue;
        // The stretches within this clip rectangle keep the order of the list, on which the
        // last-one-wins result rests.
        std::array<TrattoFasciaGlifi, massimo> tratti{};
        qsizetype n = 0;
        for (qsizetype i = 0; i < quanti; ++i) {
            const int sinistra = std::max(rettangoli[i].left() + dx, r.left());
            const int destra = std::min(rettangoli[i].right() + dx, r.right());
            if (sinistra <= destra)
                tratti[static_cast<size_t>(n++)] = TrattoFasciaGlifi{sinistra, destra, pixel[static_cast<size_t>(i)]};
        }
        if (n == 0)
            continue;
#if defined(VELMIRAN_GLIFI_AVX2)
        if (larghe) {
            RiempieFasciaAvx2Glifi(bit, perRiga, cima, fondo, tratti.data(), n);
            continue;
        }
#endif
        for (int y = cima; y <= fondo; ++y) {
            quint32* riga = reinterpret_cast<quint32*>(bit + y * perRiga);
            for (qsizetype t = 0; t < n; ++t) {
                const TrattoFasciaGlifi& tratto = tratti[static_cast<size_t>(t)];
                // The stretch includes destra, while std::fill stops before its end, hence the +
                // 1.
                std::fill(riga + tratto.sinistra, riga + tratto.destra + 1, tratto.pixel);
            }
        }
    }
}

void DisegnoGlifi::Disegna(QPainter& p, const QRegion& regione, const QRawFont& font, const QColor& colore,
                           const QList<quint32>& glifi, const QList<QPointF>& posizioni, const QColor& sfondo)
{
    // The clip is worked out again at each call of this form; for several texts on one area, one
    // Prepara followed by the forms without a region does it once.
    Prepara(p, regione);
    Disegna(p, font, colore, glifi, posizioni, sfondo);
}

void DisegnoGlifi::Disegna(QPainter& p, const QRawFont& font, const QColor& colore, const QList<quint32>& glifi,
                           const QList<QPointF>& posizioni, const QColor& sfondo)
{
    // Glyphs and positions are read in pairs, so the shorter list sets the count and neither is
    // read past its end.
    Disegna(p, font, colore, glifi.constData(), posizioni.constData(), std::min(glifi.size(), posizioni.size()),
            sfondo);
}

void DisegnoGlifi::Disegna(QPainter& p, const QRawFont& font, const QColor& colore, const quint32* glifi,
                           const QPointF* posizioni, qsizetype n, const QColor& sfondo)
{
    if (n <= 0)
        return;
    // Most batches of a painting: a type, colour and background found checked before, on one
    // rectangle, every glyph ready. Those go straight to the ready loop, without the set-up of
    // the longer way, which takes over from the first glyph the loop leaves.
    qsizetype primo = 0;
    // DisegnaPronti knows one clip rectangle, and the buffer is good only while the painter is
    // still on the prepared image.
    if (pronto_.immagine && pronto_.rettangoli.size() == 1 && SullImmaginePronta(p)) {
        const void* datiFont = DatiFontGlifiRaster(font);
        for (const UltimoPronto& u : ultimiPronti_)
            if (u.font == datiFont && u.dispositivo == pronto_.dispositivo && StessoColoreGlifi(u.colore, colore)
                && StessoColoreGlifi(u.sfondo, sfondo)) {
                // A null address could match an entry that was never filled in, so it proves
                // nothing about the type.
                if (!datiFont)
                    break;
#if defined(VELMIRAN_GLIFI_AVX2)
                const bool larghe = HaAvx2() && istruzioniLarghe_;
#else
                const bool larghe = false;
#endif
                // An entry is made only after its check has passed, so none is repeated here. Its
                // fusi is the group number plus one, zero standing for no background.
                primo = DisegnaPronti(fonts_[static_cast<size_t>(u.indice)],
                                      u.fusi != 0 ? &gruppiFusi_[u.fusi - 1] : nullptr, glifi, posizioni, 0, n,
                                      u.premoltiplicato, u.fondo, larghe);
                if (primo >= n)
                    return;
                break;
            }
    }
    DisegnaDa(p, font, colore, glifi, posizioni, n, sfondo, primo);
}

// The full way, from glyph primo on. daPittore marks the first glyph not drawn yet: those skipped
// pile up behind it and go to the painter just before the next blended glyph, so overlapping
// glyphs keep their order.
void DisegnoGlifi::DisegnaDa(QPainter& p, const QRawFont& font, const QColor& colore, const quint32* glifi,
                             const QPointF* posizioni, qsizetype n, const QColor& sfondo, qsizetype primo)
{
    // Glyphs from..to through the painter, in their turn.
    auto perPittore = [&](qsizetype da, qsizetype a) {
        if (a <= da)
            return;
        // The rows the painter will touch are not worked out, so the topmost row becomes the
        // lowest int, meaning it may lie anywhere.
        cima_ = std::numeric_limits<int>::min();
        QGlyphRun corsa;
        corsa.setRawFont(font);
        corsa.setGlyphIndexes(QList<quint32>(glifi + da, glifi + a));
        corsa.setPositions(QList<QPointF>(posizioni + da, posizioni + a));
        const bool ritaglia = !ritaglioPittore_.isNull();
        // State is saved and restored only when a narrower clip has to be set for the run.
        if (ritaglia) {
            p.save();
            p.setClipRect(ritaglioPittore_);
        }
        p.setPen(colore);
        p.drawGlyphRun(QPointF(), corsa);
        if (ritaglia)
            p.restore();
    };
    // Only on the image Prepara found, which the painter must still be painting on.
    if (!pronto_.immagine || !colore.isValid() || !SullImmaginePronta(p)) {
        perPittore(primo, n);
        return;
    }
    QImage* immagine = pronto_.immagine;
    const int dispositivo = pronto_.dispositivo;
    const int dx = pronto_.dx, dy = pronto_.dy;
    const QRect& limiti = pronto_.limiti;
    // verificato is -1 while the type, colour and device have not been compared, 0 when blending
    // differed from the engine and 1 when it matched.
    int indice = 0, verificato = -1;
    FontGlifi* f = nullptr;
    QRgb rgba = 0;
    quint32 premoltiplicato = 0, fondo = 0;
    GlifiFusi* fusi = nullptr;
    const void* datiFont = DatiFontGlifiRaster(font);
    const UltimoPronto* trovato = nullptr;
    for (const UltimoPronto& u : ultimiPronti_)
        if (u.font == datiFont && u.dispositivo == dispositivo && StessoColoreGlifi(u.colore, colore)
            && StessoColoreGlifi(u.sfondo, sfondo)) {
            trovato = &u;
            break;
        }
    if (trovato && datiFont) {
        const UltimoPronto& ultimo = *trovato;
        // As the last drawing found them: a type kept (so valid) and usable, checked.
        indice = ultimo.indice;
        f = &fonts_[static_cast<size_t>(indice)];
        verificato = 1;
        rgba = ultimo.rgba;
        premoltiplicato = ultimo.premoltiplicato;
        fondo = ultimo.fondo;
        fusi = ultimo.fusi != 0 ? &gruppiFusi_[ultimo.fusi - 1] : nullptr;
    } else {
        if (!font.isValid()) {
            perPittore(primo, n);
            return;
        }
        // This may empty all the pools, so it comes before the pointers to the type and the colour
        // group are taken.
        indice = IndiceFont(font);
        f = &fonts_[static_cast<size_t>(indice)];
        if (!f->pronto)
            PreparaFont(*f);
        if (!f->usabile) {
            perPittore(primo, n);
            return;
        }
        rgba = colore.rgba();
        // One check a type, colour and device: the first found is the only one.
        for (const Verifica& v : verifiche_)
            if (v.font == indice && v.colore == rgba && v.dispositivo == dispositivo) {
                verificato = v.esito ? 1 : 0;
                break;
            }
        if (verificato == 0) {
            // A failed comparison is remembered, and the whole text goes to the painter without a
            // new trial.
            perPittore(primo, n);
            return;
        }
        premoltiplicato = qPremultiply(rgba);
        // Blended glyphs over the background, when it is one the image can hold as it is.
        const QRgb fondoRgba = sfondo.isValid() ? sfondo.rgba() : 0;
        // Pixels can be blended in advance only over a background that is fully opaque; otherwise
        // each glyph is blended over what the image holds.
        const bool conFondo = sfondo.isValid() && qAlpha(fondoRgba) == 255;
        fondo = conFondo ? fondoRgba : 0;
        fusi = conFondo ? &Fusi(premoltiplicato, fondo) : nullptr;
        // Noted only when the check had passed before this call. A type checked further down gets
        // its entry at the next drawing, which finds the result in verifiche_.
        if (verificato == 1) {
            ultimiPronti_[prossimoPronto_] = UltimoPronto{
                datiFont,    colore,          sfondo,
                dispositivo, indice,          fusi ? static_cast<size_t>(fusi - gruppiFusi_.data()) + 1 : 0,
                rgba,        premoltiplicato, fondo};
            prossimoPronto_ = (prossimoPronto_ + 1) % ultimiPronti_.size();
        }
    }
    const ColoreFusioneGlifi fusione(premoltiplicato, fondo);
    uchar* bit = pronto_.bit;
    const qsizetype perRiga = pronto_.perRiga;
#if defined(VELMIRAN_GLIFI_AVX2)
    const bool larghe = HaAvx2() && istruzioniLarghe_;
#else
    const bool larghe = false;
#endif
    qsizetype daPittore = primo;
    const bool unRettangolo = pronto_.rettangoli.size() == 1;
    for (qsizetype i = primo; i < n; ++i) {
        // Most glyphs: ready to blend, none left to the painter before them.
        if (verificato == 1 && unRettangolo && daPittore == i) {
            // The loop stops at a glyph it cannot take, for instance one with no coverage yet.
            // That one is handled below, and the next turn can return to the fast loop.
            i = DisegnaPronti(*f, fusi, glifi, posizioni, i, n, premoltiplicato, fondo, larghe);
            daPittore = i;
            if (i >= n)
                break;
        }
        // Where the engine puts the glyph: its position in 64ths of a pixel (cut toward zero),
        // the pixel below on the left, the base line rounded.
        const double xd = posizioni[i].x() + dx, yd = posizioni[i].y() + dy;
        // Written as a negation so that a position that is not a number fails too. The glyph is
        // skipped without moving daPittore, which leaves it to the painter.
        if (!(std::abs(xd) < 1e6 && std::abs(yd) < 1e6))
            continue;
        // x = 10.3 gives 659, so pixel 10 and position 19; y = 20.5 gives 1312, plus 32 is 1344,
        // row 21. For x = -0.3 the shift gives pixel -1 and the mask position 45, still counted
        // rightwards.
        const int fx = static_cast<int>(xd * 64), fy = static_cast<int>(yd * 64);
        const int x = fx >> 6, y = (fy + 32) >> 6;
        const quint32 glifo = glifi[i];
        const size_t chiave = size_t(glifo) * f->classi + f->classe[static_cast<size_t>(fx & 63)];
        // An entry already made is read here; Copertura is called just for those still lacking.
        const CoperturaGlifo* c = glifo < 65536 && chiave < f->voci.size() && f->voci[chiave].copertura != 0
            ? &coperture_[f->voci[chiave].copertura - 1]
            : Copertura(*f, glifo, fx & 63);
        if (!c || !c->valida)
            continue;
        if (verificato < 0) {
            // The first glyph with coverage well inside what may be painted checks this type and
            // colour on this device: the engine draws it, the pixels must be what the blend
            // gives.
            const QRect area = QRect(x + c->x, y + c->y, c->larghezza, c->altezza).adjusted(-3, -3, 3, 3);
            // A glyph without ink proves nothing, and one cut by the clip would differ for that
            // reason alone; both wait for the painter, and a later glyph does the check.
            if (c->larghezza == 0 || !NelRitaglio(area))
                continue;
            // Earlier glyphs must be in the image before it is copied, or their ink inside the
            // area would count as a difference.
            perPittore(daPittore, i);
            QImage atteso = immagine->copy(area);
            // The trial blends over the copied pixels, with no background given, since that is
            // what the painter does in the image.
            const ColoreFusioneGlifi senzaFondo(premoltiplicato, 0);
            const int sinistra = x + c->x - area.left();
            for (int r = 0; r < c->altezza; ++r)
                FondeRigaGlifi(reinterpret_cast<quint32*>(atteso.scanLine(y + c->y + r - area.top())),
                               pixel_.data() + c->inizio + size_t(r) * size_t(c->passoRiga), nullptr, sinistra,
                               sinistra, sinistra + c->larghezza - 1, atteso.width() - 1, senzaFondo);
            // The painter draws the trial glyph into the real image, so the page holds the
            // engine's result whichever way the comparison ends.
            perPittore(i, i + 1);
            daPittore = i + 1;
            const QImage ottenuto = immagine->copy(area);
            verificato = ottenuto == atteso ? 1 : 0;
            verifiche_.push_back(Verifica{indice, rgba, dispositivo, verificato == 1});
            // The glyphs after this one go to the painter in the call after the loop.
            if (verificato == 0)
                break;
            continue;
        }
        // The glyphs the painter draws in between come after those blended so far.
        if (daPittore < i)
            perPittore(daPittore, i);
        // From here the glyph counts as drawn, even when it lies outside the clip and no pixel is
        // written.
        daPittore = i + 1;
        ++diretti_;
        const int sinistra = x + c->x, sopra = y + c->y;
        if (c->larghezza > 0 && sinistra <= limiti.right() && sinistra + c->larghezza > limiti.left()
            && sopra <= limiti.bottom() && sopra + c->altezza > limiti.top()) {
            const quint32* fuso = nullptr;
            if (fusi) {
                const size_t copertura = static_cast<size_t>(c - coperture_.data());
                // Reads the pixels already blended, if any; the stored number is one more than the
                // start, so zero leads to Fuso, which makes them.
                const size_t k = copertura < fusi->indici.size() ? fusi->indici[copertura] : 0;
                fuso = k != 0 ? fusi_.data() + (k - 1) : Fuso(*fusi, copertura);
            }
            FondeGlifoNeiRettangoli(bit, perRiga, pronto_.rettangoli, sinistra, sopra, c->larghezza, c->altezza,
                                    static_cast<size_t>(c->passoRiga), pixel_.data() + c->inizio, fuso, fusione,
                                    larghe);
            // dy is taken off again: cima_ is kept in the painter's coordinates, while sopra is a
            // row of the image.
            cima_ = std::min(cima_, sopra - dy);
        }
    }
    // Draws whatever is still waiting at the end; when the last glyph was blended the range is
    // empty and the call returns at once.
    perPittore(daPittore, n);
}
