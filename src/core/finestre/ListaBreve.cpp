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
{
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    altezzaPredefinita_ = fontMetrics().height() + 4;
    righeFisse_ = std::max(righeFisse, 0);
    colonneFisse_ = std::max(colonneFisse, 0);
    InserisceRighe(0, std::max(righe - OffsetRighe(), 0));
    InserisceColonne(0, std::max(colonne - OffsetColonne(), 0));
    riga_ = std::min(righeFisse_, std::max(Rows() - 1, 0));
    colonna_ = std::min(colonneFisse_, std::max(Cols() - 1, 0));
    SincronizzaCorrente();
    AggiornaGeometrie();
}

ListaBreve::~ListaBreve() = default;

QString ListaBreve::NomeFinestra() const
{
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow() || (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow")))
            return w->objectName();
    }
    return QString();
}

ListaBreve::Cella* ListaBreve::CellaDi(int riga, int colonna)
{
    return const_cast<Cella*>(std::as_const(*this).CellaDi(riga, colonna));
}

const ListaBreve::Cella* ListaBreve::CellaDi(int riga, int colonna) const
{
    if (riga < 0 || colonna < 0 || riga >= Rows() || colonna >= Cols())
        return nullptr;
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        return nullptr;
    if (IntestazioneRiga(riga))
        return &intestazioniColonne_[colonna - OffsetColonne()];
    if (IntestazioneColonna(colonna))
        return &intestazioniRighe_[riga - OffsetRighe()];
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
    if (larghezzaTesti_ >= 0 && colonneFisse_ > 0) {
        for (int r = inizio; r < inizio + quante; ++r)
            larghezzaTesti_ = std::max(larghezzaTesti_, MisuraSezione(Qt::Vertical, r).width());
    }
    // Fixed rows beyond the caption row are drawn as captions.
    for (int r = 1; r < righeFisse_ && r < Rows(); ++r) {
        for (int c = OffsetColonne(); c < Cols(); ++c) {
            Cella* cella = CellaDi(r, c);
            if (cella && !cella->sfondo.isValid())
                cella->sfondo = palette().color(QPalette::Button);
        }
    }
    for (Indice* i : {&corrente_, &selezionata_, &premuto_}) {
        if (i->Valido() && i->r >= inizio)
            i->r += quante;
    }
    AggiornaGeometrie();
    viewport()->update();
}

void ListaBreve::RimuoveRighe(int inizio, int quante)
{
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
            selezionata_ = Selezionabile(prossima.r) ? prossima : Indice{};
            CambiaCorrente(prossima);
        }
    }
    // Else the selection model's own rule: the row above the removed ones, else the one below.
    if (corrente_.Valido() && corrente_.r >= inizio && corrente_.r <= fine) {
        if (inizio > 0)
            CambiaCorrente({inizio - 1, corrente_.c});
        else if (fine < righe_ - 1)
            CambiaCorrente({fine + 1, corrente_.c});
        else
            CambiaCorrente({});
    }
    if (corrente_.Valido() && corrente_.r > fine)
        corrente_.r -= quante;
    for (Indice* i : {&selezionata_, &premuto_}) {
        if (i->Valido() && i->r >= inizio)
            *i = i->r > fine ? Indice{i->r - quante, i->c} : Indice{};
    }
    larghezzaTesti_ = -1;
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

void ListaBreve::SetRows(int righe)
{
    const int voluto = std::max(righe - OffsetRighe(), 0);
    if (voluto > righe_)
        InserisceRighe(righe_, voluto - righe_);
    else
        RimuoveRighe(voluto, righe_ - voluto);
    if (riga_ >= Rows()) {
        riga_ = std::max(Rows() - 1, 0);
        SincronizzaCorrente();
    }
}

void ListaBreve::SetCols(int colonne)
{
    const int voluto = std::max(colonne - OffsetColonne(), 0);
    if (voluto > colonne_)
        InserisceColonne(colonne_, voluto - colonne_);
    else
        RimuoveColonne(voluto, colonne_ - voluto);
    if (colonna_ >= Cols()) {
        colonna_ = std::max(Cols() - 1, 0);
        SincronizzaCorrente();
    }
}

void ListaBreve::SetFixedRows(int righe)
{
    righe = std::max(righe, 0);
    const bool prima = righeFisse_ > 0;
    const bool dopo = righe > 0;
    if (prima != dopo) {
        // The contents keep their rows: the caption row moves between header and model.
        QList<Cella> testa;
        for (int c = 0; c < Cols(); ++c)
            testa << (CellaDi(0, c) ? *CellaDi(0, c) : CellaConTesto(c == 0 ? angolo_ : QString()));
        if (dopo) {
            righeFisse_ = righe;
            if (righe_ > 0)
                RimuoveRighe(0, 1);
        } else {
            righeFisse_ = 0;
            InserisceRighe(0, 1);
        }
        for (Cella& c : intestazioniColonne_) {
            if (c.testo.isNull() && righeFisse_ > 0)
                c.testo = QLatin1String("");
        }
        for (int c = 0; c < testa.size(); ++c)
            SetTextMatrix(0, c, testa[c].testo);
    }
    righeFisse_ = righe;
    AggiornaGeometrie();
}

void ListaBreve::SetFixedCols(int colonne)
{
    larghezzaTesti_ = -1;
    colonne = std::max(colonne, 0);
    const bool prima = colonneFisse_ > 0;
    const bool dopo = colonne > 0;
    if (prima != dopo) {
        QStringList testi;
        for (int r = 0; r < Rows(); ++r)
            testi << TextMatrix(r, 0);
        if (dopo) {
            colonneFisse_ = colonne;
            if (colonne_ > 0)
                RimuoveColonne(0, 1);
            for (Cella& c : intestazioniRighe_) {
                if (c.testo.isNull())
                    c.testo = QLatin1String("");
            }
        } else {
            colonneFisse_ = 0;
            InserisceColonne(0, 1);
        }
        for (int r = 0; r < testi.size(); ++r)
            SetTextMatrix(r, 0, testi[r]);
    }
    colonneFisse_ = colonne;
    AggiornaGeometrie();
    if (intestazioneRighe_)
        intestazioneRighe_->setVisible(IntestazioneRigheVisibile());
}

QString ListaBreve::TextMatrix(int riga, int colonna) const
{
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna))
        return angolo_;
    const Cella* c = CellaDi(riga, colonna);
    return c ? c->testo : QString();
}

void ListaBreve::SetTextMatrix(int riga, int colonna, const QString& testo)
{
    if (IntestazioneRiga(riga) && IntestazioneColonna(colonna)) {
        angolo_ = testo;
        return;
    }
    Cella* c = CellaDi(riga, colonna);
    if (!c)
        return;
    const bool fissa = IntestazioneColonna(colonna) && !IntestazioneRiga(riga);
    // The widest caption may be the one changing: then the width is measured anew.
    if (fissa && larghezzaTesti_ >= 0 && MisuraSezione(Qt::Vertical, riga - OffsetRighe()).width() >= larghezzaTesti_)
        larghezzaTesti_ = -1;
    // A cell whose text is set shows it, an empty one included.
    c->testo = testo.isNull() ? QString(QLatin1String("")) : testo;
    if (fissa && larghezzaTesti_ >= 0)
        larghezzaTesti_ = std::max(larghezzaTesti_, MisuraSezione(Qt::Vertical, riga - OffsetRighe()).width());
    if (fissa) {
        if (intestazioneRighe_)
            intestazioneRighe_->update();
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
        larghezzaTesti_ = -1;
        c->conCarattere = true;
        c->grassetto = grassetto;
        viewport()->update();
    }
}

void ListaBreve::SetFocusRect(int valore)
{
    focusRect_ = valore;
    viewport()->update();
}

void ListaBreve::SetHighLight(int valore)
{
    highLight_ = valore;
    viewport()->update();
}

void ListaBreve::SetRedraw(bool attivo)
{
    setUpdatesEnabled(attivo);
    if (attivo)
        viewport()->update();
}

void ListaBreve::AddItem(const QString& testo, int indice)
{
    int r = indice < 0 ? righe_ : indice - OffsetRighe();
    r = std::clamp(r, 0, righe_);
    InserisceRighe(r, 1);
    const int riga = r + OffsetRighe();
    const QStringList parti = testo.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols() && c < parti.size(); ++c)
        SetTextMatrix(riga, c, parti[c]);
}

void ListaBreve::RemoveItem(int indice)
{
    const int r = indice - OffsetRighe();
    if (r < 0 || r >= righe_)
        return;
    RimuoveRighe(r, 1);
    if (riga_ >= Rows()) {
        riga_ = std::max(Rows() - 1, 0);
        SincronizzaCorrente();
    }
}

int ListaBreve::LarghezzaTesto(const QString& testo) const
{
    return fontMetrics().horizontalAdvance(testo);
}

// ---- the current cell

void ListaBreve::SetRow(int riga)
{
    if (riga == riga_)
        return;
    riga_ = riga;
    SincronizzaCorrente();
    emit RowColChange();
}

void ListaBreve::SetCol(int colonna)
{
    if (colonna == colonna_)
        return;
    colonna_ = colonna;
    SincronizzaCorrente();
    emit RowColChange();
}

void ListaBreve::SincronizzaCorrente()
{
    const int r = riga_ - OffsetRighe();
    const int c = colonna_ - OffsetColonne();
    if (!CellaValida(r, c))
        return;
    // Set from the program: selected, and the view does not move (but follows when shown).
    sincronizzando_ = true;
    senzaScorrimento_ = true;
    correnteImpostata_ = true;
    selezionata_ = Selezionabile(r) ? Indice{r, c} : Indice{};
    CambiaCorrente({r, c});
    viewport()->update();
    senzaScorrimento_ = false;
    sincronizzando_ = false;
}

void ListaBreve::CambiaCorrente(Indice nuovo)
{
    if (nuovo == corrente_)
        return;
    corrente_ = nuovo;
    if (nuovo.Valido()) {
        if (isVisible()) {
            if (autoScorrimento_ && !senzaScorrimento_)
                ScorreA(nuovo);
        } else {
            scorriAllaComparsa_ = autoScorrimento_;
        }
    }
    viewport()->update();
    if (sincronizzando_ || !nuovo.Valido())
        return;
    const int riga = nuovo.r + OffsetRighe();
    const int colonna = nuovo.c + OffsetColonne();
    if (riga == riga_ && colonna == colonna_)
        return;
    riga_ = riga;
    colonna_ = colonna;
    emit RowColChange();
}
