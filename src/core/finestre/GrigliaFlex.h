#pragma once
// The program's visible grid: a read-only QTableWidget addressed as the windows address
// their grids (Griglia). The first fixed row is the horizontal header and the first fixed
// column the vertical header, so TextMatrix(0, c) is a column caption and scrolled rows
// start at FixedRows; further fixed rows are ordinary rows drawn as captions. Cells are
// edited by a box laid over them (EditorGriglia.h), never inside the grid.

#include "core/finestre/GrigliaVisibile.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableWidget>
#include <functional>

class GrigliaFlex : public QTableWidget, public GrigliaVisibile {
    Q_OBJECT
public:
    explicit GrigliaFlex(QWidget* genitore = nullptr);
    GrigliaFlex(int righe, int colonne, int righeFisse = 1, int colonneFisse = 1, QWidget* genitore = nullptr);

    void SetTopRow(int riga) override;
    void SetRowHeight(int riga, int altezza) override;
    void SetColWidth(int colonna, int larghezza) override;
    QColor CellBackColor(int riga, int colonna) const override;
    void SetCellBackColor(int riga, int colonna, const QColor& colore) override;
    QColor CellForeColor(int riga, int colonna) const override;
    void SetCellForeColor(int riga, int colonna, const QColor& colore) override;
    bool CellFontBold(int riga, int colonna) const override;
    void SetCellFontBold(int riga, int colonna, bool grassetto) override;
    void SetBackColorSel(const QColor& colore);
    void SetForeColorSel(const QColor& colore);
    void SetFocusRect(int valore) override;
    void SetHighLight(int valore) override;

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
    void wheelEvent(QWheelEvent* evento) override { GiraRotellina(evento); }
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    int RigheModello() const final { return rowCount(); }
    int ColonneModello() const final { return columnCount(); }
    void ImpostaRigheModello(int righe) final;
    void ImpostaColonneModello(int colonne) final;
    void InserisceRigaModello(int r) final;
    void RimuoveRigaModello(int r) final { removeRow(r); }
    void SpostaIntestazione(Qt::Orientation verso, bool inIntestazione) final;
    void AggiornaFisse() final;
    QString TestoCella(int riga, int colonna) const final;
    void ImpostaTestoCella(int riga, int colonna, const QString& testo) final;
    int AltezzaRiga(int r) const final { return isRowHidden(r) ? 0 : rowHeight(r); }
    int LarghezzaColonna(int c) const final { return isColumnHidden(c) ? 0 : columnWidth(c); }
    int RigaVista(int r) const final { return rowViewportPosition(r); }
    int ColonnaVista(int c) const final { return columnViewportPosition(c); }
    int RigaInPunto(int yViewport) const final { return rowAt(yViewport); }
    int ColonnaInPunto(int xViewport) const final { return columnAt(xViewport); }
    int AltezzaRigaIntestazione() const final;
    int LarghezzaColonnaIntestazione() const final;
    QPoint OrigineIntestazioni() const final;
    void ImpostaCorrenteModello(int r, int c) final { setCurrentCell(r, c); }
    void AvvisaCambioCorrente() final { emit RowColChange(); }
    bool Rotellina(int rotazione, Qt::KeyboardModifiers tasti, QPoint punto) final
    {
        return ChiamaMouseWheel(*this, rotazione, tasti, punto);
    }

    // The item of a flex cell (header items included), created when crea is set.
    QTableWidgetItem* Elemento(int riga, int colonna, bool crea) const;
    void PreparaIntestazioni();
    void AspettoRigheFisse();
    void UsaDelegatoFlex();

    QPointer<QWidget> casella_;
    // Qt's own delegate, replaced by DelegatoFlex when that is first needed.
    QPointer<QAbstractItemDelegate> delegatoQt_;
    bool delegatoFlex_ = false;
};
