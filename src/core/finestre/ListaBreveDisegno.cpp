// ListaBreve's geometry and painting: sizes, scroll ranges and the order of the style's calls
// are those of Qt's table view and header view, so a list paints as a GrigliaFlex would.

#include "core/finestre/ListaBreve.h"
#include "core/finestre/ListaBreveIntestazione.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

// ---- sizes and positions

int ListaBreve::PosizioneRiga(int r) const
{
    // Hidden rows add 0, because AltezzaRiga gives 0 for them, and an r past the end stops at the
    // total. With heights 20, hidden, 18, row 2 starts at 20 and r = 3 gives 38, the full length
    // that LunghezzaRighe asks for.
    int y = 0;
    for (int i = 0; i < r && i < righe_; ++i)
        y += AltezzaRiga(i);
    return y;
}

int ListaBreve::PosizioneColonna(int c) const
{
    int x = 0;
    for (int i = 0; i < c && i < colonne_; ++i)
        x += LarghezzaColonna(i);
    return x;
}

// From content to viewport coordinates: a row at 60 with the scroll bar at 40 is seen at 20. A row
// scrolled off the top gets a negative value.
int ListaBreve::RigaVista(int r) const
{
    return PosizioneRiga(r) - verticalScrollBar()->value();
}

int ListaBreve::ColonnaVista(int c) const
{
    return PosizioneColonna(c) - horizontalScrollBar()->value();
}

int ListaBreve::LunghezzaRighe() const
{
    return PosizioneRiga(righe_);
}

int ListaBreve::LunghezzaColonne() const
{
    return PosizioneColonna(colonne_);
}

// The inverse of RigaVista: it adds the scroll offset back and walks the rows until one ends
// beyond y. A hidden row has height 0 and so cannot be hit: with heights 20, hidden, 18, y = 20
// fails on rows 0 and 1 and lands on row 2. Points above the content or below the last row give
// -1.
int ListaBreve::RigaInPunto(int yViewport) const
{
    const int y = yViewport + verticalScrollBar()->value();
    if (y < 0)
        return -1;
    int inizio = 0;
    for (int r = 0; r < righe_; ++r) {
        const int h = AltezzaRiga(r);
        if (y < inizio + h)
            return r;
        inizio += h;
    }
    return -1;
}

int ListaBreve::ColonnaInPunto(int xViewport) const
{
    const int x = xViewport + horizontalScrollBar()->value();
    if (x < 0)
        return -1;
    int inizio = 0;
    for (int c = 0; c < colonne_; ++c) {
        const int w = LarghezzaColonna(c);
        if (x < inizio + w)
            return c;
        inizio += w;
    }
    return -1;
}

// Asks the style how large one header section wants to be, with the same state and orientation
// flags that DisegnaIntestazione paints with. Until the header widget exists, the list itself
// stands in for the font and style. The section must be a valid model index.
QSize ListaBreve::MisuraSezione(Qt::Orientation verso, int sezione) const
{
    const ListaBreveIntestazione* h = verso == Qt::Vertical ? intestazioneRighe_ : intestazioneColonne_;
    const QWidget* w = h ? static_cast<const QWidget*>(h) : this;
    const Cella& cella = verso == Qt::Vertical ? intestazioniRighe_[sezione] : intestazioniColonne_[sezione];
    QStyleOptionHeaderV2 opzione;
    opzione.initFrom(w);
    opzione.state = QStyle::State_None | QStyle::State_Raised;
    opzione.orientation = verso;
    if (verso == Qt::Horizontal)
        opzione.state |= QStyle::State_Horizontal;
    if (w->isEnabled())
        opzione.state |= QStyle::State_Enabled;
    opzione.section = sezione;
    // Measured in bold whatever the cell's weight, so switching between bold and plain does not
    // change the size. A cell whose bold was ever set starts from the default QFont, as it does
    // when painted.
    QFont carattere = cella.conCarattere ? QFont() : w->font();
    carattere.setBold(true);
    opzione.fontMetrics = QFontMetrics(carattere);
    opzione.text = cella.testo;
    return w->style()->sizeFromContents(QStyle::CT_HeaderSection, &opzione, QSize(), w);
}

// Three sources in order: the width fixed by SetColWidth, the width measured earlier, then a fresh
// measure of every shown row. Whatever changes a caption or which rows are shown must put
// larghezzaTesti_ back to -1, or the old width stays. An empty list measures 0, which is kept as a
// known width.
int ListaBreve::LarghezzaIntestazioneRighe() const
{
    if (larghezzaIntestazioneRighe_ >= 0)
        return larghezzaIntestazioneRighe_;
    if (larghezzaTesti_ >= 0)
        return larghezzaTesti_;
    int larga = 0;
    for (int r = 0; r < righe_; ++r) {
        if (!righeNascoste_[r])
            larga = std::max(larga, MisuraSezione(Qt::Vertical, r).width());
    }
    larghezzaTesti_ = larga;
    return larga;
}

// Unlike the row captions' width, this is not cached: without a fixed height each call measures
// all the shown columns. With none shown it is 0.
int ListaBreve::AltezzaIntestazioneColonne() const
{
    if (altezzaIntestazioneColonne_ >= 0)
        return altezzaIntestazioneColonne_;
    int alta = 0;
    for (int c = 0; c < colonne_; ++c) {
        if (!colonneNascoste_[c])
            alta = std::max(alta, MisuraSezione(Qt::Horizontal, c).height());
    }
    return alta;
}

// Brings everything that depends on sizes into step: header widgets, viewport margins, header
// positions, then scroll ranges. The order matters, since the margins decide the viewport's size
// and the ranges are worked out from that size.
void ListaBreve::AggiornaGeometrie()
{
    // Laying the viewport out resizes it, which comes back here.
    if (aggiornando_)
        return;
    // Every path from here has to reach the reset at the end. A return in between would leave the
    // flag set and turn all later calls into no-ops.
    aggiornando_ = true;
    const bool righeVisibili = IntestazioneRigheVisibile();
    const bool colonneVisibili = IntestazioneColonneVisibile();
    // A header widget is made when first needed and from then on is just shown or hidden, so a
    // non-null pointer does not mean that the header is visible.
    if (righeVisibili && !intestazioneRighe_)
        intestazioneRighe_ = new ListaBreveIntestazione(Qt::Vertical, this);
    if (colonneVisibili && !intestazioneColonne_)
        intestazioneColonne_ = new ListaBreveIntestazione(Qt::Horizontal, this);
    if (intestazioneRighe_)
        intestazioneRighe_->setVisible(righeVisibili);
    if (intestazioneColonne_)
        intestazioneColonne_->setVisible(colonneVisibili);
    // A hidden header counts as 0, which closes its margin and lets the viewport take the space.
    const int larga = righeVisibili ? LarghezzaIntestazioneRighe() : 0;
    const int alta = colonneVisibili ? AltezzaIntestazioneColonne() : 0;
    // Laying the children out again costs, and the margins seldom change.
    if (viewportMargins() != QMargins(larga, alta, 0, 0))
        setViewportMargins(larga, alta, 0, 0);
    // Read after the margins are set, because the headers are placed against the viewport's new
    // edges: the row captions end where it begins, and the caption row ends just above it. This
    // shared origin lets viewport coordinates serve for the headers too.
    const QRect vg = viewport()->geometry();
    if (intestazioneRighe_)
        intestazioneRighe_->setGeometry(vg.left() - larga, vg.top(), larga, vg.height());
    if (intestazioneColonne_)
        intestazioneColonne_->setGeometry(vg.left(), vg.top() - alta, vg.width(), alta);

    // If the whole content fits in the viewport as it would be without scroll bars, that larger
    // size is used. Otherwise a bar could keep the other one alive: with content 300 wide, room
    // for 300 and a vertical bar taking 15, the horizontal range would be 0 to 15 although nothing
    // needs scrolling.
    QSize vista = viewport()->size();
    const QSize massima = maximumViewportSize();
    const int lunghezzaOrizzontale = LunghezzaColonne();
    const int lunghezzaVerticale = LunghezzaRighe();
    if (massima.width() >= lunghezzaOrizzontale && massima.height() >= lunghezzaVerticale)
        vista = massima;
    // Counts how many shown columns fit, going back from the last one, to set the arrow step. With
    // a view of 300 and columns of 100, three fit and the step is 300 / 4 = 75 pixels. The floors
    // of 1 column and 2 pixels keep the step usable in a tiny view.
    int colonneInVista = 0;
    for (int w = 0, c = colonne_ - 1; c >= 0; --c) {
        if (!colonneNascoste_[c]) {
            w += larghezze_[c];
            if (w > vista.width())
                break;
            ++colonneInVista;
        }
    }
    colonneInVista = std::max(colonneInVista, 1);
    horizontalScrollBar()->setPageStep(vista.width());
    // Scroll values are pixels, not columns. When the content is narrower than the view the
    // maximum comes out negative, and setRange then raises it to the minimum, leaving 0 as the one
    // position.
    horizontalScrollBar()->setRange(0, lunghezzaOrizzontale - vista.width());
    horizontalScrollBar()->setSingleStep(std::max(vista.width() / (colonneInVista + 1), 2));
    int righeInVista = 0;
    // The same count for rows: a view of 100 with rows of 20 holds five, so the step is 100 / 6 =
    // 16 pixels.
    for (int h = 0, r = righe_ - 1; r >= 0; --r) {
        if (!righeNascoste_[r]) {
            h += altezze_[r];
            if (h > vista.height())
                break;
            ++righeInVista;
        }
    }
    righeInVista = std::max(righeInVista, 1);
    verticalScrollBar()->setPageStep(vista.height());
    verticalScrollBar()->setRange(0, lunghezzaVerticale - vista.height());
    verticalScrollBar()->setSingleStep(std::max(vista.height() / (righeInVista + 1), 2));
    aggiornando_ = false;
}

void ListaBreve::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    AggiornaGeometrie();
}

// Runs when a scroll bar's value changes, by hand or from code such as SetTopRow, so Scroll is
// emitted in both cases. The viewport's pixels are shifted and just the uncovered strip is
// repainted; the headers are separate widgets and need their own update, each for its own
// direction.
void ListaBreve::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
    if (dy != 0 && intestazioneRighe_)
        intestazioneRighe_->update();
    if (dx != 0 && intestazioneColonne_)
        intestazioneColonne_->update();
    emit Scroll();
}

int ListaBreve::AltezzaRigaIntestazione() const
{
    return IntestazioneColonneVisibile() ? AltezzaIntestazioneColonne() : 0;
}

// Takes a grid row, caption row included. A height of 0 or less hides the row, and a positive one
// shows it again at that height.
void ListaBreve::SetRowHeight(int riga, int altezza)
{
    if (IntestazioneRiga(riga)) {
        intestazioneRigaNascosta_ = altezza <= 0;
        // From now on this height replaces the one measured from the captions.
        if (altezza > 0)
            altezzaIntestazioneColonne_ = altezza;
        AggiornaGeometrie();
        return;
    }
    const int r = riga - OffsetRighe();
    if (r < 0 || r >= righe_)
        return;
    // The captions' width is measured over shown rows, so it goes stale when a row appears or
    // disappears, but not when a shown row merely changes height.
    if (righeNascoste_[r] != (altezza <= 0))
        larghezzaTesti_ = -1;
    righeNascoste_[r] = altezza <= 0;
    if (altezza > 0)
        altezze_[r] = altezza;
    AggiornaGeometrie();
    viewport()->update();
    if (intestazioneRighe_)
        intestazioneRighe_->update();
}

int ListaBreve::LarghezzaColonnaIntestazione() const
{
    return IntestazioneRigheVisibile() ? LarghezzaIntestazioneRighe() : 0;
}

// The column counterpart of SetRowHeight. There is no cached caption height to drop here, since
// AltezzaIntestazioneColonne measures anew.
void ListaBreve::SetColWidth(int colonna, int larghezza)
{
    if (IntestazioneColonna(colonna)) {
        intestazioneColonnaNascosta_ = larghezza <= 0;
        if (larghezza > 0)
            larghezzaIntestazioneRighe_ = larghezza;
        AggiornaGeometrie();
        return;
    }
    const int c = colonna - OffsetColonne();
    if (c < 0 || c >= colonne_)
        return;
    colonneNascoste_[c] = larghezza <= 0;
    if (larghezza > 0)
        larghezze_[c] = larghezza;
    AggiornaGeometrie();
    viewport()->update();
    if (intestazioneColonne_)
        intestazioneColonne_->update();
}

// The top left corner of the whole grid, headers included, in the list's own coordinates. A hidden
// header was laid out with size 0, so its position coincides with the viewport's edge and gives
// the same answer as having none.
QPoint ListaBreve::OrigineIntestazioni() const
{
    return {intestazioneRighe_ ? intestazioneRighe_->x() : viewport()->x(),
            intestazioneColonne_ ? intestazioneColonne_->y() : viewport()->y()};
}

void ListaBreve::SetTopRow(int riga)
{
    // With no rows the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow.
    if (righe_ == 0)
        return;
    // The scroll bar clips values to its range, so the range must be current before the value is
    // set. The end of the list clips too: ten rows of 20 in a view of 100 have a range of 0 to
    // 100, so asking for model row 8 (160) leaves row 5 on top.
    AggiornaGeometrie();
    verticalScrollBar()->setValue(PosizioneRiga(std::clamp(riga - OffsetRighe(), 0, righe_ - 1)));
}

// Scrolls by the least that brings the cell into view, each direction on its own, and does nothing
// for an invalid or hidden cell. A column at 250, 80 wide, in an unscrolled view of 300 ends at
// 330, so the bar moves to 30. A cell larger than the view is aligned to its left or top edge, so
// that its beginning shows.
void ListaBreve::ScorreA(Indice indice)
{
    if (!CellaValida(indice.r, indice.c) || righeNascoste_[indice.r] || colonneNascoste_[indice.c])
        return;
    const int larghezzaVista = viewport()->width();
    const int x = PosizioneColonna(indice.c);
    const int w = larghezze_[indice.c];
    const int scostamentoX = horizontalScrollBar()->value();
    if (x - scostamentoX < 0 || w > larghezzaVista)
        horizontalScrollBar()->setValue(x);
    else if (x - scostamentoX + w > larghezzaVista)
        horizontalScrollBar()->setValue(x - larghezzaVista + w);
    const int altezzaVista = viewport()->height();
    const int y = PosizioneRiga(indice.r);
    const int h = altezze_[indice.r];
    const int scostamentoY = verticalScrollBar()->value();
    if (y - scostamentoY < 0 || h > altezzaVista)
        verticalScrollBar()->setValue(y);
    else if (y - scostamentoY + h > altezzaVista)
        verticalScrollBar()->setValue(y - altezzaVista + h);
}

// ---- painting

QStyleOptionViewItem ListaBreve::OpzioneVista() const
{
    // The part of the option that all cells share, built once per paint. DisegnaCella copies it
    // and adds what belongs to one cell.
    QStyleOptionViewItem opzione;
    opzione.initFrom(this);
    // initFrom describes the whole list, so these flags would otherwise reach every cell: with the
    // mouse over the list, all of them would be drawn as hovered. The focus flag is given back to
    // the current cell alone in DisegnaCella.
    opzione.state &= ~QStyle::State_MouseOver;
    opzione.font = font();
    if (!hasFocus())
        opzione.state &= ~QStyle::State_Active;
    opzione.state &= ~QStyle::State_HasFocus;
    const int icona = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    opzione.decorationSize = QSize(icona, icona);
    opzione.decorationPosition = QStyleOptionViewItem::Left;
    opzione.decorationAlignment = Qt::AlignCenter;
    opzione.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opzione.textElideMode = Qt::ElideRight;
    opzione.rect = QRect();
    opzione.showDecorationSelected = true;
    opzione.locale = locale();
    opzione.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    opzione.widget = this;
    return opzione;
}

// Draws one cell in two layers: the row panel with the view's plain option, then the item with the
// cell's own text, font and colours. The caller has already set the rectangle in base, and r and c
// must be valid.
void ListaBreve::DisegnaCella(QPainter& pittore, const QStyleOptionViewItem& base, int r, int c) const
{
    QStyleOptionViewItem opzione = base;
    if (selezionata_ == Indice{r, c} && Selezionabile(r))
        opzione.state |= QStyle::State_Selected;
    // In an enabled list the Normal colours are used even when the window is inactive;
    // State_Active is what tells the style about the focus.
    if (opzione.state & QStyle::State_Enabled)
        opzione.palette.setCurrentColorGroup(QPalette::Normal);
    if (corrente_ == Indice{r, c} && (hasFocus() || viewport()->hasFocus()))
        opzione.state |= QStyle::State_HasFocus;
    QStyle* stile = style();
    // With highlight off the selected cell gets back an unselected one's ground.
    if (highLight_ <= 0 && (opzione.state & QStyle::State_Selected)) {
        stile->drawPrimitive(QStyle::PE_PanelItemViewRow, &opzione, &pittore, this);
        opzione.state &= ~QStyle::State_Selected;
        // Covers the selected panel just drawn. The call after this block then draws the panel
        // once more, now without the selected state.
        pittore.fillRect(opzione.rect, viewport()->palette().brush(viewport()->backgroundRole()));
    }
    stile->drawPrimitive(QStyle::PE_PanelItemViewRow, &opzione, &pittore, this);

    RuoliCella(opzione, celle_[r][c]);
    opzione.styleObject = nullptr;
    if (highLight_ <= 0)
        opzione.state &= ~QStyle::State_Selected;
    // Dropped after the row panel was drawn, so the setting affects the item's focus rectangle and
    // not the state the panel was given.
    if (focusRect_ <= 0)
        opzione.state &= ~QStyle::State_HasFocus;
    stile->drawControl(QStyle::CE_ItemViewItem, &opzione, &pittore, this);
}

void ListaBreve::RuoliCella(QStyleOptionViewItem& opzione, const Cella& cella) const
{
    // The new font has just its weight set, so resolve takes the weight from it and family, size
    // and the rest from the view's font. The metrics must follow the font, as the style lays the
    // text out with them.
    if (cella.conCarattere) {
        QFont carattere;
        carattere.setBold(cella.grassetto);
        opzione.font = carattere.resolve(opzione.font);
        opzione.fontMetrics = QFontMetrics(opzione.font);
    }
    if (cella.primoPiano.isValid())
        opzione.palette.setBrush(QPalette::Text, QBrush(cella.primoPiano));
    // A null text leaves HasDisplay off, while an empty but non-null one turns it on, so the two
    // are different to the style.
    if (!cella.testo.isNull()) {
        opzione.features |= QStyleOptionViewItem::HasDisplay;
        QString testo = cella.testo;
        // Line separators break the line within one paragraph when the text is laid out.
        testo.replace(QLatin1Char('\n'), QChar::LineSeparator);
        opzione.text = testo;
    }
    opzione.backgroundBrush = cella.sfondo.isValid() ? QBrush(cella.sfondo) : QBrush();
}

void ListaBreve::paintEvent(QPaintEvent* evento)
{
    const QStyleOptionViewItem opzione = OpzioneVista();
    QPainter pittore(viewport());
    if (righe_ == 0 || colonne_ == 0)
        return;
    const int scostamentoX = horizontalScrollBar()->value();
    const int scostamentoY = verticalScrollBar()->value();
    // The last pixel of the content in viewport coordinates. Each area is clipped to it, so cells
    // and grid lines stop there: with columns adding up to 250 and no scroll, xFine is 249 and an
    // area starting at 250 becomes invalid and is skipped.
    const int xFine = LunghezzaColonne() - scostamentoX - 1;
    const int yFine = LunghezzaRighe() - scostamentoY - 1;
    const QColor coloreGriglia =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opzione, this)));
    const QPen pennaGriglia(coloreGriglia, 1, Qt::SolidLine);
    const bool angoliSempre = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &opzione, this);

    for (QRect area : evento->region()) {
        area.setBottom(std::min(area.bottom(), yFine));
        area.setRight(std::min(area.right(), xFine));
        if (!area.isValid())
            continue;
        int sinistra = ColonnaInPunto(area.left());
        int destra = ColonnaInPunto(area.right());
        if (sinistra == -1)
            sinistra = 0;
        if (destra == -1)
            destra = colonne_ - 1;
        int basso = RigaInPunto(area.bottom());
        if (basso == -1)
            basso = righe_ - 1;
        const int alto = RigaInPunto(area.top());
        if (alto == -1 || alto > basso)
            continue;
        for (int r = alto; r <= basso; ++r) {
            if (righeNascoste_[r])
                continue;
            const int y = RigaVista(r);
            for (int c = sinistra; c <= destra; ++c) {
                if (colonneNascoste_[c])
                    continue;
                QStyleOptionViewItem cella = opzione;
                // One pixel short on the right and at the bottom, to leave room for the grid
                // lines. A row of 20 at y = 40 has its cells on 40 to 58 and its line on 59.
                cella.rect = QRect(ColonnaVista(c), y, larghezze_[c] - 1, altezze_[r] - 1);
                DisegnaCella(pittore, cella, r, c);
            }
        }
        while (basso > 0 && righeNascoste_[basso])
            --basso;
        // The grid is drawn after the cells of this area, and the pen is put back afterwards so
        // that the next area's cells do not start with the grid's pen.
        const QPen vecchia = pittore.pen();
        pittore.setPen(pennaGriglia);
        for (int r = alto; r <= basso; ++r) {
            if (righeNascoste_[r])
                continue;
            const int y = RigaVista(r) + altezze_[r] - 1;
            // The half pixel puts the one pixel wide line on pixel centres.
            pittore.drawLine(QLineF(area.left(), y, area.right(), y).translated(0.5, 0.5));
        }
        for (int c = sinistra; c <= destra; ++c) {
            if (colonneNascoste_[c])
                continue;
            const int x = ColonnaVista(c) + larghezze_[c] - 1;
            pittore.drawLine(QLineF(x, area.top(), x, area.bottom()).translated(0.5, 0.5));
        }
        // Rows draw just their bottom line and columns their right one, so without a header the
        // outer top or left edge has none. Styles that ask for it get it here, when the area
        // begins exactly at that edge.
        if (angoliSempre && !IntestazioneColonneVisibile() && !righeNascoste_[alto] && RigaVista(alto) == area.top())
            pittore.drawLine(area.left(), area.top(), area.right(), area.top());
        if (angoliSempre && !IntestazioneRigheVisibile() && !colonneNascoste_[sinistra]
            && ColonnaVista(sinistra) == area.left())
            pittore.drawLine(area.left(), area.top(), area.left(), area.bottom());
        pittore.setPen(vecchia);
    }
}

// Paints the sections of one header that touch area, then the empty stretch after the last. Both
// orientations share the code, and positions come from the viewport's own functions, which keeps
// captions and cells aligned while scrolling.
void ListaBreve::DisegnaIntestazione(QPainter& pittore, const ListaBreveIntestazione& intestazione,
                                     const QRect& area) const
{
    const bool verticale = intestazione.Verso() == Qt::Vertical;
    const int conto = verticale ? righe_ : colonne_;
    if (conto == 0)
        return;
    const QList<Cella>& celle = verticale ? intestazioniRighe_ : intestazioniColonne_;
    const QList<bool>& nascoste = verticale ? righeNascoste_ : colonneNascoste_;
    auto sezioneIn = [&](int p) { return verticale ? RigaInPunto(p) : ColonnaInPunto(p); };
    int inizio = sezioneIn(verticale ? area.top() : area.left());
    int fine = sezioneIn(verticale ? area.bottom() : area.right());
    // Past the last section the lookup gives -1, which widens the range to the first or last
    // index. An area wholly in the empty part therefore walks all the sections, and rettangolo
    // ends on the last shown one, where the empty part begins.
    inizio = inizio == -1 ? 0 : inizio;
    fine = fine == -1 ? conto - 1 : fine;
    if (inizio > fine)
        std::swap(inizio, fine);
    // Hidden sections do not count as ends: if row 0 is hidden, row 1 is the one drawn as the
    // beginning.
    int primaVisibile = 0;
    while (primaVisibile < conto && nascoste[primaVisibile])
        ++primaVisibile;
    int ultimaVisibile = conto - 1;
    while (ultimaVisibile >= 0 && nascoste[ultimaVisibile])
        --ultimaVisibile;

    QStyleOptionHeaderV2 base;
    base.initFrom(&intestazione);
    base.state = QStyle::State_None | QStyle::State_Raised;
    base.orientation = intestazione.Verso();
    if (!verticale)
        base.state |= QStyle::State_Horizontal;
    if (intestazione.isEnabled())
        base.state |= QStyle::State_Enabled;
    base.section = 0;
    // The widget's own brushes, taken before any colour is applied, to tell below whether a
    // section's ground differs from them.
    const QBrush pulsante = base.palette.brush(QPalette::Button);
    const QBrush finestra = base.palette.brush(QPalette::Window);
    if (fondoFisse_.isValid()) {
        // The ground a style sheet on the sections gives them, with the shades drawn from it.
        base.palette.setBrush(QPalette::Button, fondoFisse_);
        base.palette.setBrush(QPalette::Window, fondoFisse_);
        base.palette.setBrush(QPalette::Light, fondoFisse_.lighter(115));
        base.palette.setBrush(QPalette::Midlight, fondoFisse_.lighter(107));
        base.palette.setBrush(QPalette::Dark, fondoFisse_.darker(150));
        base.palette.setBrush(QPalette::Shadow, fondoFisse_.darker(300));
    }
    if (intestazione.window()->isActiveWindow())
        base.state |= QStyle::State_Active;
    base.textAlignment = verticale ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    base.iconAlignment = Qt::AlignVCenter;
    base.textElideMode = Qt::ElideNone;
    base.selectedPosition = QStyleOptionHeader::NotAdjacent;

    QRect rettangolo;
    const int larga = intestazione.width();
    const int alta = intestazione.height();
    for (int i = inizio; i <= fine; ++i) {
        if (nascoste[i])
            continue;
        // Saved and restored for each section, since a bold setting changes the painter's font and
        // must not spread to the next one.
        pittore.save();
        rettangolo = verticale ? QRect(0, RigaVista(i), larga, altezze_[i])
                               : QRect(ColonnaVista(i), 0, larghezze_[i], alta);
        const Cella& cella = celle[i];
        QStyleOptionHeaderV2 opzione = base;
        if (cella.conCarattere) {
            QFont carattere;
            carattere.setBold(cella.grassetto);
            pittore.setFont(carattere);
            opzione.fontMetrics = QFontMetrics(carattere);
        }
        opzione.section = i;
        opzione.text = cella.testo;
        if (cella.primoPiano.isValid())
            opzione.palette.setBrush(QPalette::ButtonText, QBrush(cella.primoPiano));
        // Applied to the section's copy after the common ground, so a cell's own colour wins over
        // fondoFisse_. The light and dark shades remain those of the common palette.
        if (cella.sfondo.isValid()) {
            opzione.palette.setBrush(QPalette::Button, QBrush(cella.sfondo));
            opzione.palette.setBrush(QPalette::Window, QBrush(cella.sfondo));
        }
        const bool prima = i == primaVisibile;
        const bool ultima = i == ultimaVisibile;
        opzione.position = prima && ultima ? QStyleOptionHeader::OnlyOneSection
            : prima                        ? QStyleOptionHeader::Beginning
            : ultima                       ? QStyleOptionHeader::End
                                           : QStyleOptionHeader::Middle;
        opzione.rect = rettangolo;
        if (rettangolo.isValid()) {
            const QPointF origine = pittore.brushOrigin();
            // A section with a ground of its own has its brush start at its corner, so a patterned
            // brush moves with the section instead of staying fixed to the widget.
            if (pulsante != opzione.palette.brush(QPalette::Button)
                || finestra != opzione.palette.brush(QPalette::Window))
                pittore.setBrushOrigin(rettangolo.topLeft());
            intestazione.style()->drawControl(QStyle::CE_Header, &opzione, &pittore, &intestazione);
            pittore.setBrushOrigin(origine);
        }
        pittore.restore();
    }
    QStyleOption vuota;
    vuota.initFrom(&intestazione);
    // rettangolo is the last section drawn. If it ends at 249 and the area at 299, the filler
    // starts at 250 and is 50 wide. When every section is hidden it is still a null QRect, whose
    // right and bottom are -1, so the filler starts at 0. Row captions span the full width, so
    // they normally fall to the second branch.
    if (rettangolo.right() < area.right()) {
        vuota.state |= QStyle::State_Horizontal;
        vuota.rect = QRect(rettangolo.right() + 1, 0, area.right() - rettangolo.right(), alta);
        intestazione.style()->drawControl(QStyle::CE_HeaderEmptyArea, &vuota, &pittore, &intestazione);
    } else if (rettangolo.bottom() < area.bottom()) {
        vuota.state &= ~QStyle::State_Horizontal;
        vuota.rect = QRect(0, rettangolo.bottom() + 1, larga, alta - rettangolo.bottom() - 1);
        intestazione.style()->drawControl(QStyle::CE_HeaderEmptyArea, &vuota, &pittore, &intestazione);
    }
}

// An invalid colour brings back the style's own ground. Headers not created yet need nothing, as
// the colour is read at each paint.
void ListaBreve::ImpostaFondoFisse(const QColor& colore)
{
    fondoFisse_ = colore;
    for (ListaBreveIntestazione* h : {intestazioneRighe_, intestazioneColonne_}) {
        if (h)
            h->update();
    }
}

// isVisibleTo asks whether the header would show if the list did, so the answer is right even
// before the list itself is on screen.
QWidget* ListaBreve::IntestazioneRighe() const
{
    return intestazioneRighe_ && intestazioneRighe_->isVisibleTo(this) ? intestazioneRighe_ : nullptr;
}

QWidget* ListaBreve::IntestazioneColonne() const
{
    return intestazioneColonne_ && intestazioneColonne_->isVisibleTo(this) ? intestazioneColonne_ : nullptr;
}

// ---- the header widgets

ListaBreveIntestazione::ListaBreveIntestazione(Qt::Orientation verso, ListaBreve* lista)
    : QWidget(lista)
    , verso_(verso)
    , lista_(lista)
{
    // The ground is filled with the button colour before paintEvent runs, so the sections are
    // drawn over it.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Moves are delivered with no button held too, so MouseIntestazione also sees plain hovering.
    setMouseTracking(true);
    // A click on a header leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

// The header keeps no texts or sizes of its own; it lends its surface and the list draws from its
// data, so a change there needs an update() here.
void ListaBreveIntestazione::paintEvent(QPaintEvent* evento)
{
    QPainter pittore(this);
    lista_->DisegnaIntestazione(pittore, *this, evento->rect());
}

// Press, move and release all go to one handler, which has just the event itself to tell them
// apart.
void ListaBreveIntestazione::mousePressEvent(QMouseEvent* evento)
{
    lista_->MouseIntestazione(*this, evento);
}

void ListaBreveIntestazione::mouseMoveEvent(QMouseEvent* evento)
{
    lista_->MouseIntestazione(*this, evento);
}

void ListaBreveIntestazione::mouseReleaseEvent(QMouseEvent* evento)
{
    lista_->MouseIntestazione(*this, evento);
}

// Kept apart from the other mouse events, because a double click on an edge fits the section to
// its contents.
void ListaBreveIntestazione::mouseDoubleClickEvent(QMouseEvent* evento)
{
    lista_->DoppioClicIntestazione(*this, evento);
}
