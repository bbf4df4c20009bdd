#include "mainwindow/frmMDI.h"

#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

TEST(Velmiran, FinestraPrincipaleSiApreESiChiude)
{
    auto* finestra = new frmMDI;
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
    QApplication::processEvents();
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Velmiran"));
    EXPECT_NE(finestra->findChild<QMdiArea*>(), nullptr);
    EXPECT_TRUE(finestra->close());
}
