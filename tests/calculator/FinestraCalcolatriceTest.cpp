#include "calculator/FrmCalcolatrice.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(Numerella, FinestraSiApreESiChiude)
{
    FrmCalcolatrice finestra;
    finestra.show();
    QApplication::processEvents();
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_TRUE(finestra.close());
    EXPECT_FALSE(finestra.isVisible());
}
