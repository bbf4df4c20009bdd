/*
 * Keeps the current cell and answers questions of position in grid coordinates, where captions
 * count as rows and columns, over a scroll area whose model does not contain them. Requests
 * subtract the header offsets and go to virtual functions that the concrete grid supplies; answers
 * add the offsets back. riga_ and colonna_ hold the current cell: the program's changes are pushed
 * to the view by SincronizzaCorrente, the view's come back through SegueCorrente, and
 * sincronizzando_ keeps the two from chasing each other. The concrete constructor must call
 * ImpostaPrimaCorrente once its model has a size.
 */
#include "core/finestre/GrigliaVisibile.h"

#include <QStringList>
#include <QWheelEvent>
#include <algorithm>

// Only the reference is stored: the concrete grid's virtual functions cannot be reached yet.
// Negative fixed counts become 0.
GrigliaVisibile::GrigliaVisibile(QAbstractScrollArea& area, int righeFisse, int colonneFisse)
    : Griglia(std::max(righeFisse, 0), std::max(colonneFisse, 0))
    , area_(area)
{
}

// A name set explicitly wins. Otherwise the nearest enclosing window gives its object name; a form
// inside an MDI subwindow is not a window to Qt, so it is recognised by its parent, or the search
// would climb on to the main window.
QString GrigliaVisibile::NomeFinestra() const
{
    if (!nomeFinestra_.isEmpty())
        return nomeFinestra_;
    for (const QWidget* w = area_.parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow() || (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow")))
            return w->objectName();
    }
    return QString();
}

// Starts on the first scrolling cell, or on the last row or column when all are fixed: 2 rows with
// 1 fixed give row 1, 1 row with 1 fixed gives row 0. No change is announced.
void GrigliaVisibile::ImpostaPrimaCorrente()
{
    riga_ = std::min(righeFisse_, std::max(Rows() - 1, 0));
    colonna_ = std::min(colonneFisse_, std::max(Cols() - 1, 0));
    SincronizzaCorrente();
}

// ---- rows and columns

void GrigliaVisibile::SetRows(int righe)
{
    ImpostaRigheModello(std::max(righe - OffsetRighe(), 0));
    LimitaRigaCorrente();
}

void GrigliaVisibile::SetCols(int colonne)
{
    ImpostaColonneModello(std::max(colonne - OffsetColonne(), 0));
    if (colonna_ >= Cols()) {
        colonna_ = std::max(Cols() - 1, 0);
        SincronizzaCorrente();
    }
}

void GrigliaVisibile::LimitaRigaCorrente()
{
    // The current row follows the last one without a RowColChange.
    if (riga_ >= Rows()) {
        riga_ = std::max(Rows() - 1, 0);
        SincronizzaCorrente();
    }
}

// Going between none and some fixed rows moves the caption between header and model; going from 1
// to 2 changes only the count. Only texts are carried over, not colours or fonts.
void GrigliaVisibile::ImpostaFisse(Qt::Orientation verso, int quante)
{
    quante = std::max(quante, 0);
    const bool righe = verso == Qt::Horizontal;
    int& fisse = righe ? righeFisse_ : colonneFisse_;
    if ((fisse > 0) != (quante > 0)) {
        // The contents keep their places: the caption row (column) moves between header and model.
        QStringList testi;
        for (int i = 0; i < (righe ? Cols() : Rows()); ++i)
            testi << (righe ? TextMatrix(0, i) : TextMatrix(i, 0));
        // The texts were read with the old count. The new one must be set before the headers are
        // rearranged and the texts written, since both depend on it.
        fisse = quante;
        SpostaIntestazione(verso, quante > 0);
        for (int i = 0; i < testi.size(); ++i) {
            if (righe)
                SetTextMatrix(0, i, testi[i]);
            else
                SetTextMatrix(i, 0, testi[i]);
        }
    }
    fisse = quante;
    AggiornaFisse();
}

// A negative index appends. With one fixed row, index 2 inserts at model row 1, and index 0 is
// clamped to the first place under the header. The tab-separated fields fill from column 0,
// caption column included; surplus fields are dropped and missing ones leave their cells
// unwritten.
void GrigliaVisibile::AddItem(const QString& testo, int indice)
{
    int r = indice < 0 ? RigheModello() : indice - OffsetRighe();
    r = std::clamp(r, 0, RigheModello());
    InserisceRigaModello(r);
    const int riga = r + OffsetRighe();
    const QStringList parti = testo.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols() && c < parti.size(); ++c)
        SetTextMatrix(riga, c, parti[c]);
}

// The header row cannot be removed, as its index falls below 0 here; fixed rows beyond it can.
void GrigliaVisibile::RemoveItem(int indice)
{
    const int r = indice - OffsetRighe();
    if (r < 0 || r >= RigheModello())
        return;
    RimuoveRigaModello(r);
    LimitaRigaCorrente();
}

// ---- the current cell

void GrigliaVisibile::SetRow(int riga)
{
    if (riga == riga_)
        return;
    riga_ = riga;
    SincronizzaCorrente();
    AvvisaCambioCorrente();
}

void GrigliaVisibile::SetCol(int colonna)
{
    if (colonna == colonna_)
        return;
    colonna_ = colonna;
    SincronizzaCorrente();
    AvvisaCambioCorrente();
}

void GrigliaVisibile::SincronizzaCorrente()
{
    const int r = riga_ - OffsetRighe();
    const int c = colonna_ - OffsetColonne();
    // A current cell in a caption has no model cell, so the view's own current cell stays where it
    // was.
    if (r < 0 || c < 0 || r >= RigheModello() || c >= ColonneModello())
        return;
    // The first flag makes SegueCorrente ignore the echo of this change, the second keeps the view
    // from scrolling. Announcing is left to the caller: SetRow does it, LimitaRigaCorrente does
    // not.
    sincronizzando_ = true;
    senzaScorrimento_ = true;
    ImpostaCorrenteModello(r, c);
    senzaScorrimento_ = false;
    sincronizzando_ = false;
}

// Negative values mean that the view has no current cell; the last known one is kept.
void GrigliaVisibile::SegueCorrente(int r, int c)
{
    if (sincronizzando_ || r < 0 || c < 0)
        return;
    const int riga = r + OffsetRighe();
    const int colonna = c + OffsetColonne();
    if (riga == riga_ && colonna == colonna_)
        return;
    riga_ = riga;
    colonna_ = colonna;
    AvvisaCambioCorrente();
}

// ---- cells

QString GrigliaVisibile::TextMatrix(int riga, int colonna) const
{
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        return angolo_;
    return TestoCella(riga, colonna);
}

void GrigliaVisibile::SetTextMatrix(int riga, int colonna, const QString& testo)
{
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        angolo_ = testo;
    else
        ImpostaTestoCella(riga, colonna, testo);
}

// ---- geometry

int GrigliaVisibile::RowHeight(int riga) const
{
    if (IntestazioneRiga(riga))
        return AltezzaRigaIntestazione();
    const int r = riga - OffsetRighe();
    // Rows outside the model measure 0, as hidden ones do.
    return r < 0 || r >= RigheModello() ? 0 : AltezzaRiga(r);
}

int GrigliaVisibile::ColWidth(int colonna) const
{
    if (IntestazioneColonna(colonna))
        return LarghezzaColonnaIntestazione();
    const int c = colonna - OffsetColonne();
    return c < 0 || c >= ColonneModello() ? 0 : LarghezzaColonna(c);
}

// A row showing in part counts as visible. In a viewport 100 high, a row of 20 at -5 is visible,
// while at -20 or at 100 it is not. The header does not scroll, so only its height matters.
bool GrigliaVisibile::RowIsVisible(int riga) const
{
    if (IntestazioneRiga(riga))
        return RowHeight(0) > 0;
    const int r = riga - OffsetRighe();
    if (r < 0 || r >= RigheModello())
        return false;
    const int altezza = AltezzaRiga(r);
    const int y = RigaVista(r);
    return altezza > 0 && y + altezza > 0 && y < area_.viewport()->height();
}

bool GrigliaVisibile::ColIsVisible(int colonna) const
{
    if (IntestazioneColonna(colonna))
        return ColWidth(0) > 0;
    const int c = colonna - OffsetColonne();
    if (c < 0 || c >= ColonneModello())
        return false;
    const int larghezza = LarghezzaColonna(c);
    const int x = ColonnaVista(c);
    return larghezza > 0 && x + larghezza > 0 && x < area_.viewport()->width();
}

// The result is in the grid's coordinates: with the viewport at 41 and the column at 60 inside it,
// 101. It falls left of the viewport when the column is scrolled away; the caption column does not
// scroll.
int GrigliaVisibile::CellLeft() const
{
    if (IntestazioneColonna(colonna_))
        return OrigineIntestazioni().x();
    return area_.viewport()->x() + ColonnaVista(colonna_ - OffsetColonne());
}

int GrigliaVisibile::CellTop() const
{
    if (IntestazioneRiga(riga_))
        return OrigineIntestazioni().y();
    return area_.viewport()->y() + RigaVista(riga_ - OffsetRighe());
}

// Takes a height in the grid's coordinates and gives -1 only for a grid without rows. Above the
// viewport is row 0, below the last row is the last row. With the viewport at 21, one header and
// rows of 20, y 50 becomes 29, model row 1, grid row 2.
int GrigliaVisibile::RowAt(int y) const
{
    if (Rows() == 0)
        return -1;
    const int yv = y - area_.viewport()->y();
    if (yv < 0)
        return 0;
    const int r = RigaInPunto(yv);
    if (r >= 0)
        return r + OffsetRighe();
    return RigheModello() > 0 ? Rows() - 1 : 0;
}

int GrigliaVisibile::ColAt(int x) const
{
    if (Cols() == 0)
        return -1;
    const int xv = x - area_.viewport()->x();
    if (xv < 0)
        return 0;
    const int c = ColonnaInPunto(xv);
    if (c >= 0)
        return c + OffsetColonne();
    return ColonneModello() > 0 ? Cols() - 1 : 0;
}

// A row partly scrolled off at the top still counts as the top one. With nothing under the first
// pixel the answer is the first scrolling row's number.
int GrigliaVisibile::TopRow() const
{
    const int r = RigaInPunto(0);
    return r < 0 ? righeFisse_ : r + OffsetRighe();
}

void GrigliaVisibile::SetHeight(int altezza)
{
    area_.setFixedHeight(std::max(altezza, 0));
}

// ---- look and repaint

void GrigliaVisibile::SetFocusRect(int valore)
{
    focusRect_ = valore;
    area_.viewport()->update();
}

void GrigliaVisibile::SetHighLight(int valore)
{
    highLight_ = valore;
    area_.viewport()->update();
}

// Turning drawing on again repaints the cells as a whole, to show what changed meanwhile.
void GrigliaVisibile::SetRedraw(bool attivo)
{
    area_.setUpdatesEnabled(attivo);
    if (attivo)
        area_.viewport()->update();
}

void GrigliaVisibile::GiraRotellina(QWheelEvent* evento)
{
    const QPoint punto = PuntoGriglia(area_.viewport(), evento->position().toPoint());
    TacchiRotellina(restoRotellina_, evento->angleDelta().y(), [&](int rotazione) {
        // A false return means that no handler took the notch, and the grid then scrolls by
        // itself.
        if (!Rotellina(rotazione, evento->modifiers(), punto))
            ScorreGrigliaConRotellina(*this, rotazione);
    });
    // Accepted in every case, so a scrolling container around the grid does not move as well when
    // the grid reaches its end.
    evento->accept();
}
