#pragma once
// Scroll bars painted in bands a few rows high. Qt's raster engine hands a fill of many rows
// (a tall bar's gradients) to its worker threads, and on a busy machine waking them costs far
// more than the painting itself (0.2 to several ms for one bar of a side-panel list). Each band
// is painted into a copy of what lies under it and put back whole: the same operations on the
// same pixels, so the same result. A bar no taller than a band, or painted anywhere but on an
// image with a plain offset, is painted as it always was.

class QAbstractScrollArea;
class QPainter;
class QScrollBar;
class QStyle;
class QStyleOptionComplex;
class QWidget;

// Rows of one band: fewer than the engine ever splits among its threads.
inline constexpr int RigheFasciaBarre = 90;

// The scroll bar of opzione painted by stile in bands on pittore; false, with nothing painted,
// when it is not taller than a band or the painter is not a plain one on an image.
bool DipingeBarraAFasce(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                        const QWidget* widget);

// The bar painted in bands from now on (its style follows the application's).
void BarraAFasce(QScrollBar* barra);
// Both bars of a scroll area.
void BarreAFasce(QAbstractScrollArea* area);
