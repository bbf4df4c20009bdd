/*
 * Shows a table whose first fixed row and column live in Qt's headers while the other cells are
 * model items. GrigliaVisibile does the coordinate arithmetic and keeps the current cell; the
 * functions here carry out its requests on the table, and Elemento is where a grid position
 * becomes a header or model item. Changes of the current cell made in the table go back through
 * SegueCorrente. Row, column and fixed counts end in AggiornaFisse, which gives new sections their
 * captions. Mouse events of the cells and of both headers leave as the same three signals.
 */
#include "core/finestre/GrigliaFlex.h"

#include "core/finestre/EditorGriglia.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Draws the current cell with or without highlight and focus rectangle, as the grid asks.
class DelegatoFlex : public QStyledItemDelegate {
public:
    explicit DelegatoFlex(GrigliaFlex* griglia)
        : QStyledItemDelegate(griglia)
        , griglia_(griglia)
    {
    }

protected:
    // The base paint prepares its own copy of the option through this function, so clearing a flag
    // here changes what it draws. Zero and negative settings both count as off.
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opzione, indice);
        if (griglia_->HighLight() <= 0)
            opzione->state &= ~QStyle::State_Selected;
        if (griglia_->FocusRect() <= 0)
            opzione->state &= ~QStyle::State_HasFocus;
    }

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        // The view fills a selected cell's row panel in the highlight before its delegate
        // draws: with highlight off the cell gets back the ground an unselected one has.
        if (griglia_->HighLight() <= 0 && (opzione.state & QStyle::State_Selected)) {
            // The option received is const, so a copy is changed. The order matters: plain ground,
            // then row panel, then contents, each painted over the one before.
            QStyleOptionViewItem spenta = opzione;
            spenta.state &= ~QStyle::State_Selected;
            const QWidget* vista = griglia_->viewport();
            pittore->fillRect(spenta.rect, vista->palette().brush(vista->backgroundRole()));
            griglia_->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &spenta, pittore, griglia_);
            QStyledItemDelegate::paint(pittore, spenta, indice);
            return;
        }
        QStyledItemDelegate::paint(pittore, opzione, indice);
    }

private:
    GrigliaFlex* griglia_;
};

// ItemIsEditable is left out, so the items refuse Qt's own editors whatever the edit triggers say.
constexpr Qt::ItemFlags FlagCella = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

} // namespace

// Counts include the fixed row and column, so this default grid has a single scrolling cell.
GrigliaFlex::GrigliaFlex(QWidget* genitore)
    : GrigliaFlex(2, 2, 1, 1, genitore)
{
}

// QTableWidget is the first base, so the scroll area handed to GrigliaVisibile is already built
// when its reference is taken.
GrigliaFlex::GrigliaFlex(int righe, int colonne, int righeFisse, int colonneFisse, QWidget* genitore)
    : QTableWidget(genitore)
    , GrigliaVisibile(*this, righeFisse, colonneFisse)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Qt's own delegate draws as DelegatoFlex while highlight and focus rectangle are on:
    // ours is set only when one of them is turned off, as setting a delegate is dear.
    delegatoQt_ = itemDelegate();
    // The one-pixel minimum lets a section be dragged smaller than the style would allow.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(LarghezzaColonnaPredefinita);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    // Header mouse events are delivered to the header's viewport, so the filter goes there and not
    // on the header itself. A header put in later needs the filter too.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    // The requested counts include the caption row and column: 5 rows with 1 fixed make 4 model
    // rows.
    setRowCount(std::max(righe - OffsetRighe(), 0));
    setColumnCount(std::max(colonne - OffsetColonne(), 0));
    AggiornaFisse();
    // The model must have its size by now, because the first cell is limited to the rows and
    // columns that exist.
    ImpostaPrimaCorrente();

    // Mouse and keyboard moves enter the grid's coordinates here. Moves started by
    // SincronizzaCorrente arrive too, but SegueCorrente drops them while sincronizzando_ is set.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int riga, int colonna, int, int) { SegueCorrente(riga, colonna); });
}

// Added rows come without vertical header items, and some may fall among the fixed rows, so the
// captions and their look are completed after each change of count.
void GrigliaFlex::ImpostaRigheModello(int righe)
{
    setRowCount(righe);
    AggiornaFisse();
}

void GrigliaFlex::ImpostaColonneModello(int colonne)
{
    setColumnCount(colonne);
    AggiornaFisse();
}

void GrigliaFlex::InserisceRigaModello(int r)
{
    insertRow(r);
    AggiornaFisse();
}

// Makes or removes the model row (column) that a caption needs when it changes place; ImpostaFisse
// saves the texts before and writes them back after. The total stays the same: 5 rows are a header
// and 4 model rows, or 5 model rows once the header is gone.
void GrigliaFlex::SpostaIntestazione(Qt::Orientation verso, bool inIntestazione)
{
    if (verso == Qt::Horizontal) {
        if (!inIntestazione)
            insertRow(0);
        else if (rowCount() > 0)
            removeRow(0);
    } else {
        if (!inIntestazione)
            insertColumn(0);
        else if (columnCount() > 0)
            removeColumn(0);
    }
    PreparaIntestazioni();
}

void GrigliaFlex::AggiornaFisse()
{
    PreparaIntestazioni();
    AspettoRigheFisse();
}

// A header shows only when there is a fixed row (column) and it was not hidden by a size of zero.
// The two hidden flags keep a later change of count from bringing it back. Captions already
// present are left alone.
void GrigliaFlex::PreparaIntestazioni()
{
    horizontalHeader()->setVisible(righeFisse_ > 0 && !intestazioneRigaNascosta_);
    verticalHeader()->setVisible(colonneFisse_ > 0 && !intestazioneColonnaNascosta_);
    // Without header items Qt would number the sections.
    if (righeFisse_ > 0) {
        for (int c = 0; c < columnCount(); ++c) {
            if (!horizontalHeaderItem(c))
                setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        }
    }
    if (colonneFisse_ > 0) {
        for (int r = 0; r < rowCount(); ++r) {
            if (!verticalHeaderItem(r))
                setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        }
    }
}

void GrigliaFlex::AspettoRigheFisse()
{
    // Fixed rows beyond the header are model rows drawn like captions.
    const QBrush fondo = palette().brush(QPalette::Button);
    // Row 0 is the header, so the loop starts at 1: with 3 fixed rows it treats grid rows 1 and 2.
    // The caption column is skipped, as its items belong to the vertical header.
    for (int r = 1; r < righeFisse_ && r < Rows(); ++r) {
        for (int c = OffsetColonne(); c < Cols(); ++c) {
            QTableWidgetItem* e = Elemento(r, c, true);
            // Without ItemIsSelectable these cells never take the highlight.
            e->setFlags(Qt::ItemIsEnabled);
            // The caption ground is given only where no brush is set, so a colour chosen with
            // SetCellBackColor survives later calls.
            if (e->background().style() == Qt::NoBrush)
                e->setBackground(fondo);
        }
    }
}

// With one fixed row and one fixed column, (0, 3) is horizontal header item 2, (2, 0) is vertical
// header item 1 and (2, 3) is model item (1, 2). The result is null outside the grid and for the
// corner, which has no item; with crea false it is also null for a cell never written. Callers
// must test it.
QTableWidgetItem* GrigliaFlex::Elemento(int riga, int colonna, bool crea) const
{
    // The function is const so that the getters can share it; the table is altered only when crea
    // is set.
    auto* io = const_cast<GrigliaFlex*>(this);
    if (riga < 0 || colonna < 0 || riga >= Rows() || colonna >= Cols())
        return nullptr;
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        return nullptr;
    if (IntestazioneRiga(riga)) {
        const int c = colonna - OffsetColonne();
        QTableWidgetItem* e = horizontalHeaderItem(c);
        if (!e && crea) {
            e = new QTableWidgetItem;
            io->setHorizontalHeaderItem(c, e);
        }
        return e;
    }
    if (IntestazioneColonna(colonna)) {
        const int r = riga - OffsetRighe();
        QTableWidgetItem* e = verticalHeaderItem(r);
        if (!e && crea) {
            e = new QTableWidgetItem;
            io->setVerticalHeaderItem(r, e);
        }
        return e;
    }
    const int r = riga - OffsetRighe();
    const int c = colonna - OffsetColonne();
    QTableWidgetItem* e = item(r, c);
    if (!e && crea) {
        e = new QTableWidgetItem;
        // The comparison uses the grid row and not r, because righeFisse_ counts the header row as
        // well.
        e->setFlags(riga < righeFisse_ ? Qt::ItemFlags(Qt::ItemIsEnabled) : FlagCella);
        // The table takes ownership of the item, as it does of the header items above.
        io->setItem(r, c, e);
    }
    return e;
}

// A cell without an item reads as empty, and reading does not create one.
QString GrigliaFlex::TestoCella(int riga, int colonna) const
{
    const QTableWidgetItem* e = Elemento(riga, colonna, false);
    return e ? e->text() : QString();
}

// Writes outside the grid are dropped. The corner text does not come here, as SetTextMatrix keeps
// it.
void GrigliaFlex::ImpostaTestoCella(int riga, int colonna, const QString& testo)
{
    if (QTableWidgetItem* e = Elemento(riga, colonna, true))
        e->setText(testo);
}

// Equal minimum and maximum mean that SetRowHeight fixed the height, so after a height of 24 the
// answer is 24 even before the window is laid out. Otherwise the header's size hint is used.
// isHidden is tested instead of visibility, which would be false until the window is shown.
int GrigliaFlex::AltezzaRigaIntestazione() const
{
    const QHeaderView* h = horizontalHeader();
    if (h->isHidden())
        return 0;
    return h->minimumHeight() == h->maximumHeight() ? h->maximumHeight() : h->sizeHint().height();
}

// A height of zero or less hides the row. For the header the choice is also remembered, since
// PreparaIntestazioni sets its visibility again. A hidden model row keeps its old height, and rows
// outside the model are ignored.
void GrigliaFlex::SetRowHeight(int riga, int altezza)
{
    if (IntestazioneRiga(riga)) {
        intestazioneRigaNascosta_ = altezza <= 0;
        horizontalHeader()->setVisible(altezza > 0);
        if (altezza > 0)
            horizontalHeader()->setFixedHeight(altezza);
        return;
    }
    const int r = riga - OffsetRighe();
    if (r < 0 || r >= rowCount())
        return;
    setRowHidden(r, altezza <= 0);
    if (altezza > 0)
        setRowHeight(r, altezza);
}

// Works as AltezzaRigaIntestazione does, with a fixed width in place of the fixed height.
int GrigliaFlex::LarghezzaColonnaIntestazione() const
{
    const QHeaderView* h = verticalHeader();
    if (h->isHidden())
        return 0;
    return h->minimumWidth() == h->maximumWidth() ? h->maximumWidth() : h->sizeHint().width();
}

// Follows the rules of SetRowHeight: zero or less hides the column, and a hidden caption column is
// remembered.
void GrigliaFlex::SetColWidth(int colonna, int larghezza)
{
    if (IntestazioneColonna(colonna)) {
        intestazioneColonnaNascosta_ = larghezza <= 0;
        verticalHeader()->setVisible(larghezza > 0);
        if (larghezza > 0)
            verticalHeader()->setFixedWidth(larghezza);
        return;
    }
    const int c = colonna - OffsetColonne();
    if (c < 0 || c >= columnCount())
        return;
    setColumnHidden(c, larghezza <= 0);
    if (larghezza > 0)
        setColumnWidth(c, larghezza);
}

// The point where the headers begin, in the grid's own coordinates and so inside its frame.
QPoint GrigliaFlex::OrigineIntestazioni() const
{
    return {verticalHeader()->x(), horizontalHeader()->y()};
}

void GrigliaFlex::SetTopRow(int riga)
{
    const int r = riga - OffsetRighe();
    if (rowCount() == 0)
        return;
    // Brings the scroll bar's range up to date first; after a change of rows or heights, setValue
    // would otherwise be cut to the old maximum.
    updateGeometries();
    // Scrolling is per pixel, so the value is the row's position in pixels. With one fixed row and
    // rows 20 high, grid row 4 is model row 3 and gives 60. Fixed rows clamp to the start and rows
    // past the end to the last one; the bar's maximum can still keep a late row from reaching the
    // top.
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(std::clamp(r, 0, rowCount() - 1)));
}

// An invalid colour means that the cell has none of its own and is drawn with the grid's.
QColor GrigliaFlex::CellBackColor(int riga, int colonna) const
{
    const QTableWidgetItem* e = Elemento(riga, colonna, false);
    if (!e || e->background().style() == Qt::NoBrush)
        return QColor();
    return e->background().color();
}

// An invalid colour removes the cell's own brush, so a value read by CellBackColor can be written
// back unchanged.
void GrigliaFlex::SetCellBackColor(int riga, int colonna, const QColor& colore)
{
    if (QTableWidgetItem* e = Elemento(riga, colonna, true))
        e->setBackground(colore.isValid() ? QBrush(colore) : QBrush());
}

QColor GrigliaFlex::CellForeColor(int riga, int colonna) const
{
    const QTableWidgetItem* e = Elemento(riga, colonna, false);
    if (!e || e->foreground().style() == Qt::NoBrush)
        return QColor();
    return e->foreground().color();
}

// As for the background, an invalid colour returns the cell to the default text colour.
void GrigliaFlex::SetCellForeColor(int riga, int colonna, const QColor& colore)
{
    if (QTableWidgetItem* e = Elemento(riga, colonna, true))
        e->setForeground(colore.isValid() ? QBrush(colore) : QBrush());
}

bool GrigliaFlex::CellFontBold(int riga, int colonna) const
{
    const QTableWidgetItem* e = Elemento(riga, colonna, false);
    return e && e->font().bold();
}

void GrigliaFlex::SetCellFontBold(int riga, int colonna, bool grassetto)
{
    if (QTableWidgetItem* e = Elemento(riga, colonna, true)) {
        // The item's font is copied and only the weight changed, so its family and size stay.
        QFont f = e->font();
        f.setBold(grassetto);
        e->setFont(f);
    }
}

// The style takes the colour of selected cells from the grid's palette, so the other roles are
// copied and kept.
void GrigliaFlex::SetBackColorSel(const QColor& colore)
{
    QPalette p = palette();
    p.setColor(QPalette::Highlight, colore);
    setPalette(p);
}

void GrigliaFlex::SetForeColorSel(const QColor& colore)
{
    QPalette p = palette();
    p.setColor(QPalette::HighlightedText, colore);
    setPalette(p);
}

// The change is made once and not undone: DelegatoFlex reads both settings at every draw, so it
// also serves when they are turned on again. The grid is its parent and deletes it, as
// setItemDelegate takes no ownership.
void GrigliaFlex::UsaDelegatoFlex()
{
    // A delegate a window set itself stays, as it did over DelegatoFlex.
    if (delegatoFlex_ || itemDelegate() != delegatoQt_)
        return;
    delegatoFlex_ = true;
    setItemDelegate(new DelegatoFlex(this));
}

// The delegate is in place before the base stores the value and asks for the repaint, so that
// repaint already obeys the setting.
void GrigliaFlex::SetFocusRect(int valore)
{
    if (valore <= 0)
        UsaDelegatoFlex();
    GrigliaVisibile::SetFocusRect(valore);
}

void GrigliaFlex::SetHighLight(int valore)
{
    if (valore <= 0)
        UsaDelegatoFlex();
    GrigliaVisibile::SetHighLight(valore);
}

void GrigliaFlex::scrollTo(const QModelIndex& indice, ScrollHint suggerimento)
{
    // Setting the current cell from the program never scrolls, as TopRow decides the view.
    if (!senzaScorrimento_)
        QTableWidget::scrollTo(indice, suggerimento);
}

// The base moves the contents first, so the box is placed from the new cell position, and whoever
// receives Scroll finds both in place. A box already deleted reads as null through its QPointer.
void GrigliaFlex::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (casella_)
        RiposizionaEditor(*this, casella_);
    emit Scroll();
}

// The base call comes first, so a click that changes the cell raises RowColChange before
// MouseDown.
void GrigliaFlex::mousePressEvent(QMouseEvent* evento)
{
    QTableWidget::mousePressEvent(evento);
    emit MouseDown(evento->button(), evento->modifiers(), PuntoGriglia(viewport(), evento->position().toPoint()));
}

void GrigliaFlex::mouseMoveEvent(QMouseEvent* evento)
{
    // A drag never extends a selection: the windows that follow the pointer move the
    // current cell themselves.
    if (evento->buttons() == Qt::NoButton)
        QTableWidget::mouseMoveEvent(evento);
    emit MouseMove(evento->buttons(), evento->modifiers(), PuntoGriglia(viewport(), evento->position().toPoint()));
}

void GrigliaFlex::mouseReleaseEvent(QMouseEvent* evento)
{
    QTableWidget::mouseReleaseEvent(evento);
    emit MouseUp(evento->button(), evento->modifiers(), PuntoGriglia(viewport(), evento->position().toPoint()));
}

// Unlike the cells' events, these are announced before the header handles them. They are passed on
// afterwards, so dragging a section border still works.
bool GrigliaFlex::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The headers are the fixed rows and columns: their mouse events are the grid's. The event
    // type is looked at first: a header being replaced still sends other events while it dies.
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (w
        && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseMove
            || evento->type() == QEvent::MouseButtonRelease)) {
        if (w == horizontalHeader()->viewport() || w == verticalHeader()->viewport()) {
            auto* m = static_cast<QMouseEvent*>(evento);
            // The point is converted from the header's viewport to the grid, so RowAt and ColAt
            // accept it like one over the cells.
            const QPoint punto = PuntoGriglia(w, m->position().toPoint());
            if (evento->type() == QEvent::MouseButtonPress)
                emit MouseDown(m->button(), m->modifiers(), punto);
            else if (evento->type() == QEvent::MouseMove)
                emit MouseMove(m->buttons(), m->modifiers(), punto);
            else
                emit MouseUp(m->button(), m->modifiers(), punto);
        }
    }
    return QTableWidget::eventFilter(oggetto, evento);
}
