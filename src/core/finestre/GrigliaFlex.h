#pragma once
// The program's visible grid: a read-only QTableWidget addressed as the windows address
// their grids (Griglia). The first fixed row is the horizontal header and the first fixed
// column the vertical header, so TextMatrix(0, c) is a column caption and scrolled rows
// start at FixedRows; further fixed rows are ordinary rows drawn as captions. Cells are
// edited by a box laid over them (EditorGriglia.h), never inside the grid.

#include "core/Griglia.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableWidget>
#include <functional>

class GrigliaFlex : public QTableWidget, public Griglia {
    Q_OBJECT
public:
    explicit GrigliaFlex(QWidget* genitore = nullptr);
    GrigliaFlex(int righe, int colonne, int righeFisse = 1, int colonneFisse = 1, QWidget* genitore = nullptr);

    // The window whose rules govern editing; by default the form that holds the grid.
    void ImpostaNomeFinestra(const QString& nome) { nomeFinestra_ = nome; }

    QString Nome() const override { return objectName(); }
    QString NomeFinestra() const override;
    int Rows() const override;
    void SetRows(int righe) override;
    int Cols() const override;
    void SetCols(int colonne) override;
    int FixedRows() const override { return righeFisse_; }
    void SetFixedRows(int righe) override;
    int FixedCols() const override { return colonneFisse_; }
    void SetFixedCols(int colonne) override;
    int Row() const override { return riga_; }
    void SetRow(int riga) override;
    int Col() const override { return colonna_; }
    void SetCol(int colonna) override;
    int TopRow() const override;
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
    int Left() const override { return x(); }
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    // In a layout the grid keeps this height until it is set again.
    void SetHeight(int altezza) override;
    QColor CellBackColor(int riga, int colonna) const override;
    void SetCellBackColor(int riga, int colonna, const QColor& colore) override;
    QColor CellForeColor(int riga, int colonna) const override;
    void SetCellForeColor(int riga, int colonna, const QColor& colore) override;
    bool CellFontBold(int riga, int colonna) const override;
    void SetCellFontBold(int riga, int colonna, bool grassetto) override;
    QColor BackColor() const override;
    QColor BackColorSel() const override;
    QColor ForeColorSel() const override;
    void SetBackColorSel(const QColor& colore);
    void SetForeColorSel(const QColor& colore);
    int FocusRect() const override { return focusRect_; }
    void SetFocusRect(int valore) override;
    int HighLight() const override { return highLight_; }
    void SetHighLight(int valore) override;
    bool Redraw() const override { return updatesEnabled(); }
    void SetRedraw(bool attivo) override;
    void AddItem(const QString& testo, int indice = -1) override;
    void RemoveItem(int indice) override;
    int LarghezzaTesto(const QString& testo) const override;

    // The box laid over the current cell (MostraEditor remembers it): it follows its cell
    // while the grid scrolls.
    void ImpostaCasellaModifica(QWidget* casella) { casella_ = casella; }
    QWidget* CasellaModifica() const { return casella_; }

    // The wheel: one call per notch, Rotation +120 away from the user and -120 toward.
    // Without a handler the grid scrolls one row per notch.
    std::function<void(GrigliaFlex& griglia, int rotazione, Qt::KeyboardModifiers tasti, QPoint punto)> MouseWheel;

signals:
    // The current cell changed, by the user or by the program.
    void RowColChange();
    // The view scrolled.
    void Scroll();
    // Mouse events with the point in the grid's coordinates; Row and Col already follow a click.
    void MouseDown(Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti, QPoint punto);
    void MouseMove(Qt::MouseButtons pulsanti, Qt::KeyboardModifiers tasti, QPoint punto);
    void MouseUp(Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti, QPoint punto);

protected:
    void scrollTo(const QModelIndex& indice, ScrollHint suggerimento = EnsureVisible) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    int OffsetRighe() const { return righeFisse_ > 0 ? 1 : 0; }
    int OffsetColonne() const { return colonneFisse_ > 0 ? 1 : 0; }
    bool IntestazioneRiga(int riga) const { return righeFisse_ > 0 && riga == 0; }
    bool IntestazioneColonna(int colonna) const { return colonneFisse_ > 0 && colonna == 0; }
    // The item of a flex cell (header items included), created when crea is set.
    QTableWidgetItem* Elemento(int riga, int colonna, bool crea) const;
    void PreparaIntestazioni();
    void AspettoRigheFisse();
    void SincronizzaCorrente();
    void SeguiCorrente(int rigaModello, int colonnaModello);
    QPoint PuntoGriglia(const QWidget* origine, QPoint punto) const;
    void UsaDelegatoFlex();

    QString nomeFinestra_;
    QString angolo_;
    int righeFisse_ = 0;
    int colonneFisse_ = 0;
    int riga_ = 0;
    int colonna_ = 0;
    int focusRect_ = 1;
    int highLight_ = 1;
    int restoRotellina_ = 0;
    bool senzaScorrimento_ = false;
    bool intestazioneRigaNascosta_ = false;
    bool intestazioneColonnaNascosta_ = false;
    bool sincronizzando_ = false;
    QPointer<QWidget> casella_;
    // Qt's own delegate, replaced by DelegatoFlex when that is first needed.
    QPointer<QAbstractItemDelegate> delegatoQt_;
    bool delegatoFlex_ = false;
};
