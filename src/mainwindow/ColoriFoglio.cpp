/*
 * Completes the shared colour tables in place, starting from the three entries the user chooses.
 * The order of the steps matters, because later ones read entries written earlier, and the
 * highlight is itself corrected on the way.
 */
#include "mainwindow/ColoriFoglio.h"

#include "core/StatoProgramma.h"

void DerivaColoriFoglio()
{
    int& sfondo = ColoriFoglio[1][0];
    int& evidenza = ColoriFoglio[2][0];

    ColoriTesto[1][0] = 11;
    ColoriTesto[1][1] = 0;
    ColoriTesto[2][0] = 15;
    ColoriTesto[2][1] = 0;
    ColoriTesto[3][1] = ColoriTesto[3][0] == 12 ? 14 : 0;

    ColoriFoglio[3][0] = 14;
    ColoriFoglio[3][1] = 0;
    if (sfondo == 15) {
        ColoriFoglio[4][0] = 1;
        ColoriFoglio[4][1] = 15;
    } else {
        ColoriFoglio[4][0] = 15;
        ColoriFoglio[4][1] = 0;
    }
    ColoriFoglio[5][0] = ColoriTesto[1][0];
    ColoriFoglio[5][1] = ColoriTesto[1][1];
    ColoriFoglio[6][0] = 15;
    ColoriFoglio[6][1] = 0;

    // Entry 6 was just set to 15, so a highlight of 3, for example, becomes 15.
    if (evidenza != 7 && evidenza != 15)
        evidenza = ColoriFoglio[6][0];

    // The text colour that reads on the background.
    switch (sfondo) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 8:
    case 9: ColoriFoglio[1][1] = 15; break;
    case 4: ColoriFoglio[1][1] = 14; break;
    default: ColoriFoglio[1][1] = 0; break;
    }

    // This tests the corrected highlight, and must stay after the default 15 given to entry 6
    // above, which it replaces.
    if (evidenza == 7 && sfondo == 15) {
        ColoriFoglio[6][0] = 7;
        ColoriTesto[2][0] = 7;
        ColoriTesto[2][1] = 0;
    }
}

QColor InvertColors(const QColor& colore)
{
    return QColor(255 - colore.red(), 255 - colore.green(), 255 - colore.blue());
}
