#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// Window measures in the stored layouts are twips: 15 to the pixel at 96 dpi.
constexpr int TwipsPerPixel = 15;
int TwipsInPixel(double twips);
int PixelInTwips(double pixel);

// The 16 colours of QBColor (0 black … 15 bright white); an index outside 0–15 gives black.
QColor ColoreQB(int indice);
// A colour stored as a Windows long, &H00BBGGRR&.
QColor ColoreDaLong(quint32 bgr);

// The Windows font names of the layouts on the Liberation fonts (same metrics).
QString NomeFontLinux(const QString& nomeWindows);
QFont FontMappato(const QString& nomeWindows, double punti, bool grassetto = false, bool corsivo = false);

// The one text measure that decides wrapping: the advance of testo in twips, from the
// font's design metrics (no hinting, no kerning), so it is the same on every machine.
double LarghezzaTesto(const QString& testo, const QFont& font);
