// The code column of the price list against the list view it replaced: the same pixels, the
// same current code after every key, the same dragged data.
#include "prices/finestre/VistaCodici.h"
#include "prices/ricerca/ModelliPrezzi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// selectedIndexes() is protected in Qt's views. This subclass only opens it to the drag test and
// overrides nothing, so the list behaves as a plain QListView.
class ListaCodiciConfronto : public QListView {
public:
    using QListView::QListView;
    QModelIndexList Scelti() const { return selectedIndexes(); }
};

// The same opening for the view under test. With no override here, whatever the tests see is
// VistaCodici's own behaviour.
class VistaCodiciConfronto : public VistaCodici {
public:
    using VistaCodici::VistaCodici;
    QModelIndexList Scelti() const { return selectedIndexes(); }
};

// One model feeds both views, so a single Imposta changes the codes of both at once. Each view
// keeps its own selection and scroll bars, which is what lets the tests catch them drifting apart.
// The host widget owns the views and deletes them; the pointers here own nothing.
struct CoppiaVisteCodici {
    QWidget ospite;
    ModelloCodici modello;
    ListaCodiciConfronto* lista = nullptr;
    VistaCodiciConfronto* vista = nullptr;

    CoppiaVisteCodici(const QStringList& codici, QSize misura)
    {
        auto* riga = new QHBoxLayout(&ospite);
        lista = new ListaCodiciConfronto(&ospite);
        // With uniform sizes the list measures one item and uses that size for all, which decides
        // its horizontal range when the codes differ in width.
        lista->setUniformItemSizes(true);
        lista->setDragEnabled(true);
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vista = new VistaCodiciConfronto(&ospite);
        vista->setDragEnabled(true);
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The codes go in before the views get the model, so the first layout already works on the
        // full set.
        modello.Imposta(codici);
        for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(lista), static_cast<QAbstractItemView*>(vista)}) {
            v->setModel(&modello);
            v->setFixedSize(misura);
            riga->addWidget(v);
        }
        // Item views put off their layout and scroll bar ranges. Showing the host and running the
        // events here settles both, so a test can read ranges and positions straight after
        // construction.
        ospite.show();
        QApplication::setActiveWindow(&ospite);
        QApplication::processEvents();
    }

    // The focus changes how the current row is drawn, and one widget at a time can hold it. Each
    // view therefore takes it just before its own grab, so both pictures show a focused view
    // whichever of the two is taken first. The grab includes the frame and the scroll bars.
    static QImage Immagine(QAbstractItemView* v)
    {
        v->setFocus();
        QApplication::processEvents();
        return v->grab().toImage();
    }

    // Sends the same press and release to the list and then to the view, without waiting for the
    // event loop. The text matters for letters and digits, since the search by typing reads it and
    // not the key code.
    void Tasto(int tasto, const QString& testo = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(lista), static_cast<QAbstractItemView*>(vista)}) {
            v->setFocus();
            QKeyEvent giu(QEvent::KeyPress, tasto, mod, testo);
            QApplication::sendEvent(v, &giu);
            QKeyEvent su(QEvent::KeyRelease, tasto, mod, testo);
            QApplication::sendEvent(v, &su);
        }
    }

    // punto is in the viewport's coordinates, and the event goes to the viewport because that is
    // where an item view receives its mouse events.
    void Clic(QAbstractItemView* v, QPoint punto, QEvent::Type tipo = QEvent::MouseButtonPress)
    {
        QMouseEvent e(tipo, punto, v->viewport()->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &e);
    }
};

// Codes as the groups have them: all narrower than the view, one first code wider (the list sizes
// its items on the last code, so it is cut, not scrolled), all wider (a horizontal bar), or only
// the last wider.
enum class LarghezzaCodiciConfronto { Corti, PrimoLargo, TuttiLarghi, UltimoLargo };

QStringList CodiciConfronto(int quanti, LarghezzaCodiciConfronto larghezza = LarghezzaCodiciConfronto::Corti)
{
    QStringList codici;
    for (int i = 0; i < quanti; ++i) {
        const QString lettera = i % 7 == 3 ? QStringLiteral("B") : QStringLiteral("A");
        codici.append(larghezza == LarghezzaCodiciConfronto::TuttiLarghi
                          ? QStringLiteral("G0%1.%2").arg(lettera).arg(i, 5, 10, QLatin1Char('0'))
                          : QStringLiteral("%1.%2").arg(lettera).arg(i, 3, 10, QLatin1Char('0')));
    }
    // The empty check comes first because first() and last() need at least one element.
    if (larghezza == LarghezzaCodiciConfronto::PrimoLargo && !codici.isEmpty())
        codici.first() = QStringLiteral("A.000.000.000.000");
    if (larghezza == LarghezzaCodiciConfronto::UltimoLargo && !codici.isEmpty())
        codici.last() = QStringLiteral("A.000.000.000.000");
    return codici;
}

// Each case builds a fresh pair of 300 codes and walks both views through the same steps,
// comparing them after each one. The steps are not independent: each starts from the row and the
// bar position the one before left.
TEST(VistaCodiciFinestra, TastiEPixelComeLaLista)
{
    using L = LarghezzaCodiciConfronto;
    struct Caso {
        L larghezza;
        QSize misura;
        bool barra; // a horizontal bar at opening
    };
    // Heights a whole number of rows, and not; a view a row tall; codes wider than the view.
    const std::vector<Caso> casi = {
        {L::Corti, QSize(140, 200), false},      {L::Corti, QSize(140, 137), false},
        {L::Corti, QSize(90, 261), false},       {L::Corti, QSize(140, 30), false},
        {L::PrimoLargo, QSize(90, 200), false},  {L::TuttiLarghi, QSize(60, 200), true},
        {L::TuttiLarghi, QSize(50, 137), true},  {L::TuttiLarghi, QSize(60, 30), true},
        {L::UltimoLargo, QSize(110, 261), true}, {L::UltimoLargo, QSize(90, 45), true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(testing::Message() << int(caso.larghezza) << " " << caso.misura.width() << "x"
                                        << caso.misura.height());
        CoppiaVisteCodici c(CodiciConfronto(300, caso.larghezza), caso.misura);
        // The reference list decides whether the case is the one it claims to be. Widths depend on
        // the font, and a case meant to have a bar but without one would compare nothing of
        // interest, so the test stops here.
        ASSERT_EQ(c.lista->horizontalScrollBar()->maximum() > 0, caso.barra);
        EXPECT_EQ(c.Immagine(c.lista), c.Immagine(c.vista)) << "at opening";
        // A key, or (tasto 0) an action on the horizontal bar.
        struct Passo {
            // No Qt key has the value 0, so it is free to mark a step on the bar.
            int tasto;
            QString testo;
            Qt::KeyboardModifiers mod = Qt::NoModifier;
            QAbstractSlider::SliderAction barra = QAbstractSlider::SliderNoAction;
        };
        // The order matters: the bar is moved between vertical keys to see that these leave it
        // where the list does. The keys B, period and 1 follow each other so that they can add up
        // to one search for "B.1", whose first match among the short codes is B.101.
        const std::vector<Passo> passi = {
            {Qt::Key_Down, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_PageDown, {}},
            {0, {}, Qt::NoModifier, QAbstractSlider::SliderSingleStepAdd},
            {Qt::Key_PageDown, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_PageUp, {}},
            {0, {}, Qt::NoModifier, QAbstractSlider::SliderToMinimum},
            {0, {}, Qt::NoModifier, QAbstractSlider::SliderPageStepAdd},
            {Qt::Key_PageUp, {}},
            {Qt::Key_PageUp, {}},
            {Qt::Key_End, {}},
            {Qt::Key_PageUp, {}},
            {Qt::Key_PageDown, {}},
            {Qt::Key_Down, {}},
            {0, {}, Qt::NoModifier, QAbstractSlider::SliderSingleStepSub},
            {Qt::Key_Home, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Left, {}},
            {0, {}, Qt::NoModifier, QAbstractSlider::SliderToMaximum},
            {Qt::Key_Right, {}},
            {Qt::Key_B, QStringLiteral("B")},
            {Qt::Key_Period, QStringLiteral(".")},
            {Qt::Key_1, QStringLiteral("1")},
            {Qt::Key_End, {}, Qt::ControlModifier},
            {Qt::Key_Home, {}, Qt::ShiftModifier},
            {Qt::Key_PageDown, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Tab, {}},
        };
        for (size_t k = 0; k < passi.size(); ++k) {
            SCOPED_TRACE(k);
            if (passi[k].tasto != 0) {
                c.Tasto(passi[k].tasto, passi[k].testo, passi[k].mod);
            } else {
                // An action moves the bar by its own single or page step, so a wrong step shows up
                // in the value compared below, which setValue would not reveal.
                c.lista->horizontalScrollBar()->triggerAction(passi[k].barra);
                c.vista->horizontalScrollBar()->triggerAction(passi[k].barra);
            }
            // Two views without a current code would both give row -1 and pass the comparison, so
            // a valid index is required first.
            ASSERT_TRUE(c.lista->currentIndex().isValid());
            EXPECT_EQ(c.vista->currentIndex().row(), c.lista->currentIndex().row());
            EXPECT_EQ(c.vista->verticalScrollBar()->value(), c.lista->verticalScrollBar()->value());
            const QScrollBar* hl = c.lista->horizontalScrollBar();
            const QScrollBar* hv = c.vista->horizontalScrollBar();
            EXPECT_EQ(hv->isVisible(), hl->isVisible());
            EXPECT_EQ(hv->maximum(), hl->maximum());
            EXPECT_EQ(hv->value(), hl->value());
            EXPECT_EQ(hv->pageStep(), hl->pageStep());
            if (caso.barra) { // with no bar the step is never used
                EXPECT_EQ(hv->singleStep(), hl->singleStep());
            }
            // Taking the picture also gives the focus back to the view, which the Tab step may
            // have moved elsewhere.
            EXPECT_EQ(c.Immagine(c.lista), c.Immagine(c.vista));
        }
        // Jumped to from the pane, as the window does, with the bar moved.
        c.lista->horizontalScrollBar()->setValue(c.lista->horizontalScrollBar()->maximum() / 2);
        // Where there is no bar the maximum is 0, half of it is 0 too, and the jumps start from an
        // unmoved view.
        c.vista->horizontalScrollBar()->setValue(c.vista->horizontalScrollBar()->maximum() / 2);
        // Far down, back up, the last row, the first and the middle, so the target lies now below
        // and now above the rows in sight.
        for (int riga : {250, 10, 299, 0, 150}) {
            for (QAbstractItemView* v :
                 {static_cast<QAbstractItemView*>(c.lista), static_cast<QAbstractItemView*>(c.vista)}) {
                v->setCurrentIndex(c.modello.index(riga));
                v->scrollTo(c.modello.index(riga));
            }
            EXPECT_EQ(c.vista->horizontalScrollBar()->value(), c.lista->horizontalScrollBar()->value()) << riga;
            EXPECT_EQ(c.Immagine(c.lista), c.Immagine(c.vista)) << riga;
        }
        // Codes set again, narrower: the bar goes as the list's does.
        c.modello.Imposta(CodiciConfronto(40));
        // The views react to the new codes with a delayed layout; the bar's range is read after it
        // has run.
        QApplication::processEvents();
        EXPECT_EQ(c.vista->horizontalScrollBar()->maximum(), c.lista->horizontalScrollBar()->maximum());
        EXPECT_EQ(c.Immagine(c.lista), c.Immagine(c.vista)) << "set again";
    }
}

// As the window loads a group: the codes set, the view's width fitted to them and a code shown, all
// before the next event; wider and narrower than the codes, from empty and from other codes.
TEST(VistaCodiciFinestra, GruppoCaricatoEArticoloMostrato)
{
    using L = LarghezzaCodiciConfronto;
    struct Caso {
        int primi; // codes before (none, or short ones)
        L larghezza;
        int prima, dopo; // the view's width before and after
        int riga;
    };
    // The third case, for example, starts with 40 short codes at width 140, then gets 300 wide
    // ones at width 60 and jumps to row 250, which the old set did not have. The fourth keeps the
    // width at 60, so no resize can stand in for the layout the new codes need.
    const std::vector<Caso> casi = {
        {0, L::TuttiLarghi, 140, 60, 120}, {0, L::TuttiLarghi, 60, 140, 120}, {40, L::TuttiLarghi, 140, 60, 250},
        {40, L::TuttiLarghi, 60, 60, 2},   {0, L::Corti, 60, 140, 299},       {40, L::UltimoLargo, 140, 90, 299},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(testing::Message() << caso.primi << " " << int(caso.larghezza) << " " << caso.prima << ">"
                                        << caso.dopo << " " << caso.riga);
        // The constructor runs the events, so both views are already laid out on the earlier codes
        // and width when the new ones arrive.
        CoppiaVisteCodici c(CodiciConfronto(caso.primi), QSize(caso.prima, 200));
        c.modello.Imposta(CodiciConfronto(300, caso.larghezza));
        for (QAbstractItemView* v :
             {static_cast<QAbstractItemView*>(c.lista), static_cast<QAbstractItemView*>(c.vista)}) {
            // Running the events anywhere in this loop would settle the layout before scrollTo and
            // the case would no longer be tested.
            v->setFixedWidth(caso.dopo);
            v->setCurrentIndex(c.modello.index(caso.riga));
            v->scrollTo(c.modello.index(caso.riga));
        }
        QApplication::processEvents();
        EXPECT_EQ(c.vista->verticalScrollBar()->value(), c.lista->verticalScrollBar()->value());
        EXPECT_EQ(c.vista->horizontalScrollBar()->maximum(), c.lista->horizontalScrollBar()->maximum());
        EXPECT_EQ(c.Immagine(c.lista), c.Immagine(c.vista));
    }
}

TEST(VistaCodiciFinestra, HomeEndEVuota)
{
    // Home/End go to the first/last code; with no current code, any key takes the first.
    CoppiaVisteCodici c(CodiciConfronto(40), QSize(140, 120));
    // Rows count from 0, so the last of 40 codes is row 39.
    c.Tasto(Qt::Key_End);
    EXPECT_EQ(c.vista->currentIndex().row(), 39);
    c.Tasto(Qt::Key_Home, {}, Qt::ControlModifier);
    EXPECT_EQ(c.vista->currentIndex().row(), 0);
    CoppiaVisteCodici vuota({}, QSize(140, 120));
    // With no rows there is nothing to make current: the key must leave the index invalid.
    vuota.Tasto(Qt::Key_Down);
    EXPECT_FALSE(vuota.vista->currentIndex().isValid());
    EXPECT_EQ(vuota.Immagine(vuota.lista), vuota.Immagine(vuota.vista));
}

TEST(VistaCodiciFinestra, ClicEFocusComeLaLista)
{
    CoppiaVisteCodici c(CodiciConfronto(50), QSize(140, 200));
    // Each double click adds its row plus one, so row 0 would count as well. One signal for row 4
    // gives 5; a signal sent twice would give 10.
    int doppi[2] = {0, 0};
    QObject::connect(c.lista, &QAbstractItemView::doubleClicked,
                     [&](const QModelIndex& i) { doppi[0] += 1 + i.row(); });
    QObject::connect(c.vista, &QAbstractItemView::doubleClicked,
                     [&](const QModelIndex& i) { doppi[1] += 1 + i.row(); });
    const int alto = c.lista->visualRect(c.modello.index(0)).height();
    // The same point is clicked in both views, so it falls on the same row only if the row heights
    // agree.
    ASSERT_EQ(c.vista->rowHeight(0), alto);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(c.lista), static_cast<QAbstractItemView*>(c.vista)}) {
        // Half a row below the top of row 4: with rows 16 pixels high, y is 72, in the middle of
        // the fifth row.
        const QPoint punto(20, alto * 4 + alto / 2);
        // The order in which Qt delivers a double click. The first press has to be there, because
        // an item view emits doubleClicked only on the item it remembers as pressed.
        c.Clic(v, punto);
        c.Clic(v, punto, QEvent::MouseButtonRelease);
        c.Clic(v, punto, QEvent::MouseButtonDblClick);
        c.Clic(v, punto, QEvent::MouseButtonRelease);
    }
    EXPECT_EQ(c.vista->currentIndex().row(), 4);
    EXPECT_EQ(c.lista->currentIndex().row(), 4);
    EXPECT_EQ(doppi[0], 5);
    EXPECT_EQ(doppi[1], 5);
    EXPECT_EQ(c.Immagine(c.lista), c.Immagine(c.vista));
    // A drag carries what the list's did: the one selected code's row.
    const QModelIndexList sceltiLista = c.lista->Scelti(), sceltiVista = c.vista->Scelti();
    ASSERT_EQ(sceltiVista.size(), 1);
    ASSERT_EQ(sceltiLista.size(), 1);
    // The caller owns what mimeData returns. Asking the model directly avoids starting a real
    // drag, which would wait for the mouse.
    std::unique_ptr<QMimeData> daLista(c.modello.mimeData(sceltiLista)), daVista(c.modello.mimeData(sceltiVista));
    // The data is the row number as decimal text, not the code.
    EXPECT_EQ(daVista->data(QString::fromLatin1(TipoCodiceTrascinato)), QByteArray("4"));
    EXPECT_EQ(daVista->data(QString::fromLatin1(TipoCodiceTrascinato)),
              daLista->data(QString::fromLatin1(TipoCodiceTrascinato)));
    EXPECT_TRUE(c.vista->dragEnabled());
    // Tab must leave the view for the next widget instead of walking through the codes.
    EXPECT_FALSE(c.vista->tabKeyNavigation());
}

} // namespace
