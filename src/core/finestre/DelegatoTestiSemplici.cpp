#include "core/finestre/DelegatoTestiSemplici.h"

#include "core/finestre/DisposizioneSemplice.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <cmath>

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
    const Qt::Alignment orizzontale = o.displayAlignment & Qt::AlignHorizontal_Mask;
    if ((o.displayAlignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter
        || (orizzontale != Qt::AlignLeft && orizzontale != Qt::AlignRight))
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
    }
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Without check or icon the text has the whole cell (asking the style would lay it out).
    const QRect spazio = o.rect.adjusted(margine, 0, -margine, 0);
    // Cut with "…" where the font metrics cut it, as the style does.
    tagliato_.clear();
    if (!o.text.isEmpty()
        && (altezzaRiga_ <= 0 || !semplice_->MisuraInLarghezza(o.text, spazio.width(), glifi_, bordi_, tagliato_)))
        return false;
    // A text that may wrap is the same as long as it fits on its line.
    if (o.features & QStyleOptionViewItem::WrapText && !tagliato_.isEmpty())
        return false;
    const double larghezza = o.text.isEmpty() ? 0 : bordi_.back();
    const double x = orizzontale == Qt::AlignRight ? spazio.x() + (spazio.width() - larghezza) : spazio.x();
    const double y = spazio.y() + std::floor((spazio.height() - altezzaRiga_) / 2);
    QList<quint32> indici(glifi_.begin(), glifi_.end());
    QList<QPointF> posizioni(static_cast<qsizetype>(glifi_.size()));
    for (qsizetype i = 0; i < posizioni.size(); ++i)
        posizioni[i] = QPointF(bordi_[static_cast<size_t>(i)], baseRiga_);
    QGlyphRun corsa;
    corsa.setRawFont(semplice_->Grezzo());
    corsa.setGlyphIndexes(indici);
    corsa.setPositions(posizioni);

    pittore.save();
    pittore.setClipRect(o.rect);
    stile->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, &pittore, widget);
    QPalette::ColorGroup gruppo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (gruppo == QPalette::Normal && !(o.state & QStyle::State_Active))
        gruppo = QPalette::Inactive;
    pittore.setPen(
        o.palette.color(gruppo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    if (!o.text.isEmpty())
        pittore.drawGlyphRun(QPointF(x, y), corsa);
    pittore.restore();
    return true;
}
