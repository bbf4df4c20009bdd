#include "prices/finestre/VistaCodici.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

VistaCodici::VistaCodici(QWidget* parent)
    : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

void VistaCodici::setModel(QAbstractItemModel* modello)
{
    QTableView::setModel(modello);
    if (!modello)
        return;
    connect(modello, &QAbstractItemModel::modelReset, this, &VistaCodici::MisuraRighe, Qt::UniqueConnection);
    connect(modello, &QAbstractItemModel::layoutChanged, this, &VistaCodici::MisuraRighe, Qt::UniqueConnection);
    connect(modello, &QAbstractItemModel::rowsInserted, this, &VistaCodici::MisuraRighe, Qt::UniqueConnection);
    connect(modello, &QAbstractItemModel::rowsRemoved, this, &VistaCodici::MisuraRighe, Qt::UniqueConnection);
    connect(modello, &QAbstractItemModel::dataChanged, this, &VistaCodici::MisuraRighe, Qt::UniqueConnection);
    MisuraRighe();
}

// As a list of uniform items: every item the size of the last code (the longest, as a list
// supposes), the column as wide as the view or as that item, whichever is wider.
void VistaCodici::MisuraRighe()
{
    QAbstractItemModel* m = model();
    if (!m)
        return;
    // With no rows, measured on a sample: the height is set before the rows come (a height set
    // over 30,000 rows is a signal per row).
    QStringListModel campione({QStringLiteral("0")});
    const int righe = m->rowCount(rootIndex());
    const QModelIndex ultima = righe > 0 ? m->index(righe - 1, 0, rootIndex()) : campione.index(0);
    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    const QSize misura = itemDelegate()->sizeHint(opzione, ultima);
    if (misura.height() > 0 && misura.height() != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(misura.height());
    const int larghezza = righe > 0 ? misura.width() : 0;
    if (larghezza != larghezzaVoce_) {
        larghezzaVoce_ = larghezza;
        updateGeometries();
    }
}

void VistaCodici::changeEvent(QEvent* evento)
{
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        MisuraRighe();
}

// Scrolled to the end, the list keeps its top code whole (a table would align its last row with
// the bottom edge).
void VistaCodici::AllineaInCima()
{
    if (verticalScrollMode() != ScrollPerItem || !model())
        return;
    const int prima = verticalHeader()->offset();
    verticalHeader()->setOffsetToSectionPosition(verticalScrollBar()->value());
    if (verticalHeader()->offset() != prima)
        viewport()->update();
}

void VistaCodici::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0)
        AllineaInCima();
}

// The list's horizontal bar: only when the item is wider than the room left by the vertical bar,
// a step of one item, a page of the view, the range the item's overhang.
void VistaCodici::BarraOrizzontale()
{
    QScrollBar* barra = horizontalScrollBar();
    QAbstractItemModel* m = model();
    if (!m || m->rowCount(rootIndex()) <= 0) {
        barra->setRange(0, 0);
        return;
    }
    barra->setSingleStep(larghezzaVoce_);
    barra->setPageStep(viewport()->width());
    const QSize spazio = maximumViewportSize();
    const bool verticale = qint64(m->rowCount(rootIndex())) * verticalHeader()->defaultSectionSize() > spazio.height();
    const int utile = spazio.width() - (verticale ? verticalScrollBar()->width() : 0);
    const bool automatiche = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (automatiche && larghezzaVoce_ <= utile)
        barra->setRange(0, 0);
    else
        barra->setRange(0, larghezzaVoce_ - viewport()->width());
}

void VistaCodici::updateGeometries()
{
    QTableView::updateGeometries();
    const int larghezza = std::max(viewport()->width(), larghezzaVoce_);
    if (model() && model()->columnCount(rootIndex()) > 0 && columnWidth(0) != larghezza)
        setColumnWidth(0, larghezza);
    BarraOrizzontale();
    // The bars shown or hidden now, not at the next event, as the list does: a code shown right
    // after the group is set is placed in the view's real height.
    setViewportMargins(viewportMargins());
    AllineaInCima();
}

// A list moves only up and down to show a code: the code column stays where the bar put it.
void VistaCodici::scrollTo(const QModelIndex& indice, ScrollHint modo)
{
    const int x = horizontalScrollBar()->value();
    QTableView::scrollTo(indice, modo);
    horizontalScrollBar()->setValue(x);
}

void VistaCodici::initViewItemOption(QStyleOptionViewItem* opzione) const
{
    QAbstractItemView::initViewItemOption(opzione);
    if (!iconSize().isValid()) {
        const int lato = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        opzione->decorationSize = QSize(lato, lato);
    }
    opzione->decorationPosition = QStyleOptionViewItem::Left;
}

// The list's moves: Home/End to the first/last code whatever the modifiers, a page keeps in view
// the code it leaves.
QModelIndex VistaCodici::moveCursor(CursorAction azione, Qt::KeyboardModifiers)
{
    QAbstractItemModel* m = model();
    if (!m)
        return {};
    const int righe = m->rowCount(rootIndex());
    if (righe == 0)
        return {};
    const QModelIndex corrente = currentIndex();
    if (!corrente.isValid())
        return m->index(0, 0, rootIndex());
    const int c = corrente.row();
    const int h = std::max(1, rowHeight(c));
    const int alto = viewport()->height();
    int r = c;
    switch (azione) {
    case MoveUp:
    case MovePrevious: r = c - 1; break;
    case MoveDown:
    case MoveNext: r = c + 1; break;
    case MoveHome: r = 0; break;
    case MoveEnd: r = righe - 1; break;
    case MovePageUp:
        if (h >= alto) {
            r = c - 1;
        } else {
            const qint64 sopra = qint64(c) * h + h - 1 - alto; // the new code's top stays below it
            r = sopra < 0 ? 0 : int(sopra / h + 1);
        }
        break;
    case MovePageDown: r = h >= alto ? c + 1 : c + alto / h - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    return m->index(std::clamp(r, 0, righe - 1), 0, rootIndex());
}
