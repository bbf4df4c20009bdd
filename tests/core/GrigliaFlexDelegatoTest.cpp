#include "core/finestre/GrigliaFlex.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A grid of 30 rows and 4 columns, its current cell (3, 2), in a window of its own beside a
// line edit that takes the focus when the grid has none.
class FinestraGrigliaDelegato {
public:
    FinestraGrigliaDelegato()
    {
        auto* strato = new QHBoxLayout(&finestra_);
        g = new GrigliaFlex(30, 4, 1, 1, &finestra_);
        strato->addWidget(g);
        altro_ = new QLineEdit(&finestra_);
        strato->addWidget(altro_);
        finestra_.resize(400, 240);
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->SetTextMatrix(r, c, QStringLiteral("r%1 c%2").arg(r).arg(c));
        g->SetRow(3);
        g->SetCol(2);
    }

    void Mostra(bool fuoco)
    {
        finestra_.show();
        QApplication::setActiveWindow(&finestra_);
        if (fuoco)
            g->setFocus();
        else
            altro_->setFocus();
        QApplication::processEvents();
    }

    // The viewport as painted now.
    QImage Viewport()
    {
        QApplication::processEvents();
        return g->viewport()->grab().toImage();
    }

    GrigliaFlex* g = nullptr;

private:
    QWidget finestra_;
    QLineEdit* altro_ = nullptr;
};

// The cells drawn without focus state, as a grid with the focus rectangle off draws them.
class DelegatoSpentoGriglia : public QStyledItemDelegate {
public:
    DelegatoSpentoGriglia(bool senzaFuoco, QObject* genitore)
        : QStyledItemDelegate(genitore)
        , senzaFuoco_(senzaFuoco)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opzione, indice);
        if (senzaFuoco_)
            opzione->state &= ~QStyle::State_HasFocus;
    }

private:
    bool senzaFuoco_;
};

struct StatoGrigliaDelegato {
    const char* nome;
    bool fuoco;
    std::function<void(GrigliaFlex&)> prepara;
};

const StatoGrigliaDelegato StatiGrigliaDelegato[] = {
    {"corrente senza fuoco", false, [](GrigliaFlex&) {}},
    {"corrente con fuoco", true, [](GrigliaFlex&) {}},
    {"scorsa", true, [](GrigliaFlex& g) { g.SetTopRow(12), g.SetRow(14); }},
    {"prima colonna scorrevole", true, [](GrigliaFlex& g) { g.SetCol(1); }},
    {"senza colonna fissa", true, [](GrigliaFlex& g) { g.SetFixedCols(0), g.SetCol(0); }},
    {"colori di selezione propri", true,
     [](GrigliaFlex& g) { g.SetBackColorSel(QColor(200, 30, 30)), g.SetForeColorSel(Qt::yellow); }},
    {"colori propri della cella", true,
     [](GrigliaFlex& g) { g.SetCellBackColor(3, 2, Qt::green), g.SetCellFontBold(3, 2, true); }},
    {"disabilitata", false, [](GrigliaFlex& g) { g.setEnabled(false); }},
};

} // namespace

// Until highlight or focus rectangle is turned off the grid keeps Qt's own delegate: it must
// paint as the grid's own one, which is set from then on.
TEST(GrigliaFlex, DelegatoDiQtComeIlProprioConEvidenzaERettangolo)
{
    const auto proprio = [](GrigliaFlex& g) {
        g.SetHighLight(0), g.SetHighLight(1);
        g.SetFocusRect(0), g.SetFocusRect(1);
    };
    for (const StatoGrigliaDelegato& s : StatiGrigliaDelegato) {
        // One window shown at a time: a window shown later would take the focus.
        const auto immagine = [&s, &proprio](bool suo) {
            FinestraGrigliaDelegato f;
            if (suo)
                proprio(*f.g);
            s.prepara(*f.g);
            f.Mostra(s.fuoco);
            EXPECT_EQ(f.g->hasFocus(), s.fuoco) << s.nome;
            return f.Viewport();
        };
        const QImage qt = immagine(false);
        EXPECT_FALSE(qt.isNull()) << s.nome;
        EXPECT_TRUE(qt == immagine(true)) << s.nome;
    }
}

// Highlight off draws the current cell as if nothing were selected, focus rectangle off as if
// the grid had no focus; either may be turned off before or after the other.
TEST(GrigliaFlex, SenzaEvidenzaNeRettangolo)
{
    struct Caso {
        const char* nome;
        int evidenza;
        int rettangolo;
        bool dopo; // set once the grid is shown
    };
    const Caso casi[] = {
        {"senza evidenza", 0, 1, false},      {"senza rettangolo", 1, 0, false},    {"senza entrambi", 0, 0, false},
        {"senza evidenza, dopo", 0, 1, true}, {"senza entrambi, dopo", 0, 0, true},
    };
    for (const Caso& k : casi) {
        for (const StatoGrigliaDelegato& s : StatiGrigliaDelegato) {
            QImage spento;
            {
                FinestraGrigliaDelegato f;
                if (!k.dopo)
                    f.g->SetHighLight(k.evidenza), f.g->SetFocusRect(k.rettangolo);
                s.prepara(*f.g);
                f.Mostra(s.fuoco);
                if (k.dopo)
                    f.g->SetHighLight(k.evidenza), f.g->SetFocusRect(k.rettangolo);
                EXPECT_EQ(f.g->hasFocus(), s.fuoco) << k.nome << " / " << s.nome;
                spento = f.Viewport();
            }
            // The same grid with its selection emptied (no highlight, not even the row panel's
            // fill beneath the text) and drawn through a delegate that takes the focus off.
            FinestraGrigliaDelegato atteso;
            atteso.g->setItemDelegate(new DelegatoSpentoGriglia(k.rettangolo <= 0, atteso.g));
            s.prepara(*atteso.g);
            atteso.Mostra(s.fuoco);
            if (k.evidenza <= 0)
                atteso.g->selectionModel()->clearSelection();
            EXPECT_TRUE(spento == atteso.Viewport()) << k.nome << " / " << s.nome;
        }
    }
}

// A delegate the window sets itself stays when highlight or focus rectangle is turned off,
// before as after.
TEST(GrigliaFlex, DelegatoDellaFinestraResta)
{
    for (const bool primaSpento : {false, true}) {
        GrigliaFlex g(5, 3, 1, 1);
        if (primaSpento)
            g.SetHighLight(0);
        auto* proprio = new QStyledItemDelegate(&g);
        g.setItemDelegate(proprio);
        g.SetHighLight(0);
        g.SetFocusRect(0);
        EXPECT_EQ(g.itemDelegate(), proprio) << primaSpento;
    }
    // Off and on again: the grid's own delegate stays and is not set twice.
    GrigliaFlex g(5, 3, 1, 1);
    g.SetHighLight(0);
    QAbstractItemDelegate* proprio = g.itemDelegate();
    g.SetHighLight(1);
    g.SetFocusRect(0);
    EXPECT_EQ(g.itemDelegate(), proprio);
}
