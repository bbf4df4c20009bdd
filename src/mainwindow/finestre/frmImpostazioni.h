#pragma once
// The settings dialog "IMPOSTAZIONI": quantity decimals of the shown bill, currency, amount
// decimals and price formula of the work, sheet colours and recovery-copy minutes.

#include "core/StatoProgramma.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class frmImpostazioni : public QDialog {
    Q_OBJECT
public:
    explicit frmImpostazioni(QWidget* parent = nullptr);

    // The opening: controls from the program's values, which are remembered.
    void Prepara();
    // Only the page of the euro's decimals (the price editor's "Cambia Decimali all'Euro").
    void SoloDecimaliEuro();

    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdRipristina_Click();
    void LabCol_Click(int indice);

public slots:
    void reject() override;

private:
    void Evidenzia_Click();
    void Negativi_Click(int indice);
    void Salva_Click();
    void MostraMinuti(int minuti);
    void DerivaColori();
    void SegnaSfondo();

    QTabWidget* schede_ = nullptr;
    QRadioButton* quantita_[5] = {}; // 1 … 4
    QRadioButton* moneta_[2] = {};   // Euro, Lira
    QRadioButton* formula_[2] = {};
    QRadioButton* decimaliEuro_[6] = {}; // 2 … 5
    QLabel* colori_[16] = {};
    QCheckBox* evidenzia_ = nullptr;
    QRadioButton* negativi_[2] = {}; // Giallo, Rosso
    QCheckBox* salva_ = nullptr;
    QLineEdit* minuti_ = nullptr;
    QSpinBox* suGiu_ = nullptr;
    QLabel* etichettaMinuti_ = nullptr;
    QLabel* notaQuantita_ = nullptr;
    QLabel* notaSalvataggio_ = nullptr;

    bool aperto_ = false;
    QString valuta_;
    int formula_0_ = 0;
    int decimali_ = 2;
    int sfondo_ = 15;
    int evidenza_ = 0;
    int negativi_0_ = 14;
    int minutiIniziali_ = 0;
    int minutiScelti_ = 0;
};
