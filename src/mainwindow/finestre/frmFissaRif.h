#pragma once
// "Gestione Computi di Riferimento relativi al LAVORO:": the reference project of a work and
// the bill each progress statement refers to. A view over StatoRiferimenti (rules in
// RegoleRiferimenti.h); it writes nothing: the file manager reads Progetto() (empty after a
// cancel) and the statements' choices, and stores them.

#include "mainwindow/RegoleRiferimenti.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class frmFissaRif : public QDialog {
    Q_OBJECT
public:
    explicit frmFissaRif(QWidget* genitore = nullptr);

    // The work folder, its data and the state of the program the checks depend on.
    void Carica(const QString& cartella, const StatoRiferimenti& stato, const ContestoConferma& contesto);

    QString Progetto() const;
    const StatoRiferimenti& Stato() const { return stato_; }
    int RigaCorrente() const;
    void SelezionaRiga(int riga);

    // Commands, by the names and indexes of the controls.
    void cmdAssegna_Click(int indice);
    void cmdOK_Click(int indice); // 0 "CONFERMA ed ESCE", 1 "&Annulla", 2 "Ripristina dati d'Origine"
    // The message shown in mode "NuovoSal" when the dialog appears.
    void AvvisoNuovoSal();

    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Mostra();
    void Annulla();

    StatoRiferimenti stato_;
    ContestoConferma contesto_;
    QString cartella_;
    bool avvisato_ = false;

    QLabel* lbLavoro_ = nullptr;
    QLabel* lbProgetto_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QListWidget* listaP_ = nullptr;
    QListWidget* listaV_ = nullptr;
    QTableWidget* fGrid1_ = nullptr;
    QPushButton* cmdAssegna_[3] = {};
    QPushButton* cmdOK_[3] = {};
};
