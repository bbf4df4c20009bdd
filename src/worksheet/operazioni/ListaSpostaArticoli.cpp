/*
 * Reorders, sorts, hides and restores a chapter's articles directly in the grid, whose rows hold
 * the data. A height of 0 marks a deleted row, and the number in column 0 identifies an article
 * wherever it has moved. Carica fills the grid and comes first, Attiva then selects a row, and
 * Ordine and Eliminati give the result. While aggiornamento_ is set EntraCella does nothing, so a
 * cell entry raised in the middle of a change cannot move the highlight. Move mode adds a blank
 * bottom row, which FineSposta removes.
 */
#include "worksheet/operazioni/ListaSpostaArticoli.h"

#include "core/Grafica.h"
#include "core/Griglia.h"
#include "core/Numeri.h"
#include "core/RigheGriglia.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"

#include <algorithm>

namespace {

// The rightmost column the cursor may stay in; Evidenzia colours it together with columns 0 to 11.
constexpr int ColonnaTesto = 14;

// These columns sort by value, so 9 comes before 10; as text it would come after.
bool ColonnaNumerica(int colonna)
{
    return colonna == 0 || colonna == 7 || colonna == 10 || colonna == 11;
}

} // namespace

ListaSpostaArticoli::ListaSpostaArticoli(Griglia& griglia)
    : g_(griglia)
{
}

void ListaSpostaArticoli::Carica(const QList<QStringList>& righe, int altezza)
{
    // At least 1, because a height of 0 would make every row count as deleted.
    altezza_ = std::max(1, altezza);
    aggiornamento_ = true;
    g_.SetCols(NumeroColonneVoci);
    g_.SetRows(1 + int(righe.size()));
    g_.SetRowHeight(0, 0);
    for (int r = 0; r < righe.size(); ++r) {
        g_.SetRowHeight(r + 1, altezza_);
        for (int c = 0; c < NumeroColonneVoci; ++c)
            g_.SetTextMatrix(r + 1, c, righe.at(r).value(c));
    }
    evidenziata_ = 0;
    modoSposta_ = false;
    eliminati_.clear();
    crescente_.clear();
    aggiornamento_ = false;
}

bool ListaSpostaArticoli::Visibile(int riga) const
{
    return riga >= 1 && riga < g_.Rows() && g_.RowHeight(riga) > 0;
}

// An invalid QColor removes the cell's own colour. All columns are cleared, also those Evidenzia
// does not colour.
void ListaSpostaArticoli::TogliEvidenza()
{
    if (evidenziata_ < 1 || evidenziata_ >= g_.Rows())
        return;
    for (int c = 0; c < g_.Cols(); ++c) {
        g_.SetCellBackColor(evidenziata_, c, QColor());
        g_.SetCellForeColor(evidenziata_, c, QColor());
    }
}

void ListaSpostaArticoli::Evidenzia(int riga)
{
    TogliEvidenza();
    evidenziata_ = riga;
    if (riga < 1 || riga >= g_.Rows())
        return;
    for (int c = 0; c < g_.Cols(); ++c) {
        if (c > 11 && c != ColonnaTesto)
            continue;
        g_.SetCellBackColor(riga, c, ColoreQB(14));
        g_.SetCellForeColor(riga, c, ColoreQB(0));
    }
}

// Only the stack of deleted numbers is emptied here; the row heights stay as Carica set them.
void ListaSpostaArticoli::Attiva(int riga)
{
    eliminati_.clear();
    if (g_.Rows() < 2)
        return;
    if (riga < 1 || riga >= g_.Rows())
        riga = 1;
    g_.SetRow(riga);
    g_.SetCol(ColonnaTesto);
    EntraCella();
}

void ListaSpostaArticoli::EntraCella()
{
    if (g_.Rows() < 2 || aggiornamento_)
        return;
    if (g_.Col() > ColonnaTesto)
        g_.SetCol(ColonnaTesto);
    Evidenzia(g_.Row());
}

// The last row is removed only if its number is blank, so an article is never dropped. The current
// row is put back, limited to the rows that remain.
void ListaSpostaArticoli::FineSposta()
{
    modoSposta_ = false;
    const int ultima = g_.Rows() - 1;
    if (ultima >= 1 && TrimSpazi(g_.TextMatrix(ultima, 0)).isEmpty()) {
        aggiornamento_ = true;
        const int corrente = g_.Row();
        g_.RemoveItem(ultima);
        g_.SetRow(std::min(corrente, g_.Rows() - 1));
        aggiornamento_ = false;
    }
}

void ListaSpostaArticoli::AnnullaSposta()
{
    if (modoSposta_)
        FineSposta();
    EntraCella();
}

void ListaSpostaArticoli::Muove(int indice)
{
    if (g_.Rows() < 2)
        return;
    if (modoSposta_) {
        // Any button ends a move not yet placed.
        FineSposta();
        EntraCella();
        // "Sposta" pressed again only leaves the mode, while up and down go on to move the current
        // row.
        if (indice == 0)
            return;
    }
    if (indice == 0) {
        // The row to move is registered before the blank one is added. A move places the article
        // before the clicked row, so the blank row is what lets it go after the last article.
        GestisceRigheGriglia(0, g_);
        modoSposta_ = true;
        aggiornamento_ = true;
        const int corrente = g_.Row();
        g_.AddItem(QString());
        g_.SetRowHeight(g_.Rows() - 1, altezza_);
        g_.SetRow(corrente);
        aggiornamento_ = false;
        return;
    }
    const int r = g_.Row();
    if (!Visibile(r))
        return;
    aggiornamento_ = true;
    GestisceRigheGriglia(indice == 1 ? 1 : 2, g_);
    aggiornamento_ = false;
    // The texts changed rows: the highlight follows the article.
    const int nuova = g_.Row();
    if (nuova != r) {
        for (int c = 0; c < g_.Cols(); ++c) {
            g_.SetCellBackColor(r, c, QColor());
            g_.SetCellForeColor(r, c, QColor());
        }
    }
    EntraCella();
}

// The highlight is removed while evidenziata_ still points to the right row, since the move shifts
// the rows. The row that ends up current gets the normal height.
void ListaSpostaArticoli::ClicSposta(int riga)
{
    if (!modoSposta_ || riga < 1 || riga >= g_.Rows())
        return;
    aggiornamento_ = true;
    TogliEvidenza();
    evidenziata_ = 0;
    g_.SetRow(riga);
    GestisceRigheGriglia(-1, g_);
    g_.SetRowHeight(g_.Row(), altezza_);
    aggiornamento_ = false;
    FineSposta();
    EntraCella();
}

void ListaSpostaArticoli::Ordina(int colonna)
{
    if (g_.Rows() < 2 || colonna < 0 || colonna >= g_.Cols())
        return;
    // The blank row of a pending move must be gone before sorting, or it would be sorted in among
    // the articles.
    if (modoSposta_)
        FineSposta();
    struct Riga {
        QStringList celle;
        bool visibile;
    };
    QList<Riga> righe;
    for (int r = 1; r < g_.Rows(); ++r) {
        Riga riga{{}, Visibile(r)};
        for (int c = 0; c < g_.Cols(); ++c)
            riga.celle << g_.TextMatrix(r, c);
        righe << riga;
    }
    const QString numeroEvidenziato =
        evidenziata_ >= 1 && evidenziata_ < g_.Rows() ? TrimSpazi(g_.TextMatrix(evidenziata_, 0)) : QString();
    // Each column remembers its own direction: the first click sorts ascending, the next
    // descending, even if another column was sorted in between. Descending swaps the operands
    // instead of reversing the result, so equal rows keep their order both ways.
    const bool discendente = crescente_.value(colonna, false);
    crescente_[colonna] = !discendente;
    const bool numeri = ColonnaNumerica(colonna);
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga& a, const Riga& b) {
        const QString& x = discendente ? b.celle.at(colonna) : a.celle.at(colonna);
        const QString& y = discendente ? a.celle.at(colonna) : b.celle.at(colonna);
        if (numeri)
            return ValNumero(x) < ValNumero(y);
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    aggiornamento_ = true;
    TogliEvidenza();
    evidenziata_ = 0;
    // Visibility is written back with the texts, so a deleted article stays hidden in its new row.
    for (int r = 0; r < righe.size(); ++r) {
        for (int c = 0; c < g_.Cols(); ++c)
            g_.SetTextMatrix(r + 1, c, righe.at(r).celle.at(c));
        g_.SetRowHeight(r + 1, righe.at(r).visibile ? altezza_ : 0);
    }
    // The highlighted article is found again by its number; without a match row 1 becomes current.
    int riga = 1;
    for (int r = 1; r < g_.Rows(); ++r) {
        if (TrimSpazi(g_.TextMatrix(r, 0)) == numeroEvidenziato) {
            riga = r;
            break;
        }
    }
    g_.SetRow(riga);
    g_.SetCol(ColonnaTesto);
    aggiornamento_ = false;
    EntraCella();
}

bool ListaSpostaArticoli::Elimina(int primo, int ultimo)
{
    if (g_.Rows() < 2 || modoSposta_)
        return false;
    if (primo > ultimo)
        std::swap(primo, ultimo);
    // Limits are corrected after the swap: in a list of 5 articles, 8 and 3 become rows 3 to 5.
    // Rows already hidden are skipped, so no number is stacked twice.
    primo = std::max(primo, 1);
    ultimo = std::min(ultimo, g_.Rows() - 1);
    bool fatto = false;
    aggiornamento_ = true;
    for (int r = primo; r <= ultimo; ++r) {
        if (!Visibile(r))
            continue;
        g_.SetRowHeight(r, 0);
        eliminati_ << ValIntero(TrimSpazi(g_.TextMatrix(r, 0)));
        fatto = true;
    }
    aggiornamento_ = false;
    if (!fatto)
        return false;
    // The next shown row below becomes current, otherwise the nearest above. With none left,
    // nothing is highlighted.
    int corrente = 0;
    for (int r = ultimo + 1; r < g_.Rows() && corrente == 0; ++r)
        corrente = Visibile(r) ? r : 0;
    for (int r = primo - 1; r >= 1 && corrente == 0; --r)
        corrente = Visibile(r) ? r : 0;
    TogliEvidenza();
    evidenziata_ = 0;
    if (corrente > 0) {
        g_.SetRow(corrente);
        EntraCella();
    }
    return true;
}

bool ListaSpostaArticoli::Recupera()
{
    if (eliminati_.isEmpty())
        return false;
    // Last deleted, first restored: after deleting 3 and 4 together, 4 comes back first. The
    // search goes by number because sorting or moving may have changed the row.
    const int numero = eliminati_.takeLast();
    for (int r = 1; r < g_.Rows(); ++r) {
        if (ValIntero(TrimSpazi(g_.TextMatrix(r, 0))) == numero && !Visibile(r)) {
            g_.SetRowHeight(r, altezza_);
            g_.SetRow(r);
            EntraCella();
            break;
        }
    }
    return true;
}

QList<int> ListaSpostaArticoli::Ordine() const
{
    QList<int> ordine;
    for (int r = 1; r < g_.Rows(); ++r) {
        const QString numero = TrimSpazi(g_.TextMatrix(r, 0));
        // The blank row of a pending move has no number and is left out.
        if (Visibile(r) && !numero.isEmpty())
            ordine << ValIntero(numero);
    }
    return ordine;
}
