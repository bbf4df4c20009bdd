#pragma once

#include <QTableView>

// The price list's code column. Looks and answers the keys as a one-column list of uniform
// items, but its rows have one fixed height, so a 30,000-article group is not laid out row by
// row when shown.
class VistaCodici : public QTableView {
public:
    explicit VistaCodici(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* modello) override;
    void scrollTo(const QModelIndex& indice, ScrollHint modo = EnsureVisible) override;

protected:
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void initViewItemOption(QStyleOptionViewItem* opzione) const override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent* evento) override;

private:
    void MisuraRighe();
    void AllineaInCima();
    void BarraOrizzontale();

    int larghezzaVoce_ = 0;
};
