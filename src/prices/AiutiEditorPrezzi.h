#pragma once
// Small helpers the price windows and the worksheet share: the first cell of a lump-sum
// price row, the sentence case of a text and the text-box helpers of the price editor.

#include <QString>

class QWidget;

// "Prezzo", the character of code 16, "a Corpo (F12 per aiuto)".
QString DidascaliaPrezzo();
// True when every character is a digit.
bool SoloCifre(const QString& testo);
// The text in lower case, the first non-blank character after each "." and each line
// break, and of the whole text, in upper case (the blanks before it kept).
QString MaiuscoleFrasi(const QString& testo);

// Highlight of a visible text box: on, its colours are kept (one pair for the program) and
// become black on yellow; off, the kept colours come back.
void EvidenziaCasella(QWidget* casella, bool attiva);
// The selection of a text box in upper case, or in sentence case with frasi; a blank
// selection only gives the focus back. The selection stays where it was.
void CambiaMaiuscole(QWidget* casella, bool frasi);
