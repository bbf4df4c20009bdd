/*
 * Holds the strips' measures in twips, the conversion to pixels and the small builders for
 * colours, styles and names that the window's sources share. Everything is constexpr or inline, so
 * several source files can include it without duplicate definitions.
 */
#pragma once
// Measures and helpers shared by the main window's source files.

#include "core/Grafica.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace FinestraMDI {

// Heights and widths of the strips, twips.
constexpr int AltezzaBarraSuperiore = 420;
constexpr int AltezzaStrisciaTitolo = 375;
constexpr int LarghezzaBarraIcone = 504;
constexpr int LarghezzaPannelloLaterale = 5805;
constexpr int AltezzaIcona = 390;

inline int px(double twips)
{
    return TwipsInPixel(twips);
}

// The strips' cyan, &H00FFFF00&.
inline QColor Ciano()
{
    // The value is in blue, green, red order: blue FF, green FF, red 00. Read as RGB it would be
    // yellow.
    return ColoreDaLong(0x00FFFF00u);
}

// A strip of the window painted in the program's cyan.
inline QWidget* StrisciaCiano(QWidget* genitore, const QString& nome)
{
    auto* striscia = new QWidget(genitore);
    striscia->setObjectName(nome);
    // A plain child widget does not fill its background by itself; without this the Window colour
    // below would not show.
    striscia->setAutoFillBackground(true);
    QPalette p = striscia->palette();
    p.setColor(QPalette::Window, Ciano());
    p.setColor(QPalette::WindowText, Qt::black);
    striscia->setPalette(p);
    return striscia;
}

inline QString ColoreCss(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

inline QString StilePulsante(const QColor& fondo)
{
    // %1 is the given fill and %2 a darker shade of it for the pressed state, so callers pass one
    // colour.
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #5a6a70; border-radius: 2px; "
                          "padding: 1px 6px; }"
                          "QPushButton:hover { border-color: #1c5d99; }"
                          "QPushButton:pressed { background-color: %2; }"
                          "QPushButton:disabled { color: #8a9496; }")
        .arg(ColoreCss(fondo), ColoreCss(fondo.darker(115)));
}

inline QString NomeIndice(const QString& nome, int indice)
{
    // For example "cmdIcone" and 3 give "cmdIcone(3)".
    return QStringLiteral("%1(%2)").arg(nome).arg(indice);
}

inline const QString SoloLetturaNegata =
    QStringLiteral("Impossibile apportare modifiche ad un Computo in Solo Lettura.");

} // namespace FinestraMDI
