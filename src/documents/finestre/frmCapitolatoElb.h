#pragma once
// "Lista Elaborati di Progetto": the project drawings of the Capitolato typed in a grid of
// kind, number and subject, with the rows moved, inserted and removed by buttons.

#include "documents/ElaboratiProgetto.h"

#include <QDialog>

class GrigliaFlex;
class QLineEdit;
class QPushButton;

class frmCapitolatoElb : public QDialog {
    Q_OBJECT
public:
    explicit frmCapitolatoElb(QWidget* genitore = nullptr);
    ~frmCapitolatoElb() override;

    // Loads the list (ListaElaborati) into the grid; an empty list gives one empty row.
    void AvviaElaborati(const QString& lista);
    // The list as the grid holds it.
    QString Lista() const;
    // Closed with "Chiude" after a change: the caller takes Lista().
    bool Cambiato() const { return cambiato_; }

    // cmdMove0(i): 0 up, 1 down (the subjects exchanged), 2 insert, 3 remove, 4 add at the end.
    void cmdMove0_Click(int indice);
    void ModificaCella(int riga, int colonna);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void Modificato();
    void AggiornaPiu();
    void cmdOK_Click(int indice);

    GrigliaFlex* FGrid = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* cmdMove0[5] = {};
    bool cambiato_ = false;
};
