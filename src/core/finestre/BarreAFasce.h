#pragma once
// Scroll bars painted in bands a few rows high. Qt's raster engine hands a fill of many rows
// (a tall bar's gradients) to its worker threads, and on a busy machine waking them costs far
// more than the painting itself (0.2 to several ms for one bar of a side-panel list). Each band
// is painted into a copy of what lies under it and put back whole: the same operations on the
// same pixels, so the same result. A band is given only the parts of the bar that reach into
// it, so arrows and slider are painted once, the groove once per band. A bar repainted as it
// was (its scroll area laid out again, the parent repainted around it) puts back its last
// pixels instead of painting anew. A bar no taller than a band, or painted anywhere but on an
// image with a plain offset, is painted as it always was.

#include "core/finestre/BarreAFasceCopiate.h"

#include <QImage>
#include <QRect>
#include <QScrollBar>
#include <QStyleOption>

class QAbstractItemView;
class QAbstractScrollArea;
class QPainter;
class QScrollBar;
class QWidget;

// Rows of one band: fewer than the engine ever splits among its threads.
inline constexpr int RigheFasciaBarre = 90;

// The scroll bar of opzione painted by stile in bands on pittore; false, with nothing painted,
// when it is not taller than a band or the painter is not a plain one on an image.
bool DipingeBarraAFasce(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                        const QWidget* widget);

// A bar's last paint: the ground under it, what it was painted with, the pixels it left.
struct MemoriaBarraAFasce {
    QImage sotto;
    QImage dipinta;
    // With soloCursoreCambia, the bar painted without its slider (made at the slider's first move).
    QImage scanalatura;
    // On a vertical bar, the slider painted over scanalatura from the rows its outline may spill
    // over above it to those below, and those rows of scanalatura: where the slider goes over
    // the same rows, its pixels are these. Whether a copy gives what painting gives is checked
    // at the first copy (cursoreCopiato: 0 not yet, 1 the same, -1 not: always painted).
    QImage cursore, sottoCursore;
    int cimaCursore = 0;
    int cursoreCopiato = 0;
    QStyleOptionSlider opzione;
    // The palettes the style may read from the bar and the area around it.
    qint64 tavolozze[3] = {};
    bool valida = false;
    // The style's groove and arrows do not depend on the slider (Fusion's): a slider moved
    // repaints only its own rows, where it was and where it goes, and nothing while it stands on
    // the same pixels (a list of many thousand rows moves its slider a pixel every few pages).
    bool soloCursoreCambia = false;
    // The bar covers its ground: painted on two grounds it came out the same (Fusion's groove
    // fills the whole bar). Such a bar is opaque to Qt, which then paints neither the parents nor
    // the scroll area's frame under it, and the ground kept stays the one it was painted on.
    bool fondoCoperto = false;
    bool fondoProvato = false;
    // The bar as kept for a repaint by copy.
    CopiaBarraAFasce copia;
};

// The scroll bar of opzione as stile paints it (in bands when tall), put on pittore from
// memoria: painted again only when its option, its palettes or the ground under it changed
// since memoria was taken (a bar uncovered again, its area repainted around it, costs a copy).
// False, with nothing painted, when the painter is not a plain one on an image holding the bar.
bool DipingeBarraRicordata(const QStyle& stile, const QStyleOptionComplex& opzione, QPainter& pittore,
                           const QWidget* widget, MemoriaBarraAFasce& memoria);

// Whether the bar of opzione as stile paints it comes out the same on any ground (painted on two).
// Answered once for bars of one kind (style, size, state, palette, range and value).
bool BarraCopreIlFondo(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget);
// How many bars BarraCopreIlFondo has painted to answer (for tests).
int ProveCoperturaBarre();

// The bar painted in bands from now on (its style follows the application's).
void BarraAFasce(QScrollBar* barra);
// Both bars of a scroll area.
void BarreAFasce(QAbstractScrollArea* area);

// A scroll bar that a new value repaints only when one of its parts moves on screen: a list of
// many thousand rows moves its slider a pixel every few pages, and the bar, with the ground under
// it, was painted again as it stood. Only for styles whose bar is its parts' places (Fusion's).
class BarraFermaAFasce : public QScrollBar {
public:
    explicit BarraFermaAFasce(Qt::Orientation verso, QWidget* genitore = nullptr);
    // Every new value repaints the bar, as a plain one (tests, to compare).
    static void RidipingeSempre(bool si);

protected:
    void sliderChange(SliderChange cambio) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    // Where each part stood at the last paint, and the rest of what it was painted with.
    QStyleOptionSlider dipinta_;
    QRect parti_[7];
    bool valida_ = false;
    static bool ridipingeSempre_;
};

// A view's bars in bands, its vertical one a BarraFermaAFasce (the view's own links to its bar
// carried over).
void BarreAFasceFerme(QAbstractItemView* vista);
