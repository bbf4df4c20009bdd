#pragma once
// What a list's model may hand the cell delegate at once for a plain cell, in place of the roles
// the standard delegate reads one by one (each a variant asked of the model, a good part of a
// cell's cost once its text is placed from the glyphs): its text, alignment and colours.

#include <QColor>
#include <QModelIndex>
#include <QString>
#include <Qt>

struct ContenutoCellaSemplice {
    // The display role (a string, empty included) and the alignment role.
    QString testo;
    Qt::Alignment allineamento;
    // The foreground and background roles as plain colours; invalid: the role gives nothing.
    QColor primoPiano;
    QColor fondo;
};

class ModelloCelleSemplici {
public:
    virtual ~ModelloCelleSemplici() = default;
    // The cell's contents when its roles are just these (no font, check or icon of its own):
    // false, the roles read as usual.
    virtual bool ContenutoCella(const QModelIndex& indice, ContenutoCellaSemplice& cella) const = 0;
};
