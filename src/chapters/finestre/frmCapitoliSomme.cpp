// The editor's sums view: the shown rows of the table, chapters marked by click, drag, keys or
// the pop-up menu, and the sum of the marked ones.

#include "chapters/TestiCapitoli.h"
#include "chapters/finestre/frmCapitoli.h"
#include "core/finestre/Caselle.h"
#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/Importi.h"
#include "core/RigheGriglia.h"
#include "core/TrascinamentoGriglia.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace ColSomme = ColCapitoli;

// Runs the sums view, a second grid listing the visible rows of the chapter table. righeSomme_
// links each view row to its table row and is rebuilt on every entry, so the other methods rely on
// RiempieSomme having run. A mark is simply non-empty text in the Selezione column of fGrid2_;
// clicks, drags, keys and menu entries change that text, and the total is worked out again from
// it. The table is read but not altered until Command2_Click carries the current row back. The
// test here uses isHidden, which is already right before the dialog itself is on screen.
bool frmCapitoli::SommeMostrate() const
{
    return !picture1_->isHidden();
}

QString frmCapitoli::SommaMostrata() const
{
    return label2_->text();
}

void frmCapitoli::CollegaSomme()
{
    fGrid2_->installEventFilter(this);
    connect(fGrid2_, &GrigliaFlex::MouseDown, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante == Qt::RightButton) {
            mnuSelect_->popup(QCursor::pos());
            return;
        }
        // A drag starts on a row that can be marked; a press on a heading, group or sub-group row
        // begins none.
        if (pulsante == Qt::LeftButton && Selezionabile(fGrid2_->Row())) {
            IniziaTrascinamento(*fGrid2_, ColSomme::Titolo, ColSomme::Selezione, false, false);
            PulisceSegniSomme();
        }
    });
    connect(fGrid2_, &GrigliaFlex::MouseMove, this, [this](Qt::MouseButtons pulsanti, Qt::KeyboardModifiers, QPoint p) {
        if (!(pulsanti & Qt::LeftButton))
            return;
        SegueTrascinamento(*fGrid2_, p.x(), p.y(), ColSomme::Selezione, false);
        // The drag helper is not told which rows are chapters, so stray marks are removed after
        // every step, not just at the end.
        PulisceSegniSomme();
    });
    connect(fGrid2_, &GrigliaFlex::MouseUp, this, [this](Qt::MouseButton pulsante, Qt::KeyboardModifiers, QPoint) {
        if (pulsante != Qt::LeftButton)
            return;
        // The order matters: the drag is closed, stray marks go, then the total is taken. While
        // the button is down the total is not refreshed.
        TerminaTrascinamento(*fGrid2_);
        PulisceSegniSomme();
        SommaSelezionati();
    });
    connect(fGrid2_, &GrigliaFlex::RowColChange, this, [this] { EvidenziaSomme(fGrid2_->Row()); });
}

bool frmCapitoli::FiltroSomme(QObject*, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    if (tasto != Qt::Key_Space && tasto != Qt::Key_Return && tasto != Qt::Key_Enter)
        return false;
    // The key is consumed even when the row cannot be marked, so Enter does not travel on to the
    // dialog; FGrid2_Inverte does the row check.
    FGrid2_Inverte(fGrid2_->Row());
    return true;
}

bool frmCapitoli::Selezionabile(int rigaSomme) const
{
    // Row 0 is the heading and has its own entry in righeSomme_, so valid rows run from 1 to size
    // - 1. Before the first fill the list is empty and every row is refused.
    if (rigaSomme < 1 || rigaSomme >= righeSomme_.size())
        return false;
    const int r = righeSomme_.at(rigaSomme);
    return tabella_.Tipo(r) == TipoRigaCapitoli::Capitolo || tabella_.CapitoloCorpiOpera(r);
}

void frmCapitoli::cmdSomma_Click()
{
    label1_->setText(MessaggiCapitoli::EtichettaSomme);
    // The old total goes because RiempieSomme empties the marks as well: each entry into the view
    // starts with nothing chosen.
    label2_->clear();
    picture1_->show();
    fGrid1_->hide();
    txtEdit_->hide();
    RiempieSomme();
    fGrid2_->show();
    fGrid2_->setFocus();
    AggiornaPulsanti();
}

void frmCapitoli::RiempieSomme()
{
    const TabellaCapitoli& t = tabella_;
    // The leading 0 pairs the heading rows, so view row numbers index the list directly. With
    // table rows 1 to 4 and row 3 hidden the list is 0, 1, 2, 4, and view row 3 stands for table
    // row 4.
    righeSomme_ = {0};
    for (int r = 1; r < t.Chiusura(); ++r) {
        if (!t.Nascosta(r))
            righeSomme_ << r;
    }
    // Besides painting, this holds back EvidenziaSomme, which returns while redraw is off, so a
    // row change during the fill cannot colour half-filled rows.
    fGrid2_->SetRedraw(false);
    fGrid2_->SetRows(static_cast<int>(righeSomme_.size()));
    for (int c = 0; c < ColSomme::Numero; ++c)
        fGrid2_->SetTextMatrix(0, c, t.Cella(0, c));
    // Stays at the first row when the table's current row is hidden and thus absent from the view.
    int corrente = 1;
    for (int i = 1; i < righeSomme_.size(); ++i) {
        const int r = righeSomme_.at(i);
        const TipoRigaCapitoli tipo = t.Tipo(r);
        for (int c = 0; c < ColSomme::Numero; ++c) {
            fGrid2_->SetTextMatrix(i, c, c == ColSomme::Sorgente ? QString() : t.Cella(r, c));
            // Cells are reused between fills, so colours and bold left by the previous content are
            // reset first.
            fGrid2_->SetCellBackColor(i, c, QColor());
            fGrid2_->SetCellForeColor(i, c, QColor());
            fGrid2_->SetCellFontBold(i, c, false);
        }
        // The type test sits in the loop condition: for a chapter row the loop does not run at
        // all.
        for (int c = ColSomme::Importo; c <= ColSomme::Codice && tipo != TipoRigaCapitoli::Capitolo; ++c) {
            fGrid2_->SetCellBackColor(i, c, ColoreQB(tipo == TipoRigaCapitoli::Sottogruppo ? 11 : 12));
            fGrid2_->SetCellFontBold(i, c, true);
        }
        // Comes after the general copy so that any text the table holds in this column is replaced
        // by an empty mark.
        if (Selezionabile(i)) {
            fGrid2_->SetTextMatrix(i, ColSomme::Selezione, QString());
            fGrid2_->SetCellBackColor(i, ColSomme::Selezione, ColoreQB(14));
            fGrid2_->SetCellForeColor(i, ColSomme::Selezione, ColoreQB(0));
            fGrid2_->SetCellFontBold(i, ColSomme::Selezione, true);
        }
        if (r == t.riga)
            corrente = i;
    }
    fGrid2_->SetRedraw(true);
    // With sums only, the start is row 3 or the last row if there are fewer: a list of size 3
    // gives row 2, and a list holding just the heading gives 0, which selects nothing.
    if (t.soloSomme)
        corrente = std::min<int>(3, static_cast<int>(righeSomme_.size()) - 1);
    // The fill has wiped the highlight. Without this reset, EvidenziaSomme would take an unchanged
    // row number as already painted and return.
    evidenziata_ = 0;
    if (corrente >= 1) {
        int margine = -1;
        SelezionaRiga(*fGrid2_, corrente, margine);
        // Called directly in case the selection raised no row change; if it did, the second call
        // finds the same row and returns.
        EvidenziaSomme(corrente);
    }
}

// Moves the highlight by giving the old row back its normal colours and then painting the new one.
// The colours are worked out again from the row type, so they must match those set in
// RiempieSomme.
void frmCapitoli::EvidenziaSomme(int riga)
{
    if (riga == evidenziata_ || !fGrid2_->Redraw())
        return;
    if (evidenziata_ >= 1 && evidenziata_ < fGrid2_->Rows()) {
        const int r = righeSomme_.value(evidenziata_);
        const TipoRigaCapitoli tipo = tabella_.Tipo(r);
        for (int c = ColSomme::Marcatore; c < ColSomme::Numero; ++c) {
            const bool struttura = tipo != TipoRigaCapitoli::Capitolo && c <= ColSomme::Codice;
            fGrid2_->SetCellBackColor(evidenziata_, c,
                                      struttura ? ColoreQB(tipo == TipoRigaCapitoli::Sottogruppo ? 11 : 12) : QColor());
            fGrid2_->SetCellForeColor(evidenziata_, c, QColor());
        }
    }
    // Stored even when out of range; the next call then finds no old row to restore.
    evidenziata_ = riga;
    if (riga < 1 || riga >= fGrid2_->Rows())
        return;
    for (int c = ColSomme::Marcatore; c < ColSomme::Numero; ++c) {
        fGrid2_->SetCellBackColor(riga, c, ColoreQB(14));
        fGrid2_->SetCellForeColor(riga, c, ColoreQB(0));
    }
}

void frmCapitoli::PulisceSegniSomme()
{
    // Only chapters are summed: a drag over a group or sub-group row leaves no mark there.
    for (int i = 1; i < fGrid2_->Rows(); ++i) {
        if (!Selezionabile(i) && !fGrid2_->TextMatrix(i, ColSomme::Selezione).isEmpty())
            fGrid2_->SetTextMatrix(i, ColSomme::Selezione, QString());
    }
}

void frmCapitoli::SommaSelezionati()
{
    double somma = 0;
    // Tells "nothing marked", shown as empty text, from marked chapters whose amounts add up to
    // zero, shown as a figure.
    bool qualcuno = false;
    for (int i = 1; i < fGrid2_->Rows(); ++i) {
        if (Selezionabile(i) && !fGrid2_->TextMatrix(i, ColSomme::Selezione).isEmpty()) {
            // Amounts come from the table, not from the formatted cell text. Marking chapters of
            // 12500.4 and 48210 gives 60710.4.
            somma += tabella_.ImportoRiga(righeSomme_.at(i));
            qualcuno = true;
        }
    }
    label2_->setText(qualcuno ? Formatta(somma, tabella_.valuta, tabella_.valuta, tabella_.decimali) : QString());
}

void frmCapitoli::FGrid2_Inverte(int riga)
{
    if (!Selezionabile(riga))
        return;
    fGrid2_->SetTextMatrix(riga, ColSomme::Selezione,
                           fGrid2_->TextMatrix(riga, ColSomme::Selezione).isEmpty() ? QStringLiteral("X") : QString());
    fGrid2_->SetCellFontBold(riga, ColSomme::Selezione, true);
    SommaSelezionati();
}

void frmCapitoli::mnuSelT_Click()
{
    for (int i = 1; i < fGrid2_->Rows(); ++i) {
        if (Selezionabile(i))
            fGrid2_->SetTextMatrix(i, ColSomme::Selezione, QStringLiteral("X"));
    }
    SommaSelezionati();
}

void frmCapitoli::mnuDeselT_Click()
{
    // Clears every row without checking its type, so no mark can remain and the total is emptied
    // without a new count.
    for (int i = 1; i < fGrid2_->Rows(); ++i)
        fGrid2_->SetTextMatrix(i, ColSomme::Selezione, QString());
    label2_->clear();
}

void frmCapitoli::mnuInverte_Click()
{
    for (int i = 1; i < fGrid2_->Rows(); ++i) {
        if (Selezionabile(i))
            fGrid2_->SetTextMatrix(i, ColSomme::Selezione,
                                   fGrid2_->TextMatrix(i, ColSomme::Selezione).isEmpty() ? QStringLiteral("X")
                                                                                         : QString());
    }
    SommaSelezionati();
}

void frmCapitoli::Command2_Click()
{
    // With sums only there is no editing view to go back to, so the button closes the dialog.
    if (tabella_.soloSomme) {
        reject();
        return;
    }
    picture1_->hide();
    fGrid2_->hide();
    mnuSelect_->hide();
    label2_->clear();
    // Translates the view row to its table row, so editing resumes on the chapter last looked at;
    // a row outside the list leaves the table's row as it was. This has to precede showing the
    // table.
    tabella_.riga = righeSomme_.value(fGrid2_->Row(), tabella_.riga);
    tabella_.colonna = ColSomme::Titolo;
    VisualizzaGriglia(true);
    AggiornaPulsanti();
}
