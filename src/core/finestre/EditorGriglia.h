#pragma once
// The edit box of a grid window laid over the grid's current cell: placing it, keeping it
// on its cell while the grid scrolls, its look, and the navigation keys typed in it.
// The rules and the moves are in ModificaGriglia.h; here they meet the widgets.

#include "core/ModificaGriglia.h"

#include <QWidget>
#include <functional>

class GrigliaFlex;
class QScrollBar;

// A line edit, text edit or label seen as the editor's box.
class CasellaWidget : public CasellaGriglia {
public:
    explicit CasellaWidget(QWidget* casella)
        : casella_(casella)
    {
    }
    bool Locked() const override;
    void ImpostaAspetto(bool bloccata, const Griglia& griglia) override;
    QString Testo() const override;
    int SelStart() const override;

private:
    QWidget* casella_;
};

// Lays the box over the current cell (its text the cell's, the caret at its start). Only
// grids with neither focus rectangle nor highlight take it; a label only follows the cell
// horizontally. The grid keeps the box on its cell while it scrolls.
void MostraEditor(GrigliaFlex& griglia, QWidget* casella, bool selezionaTutto = false, bool prendeFuoco = true,
                  bool visibile = true, bool altezzaPiena = true);
// Keeps the box on its cell, or parks it at left -100000 while the cell is out of view.
void RiposizionaEditor(Griglia& griglia, QWidget* casella);
constexpr int SinistraParcheggio = -100000;

// The same operations of ModificaGriglia.h with the window's own box.
void AvviaModifica(int& modo, QString& testo, Griglia& griglia, QWidget* casella, int riga, int colonna);
void GestisceTastiGriglia(int& keyCode, int shift, Griglia& griglia, QWidget* casella);

// The navigation key code and shift state of a key event (0 when it is not a navigation key).
int CodiceTasto(int tastoQt);
int StatoMaiuscole(Qt::KeyboardModifiers tasti);

// Joins a box to its grid: the navigation keys typed in the box go through
// GestisceTastiGriglia; after a move mostra runs (the window's usual MostraEditor call);
// after End in a read-only box or past the last row fine runs, when given.
void CollegaEditorGriglia(GrigliaFlex* griglia, QWidget* casella, std::function<void()> mostra,
                          std::function<void()> fine = {});

// Shrinks the grid to end under its last fully shown row and drives an outside vertical
// scroll bar (optional). primaRiga -1 means the first scrolled row; ultimaRiga receives
// the last row shown.
void AdattaAltezzaGriglia(int& ultimaRiga, Griglia& griglia, QScrollBar* barra, int& primaRiga);
