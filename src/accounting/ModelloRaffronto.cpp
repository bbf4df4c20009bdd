/*
 * Shows a comparison grid held by the caller as a read-only Qt table. The model stores just a
 * pointer: Imposta selects the grid, and the caller must call Aggiorna after changing its
 * contents, or views keep outdated rows. The kind of each row decides its font and background,
 * while captions and alignments are cut from a shared format text.
 */
#include "accounting/ModelloRaffronto.h"

#include "core/Grafica.h"

#include <QBrush>
#include <QFont>
#include <QStringList>

ModelloRaffronto::ModelloRaffronto(QObject* genitore)
    : QAbstractTableModel(genitore)
{
}

// No copy is made, so the grid must outlive its use here. A null pointer is allowed and gives a
// table with headings and no rows.
void ModelloRaffronto::Imposta(const GrigliaRaffronto* griglia)
{
    beginResetModel();
    griglia_ = griglia;
    endResetModel();
}

// A full reset lets the number of rows change as well as their contents; views drop their
// selection and read everything again.
void ModelloRaffronto::Aggiorna()
{
    beginResetModel();
    endResetModel();
}

int ModelloRaffronto::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() || !griglia_ ? 0 : int(griglia_->size());
}

int ModelloRaffronto::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : ColonneRaffronto::Numero;
}

QString ModelloRaffronto::Didascalia(int colonna)
{
    // Skips the alignment mark that starts each entry; a column outside the format gives an empty
    // caption.
    return ColonneRaffronto::Formato.split(QLatin1Char('|')).value(colonna).mid(1);
}

Qt::Alignment ModelloRaffronto::Allineamento(int colonna)
{
    const QString voce = ColonneRaffronto::Formato.split(QLatin1Char('|')).value(colonna);
    const QChar segno = voce.isEmpty() ? QChar() : voce.at(0);
    if (segno == QLatin1Char('>'))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (segno == QLatin1Char('^'))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant ModelloRaffronto::data(const QModelIndex& indice, int ruolo) const
{
    namespace CM = ColonneRaffronto;
    if (!griglia_ || !indice.isValid() || indice.row() >= griglia_->size())
        return {};
    const RigoRaffronto& r = griglia_->at(indice.row());
    const int c = indice.column();
    // The three kinds of closing row share the bold font and one background.
    const bool chiusura = r.tipo == TipoRigoRaffronto::Totale || r.tipo == TipoRigoRaffronto::Sommano
        || r.tipo == TipoRigoRaffronto::TotaleComplessivo;
    switch (ruolo) {
    case Qt::DisplayRole: return r.celle.at(size_t(c));
    case Qt::ToolTipRole:
        return c == CM::Testo && r.tipo == TipoRigoRaffronto::Articolo ? r.celle.at(CM::Testo) : QVariant();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Allineamento(c));
    case Qt::FontRole:
        if (chiusura || r.tipo == TipoRigoRaffronto::Testata) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        // Row kind is tested before the highlighted differences, so heading and closing rows keep
        // one colour across all columns even if differenzeEvidenziate is set.
        if (r.tipo == TipoRigoRaffronto::Testata)
            return QBrush(ColoreQB(11));
        if (chiusura)
            return QBrush(ColoreQB(7));
        if (r.differenzeEvidenziate && (c == CM::DifQuantita || c == CM::DifImporto))
            return QBrush(ColoreQB(14));
        return {};
    default: return {};
    }
}

QVariant ModelloRaffronto::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal)
        return ruolo == Qt::DisplayRole ? QVariant(sezione + 1) : QVariant();
    if (ruolo == Qt::DisplayRole)
        return Didascalia(sezione);
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Allineamento(sezione));
    return {};
}
