#include "core/Grafica.h"

#include <QRawFont>
#include <cmath>

int TwipsInPixel(double twips)
{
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
    return QColor::fromRgb(tavola[indice]);
}

QColor ColoreDaLong(quint32 bgr)
{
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
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

double LarghezzaTesto(const QString& testo, const QFont& font)
{
    if (testo.isEmpty())
        return 0.0;
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return 0.0;
    const double punti = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    // At one pixel to the font unit the advances are the exact design figures.
    const double unita = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 2048.0;
    raw.setPixelSize(unita);
    const QList<quint32> glifi = raw.glyphIndexesForString(testo);
    const QList<QPointF> avanzamenti =
        raw.advancesForGlyphIndexes(glifi, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    double larghezza = 0.0;
    for (const QPointF& a : avanzamenti)
        larghezza += a.x();
    return larghezza * punti * 20.0 / unita;
}
