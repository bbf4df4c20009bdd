#include "core/finestre/GrigliaFlex.h"

#include "core/finestre/EditorGriglia.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>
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

constexpr Qt::ItemFlags FlagCella = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

} // namespace

GrigliaFlex::GrigliaFlex(QWidget* genitore)
    : GrigliaFlex(2, 2, 1, 1, genitore)
{
}

GrigliaFlex::GrigliaFlex(int righe, int colonne, int righeFisse, int colonneFisse, QWidget* genitore)
    : QTableWidget(genitore)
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
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(LarghezzaColonnaPredefinita);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    righeFisse_ = std::max(righeFisse, 0);
    colonneFisse_ = std::max(colonneFisse, 0);
    setRowCount(std::max(righe - OffsetRighe(), 0));
    setColumnCount(std::max(colonne - OffsetColonne(), 0));
    PreparaIntestazioni();
    AspettoRigheFisse();
    riga_ = std::min(righeFisse_, std::max(Rows() - 1, 0));
    colonna_ = std::min(colonneFisse_, std::max(Cols() - 1, 0));
    SincronizzaCorrente();

    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int riga, int colonna, int, int) { SeguiCorrente(riga, colonna); });
}

QString GrigliaFlex::NomeFinestra() const
{
    if (!nomeFinestra_.isEmpty())
        return nomeFinestra_;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow() || (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow")))
            return w->objectName();
    }
    return QString();
}

int GrigliaFlex::Rows() const
{
    return rowCount() + OffsetRighe();
}

void GrigliaFlex::SetRows(int righe)
{
    setRowCount(std::max(righe - OffsetRighe(), 0));
    PreparaIntestazioni();
    AspettoRigheFisse();
    if (riga_ >= Rows()) {
        riga_ = std::max(Rows() - 1, 0);
        SincronizzaCorrente();
    }
}

int GrigliaFlex::Cols() const
{
    return columnCount() + OffsetColonne();
}

void GrigliaFlex::SetCols(int colonne)
{
    setColumnCount(std::max(colonne - OffsetColonne(), 0));
    PreparaIntestazioni();
    AspettoRigheFisse();
    if (colonna_ >= Cols()) {
        colonna_ = std::max(Cols() - 1, 0);
        SincronizzaCorrente();
    }
}

void GrigliaFlex::SetFixedRows(int righe)
{
    righe = std::max(righe, 0);
    const bool prima = righeFisse_ > 0;
    const bool dopo = righe > 0;
    if (prima != dopo) {
        // The contents keep their rows: the caption row moves between header and model.
        QStringList testi;
        for (int c = 0; c < Cols(); ++c)
            testi << TextMatrix(0, c);
        if (dopo) {
            righeFisse_ = righe;
            if (rowCount() > 0)
                removeRow(0);
        } else {
            righeFisse_ = 0;
            insertRow(0);
        }
        PreparaIntestazioni();
        for (int c = 0; c < testi.size(); ++c)
            SetTextMatrix(0, c, testi[c]);
    }
    righeFisse_ = righe;
    PreparaIntestazioni();
    AspettoRigheFisse();
}

void GrigliaFlex::SetFixedCols(int colonne)
{
    colonne = std::max(colonne, 0);
    const bool prima = colonneFisse_ > 0;
    const bool dopo = colonne > 0;
    if (prima != dopo) {
        QStringList testi;
        for (int r = 0; r < Rows(); ++r)
            testi << TextMatrix(r, 0);
        if (dopo) {
            colonneFisse_ = colonne;
            if (columnCount() > 0)
                removeColumn(0);
        } else {
            colonneFisse_ = 0;
            insertColumn(0);
        }
        PreparaIntestazioni();
        for (int r = 0; r < testi.size(); ++r)
            SetTextMatrix(r, 0, testi[r]);
    }
    colonneFisse_ = colonne;
    PreparaIntestazioni();
    AspettoRigheFisse();
}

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
    for (int r = 1; r < righeFisse_ && r < Rows(); ++r) {
        for (int c = OffsetColonne(); c < Cols(); ++c) {
            QTableWidgetItem* e = Elemento(r, c, true);
            e->setFlags(Qt::ItemIsEnabled);
            if (e->background().style() == Qt::NoBrush)
                e->setBackground(fondo);
        }
    }
}

QTableWidgetItem* GrigliaFlex::Elemento(int riga, int colonna, bool crea) const
{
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
        e->setFlags(riga < righeFisse_ ? Qt::ItemFlags(Qt::ItemIsEnabled) : FlagCella);
        io->setItem(r, c, e);
    }
    return e;
}

QString GrigliaFlex::TextMatrix(int riga, int colonna) const
{
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        return angolo_;
    const QTableWidgetItem* e = Elemento(riga, colonna, false);
    return e ? e->text() : QString();
}

void GrigliaFlex::SetTextMatrix(int riga, int colonna, const QString& testo)
{
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna)) {
        angolo_ = testo;
        return;
    }
    if (QTableWidgetItem* e = Elemento(riga, colonna, true))
        e->setText(testo);
}

int GrigliaFlex::RowHeight(int riga) const
{
    if (IntestazioneRiga(riga)) {
        const QHeaderView* h = horizontalHeader();
        if (h->isHidden())
            return 0;
        return h->minimumHeight() == h->maximumHeight() ? h->maximumHeight() : h->sizeHint().height();
    }
    const int r = riga - OffsetRighe();
    if (r < 0 || r >= rowCount() || isRowHidden(r))
        return 0;
    return rowHeight(r);
}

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

int GrigliaFlex::ColWidth(int colonna) const
{
    if (IntestazioneColonna(colonna)) {
        const QHeaderView* h = verticalHeader();
        if (h->isHidden())
            return 0;
        return h->minimumWidth() == h->maximumWidth() ? h->maximumWidth() : h->sizeHint().width();
    }
    const int c = colonna - OffsetColonne();
    if (c < 0 || c >= columnCount() || isColumnHidden(c))
        return 0;
    return columnWidth(c);
}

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

bool GrigliaFlex::RowIsVisible(int riga) const
{
    if (IntestazioneRiga(riga))
        return RowHeight(0) > 0;
    const int r = riga - OffsetRighe();
    if (r < 0 || r >= rowCount() || isRowHidden(r))
        return false;
    const int y = rowViewportPosition(r);
    return y + rowHeight(r) > 0 && y < viewport()->height();
}

bool GrigliaFlex::ColIsVisible(int colonna) const
{
    if (IntestazioneColonna(colonna))
        return ColWidth(0) > 0;
    const int c = colonna - OffsetColonne();
    if (c < 0 || c >= columnCount() || isColumnHidden(c))
        return false;
    const int x = columnViewportPosition(c);
    return x + columnWidth(c) > 0 && x < viewport()->width();
}

int GrigliaFlex::CellLeft() const
{
    if (IntestazioneColonna(colonna_))
        return verticalHeader()->x();
    return viewport()->x() + columnViewportPosition(colonna_ - OffsetColonne());
}

int GrigliaFlex::CellTop() const
{
    if (IntestazioneRiga(riga_))
        return horizontalHeader()->y();
    return viewport()->y() + rowViewportPosition(riga_ - OffsetRighe());
}

int GrigliaFlex::RowAt(int y) const
{
    if (Rows() == 0)
        return -1;
    const int yv = y - viewport()->y();
    if (yv < 0)
        return 0;
    const int r = rowAt(yv);
    if (r >= 0)
        return r + OffsetRighe();
    return rowCount() > 0 ? Rows() - 1 : 0;
}

int GrigliaFlex::ColAt(int x) const
{
    if (Cols() == 0)
        return -1;
    const int xv = x - viewport()->x();
    if (xv < 0)
        return 0;
    const int c = columnAt(xv);
    if (c >= 0)
        return c + OffsetColonne();
    return columnCount() > 0 ? Cols() - 1 : 0;
}

int GrigliaFlex::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? righeFisse_ : r + OffsetRighe();
}

void GrigliaFlex::SetTopRow(int riga)
{
    const int r = riga - OffsetRighe();
    if (rowCount() == 0)
        return;
    updateGeometries();
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(std::clamp(r, 0, rowCount() - 1)));
}

void GrigliaFlex::SetHeight(int altezza)
{
    setFixedHeight(std::max(altezza, 0));
}

QColor GrigliaFlex::CellBackColor(int riga, int colonna) const
{
    const QTableWidgetItem* e = Elemento(riga, colonna, false);
    if (!e || e->background().style() == Qt::NoBrush)
        return QColor();
    return e->background().color();
}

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
        QFont f = e->font();
        f.setBold(grassetto);
        e->setFont(f);
    }
}

QColor GrigliaFlex::BackColor() const
{
    return palette().color(QPalette::Base);
}

QColor GrigliaFlex::BackColorSel() const
{
    return palette().color(QPalette::Highlight);
}

QColor GrigliaFlex::ForeColorSel() const
{
    return palette().color(QPalette::HighlightedText);
}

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

void GrigliaFlex::UsaDelegatoFlex()
{
    // A delegate a window set itself stays, as it did over DelegatoFlex.
    if (delegatoFlex_ || itemDelegate() != delegatoQt_)
        return;
    delegatoFlex_ = true;
    setItemDelegate(new DelegatoFlex(this));
}

void GrigliaFlex::SetFocusRect(int valore)
{
    if (valore <= 0)
        UsaDelegatoFlex();
    focusRect_ = valore;
    viewport()->update();
}

void GrigliaFlex::SetHighLight(int valore)
{
    if (valore <= 0)
        UsaDelegatoFlex();
    highLight_ = valore;
    viewport()->update();
}

void GrigliaFlex::SetRedraw(bool attivo)
{
    setUpdatesEnabled(attivo);
    if (attivo)
        viewport()->update();
}

void GrigliaFlex::AddItem(const QString& testo, int indice)
{
    int r = indice < 0 ? rowCount() : indice - OffsetRighe();
    r = std::clamp(r, 0, rowCount());
    insertRow(r);
    PreparaIntestazioni();
    const int riga = r + OffsetRighe();
    const QStringList parti = testo.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols() && c < parti.size(); ++c)
        SetTextMatrix(riga, c, parti[c]);
    AspettoRigheFisse();
}

void GrigliaFlex::RemoveItem(int indice)
{
    const int r = indice - OffsetRighe();
    if (r < 0 || r >= rowCount())
        return;
    removeRow(r);
    if (riga_ >= Rows()) {
        riga_ = std::max(Rows() - 1, 0);
        SincronizzaCorrente();
    }
}

int GrigliaFlex::LarghezzaTesto(const QString& testo) const
{
    return fontMetrics().horizontalAdvance(testo);
}

void GrigliaFlex::SetRow(int riga)
{
    if (riga == riga_)
        return;
    riga_ = riga;
    SincronizzaCorrente();
    emit RowColChange();
}

void GrigliaFlex::SetCol(int colonna)
{
    if (colonna == colonna_)
        return;
    colonna_ = colonna;
    SincronizzaCorrente();
    emit RowColChange();
}

void GrigliaFlex::SincronizzaCorrente()
{
    const int r = riga_ - OffsetRighe();
    const int c = colonna_ - OffsetColonne();
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
        return;
    sincronizzando_ = true;
    senzaScorrimento_ = true;
    setCurrentCell(r, c);
    senzaScorrimento_ = false;
    sincronizzando_ = false;
}

void GrigliaFlex::SeguiCorrente(int rigaModello, int colonnaModello)
{
    if (sincronizzando_ || rigaModello < 0 || colonnaModello < 0)
        return;
    const int riga = rigaModello + OffsetRighe();
    const int colonna = colonnaModello + OffsetColonne();
    if (riga == riga_ && colonna == colonna_)
        return;
    riga_ = riga;
    colonna_ = colonna;
    emit RowColChange();
}

void GrigliaFlex::scrollTo(const QModelIndex& indice, ScrollHint suggerimento)
{
    // Setting the current cell from the program never scrolls, as TopRow decides the view.
    if (!senzaScorrimento_)
        QTableWidget::scrollTo(indice, suggerimento);
}

void GrigliaFlex::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (casella_)
        RiposizionaEditor(*this, casella_);
    emit Scroll();
}

void GrigliaFlex::wheelEvent(QWheelEvent* evento)
{
    const QPoint punto = PuntoGriglia(viewport(), evento->position().toPoint());
    TacchiRotellina(restoRotellina_, evento->angleDelta().y(), [&](int rotazione) {
        if (MouseWheel)
            MouseWheel(*this, rotazione, evento->modifiers(), punto);
        else
            ScorreGrigliaConRotellina(*this, rotazione);
    });
    evento->accept();
}

QPoint GrigliaFlex::PuntoGriglia(const QWidget* origine, QPoint punto) const
{
    return origine->mapTo(this, punto);
}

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
