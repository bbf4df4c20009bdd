/*
 * Feeds two item views straight from the window's data. The code list has two sources, a copied
 * string list or a borrowed text, and testo_ decides which of them every read uses; the source is
 * switched inside a model reset, so the views drop their old indexes. The article table keeps a
 * reference to its list and no copy, so Aggiorna must run once that list has changed.
 */
#include "prices/ricerca/ModelliPrezzi.h"

#include "core/Grafica.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QMimeData>

void ModelloCodici::Imposta(const QStringList& codici)
{
    beginResetModel();
    codici_ = codici;
    // With testo_ null, every read falls back on codici_.
    testo_ = nullptr;
    righeTesto_ = 0;
    endResetModel();
}

void ModelloCodici::ImpostaDalTesto(const TestoPannello& testo)
{
    beginResetModel();
    codici_.clear();
    testo_ = &testo;
    // The count is taken once here, so a text whose articles change must be set again or the rows
    // no longer match it.
    righeTesto_ = testo.Articoli();
    endResetModel();
}

const QStringList& ModelloCodici::Codici() const
{
    return testo_ ? testo_->Codici() : codici_;
}

int ModelloCodici::rowCount(const QModelIndex& genitore) const
{
    if (genitore.isValid())
        return 0;
    return testo_ ? righeTesto_ : int(codici_.size());
}

QModelIndex ModelloCodici::index(int riga, int colonna, const QModelIndex& genitore) const
{
    // Keep this count equal to rowCount's, which data() uses to check the same rows.
    const int righe = testo_ ? righeTesto_ : int(codici_.size());
    if (genitore.isValid() || colonna != 0 || riga < 0 || riga >= righe)
        return {};
    return createIndex(riga, 0);
}

QVariant ModelloCodici::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    if (ruolo == Qt::DisplayRole)
        return testo_ ? testo_->Codice(indice.row()) : codici_.at(indice.row());
    return {};
}

Qt::ItemFlags ModelloCodici::flags(const QModelIndex& indice) const
{
    return QAbstractListModel::flags(indice) | Qt::ItemIsDragEnabled;
}

QStringList ModelloCodici::mimeTypes() const
{
    return {QString::fromLatin1(TipoCodiceTrascinato)};
}

QMimeData* ModelloCodici::mimeData(const QModelIndexList& indici) const
{
    if (indici.isEmpty())
        return nullptr;
    auto* dati = new QMimeData;
    // A drag carries one code, the first index given: row 12 travels as the bytes "12".
    dati->setData(QString::fromLatin1(TipoCodiceTrascinato), QByteArray::number(indici.first().row()));
    return dati;
}

ModelloListaArticoli::ModelloListaArticoli(ListaArticoliCapitolo& lista, QObject* genitore)
    : QAbstractTableModel(genitore)
    , lista_(lista)
{
}

void ModelloListaArticoli::Aggiorna()
{
    // The reset is empty because lista_ has already changed; it makes the views ask for counts and
    // cells again.
    beginResetModel();
    endResetModel();
}

int ModelloListaArticoli::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : int(lista_.Righe().size());
}

int ModelloListaArticoli::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : 4;
}

QVariant ModelloListaArticoli::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= lista_.Righe().size())
        return {};
    const RigaArticoli& r = lista_.Righe().at(indice.row());
    if (ruolo == Qt::DisplayRole) {
        switch (indice.column()) {
        case 0: return r.numero;
        case 1: return r.codice;
        case 2: return r.unita;
        default: return r.archivio;
        }
    }
    if (ruolo == Qt::BackgroundRole) {
        // Added rows: yellow number cell; the article current at opening: red.
        if (indice.column() == 0 && r.Aggiunta())
            return ColoreQB(14);
        // The number cell was tested first, so an added row that was also current at opening has a
        // yellow number and red code and unit cells; the archive column stays plain.
        if (indice.row() == lista_.RigaCorrenteIniziale() && indice.column() <= 2)
            return ColoreQB(12);
    }
    return {};
}

QVariant ModelloListaArticoli::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (ruolo != Qt::DisplayRole || orientamento != Qt::Horizontal)
        return {};
    static const char* const titoli[] = {"N.", "Codice", "U.M.", "Archivio"};
    return sezione >= 0 && sezione < 4 ? QString::fromLatin1(titoli[sezione]) : QVariant();
}
