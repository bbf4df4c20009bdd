#pragma once
// "Lista Computi Recenti": every bill of the recent list with its work, name and date, sorted
// by any column; opens one, or clears the list.

#include <QDialog>

class QTreeWidget;

class frmRecenti : public QDialog {
    Q_OBJECT
public:
    explicit frmRecenti(QWidget* parent = nullptr);

    // The list from the recent bills, newest first.
    void Carica(const QStringList& percorsi);
    // A click on a column header: sorted by it, the direction changing at every click.
    void OrdinaColonna(int colonna);

    void cmdOK_Click(int indice);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Apre();

    QTreeWidget* lista_ = nullptr;
    bool crescente_ = false;
};
