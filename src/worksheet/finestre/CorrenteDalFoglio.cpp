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
    if (!griglia.isVisible() || !indice.isValid() || griglia.visualRect(indice).isEmpty())
        return false;
    const QWidget* vista = griglia.viewport();
    const int x = griglia.columnViewportPosition(indice.column());
    const int y = griglia.rowViewportPosition(indice.row());
    return x >= 0 && y >= 0 && x + griglia.columnWidth(indice.column()) <= vista->width()
        && y + griglia.rowHeight(indice.row()) <= vista->height();
}

namespace {

// Held by the list as its child: the list outlives the worksheet windows that move it.
class PresaCorrenteDalFoglio : public QObject {
public:
    explicit PresaCorrenteDalFoglio(QTableView& lista)
        : QObject(&lista)
        , lista_(lista)
    {
        setObjectName(QLatin1String(Nome));
    }

    static constexpr const char* Nome = "PresaCorrenteDalFoglio";

    // The view's slot on its selection model's current cell replaced, once per selection model;
    // connected otherwise than the view connects it (another Qt), it is left to the view.
    bool Prende()
    {
        QItemSelectionModel* scelta = lista_.selectionModel();
        if (!scelta)
            return false;
        if (scelta == presa_)
            return true;
        if (!QObject::disconnect(scelta, SIGNAL(currentChanged(QModelIndex, QModelIndex)), &lista_,
                                 SLOT(currentChanged(QModelIndex, QModelIndex))))
            return false;
        presa_ = scelta;
        connect(scelta, &QItemSelectionModel::currentChanged, this,
                [this, scelta](const QModelIndex& corrente, const QModelIndex& precedente) {
                    Corrente(scelta, corrente, precedente);
                });
        return true;
    }

    bool dalFoglio = false;

private:
    void Corrente(const QItemSelectionModel* scelta, const QModelIndex& corrente, const QModelIndex& precedente)
    {
        // A selection model the view no longer uses: the view had left it too.
        if (lista_.selectionModel() != scelta)
            return;
        const bool daQui = dalFoglio && corrente.isValid() && lista_.isVisible() && !lista_.hasFocus()
            && !lista_.viewport()->hasFocus() && !(corrente.flags() & Qt::ItemIsEditable)
            && QGuiApplication::mouseButtons() == Qt::NoButton;
        if (!daQui) {
            QMetaObject::invokeMethod(&lista_, "currentChanged", Qt::DirectConnection, Q_ARG(QModelIndex, corrente),
                                      Q_ARG(QModelIndex, precedente));
            return;
        }
        if (lista_.hasAutoScroll() && !CellaInteraInVistaPannello(lista_, corrente))
            lista_.scrollTo(corrente);
        lista_.setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    QTableView& lista_;
    QPointer<QItemSelectionModel> presa_;
};

PresaCorrenteDalFoglio* PresaDellaListaDalFoglio(QTableWidget& lista)
{
    static QPointer<PresaCorrenteDalFoglio> ultima;
    if (ultima && ultima->parent() == &lista)
        return ultima;
    // Made here only, so the name is enough to know it.
    ultima = static_cast<PresaCorrenteDalFoglio*>(
        lista.findChild<QObject*>(QLatin1String(PresaCorrenteDalFoglio::Nome), Qt::FindDirectChildrenOnly));
    if (!ultima)
        ultima = new PresaCorrenteDalFoglio(lista);
    return ultima;
}

} // namespace

void PreparaListaCapitoliDalFoglio(QTableWidget& lista)
{
    PresaDellaListaDalFoglio(lista)->Prende();
}

void CorrenteListaCapitoliDalFoglio(QTableWidget& lista, int riga)
{
    PresaCorrenteDalFoglio* presa = PresaDellaListaDalFoglio(lista);
    if (!presa->Prende()) {
        lista.setCurrentCell(riga, 0);
        return;
    }
    const QScopedValueRollback<bool> dalFoglio(presa->dalFoglio, true);
    lista.setCurrentCell(riga, 0);
}
