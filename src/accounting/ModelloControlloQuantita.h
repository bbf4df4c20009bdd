#pragma once
// The quantity check as a table model: the 16 columns with their captions and alignments, the
// raw values of every row (an article's figures are shown once, on the first row of the cells
// merged over its rows), the bold and coloured cells, and the merged cells for a filter.

#include "accounting/ControlloQuantita.h"

#include <QAbstractTableModel>
#include <QList>

// One merged cell: from riga, over righe rows of colonna.
struct CampataControllo {
    int riga = 0;
    int colonna = 0;
    int righe = 1;
    bool operator==(const CampataControllo&) const = default;
};

// The merged cells of the rows the filter shows: per article its price list's new-price number,
// code, unit and figures, and its text where neighbouring rows hold the same; per price list its
// name over its shown rows. Articles are shown or hidden whole.
QList<CampataControllo> CampateControllo(const TabellaControllo& t, FiltroControllo filtro);

class ModelloControlloQuantita : public QAbstractTableModel {
public:
    explicit ModelloControlloQuantita(QObject* genitore = nullptr);

    void Imposta(TabellaControllo tabella);
    const TabellaControllo& Tabella() const { return tabella_; }
    // The row entered last (its cells 9 to 11 coloured), -1 when none.
    void ImpostaRigaAttiva(int riga);
    int RigaAttiva() const { return attiva_; }

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

    // Caption and alignment of a column from the format text.
    static QString Didascalia(int colonna);
    static Qt::Alignment Allineamento(int colonna);

private:
    TabellaControllo tabella_;
    int attiva_ = -1;
};
