// The side panel's lists as the main window paints them after Ctrl+End and after Ctrl+Home
// back (cells placed from the font's glyphs, tall bars in bands) are, pixel for pixel, the same
// lists painted by Qt's standard delegate and style.

#include "PannelloLateraleProva.h"

#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FrmDati.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QImage ListaPannelloDipinto(QAbstractItemView* lista)
{
    QApplication::processEvents();
    QImage immagine(lista->size(), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    lista->render(&immagine);
    return immagine;
}

// The list painted again with the standard delegate, the table's own solid grid and the
// application's style for its bars; the window's own are put back.
QImage ListaPannelloNormale(QTableView* lista)
{
    QAbstractItemDelegate* proprio = lista->itemDelegate();
    QStyle* barraV = lista->verticalScrollBar()->style();
    QStyle* barraO = lista->horizontalScrollBar()->style();
    const Qt::PenStyle griglia = lista->gridStyle();
    QStyledItemDelegate normale;
    lista->setItemDelegate(&normale);
    lista->setGridStyle(Qt::SolidLine);
    lista->verticalScrollBar()->setStyle(nullptr);
    lista->horizontalScrollBar()->setStyle(nullptr);
    const QImage immagine = ListaPannelloDipinto(lista);
    lista->setItemDelegate(proprio);
    lista->setGridStyle(griglia);
    lista->verticalScrollBar()->setStyle(barraV);
    lista->horizontalScrollBar()->setStyle(barraO);
    return immagine;
}

} // namespace

TEST(PannelloDipinto, ListeComeIlDelegatoNormaleDopoCtrlFineECtrlInizio)
{
    ComputoConPannello c("pannellodipinto");
    ASSERT_NE(c.foglio, nullptr);
    QTableView* articoli = c.Griglia();
    QTableWidget* capitoli = c.f->ListaCapitoli();
    ASSERT_NE(articoli, nullptr);
    ASSERT_NE(capitoli, nullptr);
    // The panel widened over the sheet: every column of the list in sight.
    c.f->RegolaPicDes(-1);

    c.foglio->ApreCapitolo(2);
    TastoPannello(c.foglio, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(c.foglio->Dati().CapitoloAttivo, 2);
    ASSERT_GT(articoli->model()->rowCount(), 0);
    // An article marked: the centred "X" on its yellow column.
    c.ClicCella(0, 12);
    for (QTableView* lista : {articoli, static_cast<QTableView*>(capitoli)}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        const QImage proprio = ListaPannelloDipinto(lista);
        EXPECT_EQ(proprio, ListaPannelloNormale(lista));
        // The window's own ways are back.
        EXPECT_EQ(ListaPannelloDipinto(lista), proprio);
    }

    c.foglio->ApreCapitolo(1);
    TastoPannello(c.foglio, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(c.RigoCorrente(), 1);
    for (QTableView* lista : {articoli, static_cast<QTableView*>(capitoli)}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        EXPECT_EQ(ListaPannelloDipinto(lista), ListaPannelloNormale(lista));
    }
}
