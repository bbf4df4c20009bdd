#pragma once
// The text-box helpers of the price editor (the texts themselves: prices/ricerca/TestiPrezzo.h).

#include "prices/ricerca/TestiPrezzo.h"

#include <QString>

class QWidget;

// Highlight of a visible text box: on, its colours are kept (one pair for the program) and
// become black on yellow; off, the kept colours come back.
void EvidenziaCasella(QWidget* casella, bool attiva);
// The selection of a text box in upper case, or in sentence case with frasi; a blank
// selection only gives the focus back. The selection stays where it was.
void CambiaMaiuscole(QWidget* casella, bool frasi);
