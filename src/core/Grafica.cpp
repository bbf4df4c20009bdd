/*
 * Turns the measures, colours and font names of stored layouts into Qt values, and measures text
 * in twips. LarghezzaTesto keys a font with ChiaveDi, finds or builds its entry in the static
 * cache behind CacheMisure, asks the raw font just for glyph advances not yet held, then sums and
 * scales them. AzzeraMisureTesto empties that cache, and entries come back on demand. Nothing
 * locks the cache, so calls from different threads must not overlap.
 */
#include "core/Grafica.h"

#include "core/StatoProgramma.h"

#include <QHash>
#include <QRawFont>
#include <cmath>

int TwipsInPixel(double twips)
{
    // Halves round away from zero: 22 twips give 1 pixel, 23 give 2 and -23 give -2.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

int PixelInTwips(double pixel)
{
    return static_cast<int>(std::lround(pixel * TwipsPerPixel));
}

QColor ColoreQB(int indice)
{
    static const QRgb tavola[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    if (indice < 0 || indice > 15)
        return QColor(Qt::black);
    // The entries are 0xRRGGBB; fromRgb ignores their zero alpha byte, so the colours are opaque.
    return QColor::fromRgb(tavola[indice]);
}

QColor ColoreDaLong(quint32 bgr)
{
    // Red sits in the lowest byte, so 0x0000FF is pure red; the top byte is dropped.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString NomeFontLinux(const QString& nomeWindows)
{
    const QString n = nomeWindows.trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    // A name outside the table passes through, trimmed.
    return n;
}

QFont FontMappato(const QString& nomeWindows, double punti, bool grassetto, bool corsivo)
{
    QFont font(NomeFontLinux(nomeWindows));
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    font.setItalic(corsivo);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A character the face lacks is not borrowed from another font, in keeping with
    // LarghezzaTesto, which measures with a single raw font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

namespace {

// The design advances of a font's glyphs, read once: every wrapped line measures its text, and
// an import measures tens of thousands of them.
struct MisureFont {
    QRawFont raw;
    // Font units to the em, and also the pixel size given to raw.
    double unita = 2048.0;
    QHash<quint32, double> avanzamenti;
};

// What picks a font's face and size (QFont::key composes a long text at each call).
struct ChiaveFont {
    QString famiglia;
    // Qt gives -1 for whichever of punti and pixel the font was not set with.
    double punti = 0;
    int pixel = 0;
    int peso = 0;
    bool corsivo = false;
    int suggerimento = 0;
    bool operator==(const ChiaveFont&) const = default;
};

size_t qHash(const ChiaveFont& k, size_t seme = 0)
{
    return qHashMulti(seme, k.famiglia, k.punti, k.pixel, k.peso, k.corsivo, k.suggerimento);
}

ChiaveFont ChiaveDi(const QFont& font)
{
    // Filled by position: the order must follow the fields of ChiaveFont.
    return {font.family(),      font.pointSizeF(), font.pixelSize(),
            int(font.weight()), font.italic(),     int(font.hintingPreference())};
}

QHash<ChiaveFont, MisureFont>& CacheMisure()
{
    static QHash<ChiaveFont, MisureFont> cache;
    return cache;
}

void AzzeraMisureTesto()
{
    CacheMisure().clear();
}

} // namespace

VELMIRAN_AZZERA_CON(AzzeraMisureTesto)

double LarghezzaTesto(const QString& testo, const QFont& font)
{
    if (testo.isEmpty())
        return 0.0;
    const ChiaveFont chiave = ChiaveDi(font);
    auto misure = CacheMisure().find(chiave);
    if (misure == CacheMisure().end()) {
        MisureFont m;
        m.raw = QRawFont::fromFont(font);
        // A failure is not cached, so the next call tries the font again.
        if (!m.raw.isValid())
            return 0.0;
        // At one pixel to the font unit the advances are the exact design figures.
        m.unita = m.raw.unitsPerEm() > 0 ? m.raw.unitsPerEm() : 2048.0;
        m.raw.setPixelSize(m.unita);
        misure = CacheMisure().insert(chiave, m);
    }
    // A font sized in pixels is converted at 96 dpi: 16 pixels are 12 points.
    const double punti = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const QList<quint32> glifi = misure->raw.glyphIndexesForString(testo);
    QList<quint32> nuovi;
    for (quint32 g : glifi) {
        // A repeated new glyph is requested once.
        if (!misure->avanzamenti.contains(g) && !nuovi.contains(g))
            nuovi << g;
    }
    if (!nuovi.isEmpty()) {
        const QList<QPointF> avanzamenti =
            misure->raw.advancesForGlyphIndexes(nuovi, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < nuovi.size() && i < avanzamenti.size(); ++i)
            misure->avanzamenti.insert(nuovi.at(i), avanzamenti.at(i).x());
    }
    double larghezza = 0.0;
    for (quint32 g : glifi)
        larghezza += misure->avanzamenti.value(g);
    // Font units to points to twips, 20 to the point: 1024 units of 2048 at 12 points make 120
    // twips.
    return larghezza * punti * 20.0 / misure->unita;
}
