/*
 * Lays an edit box over the current cell of a grid and lets the navigation keys typed in it act on
 * the grid. A key press reaches an event filter on the box, becomes a key code and shift state,
 * and goes to GestisceTastiGriglia, which sees the box only through CasellaWidget. The code it
 * hands back decides whether a callback runs or the key stays with the box. Placing the box is
 * guarded by the shared flag EditorAttivo, while repositioning only moves it. The last function
 * fits the grid's height to whole rows and sets up an outside scroll bar.
 */
#include "core/finestre/EditorGriglia.h"

#include "core/Grafica.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/StatoProgramma.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace {

const char* const SinistraRicordata = "velmiranSinistraRicordata";

bool CasellaDiTesto(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w);
}

// The cell's top-left corner in the coordinates of the box's parent.
QPoint AngoloCella(const Griglia& griglia, const QWidget* casella)
{
    // Cell positions are relative to the grid, while the box is moved relative to its own parent,
    // so a GrigliaFlex point goes through global coordinates. For another kind of grid, or a box
    // without a parent, the cell's own coordinates are used unchanged.
    const auto* g = dynamic_cast<const GrigliaFlex*>(&griglia);
    const QPoint cella(griglia.CellLeft(), griglia.CellTop());
    if (!g || !casella->parentWidget())
        return cella;
    return casella->parentWidget()->mapFromGlobal(g->mapToGlobal(cella));
}

// Sets both pairs of palette roles, because text boxes paint with Base and Text while plain
// widgets use Window and WindowText. The rest of the palette is kept.
void ImpostaColori(QWidget* w, const QColor& sfondo, const QColor& testo)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, sfondo);
    p.setColor(QPalette::Window, sfondo);
    p.setColor(QPalette::Text, testo);
    p.setColor(QPalette::WindowText, testo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Child of the box it watches, so it is destroyed with it. The grid may go first: the QPointer
// then reads null and keys pass through untouched.
class FiltroEditor : public QObject {
public:
    FiltroEditor(GrigliaFlex* griglia, QWidget* casella, std::function<void()> mostra, std::function<void()> fine)
        : QObject(casella)
        , griglia_(griglia)
        , mostra_(std::move(mostra))
        , fine_(std::move(fine))
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !griglia_)
            return false;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        int codice = CodiceTasto(tasto->key());
        if (codice == 0)
            return false;
        // The handler rewrites codice, so the key pressed is kept apart for the Tab test at the
        // end.
        const int originale = codice;
        // On return, 0 means the key was used up and the box must be shown again; a negative code
        // means the end was reached and fine runs. A code still positive leaves the key to the
        // box.
        GestisceTastiGriglia(codice, StatoMaiuscole(tasto->modifiers()), *griglia_, static_cast<QWidget*>(oggetto));
        if (codice == 0) {
            if (mostra_)
                mostra_();
            return true;
        }
        if (codice < 0) {
            if (fine_)
                fine_();
            return true;
        }
        // Left to the box; Tab never leaves it for another control.
        return originale == Tasti::Tab;
    }

private:
    QPointer<GrigliaFlex> griglia_;
    std::function<void()> mostra_;
    std::function<void()> fine_;
};

} // namespace

bool CasellaWidget::Locked() const
{
    if (auto* l = qobject_cast<QLineEdit*>(casella_))
        return l->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(casella_))
        return t->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(casella_))
        return t->isReadOnly();
    // Anything that is not a text box, a label or null included, counts as locked.
    return true;
}

void CasellaWidget::ImpostaAspetto(bool bloccata, const Griglia& griglia)
{
    if (auto* l = qobject_cast<QLineEdit*>(casella_)) {
        l->setReadOnly(bloccata);
        l->setFrame(!bloccata);
    } else if (auto* t = qobject_cast<QTextEdit*>(casella_)) {
        t->setReadOnly(bloccata);
        t->setFrameShape(bloccata ? QFrame::NoFrame : QFrame::StyledPanel);
    } else if (auto* semplice = qobject_cast<QPlainTextEdit*>(casella_)) {
        semplice->setReadOnly(bloccata);
        semplice->setFrameShape(bloccata ? QFrame::NoFrame : QFrame::StyledPanel);
    } else {
        // Labels and other widgets keep their own look: the colours and cursor below are for text
        // boxes only.
        return;
    }
    if (bloccata) {
        ImpostaColori(casella_, griglia.BackColorSel(), griglia.ForeColorSel());
        casella_->setCursor(Qt::ArrowCursor);
    } else {
        ImpostaColori(casella_, ColoreQB(14), ColoreQB(0));
        casella_->setCursor(Qt::IBeamCursor);
    }
}

QString CasellaWidget::Testo() const
{
    if (auto* l = qobject_cast<QLineEdit*>(casella_))
        return l->text();
    if (auto* t = qobject_cast<QTextEdit*>(casella_))
        return t->toPlainText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(casella_))
        return t->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(casella_))
        return l->text();
    return QString();
}

int CasellaWidget::SelStart() const
{
    // QLineEdit gives -1 as selection start when nothing is selected, so the caret stands in. The
    // text cursors below already return the caret in that case.
    if (auto* l = qobject_cast<QLineEdit*>(casella_))
        return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    if (auto* t = qobject_cast<QTextEdit*>(casella_))
        return t->textCursor().selectionStart();
    if (auto* t = qobject_cast<QPlainTextEdit*>(casella_))
        return t->textCursor().selectionStart();
    return 0;
}

void MostraEditor(GrigliaFlex& griglia, QWidget* casella, bool selezionaTutto, bool prendeFuoco, bool visibile,
                  bool altezzaPiena)
{
    if (!casella || griglia.FocusRect() > 0 || griglia.HighLight() > 0)
        return;
    // Showing, filling or focusing the box can run handlers that call back here; the flag turns
    // such nested calls away. Every exit after it is set must clear it, or no editor could be
    // placed again.
    if (EditorAttivo)
        return;
    EditorAttivo = true;
    griglia.ImpostaCasellaModifica(casella);
    const QPoint angolo = AngoloCella(griglia, casella);
    int sinistra = angolo.x();
    if (qobject_cast<QLabel*>(casella)) {
        casella->move(sinistra, casella->y());
        EditorAttivo = false;
        return;
    }
    // A row of zero height has no room for the box, so it is parked out of view but still filled
    // and given the focus as usual.
    if (griglia.RowHeight(griglia.Row()) == 0)
        sinistra = SinistraParcheggio;
    const int larghezza = griglia.CellWidth();
    const int altezza = altezzaPiena ? griglia.CellHeight() : casella->height();
    // Centres the box on the cell: with a cell top of 100, a cell height of 24 and a box height of
    // 20, it lands at 102. At full height the offset is 0.
    const int cima = angolo.y() + (griglia.CellHeight() - altezza) / 2;
    casella->setGeometry(sinistra, cima, larghezza, altezza);
    casella->setVisible(visibile);
    if (CasellaDiTesto(casella)) {
        // Over a fixed row the box is hidden whatever visibile says, so this must come after
        // setVisible.
        if (griglia.Row() < griglia.FixedRows())
            casella->hide();
        const QString testo = griglia.Text();
        if (auto* l = qobject_cast<QLineEdit*>(casella)) {
            l->setText(testo);
            // setText leaves the caret at the end; it goes back to the start before any selection
            // is made.
            l->setCursorPosition(0);
            if (selezionaTutto)
                l->selectAll();
        } else if (auto* t = qobject_cast<QTextEdit*>(casella)) {
            t->setPlainText(testo);
            if (selezionaTutto)
                t->selectAll();
        } else if (auto* semplice = qobject_cast<QPlainTextEdit*>(casella)) {
            semplice->setPlainText(testo);
            if (selezionaTutto)
                semplice->selectAll();
        }
        if (prendeFuoco)
            casella->setFocus();
    }
    casella->raise();
    EditorAttivo = false;
}

void RiposizionaEditor(Griglia& griglia, QWidget* casella)
{
    if (!casella)
        return;
    const QPoint angolo = AngoloCella(griglia, casella);
    if (!griglia.RowIsVisible(griglia.Row()) || !griglia.ColIsVisible(griglia.Col())) {
        // Remembers the left edge only when the box is not parked yet. A box at 120 stores 120 and
        // moves away; further calls while the cell is out of view leave that 120 alone.
        if (casella->x() > SinistraParcheggio)
            casella->setProperty(SinistraRicordata, casella->x());
        casella->move(SinistraParcheggio, casella->y());
        return;
    }
    // Back on its cell, which a horizontal scroll may have moved.
    const int cima = angolo.y() + (griglia.CellHeight() - casella->height()) / 2;
    if (qobject_cast<QLabel*>(casella))
        casella->move(angolo.x(), casella->y());
    else
        casella->move(angolo.x(), cima);
}

void AvviaModifica(int& modo, QString& testo, Griglia& griglia, QWidget* casella, int riga, int colonna)
{
    if (!casella) {
        // The cast picks the overload taking a CasellaGriglia; a bare nullptr would fit both
        // pointer types.
        AvviaModifica(modo, testo, griglia, static_cast<CasellaGriglia*>(nullptr), riga, colonna);
        return;
    }
    CasellaWidget c(casella);
    AvviaModifica(modo, testo, griglia, &c, riga, colonna);
}

// keyCode is changed in place and carries the outcome back to the caller. With a null box the
// wrapper answers locked, empty text and position 0.
void GestisceTastiGriglia(int& keyCode, int shift, Griglia& griglia, QWidget* casella)
{
    CasellaWidget c(casella);
    GestisceTastiGriglia(keyCode, shift, griglia, c);
}

int CodiceTasto(int tastoQt)
{
    switch (tastoQt) {
    case Qt::Key_Tab:
    // Backtab shares Tab's code; the direction is left to the shift state.
    case Qt::Key_Backtab: return Tasti::Tab;
    case Qt::Key_PageUp: return Tasti::PagSu;
    case Qt::Key_PageDown: return Tasti::PagGiu;
    case Qt::Key_End: return Tasti::Fine;
    case Qt::Key_Left: return Tasti::Sinistra;
    case Qt::Key_Up: return Tasti::Su;
    case Qt::Key_Right: return Tasti::Destra;
    case Qt::Key_Down: return Tasti::Giu;
    default: return 0;
    }
}

int StatoMaiuscole(Qt::KeyboardModifiers tasti)
{
    int stato = 0;
    if (tasti & Qt::ShiftModifier)
        stato |= Tasti::Maiuscolo;
    if (tasti & Qt::ControlModifier)
        stato |= Tasti::Controllo;
    return stato;
}

// The box must not be null and takes ownership of the filter. Call it once per box, since each
// call installs one more filter.
void CollegaEditorGriglia(GrigliaFlex* griglia, QWidget* casella, std::function<void()> mostra,
                          std::function<void()> fine)
{
    casella->installEventFilter(new FiltroEditor(griglia, casella, std::move(mostra), std::move(fine)));
}

void AdattaAltezzaGriglia(int& ultimaRiga, Griglia& g, QScrollBar* barra, int& primaRiga)
{
    if (g.Rows() == 0)
        return;
    // Written back to the caller, so later calls start from the same row.
    if (primaRiga == -1)
        primaRiga = g.FixedRows();
    ultimaRiga = 0;
    g.SetTopRow(primaRiga);
    for (int r = primaRiga; r < g.Rows(); ++r) {
        // Finds the first row out of view, passing over rows of zero height, which are hidden
        // rather than scrolled out. If none is found, ultimaRiga stays 0, meaning that the rows
        // reach the end.
        if (!g.RowIsVisible(r) && g.RowHeight(r) > 0) {
            ultimaRiga = r;
            break;
        }
    }
    // The previous redraw state is restored at the end, so a caller that had turned drawing off
    // keeps it off.
    const bool ridisegna = g.Redraw();
    g.SetRedraw(false);
    bool abilitata = ultimaRiga > 0;
    if (ultimaRiga == 0)
        ultimaRiga = g.Rows() - 1;
    if (ultimaRiga > 0) {
        // CellTop and CellHeight speak of the current row, so the row is selected before its
        // bottom edge is measured.
        g.SetRow(ultimaRiga);
        int fondo = g.CellTop() + g.CellHeight();
        // A row that crosses the bottom edge is given up for the one above, and the bar is enabled
        // because something is now left out. If row 12 ends below the grid, ultimaRiga becomes 11.
        if (fondo > g.Height()) {
            ultimaRiga -= 1;
            g.SetRow(ultimaRiga);
            fondo = g.CellTop() + g.CellHeight();
            abilitata = true;
        }
        g.SetHeight(fondo + TwipsInPixel(50));
        if (barra) {
            barra->setEnabled(abilitata);
            barra->setVisible(abilitata);
            // Uses the grid's height as just set, so it must follow SetHeight.
            barra->setFixedHeight(std::max(g.Height() - TwipsInPixel(30), 0));
            barra->setMinimum(primaRiga);
            // With 30 rows, primaRiga 1 and ultimaRiga 11, the maximum is 21 and the page step 9.
            // The range is set before the value, which the bar would otherwise clamp to its old
            // limits.
            barra->setMaximum(g.Rows() + primaRiga - ultimaRiga + 1);
            if (abilitata)
                barra->setPageStep(ultimaRiga - primaRiga - 1);
            barra->setValue(primaRiga);
        }
    } else if (barra) {
        barra->setEnabled(abilitata);
    }
    g.SetRedraw(ridisegna);
}
