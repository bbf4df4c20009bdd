#pragma once
// The worksheet's colour table, derived from the three colours the user chooses (background,
// code-row highlight, negatives). No widget here: the main window repaints the sheet.

#include <QColor>

// Derives ColoriFoglio (1..6) and ColoriTesto (1..3) from ColoriFoglio (1,0) background,
// ColoriFoglio (2,0) highlight and ColoriTesto (3,0) negatives.
void DerivaColoriFoglio();

// The contrast colour: red, green and blue each replaced by 255 minus itself.
QColor InvertColors(const QColor& colore);
