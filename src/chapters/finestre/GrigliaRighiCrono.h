#pragma once
// The grid of the two category windows with the edit box laid over its current cell. A click
// in the marking column of a row that may be marked starts a drag that toggles the "X" of every
// row the pointer crosses; a click elsewhere edits the cell. The windows keep their rows in
// their own model and tell the grid, through RegoleRighiCrono, what differs between them.

#include <QObject>
#include <QPoint>
#include <functional>

class GrigliaFlex;
class QDialog;
class QLineEdit;

struct RegoleRighiCrono {
    // The "X" column and the first column typed (where the box lands after a drag).
    int colonnaSegno = 0;
    int colonnaTesto = 1;
    // A row whose mark a click may start dragging.
    std::function<bool(int riga)> segnabile;
    // The box selects the whole text of a cell of this column.
    std::function<bool(int colonna)> selezionaTutto;
    // False while the grid is only looked at: clicks do nothing and the box stays hidden.
    std::function<bool()> modificabile = [] { return true; };
    // A drag ended: the marks read back from the grid into the window's model.
    std::function<void()> segnato;
};

class GrigliaRighiCrono : public QObject {
public:
    // The grid (FGrid1, one fixed column) and its box (txtEdit) made in finestra, in this order.
    // The grid itself keeps the box on its cell while it scrolls.
    GrigliaRighiCrono(QDialog* finestra, int righe, int colonne, int righeFisse, RegoleRighiCrono regole);

    GrigliaFlex* Griglia() const { return griglia_; }
    QLineEdit* Casella() const { return casella_; }

    // The cell made current with the box on it: a row of the grid below the header (a hidden
    // one hands the box to the next row), a column not before the first typed.
    void ModificaCella(int riga, int colonna);
    // The box laid again on the current cell, or hidden while a drag goes on.
    void MostraCasella();
    // The typed column takes the width the others leave (at least 2000 twips), margine
    // twips kept free beside the scroll bar.
    void AllargaTesto(int margine);

private:
    void Premuto(Qt::MouseButton pulsante, QPoint punto);
    void Mosso(Qt::MouseButtons pulsanti, QPoint punto);
    void Rilasciato(Qt::MouseButton pulsante);

    QDialog* finestra_;
    RegoleRighiCrono regole_;
    GrigliaFlex* griglia_;
    QLineEdit* casella_;
    bool trascinando_ = false;
};
