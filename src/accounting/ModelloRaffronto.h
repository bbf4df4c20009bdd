#pragma once
// One of the three comparison tables as a table model: the 12 columns with their captions and
// alignments, the heading rows in light cyan, the differences of the article rows in light
// yellow, the closing rows bold on the caption's colour.

#include "accounting/Raffronto.h"

#include <QAbstractTableModel>

class ModelloRaffronto : public QAbstractTableModel {
public:
    explicit ModelloRaffronto(QObject* genitore = nullptr);

    // The table shown (held by the caller, which calls Aggiorna after changing it).
    void Imposta(const GrigliaRaffronto* griglia);
    void Aggiorna();

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

    // Caption and alignment of a column from the format text.
    static QString Didascalia(int colonna);
    static Qt::Alignment Allineamento(int colonna);

private:
    const GrigliaRaffronto* griglia_ = nullptr;
};
