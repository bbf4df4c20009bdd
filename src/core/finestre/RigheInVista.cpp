#include "core/finestre/RigheInVista.h"

#include "core/finestre/DelegatoTestiSemplici.h"
#include "core/finestre/StileRigheListe.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QBitArray>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

bool sempreNormaliRigheInVista = false;
qsizetype passateRigheInVista = 0;

// The view's own cell option, reached through its class.
struct AccessoRigheInVista : QTableView {
    static void Opzione(const QTableView& t, QStyleOptionViewItem* o)
    {
        (t.*(&AccessoRigheInVista::initViewItemOption))(o);
    }
    static bool Ferma(const QTableView& t) { return (t.*(&AccessoRigheInVista::state))() == NoState; }
};

class FiltroRigheInVista : public QObject {
public:
    explicit FiltroRigheInVista(QTableView* tabella)
        : QObject(tabella)
        , tabella_(tabella)
    {
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Paint || !tabella_ || oggetto != tabella_->viewport()
            || sempreNormaliRigheInVista)
            return false;
        return Dipinge(*tabella_, static_cast<QPaintEvent&>(*evento));
    }

private:
    bool Dipinge(QTableView& t, const QPaintEvent& evento);

    // A painted zone's cells: rows and columns in the headers' order.
    struct ZonaRigheInVista {
        int alto, basso, sinistra, destra;
    };

    QPointer<QTableView> tabella_;
    std::vector<ZonaRigheInVista> zone_;
    QStyleOptionViewItem base_;
    QStyleOptionViewItem cella_;
    std::vector<int> colonneX_, colonneW_, colonneL_;
    // Whether a column in sight has a delegate of its own.
    std::vector<char> colonneD_;
    // The chosen ranges under the root, in rows and columns: only a cell inside one is asked
    // whether it is chosen.
    std::vector<ZonaRigheInVista> scelte_;
};

bool FiltroRigheInVista::Dipinge(QTableView& t, const QPaintEvent& evento)
{
    // Only the view classes whose paint this pass is (a class of their own may paint otherwise).
    if (typeid(t) != typeid(QTableView) && typeid(t) != typeid(QTableWidget))
        return false;
    QAbstractItemModel* modello = t.model();
    const QHeaderView* orizzontale = t.horizontalHeader();
    const QHeaderView* verticale = t.verticalHeader();
    QWidget* viewport = t.viewport();
    if (!modello || !t.itemDelegate() || !orizzontale || !verticale || orizzontale->count() == 0
        || verticale->count() == 0)
        return false;
    // Editing, dragging (the drop mark), a viewport told of the mouse hovering (the view marks
    // the cell under it), rows in alternate colours, right to left and a grid the view draws
    // itself are the view's.
    if (!AccessoRigheInVista::Ferma(t) || t.isRightToLeft() || t.alternatingRowColors()
        || (t.showGrid() && t.gridStyle() != Qt::NoPen) || viewport->testAttribute(Qt::WA_Hover))
        return false;
    const bool griglia = t.showGrid();
    const int spessore = griglia ? 1 : 0;
    const int xFine = orizzontale->length() - orizzontale->offset() - 1;
    const int yFine = verticale->length() - verticale->offset() - 1;
    int primaRiga = std::max(verticale->visualIndexAt(0), 0);
    int ultimaRiga = verticale->visualIndexAt(verticale->height());
    if (ultimaRiga == -1)
        ultimaRiga = modello->rowCount(t.rootIndex()) - 1;
    int primaColonna = orizzontale->visualIndexAt(0);
    int ultimaColonna = orizzontale->visualIndexAt(orizzontale->width());
    if (primaColonna == -1)
        primaColonna = 0;
    if (ultimaColonna == -1)
        ultimaColonna = orizzontale->count() - 1;
    if (ultimaRiga < primaRiga || ultimaColonna < primaColonna)
        return false;
    const QModelIndex radice = t.rootIndex();
    // The cells of each painted zone, in sight.
    zone_.clear();
    for (QRect zona : evento.region()) {
        zona.setBottom(std::min(zona.bottom(), yFine));
        zona.setRight(std::min(zona.right(), xFine));
        if (!zona.isValid())
            continue;
        int sinistra = orizzontale->visualIndexAt(zona.left());
        int destra = orizzontale->visualIndexAt(zona.right());
        if (sinistra == -1)
            sinistra = 0;
        if (destra == -1)
            destra = orizzontale->count() - 1;
        int basso = verticale->visualIndexAt(zona.bottom());
        if (basso == -1)
            basso = verticale->count() - 1;
        const int alto = verticale->visualIndexAt(zona.top());
        if (alto == -1 || alto > basso)
            continue;
        zone_.push_back({std::max(alto, primaRiga), std::min(basso, ultimaRiga), std::max(sinistra, primaColonna),
                         std::min(destra, ultimaColonna)});
    }
    // Spans are laid by the view: only a span over a painted cell changes what this paint shows
    // (a repaint of two rows asked the whole list).
    for (const ZonaRigheInVista& z : zone_)
        for (int vr = z.alto; vr <= z.basso; ++vr) {
            const int r = verticale->logicalIndex(vr);
            for (int vc = z.sinistra; vc <= z.destra; ++vc) {
                const int c = orizzontale->logicalIndex(vc);
                if (t.rowSpan(r, c) != 1 || t.columnSpan(r, c) != 1)
                    return false;
            }
        }
    ++passateRigheInVista;

    // The view lays its option on a new one: what it sets only when on (wrapping) must not
    // stay from the paint before.
    base_.features = QStyleOptionViewItem::None;
    AccessoRigheInVista::Opzione(t, &base_);
    // The columns in sight placed once for the paint.
    const int colonne = ultimaColonna - primaColonna + 1;
    colonneX_.assign(size_t(colonne), 0);
    colonneW_.assign(size_t(colonne), 0);
    colonneL_.assign(size_t(colonne), -1);
    colonneD_.assign(size_t(colonne), 0);
    for (int vc = primaColonna; vc <= ultimaColonna; ++vc) {
        const int c = orizzontale->logicalIndex(vc);
        if (orizzontale->isSectionHidden(c))
            continue;
        colonneL_[size_t(vc - primaColonna)] = c;
        colonneX_[size_t(vc - primaColonna)] = t.columnViewportPosition(c);
        colonneW_[size_t(vc - primaColonna)] = t.columnWidth(c) - spessore;
        colonneD_[size_t(vc - primaColonna)] = t.itemDelegateForColumn(c) != nullptr;
    }
    const QModelIndex corrente = t.currentIndex();
    const bool fuoco = (t.hasFocus() || viewport->hasFocus()) && corrente.isValid();
    // With nothing chosen no cell is asked whether it is.
    const QItemSelectionModel* selezione = t.selectionModel() && t.selectionModel()->hasSelection() ? t.selectionModel()
                                                                                                    : nullptr;
    // What is chosen read once: a cell chosen lies in a range of the selection.
    scelte_.clear();
    if (selezione)
        for (const QItemSelectionRange& s : selezione->selection())
            if (s.model() == modello && s.parent() == radice)
                scelte_.push_back({s.top(), s.bottom(), s.left(), s.right()});
    const auto scelta = [this](int r, int c) {
        return std::any_of(scelte_.begin(), scelte_.end(), [r, c](const ZonaRigheInVista& s) {
            return r >= s.alto && r <= s.basso && c >= s.sinistra && c <= s.destra;
        });
    };
    QStyle* stile = t.style();
    // The empty panels of rows not selected, when the style lays nothing there, left unasked.
    const bool righeVuote = StileRigheListe::RigheVuoteSubito(stile);
    qsizetype risparmiate = 0;
    const QPalette::ColorGroup gruppoBase = base_.palette.currentColorGroup();
    cella_ = base_;
    // The view's own delegate of the short cells paints them as one series.
    QAbstractItemDelegate* delegato = t.itemDelegate();
    auto* semplice = typeid(*delegato) == typeid(DelegatoTestiSemplici) ? static_cast<DelegatoTestiSemplici*>(delegato)
                                                                        : nullptr;

    QPainter pittore(viewport);
    if (semplice)
        semplice->IniziaSerie(pittore, t);
    QBitArray dipinte((ultimaRiga - primaRiga + 1) * colonne);
    for (const ZonaRigheInVista& z : zone_) {
        for (int vr = z.alto; vr <= z.basso; ++vr) {
            const int r = verticale->logicalIndex(vr);
            if (verticale->isSectionHidden(r))
                continue;
            // Without a delegate for the row or the cell's column, the view's own.
            const bool delegatoRiga = t.itemDelegateForRow(r) != nullptr;
            const int y = t.rowViewportPosition(r);
            const int h = t.rowHeight(r) - spessore;
            for (int vc = z.sinistra; vc <= z.destra; ++vc) {
                const int bit = (vr - primaRiga) * colonne + vc - primaColonna;
                if (bit < 0 || bit >= dipinte.size() || dipinte.testBit(bit))
                    continue;
                dipinte.setBit(bit);
                const int c = colonneL_[size_t(vc - primaColonna)];
                if (c < 0)
                    continue;
                const QModelIndex indice = modello->index(r, c, radice);
                if (!indice.isValid())
                    continue;
                // What the view sets on each cell's copy of the option.
                cella_.rect = QRect(colonneX_[size_t(vc - primaColonna)], y, colonneW_[size_t(vc - primaColonna)], h);
                cella_.state = base_.state;
                if (selezione && scelta(r, c) && selezione->isSelected(indice))
                    cella_.state |= QStyle::State_Selected;
                if (base_.state & QStyle::State_Enabled) {
                    QPalette::ColorGroup gruppo = QPalette::Normal;
                    if (!(modello->flags(indice) & Qt::ItemIsEnabled)) {
                        cella_.state &= ~QStyle::State_Enabled;
                        gruppo = QPalette::Disabled;
                    }
                    cella_.palette.setCurrentColorGroup(gruppo);
                } else {
                    cella_.palette.setCurrentColorGroup(gruppoBase);
                }
                if (fuoco && indice == corrente)
                    cella_.state |= QStyle::State_HasFocus;
                if (righeVuote && StileRigheListe::PannelloVuoto(cella_))
                    ++risparmiate;
                else
                    stile->drawPrimitive(QStyle::PE_PanelItemViewRow, &cella_, &pittore, &t);
                QAbstractItemDelegate* proprio =
                    delegatoRiga || colonneD_[size_t(vc - primaColonna)] ? t.itemDelegateForIndex(indice) : delegato;
                if (proprio == semplice) {
                    semplice->DipingeCella(pittore, cella_, indice);
                } else {
                    // Another delegate may paint beyond its cell, over the glyphs gathered so
                    // far: they go first, as they would have.
                    if (semplice)
                        semplice->SerieInterrotta();
                    proprio->paint(&pittore, cella_, indice);
                    if (semplice)
                        semplice->SerieInterrotta();
                }
            }
        }
    }
    if (semplice)
        semplice->FinisceSerie(pittore);
    StileRigheListe::Risparmia(risparmiate);
    return true;
}

} // namespace

void RigheInVistaDipinte(QTableView* tabella)
{
    if (!tabella)
        return;
    tabella->viewport()->installEventFilter(new FiltroRigheInVista(tabella));
}

void RigheInVistaSempreNormali(bool si)
{
    sempreNormaliRigheInVista = si;
}

qsizetype RigheInVistaPassate()
{
    return passateRigheInVista;
}
