/*
 * Lays one edit box over a grid and turns mouse presses into either a drag over the mark column or
 * the editing of a cell. The constructor makes both widgets and ties the grid's mouse signals to
 * the private handlers. Premuto raises trascinando_ when a drag starts, Mosso follows the pointer
 * while it is up, and Rilasciato lowers it and brings the box back.
 */
#include "chapters/finestre/GrigliaRighiCrono.h"

#include "core/Grafica.h"
#include "core/TrascinamentoGriglia.h"
#include "core/finestre/EditorGriglia.h"
#include "core/finestre/GrigliaFlex.h"

#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <utility>

// The window must fill in segnabile, selezionaTutto and segnato: they have no default and are
// called without a test, and an empty std::function throws std::bad_function_call.
GrigliaRighiCrono::GrigliaRighiCrono(QDialog* finestra, int righe, int colonne, int righeFisse, RegoleRighiCrono regole)
    : QObject(finestra)
    , finestra_(finestra)
    , regole_(std::move(regole))
{
    griglia_ = new GrigliaFlex(righe, colonne, righeFisse, 1, finestra);
    griglia_->setObjectName(QStringLiteral("FGrid1"));
    griglia_->SetFocusRect(0);
    griglia_->SetHighLight(0);
    griglia_->setSelectionMode(QAbstractItemView::NoSelection);
    casella_ = new QLineEdit(finestra);
    casella_->setObjectName(QStringLiteral("txtEdit"));
    casella_->hide();
    CollegaEditorGriglia(griglia_, casella_, [this] { MostraCasella(); });
    connect(griglia_, &GrigliaFlex::MouseDown, this,
            [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint p) { Premuto(pulsante, p); });
    connect(griglia_, &GrigliaFlex::MouseMove, this,
            [this](Qt::MouseButtons pulsanti, Qt::KeyboardModifiers, QPoint p) { Mosso(pulsanti, p); });
    connect(griglia_, &GrigliaFlex::MouseUp, this,
            [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) { Rilasciato(pulsante); });
}

void GrigliaRighiCrono::Premuto(Qt::MouseButton pulsante, QPoint punto)
{
    if (pulsante != Qt::LeftButton || !regole_.modificabile())
        return;
    // A press on the marking column (the grid's fixed column) does not move the current cell as
    // a press on another cell does: the row pressed is taken from the point.
    if (const int c = griglia_->ColAt(punto.x()); c >= 0 && c < griglia_->FixedCols()) {
        griglia_->SetRow(griglia_->RowAt(punto.y()));
        griglia_->SetCol(c);
    }
    const int r = griglia_->Row();
    if (griglia_->Col() == regole_.colonnaSegno && regole_.segnabile(r)) {
        casella_->hide();
        trascinando_ = true;
        IniziaTrascinamento(*griglia_, regole_.colonnaTesto, regole_.colonnaSegno, false, false);
        return;
    }
    ModificaCella(r, griglia_->Col());
}

void GrigliaRighiCrono::Mosso(Qt::MouseButtons pulsanti, QPoint punto)
{
    if (trascinando_ && (pulsanti & Qt::LeftButton))
        SegueTrascinamento(*griglia_, punto.x(), punto.y(), regole_.colonnaSegno, false);
}

void GrigliaRighiCrono::Rilasciato(Qt::MouseButton pulsante)
{
    if (!trascinando_ || pulsante != Qt::LeftButton)
        return;
    // The flag falls before ModificaCella, because MostraCasella hides the box as long as it is
    // up. segnato runs in between, so the window's model has the new marks before the box returns.
    trascinando_ = false;
    TerminaTrascinamento(*griglia_);
    regole_.segnato();
    ModificaCella(griglia_->Row(), regole_.colonnaTesto);
}

void GrigliaRighiCrono::ModificaCella(int riga, int colonna)
{
    const int ultima = griglia_->Rows() - 1;
    if (riga < 1 || riga > ultima)
        return;
    // One step at most: with 10 rows ultima is 9, so a hidden row 4 gives 5, while row 9 keeps the
    // box even if hidden.
    if (griglia_->RowHeight(riga) == 0 && riga < ultima)
        ++riga;
    griglia_->SetRow(riga);
    int modo = 1;
    QString testo;
    AvviaModifica(modo, testo, *griglia_, casella_, riga, std::max(colonna, regole_.colonnaTesto));
    MostraCasella();
}

void GrigliaRighiCrono::MostraCasella()
{
    if (!regole_.modificabile() || trascinando_) {
        casella_->hide();
        return;
    }
    MostraEditor(*griglia_, casella_, regole_.selezionaTutto(griglia_->Col()), finestra_->isVisible());
}

void GrigliaRighiCrono::AllargaTesto(int margine)
{
    int altre = 0;
    for (int c = 0; c < griglia_->Cols(); ++c)
        if (c != regole_.colonnaTesto)
            altre += griglia_->ColWidth(c);
    // The size hint reserves room for the bar even while it is not shown. With a grid 600 pixels
    // wide, a bar of 16, other columns of 200 and a margin of 20, the column gets 600 - 4 - 16 -
    // 200 - 20 = 360, unless the minimum is larger.
    const int barra = griglia_->verticalScrollBar()->sizeHint().width();
    griglia_->SetColWidth(regole_.colonnaTesto,
                          std::max(TwipsInPixel(2000), griglia_->width() - 4 - barra - altre - TwipsInPixel(margine)));
}
