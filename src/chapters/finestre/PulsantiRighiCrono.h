#pragma once
// The buttons the two category windows put beside their grid: a column of row commands and,
// under it, the arrows that move the current row up and down.

#include <QString>
#include <functional>
#include <span>

class QPushButton;
class QVBoxLayout;
class QWidget;

// One button a text, named cmdAggiunge(i), then cmdSuGiu(0) (up) and cmdSuGiu(1) (down) side by
// side; a click calls clicRiga or clicFreccia with the button's index.
void AggiungePulsantiRighi(QWidget* finestra, QVBoxLayout* colonna, std::span<const QString> testi,
                           std::span<QPushButton*> righe, std::span<QPushButton*, 2> frecce,
                           const std::function<void(int)>& clicRiga, const std::function<void(int)>& clicFreccia);
