/*
 * Reroutes a table view's currentChanged connection through an object that picks, move by move,
 * between a plain scroll and the view's own slot. Prende swaps the connection; from then on the
 * selection model's signal reaches Corrente, which reads dalFoglio to tell who made the move. The
 * chapter list's functions keep one such object per list and raise dalFoglio just around
 * setCurrentCell, because the signal is delivered inside that call.
 */
#include "worksheet/finestre/CorrenteDalFoglio.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLatin1String>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>

bool CellaInteraInVistaPannello(const QTableView& griglia, const QModelIndex& indice)
{
    // The rectangle is empty for a hidden row or column, which therefore counts as not in view.
    if (!griglia.isVisible() || !indice.isValid() || griglia.visualRect(indice).isEmpty())
        return false;
    const QWidget* vista = griglia.viewport();
    const int x = griglia.columnViewportPosition(indice.column());
    const int y = griglia.rowViewportPosition(indice.row());
    // The far edges may touch the viewport's: in one 240 wide, a column 60 wide fits at x = 180
    // but not at 181.
    return x >= 0 && y >= 0 && x + griglia.columnWidth(indice.column()) <= vista->width()
        && y + griglia.rowHeight(indice.row()) <= vista->height();
}

PresaCorrenteDalFoglio::PresaCorrenteDalFoglio(QObject* padre, const Regole& regole)
    : QObject(padre)
    , regole_(regole)
    , modello_(regole.modello)
{
}

bool PresaCorrenteDalFoglio::Prende(QTableView& vista)
{
    QItemSelectionModel* scelta = vista.selectionModel();
    if (!scelta)
        return false;
    // A second disconnect on the same model would find nothing and wrongly report failure.
    if (scelta == presa_)
        return true;
    if (!QObject::disconnect(scelta, SIGNAL(currentChanged(QModelIndex, QModelIndex)), &vista,
                             SLOT(currentChanged(QModelIndex, QModelIndex))))
        return false;
    presa_ = scelta;
    // Each connection answers for the view it was taken from, should the list be given another.
    connect(
        scelta, &QItemSelectionModel::currentChanged, this,
        [this, v = QPointer<QTableView>(&vista), scelta](const QModelIndex& corrente, const QModelIndex& precedente) {
            Corrente(v, scelta, corrente, precedente);
        });
    return true;
}

void PresaCorrenteDalFoglio::Corrente(QTableView* vista, const QItemSelectionModel* scelta, const QModelIndex& corrente,
                                      const QModelIndex& precedente)
{
    // A selection model the view no longer uses: the view had left it too.
    if (!vista || vista->selectionModel() != scelta)
        return;
    // regole_.modello only tells whether a model was asked for; modello_ becomes null when that
    // model is destroyed, so a stale address is never matched.
    const bool daQui = dalFoglio && corrente.isValid() && (!regole_.modello || vista->model() == modello_)
        && vista->isVisible() && !vista->hasFocus() && !vista->viewport()->hasFocus()
        && !(corrente.flags() & Qt::ItemIsEditable)
        && (!regole_.senzaTasti || QGuiApplication::mouseButtons() == Qt::NoButton);
    if (!daQui) {
        // Called by name because the slot is protected in the view, and directly so that it runs
        // before the signal returns.
        QMetaObject::invokeMethod(vista, "currentChanged", Qt::DirectConnection, Q_ARG(QModelIndex, corrente),
                                  Q_ARG(QModelIndex, precedente));
        return;
    }
    if (vista->hasAutoScroll() && !(regole_.soloFuoriVista && CellaInteraInVistaPannello(*vista, corrente)))
        vista->scrollTo(corrente);
    // Only cells that cannot be edited get here, so a value left on by an earlier editable cell
    // must not remain.
    vista->setAttribute(Qt::WA_InputMethodEnabled, false);
}

namespace {

// Held by the chapter list as its child: the list outlives the worksheet windows that move it.
constexpr const char* NomePresaListaCapitoli = "PresaCorrenteDalFoglio";

PresaCorrenteDalFoglio* PresaDellaListaDalFoglio(QTableWidget& lista)
{
    // Remembers the last list served to spare the search by name; it clears itself when the list
    // deletes its child.
    static QPointer<PresaCorrenteDalFoglio> ultima;
    if (ultima && ultima->parent() == &lista)
        return ultima;
    // Made here only, so the name is enough to know it.
    ultima = static_cast<PresaCorrenteDalFoglio*>(
        lista.findChild<QObject*>(QLatin1String(NomePresaListaCapitoli), Qt::FindDirectChildrenOnly));
    if (!ultima) {
        ultima = new PresaCorrenteDalFoglio(&lista, {.senzaTasti = true, .soloFuoriVista = true});
        ultima->setObjectName(QLatin1String(NomePresaListaCapitoli));
    }
    return ultima;
}

} // namespace

void PreparaListaCapitoliDalFoglio(QTableWidget& lista)
{
    PresaDellaListaDalFoglio(lista)->Prende(lista);
}

void CorrenteListaCapitoliDalFoglio(QTableWidget& lista, int riga)
{
    PresaCorrenteDalFoglio* presa = PresaDellaListaDalFoglio(lista);
    // Tried at each move, since the list may have a new selection model.
    if (!presa->Prende(lista)) {
        lista.setCurrentCell(riga, 0);
        return;
    }
    const QScopedValueRollback<bool> dalFoglio(presa->dalFoglio, true);
    lista.setCurrentCell(riga, 0);
}
