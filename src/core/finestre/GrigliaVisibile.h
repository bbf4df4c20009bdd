#pragma once
// What the two shown grids have alike: GrigliaFlex (a QTableWidget) and ListaBreve (a list that
// paints itself) both keep the first fixed row and column as headers beside a model of the other
// cells, a grid position being a model one moved by the headers; both keep the current cell as
// the windows set it and pass the rest through their scroll area. Each gives its model through
// the hooks below. Not a QObject, so the signals stay each grid's own.

#include "core/Griglia.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPoint>
#include <Qt>

class QWheelEvent;

class GrigliaVisibile : public Griglia {
public:
    // The window whose rules govern editing; by default the form that holds the grid.
    void ImpostaNomeFinestra(const QString& nome) { nomeFinestra_ = nome; }

    QString Nome() const override { return area_.objectName(); }
    QString NomeFinestra() const override;
    int Rows() const final { return RigheModello() + OffsetRighe(); }
    void SetRows(int righe) override;
    int Cols() const final { return ColonneModello() + OffsetColonne(); }
    void SetCols(int colonne) override;
    void SetFixedRows(int righe) override { ImpostaFisse(Qt::Horizontal, righe); }
    void SetFixedCols(int colonne) override { ImpostaFisse(Qt::Vertical, colonne); }
    void SetRow(int riga) override;
    void SetCol(int colonna) override;
    int TopRow() const override;
    QString TextMatrix(int riga, int colonna) const override;
    void SetTextMatrix(int riga, int colonna, const QString& testo) override;
    int RowHeight(int riga) const override;
    int ColWidth(int colonna) const override;
    bool RowIsVisible(int riga) const override;
    bool ColIsVisible(int colonna) const override;
    int CellLeft() const override;
    int CellTop() const override;
    int RowAt(int y) const override;
    int ColAt(int x) const override;
    int Left() const override { return area_.x(); }
    int Width() const override { return area_.width(); }
    int Height() const override { return area_.height(); }
    // In a layout the grid keeps this height until it is set again.
    void SetHeight(int altezza) override;
    QColor BackColor() const override { return area_.palette().color(QPalette::Base); }
    QColor BackColorSel() const override { return area_.palette().color(QPalette::Highlight); }
    QColor ForeColorSel() const override { return area_.palette().color(QPalette::HighlightedText); }
    void SetFocusRect(int valore) override;
    void SetHighLight(int valore) override;
    bool Redraw() const override { return area_.updatesEnabled(); }
    void SetRedraw(bool attivo) override;
    void AddItem(const QString& testo, int indice = -1) override;
    void RemoveItem(int indice) override;
    int LarghezzaTesto(const QString& testo) const override { return area_.fontMetrics().horizontalAdvance(testo); }

protected:
    // area is the grid itself, already built; the model is still empty.
    GrigliaVisibile(QAbstractScrollArea& area, int righeFisse, int colonneFisse);

    int OffsetRighe() const { return righeFisse_ > 0 ? 1 : 0; }
    int OffsetColonne() const { return colonneFisse_ > 0 ? 1 : 0; }
    bool IntestazioneRiga(int riga) const { return righeFisse_ > 0 && riga == 0; }
    bool IntestazioneColonna(int colonna) const { return colonneFisse_ > 0 && colonna == 0; }

    // The model filled at construction: the first cell past the fixed ones becomes current.
    void ImpostaPrimaCorrente();
    // Row and Col made the model's current cell, without moving the view.
    void SincronizzaCorrente();
    // The view moved the model's current cell (a key, a click): Row and Col follow it.
    void SegueCorrente(int r, int c);
    // One call of the window's handler per notch, else one row per notch.
    void GiraRotellina(QWheelEvent* evento);
    QPoint PuntoGriglia(const QWidget* origine, QPoint punto) const { return origine->mapTo(&area_, punto); }

    // ---- the model: the cells right of the fixed column and under the caption row
    virtual int RigheModello() const = 0;
    virtual int ColonneModello() const = 0;
    virtual void ImpostaRigheModello(int righe) = 0;
    virtual void ImpostaColonneModello(int colonne) = 0;
    // AddItem's row, before its texts are set.
    virtual void InserisceRigaModello(int r) = 0;
    virtual void RimuoveRigaModello(int r) = 0;
    // The caption row (Horizontal) or the fixed column (Vertical) became a header, or model row
    // (column) 0 when no longer fixed; the fixed count is already the new one.
    virtual void SpostaIntestazione(Qt::Orientation verso, bool inIntestazione) = 0;
    // The headers and fixed cells brought up to date, as after FixedRows or FixedCols are set.
    virtual void AggiornaFisse() = 0;
    // A cell's text by grid position, the corner left out.
    virtual QString TestoCella(int riga, int colonna) const = 0;
    virtual void ImpostaTestoCella(int riga, int colonna, const QString& testo) = 0;
    // Sizes (0 when hidden) and viewport places of the model's rows and columns; -1 where no
    // row or column is at a point.
    virtual int AltezzaRiga(int r) const = 0;
    virtual int LarghezzaColonna(int c) const = 0;
    virtual int RigaVista(int r) const = 0;
    virtual int ColonnaVista(int c) const = 0;
    virtual int RigaInPunto(int yViewport) const = 0;
    virtual int ColonnaInPunto(int xViewport) const = 0;
    // The caption row's height and the fixed column's width, 0 when hidden; where they stand.
    virtual int AltezzaRigaIntestazione() const = 0;
    virtual int LarghezzaColonnaIntestazione() const = 0;
    virtual QPoint OrigineIntestazioni() const = 0;
    virtual void ImpostaCorrenteModello(int r, int c) = 0;
    // RowColChange.
    virtual void AvvisaCambioCorrente() = 0;
    // The window's handler of a wheel notch; false when there is none.
    virtual bool Rotellina(int rotazione, Qt::KeyboardModifiers tasti, QPoint punto) = 0;
    template <class G>
    static bool ChiamaMouseWheel(G& griglia, int rotazione, Qt::KeyboardModifiers tasti, QPoint punto)
    {
        if (!griglia.MouseWheel)
            return false;
        griglia.MouseWheel(griglia, rotazione, tasti, punto);
        return true;
    }

    bool intestazioneRigaNascosta_ = false;
    bool intestazioneColonnaNascosta_ = false;
    bool sincronizzando_ = false;
    bool senzaScorrimento_ = false;

private:
    void ImpostaFisse(Qt::Orientation verso, int quante);
    void LimitaRigaCorrente();

    QAbstractScrollArea& area_;
    QString nomeFinestra_;
    QString angolo_;
    int restoRotellina_ = 0;
};
