// ListaBreve's keys, typed search, mouse and focus: the rules of Qt's single-selection table
// view (which cell becomes current, which is selected, when the view follows), as GrigliaFlex
// inherits them.

#include "core/finestre/ListaBreve.h"
#include "core/finestre/ListaBreveIntestazione.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// The next row (from inizio towards limite) whose cell is shown, or inizio when none is
// before the limit: Qt's own search, with its quirks.
int RigaAttivaListaBreve(const QList<bool>& nascoste, int inizio, int limite, bool crescente)
{
    // Going up, limite itself is not tested: with rows 0 and 1 hidden and limite 2 the search
    // gives back 0, which is hidden.
    int r = inizio;
    if (crescente) {
        if (r < limite) {
            while (nascoste[r]) {
                if (++r == limite)
                    return inizio;
            }
        }
    } else {
        while (r > limite && nascoste[r])
            --r;
    }
    return r;
}

// Unlike the row search, this one stops on limite when the columns before it are hidden: with 0
// and 1 hidden and limite 2 it gives 2.
int ColonnaAttivaListaBreve(const QList<bool>& nascoste, int inizio, int limite, bool crescente)
{
    int c = inizio;
    if (crescente) {
        while (c < limite && nascoste[c])
            ++c;
    } else {
        while (c > limite && nascoste[c])
            --c;
    }
    return c;
}

} // namespace

ListaBreve::Indice ListaBreve::IndiceInPunto(QPoint puntoViewport) const
{
    const int r = RigaInPunto(puntoViewport.y());
    const int c = ColonnaInPunto(puntoViewport.x());
    return r >= 0 && c >= 0 ? Indice{r, c} : Indice{};
}

// Works out where a move would land and changes nothing; the caller sets the current cell and the
// selection. An invalid result means there is no cell to go to, the starting cell that the way is
// blocked.
ListaBreve::Indice ListaBreve::MuoveCursore(Mossa mossa, Qt::KeyboardModifiers tasti)
{
    // basso and destra are the last shown row and column. They bound the searches below, and when
    // either is -1 no cell is shown at all.
    int basso = righe_ - 1;
    while (basso >= 0 && righeNascoste_[basso])
        --basso;
    int destra = colonne_ - 1;
    while (destra >= 0 && colonneNascoste_[destra])
        --destra;
    if (basso == -1 || destra == -1)
        return {};
    // With no current cell any move lands on the first shown one. The loops end at the latest on
    // basso and destra, which are shown.
    if (!corrente_.Valido()) {
        int r = 0;
        int c = 0;
        while (c < destra && colonneNascoste_[c])
            ++c;
        while (righeNascoste_[r] && r < basso)
            ++r;
        return {r, c};
    }
    // A current cell past the last shown row or column counts from that one: with rows 8 and 9 of
    // 10 hidden, row 9 starts as 7.
    int r = std::min(corrente_.r, basso);
    int c = std::min(corrente_.c, destra);
    auto nascostaR = [this](int i) { return i < 0 || i >= righe_ || righeNascoste_[i]; };
    auto nascostaC = [this](int i) { return i < 0 || i >= colonne_ || colonneNascoste_[i]; };
    switch (mossa) {
    // Hidden rows are stepped over: from 5, with 4 and 3 hidden, r goes 4, 3, 2. When it runs out
    // at -1 the starting row is kept.
    case Mossa::Su: {
        const int origine = r;
        while (r >= 0) {
            --r;
            if (r < 0 || !nascostaR(r))
                break;
        }
        if (r < 0)
            r = origine;
        break;
    }
    case Mossa::Giu: {
        const int origine = r;
        while (r <= basso) {
            ++r;
            if (r >= righe_ || !nascostaR(r))
                break;
        }
        if (r > basso)
            r = origine;
        break;
    }
    case Mossa::Sinistra: {
        const int origine = c;
        while (c >= 0) {
            --c;
            if (c < 0 || !nascostaC(c))
                break;
        }
        if (c < 0)
            c = origine;
        break;
    }
    case Mossa::Destra:
    case Mossa::Prossima: {
        // Without Tab moves only Right reaches here; Next is asked with no current cell.
        const int origine = c;
        while (c <= destra) {
            ++c;
            if (c >= colonne_ || !nascostaC(c))
                break;
        }
        if (c > destra)
            c = origine;
        break;
    }
    case Mossa::Inizio:
        c = ColonnaAttivaListaBreve(colonneNascoste_, 0, destra, true);
        if (tasti & Qt::ControlModifier)
            r = RigaAttivaListaBreve(righeNascoste_, 0, basso, true);
        break;
    case Mossa::Fine:
        c = ColonnaAttivaListaBreve(colonneNascoste_, destra, -1, false);
        if (tasti & Qt::ControlModifier)
            r = RigaAttivaListaBreve(righeNascoste_, basso, -1, false);
        break;
    case Mossa::PaginaSu:
    case Mossa::PaginaGiu: {
        // From the current cell's rectangle (less its grid line), one viewport away.
        const bool nascosta = righeNascoste_[corrente_.r] || colonneNascoste_[corrente_.c];
        const int alto = nascosta ? 0 : RigaVista(corrente_.r);
        // A row 20 high at y 100 has its line at 119 and so ends at 118. With a viewport 200 high,
        // page up looks for the row at 118 - 200 = -82, page down at 100 + 200 = 300. A hidden
        // current cell counts as an empty rectangle, 0 to -1.
        const int fondo = nascosta ? -1 : alto + altezze_[corrente_.r] - 2;
        if (mossa == Mossa::PaginaSu) {
            const int nuova = RigaInPunto(fondo - viewport()->height());
            return {RigaAttivaListaBreve(righeNascoste_, nuova == -1 ? 0 : nuova, basso, true), corrente_.c};
        }
        const int nuova = RigaInPunto(alto + viewport()->height());
        return {RigaAttivaListaBreve(righeNascoste_, nuova == -1 ? basso : nuova, -1, false), corrente_.c};
    }
    }
    // The row search can give back a hidden row, and the current cell can itself lie in a hidden
    // column; neither is a place to move to.
    if (!CellaValida(r, c) || righeNascoste_[r] || colonneNascoste_[c])
        return {};
    return {r, c};
}

void ListaBreve::keyPressEvent(QKeyEvent* evento)
{
    scorrimentoRitardato_.stop();
    if (evento == QKeySequence::Copy) {
        if (corrente_.Valido())
            QGuiApplication::clipboard()->setText(celle_[corrente_.r][corrente_.c].testo);
        evento->accept();
    }
    Indice nuovo;
    switch (evento->key()) {
    case Qt::Key_Down: nuovo = MuoveCursore(Mossa::Giu, evento->modifiers()); break;
    case Qt::Key_Up: nuovo = MuoveCursore(Mossa::Su, evento->modifiers()); break;
    case Qt::Key_Left: nuovo = MuoveCursore(Mossa::Sinistra, evento->modifiers()); break;
    case Qt::Key_Right: nuovo = MuoveCursore(Mossa::Destra, evento->modifiers()); break;
    case Qt::Key_Home: nuovo = MuoveCursore(Mossa::Inizio, evento->modifiers()); break;
    case Qt::Key_End: nuovo = MuoveCursore(Mossa::Fine, evento->modifiers()); break;
    case Qt::Key_PageUp: nuovo = MuoveCursore(Mossa::PaginaSu, evento->modifiers()); break;
    case Qt::Key_PageDown: nuovo = MuoveCursore(Mossa::PaginaGiu, evento->modifiers()); break;
    default: break;
    }
    // Only a real move is handled here. A blocked one, such as Down on the last row, goes on to
    // the switch below and is ignored there.
    if (nuovo.Valido() && !(nuovo == corrente_)) {
        // Ctrl on the selected cell deselects it; otherwise it alone is selected.
        if ((evento->modifiers() & Qt::ControlModifier) && selezionata_ == nuovo)
            selezionata_ = {};
        else
            selezionata_ = Selezionabile(nuovo.r) ? nuovo : Indice{};
        CambiaCorrente(nuovo);
        viewport()->update();
        evento->accept();
        return;
    }
    // An ignored key event passes to the parent widget, so Escape, or an arrow at the list's edge,
    // can still be used by the window around it.
    switch (evento->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_F2: evento->ignore(); break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (corrente_.Valido()) {
            if ((evento->modifiers() & Qt::ControlModifier) && selezionata_ == corrente_)
                selezionata_ = {};
            else
                selezionata_ = Selezionabile(corrente_.r) ? corrente_ : Indice{};
            viewport()->update();
        }
        // Space is also a character of the search, so a text of several words can be typed whole.
        if (evento->key() == Qt::Key_Space) {
            CercaDaTastiera(evento->text());
            evento->accept();
        }
        break;
    // Return is left to the parent, where a QDialog can press its default button.
    case Qt::Key_Enter:
    case Qt::Key_Return: evento->ignore(); break;
    default: {
        if (evento == QKeySequence::SelectAll)
            break; // a single selection is never widened
        const bool modificato = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!evento->text().isEmpty() && !modificato) {
            CercaDaTastiera(evento->text());
            evento->accept();
        } else {
            evento->ignore();
        }
        break;
    }
    }
}

// Extends the search typed so far, or begins a new one, and moves the current cell and the
// selection to the first match in the current column. Without a match both stay, but ricerca_
// keeps the text and the next quick key adds to it.
void ListaBreve::CercaDaTastiera(const QString& testo)
{
    if (righe_ == 0 || colonne_ == 0)
        return;
    Indice inizio = corrente_.Valido() ? corrente_ : Indice{0, 0};
    bool saltaRiga = false;
    const bool tempoValido = tempoRicerca_.isValid();
    qint64 trascorso = 0;
    // restart() gives the time since the last key and starts again, so the interval runs between
    // keys and not from the first one.
    if (tempoValido)
        trascorso = tempoRicerca_.restart();
    else
        tempoRicerca_.start();
    if (testo.isEmpty() || !tempoValido || trascorso > QApplication::keyboardInputInterval()) {
        ricerca_ = testo;
        // A new search starts after the current row, so a letter moves on even when that row
        // matches. Typing "r" and then quickly "o" does not skip, and stays on a row "Roma".
        saltaRiga = corrente_.Valido();
    } else {
        ricerca_ += testo;
    }
    // The same key again and again walks the rows that start with it.
    if (ricerca_.size() > 1 && ricerca_.count(ricerca_.back()) == ricerca_.size())
        saltaRiga = true;
    if (saltaRiga)
        inizio.r = inizio.r < righe_ - 1 ? inizio.r + 1 : 0;
    // The first row from there (wrapping) whose text in the column starts with the search.
    for (int giro = 0; giro < 2; ++giro) {
        // With 10 rows and a start at 7 the passes read 7 to 9, then 0 to 6. A current row that
        // was skipped is thus tried last.
        const int da = giro == 0 ? inizio.r : 0;
        const int a = giro == 0 ? righe_ : inizio.r;
        for (int r = da; r < a; ++r) {
            if (celle_[r][inizio.c].testo.startsWith(ricerca_, Qt::CaseInsensitive)) {
                correnteImpostata_ = true;
                selezionata_ = Selezionabile(r) ? Indice{r, inizio.c} : Indice{};
                CambiaCorrente({r, inizio.c});
                viewport()->update();
                return;
            }
        }
    }
}

void ListaBreve::focusInEvent(QFocusEvent* evento)
{
    QAbstractScrollArea::focusInEvent(evento);
    // A list never given a current cell takes its first shown one, unless clicked into.
    if (!correnteImpostata_ && !corrente_.Valido()) {
        // Scrolling is off while the first cell becomes current, so gaining the focus does not
        // move the view. selezionata_ is not set here: the cell is current but not selected.
        const bool prima = autoScorrimento_;
        autoScorrimento_ = false;
        const Indice primo = MuoveCursore(Mossa::Prossima, Qt::NoModifier);
        // With the mouse, the press that follows chooses the cell itself.
        if (primo.Valido() && evento->reason() != Qt::MouseFocusReason)
            CambiaCorrente(primo);
        autoScorrimento_ = prima;
    }
    viewport()->update();
}

void ListaBreve::focusOutEvent(QFocusEvent* evento)
{
    QAbstractScrollArea::focusOutEvent(evento);
    viewport()->update();
}

void ListaBreve::mousePressEvent(QMouseEvent* evento)
{
    scorrimentoRitardato_.stop();
    const QPoint punto = evento->position().toPoint();
    const Indice indice = IndiceInPunto(punto);
    // Read before the selection changes below, because the release must know whether this press
    // did the selecting.
    const bool premutoGiaSelezionato = indice.Valido() && selezionata_ == indice;
    premuto_ = indice;
    // Two cases are left to the release: a cell already selected, which Ctrl may deselect, and a
    // press outside the cells, which can clear the selection.
    nessunaSelezioneAllaPressione_ = premutoGiaSelezionato || !indice.Valido();
    if (indice.Valido()) {
        // The pressed cell becomes current without moving the view, which follows later.
        const bool prima = autoScorrimento_;
        autoScorrimento_ = false;
        CambiaCorrente(indice);
        autoScorrimento_ = prima;
        if (!premutoGiaSelezionato)
            selezionata_ = Selezionabile(indice.r) ? indice : Indice{};
        viewport()->update();
        // The scroll waits until a second click can no longer come, so a double click finds its
        // cell still under the pointer. An interval of 400 ms gives a wait of 500.
        if (autoScorrimento_)
            scorrimentoRitardato_.start(QApplication::doubleClickInterval() + 100, this);
    }
    emit MouseDown(evento->button(), evento->modifiers(), PuntoGriglia(viewport(), punto));
}

void ListaBreve::mouseMoveEvent(QMouseEvent* evento)
{
    emit MouseMove(evento->buttons(), evento->modifiers(), PuntoGriglia(viewport(), evento->position().toPoint()));
}

void ListaBreve::mouseReleaseEvent(QMouseEvent* evento)
{
    const QPoint punto = evento->position().toPoint();
    const Indice indice = IndiceInPunto(punto);
    // Acts only when the press left the selection to it. The cell under the release counts: a drag
    // from a selected cell to another selects that other one, while the current cell stays the one
    // pressed.
    if (nessunaSelezioneAllaPressione_) {
        nessunaSelezioneAllaPressione_ = false;
        if ((evento->modifiers() & Qt::ControlModifier) && indice.Valido() && selezionata_ == indice)
            selezionata_ = {};
        else
            selezionata_ = indice.Valido() && Selezionabile(indice.r) ? indice : Indice{};
        viewport()->update();
    }
    emit MouseUp(evento->button(), evento->modifiers(), PuntoGriglia(viewport(), punto));
}

void ListaBreve::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // Away from the cell pressed, a double click is a press there, as Qt's table takes it.
    const Indice indice = IndiceInPunto(evento->position().toPoint());
    // Qt sends a double click in place of the second press, so without this a quick click on
    // another cell would go unnoticed. The call also makes that cell the new premuto_.
    if (!indice.Valido() || !(premuto_ == indice)) {
        QMouseEvent pressione(QEvent::MouseButtonPress, evento->position(), evento->scenePosition(),
                              evento->globalPosition(), evento->button(), evento->buttons(), evento->modifiers(),
                              evento->source(), evento->pointingDevice());
        mousePressEvent(&pressione);
    }
}

void ListaBreve::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() == scorrimentoRitardato_.timerId()) {
        // The timer repeats until stopped, and one scroll is enough.
        scorrimentoRitardato_.stop();
        if (premuto_.Valido() && premuto_ == corrente_)
            ScorreA(premuto_);
        return;
    }
    QAbstractScrollArea::timerEvent(evento);
}

bool ListaBreve::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::WindowDeactivate) {
        // The cells and the fixed ones are drawn active or not with their window.
        viewport()->update();
        for (QWidget* h : {static_cast<QWidget*>(intestazioneRighe_), static_cast<QWidget*>(intestazioneColonne_)}) {
            if (h)
                h->update();
        }
    }
    if (evento->type() == QEvent::Show) {
        AggiornaGeometrie();
        // The flag serves one showing: it is cleared even when there is no current cell to scroll
        // to. The geometry is brought up to date before the scroll.
        if (scorriAllaComparsa_) {
            scorriAllaComparsa_ = false;
            if (corrente_.Valido() && autoScorrimento_)
                ScorreA(corrente_);
        }
    }
    return QAbstractScrollArea::event(evento);
}

void ListaBreve::changeEvent(QEvent* evento)
{
    QAbstractScrollArea::changeEvent(evento);
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange) {
        // A new font or style makes the old width wrong, and -1 cannot be taken for a real one.
        larghezzaTesti_ = -1;
        AggiornaGeometrie();
    }
}

// Serves both fixed strips, with the axis taken from h.Verso(). The drag is kept in h between
// events: a left press on an edge starts it, moves size the section, a release ends it. The list's
// own mouse signals are sent during a drag too.
void ListaBreve::MouseIntestazione(ListaBreveIntestazione& h, QMouseEvent* evento)
{
    const bool verticale = h.Verso() == Qt::Vertical;
    const QPoint p = evento->position().toPoint();
    const int pos = verticale ? p.y() : p.x();
    auto sezioneAlBordo = [&]() { return BordoSezione(h, pos); };
    const QPoint punto = PuntoGriglia(&h, p);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (evento->button() == Qt::LeftButton && h.sezioneTrascinata < 0) {
            const int s = sezioneAlBordo();
            if (s >= 0) {
                h.sezioneTrascinata = s;
                h.inizioTrascinamento = pos;
                h.misuraIniziale = verticale ? altezze_[s] : larghezze_[s];
            }
        }
        emit MouseDown(evento->button(), evento->modifiers(), punto);
        break;
    case QEvent::MouseMove:
        // A move with no button down means the release was not seen here, so the drag is over.
        if (evento->buttons() == Qt::NoButton)
            h.sezioneTrascinata = -1;
        if (h.sezioneTrascinata >= 0 && pos >= 0) {
            // Measured from where the drag began, not from the last move: 80 wide, pressed at 200
            // and now at 230 gives 110. At 100 it would be -20 and is held at 1.
            const int misura = std::max(1, h.misuraIniziale + pos - h.inizioTrascinamento);
            if (verticale)
                SetRowHeight(h.sezioneTrascinata + OffsetRighe(), misura);
            else
                SetColWidth(h.sezioneTrascinata + OffsetColonne(), misura);
        } else if (h.sezioneTrascinata < 0 && pos >= 0) {
            // WA_SetCursor tells whether the sizing cursor is already set, so it changes only when
            // the pointer comes to an edge or leaves it.
            if (sezioneAlBordo() >= 0) {
                if (!h.testAttribute(Qt::WA_SetCursor))
                    h.setCursor(verticale ? Qt::SplitVCursor : Qt::SplitHCursor);
            } else if (h.testAttribute(Qt::WA_SetCursor)) {
                h.unsetCursor();
            }
        }
        emit MouseMove(evento->buttons(), evento->modifiers(), punto);
        break;
    default:
        h.sezioneTrascinata = -1;
        emit MouseUp(evento->button(), evento->modifiers(), punto);
        break;
    }
}

// Gives the section that a drag at pos would size, or -1 away from the edges. With a grip of 4, a
// section at 100 that is 80 wide gives the one before it from 100 to 103, itself from 177 to 179,
// and -1 between.
int ListaBreve::BordoSezione(const ListaBreveIntestazione& intestazione, int pos) const
{
    const bool verticale = intestazione.Verso() == Qt::Vertical;
    const int s = verticale ? RigaInPunto(pos) : ColonnaInPunto(pos);
    if (s == -1)
        return -1;
    const int inizio = verticale ? RigaVista(s) : ColonnaVista(s);
    const int misura = verticale ? AltezzaRiga(s) : LarghezzaColonna(s);
    const int presa = intestazione.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &intestazione);
    if (pos < inizio + presa) {
        // The edge at a section's top is the end of the shown one before it.
        for (int i = s - 1; i >= 0; --i) {
            if (!(verticale ? righeNascoste_[i] : colonneNascoste_[i]))
                return i;
        }
        return -1;
    }
    return pos > inizio + misura - presa ? s : -1;
}

// Fits a section to what is in view: a row is measured over the columns between the viewport's
// edges, a column over the rows. Cells scrolled out are not measured, so the result depends on the
// scroll position.
void ListaBreve::DoppioClicIntestazione(const ListaBreveIntestazione& intestazione, QMouseEvent* evento)
{
    const bool verticale = intestazione.Verso() == Qt::Vertical;
    const QPoint p = evento->position().toPoint();
    const int s = BordoSezione(intestazione, verticale ? p.y() : p.x());
    if (s < 0)
        return;
    // The tallest (widest) shown cell's wish, one more for the grid line, and the fixed cell's.
    const QStyleOptionViewItem base = OpzioneVista();
    int contenuto = 0;
    if (verticale) {
        const int sinistra = std::max(0, ColonnaInPunto(0));
        int destra = ColonnaInPunto(viewport()->width());
        if (destra == -1)
            destra = colonne_ - 1;
        for (int c = sinistra; c <= destra; ++c) {
            if (colonneNascoste_[c])
                continue;
            // Each cell starts from a fresh copy, since RuoliCella fills the option in and one
            // cell's values must not pass to the next.
            QStyleOptionViewItem opzione = base;
            RuoliCella(opzione, celle_[s][c]);
            contenuto = std::max(contenuto,
                                 style()->sizeFromContents(QStyle::CT_ItemViewItem, &opzione, QSize(), this).height());
        }
        const int fissa = righeNascoste_[s] ? 0 : std::max(1, MisuraSezione(Qt::Vertical, s).height());
        // A wish of 30 gives at least 31; one of 19 beside a fixed cell of 24 gives 24. With no
        // column shown the height is still at least 1.
        SetRowHeight(s + OffsetRighe(), std::max(contenuto + 1, fissa));
    } else {
        const int alto = std::max(0, RigaInPunto(0));
        int basso = RigaInPunto(viewport()->height());
        if (basso == -1)
            basso = righe_ - 1;
        for (int r = alto; r <= basso; ++r) {
            if (righeNascoste_[r])
                continue;
            QStyleOptionViewItem opzione = base;
            RuoliCella(opzione, celle_[r][s]);
            contenuto = std::max(contenuto,
                                 style()->sizeFromContents(QStyle::CT_ItemViewItem, &opzione, QSize(), this).width());
        }
        const int fissa = colonneNascoste_[s] ? 0 : std::max(1, MisuraSezione(Qt::Horizontal, s).width());
        SetColWidth(s + OffsetColonne(), std::max(contenuto + 1, fissa));
    }
}
