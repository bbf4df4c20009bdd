/*
 * Opens the Listorna window once and checks that it shows, bears its title and closes on request.
 */
#include "installer/Listorna.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(Listorna, FinestraSiApreESiChiude)
{
    Listorna finestra;
    finestra.show();
    QApplication::processEvents();
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Listorna"));
    EXPECT_TRUE(finestra.close());
}
