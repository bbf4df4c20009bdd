#pragma once
// A model that hands a plain cell's text, alignment and colours at once, as the article list
// does, and declines any other cell (a font, check or icon of its own, a text or ground that is
// not one colour): the lists' one pass then paints its plain cells from the model without a
// cell option, the others as the view would.

#include "core/finestre/DelegatoTestiSempliciModello.h"

#include <QBrush>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QVariant>
#include <Qt>

class ModelloCelleProva : public QStandardItemModel, public ModelloCelleSemplici {
public:
    using QStandardItemModel::QStandardItemModel;
    bool ContenutoCella(const QModelIndex& indice, ContenutoCellaSemplice& cella) const override
    {
        for (const int ruolo : {int(Qt::FontRole), int(Qt::CheckStateRole), int(Qt::DecorationRole)})
            if (data(indice, ruolo).isValid())
                return false;
        const QVariant primo = data(indice, Qt::ForegroundRole);
        const QVariant fondo = data(indice, Qt::BackgroundRole);
        if ((primo.isValid() && primo.value<QBrush>().style() != Qt::SolidPattern)
            || (fondo.isValid() && fondo.value<QBrush>().style() != Qt::SolidPattern))
            return false;
        cella.testo = data(indice, Qt::DisplayRole).toString();
        cella.allineamento = Qt::Alignment(data(indice, Qt::TextAlignmentRole).toInt());
        cella.primoPiano = primo.isValid() ? primo.value<QBrush>().color() : QColor();
        cella.fondo = fondo.isValid() ? fondo.value<QBrush>().color() : QColor();
        return true;
    }
};
