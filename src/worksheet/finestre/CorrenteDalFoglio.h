#pragma once
// The current cell of the side panel's lists moved by the sheet, and the test both lists use
// before scrolling to a cell.

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QItemSelectionModel;
class QModelIndex;
class QTableView;
class QTableWidget;

// Whether the cell lies wholly in the view's viewport, as the view's scroll to a cell judges it
// (a cell a pixel beyond an edge is scrolled to); a pending layout of the rows is done first.
bool CellaInteraInVistaPannello(const QTableView& griglia, const QModelIndex& indice);

// A list's answer to a new current cell (the view's slot on its selection model) taken over for
// the moves the sheet makes while the list is in sight without the focus: the cell is scrolled to
// as the view scrolls to it, and the view's repaint of both cells (without the focus the current
// cell looks as any other) and its attempt to edit a cell no item lets be edited are skipped. Any
// other move gets the view's own answer.
class PresaCorrenteDalFoglio : public QObject {
public:
    struct Regole {
        // The model the view must show for a move to be the sheet's (none: any).
        const QAbstractItemModel* modello = nullptr;
        // A move made while a mouse button is down is the view's (a click on the list).
        bool senzaTasti = false;
        // Scrolled only to a cell not wholly in sight (the caller has not looked first).
        bool soloFuoriVista = false;
    };

    PresaCorrenteDalFoglio(QObject* padre, const Regole& regole);

    // The answer of vista taken over for the selection model it has now, once per model. A view
    // that connects it otherwise (another Qt) keeps its own: false.
    bool Prende(QTableView& vista);

    // Set while the sheet moves the current cell.
    bool dalFoglio = false;

private:
    void Corrente(QTableView* vista, const QItemSelectionModel* scelta, const QModelIndex& corrente,
                  const QModelIndex& precedente);

    Regole regole_;
    QPointer<const QAbstractItemModel> modello_;
    QPointer<QItemSelectionModel> presa_;
};

// The chapter list's cell of row riga made current and alone selected, as setCurrentCell does,
// for the sheet that opened that chapter (through the list's PresaCorrenteDalFoglio).
void CorrenteListaCapitoliDalFoglio(QTableWidget& lista, int riga);
// The view's answer taken over ahead (when the list is filled): the string-based reconnection
// costs as much as a move of the current cell.
void PreparaListaCapitoliDalFoglio(QTableWidget& lista);
