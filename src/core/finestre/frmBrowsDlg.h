#pragma once
// The drive pop-up laid over a folder list: the machine's drives and "Documenti
// condivisi". Its Label1 holds the result: "/" while open, "" after Annulla, else the
// chosen drive's mount point or "Documenti condivisi"; as the root drive is "/" too, the
// dialog's result (accepted) tells a choice.

#include "core/Unita.h"

#include <QDialog>

class QLabel;
class QListWidget;

class frmBrowsDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowsDlg(QWidget* genitore = nullptr);

    void Riempie(const QList<UnitaDisco>& unita);
    // Prepares the pop-up to cover the folder list.
    void AttivaLista(QWidget* lista);
    QString Risultato() const;

    void reject() override;

private:
    void Conferma();

    QListWidget* list1_ = nullptr;
    QWidget* picture1_ = nullptr;
    QLabel* label1_ = nullptr;
};
