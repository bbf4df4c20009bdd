#pragma once
// "Sostituzione Tariffa": the user picks a tariff used in the editable bill and the tariff
// that replaces it. The replacement itself (SostituisceTariffa) moves the items, has the
// worksheet re-read the articles and tells what stayed behind.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class frmCambiaTar : public QDialog {
    Q_OBJECT
public:
    explicit frmCambiaTar(QWidget* genitore = nullptr);

    // The left list from the slot's items, the right one from its tariff table.
    void Carica(int slot);
    // The two chosen tariffs after O.K.; the first is empty when cancelled.
    QString ScambioTariffe[2];

    void Conferma();
    void Annulla();
    void Aiuto();

private:
    QListWidget* List1[2] = {};
    QLabel* LbTar[2] = {};
    QPushButton* cmdOK[3] = {};
};

// The command "SOSTITUISCE Tariffa" on the editable bill of the main window.
void SostituisceTariffa(QWidget* genitore);
