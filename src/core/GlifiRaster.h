#pragma once
// Glyphs drawn straight into the pixels of the raster image a painter paints on, exactly as
// the painter's raster engine draws gray antialiased text there: the engine looks each glyph up
// and blends its coverage one pixel at a time, most of the cost of a page of figures. Each
// glyph's coverage is taken once per position within its pixel from the engine's own drawing,
// and each type and colour is checked once against a glyph the engine draws on the real target.
// Where the result could differ (a transform other than a whole-pixel shift, another device or
// pixel format, other composition, opacity or hints, LCD or unsmoothed text, a failed check)
// the painter draws the glyphs itself.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRegion>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

class QPainter;
class QImage;

// Two colours stored alike, without the library's call: kept batches and drawings are found
// again while colour and ground stay (two told apart that would compare equal only cost the
// longer way).
inline bool StessoColoreGlifi(const QColor& a, const QColor& b)
{
    // The colour's model and its five values, the padding after them left out.
    static_assert(sizeof(QColor) == 16, "a colour holds its model and five 16-bit values");
    return std::memcmp(&a, &b, 14) == 0;
}

class DisegnoGlifi {
public:
    // The glyphs at their positions (painter coordinates, on the base line) in the colour, in
    // their order. regione is the part of the device being painted, in painter coordinates
    // (a widget's paint event region): nothing is drawn outside it. sfondo, when valid, is the
    // opaque colour most of the glyphs stand on: where a glyph finds just that beneath it, its
    // pixels are copied already blended.
    void Disegna(QPainter& p, const QRegion& regione, const QRawFont& font, const QColor& colore,
                 const QList<quint32>& glifi, const QList<QPointF>& posizioni, const QColor& sfondo = QColor());
    // The same in two steps, for many calls on one painting: what the painter's device and
    // state allow is worked out once, then each call draws with that painter as it then stands
    // (the same transform and clip).
    void Prepara(QPainter& p, const QRegion& regione);
    // The same for one rectangle (a list's cell): with no clip of the painter's own and at most
    // one of the device clip's rectangles meeting it, worked out without regions.
    void Prepara(QPainter& p, const QRect& rettangolo);
    void Disegna(QPainter& p, const QRawFont& font, const QColor& colore, const QList<quint32>& glifi,
                 const QList<QPointF>& posizioni, const QColor& sfondo = QColor());
    // The same for n glyphs and positions held elsewhere (a caller's own reused room).
    void Disegna(QPainter& p, const QRawFont& font, const QColor& colore, const quint32* glifi,
                 const QPointF* posizioni, qsizetype n, const QColor& sfondo = QColor());
    // Until the next Prepara, the glyphs the painter must draw itself are drawn with its clip set
    // to rettangolo (painter coordinates) and put back after: a cell whose text may reach out of
    // it, prepared by its rectangle, without clipping the painter for the glyphs that go
    // straight into the image.
    void RitagliaPittore(const QRect& rettangolo) { ritaglioPittore_ = rettangolo; }
    // The rectangle (painter coordinates) filled with the colour, as the painter fills it: straight
    // into the image after a Prepara that allows it when the colour is opaque, else by the painter.
    void Riempie(QPainter& p, const QRect& rettangolo, const QColor& colore);
    // The same for many rectangles of one colour (a row's grid lines), in their order.
    void Riempie(QPainter& p, const QRect* rettangoli, qsizetype quanti, const QColor& colore);
    // Rectangles of the same rows side by side (a band across a sheet's columns), each in its
    // colour: the pixels Riempie gives filling them one after the other, laid a row at a time
    // across all of them.
    void RiempieFascia(QPainter& p, const QRect* rettangoli, const QColor* colori, qsizetype quanti);
    // The highest pixel row (painter coordinates) the glyphs drawn since the last call or Prepara
    // reached: INT_MAX when none, INT_MIN when the painter drew some of them.
    int CimaRaggiunta()
    {
        const int cima = cima_;
        cima_ = std::numeric_limits<int>::max();
        return cima;
    }
    // The type's placing within the pixel learnt now, out of any paint (the few milliseconds
    // its first drawing would pay); whether it was not known yet.
    bool Impara(const QRawFont& font);
    // The glyphs' coverages at every position within the pixel the type tells apart, and, with
    // an opaque sfondo, their pixels blended in colore over it, made now (out of any paint): a
    // later drawing of them in that colour over that background makes nothing.
    void ImparaGlifi(const QRawFont& font, const quint32* glifi, qsizetype n, const QColor& colore = QColor(),
                     const QColor& sfondo = QColor());
    // Whether the glyphs may go straight into the image since the last Prepara.
    bool Diretto() const { return pronto_.immagine != nullptr; }
    // Whether the blending may use the processor's 256-bit instructions where it has them (on
    // by default; tests turn it off to try the 128-bit ones).
    static void UsaIstruzioniLarghe(bool si);
    // righe rows of byte bytes from da (rows perRigaDa bytes apart) to a (perRigaA apart), as
    // memcpy row after row: a row copied does not overlap its source.
    static void CopiaRighe(uchar* a, qsizetype perRigaA, const uchar* da, qsizetype perRigaDa, size_t byte, int righe);

    // A glyph of a run within a clip rectangle: its first pixel, the columns and rows drawn, the
    // top of its coverage, the coverage's and blended pixels' rows.
    struct RigheGlifo {
        int sinistra, da, a;
        int cima, sopra, sotto;
        size_t passo;
        const uint8_t* copertura;
        const quint32* fuso;
    };
    // A glyph's coverage at one position within the pixel, as the loop over ready glyphs reads it:
    // one look-up of 16 bytes a glyph, a glyph's positions side by side.
    struct VoceGlifo {
        // Where the coverage lies from the pixel the glyph is placed on, and its size
        // (NonValida: not taken yet, or left to the painter).
        int16_t x = 0, y = 0;
        uint16_t larghezza = NonValida, altezza = 0;
        // Offset of the coverage's first byte.
        uint32_t inizio = 0;
        // Index + 1 of the coverage taken (0: not taken yet).
        uint32_t copertura = 0;
        static constexpr uint16_t NonValida = 0xFFFF;
    };
    // A glyph at one position within the pixel as the loop over ready glyphs blends it over one
    // background: all it reads of the glyph in one look-up, filled the first time the glyph
    // passes there with its coverage and blended pixels made (blocchi 0: not yet, or a glyph
    // that takes the longer way; 3: a glyph that draws nothing).
    struct GlifoSuFondo {
        int16_t x = 0, y = 0;
        uint16_t altezza = 0;
        // Blocks of eight pixels a row (1 or 2), and the coverage's row length.
        uint8_t blocchi = 0, passo = 0;
        // Offsets of the blended pixels and of the coverage, and the index of the blended
        // pixels' blocks packed row after row (what the loop copies).
        uint32_t fuso = 0, inizio = 0, blocchiFusi = 0;
    };
    // Eight blended pixels, on a boundary of their size: a glyph's blocks copied as they are read
    // (the blended pixels' rows, as long as the coverage's, spread a glyph over twice the lines).
    struct alignas(32) OttoFusi {
        quint32 pixel[8];
    };
    // How many glyphs the last calls drew straight into the image (for tests).
    qsizetype DisegnatiDiretti() const { return diretti_; }
    // How many coverages and blended pixels were made so far (for tests).
    qsizetype PixelFatti() const { return static_cast<qsizetype>(pixel_.size() + fusi_.size()); }

private:
    struct CoperturaGlifo {
        int x = 0, y = 0, larghezza = 0, altezza = 0, passoRiga = 0;
        size_t inizio = 0;
        bool valida = false;
    };
    struct FontGlifi {
        QRawFont font;
        bool pronto = false;
        bool usabile = false;
        // The position within the pixel (in 64ths) each position stands for: the engine tells
        // apart only a few.
        std::array<uint8_t, 64> passo{};
        // The positions told apart, numbered from 0 along the pixel, and how many.
        std::array<uint8_t, 64> classe{};
        size_t classi = 1;
        // By glyph * classi + its position's number.
        std::vector<VoceGlifo> voci;
        // The same keys over each background's blended pixels (by the group's place in
        // gruppiFusi_), as far as the loop over ready glyphs has filled them.
        std::vector<std::vector<GlifoSuFondo>> suFondo;
    };
    // Each glyph blended in one colour over one background, laid out as its coverage.
    struct GlifiFusi {
        quint32 colore = 0, sfondo = 0;
        // Index into coperture_: offset + 1 into fusi_ (0: not blended yet).
        std::vector<size_t> indici;
    };
    struct StatoPittore {
        QImage* immagine = nullptr;
        // The image's pixels and row length, read once a painting (the engine paints on that
        // very buffer until it ends).
        uchar* bit = nullptr;
        qsizetype perRiga = 0;
        int dx = 0, dy = 0;
        int dispositivo = 0;
        // What may be painted; left empty when it is the one rectangle of rettangoli.
        QRegion ritaglio;
        QList<QRect> rettangoli;
        QRect limiti;
    };
    // The painter's state checked and the last one dropped: the image glyphs may go straight
    // into (with pronto_'s shift set), nullptr when the painter must draw them.
    QImage* AvviaPronto(QPainter& p);
    // Whether the painter still paints on the image the last Prepara found.
    bool SullImmaginePronta(const QPainter& p) const;
    // Whether area (image pixels) lies wholly where the last Prepara allows painting.
    bool NelRitaglio(const QRect& area) const;
    // With an opaque colour, its pixel as the engine reads it (looked up among the last ones
    // read first: a sheet lays the same few grounds band after band); false when not opaque.
    bool PixelOpaco(const QColor& colore, quint32& pixel);
    struct Verifica {
        int font;
        QRgb colore;
        int dispositivo;
        bool esito;
    };

    int IndiceFont(const QRawFont& font);
    // A type not found by its data: by the library's comparison, else kept anew (out of the way
    // of the quick look-up, which then needs no room of its own).
    __attribute__((noinline)) int IndiceFontNuovo(const QRawFont& font);
    void PreparaFont(FontGlifi& f);
    const CoperturaGlifo* Copertura(FontGlifi& f, quint32 glifo, int frazione);
    GlifiFusi& Fusi(quint32 colore, quint32 sfondo);
    const quint32* Fuso(GlifiFusi& g, size_t copertura);
    // Disegna from glyph primo on (those before it blended already by the ready loop, on the
    // type, colour and background a checked drawing found).
    void DisegnaDa(QPainter& p, const QRawFont& font, const QColor& colore, const quint32* glifi,
                   const QPointF* posizioni, qsizetype n, const QColor& sfondo, qsizetype primo);
    // From glyph i on, under a clip of one rectangle: the glyphs whose coverage (and blended
    // pixels, with fusi) are made already, each clipped and blended as it comes; returns the
    // first glyph it leaves (one that needs more, or n).
    qsizetype DisegnaPronti(FontGlifi& f, const GlifiFusi* fusi, const quint32* glifi, const QPointF* posizioni,
                            qsizetype i, qsizetype n, quint32 colore, quint32 sfondo, bool larghe);

    std::vector<FontGlifi> fonts_;
    std::vector<CoperturaGlifo> coperture_;
    std::vector<uint8_t> pixel_;
    std::vector<GlifiFusi> gruppiFusi_;
    std::vector<quint32> fusi_;
    // The blocks of the entries over a background (GlifoSuFondo::blocchiFusi), let go with fusi_.
    std::vector<OttoFusi> blocchiFusi_;
    std::vector<Verifica> verifiche_;
    // The type and the colour over a background the last glyphs were drawn in (looked at first).
    size_t ultimoFont_ = 0;
    size_t ultimiFusi_ = 0;
    // The types, colours and backgrounds of the last drawings found checked on their device, and
    // what they gave: a page's batches come back to a few of them (forgotten when the tables start
    // over).
    struct UltimoPronto {
        const void* font = nullptr;
        QColor colore, sfondo;
        int dispositivo = 0;
        int indice = 0;
        // Index + 1 into gruppiFusi_ (0: no background).
        size_t fusi = 0;
        QRgb rgba = 0;
        quint32 premoltiplicato = 0, fondo = 0;
    };
    std::array<UltimoPronto, 8> ultimiPronti_{};
    // The last opaque colours filled with and their pixels (the colour left invalid: none).
    struct PixelColore {
        QColor colore;
        quint32 pixel = 0;
    };
    std::array<PixelColore, 4> pixelColori_{};
    size_t prossimoPixel_ = 0;
    size_t prossimoPronto_ = 0;
    StatoPittore pronto_;
    // The clip of the glyphs the painter draws (none when null).
    QRect ritaglioPittore_;
    qsizetype diretti_ = 0;
    int cima_ = std::numeric_limits<int>::max();
    static bool istruzioniLarghe_;
};
