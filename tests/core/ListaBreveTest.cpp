/*
 * Runs the same user and program steps on a GrigliaFlex and on a ListaBreve, and after each one
 * compares picture, current cell, top row, change count, focus and scroll range. One template
 * builds both lists, and two small wrappers add the operations that are reached differently in the
 * two classes. The steps accumulate: each starts from what the one before left, so inserting,
 * moving or dropping one changes what the later ones exercise. Active window, focus and keyboard
 * interval belong to the whole application, so the comparison switches them between the sides and
 * restores the interval at the end.
 */
#include "core/finestre/ListaBreve.h"

#include "core/Grafica.h"
#include "core/finestre/CorniciSemplici.h"
#include "core/finestre/GrigliaFlex.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

namespace {

// One side of the comparison: a list in a window of its own beside a line edit that takes
// the focus when the list should not have it. The same steps are done on a GrigliaFlex and on
// a ListaBreve, and after each one both must show the same pixels and the same cells.
struct LatoListaBreve {
    // Owns the list and the line edit as their parent; the pointers below own nothing.
    QWidget finestra;
    // The same object as griglia, seen as a widget: events, focus and pictures go through this
    // one, rows and cells through griglia.
    QAbstractScrollArea* area = nullptr;
    Griglia* griglia = nullptr;
    QLineEdit* altro = nullptr;
    // The fixed column's widget (the archives' names), null when hidden.
    std::function<QWidget*()> intestazione;
    // The focus colours frmPrezzi gives a list.
    std::function<void(bool)> giallo;
    // Counts RowColChange from before the list is filled, so the changes made while building it
    // are compared too.
    int righeCambiate = 0;
};

enum class TipoListaBreve { Archivi, Gruppi };

// A list as frmPrezzi builds it: the archives with their names in the fixed column and a value
// beside; the groups with a hidden file name, a short name and a description.
template <typename T>
std::unique_ptr<LatoListaBreve> CreaLatoListaBreve(TipoListaBreve tipo, int quante, bool analisi, bool larghezzaLibera)
{
    // On the heap because the signal connection below keeps this address, which must not change
    // when the pointer is returned.
    auto lato = std::make_unique<LatoListaBreve>();
    auto* strato = new QHBoxLayout(&lato->finestra);
    const bool archivi = tipo == TipoListaBreve::Archivi;
    // The last argument gives the archives one fixed column and the groups none. Row 0 is then
    // hidden by a zero height, so the data start at row 1.
    T* lista = new T(1, 3, 1, archivi ? 1 : 0, &lato->finestra);
    lista->setObjectName(archivi ? QStringLiteral("FGrid2") : QStringLiteral("FGrid1"));
    lista->SetRowHeight(0, 0);
    if (archivi)
        lista->setFixedHeight(TwipsInPixel(2440));
    strato->addWidget(lista);
    lato->altro = new QLineEdit(&lato->finestra);
    strato->addWidget(lato->altro);
    lato->area = lista;
    lato->griglia = lista;
    lato->finestra.resize(420, 300);
    // Connected before the rows are added, and with the window as context, so the connection ends
    // when the window goes.
    QObject::connect(lista, &T::RowColChange, &lato->finestra, [l = lato.get()] { ++l->righeCambiate; });
    // The frames as frmPrezzi's lists have them, set once built and before they are filled.
    CorniciSemplici(&lato->finestra);
    if (archivi) {
        // The fixed column is taken away after construction, so the steps on the names have to
        // cope with a null intestazione.
        if (analisi)
            lista->SetFixedCols(0);
        lista->SetRows(1);
        lista->SetRowHeight(0, 0);
        // First letters run from a to e and repeat, so a typed letter can match several rows: i =
        // 7 gives "carchivio 7" with value 10.5, in row 8.
        for (int i = 0; i < quante; ++i)
            lista->AddItem(QStringLiteral("%1archivio %2\t%3").arg(QChar(u'a' + i % 5)).arg(i).arg(i * 1.5));
        const int l = 200;
        lista->SetColWidth(1, analisi ? 0 : TwipsInPixel(700));
        lista->SetColWidth(2, analisi ? 0 : lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + TwipsInPixel(50));
        // Names wider than the list at first: the fixed column as wide as they ask until it is set.
        lista->SetTextMatrix(2, 0, QStringLiteral("un nome d'archivio molto lungo"));
        // What the other two columns leave of 200 pixels, less 4, and never under 20. With both at
        // zero width, as for analisi, that is 196.
        if (!larghezzaLibera)
            lista->SetColWidth(0, std::max(20, l - lista->ColWidth(1) - lista->ColWidth(2) - 4));
    } else {
        lista->SetRows(1);
        for (int i = 0; i < quante; ++i) {
            // The letter starts the second column, not the hidden first one: i = 5 gives "file5",
            // "bgruppo 5" and "descrizione del gruppo 5".
            lista->AddItem(
                QStringLiteral("file%1\t%2gruppo %1\tdescrizione del gruppo %1").arg(i).arg(QChar(u'a' + i % 4)));
            // The current row follows each row added, and any change signal this raises enters the
            // count.
            lista->SetRow(lista->Rows() - 1);
        }
        lista->SetRow(1);
        lista->SetColWidth(0, 0);
        lista->SetColWidth(1, 60);
        lista->SetColWidth(2, 140);
        lista->SetRowHeight(0, 0);
        lista->SetRow(1);
        lista->SetCol(2);
    }
    return lato;
}

std::unique_ptr<LatoListaBreve> LatoGrigliaFlex(TipoListaBreve tipo, int quante, bool analisi, bool larghezzaLibera)
{
    auto lato = CreaLatoListaBreve<GrigliaFlex>(tipo, quante, analisi, larghezzaLibera);
    // Valid because CreaLatoListaBreve was just asked for this very type; the two template
    // arguments must stay the same.
    auto* g = static_cast<GrigliaFlex*>(lato->area);
    lato->intestazione = [g]() -> QWidget* {
        // Asked afresh at each call, since steps can hide the header. A header in a hidden window
        // is not visible either, so the window must be shown before this is called. The viewport
        // is returned because it is the widget that takes the mouse events.
        return g->verticalHeader()->isVisible() ? g->verticalHeader()->viewport() : nullptr;
    };
    const bool gruppi = tipo == TipoListaBreve::Gruppi;
    lato->giallo = [g, gruppi](bool si) {
        // An empty style sheet takes the yellow away again.
        const QString stile = si ? QStringLiteral("QHeaderView::section { background-color: #ffff00; }") : QString();
        g->verticalHeader()->setStyleSheet(stile);
        g->horizontalHeader()->setStyleSheet(stile);
        if (gruppi) {
            QPalette p = g->palette();
            // Turning yellow off goes back to the application's base colour, not to one saved from
            // before.
            p.setColor(QPalette::Base, si ? QColor(Qt::yellow) : QApplication::palette().color(QPalette::Base));
            g->setPalette(p);
        }
    };
    return lato;
}

std::unique_ptr<LatoListaBreve> LatoListaBreveNuova(TipoListaBreve tipo, int quante, bool analisi, bool larghezzaLibera)
{
    auto lato = CreaLatoListaBreve<ListaBreve>(tipo, quante, analisi, larghezzaLibera);
    auto* l = static_cast<ListaBreve*>(lato->area);
    lato->intestazione = [l] { return l->IntestazioneRighe(); };
    const bool gruppi = tipo == TipoListaBreve::Gruppi;
    lato->giallo = [l, gruppi](bool si) {
        // An invalid colour plays the part that the empty style sheet plays on the other side.
        l->ImpostaFondoFisse(si ? QColor(Qt::yellow) : QColor());
        if (gruppi) {
            QPalette p = l->palette();
            p.setColor(QPalette::Base, si ? QColor(Qt::yellow) : QApplication::palette().color(QPalette::Base));
            l->setPalette(p);
        }
    };
    return lato;
}

// sendEvent delivers directly and returns once the event is handled, so the key reaches w whether
// or not it has the focus.
void TastoListaBreve(QWidget* w, Qt::Key tasto, Qt::KeyboardModifiers modi, const QString& testo)
{
    QKeyEvent giu(QEvent::KeyPress, tasto, modi, testo);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, modi, testo);
    QApplication::sendEvent(w, &su);
}

void ClicListaBreve(QWidget* w, Qt::MouseButton pulsante, Qt::KeyboardModifiers modi, QPoint punto)
{
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(punto), QPointF(w->mapToGlobal(punto)), pulsante, pulsante, modi);
    QApplication::sendEvent(w, &giu);
    // On release the button is the one that changed, while the set of buttons still held is empty.
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(punto), QPointF(w->mapToGlobal(punto)), pulsante, Qt::NoButton,
                   modi);
    QApplication::sendEvent(w, &su);
}

// One event at a time, for drags and double clicks: a move during a drag has NoButton as its
// button but the held one in pulsanti.
void MouseListaBreve(QWidget* w, QEvent::Type tipo, Qt::MouseButton pulsante, Qt::MouseButtons pulsanti, QPoint punto)
{
    QMouseEvent e(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), pulsante, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Keeps the event loop turning for at least ms milliseconds, so timers can fire, which a plain
// sleep would prevent.
void AttendeListaBreve(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    // A timer due during the last sleep (long on a busy machine) still fires before the step ends.
    QApplication::processEvents();
}

struct PassoListaBreve {
    // Appears in failure messages and in the names of saved pictures, so it should be unique
    // within the steps.
    const char* nome;
    std::function<void(LatoListaBreve&)> fai;
};

// Only the space key carries its text here; letters have to go through the other overload with
// their text given.
void TastoListaBreve(LatoListaBreve& l, Qt::Key tasto, Qt::KeyboardModifiers modi = Qt::NoModifier)
{
    TastoListaBreve(l.area, tasto, modi, tasto == Qt::Key_Space ? QStringLiteral(" ") : QString());
}

// riga counts rows downwards from the top of the view, starting at 0, and is not the grid's row
// number: unscrolled, with rows 20 high, 3 gives y = 63, which lies in grid row 4. It takes every
// row above the point to be as high as row 1.
void CliccaListaBreve(LatoListaBreve& l, int riga, int colonna, Qt::MouseButton pulsante = Qt::LeftButton)
{
    // The point in a cell, from the grid's own geometry of the scrolled view.
    const int y = riga * l.griglia->RowHeight(1) + 3;
    // A distance in pixels from the left edge of the viewport, not a column index.
    const int x = colonna;
    ClicListaBreve(l.area->viewport(), pulsante, Qt::NoModifier, QPoint(x, y));
}

// The steps a user (and frmPrezzi) takes on a list.
std::vector<PassoListaBreve> PassiListaBreve(bool archivi)
{
    // The steps capture nothing and get all they need from the side passed in, so one list of them
    // serves both.
    std::vector<PassoListaBreve> passi = {
        {"mostrata", [](LatoListaBreve&) {}},
        {"fuoco", [](LatoListaBreve& l) { l.area->setFocus(Qt::TabFocusReason); }},
        {"giu", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Down); }},
        {"giu 2", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Down); }},
        {"destra", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Right); }},
        {"sinistra", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Left); }},
        {"sinistra 2", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Left); }},
        {"pagina giu", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_PageDown); }},
        {"pagina giu 2", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_PageDown); }},
        {"fine", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_End); }},
        {"ctrl fine", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_End, Qt::ControlModifier); }},
        {"pagina su", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_PageUp); }},
        {"inizio", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Home); }},
        {"ctrl inizio", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Home, Qt::ControlModifier); }},
        {"su in cima", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Up); }},
        {"lettera c",
         [](LatoListaBreve& l) { TastoListaBreve(l.area, Qt::Key_C, Qt::NoModifier, QStringLiteral("c")); }},
        {"lettera c ancora",
         [](LatoListaBreve& l) { TastoListaBreve(l.area, Qt::Key_C, Qt::NoModifier, QStringLiteral("c")); }},
        {"lettera b",
         [](LatoListaBreve& l) { TastoListaBreve(l.area, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")); }},
        {"spazio", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Space); }},
        {"invio", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Return); }},
        {"fuoco altrove", [](LatoListaBreve& l) { l.altro->setFocus(); }},
        {"giallo", [](LatoListaBreve& l) { l.area->setFocus(), l.giallo(true); }},
        {"clic riga 3", [](LatoListaBreve& l) { CliccaListaBreve(l, 3, 10); }},
        {"clic di nuovo", [](LatoListaBreve& l) { CliccaListaBreve(l, 3, 10); }},
        {"ctrl clic",
         [](LatoListaBreve& l) {
             // The same point as the two clicks before, spelled out because CliccaListaBreve takes
             // no modifiers.
             ClicListaBreve(l.area->viewport(), Qt::LeftButton, Qt::ControlModifier,
                            QPoint(10, 3 * l.griglia->RowHeight(1) + 3));
         }},
        {"clic destro riga 1", [](LatoListaBreve& l) { CliccaListaBreve(l, 1, 10, Qt::RightButton); }},
        {"clic colonna 2", [](LatoListaBreve& l) { CliccaListaBreve(l, 2, l.area->viewport()->width() - 5); }},
        {"clic in fondo", [](LatoListaBreve& l) { CliccaListaBreve(l, 60, 10); }},
        {"clic ultima riga in parte",
         [](LatoListaBreve& l) {
             // Two pixels above the bottom edge, to land on the row cut off there, if there is
             // one. The wait outlasts the double-click interval, so work put off until a double
             // click is ruled out is done before the picture.
             ClicListaBreve(l.area->viewport(), Qt::LeftButton, {}, QPoint(10, l.area->viewport()->height() - 2));
             AttendeListaBreve(QApplication::doubleClickInterval() + 250);
         }},
        {"rotellina giu",
         [](LatoListaBreve& l) {
             // 120 is one notch of a usual wheel, so -240 is two notches towards the end of the
             // list; the next step comes back by one.
             QWheelEvent e(QPointF(10, 10), l.area->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(l.area->viewport(), &e);
         }},
        {"rotellina su",
         [](LatoListaBreve& l) {
             QWheelEvent e(QPointF(10, 10), l.area->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(l.area->viewport(), &e);
         }},
        {"doppio clic",
         [](LatoListaBreve& l) {
             const QPoint p(10, 4 * l.griglia->RowHeight(1) + 3);
             QWidget* v = l.area->viewport();
             // The order Qt uses for a real double click: the second press arrives as
             // MouseButtonDblClick, and a release follows it.
             MouseListaBreve(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
             MouseListaBreve(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
             MouseListaBreve(v, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, p);
             MouseListaBreve(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
         }},
        {"doppio clic altrove",
         [](LatoListaBreve& l) {
             QWidget* v = l.area->viewport();
             // Sent without a first press on this row: the last one was at position 4 of the view,
             // this is at position 1.
             MouseListaBreve(v, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton,
                             QPoint(10, 1 * l.griglia->RowHeight(1) + 3));
             MouseListaBreve(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                             QPoint(10, 1 * l.griglia->RowHeight(1) + 3));
         }},
        {"lettera a, nuova ricerca",
         [](LatoListaBreve& l) {
             // With the interval at 0 and a pause before each letter, the second "a" starts a new
             // search instead of extending the first. The value put back is the long one set by
             // ConfrontaListaBreve, which later steps still need.
             const int intervallo = QApplication::keyboardInputInterval();
             QApplication::setKeyboardInputInterval(0);
             AttendeListaBreve(3);
             TastoListaBreve(l.area, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             AttendeListaBreve(3);
             TastoListaBreve(l.area, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QApplication::setKeyboardInputInterval(intervallo);
         }},
        {"senza evidenza", [](LatoListaBreve& l) { l.griglia->SetHighLight(0); }},
        {"senza rettangolo", [](LatoListaBreve& l) { l.griglia->SetFocusRect(0); }},
        {"evidenza e rettangolo", [](LatoListaBreve& l) { l.griglia->SetHighLight(1), l.griglia->SetFocusRect(1); }},
        {"riga nascosta", [](LatoListaBreve& l) { l.griglia->SetRowHeight(2, 0); }},
        {"giu sulla nascosta",
         [](LatoListaBreve& l) {
             // Starts on row 1 in the first column that is not fixed, so that Down meets hidden
             // row 2 at once.
             l.griglia->SetRow(1), l.griglia->SetCol(l.griglia->FixedCols());
             l.area->setFocus(), TastoListaBreve(l, Qt::Key_Down);
         }},
        {"su sulla nascosta", [](LatoListaBreve& l) { TastoListaBreve(l, Qt::Key_Up); }},
        {"riga di nuovo", [](LatoListaBreve& l) { l.griglia->SetRowHeight(2, l.griglia->RowHeight(3)); }},
        {"riga in cima dal programma", [](LatoListaBreve& l) { l.griglia->SetTopRow(5); }},
        {"riga corrente dal programma", [](LatoListaBreve& l) { l.griglia->SetRow(9); }},
        {"senza giallo", [](LatoListaBreve& l) { l.giallo(false), l.altro->setFocus(); }},
        {"disabilitata", [](LatoListaBreve& l) { l.area->setEnabled(false); }},
        {"abilitata", [](LatoListaBreve& l) { l.area->setEnabled(true); }},
        {"ricaricata",
         [](LatoListaBreve& l) {
             // Cutting back to one row drops the data. Six new rows follow, so Rows() is 7 and the
             // last row is 6 for the removals below.
             l.griglia->SetRows(1);
             l.griglia->SetRowHeight(0, 0);
             for (int i = 0; i < 6; ++i)
                 l.griglia->AddItem(QStringLiteral("nuova %1\tn%1\tdescrizione nuova %1").arg(i));
         }},
        {"fuoco dopo ricarica", [](LatoListaBreve& l) { l.area->setFocus(Qt::TabFocusReason); }},
        {"ultima rimossa",
         [](LatoListaBreve& l) {
             // Makes the last row current first, so the removal takes away the current row and
             // both lists must choose another.
             l.griglia->SetRow(l.griglia->Rows() - 1), l.griglia->RemoveItem(l.griglia->Rows() - 1);
         }},
        {"prima rimossa", [](LatoListaBreve& l) { l.griglia->SetRow(1), l.griglia->RemoveItem(1); }},
        {"nascosta e mostrata",
         [](LatoListaBreve& l) { l.area->hide(), l.griglia->SetRow(l.griglia->Rows() - 1), l.area->show(); }},
    };
    // These steps act on the fixed column, which the groups do not have.
    if (archivi) {
        passi.push_back({"clic sul nome", [](LatoListaBreve& l) {
                             if (QWidget* h = l.intestazione())
                                 ClicListaBreve(h, Qt::LeftButton, {}, QPoint(5, 2 * l.griglia->RowHeight(1) + 4));
                         }});
        passi.push_back(
            {"riga allungata dal bordo", [](LatoListaBreve& l) {
                 QWidget* h = l.intestazione();
                 if (!h)
                     return;
                 // The last pixel of the second row shown: with rows 20 high, 39.
                 const int bordo = 2 * l.griglia->RowHeight(1) - 1;
                 // A move with no button held comes first, as with a real mouse, so the header can
                 // notice the edge before the press. The drag then goes down 12 pixels in two
                 // moves.
                 MouseListaBreve(h, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(20, bordo));
                 MouseListaBreve(h, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(20, bordo));
                 MouseListaBreve(h, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(20, bordo + 6));
                 MouseListaBreve(h, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(20, bordo + 12));
                 MouseListaBreve(h, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(20, bordo + 12));
             }});
        passi.push_back({"riga adattata dal bordo", [](LatoListaBreve& l) {
                             QWidget* h = l.intestazione();
                             if (!h)
                                 return;
                             // The bottom edge of the row made taller above: back to its contents' height.
                             int y = -1;
                             // Starting from -1, the sum ends on the last pixel of row 2: heights
                             // 20 and 32 from row 1 give 51. Row 2 must be in view for this point
                             // to exist.
                             for (int r = l.griglia->TopRow(); r <= 2; ++r)
                                 y += l.griglia->RowHeight(r);
                             const QPoint bordo(20, y);
                             MouseListaBreve(h, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, bordo);
                             MouseListaBreve(h, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, bordo);
                             MouseListaBreve(h, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, bordo);
                             MouseListaBreve(h, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, bordo);
                         }});
        passi.push_back({"doppio clic sul nome", [](LatoListaBreve& l) {
                             QWidget* h = l.intestazione();
                             if (!h)
                                 return;
                             // Half way down the first row shown, far from the edges that would
                             // start a resize.
                             const QPoint nome(20, l.griglia->RowHeight(1) / 2);
                             MouseListaBreve(h, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, nome);
                             MouseListaBreve(h, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, nome);
                         }});
        // Stays last: the other steps work out their points from RowHeight(1), which is zero after
        // this.
        passi.push_back({"prima riga nascosta", [](LatoListaBreve& l) { l.griglia->SetRowHeight(1, 0); }});
    }
    return passi;
}

struct StatoListaBreve {
    int riga;
    int colonna;
    int rigaInCima;
    // A running total, so a difference born in one step usually shows again in those after it.
    int cambi;
    bool fuoco;
    bool operator==(const StatoListaBreve&) const = default;
};

// Shows one side (its window active), lets the events run and takes its picture.
QImage FotoListaBreve(LatoListaBreve& l, StatoListaBreve& stato)
{
    l.finestra.show();
    QApplication::setActiveWindow(&l.finestra);
    // The views lay out later and show or hide their scroll bars later still.
    for (int i = 0; i < 4; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    // Read only after the events have run, so the numbers and the picture describe the same
    // moment.
    stato = {l.griglia->Row(), l.griglia->Col(), l.griglia->TopRow(), l.righeCambiate, l.area->hasFocus()};
    // Renders the list with its headers and scroll bars, but not the line edit beside it.
    return l.area->grab().toImage();
}

void ConfrontaListaBreve(TipoListaBreve tipo, int quante, bool analisi, const char* caso, bool larghezzaLibera = false)
{
    const int intervallo = QApplication::keyboardInputInterval();
    // A minute between letters, so that a slow machine does not split typed letters into separate
    // searches on one side only.
    QApplication::setKeyboardInputInterval(60 * 1000);
    auto vecchia = LatoGrigliaFlex(tipo, quante, analisi, larghezzaLibera);
    auto nuova = LatoListaBreveNuova(tipo, quante, analisi, larghezzaLibera);
    for (const PassoListaBreve& p : PassiListaBreve(tipo == TipoListaBreve::Archivi)) {
        // One window shown at a time, so each list has its own window's focus.
        nuova->finestra.hide();
        vecchia->finestra.show();
        QApplication::setActiveWindow(&vecchia->finestra);
        // Showing and activating must settle before the step runs, because steps set the focus and
        // look for visible headers.
        QApplication::processEvents();
        p.fai(*vecchia);
        StatoListaBreve sv{};
        const QImage iv = FotoListaBreve(*vecchia, sv);
        vecchia->finestra.hide();
        nuova->finestra.show();
        QApplication::setActiveWindow(&nuova->finestra);
        QApplication::processEvents();
        p.fai(*nuova);
        StatoListaBreve sn{};
        const QImage in = FotoListaBreve(*nuova, sn);
        // These checks do not stop the loop, so the remaining steps still run after a difference.
        EXPECT_EQ(sv.riga, sn.riga) << caso << " / " << p.nome;
        EXPECT_EQ(sv.colonna, sn.colonna) << caso << " / " << p.nome;
        EXPECT_EQ(sv.rigaInCima, sn.rigaInCima) << caso << " / " << p.nome;
        EXPECT_EQ(sv.cambi, sn.cambi) << caso << " / " << p.nome;
        EXPECT_EQ(sv.fuoco, sn.fuoco) << caso << " / " << p.nome;
        EXPECT_EQ(vecchia->area->verticalScrollBar()->maximum(), nuova->area->verticalScrollBar()->maximum())
            << caso << " / " << p.nome;
        // Two null images compare equal, so without this two failed pictures would pass as a
        // match.
        EXPECT_FALSE(iv.isNull());
        const bool uguali = iv == in;
        // Prints the new list's state after every step, whether or not the two sides agree.
        if (qEnvironmentVariableIsSet("VELMIRAN_STATI_LISTA"))
            std::printf("%s / %s: %d %d %d %d %d\n", caso, p.nome, sn.riga, sn.colonna, sn.rigaInCima, sn.cambi,
                        sn.fuoco);
        EXPECT_TRUE(uguali) << caso << " / " << p.nome;
        // The variable's value is the folder for the pictures. It must already exist, since save
        // does not create it, and only pairs that differ are written.
        if (!uguali && qEnvironmentVariableIsSet("VELMIRAN_FOTO_LISTA")) {
            const QString base = qEnvironmentVariable("VELMIRAN_FOTO_LISTA")
                + QStringLiteral("/%1-%2-").arg(QString::fromUtf8(caso)).arg(QString::fromUtf8(p.nome));
            iv.save(base + QStringLiteral("vecchia.png"));
            in.save(base + QStringLiteral("nuova.png"));
        }
    }
    // The interval belongs to the whole application, so later tests would otherwise inherit the
    // long one.
    QApplication::setKeyboardInputInterval(intervallo);
}

} // namespace

// The archives' list: names in the fixed column, a value beside; the same pixels and cells as
// a GrigliaFlex after every key, click, focus change and program call frmPrezzi makes.
TEST(ListaBreve, ArchiviComeGrigliaFlex)
{
    ConfrontaListaBreve(TipoListaBreve::Archivi, 7, false, "archivi");
    ConfrontaListaBreve(TipoListaBreve::Archivi, 14, false, "archivi scorrevoli");
    ConfrontaListaBreve(TipoListaBreve::Archivi, 14, true, "archivi d'analisi");
    // The last argument leaves the fixed column without a set width, so it stays as wide as the
    // long name asks.
    ConfrontaListaBreve(TipoListaBreve::Archivi, 9, false, "archivi senza larghezza fissa", true);
}

// The groups' list: no fixed column, a hidden first column, the description current.
TEST(ListaBreve, GruppiComeGrigliaFlex)
{
    // With three groups the grid has only four rows, so steps such as SetTopRow(5) and SetRow(9)
    // point past the end, and both lists must take that alike.
    ConfrontaListaBreve(TipoListaBreve::Gruppi, 3, false, "gruppi pochi");
    // Forty rows give the paging, wheel and top-row steps real distance to travel.
    ConfrontaListaBreve(TipoListaBreve::Gruppi, 40, false, "gruppi");
}
