#pragma once
// Editing the cells of a grid through a box laid over the current cell: which columns of
// which row may be edited (the rules each window registers), the preparation of the box
// and the moves of the navigation keys across editable cells. Pure logic over Griglia and
// CasellaGriglia; the widgets are joined in EditorGriglia.h.

#include "core/Griglia.h"

#include <QString>
#include <functional>

// The edit box as the editor sees it.
class CasellaGriglia {
public:
    virtual ~CasellaGriglia() = default;
    // Read-only box: flat, in the grid's selection colours, no caret.
    virtual bool Locked() const = 0;
    // Applies the editable (yellow, 3-D, caret) or read-only look of the grid.
    virtual void ImpostaAspetto(bool bloccata, const Griglia& griglia) = 0;
    virtual QString Testo() const = 0;
    virtual int SelStart() const = 0;
};

// What the rules of a window see and decide for one row of one of its grids.
struct ContestoModifica {
    explicit ContestoModifica(Griglia& g)
        : griglia(g)
    {
    }
    Griglia& griglia;
    int riga = 0;
    int colonna = 0;        // the column asked
    bool richiesta = false; // a column was asked (otherwise the grid's current one stays)
    // Decided by the rules; the defaults are the grid's scrolled columns, editable.
    int prima = 0;
    int ultima = 0;
    QString salta; // columns that cannot be edited, between commas: ",7,11,"
    int modo = -1; // -1 editable; 0 or 1 read-only

    QString Cella(int col) const { return griglia.TextMatrix(riga, col); }
    bool UltimaRiga() const { return riga == griglia.Rows() - 1; }
};

struct RegoleModifica {
    std::function<void(ContestoModifica&)> applica;
    // After a key move onto another column: true puts the column back and opens the box
    // read-only (windows whose rows have one meaningful column).
    std::function<bool(const ContestoModifica&)> ripristinaColonna;
};

// A window registers the rules of its grids under its objectName (the grid's name tells
// its grids apart); a window without rules edits every scrolled column.
void RegistraRegoleModifica(const QString& finestra, RegoleModifica regole);
void CancellaRegoleModifica(const QString& finestra);

// True when the skip list names the column (",7,11," names 7 and 11).
bool ColonnaSaltata(const QString& salta, int colonna);

// Starts or restarts editing of a cell (row or column -2: the current one).
// modo in: -2 after a move (re-test the column), 0 the current cell, other values ask for
// the given column. testo in: "/" asks only for the rules and leaves box and grid alone.
// Out: modo -1 editable, 0 or 1 read-only; testo the skip list. Sets
// PrimaColonnaModificabile and UltimaColonnaModificabile.
void AvviaModifica(int& modo, QString& testo, Griglia& griglia, CasellaGriglia* casella, int riga, int colonna);

// The two steps around the rules: fase 0 takes the defaults, fase 1 gives the box its look
// and chooses the column.
void PreparaEditor(int fase, bool& richiesta, int& modo, const QString& salta, Griglia& griglia,
                   CasellaGriglia* casella, int& riga, int& colonna);

// Key codes of the navigation keys and the shift states.
namespace Tasti {
constexpr int Tab = 9, PagSu = 33, PagGiu = 34, Fine = 35, Sinistra = 37, Su = 38, Destra = 39, Giu = 40;
constexpr int Maiuscolo = 1, Controllo = 2;
} // namespace Tasti

// The key-down handler of the edit box. keyCode out: 0 when the current cell moved (the
// window shows the box again), -1 for End in a read-only box or no row below, unchanged
// when the key is left to the box.
void GestisceTastiGriglia(int& keyCode, int shift, Griglia& griglia, CasellaGriglia& casella);

void SpostaCellaEditor(int& keyCode, int shift, Griglia& griglia, CasellaGriglia* casella);
// The next (direzione 1) or previous (-1) editable cell across rows; row and column are
// left as they were when there is none.
void CercaCellaModificabile(int& colonna, int& riga, int direzione, Griglia& griglia, CasellaGriglia* casella);
void SpostaRigaConTasto(int& keyCode, CasellaGriglia* casella, Griglia& griglia, int shift);

// Writes valore ("/": each cell's own text) into every row of the column and refreshes
// each cell's mark look, with AggiornamentoGriglia set meanwhile.
void RiempieColonna(Griglia& griglia, const QString& valore, int colonna, bool colori = false);
