#pragma once
// Qt models over the price-list window's data, so a group of 30,000 articles and a chapter
// of thousands of items are shown without a widget item per row: the code list over the
// codes of the pane's text, the insertion list over ListaArticoliCapitolo.

#include "prices/ricerca/ListaArticoli.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

class TestoPannello;

class ModelloCodici : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void Imposta(const QStringList& codici);
    // The codes of the text, read from it as the rows are shown (no list made); the text
    // outlives the model or is set again before it changes.
    void ImpostaDalTesto(const TestoPannello& testo);
    const QStringList& Codici() const;

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    // The list view lays out every row through it: no virtual calls per row.
    QModelIndex index(int riga, int colonna = 0, const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indici) const override;

private:
    QStringList codici_;
    const TestoPannello* testo_ = nullptr;
    int righeTesto_ = 0;
};

// The MIME type of a code dragged from the code list (its row as text).
inline constexpr char TipoCodiceTrascinato[] = "application/x-velmiran-codice";

class ModelloListaArticoli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloListaArticoli(ListaArticoliCapitolo& lista, QObject* genitore = nullptr);

    // After the list changed.
    void Aggiorna();

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

private:
    ListaArticoliCapitolo& lista_;
};
