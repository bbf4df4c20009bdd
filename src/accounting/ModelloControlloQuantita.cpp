/*
 * Presents a quantity check table to Qt views and works out which of its cells to merge. The model
 * owns its copy of the table, set as a whole by Imposta, and answers each role from the row, its
 * article group and the last entered row. Captions and alignments come from one format text that
 * both data and headerData use. CampateControllo is separate from the model: it depends on the
 * filter, so its result must be computed again when the table or the filter changes.
 */
#include "accounting/ModelloControlloQuantita.h"

#include "core/Grafica.h"

#include <QBrush>
#include <QFont>

namespace {

// Each entry of the format is an alignment mark followed by the caption, as in ">Caption". A
// column past the end gives an empty text.
QString VoceFormatoControllo(int colonna)
{
    return ColonneControllo::Formato.section(QLatin1Char('|'), colonna, colonna);
}

// Columns shown once per article (the cells merged over its rows).
bool ColonnaDiArticolo(int colonna)
{
    return colonna >= ColonneControllo::NP && colonna <= ColonneControllo::Percentuale;
}

} // namespace

QList<CampataControllo> CampateControllo(const TabellaControllo& t, FiltroControllo filtro)
{
    namespace C = ColonneControllo;
    QList<CampataControllo> campate;
    auto aggiunge = [&campate](int riga, int colonna, int righe) {
        // A span of one row merges nothing, so it is left out.
        if (righe > 1)
            campate.append({riga, colonna, righe});
    };
    // Price lists: from their first shown row to their last.
    const QList<int> tariffe = t.InizioTariffe();
    // Each start is paired with the next, so the last element of the list serves only as the end
    // of the last price list.
    for (qsizetype k = 0; k + 1 < tariffe.size(); ++k) {
        int primo = -1, ultimo = -1;
        for (int i = tariffe.at(k); i < tariffe.at(k + 1); ++i) {
            if (!t.Visibile(i, filtro))
                continue;
            if (primo < 0)
                primo = i;
            ultimo = i;
        }
        // Hidden rows between the first and last shown ones count too, because they keep their row
        // numbers in the model: rows 3, 5 and 7 shown with 4 and 6 hidden give a span of 5.
        if (primo >= 0)
            aggiunge(primo, C::Tariffa, ultimo - primo + 1);
    }
    for (const GruppoControllo& g : t.gruppi) {
        // Testing the first row is enough, since an article is shown or hidden whole.
        if (!t.Visibile(g.primo, filtro))
            continue;
        for (int c = C::NP; c <= C::Percentuale; ++c)
            aggiunge(g.primo, c, g.ultimo - g.primo + 1);
        // Walks runs of equal neighbouring texts without leaving the article. Texts A, A, B on
        // rows 4 to 6 give one span of two rows from row 4; B stands alone and gets none.
        for (int i = g.primo; i <= g.ultimo;) {
            int j = i + 1;
            while (j <= g.ultimo && t.righe.at(j).testo == t.righe.at(i).testo)
                ++j;
            aggiunge(i, C::Testo, j - i);
            i = j;
        }
    }
    return campate;
}

ModelloControlloQuantita::ModelloControlloQuantita(QObject* genitore)
    : QAbstractTableModel(genitore)
{
}

void ModelloControlloQuantita::Imposta(TabellaControllo tabella)
{
    beginResetModel();
    tabella_ = std::move(tabella);
    // The old row number means nothing in the new table, so it is dropped inside the same reset.
    attiva_ = -1;
    endResetModel();
}

void ModelloControlloQuantita::ImpostaRigaAttiva(int riga)
{
    const int prima = attiva_;
    attiva_ = riga >= 0 && riga < tabella_.Righe() ? riga : -1;
    // Both rows are announced: the former one has to lose its colour and the new one to gain it. A
    // value of -1 on either side is skipped.
    for (int r : {prima, attiva_}) {
        if (r >= 0)
            emit dataChanged(index(r, ColonneControllo::Parziali), index(r, ColonneControllo::Capitolo));
    }
}

int ModelloControlloQuantita::rowCount(const QModelIndex& genitore) const
{
    // A valid parent has no children, as Qt expects of a flat table.
    return genitore.isValid() ? 0 : tabella_.Righe();
}

int ModelloControlloQuantita::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : ColonneControllo::Numero;
}

QString ModelloControlloQuantita::Didascalia(int colonna)
{
    return VoceFormatoControllo(colonna).mid(1);
}

Qt::Alignment ModelloControlloQuantita::Allineamento(int colonna)
{
    // These two columns have a fixed alignment that overrides the mark in the format text.
    if (colonna == ColonneControllo::NP)
        return Qt::AlignCenter;
    if (colonna == ColonneControllo::Articolo)
        return Qt::AlignLeft | Qt::AlignVCenter;
    const QString voce = VoceFormatoControllo(colonna);
    // An empty entry is treated as left-aligned, which also keeps at(0) from reading an empty
    // string.
    switch (voce.isEmpty() ? u'<' : voce.at(0).unicode()) {
    case '>': return Qt::AlignRight | Qt::AlignVCenter;
    case '^': return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QVariant ModelloControlloQuantita::data(const QModelIndex& indice, int ruolo) const
{
    namespace C = ColonneControllo;
    if (!indice.isValid() || indice.row() >= tabella_.Righe())
        return {};
    const int r = indice.row();
    const int c = indice.column();
    const RigaControllo& riga = tabella_.righe.at(r);
    const GruppoControllo& g = tabella_.Gruppo(r);
    const bool attiva = r == attiva_ && c >= C::Parziali && c <= C::Capitolo;
    // The current article's cells keep their red where the row entered shows its blue.
    const bool rossa = riga.corrente && c >= C::Parziali && c <= C::Capitolo && !(attiva && c == C::Parziali);
    switch (ruolo) {
    case Qt::DisplayRole:
        // An article's values once, on the first of its rows.
        if (ColonnaDiArticolo(c) && r != g.primo)
            return QString();
        return tabella_.Testo(r, c);
    case Qt::ToolTipRole: return c == C::Testo ? tabella_.Testo(r, c) : QVariant();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Allineamento(c));
    case Qt::FontRole:
        if (c == C::Previste || c == C::Eccedenze || (c == C::Percentuale && g.eccesso)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        // The first match wins, so red comes before blue and both before the Eccedenze colour. The
        // foreground below tests red and blue in the same order, which keeps each text colour with
        // its background.
        if (rossa)
            return QBrush(ColoreQB(12));
        if (attiva)
            return QBrush(ColoreQB(1));
        if (c == C::Eccedenze)
            return QBrush(ColoreQB(14));
        return {};
    case Qt::ForegroundRole:
        if (rossa)
            return QBrush(ColoreQB(14));
        if (attiva)
            return QBrush(ColoreQB(15));
        return {};
    default: return {};
    }
}

QVariant ModelloControlloQuantita::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= ColonneControllo::Numero)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    switch (ruolo) {
    case Qt::DisplayRole: {
        // Two lines where the caption has two words.
        QString testo = Didascalia(sezione);
        const qsizetype spazio = testo.indexOf(QLatin1Char(' '));
        // Only the first blank becomes a break, so a longer caption still takes two lines. The
        // Testo caption stays on one.
        if (spazio > 0 && sezione != ColonneControllo::Testo)
            testo[spazio] = QLatin1Char('\n');
        return testo;
    }
    case Qt::FontRole:
        if (sezione == ColonneControllo::Previste || sezione == ColonneControllo::Eccedenze) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    // The conversion makes the variant hold Qt::Alignment, the same type data returns, instead of
    // the bare enumerator.
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default: return {};
    }
}
