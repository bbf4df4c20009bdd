#pragma once
// Texts of the price articles that the price windows, the editor and the worksheet share.

#include <QString>

// "Prezzo", the character of code 16, "a Corpo (F12 per aiuto)".
QString DidascaliaPrezzo();
// True when every character is a digit.
bool SoloCifre(const QString& testo);
// The text in lower case, the first non-blank character after each "." and each line
// break, and of the whole text, in upper case (the blanks before it kept).
QString MaiuscoleFrasi(const QString& testo);
