#include "core/finestre/DelegatoTestiSemplici.h"

#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/MisuraTestiSemplici.h"

#include <QApplication>
#include <QPen>
#include <QRegion>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <cmath>
#include <cstring>

DelegatoTestiSemplici::DelegatoTestiSemplici(QObject* genitore)
    : QStyledItemDelegate(genitore)
    , misura_(std::make_unique<MisuraTestiSemplici>())
{
}

DelegatoTestiSemplici::~DelegatoTestiSemplici() = default;

void DelegatoTestiSemplici::paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
                                  const QModelIndex& indice) const
{
    if (!pittore)
        return;
    QStyleOptionViewItem o = opzione;
    initStyleOption(&o, indice);
    if (!DipingeSemplice(*pittore, o))
        QStyledItemDelegate::paint(pittore, opzione, indice);
}

bool DelegatoTestiSemplici::DipingeSemplice(QPainter& pittore, const QStyleOptionViewItem& o) const
{
    // Only what the style's item drawing does for a plain text cell.
    constexpr auto altro = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (o.features & altro || o.direction != Qt::LeftToRight
        || o.state & (QStyle::State_HasFocus | QStyle::State_Editing) || o.textElideMode != Qt::ElideRight)
        return false;
    // An empty cell is its background wherever its text would stand.
    const Qt::Alignment orizzontale = o.displayAlignment & Qt::AlignHorizontal_Mask;
    if (!o.text.isEmpty()
        && ((o.displayAlignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter
            || (orizzontale != Qt::AlignLeft && orizzontale != Qt::AlignRight && orizzontale != Qt::AlignHCenter)))
        return false;
    const QWidget* widget = o.widget;
    QStyle* stile = widget ? widget->style() : QApplication::style();
    if (!semplice_ || o.font != font_) {
        font_ = o.font;
        semplice_ = DisposizionePerFont(font_);
        // The line the style lays a cell's text in: no leading.
        QTextLayout riga(QStringLiteral("X"), font_);
        riga.beginLayout();
        QTextLine linea = riga.createLine();
        riga.endLayout();
        altezzaRiga_ = linea.isValid() ? linea.height() : 0;
        baseRiga_ = linea.isValid() ? linea.ascent() : 0;
        inchiostri_.clear();
        inchiostriNoti_.clear();
    }
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Without check or icon the text has the whole cell (asking the style would lay it out).
    const QRect spazio = o.rect.adjusted(margine, 0, -margine, 0);
    // Cut with "…" where the font metrics cut it, as the style does.
    MisuraTestiSemplici& m = *misura_;
    m.mostrato.clear();
    if (!o.text.isEmpty() && (altezzaRiga_ <= 0 || !m.MisuraInLarghezza(*semplice_, o.text, spazio.width())))
        return false;
    // A text that may wrap is the same as long as it fits on its line; a centred one is only
    // taken whole.
    if ((o.features & QStyleOptionViewItem::WrapText || orizzontale == Qt::AlignHCenter) && !m.mostrato.isEmpty())
        return false;
    const double larghezza = o.text.isEmpty() ? 0 : m.bordi.back();
    double x = spazio.x();
    if (orizzontale == Qt::AlignRight) {
        x += spazio.width() - larghezza;
    } else if (orizzontale == Qt::AlignHCenter) {
        // Half the room left, in the layout's 1/64 px, cut towards zero as the layout cuts it.
        const qint64 resto = qint64(spazio.width()) * 64 - std::llround(larghezza * 64);
        if (resto < 0)
            return false;
        x += double(resto / 2) / 64;
    }
    const double y = spazio.y() + std::floor((spazio.height() - altezzaRiga_) / 2);
    QList<quint32> indici(m.glifi.begin(), m.glifi.end());
    QList<QPointF> posizioni(static_cast<qsizetype>(m.glifi.size()));
    for (qsizetype i = 0; i < posizioni.size(); ++i)
        posizioni[i] = QPointF(x + m.bordi[static_cast<size_t>(i)], y + baseRiga_);

    QPalette::ColorGroup gruppo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (gruppo == QPalette::Normal && !(o.state & QStyle::State_Active))
        gruppo = QPalette::Inactive;
    const QColor& colore =
        o.palette.color(gruppo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // The painter's state saved, clipped and put back for every cell was a good part of a
    // list's repaint: only a text whose ink could leave its cell is clipped to it.
    const bool dentro = InchiostroNellaCella(o.rect, x, y);
    if (!dentro) {
        pittore.save();
        pittore.setClipRect(o.rect);
    }
    // Ground and glyphs go straight into the image where the painter would put the same pixels
    // (nothing outside the cell); the glyphs it must draw itself take its pen, put back after.
    glifi_.Prepara(pittore, QRegion(o.rect));
    DipingeFondo(pittore, o, *stile);
    if (!o.text.isEmpty()) {
        const QPen penna = pittore.pen();
        glifi_.Disegna(pittore, semplice_->Grezzo(), colore, indici, posizioni);
        pittore.setPen(penna);
    }
    if (!dentro)
        pittore.restore();
    return true;
}

void DelegatoTestiSemplici::DipingeFondo(QPainter& pittore, const QStyleOptionViewItem& o, const QStyle& stile) const
{
    // Fusion lays a cell's background as the common style does: the brush over the cell,
    // from its corner, unless selected. Asking it costs the colours of every frame it draws.
    if (o.state & QStyle::State_Selected || std::strcmp(stile.metaObject()->className(), "QFusionStyle") != 0) {
        stile.drawPrimitive(QStyle::PE_PanelItemViewItem, &o, &pittore, o.widget);
        return;
    }
    if (o.backgroundBrush.style() == Qt::NoBrush)
        return;
    if (o.backgroundBrush.style() == Qt::SolidPattern) {
        glifi_.Riempie(pittore, o.rect, o.backgroundBrush.color());
        return;
    }
    const QPointF origine = pittore.brushOrigin();
    pittore.setBrushOrigin(o.rect.topLeft());
    pittore.fillRect(o.rect, o.backgroundBrush);
    pittore.setBrushOrigin(origine);
}

bool DelegatoTestiSemplici::InchiostroNellaCella(const QRect& cella, double x, double y) const
{
    const MisuraTestiSemplici& m = *misura_;
    // A pixel of margin around the outline: what smoothing and hinting add to a glyph's edge.
    const double sinistra = cella.left() + 1;
    const double destra = cella.right();
    const double alto = cella.top() + 1;
    const double basso = cella.bottom();
    const double base = y + baseRiga_;
    for (size_t i = 0; i < m.glifi.size(); ++i) {
        const quint32 glifo = m.glifi[i];
        if (glifo >= inchiostri_.size()) {
            inchiostri_.resize(size_t(glifo) + 1);
            inchiostriNoti_.resize(size_t(glifo) + 1, false);
        }
        if (!inchiostriNoti_[glifo]) {
            const QRectF r = semplice_->Grezzo().boundingRect(glifo);
            inchiostri_[glifo] = {qint16(std::floor(r.left())), qint16(std::floor(r.top())),
                                  qint16(std::ceil(r.right())), qint16(std::ceil(r.bottom()))};
            inchiostriNoti_[glifo] = true;
        }
        const std::array<qint16, 4>& b = inchiostri_[glifo];
        const double gx = x + m.bordi[i];
        if (std::floor(gx) + b[0] < sinistra || std::ceil(gx) + b[2] > destra || std::floor(base) + b[1] < alto
            || std::ceil(base) + b[3] > basso)
            return false;
    }
    return true;
}
