#pragma once
// Rows of vertical scroll bars kept from the bands painted, to put a band together again without
// the style. Fusion paints a vertical bar's parts with gradients across it, so a row's pixels
// follow from its ground and from where the row lies in each part that reaches it: the exact
// row of an arrow, how near an end of the groove or the slider it is (farther than a part may
// spill, every row is alike). A band of a bar with the same width, style, palette and state is
// then those rows copied, whatever the slider's place and length: a side list's bars, painted
// again at every chapter opened, cost a few row copies instead of a paint of the style's (about
// 100 K instructions, whatever its height).
// A row is used only once two paints gave the same pixels for it; two paints giving different
// pixels for one row forget the bar's rows for good (the style does not paint as assumed).

#include <QImage>
#include <QRect>
#include <QStyle>
#include <array>
#include <iterator>

class QStyleOptionSlider;
class QWidget;

// A scroll bar's parts, in the order their places are given: the groove, then the others.
inline constexpr QStyle::SubControl PartiBarre[] = {
    QStyle::SC_ScrollBarGroove,  QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage,
    QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarFirst,   QStyle::SC_ScrollBarLast,    QStyle::SC_ScrollBarSlider};
using PostiBarre = std::array<QRect, std::size(PartiBarre)>;

// Where stile places the parts of the bar of opzione for widget (PartiBarre's order). The style is
// asked once for a bar in one state: a new value, the paint it asks for and the bands and rows of
// that paint asked it the same eight questions again and again (each answer goes through the
// style's metrics). Which parts are to be painted does not move them; anything else the style
// is given counts.
PostiBarre PostiPartiBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget);
// The style asked every time (tests, to compare).
void PostiBarreRicordati(bool si);

// The rows of zona (rows of the bar of opzione across its width, in the bar's coordinates) put
// together from the rows kept, over the ground in sotto's rows from daSotto, into destinazione's
// rows from daDestinazione (both as wide as the bar; they may be one image: every row is read
// before one is written): false, with destinazione untouched, when a row is not known.
bool ComponeRigheBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget, const QRect& zona,
                       const QImage& sotto, int daSotto, QImage& destinazione, int daDestinazione);

// The rows of zona as stile painted them on fascia over the ground sotto, kept.
void RicordaFasciaBarre(const QStyle& stile, const QStyleOptionSlider& opzione, const QWidget* widget,
                        const QRect& zona, const QImage& sotto, const QImage& fascia);

// While one lives, the rows kept are of one paint (bands, then the whole bar they made): a row
// counts as seen in two paints only when two of them gave it.
class DipintaUnicaBarre {
public:
    DipintaUnicaBarre();
    ~DipintaUnicaBarre();
    DipintaUnicaBarre(const DipintaUnicaBarre&) = delete;
    DipintaUnicaBarre& operator=(const DipintaUnicaBarre&) = delete;
};

// Whether the bands are put together from kept rows (tests switch it off, to compare); the bands
// put together so far.
void PezziBarreAFasceAttivi(bool si);
int FasceComposteBarre();
