// The editing side of the analysis window: the one edit box over the cell, its keys, and
// rows and units dragged between the grids.

#include "prices/finestre/CasellaAnalisi.h"
#include "prices/finestre/frmAnalisi.h"

#include "core/finestre/EditorGriglia.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/finestre/Interfaccia.h"

#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <algorithm>

namespace {

// The drag payload: the source ("A" the archive, "P0".."P2" a part, "U" the units list), Tab, row.
QByteArray Carico(const QString& origine, int riga)
{
    // The row is the zero-based model row, so the third row of part 1 travels as "P1", a Tab and
    // "2"; Rilascia splits it at the Tab.
    return (origine + QLatin1Char('\t') + QString::number(riga)).toUtf8();
}

} // namespace

// Opens the edit box on a grid cell and makes that cell the current one. Grid rows count from 1
// and model rows from 0, hence the riga - 1 in the model calls.
void frmAnalisi::ModificaCella(GrigliaFlex* griglia, int riga, int colonna)
{
    // A row outside the grid hides the box but leaves attiva_ as it was. With no editable column,
    // further down, the box stays where it is.
    if (!griglia || riga < 1 || riga >= griglia->Rows()) {
        txtEdit->hide();
        return;
    }
    const int parte = ParteDi(griglia);
    const QList<int> colonne = parte >= 0 ? modello_.ColonneModificabili(parte, riga - 1)
                                          : modello_.ColonneArchivioModificabili(riga - 1);
    if (colonne.isEmpty())
        return;
    // A column that can't be edited moves on to the next editable one, or wraps to the first. With
    // 1, 3 and 4 editable, 2 becomes 3 and 5 becomes 1. This needs the list in ascending order,
    // and it lets callers pass Descrizione just to mean the start of the row.
    if (!colonne.contains(colonna)) {
        const auto dopo = std::find_if(colonne.begin(), colonne.end(), [colonna](int c) { return c > colonna; });
        colonna = dopo != colonne.end() ? *dopo : colonne.first();
    }
    // TestoModificato, UnitaScelta and the key handling find the cell through attiva_ and its
    // current row and column, not through the box, so all three must be set whenever the box
    // moves.
    attiva_ = griglia;
    griglia->SetRow(riga);
    griglia->SetCol(colonna);
    const QString valuta = modello_.Moneta().valuta;
    const int decimali = modello_.Moneta().decimali;
    const bool percentuale = parte >= 0 && modello_.Rigo(parte, riga - 1).Percentuale();
    if (colonna == ColonneAnalisi::Descrizione)
        txtEdit->Imposta(CasellaAnalisi::Tipo::Descrizione, QString(), 0, valuta, decimali);
    else if (colonna == ColonneAnalisi::Unita)
        txtEdit->Imposta(CasellaAnalisi::Tipo::Unita, QString(), parte >= 0 ? 15 : 6, valuta, decimali);
    else if (parte >= 0 && colonna == ColonneAnalisi::Quantita)
        txtEdit->Imposta(CasellaAnalisi::Tipo::Numero,
                         percentuale ? QStringLiteral("000.00") : QStringLiteral("0000000.000"), 15, valuta, decimali);
    else
        txtEdit->Imposta(CasellaAnalisi::Tipo::Importo, QStringLiteral("000.000.000"), parte >= 0 ? 15 : 16, valuta,
                         decimali);
    MostraEditor(*griglia, txtEdit);
    if (!griglia->RowIsVisible(riga))
        griglia->scrollToItem(griglia->item(riga - 1, colonna));
}

// Writes the typed text into the model at the current cell, then redraws from the model, so the
// grid shows what the model kept rather than the raw text. A refused write leaves the grids
// untouched.
void frmAnalisi::TestoModificato(const QString& testo)
{
    if (!attiva_)
        return;
    const int riga = attiva_->Row() - 1;
    const int colonna = attiva_->Col();
    const int parte = ParteDi(attiva_);
    if (parte >= 0) {
        // Counted before the write, because writing can add a row; then updating one cell is not
        // enough and the part is refilled.
        const int righe = modello_.Righe(parte);
        if (!modello_.ScriveCella(parte, riga, colonna, testo))
            return;
        if (colonna == ColonneAnalisi::Descrizione || colonna == ColonneAnalisi::Unita) {
            attiva_->SetTextMatrix(riga + 1, colonna, modello_.Cella(parte, riga, colonna));
            if (modello_.Righe(parte) != righe)
                RiempieParte(parte);
        } else {
            // Columns other than description and unit refill all three parts, not only the one
            // typed into.
            for (int p = 0; p < 3; ++p)
                RiempieParte(p);
        }
    } else if (attiva_ == FGrid0) {
        const qsizetype righe = modello_.archivio.size();
        if (!modello_.ScriveCellaArchivio(riga, colonna, testo))
            return;
        // Large archives: only the cell typed into, unless a row was added.
        if (modello_.archivio.size() == righe)
            FGrid0->SetTextMatrix(riga + 1, colonna, modello_.archivio.at(riga).at(colonna));
        else
            RiempieArchivio();
    }
    AggiornaComandi();
}

// Builds the payload for a row, or returns null for a grid that is no drag source, for the heading
// row and for rows past the end. The caller owns the result until it hands it to a QDrag.
QMimeData* frmAnalisi::DatiTrascinamento(GrigliaFlex* origine, int riga) const
{
    QString chi;
    if (origine == FGrid0)
        chi = QStringLiteral("A");
    else if (origine == List1)
        chi = QStringLiteral("U");
    else if (ParteDi(origine) >= 0)
        chi = QStringLiteral("P%1").arg(ParteDi(origine));
    if (chi.isEmpty() || riga < 1 || riga >= origine->Rows())
        return nullptr;
    auto* dati = new QMimeData;
    dati->setData(TipoTrascinamentoAnalisi, Carico(chi, riga - 1));
    return dati;
}

void frmAnalisi::AvviaTrascinamento(GrigliaFlex* origine, int riga)
{
    QMimeData* dati = DatiTrascinamento(origine, riga);
    if (!dati)
        return;
    txtEdit->hide();
    // The drag takes over the data, and Qt deletes the drag object itself, so neither is freed
    // here. exec returns only when the drag ends; a drop in this window has by then gone through
    // eventFilter and Rilascia, which may have opened the box again.
    auto* trascina = new QDrag(origine);
    trascina->setMimeData(dati);
    trascina->exec(Qt::CopyAction);
}

// Applies a dropped payload: a unit goes onto a row of a part or of the archive, an archive row
// into a part, a part's row into the archive. Other pairings leave fatta at -1 and return false
// with nothing changed. On success fatta is the zero-based row to edit next.
bool frmAnalisi::Rilascia(const QMimeData* dati, GrigliaFlex* destinazione, int riga)
{
    if (!dati || !dati->hasFormat(TipoTrascinamentoAnalisi))
        return false;
    const QStringList carico = QString::fromUtf8(dati->data(TipoTrascinamentoAnalisi)).split(QLatin1Char('\t'));
    if (carico.size() != 2)
        return false;
    const QString chi = carico.at(0);
    const int sorgente = carico.at(1).toInt();
    const int parte = ParteDi(destinazione);
    int fatta = -1;
    if (chi == QLatin1String("U")) {
        const QString unita = List1->TextMatrix(sorgente + 1, 0);
        if (parte >= 0 && modello_.ImpostaUnita(parte, riga - 1, unita))
            fatta = riga - 1;
        else if (destinazione == FGrid0 && modello_.ImpostaUnitaArchivio(riga - 1, unita))
            fatta = riga - 1;
    } else if (chi == QLatin1String("A") && parte >= 0) {
        fatta = modello_.CopiaInAnalisi(sorgente, parte, riga - 1);
    } else if (chi.startsWith(QLatin1Char('P')) && destinazione == FGrid0) {
        // A part's row goes before the archive's empty last row.
        fatta = modello_.CopiaInArchivio(chi.mid(1).toInt(), sorgente, int(modello_.archivio.size()) - 1);
    }
    if (fatta < 0)
        return false;
    if (parte >= 0) {
        RiempieParte(parte);
        if (parte != parte_)
            SelezionaParte(parte);
    } else {
        RiempieArchivio();
    }
    // Must follow the refill: ModificaCella only hides the box for a row the grid doesn't have
    // yet, and the copy may have added one.
    ModificaCella(destinazione, fatta + 1, ColonneAnalisi::Descrizione);
    destinazione->setFocus();
    AggiornaComandi();
    return true;
}

// Handles drops on the grid viewports, Enter in the units list, the edit box's keys and focus in
// the Incidenze boxes. Returning true stops the event there; false lets the widget handle it as
// usual.
bool frmAnalisi::eventFilter(QObject* oggetto, QEvent* evento)
{
    for (GrigliaFlex* g : {FGrid0, FGrid1[0], FGrid1[1], FGrid1[2]}) {
        // Events arrive while the window is still being built.
        if (!g || oggetto != g->viewport())
            continue;
        if (evento->type() == QEvent::Resize && g != FGrid0) {
            Dispone();
            return false;
        }
        if (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* e = static_cast<QDragMoveEvent*>(evento);
            if (!e->mimeData()->hasFormat(TipoTrascinamentoAnalisi))
                return false;
            // The current row follows the pointer.
            const int riga = g->RowAt(e->position().toPoint().y() + g->viewport()->y());
            if (riga >= 1)
                g->SetRow(riga);
            e->acceptProposedAction();
            return true;
        }
        if (evento->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(evento);
            const int riga = g->RowAt(e->position().toPoint().y() + g->viewport()->y());
            // A drop above the first row counts as row 1. The event is consumed even when Rilascia
            // refuses it, so the grid's own drop handling doesn't run.
            if (Rilascia(e->mimeData(), g, std::max(riga, 1)))
                e->acceptProposedAction();
            return true;
        }
    }
    if (oggetto == List1 && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            UnitaScelta(List1->Row());
            return true;
        }
    }
    if (oggetto == txtEdit && evento->type() == QEvent::KeyPress && attiva_) {
        auto* e = static_cast<QKeyEvent*>(evento);
        const int parte = ParteDi(attiva_);
        const int riga = attiva_->Row();
        const QList<int> colonne = parte >= 0 ? modello_.ColonneModificabili(parte, riga - 1)
                                              : modello_.ColonneArchivioModificabili(riga - 1);
        // -1 when the current column is not editable; Enter then goes straight to the next row.
        const qsizetype posto = colonne.indexOf(attiva_->Col());
        switch (e->key()) {
        case Qt::Key_F2: {
            // F2 switches between the archive and the selected part, keeping the row current in
            // the other grid, or row 1 if it has none.
            GrigliaFlex* altra = attiva_ == FGrid0 ? FGrid1[parte_] : FGrid0;
            ModificaCella(altra, std::max(1, altra->Row()), ColonneAnalisi::Descrizione);
            return true;
        }
        case Qt::Key_F4: return true;
        case Qt::Key_Space:
            if (e->modifiers() & Qt::ControlModifier) {
                // Ctrl+Space goes round the parts 0, 1, 2 and back to 0; a plain space is left to
                // the box as text.
                SelezionaParte((parte_ + 1) % 3);
                return true;
            }
            return false;
        case Qt::Key_Up: ModificaCella(attiva_, std::max(1, riga - 1), attiva_->Col()); return true;
        case Qt::Key_Down: ModificaCella(attiva_, std::min(attiva_->Rows() - 1, riga + 1), attiva_->Col()); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // Steps through the editable columns, then to the start of the next row. On the last
            // cell of the last row the key is consumed and the box stays.
            if (posto >= 0 && posto + 1 < colonne.size())
                ModificaCella(attiva_, riga, colonne.at(posto + 1));
            else if (riga + 1 < attiva_->Rows())
                ModificaCella(attiva_, riga + 1, ColonneAnalisi::Descrizione);
            return true;
        case Qt::Key_Backtab:
            // Going back stops at the row's first editable column and does not climb to the row
            // above.
            if (posto > 0)
                ModificaCella(attiva_, riga, colonne.at(posto - 1));
            return true;
        default: return false;
        }
    }
    if (evento->type() == QEvent::FocusIn) {
        for (CasellaNumero* c : Incidenze) {
            // Queued because the filter runs before the box handles the event, and a mouse click
            // that gives the focus would then place the cursor and drop the selection.
            if (oggetto == c)
                QMetaObject::invokeMethod(c, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        if (oggetto == Incidenze[2])
            cmdLinee->setEnabled(bool(CollegatiAnalisi().LineeGuida));
    }
    // The button takes no focus, so clicking it leaves the safety box focused.
    if (evento->type() == QEvent::FocusOut && oggetto == Incidenze[2])
        cmdLinee->setEnabled(false);
    return QDialog::eventFilter(oggetto, evento);
}

// Gives the unit on a list row to the current row of the active grid, whichever column is being
// edited. Row 0 is the heading and is ignored.
void frmAnalisi::UnitaScelta(int riga)
{
    if (!attiva_ || riga < 1)
        return;
    const QString unita = List1->TextMatrix(riga, 0);
    const int parte = ParteDi(attiva_);
    const int r = attiva_->Row() - 1;
    if (parte >= 0) {
        if (!modello_.ImpostaUnita(parte, r, unita)) {
            Avvisa(this, MessaggiAnalisi::UnitaRiservata);
            return;
        }
        RiempieParte(parte);
    } else if (modello_.ImpostaUnitaArchivio(r, unita)) {
        RiempieArchivio();
    }
    AggiornaComandi();
}
