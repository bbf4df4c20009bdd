// The summary window's summation of marked items, the edit box of notes and dates, and the
// mouse and keys of its grids.

#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"
#include "core/finestre/Interfaccia.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

// ---------------------------------------------------------------------------------------------
// The summation

void frmRiepiloghi::SommaVociSelezionate(int passo)
{
    namespace T = TestiRiepilogo;
    // Step 0 enters the summation, step 1 only recomputes the sums, and any other value ends it.
    // Steps 0 and 2 undo each other's visibility changes, so a widget hidden here must also be
    // restored at the end.
    if (passo == 0) {
        sommatoria_ = true;
        segnate_.clear();
        if (txtEdit_)
            txtEdit_->hide();
        // The model is given the address of segnate_, so the set is emptied first and the pointer
        // is withdrawn with nullptr when the summation ends.
        modello_->ImpostaSomma(&segnate_);
        for (int i = 0; i < 5; ++i)
            cmdOK_[i]->hide();
        cmdGrafico_->hide();
        lbSAL_->hide();
        Label2_[0]->setText(T::SommaInizio);
        Label2_[1]->setText(T::SommaIstruzioni);
        for (QLabel* l : Label2_)
            l->show();
        LarghezzeColonne();
        DisponeRiepilogo();
        // Called with nothing marked yet, this writes sums of zero into the label, so no total of
        // an earlier summation stays on view.
        SommaVociSelezionate(1);
        FGrid1_->setFocus();
        return;
    }
    if (passo == 1) {
        // The sums start again from zero each time instead of following each toggle, so marking
        // and unmarking a row repeatedly leaves no rounding residue.
        lordo_ = netto_ = 0;
        for (int voce : std::as_const(segnate_)) {
            const int r = vista_.RigaDellaVoce(voce);
            const double importo = vista_.Importo(r);
            lordo_ += importo;
            // Without a netto function in the view's inputs the gross amount counts as net: items
            // of 100 and 50 then give 150 for both sums.
            netto_ += vista_.Ingressi().netto ? vista_.Ingressi().netto(voce, importo) : importo;
        }
        Label2_[2]->setText(TestoSommatoriaRiepilogo(lordo_, netto_, collegamenti_.progetto));
        return;
    }
    sommatoria_ = false;
    segnate_.clear();
    modello_->ImpostaSomma(nullptr);
    for (QLabel* l : Label2_)
        l->hide();
    // The loop above hid the four labels, but in rif mode the second one also belongs to the
    // normal window and has to come back.
    if (rif_)
        Label2_[1]->show();
    // In rif mode only buttons 0 and 1 return; otherwise all five do.
    for (int i = 0; i < 5; ++i)
        cmdOK_[i]->setVisible(!rif_ || i < 2);
    cmdGrafico_->setVisible(!rif_);
    lbSAL_->setVisible(collegamenti_.salVisibile && !rif_ && modoNote_ == ModoNoteDate::Nessuno);
    LarghezzeColonne();
    DisponeRiepilogo();
    modello_->AggiornaTutto();
    FGrid1_->setFocus();
}

// Toggles one row's mark and redraws it, but leaves the sums alone: the caller must follow with
// SommaVociSelezionate(1), as eventFilter does on mouse release. Title and total rows are passed
// over, so a drag may run across them.
void frmRiepiloghi::SegnaRiga(int riga)
{
    const int rigaVista = modello_->RigaVista(riga);
    if (rigaVista < 0 || modello_->Titolo(riga) || modello_->Totale(riga))
        return;
    // Marks are kept by item number, not grid row, and the summation finds the row again through
    // RigaDellaVoce.
    const int voce = vista_.RigaVista(rigaVista).voce;
    if (segnate_.contains(voce))
        segnate_.remove(voce);
    else
        segnate_.insert(voce);
    modello_->AggiornaRiga(riga);
}

// ---------------------------------------------------------------------------------------------
// Notes and dates

void frmRiepiloghi::cmdElimina_Click()
{
    if (!ChiedeConferma(this, TestiRiepilogo::DomandaRimuovi, QString(), false))
        return;
    modifiche_.SvuotaTutte();
    // The box must be emptied before ApreEditore runs, because that first commits whatever the box
    // holds and would write the old text back to the item still open.
    if (txtEdit_)
        txtEdit_->clear();
    modello_->AggiornaTutto();
    ApreEditore();
}

// Puts the edit box over the current row's note or date cell. The text of the item edited before
// is committed first, since loading the new one overwrites it.
void frmRiepiloghi::ApreEditore()
{
    if (modoNote_ == ModoNoteDate::Nessuno || sommatoria_ || !txtEdit_)
        return;
    ConfermaEditore();
    const int r = RigaCorrente();
    const int rigaVista = modello_->RigaVista(r);
    const int voce = rigaVista >= 0 ? vista_.RigaVista(rigaVista).voce : 0;
    // Zero marks a row without an item, such as a title. The box still opens there to keep the
    // keyboard focus, but read-only and in other colours, and ConfermaEditore ignores it.
    editoreVoce_ = voce;
    const QSignalBlocker blocco(txtEdit_);
    txtEdit_->setPlainText(modello_->Testo(r, ColNota));
    txtEdit_->setReadOnly(voce <= 0);
    txtEdit_->setStyleSheet(voce > 0 ? QStringLiteral("QPlainTextEdit { background-color: #ffff00; color: black; }")
                                     : QStringLiteral("QPlainTextEdit { background-color: #000080; color: white; }"));
    txtEdit_->moveCursor(QTextCursor::End);
    SpostaEditore();
    txtEdit_->show();
    txtEdit_->raise();
    txtEdit_->setFocus();
}

// Writes the box's text into modifiche_ if it differs from what is stored. With no item open it
// does nothing, so callers can use it freely before moving away.
void frmRiepiloghi::ConfermaEditore()
{
    if (modoNote_ == ModoNoteDate::Nessuno || editoreVoce_ <= 0 || !txtEdit_)
        return;
    const int voce = editoreVoce_;
    // Released before any message is shown, so a nested call during the warning finds no open item
    // and returns at once.
    editoreVoce_ = 0;
    const QString testo = txtEdit_->toPlainText();
    // A note is compared in the form the editor shows, otherwise a mere difference of form would
    // count as an edit.
    const QString prima = modoNote_ == ModoNoteDate::Note ? NotaPerEditore(modifiche_.Parte(voce))
                                                          : modifiche_.Parte(voce);
    if (testo == prima)
        return;
    // A refused date leaves the item with the one it had, and the row is redrawn in either case.
    if (!modifiche_.ImpostaParte(voce, testo))
        Avvisa(this, TestiRiepilogo::DataNonValida.arg(testo));
    modello_->AggiornaRiga(modello_->RigaModello(vista_.RigaDellaVoce(voce)));
}

void frmRiepiloghi::SpostaEditore()
{
    if (!txtEdit_ || modoNote_ == ModoNoteDate::Nessuno)
        return;
    const QRect cella = FGrid1_->visualRect(modello_->index(RigaCorrente(), ColNota));
    // When the cell is scrolled out of sight the box is only hidden. Its item stays open and its
    // text uncommitted, so it can reappear when the cell does.
    if (!cella.isValid() || !FGrid1_->viewport()->rect().intersects(cella)) {
        txtEdit_->hide();
        return;
    }
    txtEdit_->setGeometry(cella);
    // After a commit a writable box has no item, so it is not shown again here; ApreEditore does
    // that.
    if (editoreVoce_ > 0 || txtEdit_->isReadOnly())
        txtEdit_->show();
}

// Returns true when the key is used up here and false when the text box should handle it itself.
bool frmRiepiloghi::TastoEditore(QKeyEvent* tasto)
{
    const int k = tasto->key();
    const int r = RigaCorrente();
    int nuova = -1;
    if (k == Qt::Key_Down || k == Qt::Key_Tab
        || (modoNote_ == ModoNoteDate::Date && (k == Qt::Key_Return || k == Qt::Key_Enter)))
        nuova = r + 1;
    else if (k == Qt::Key_Up || k == Qt::Key_Backtab)
        nuova = r - 1;
    else if (k == Qt::Key_PageDown)
        nuova = r + 20;
    else if (k == Qt::Key_PageUp)
        nuova = r - 20;
    // Tested before the move, so in date mode Enter on a row without an item goes to
    // cmdOK_Click(1) instead of stepping to the next row.
    if (txtEdit_->isReadOnly() && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        cmdOK_Click(1);
        return true;
    }
    // The upward keys are named again because their target may be negative: Page Up on row 5 gives
    // -15, which the clamp turns into row 0. For other keys -1 means no move.
    if (nuova >= 0 || k == Qt::Key_PageUp || k == Qt::Key_Up || k == Qt::Key_Backtab) {
        nuova = std::clamp(nuova, 0, modello_->rowCount() - 1);
        ConfermaEditore();
        FGrid1_->setCurrentIndex(modello_->index(nuova, ColNota));
        FGrid1_->scrollTo(modello_->index(nuova, ColNota));
        return true;
    }
    if (k == Qt::Key_Escape) {
        cmdOK_Click(0);
        return true;
    }
    const QString testo = tasto->text();
    // Arrows, function keys and shortcuts with Ctrl or Alt stay with the text box.
    if (testo.isEmpty() || tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (modoNote_ == ModoNoteDate::Date) {
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Left || k == Qt::Key_Right)
            return false;
        const QString attuale = txtEdit_->toPlainText();
        // Selected characters will be replaced by the typed one, so they don't count: 8 characters
        // with 3 selected are judged as a length of 5.
        const int scelti = txtEdit_->textCursor().selectedText().size();
        const QChar c = TastoDataRiepilogo(testo.at(0), static_cast<int>(attuale.size()) - scelti);
        if (c.isNull())
            return true;
        // A character changed by TastoDataRiepilogo is inserted by hand and the original key
        // swallowed. An unchanged one is left to the box, and a null one is dropped.
        if (c != testo.at(0)) {
            txtEdit_->insertPlainText(QString(c));
            return true;
        }
        return false;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return false;
    // A note keeps out the characters the bill's files keep for themselves.
    return FiltraTesto(testo.at(0)).isNull();
}

bool frmRiepiloghi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtEdit_ && evento->type() == QEvent::KeyPress)
        return TastoEditore(static_cast<QKeyEvent*>(evento));
    if (oggetto == lbSAL_ && evento->type() == QEvent::MouseButtonRelease) {
        lbSAL_Click();
        return true;
    }
    if ((oggetto == Label2_[2] || oggetto == Label2_[3]) && evento->type() == QEvent::MouseButtonRelease
        && sommatoria_) {
        SommaVociSelezionate(2);
        return true;
    }
    // During a summation Enter is not taken as a confirmation and goes on to the default handling.
    if (oggetto == FGrid1_ && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if ((tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) && !sommatoria_) {
            cmdOK_Click(1);
            return true;
        }
    }
    // The filter sees the resize before the viewport does. Queuing the work lets the viewport take
    // its new size before the columns and the edit box are measured against it.
    if (FGrid1_ && oggetto == FGrid1_->viewport() && evento->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this,
            [this] {
                LarghezzeColonne();
                // A window sized before it shows lays the viewport out only now.
                DisponeColonneFerme();
                SpostaEditore();
            },
            Qt::QueuedConnection);
    // The still columns lie over the main grid, so a click may reach either viewport. Both are
    // treated alike, while the current cell is always set on FGrid1_.
    const bool griglia = (FGrid1_ && oggetto == FGrid1_->viewport()) || (fisse_ && oggetto == fisse_->viewport());
    if (griglia && sommatoria_) {
        auto* vista = oggetto == FGrid1_->viewport() ? FGrid1_ : fisse_;
        if (evento->type() == QEvent::MouseButtonPress) {
            const int r = vista->rowAt(static_cast<QMouseEvent*>(evento)->position().toPoint().y());
            if (r >= 0) {
                SegnaRiga(r);
                ultimaTrascinata_ = r;
                FGrid1_->setCurrentIndex(modello_->index(r, ColImporto));
            }
            return true;
        }
        if (evento->type() == QEvent::MouseMove && ultimaTrascinata_ >= 0) {
            const int r = vista->rowAt(static_cast<QMouseEvent*>(evento)->position().toPoint().y());
            if (r >= 0 && r != ultimaTrascinata_) {
                const int passo = r > ultimaTrascinata_ ? 1 : -1;
                // The pointer may skip rows between two move events, so each row passed is
                // toggled, leaving out the one already handled: from row 4 to row 7 the loop
                // toggles 5, 6 and 7.
                for (int i = ultimaTrascinata_ + passo; i != r + passo; i += passo)
                    SegnaRiga(i);
                ultimaTrascinata_ = r;
            }
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease) {
            if (ultimaTrascinata_ >= 0)
                FGrid1_->setCurrentIndex(modello_->index(ultimaTrascinata_, ColImporto));
            ultimaTrascinata_ = -1;
            // The sums are recomputed once, when the button is released, not for each row dragged
            // over.
            SommaVociSelezionate(1);
            return true;
        }
        // Qt delivers the second press of a double click as this event. Swallowing it means a
        // double click toggles the row once.
        if (evento->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    if (griglia && modoNote_ != ModoNoteDate::Nessuno && evento->type() == QEvent::MouseButtonPress) {
        auto* vista = oggetto == FGrid1_->viewport() ? FGrid1_ : fisse_;
        const int r = vista->rowAt(static_cast<QMouseEvent*>(evento)->position().toPoint().y());
        if (r >= 0) {
            // The open text is committed before the current row changes, because SpostaEditore
            // places the box by the current row.
            ConfermaEditore();
            FGrid1_->setCurrentIndex(modello_->index(r, ColNota));
        }
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}
