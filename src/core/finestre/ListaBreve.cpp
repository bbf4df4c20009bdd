/*
 * Stores the cells of a grid in lists kept in step with its sizes, hidden flags and captions, and
 * moves the current, selected and pressed cells as rows and columns come and go. Callers speak in
 * grid positions, which count the headers; the lists are indexed by model positions, and CellaDi
 * turns one into the other. Inserting or removing changes the lists and the count together, then
 * recomputes the geometry. A new current cell passes through CambiaCorrente, which scrolls and
 * notifies; a cell whose number merely shifts is adjusted without notice.
 */
#include "core/finestre/ListaBreve.h"

#include "core/finestre/ListaBreveIntestazione.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

ListaBreve::ListaBreve(int righe, int colonne, int righeFisse, int colonneFisse, QWidget* genitore)
    : QAbstractScrollArea(genitore)
    , GrigliaVisibile(*this, righeFisse, colonneFisse)
{
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    altezzaPredefinita_ = fontMetrics().height() + 4;
    // The counts received include the headers: 5 rows with a caption row make 4 model rows. Rows
    // come first, still without cells, and InserisceColonne then fills each of them.
    InserisceRighe(0, std::max(righe - OffsetRighe(), 0));
    InserisceColonne(0, std::max(colonne - OffsetColonne(), 0));
    // Needs the rows and columns to be in place, since it picks a cell among them.
    ImpostaPrimaCorrente();
    AggiornaGeometrie();
}

ListaBreve::~ListaBreve() = default;

ListaBreve::Cella* ListaBreve::CellaDi(int riga, int colonna)
{
    return const_cast<Cella*>(std::as_const(*this).CellaDi(riga, colonna));
}

const ListaBreve::Cella* ListaBreve::CellaDi(int riga, int colonna) const
{
    if (riga < 0 || colonna < 0 || riga >= Rows() || colonna >= Cols())
        return nullptr;
    // The corner belongs to neither header list, so it has no cell.
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        return nullptr;
    if (IntestazioneRiga(riga))
        return &intestazioniColonne_[colonna - OffsetColonne()];
    if (IntestazioneColonna(colonna))
        return &intestazioniRighe_[riga - OffsetRighe()];
    // With a caption row and a fixed column, grid cell (3, 2) is model cell (2, 1). The pointer
    // holds only until rows or columns are next inserted or removed.
    return &celle_[riga - OffsetRighe()][colonna - OffsetColonne()];
}

// ---- rows and columns of the model

void ListaBreve::InserisceRighe(int inizio, int quante)
{
    if (quante <= 0)
        return;
    const QList<Cella> vuota(colonne_);
    for (int i = 0; i < quante; ++i) {
        celle_.insert(inizio, vuota);
        // A header item with an empty text, as GrigliaFlex gives every row: never a number.
        intestazioniRighe_.insert(inizio, CellaConTesto(colonneFisse_ > 0 ? QString(QLatin1String("")) : QString()));
        altezze_.insert(inizio, altezzaPredefinita_);
        righeNascoste_.insert(inizio, false);
    }
    righe_ += quante;
    // A negative width means not measured. New rows can only widen a known one, so measuring them
    // alone is enough.
    if (larghezzaTesti_ >= 0 && colonneFisse_ > 0) {
        for (int r = inizio; r < inizio + quante; ++r)
            larghezzaTesti_ = std::max(larghezzaTesti_, MisuraSezione(Qt::Vertical, r).width());
    }
    // Fixed rows beyond the caption row are drawn as captions.
    for (int r = 1; r < righeFisse_ && r < Rows(); ++r) {
        // With righeFisse_ at 3 this covers grid rows 1 and 2, which are model rows 0 and 1. A
        // background already set is kept.
        for (int c = OffsetColonne(); c < Cols(); ++c) {
            Cella* cella = CellaDi(r, c);
            if (cella && !cella->sfondo.isValid())
                cella->sfondo = palette().color(QPalette::Button);
        }
    }
    // Rows from inizio on move down: two rows inserted at 3 turn index 3 into 5 and leave 2 alone.
    // The current cell is still the same one, so SegueCorrente is not called.
    for (Indice* i : {&corrente_, &selezionata_, &premuto_}) {
        if (i->Valido() && i->r >= inizio)
            i->r += quante;
    }
    AggiornaGeometrie();
    viewport()->update();
}

void ListaBreve::RimuoveRighe(int inizio, int quante)
{
    // Cut to the rows that exist from inizio on; nothing left means nothing to do.
    quante = std::min(quante, righe_ - inizio);
    if (quante <= 0)
        return;
    const int fine = inizio + quante - 1;
    // A single-selection view moves the current cell out of the rows going away first, to the
    // next shown row below them, else the one above, and selects it; the rows are still there,
    // so a grid following it takes that row's number.
    if (corrente_.Valido() && corrente_.r >= inizio && corrente_.r <= fine && righe_ > quante) {
        const int c = corrente_.c;
        Indice prossima;
        bool trovata = false;
        // If every row below is hidden, prossima is left on the last of them. The search above
        // then replaces it, ending on row 0 if none is shown there either; with no row above, the
        // hidden one below stands.
        for (int r = fine + 1; r < righe_ && !trovata; ++r) {
            prossima = {r, c};
            trovata = !righeNascoste_[r] && !colonneNascoste_[c];
        }
        if (!trovata) {
            for (int r = inizio - 1; r >= 0; --r) {
                prossima = {r, c};
                if (!righeNascoste_[r] && !colonneNascoste_[c])
                    break;
            }
        }
        if (prossima.Valido()) {
            correnteImpostata_ = true;
            // Set before CambiaCorrente, so whatever reacts to the change finds the selection
            // already moved.
            selezionata_ = Selezionabile(prossima.r) ? prossima : Indice{};
            CambiaCorrente(prossima);
        }
    }
    // Else the selection model's own rule: the row above the removed ones, else the one below.
    if (corrente_.Valido() && corrente_.r >= inizio && corrente_.r <= fine) {
        // Reached when all the rows go, as otherwise the step above has moved the current cell
        // out. Then inizio is 0 and fine the last row, so no cell stays current.
        if (inizio > 0)
            CambiaCorrente({inizio - 1, corrente_.c});
        else if (fine < righe_ - 1)
            CambiaCorrente({fine + 1, corrente_.c});
        else
            CambiaCorrente({});
    }
    // Removing rows 1 and 2 with row 2 current first announces row 3, then turns it into 1 here,
    // its number once the rows are gone.
    if (corrente_.Valido() && corrente_.r > fine)
        corrente_.r -= quante;
    // A cell below the removed rows moves up with its row, one among them is forgotten, one above
    // stays.
    for (Indice* i : {&selezionata_, &premuto_}) {
        if (i->Valido() && i->r >= inizio)
            *i = i->r > fine ? Indice{i->r - quante, i->c} : Indice{};
    }
    // The widest caption may be among the removed rows, so unlike on insertion the width cannot be
    // carried over.
    larghezzaTesti_ = -1;
    // The lists shrink only now, because the search above reads the hidden flags by the old
    // numbers.
    celle_.remove(inizio, quante);
    intestazioniRighe_.remove(inizio, quante);
    altezze_.remove(inizio, quante);
    righeNascoste_.remove(inizio, quante);
    righe_ -= quante;
    AggiornaGeometrie();
    viewport()->update();
}

void ListaBreve::InserisceColonne(int inizio, int quante)
{
    if (quante <= 0)
        return;
    for (QList<Cella>& riga : celle_)
        riga.insert(inizio, quante, Cella{});
    for (int i = 0; i < quante; ++i) {
        intestazioniColonne_.insert(inizio, CellaConTesto(righeFisse_ > 0 ? QString(QLatin1String("")) : QString()));
        larghezze_.insert(inizio, LarghezzaColonnaPredefinita);
        colonneNascoste_.insert(inizio, false);
    }
    colonne_ += quante;
    // Same shift as for rows: cells from inizio on follow their column to the right.
    for (Indice* i : {&corrente_, &selezionata_, &premuto_}) {
        if (i->Valido() && i->c >= inizio)
            i->c += quante;
    }
    AggiornaGeometrie();
    viewport()->update();
}

void ListaBreve::RimuoveColonne(int inizio, int quante)
{
    quante = std::min(quante, colonne_ - inizio);
    if (quante <= 0)
        return;
    const int fine = inizio + quante - 1;
    for (Indice* i : {&selezionata_, &premuto_}) {
        if (i->Valido() && i->c >= inizio)
            *i = i->c > fine ? Indice{i->r, i->c - quante} : Indice{};
    }
    // Simpler than for rows: the column to the left, else the one to the right, hidden or not.
    // Removing column 0 while it is current announces column 1, which the shift below makes 0
    // again.
    if (corrente_.Valido() && corrente_.c >= inizio && corrente_.c <= fine) {
        if (inizio > 0)
            CambiaCorrente({corrente_.r, inizio - 1});
        else if (fine < colonne_ - 1)
            CambiaCorrente({corrente_.r, fine + 1});
        else
            CambiaCorrente({});
    }
    if (corrente_.Valido() && corrente_.c > fine)
        corrente_.c -= quante;
    for (QList<Cella>& riga : celle_)
        riga.remove(inizio, quante);
    intestazioniColonne_.remove(inizio, quante);
    larghezze_.remove(inizio, quante);
    colonneNascoste_.remove(inizio, quante);
    colonne_ -= quante;
    AggiornaGeometrie();
    viewport()->update();
}

void ListaBreve::ImpostaRigheModello(int righe)
{
    // Growth and shrinking both happen at the end: from 5 rows to 3, rows 3 and 4 go. An equal
    // count reaches RimuoveRighe with 0 and changes nothing.
    if (righe > righe_)
        InserisceRighe(righe_, righe - righe_);
    else
        RimuoveRighe(righe, righe_ - righe);
}

void ListaBreve::ImpostaColonneModello(int colonne)
{
    if (colonne > colonne_)
        InserisceColonne(colonne_, colonne - colonne_);
    else
        RimuoveColonne(colonne, colonne_ - colonne);
}

void ListaBreve::SpostaIntestazione(Qt::Orientation verso, bool inIntestazione)
{
    const bool righe = verso == Qt::Horizontal;
    // A blank model row or column takes the place the header gave up, so the grid's total holds: a
    // caption row over 4 rows becomes 5 model rows.
    if (!inIntestazione) {
        if (righe)
            InserisceRighe(0, 1);
        else
            InserisceColonne(0, 1);
        return;
    }
    // The opposite trade: one model row less for the new caption row. With no model rows there is
    // nothing to give up.
    if (righe && righe_ > 0)
        RimuoveRighe(0, 1);
    else if (!righe && colonne_ > 0)
        RimuoveColonne(0, 1);
    // The header's cells show their text, an empty one included, as a GrigliaFlex's header items.
    for (Cella& c : righe ? intestazioniColonne_ : intestazioniRighe_) {
        if (c.testo.isNull())
            c.testo = QLatin1String("");
    }
}

void ListaBreve::SetFixedCols(int colonne)
{
    // Another number of fixed columns can change which captions count, so their width is measured
    // anew.
    larghezzaTesti_ = -1;
    GrigliaVisibile::SetFixedCols(colonne);
    // Asked after the base call, when the new count is in place. The header widget may not exist,
    // hence the check.
    if (intestazioneRighe_)
        intestazioneRighe_->setVisible(IntestazioneRigheVisibile());
}

QString ListaBreve::TestoCella(int riga, int colonna) const
{
    const Cella* c = CellaDi(riga, colonna);
    // A position without a cell, the corner included, gives a null text.
    return c ? c->testo : QString();
}

void ListaBreve::ImpostaTestoCella(int riga, int colonna, const QString& testo)
{
    Cella* c = CellaDi(riga, colonna);
    if (!c)
        return;
    // True for the fixed column's captions, the only texts that affect larghezzaTesti_. The old
    // text has to be measured before it is replaced.
    const bool fissa = IntestazioneColonna(colonna) && !IntestazioneRiga(riga);
    // The widest caption may be the one changing: then the width is measured anew.
    if (fissa && larghezzaTesti_ >= 0 && MisuraSezione(Qt::Vertical, riga - OffsetRighe()).width() >= larghezzaTesti_)
        larghezzaTesti_ = -1;
    // A cell whose text is set shows it, an empty one included.
    c->testo = testo.isNull() ? QString(QLatin1String("")) : testo;
    // A width still known here belongs to another caption, so only a wider text matters: with 80
    // kept, a caption going from 50 to 90 makes it 90, one going to 60 leaves it.
    if (fissa && larghezzaTesti_ >= 0)
        larghezzaTesti_ = std::max(larghezzaTesti_, MisuraSezione(Qt::Vertical, riga - OffsetRighe()).width());
    if (fissa) {
        if (intestazioneRighe_)
            intestazioneRighe_->update();
        // A caption of the fixed column can change the header's width and so the viewport's place;
        // a caption row text needs only a repaint.
        AggiornaGeometrie();
    } else if (IntestazioneRiga(riga)) {
        if (intestazioneColonne_)
            intestazioneColonne_->update();
    } else {
        viewport()->update();
    }
}

QColor ListaBreve::CellBackColor(int riga, int colonna) const
{
    const Cella* c = CellaDi(riga, colonna);
    return c ? c->sfondo : QColor();
}

void ListaBreve::SetCellBackColor(int riga, int colonna, const QColor& colore)
{
    if (Cella* c = CellaDi(riga, colonna)) {
        // An invalid colour leaves the cell without a background of its own, which InserisceRighe
        // may then fill in for a fixed row.
        c->sfondo = colore;
        update();
        viewport()->update();
    }
}

QColor ListaBreve::CellForeColor(int riga, int colonna) const
{
    const Cella* c = CellaDi(riga, colonna);
    return c ? c->primoPiano : QColor();
}

void ListaBreve::SetCellForeColor(int riga, int colonna, const QColor& colore)
{
    if (Cella* c = CellaDi(riga, colonna)) {
        c->primoPiano = colore;
        viewport()->update();
    }
}

bool ListaBreve::CellFontBold(int riga, int colonna) const
{
    const Cella* c = CellaDi(riga, colonna);
    return c && c->grassetto;
}

void ListaBreve::SetCellFontBold(int riga, int colonna, bool grassetto)
{
    if (Cella* c = CellaDi(riga, colonna)) {
        // Bold text can be wider, so the width is forgotten whichever cell changes.
        larghezzaTesti_ = -1;
        // Set even when grassetto is false, so a cell made plain on purpose differs from one never
        // touched.
        c->conCarattere = true;
        c->grassetto = grassetto;
        viewport()->update();
    }
}

// ---- the current cell

void ListaBreve::ImpostaCorrenteModello(int r, int c)
{
    // Set from the program: selected, and the view does not move (but follows when shown).
    correnteImpostata_ = true;
    selezionata_ = Selezionabile(r) ? Indice{r, c} : Indice{};
    CambiaCorrente({r, c});
    // CambiaCorrente returns at once when the cell is already current, yet the selection may have
    // changed, so the repaint is asked for here too.
    viewport()->update();
}

void ListaBreve::CambiaCorrente(Indice nuovo)
{
    // Setting the same cell again neither scrolls nor notifies.
    if (nuovo == corrente_)
        return;
    // Stored before scrolling and notifying, so code called from there already reads the new cell.
    corrente_ = nuovo;
    if (nuovo.Valido()) {
        if (isVisible()) {
            if (autoScorrimento_ && !senzaScorrimento_)
                ScorreA(nuovo);
        } else {
            // A hidden list does not scroll now; the wish is noted for when it appears.
            scorriAllaComparsa_ = autoScorrimento_;
        }
    }
    viewport()->update();
    // Called last, and also when no cell is current any more, so that Row and Col can follow that
    // too.
    SegueCorrente(nuovo.r, nuovo.c);
}
