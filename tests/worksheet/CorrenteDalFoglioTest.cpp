// A list's answer to a new current cell taken over for the sheet's moves: only those moves take
// the short way; every other move, another model, a view the list was bound to before, gets the
// view's own answer (the two cells repainted, the cell scrolled to).

#include "supporto/PixelProva.h"
#include "worksheet/finestre/CorrenteDalFoglio.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<QStandardItemModel> ModelloCorrenteDalFoglio()
{
    auto m = std::make_unique<QStandardItemModel>(60, 2);
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* voce = new QStandardItem(QStringLiteral("%1.%2").arg(r).arg(c));
            voce->setFlags(Qt::ItemIsEnabled);
            m->setItem(r, c, voce);
        }
    return m;
}

struct VistaCorrenteDalFoglio {
    explicit VistaCorrenteDalFoglio(QAbstractItemModel* modello)
    {
        vista.setModel(modello);
        vista.setSelectionMode(QAbstractItemView::NoSelection);
        vista.setEditTriggers(QAbstractItemView::NoEditTriggers);
        vista.resize(200, 160);
        vista.setFocusPolicy(Qt::NoFocus);
        vista.show();
        QApplication::processEvents();
    }
    // Row riga made current; what the viewport painted after it.
    QRegion Muove(int riga)
    {
        QApplication::processEvents();
        dipinti.dipinto = QRegion();
        vista.selectionModel()->setCurrentIndex(vista.model()->index(riga, 0), QItemSelectionModel::NoUpdate);
        QApplication::processEvents();
        return dipinti.dipinto;
    }
    // Row riga made current from the row before it: that row not repainted.
    bool LasciataNonRidipinta(int riga)
    {
        const QRect lasciata = vista.visualRect(vista.model()->index(riga - 1, 0));
        return !Muove(riga).intersects(lasciata);
    }
    bool InVista(int riga) const { return CellaInteraInVistaPannello(vista, vista.model()->index(riga, 0)); }

    QTableView vista;
    // What the viewport paints after a move.
    SpiaPittura dipinti{vista.viewport()};
};

TEST(CorrenteDalFoglio, SoloLeMosseDelFoglioPrendonoLaViaBreve)
{
    auto modello = ModelloCorrenteDalFoglio();
    auto altro = ModelloCorrenteDalFoglio();
    const struct {
        const char* caso;
        bool dalFoglio;
        bool modelloDellaPresa;
        bool viaBreve;
    } casi[] = {
        {"mossa del foglio", true, true, true},
        {"mossa d'altri", false, true, false},
        {"mossa del foglio su un altro modello", true, false, false},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        VistaCorrenteDalFoglio v(k.modelloDellaPresa ? modello.get() : altro.get());
        QObject padrone;
        PresaCorrenteDalFoglio presa(&padrone, {.modello = modello.get()});
        ASSERT_TRUE(presa.Prende(v.vista));
        v.Muove(1);
        const QScopedValueRollback<bool> dalFoglio(presa.dalFoglio, k.dalFoglio);
        // Within sight: the view's own answer repaints the two cells, the short way not the one
        // left.
        EXPECT_EQ(v.LasciataNonRidipinta(2), k.viaBreve);
        // Out of sight: scrolled to it either way.
        EXPECT_FALSE(v.InVista(50));
        v.Muove(50);
        EXPECT_TRUE(v.InVista(50));
        EXPECT_GT(v.vista.verticalScrollBar()->value(), 0);
    }
}

// A list bound to another view: the view it left keeps its own answer (repainted and scrolled),
// while the new one takes the short way for the sheet.
TEST(CorrenteDalFoglio, LaVistaLasciataRiavraLaSuaRisposta)
{
    auto modello = ModelloCorrenteDalFoglio();
    VistaCorrenteDalFoglio prima(modello.get());
    VistaCorrenteDalFoglio seconda(modello.get());
    QObject padrone;
    PresaCorrenteDalFoglio presa(&padrone, {.modello = modello.get()});
    ASSERT_TRUE(presa.Prende(prima.vista));
    ASSERT_TRUE(presa.Prende(seconda.vista));
    prima.Muove(1);
    EXPECT_FALSE(prima.LasciataNonRidipinta(2));
    prima.Muove(50);
    EXPECT_TRUE(prima.InVista(50));
    {
        const QScopedValueRollback<bool> dalFoglio(presa.dalFoglio, true);
        seconda.Muove(1);
        EXPECT_TRUE(seconda.LasciataNonRidipinta(2));
    }
    // A new selection model of the same view (a new model bound) is taken over again.
    auto nuovo = ModelloCorrenteDalFoglio();
    seconda.vista.setModel(nuovo.get());
    EXPECT_TRUE(presa.Prende(seconda.vista));
}

} // namespace
