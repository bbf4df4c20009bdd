#pragma once
// The cells of a list painted as the standard delegate paints them, without shaping their texts
// each time: a one-line text aligned left, right or centred that fits its cell and that the
// plain layout of its type takes (MisuraTestiSemplici) is placed from the font's glyphs where
// the style places it (cut with "…" where the font metrics cut it, unless it may wrap), on the
// background the style lays, and an empty cell is its background; any other cell (wrapping
// onto more lines, with an icon, a check, the focus) is left to the standard delegate. A chapter's list refilled is mostly
// numbers and codes: their shaping was most of its repaint.

#include "core/GlifiRaster.h"

#include <QFont>
#include <QStyledItemDelegate>
#include <array>
#include <memory>
#include <vector>

class DisposizioneSemplice;
struct MisuraTestiSemplici;

class DelegatoTestiSemplici : public QStyledItemDelegate {
public:
    explicit DelegatoTestiSemplici(QObject* genitore = nullptr);
    ~DelegatoTestiSemplici() override;

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;

    // The cell painted by this delegate's short way: false, with nothing painted, when the
    // standard delegate must paint it.
    bool DipingeSemplice(QPainter& pittore, const QStyleOptionViewItem& opzione) const;

    // How many glyphs went straight into the image (for tests).
    qsizetype GlifiDiretti() const { return glifi_.DisegnatiDiretti(); }

private:
    // The cell's background as the style lays it.
    void DipingeFondo(QPainter& pittore, const QStyleOptionViewItem& o, const QStyle& stile) const;
    // Whether the glyphs of the last text measured, drawn from (x, y), leave every pixel they
    // touch inside cella: then the cell's own clip changes nothing.
    bool InchiostroNellaCella(const QRect& cella, double x, double y) const;

    // The type the texts were last laid out in, with its line's height and base line.
    mutable QFont font_;
    mutable std::shared_ptr<DisposizioneSemplice> semplice_;
    mutable double altezzaRiga_ = 0;
    mutable double baseRiga_ = 0;
    std::unique_ptr<MisuraTestiSemplici> misura_;
    // Each glyph's ink around its origin in whole pixels, rounded out (left, top, right,
    // bottom), by glyph index; inchiostriNoti_ marks those read from the type.
    mutable std::vector<std::array<qint16, 4>> inchiostri_;
    mutable std::vector<bool> inchiostriNoti_;
    // Glyphs and grounds written straight into the image the view paints on.
    mutable DisegnoGlifi glifi_;
};
