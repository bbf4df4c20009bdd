#pragma once
// A grid as the windows address it: rows and columns counted from 0 with the fixed
// (header) rows and columns first, a current cell (Row, Col), a top row, text, colours
// and bold per cell, and sizes in pixels. A row of height 0 is a hidden row, a column of
// width 0 a hidden column. The shown grids (GrigliaFlex, ListaBreve) and the plain container
// used for hidden work grids (GrigliaMemoria) share it, so the grid helpers work on all; what
// each keeps alike (the fixed counts, the current cell, the look of that cell) is kept here.

#include <QColor>
#include <QList>
#include <QString>

#include <cstdlib>

class Griglia {
public:
    virtual ~Griglia() = default;

    // The grid's objectName and the name of the window that owns it.
    virtual QString Nome() const = 0;
    virtual QString NomeFinestra() const = 0;

    virtual int Rows() const = 0;
    virtual void SetRows(int righe) = 0;
    virtual int Cols() const = 0;
    virtual void SetCols(int colonne) = 0;
    int FixedRows() const { return righeFisse_; }
    virtual void SetFixedRows(int righe) = 0;
    int FixedCols() const { return colonneFisse_; }
    virtual void SetFixedCols(int colonne) = 0;

    // The current cell; setting it never scrolls the view.
    int Row() const { return riga_; }
    virtual void SetRow(int riga) = 0;
    int Col() const { return colonna_; }
    virtual void SetCol(int colonna) = 0;
    // First scrolled row shown under the fixed rows.
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int riga) = 0;

    virtual QString TextMatrix(int riga, int colonna) const = 0;
    virtual void SetTextMatrix(int riga, int colonna, const QString& testo) = 0;
    QString Text() const { return TextMatrix(Row(), Col()); }
    void SetText(const QString& testo) { SetTextMatrix(Row(), Col(), testo); }

    virtual int RowHeight(int riga) const = 0;
    virtual void SetRowHeight(int riga, int altezza) = 0;
    virtual int ColWidth(int colonna) const = 0;
    virtual void SetColWidth(int colonna, int larghezza) = 0;
    // Shown, at least in part, in the grid's area; hidden rows and columns are not.
    virtual bool RowIsVisible(int riga) const = 0;
    virtual bool ColIsVisible(int colonna) const = 0;

    // The current cell's rectangle in the grid's own coordinates.
    virtual int CellLeft() const = 0;
    virtual int CellTop() const = 0;
    virtual int CellWidth() const { return ColWidth(Col()); }
    virtual int CellHeight() const { return RowHeight(Row()); }

    // The row and column under a point of the grid (a point below or right of the last
    // cell gives the last row or column).
    virtual int RowAt(int y) const = 0;
    virtual int ColAt(int x) const = 0;

    // The grid's left edge in its window, its width and height.
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int altezza) = 0;

    // Colours and bold of one cell. An invalid colour means the grid's own.
    virtual QColor CellBackColor(int riga, int colonna) const = 0;
    virtual void SetCellBackColor(int riga, int colonna, const QColor& colore) = 0;
    virtual QColor CellForeColor(int riga, int colonna) const = 0;
    virtual void SetCellForeColor(int riga, int colonna, const QColor& colore) = 0;
    virtual bool CellFontBold(int riga, int colonna) const = 0;
    virtual void SetCellFontBold(int riga, int colonna, bool grassetto) = 0;
    virtual QColor BackColor() const = 0;
    virtual QColor BackColorSel() const = 0;
    virtual QColor ForeColorSel() const = 0;

    // 0 = none; only grids with neither focus rectangle nor highlight take the cell editor.
    int FocusRect() const { return focusRect_; }
    virtual void SetFocusRect(int valore) = 0;
    int HighLight() const { return highLight_; }
    virtual void SetHighLight(int valore) = 0;
    virtual bool Redraw() const = 0;
    virtual void SetRedraw(bool attivo) = 0;

    // A new row at indice (at the end for -1), its cells taken from a Tab-joined text.
    virtual void AddItem(const QString& testo, int indice = -1) = 0;
    virtual void RemoveItem(int indice) = 0;

    // Width in pixels of a text in the grid's font.
    virtual int LarghezzaTesto(const QString& testo) const = 0;

protected:
    Griglia(int righeFisse, int colonneFisse)
        : righeFisse_(righeFisse)
        , colonneFisse_(colonneFisse)
    {
    }

    int righeFisse_ = 0;
    int colonneFisse_ = 0;
    int riga_ = 0;
    int colonna_ = 0;
    int focusRect_ = 1;
    int highLight_ = 1;
};

// A grid that is never shown: the work tables of the windows. Visibility follows the
// given area (Width × Height) from TopRow, as a shown grid would.
class GrigliaMemoria : public Griglia {
public:
    explicit GrigliaMemoria(int righe = 2, int colonne = 2, int righeFisse = 1, int colonneFisse = 1);

    void ImpostaNome(const QString& nome, const QString& finestra = QString());
    void ImpostaLarghezza(int larghezza) { larghezza_ = larghezza; }

    QString Nome() const override { return nome_; }
    QString NomeFinestra() const override { return finestra_; }
    int Rows() const override { return int(celle_.size()); }
    void SetRows(int righe) override;
    int Cols() const override { return colonne_; }
    void SetCols(int colonne) override;
    void SetFixedRows(int righe) override { righeFisse_ = righe; }
    void SetFixedCols(int colonne) override { colonneFisse_ = colonne; }
    void SetRow(int riga) override { riga_ = riga; }
    void SetCol(int colonna) override { colonna_ = colonna; }
    int TopRow() const override { return rigaInCima_; }
    void SetTopRow(int riga) override;
    QString TextMatrix(int riga, int colonna) const override;
    void SetTextMatrix(int riga, int colonna, const QString& testo) override;
    int RowHeight(int riga) const override;
    void SetRowHeight(int riga, int altezza) override;
    int ColWidth(int colonna) const override;
    void SetColWidth(int colonna, int larghezza) override;
    bool RowIsVisible(int riga) const override;
    bool ColIsVisible(int colonna) const override;
    int CellLeft() const override;
    int CellTop() const override;
    int RowAt(int y) const override;
    int ColAt(int x) const override;
    int Left() const override { return 0; }
    int Width() const override { return larghezza_; }
    int Height() const override { return altezza_; }
    void SetHeight(int altezza) override { altezza_ = altezza; }
    QColor CellBackColor(int riga, int colonna) const override;
    void SetCellBackColor(int riga, int colonna, const QColor& colore) override;
    QColor CellForeColor(int riga, int colonna) const override;
    void SetCellForeColor(int riga, int colonna, const QColor& colore) override;
    bool CellFontBold(int riga, int colonna) const override;
    void SetCellFontBold(int riga, int colonna, bool grassetto) override;
    QColor BackColor() const override { return Qt::white; }
    QColor BackColorSel() const override { return QColor(0, 0, 128); }
    QColor ForeColorSel() const override { return Qt::white; }
    void SetFocusRect(int valore) override { focusRect_ = valore; }
    void SetHighLight(int valore) override { highLight_ = valore; }
    bool Redraw() const override { return ridisegna_; }
    void SetRedraw(bool attivo) override { ridisegna_ = attivo; }
    void AddItem(const QString& testo, int indice = -1) override;
    void RemoveItem(int indice) override;
    int LarghezzaTesto(const QString& testo) const override { return int(testo.size()) * 7; }

private:
    struct Cella {
        QString testo;
        QColor sfondo;
        QColor primoPiano;
        bool grassetto = false;
    };
    bool Valida(int riga, int colonna) const;
    int InizioRiga(int riga) const; // top of a scrolled row in the area, from TopRow
    int InizioColonna(int colonna) const;

    QString nome_;
    QString finestra_;
    QList<QList<Cella>> celle_;
    QList<int> altezze_;
    QList<int> larghezze_;
    int colonne_ = 0;
    int rigaInCima_ = 0;
    int larghezza_ = 640;
    int altezza_ = 200;
    bool ridisegna_ = true;
};

// The default row height and column width of a new grid, in pixels.
constexpr int AltezzaRigaPredefinita = 16;
constexpr int LarghezzaColonnaPredefinita = 64;

// What a grid does with a notch of the wheel when its window has no handler of its own:
// the top row moves one row up for a positive rotation (not above the first scrolled row)
// and one row down for a negative one (not past the last row).
void ScorreGrigliaConRotellina(Griglia& griglia, int rotazione);

// A turn of the wheel (its angle in eighths of a degree) in whole notches: each given to tacco
// as +120 or -120, what is left of a notch kept in resto for the next turn.
template <class Tacco>
void TacchiRotellina(int& resto, int angolo, const Tacco& tacco)
{
    resto += angolo;
    while (std::abs(resto) >= 120) {
        const int rotazione = resto > 0 ? 120 : -120;
        resto -= rotazione;
        tacco(rotazione);
    }
}
