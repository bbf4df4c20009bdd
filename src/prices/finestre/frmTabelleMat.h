#pragma once
// "D.M. 11 dicembre 1978": the reference tables of construction materials; a section in the
// upper list, a table in the lower one, the table in the grid.

#include "prices/archivi/TabelleMateriali.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class frmTabelleMat : public QDialog {
    Q_OBJECT
public:
    explicit frmTabelleMat(QWidget* genitore = nullptr);

    // Reads the file; false when it is missing or unreadable (the lists stay empty).
    bool Carica();
    void ScegliSezione(int indice);
    void ScegliTabella(int indice);
    QTableWidget* Griglia() const { return FGrid1; }

private:
    QList<SezioneMateriali> sezioni_;
    int sezione_ = -1;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableWidget* FGrid1 = nullptr;
};

// The command of the main window and of the safety-items window.
void MostraTabelleMateriali(QWidget* genitore);
