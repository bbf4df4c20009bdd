/*
 * Keeps a grid's cells, row heights and column widths in memory, and works out positions and
 * visibility as if it were drawn. The cell rows and altezze_ run in parallel, as do the columns
 * and larghezze_, so whatever adds or removes a row or column must change both. InizioRiga and
 * InizioColonna turn sizes into pixel offsets for the visibility and cell position methods, while
 * RowAt and ColAt walk the same sizes the other way. ScorreGrigliaConRotellina uses just the
 * Griglia interface, so it serves other grids too.
 */
#include "core/Griglia.h"

#include <algorithm>

GrigliaMemoria::GrigliaMemoria(int righe, int colonne, int righeFisse, int colonneFisse)
    : Griglia(righeFisse, colonneFisse)
{
    // Columns come first, so that SetRows creates its rows at full width.
    SetCols(colonne);
    SetRows(righe);
    riga_ = righeFisse;
    colonna_ = colonneFisse;
    rigaInCima_ = righeFisse;
}

void GrigliaMemoria::ImpostaNome(const QString& nome, const QString& finestra)
{
    nome_ = nome;
    finestra_ = finestra;
}

void GrigliaMemoria::SetRows(int righe)
{
    righe = std::max(righe, 0);
    while (celle_.size() > righe) {
        celle_.removeLast();
        // Heights shrink and grow in step with the rows; surviving rows keep theirs.
        altezze_.removeLast();
    }
    while (celle_.size() < righe) {
        celle_.append(QList<Cella>(colonne_));
        altezze_.append(AltezzaRigaPredefinita);
    }
    // The current row falls back to the last one left, or to 0 in an empty grid.
    riga_ = std::min(riga_, std::max(righe - 1, 0));
}

void GrigliaMemoria::SetCols(int colonne)
{
    colonne_ = std::max(colonne, 0);
    // Cells gained here start with no text and invalid colours; cells cut off lose their content
    // for good.
    for (auto& riga : celle_)
        riga.resize(colonne_);
    while (larghezze_.size() > colonne_)
        larghezze_.removeLast();
    while (larghezze_.size() < colonne_)
        larghezze_.append(LarghezzaColonnaPredefinita);
    colonna_ = std::min(colonna_, std::max(colonne_ - 1, 0));
}

void GrigliaMemoria::SetTopRow(int riga)
{
    // The upper bound is never below the lower, as std::clamp requires. With 10 rows and 1 fixed,
    // 0 becomes 1 and 50 becomes 9; with no scrolled rows the result is righeFisse_.
    rigaInCima_ = std::clamp(riga, righeFisse_, std::max(righeFisse_, Rows() - 1));
}

bool GrigliaMemoria::Valida(int riga, int colonna) const
{
    // The cell accessors pass through this test: outside the grid a read gives an empty value and
    // a write does nothing.
    return riga >= 0 && riga < Rows() && colonna >= 0 && colonna < colonne_;
}

QString GrigliaMemoria::TextMatrix(int riga, int colonna) const
{
    return Valida(riga, colonna) ? celle_[riga][colonna].testo : QString();
}

void GrigliaMemoria::SetTextMatrix(int riga, int colonna, const QString& testo)
{
    if (Valida(riga, colonna))
        celle_[riga][colonna].testo = testo;
}

int GrigliaMemoria::RowHeight(int riga) const
{
    return riga >= 0 && riga < altezze_.size() ? altezze_[riga] : 0;
}

void GrigliaMemoria::SetRowHeight(int riga, int altezza)
{
    // A negative height becomes 0, which hides the row.
    if (riga >= 0 && riga < altezze_.size())
        altezze_[riga] = std::max(altezza, 0);
}

int GrigliaMemoria::ColWidth(int colonna) const
{
    return colonna >= 0 && colonna < larghezze_.size() ? larghezze_[colonna] : 0;
}

void GrigliaMemoria::SetColWidth(int colonna, int larghezza)
{
    if (colonna >= 0 && colonna < larghezze_.size())
        larghezze_[colonna] = std::max(larghezza, 0);
}

int GrigliaMemoria::InizioRiga(int riga) const
{
    int y = 0;
    for (int r = 0; r < std::min(righeFisse_, Rows()); ++r)
        y += altezze_[r];
    // Fixed rows do not scroll, so they are measured from the top of the grid whatever rigaInCima_
    // is.
    if (riga < righeFisse_) {
        y = 0;
        for (int r = 0; r < riga; ++r)
            y += altezze_[r];
        return y;
    }
    if (riga >= rigaInCima_) {
        for (int r = rigaInCima_; r < riga; ++r)
            y += altezze_[r];
    } else {
        // Rows scrolled off get offsets counted back from the end of the fixed rows. With 16-pixel
        // rows, 1 fixed and row 3 on top, row 3 starts at 16, row 2 at 0 and row 1 at -16.
        for (int r = riga; r < rigaInCima_; ++r)
            y -= altezze_[r];
    }
    return y;
}

int GrigliaMemoria::InizioColonna(int colonna) const
{
    int x = 0;
    // Columns have no scroll position, so the offset is the plain sum of the widths before it.
    for (int c = 0; c < colonna && c < larghezze_.size(); ++c)
        x += larghezze_[c];
    return x;
}

bool GrigliaMemoria::RowIsVisible(int riga) const
{
    if (riga < 0 || riga >= Rows() || altezze_[riga] == 0)
        return false;
    // Needed apart from the test below: a row scrolled off has a small or negative offset, which
    // would pass as inside the area.
    if (riga >= righeFisse_ && riga < rigaInCima_)
        return false;
    // A row cut by the lower edge counts as visible: in a height of 200, one starting at 192 does
    // and one at 208 does not.
    return InizioRiga(riga) < altezza_;
}

bool GrigliaMemoria::ColIsVisible(int colonna) const
{
    if (colonna < 0 || colonna >= colonne_ || larghezze_[colonna] == 0)
        return false;
    return InizioColonna(colonna) < larghezza_;
}

int GrigliaMemoria::CellLeft() const
{
    return InizioColonna(colonna_);
}

int GrigliaMemoria::CellTop() const
{
    return InizioRiga(riga_);
}

int GrigliaMemoria::RowAt(int y) const
{
    if (Rows() == 0)
        return -1;
    if (y < 0)
        return 0;
    int inizio = 0;
    for (int r = 0; r < std::min(righeFisse_, Rows()); ++r) {
        // A hidden row cannot match, since it adds nothing to inizio and y has already reached
        // that.
        if (y < inizio + altezze_[r])
            return r;
        inizio += altezze_[r];
    }
    // Scrolled rows begin at the top row, right under the fixed ones: with 16-pixel rows, 1 fixed
    // and row 3 on top, y = 20 gives row 3.
    for (int r = rigaInCima_; r < Rows(); ++r) {
        if (y < inizio + altezze_[r])
            return r;
        inizio += altezze_[r];
    }
    return Rows() - 1;
}

int GrigliaMemoria::ColAt(int x) const
{
    if (colonne_ == 0)
        return -1;
    if (x < 0)
        return 0;
    int inizio = 0;
    for (int c = 0; c < colonne_; ++c) {
        if (x < inizio + larghezze_[c])
            return c;
        inizio += larghezze_[c];
    }
    return colonne_ - 1;
}

QColor GrigliaMemoria::CellBackColor(int riga, int colonna) const
{
    return Valida(riga, colonna) ? celle_[riga][colonna].sfondo : QColor();
}

void GrigliaMemoria::SetCellBackColor(int riga, int colonna, const QColor& colore)
{
    if (Valida(riga, colonna))
        celle_[riga][colonna].sfondo = colore;
}

QColor GrigliaMemoria::CellForeColor(int riga, int colonna) const
{
    return Valida(riga, colonna) ? celle_[riga][colonna].primoPiano : QColor();
}

void GrigliaMemoria::SetCellForeColor(int riga, int colonna, const QColor& colore)
{
    if (Valida(riga, colonna))
        celle_[riga][colonna].primoPiano = colore;
}

bool GrigliaMemoria::CellFontBold(int riga, int colonna) const
{
    return Valida(riga, colonna) && celle_[riga][colonna].grassetto;
}

void GrigliaMemoria::SetCellFontBold(int riga, int colonna, bool grassetto)
{
    if (Valida(riga, colonna))
        celle_[riga][colonna].grassetto = grassetto;
}

void GrigliaMemoria::AddItem(const QString& testo, int indice)
{
    if (indice < 0 || indice > Rows())
        indice = Rows();
    QList<Cella> riga(colonne_);
    const QStringList parti = testo.split(QLatin1Char('\t'));
    // Texts beyond the last column are dropped, and columns without a text stay empty.
    for (int c = 0; c < colonne_ && c < parti.size(); ++c)
        riga[c].testo = parti[c];
    celle_.insert(indice, riga);
    // The same index in both lists keeps each height with its row. riga_ keeps its number, so a
    // row inserted at or above it changes which row is current.
    altezze_.insert(indice, AltezzaRigaPredefinita);
}

void GrigliaMemoria::RemoveItem(int indice)
{
    if (indice < 0 || indice >= Rows())
        return;
    celle_.removeAt(indice);
    altezze_.removeAt(indice);
    // The number changes only when it would pass the end; otherwise the row that moves up into it
    // becomes current.
    riga_ = std::min(riga_, std::max(Rows() - 1, 0));
}

void ScorreGrigliaConRotellina(Griglia& griglia, int rotazione)
{
    int riga = griglia.TopRow();
    if (rotazione > 0) {
        // Steps at least once, then on over hidden rows: from row 5, with 3 and 4 hidden, the top
        // becomes 2. The range is tested before the height, and if no shown row is left that way
        // the top row stays.
        do
            --riga;
        while (riga >= griglia.FixedRows() && griglia.RowHeight(riga) == 0);
        if (riga >= griglia.FixedRows())
            griglia.SetTopRow(riga);
    } else if (rotazione < 0) {
        do
            ++riga;
        while (riga < griglia.Rows() && griglia.RowHeight(riga) == 0);
        if (riga < griglia.Rows())
            griglia.SetTopRow(riga);
    }
}
