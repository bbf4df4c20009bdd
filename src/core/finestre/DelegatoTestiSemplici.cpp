#include "core/finestre/DelegatoTestiSemplici.h"

#include "core/finestre/DisegnoGlifiComune.h"
#include "core/finestre/DisposizioneSemplice.h"
#include "core/finestre/MisuraTestiSemplici.h"
#include "core/finestre/StileIconeTenute.h"
#include "core/finestre/StileRigheListe.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>

DelegatoTestiSemplici::DelegatoTestiSemplici(QObject* genitore)
    : QStyledItemDelegate(genitore)
    , misura_(std::make_unique<MisuraTestiSemplici>())
    , glifi_(DisegnoGlifiComune())
{
}

DelegatoTestiSemplici::~DelegatoTestiSemplici() = default;

bool DelegatoTestiSemplici::celleDalModello_ = true;

void DelegatoTestiSemplici::CelleDalModello(bool si)
{
    celleDalModello_ = si;
}

bool DelegatoTestiSemplici::OpzioneDalModello(QStyleOptionViewItem& o, const QModelIndex& indice) const
{
    // The model's kind looked up once per model, not per cell.
    const QAbstractItemModel* vista = indice.model();
    if (vista != modelloVisto_.data() || !modelloVisto_) {
        modelloVisto_ = vista;
        celleModello_ = dynamic_cast<const ModelloCelleSemplici*>(vista);
    }
    const ModelloCelleSemplici* modello = celleDalModello_ && vista ? celleModello_ : nullptr;
    if (!modello || !modello->ContenutoCella(indice, contenuto_))
        return false;
    // What the standard reading sets from these roles, the text through displayText as there.
    o.index = indice;
    o.displayAlignment = contenuto_.allineamento;
    if (contenuto_.primoPiano.isValid()) {
        // The same colour over the same palette makes the same palette: made once and shared,
        // where setting the brush copied the palette for every cell of a coloured row.
        const qint64 chiave = o.palette.cacheKey();
        const quint64 risolte = o.palette.resolveMask();
        const int gruppo = int(o.palette.currentColorGroup());
        if (chiave != chiaveColorata_ || risolte != risolteColorata_ || gruppo != gruppoColorata_
            || contenuto_.primoPiano != coloreColorato_) {
            tavolozzaColorata_ = o.palette;
            tavolozzaColorata_.setBrush(QPalette::Text, QBrush(contenuto_.primoPiano));
            chiaveColorata_ = chiave;
            risolteColorata_ = risolte;
            gruppoColorata_ = gruppo;
            coloreColorato_ = contenuto_.primoPiano;
        }
        o.palette = tavolozzaColorata_;
    }
    o.features |= QStyleOptionViewItem::HasDisplay;
    o.text = TestoMostrato(contenuto_.testo, o.locale);
    o.backgroundBrush = contenuto_.fondo.isValid() ? QBrush(contenuto_.fondo) : QBrush();
    o.styleObject = nullptr;
    ++lette_;
    return true;
}

QString DelegatoTestiSemplici::TestoMostrato(const QString& testo, const QLocale& locale) const
{
    // A class derived from this one may show its texts its own way.
    if (typeid(*this) != typeid(DelegatoTestiSemplici))
        return displayText(QVariant(testo), locale);
    // The standard delegate shows a text as it is, each line feed as a line separator.
    if (!testo.contains(QLatin1Char('\n')))
        return testo;
    QString mostrato = testo;
    mostrato.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return mostrato;
}

void DelegatoTestiSemplici::paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
                                  const QModelIndex& indice) const
{
    if (!pittore)
        return;
    // The cell's option copied into one kept from cell to cell: its parts take their room once,
    // where a new option built and dropped its font, palette and locale every cell. A paint
    // inside a paint (a view painting from within a cell) takes an option of its own.
    std::optional<QStyleOptionViewItem> proprio;
    QStyleOptionViewItem& o = dipingendo_ ? proprio.emplace() : opzioneCella_;
    const QScopedValueRollback<bool> inUso(dipingendo_, true);
    o = opzione;
    if (!OpzioneDalModello(o, indice))
        initStyleOption(&o, indice);
    // The view's own grid: left with no pen, so drawn here.
    cellaGriglia_ = tabellaGriglia_ && opzione.widget == tabellaGriglia_ && tabellaGriglia_->showGrid()
        && tabellaGriglia_->gridStyle() == Qt::NoPen;
    prontoGriglia_ = false;
    if (!DipingeSemplice(*pittore, o))
        QStyledItemDelegate::paint(pittore, opzione, indice);
    if (cellaGriglia_)
        DipingeGriglia(*pittore, opzione);
    cellaGriglia_ = false;
}

void DelegatoTestiSemplici::DisegnaGrigliaDi(QTableView* tabella)
{
    if (!tabella || tabella->gridStyle() != Qt::SolidLine)
        return;
    tabellaGriglia_ = tabella;
    tabella->setGridStyle(Qt::NoPen);
}

QRect DelegatoTestiSemplici::CellaConGriglia(const QStyleOptionViewItem& opzione)
{
    // The view gives a cell its column and row less the grid's pixel: the line below it and the
    // one after it (on its left when laid right to left).
    return opzione.direction == Qt::RightToLeft ? opzione.rect.adjusted(-1, 0, 0, 1)
                                                : opzione.rect.adjusted(0, 0, 1, 1);
}

void DelegatoTestiSemplici::DipingeGriglia(QPainter& pittore, const QStyleOptionViewItem& opzione) const
{
    const QTableView& tabella = *tabellaGriglia_;
    const QStyle* stile = tabella.style();
    // The colour the view would draw its lines in: the style asked with the view's own option,
    // once for its style, palette and state.
    const QPalette& tavolozza = tabella.palette();
    const qint64 chiave = tavolozza.cacheKey() ^ (qint64(tavolozza.currentColorGroup()) << 60);
    const int stato = (tabella.isEnabled() ? 1 : 0) | (tabella.isActiveWindow() ? 2 : 0);
    if (stile != stileGriglia_ || chiave != tavolozzaGriglia_ || stato != statoGriglia_) {
        QStyleOptionViewItem vista;
        vista.initFrom(&tabella);
        vista.state &= ~QStyle::State_MouseOver;
        vista.widget = &tabella;
        coloreGriglia_ =
            QColor::fromRgba(static_cast<QRgb>(stile->styleHint(QStyle::SH_Table_GridLineColor, &vista, &tabella)));
        stileGriglia_ = stile;
        tavolozzaGriglia_ = chiave;
        statoGriglia_ = stato;
    }
    const QRect zona = CellaConGriglia(opzione);
    if (!prontoGriglia_)
        glifi_->Prepara(pittore, zona);
    const QRect linee[2] = {QRect(zona.left(), zona.bottom(), zona.width(), 1),
                            opzione.direction == Qt::RightToLeft ? QRect(zona.left(), zona.top(), 1, zona.height())
                                                                 : QRect(zona.right(), zona.top(), 1, zona.height())};
    glifi_->Riempie(pittore, linee, 2, coloreGriglia_);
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
    const QStyle* stile = StileCelleListe(widget ? widget->style() : QApplication::style());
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
    // The lists keep their room from cell to cell.
    QList<quint32>& indici = indici_;
    QList<QPointF>& posizioni = posizioni_;
    indici.resize(static_cast<qsizetype>(m.glifi.size()));
    posizioni.resize(indici.size());
    for (qsizetype i = 0; i < posizioni.size(); ++i) {
        indici[i] = m.glifi[static_cast<size_t>(i)];
        posizioni[i] = QPointF(x + m.bordi[static_cast<size_t>(i)], y + baseRiga_);
    }

    QPalette::ColorGroup gruppo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (gruppo == QPalette::Normal && !(o.state & QStyle::State_Active))
        gruppo = QPalette::Inactive;
    const QColor& colore =
        o.palette.color(gruppo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // The painter's state saved, clipped and put back for every cell was a good part of a
    // list's repaint: only a text whose ink could leave its cell is clipped to it. An empty
    // cell has no ink (the glyphs measured are another cell's).
    const bool dentro = o.text.isEmpty() || InchiostroNellaCella(o.rect, x, y);
    // A painter with no clip of its own is not clipped for the cell: what goes straight into
    // the image is bounded by the cell, and the glyphs the painter draws itself are clipped to
    // it (a ground the style lays is painted clipped, as before).
    const bool ritaglioCella = !dentro && (pittore.hasClipping() || FondoDalloStile(o, *stile));
    if (ritaglioCella) {
        pittore.save();
        pittore.setClipRect(o.rect);
    }
    // Ground and glyphs go straight into the image where the painter would put the same pixels
    // (nothing outside the cell, but for its grid lines when drawn here); the glyphs it must
    // draw itself take its pen, put back after.
    glifi_->Prepara(pittore, cellaGriglia_ && dentro ? CellaConGriglia(o) : o.rect);
    if (!dentro && !ritaglioCella)
        glifi_->RitagliaPittore(o.rect);
    prontoGriglia_ = cellaGriglia_ && dentro;
    DipingeFondo(pittore, o, *stile);
    if (!o.text.isEmpty()) {
        const QPen penna = pittore.pen();
        glifi_->Disegna(pittore, semplice_->Grezzo(), colore, indici, posizioni);
        pittore.setPen(penna);
    }
    if (ritaglioCella)
        pittore.restore();
    return true;
}

bool DelegatoTestiSemplici::FondoDalloStile(const QStyleOptionViewItem& o, const QStyle& stile)
{
    // Fusion lays a cell's background as the common style does: the brush over the cell,
    // from its corner, unless selected. Asking it costs the colours of every frame it draws.
    return o.state & QStyle::State_Selected
        || std::strcmp(StileDiFondo(&stile)->metaObject()->className(), "QFusionStyle") != 0;
}

void DelegatoTestiSemplici::DipingeFondo(QPainter& pittore, const QStyleOptionViewItem& o, const QStyle& stile) const
{
    if (FondoDalloStile(o, stile)) {
        stile.drawPrimitive(QStyle::PE_PanelItemViewItem, &o, &pittore, o.widget);
        return;
    }
    if (o.backgroundBrush.style() == Qt::NoBrush)
        return;
    if (o.backgroundBrush.style() == Qt::SolidPattern) {
        glifi_->Riempie(pittore, o.rect, o.backgroundBrush.color());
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
    // A glyph at gx with ink from l to r (whole pixels) stays in when floor(gx) + l >= sinistra
    // and ceil(gx) + r <= destra, that is when gx >= sinistra - l and gx <= destra - r: the
    // bounds are whole, so compared without rounding the place. The base line is the same for
    // every glyph: only the highest and the lowest ink count.
    const int sinistra = cella.left() + 1;
    const int destra = cella.right();
    const double base = y + baseRiga_;
    int alto = 0;
    int basso = 0;
    for (size_t i = 0; i < m.glifi.size(); ++i) {
        const quint32 glifo = m.glifi[i];
        if (glifo >= inchiostri_.size()) {
            inchiostri_.resize(size_t(glifo) + 1);
            inchiostriNoti_.resize(size_t(glifo) + 1, false);
        }
        if (!inchiostriNoti_[glifo]) {
            const QRectF r = semplice_->Grezzo().boundingRect(glifo);
            const std::array<qint16, 4> b = {qint16(std::floor(r.left())), qint16(std::floor(r.top())),
                                             qint16(std::ceil(r.right())), qint16(std::ceil(r.bottom()))};
            std::memcpy(&inchiostri_[glifo], b.data(), sizeof(quint64));
            inchiostriNoti_[glifo] = true;
        }
        std::array<qint16, 4> b;
        std::memcpy(b.data(), &inchiostri_[glifo], sizeof(quint64));
        const double gx = x + m.bordi[i];
        if (gx < double(sinistra - b[0]) || gx > double(destra - b[2]))
            return false;
        alto = i == 0 ? b[1] : std::min<int>(alto, b[1]);
        basso = i == 0 ? b[3] : std::max<int>(basso, b[3]);
    }
    return m.glifi.empty() || (base >= double(cella.top() + 1 - alto) && base <= double(cella.bottom() - basso));
}
