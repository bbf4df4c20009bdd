#pragma once
// "Raffronto tra Computi": the comparison of two bills in its three views (per chapter
// complete, per chapter short, whole bill), gross or net amounts, the print and the help box.
// Built over a comparison already made (CaricaListeRaffronto); exactly one table is shown.

#include "accounting/Raffronto.h"

#include <QDialog>

class ModelloRaffronto;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmRaffronto : public QDialog {
public:
    explicit frmRaffronto(Raffronto raffronto, QWidget* genitore = nullptr);
    ~frmRaffronto() override;

    void cmdOK_Click(int indice);
    void Option1_Click(int indice);
    void Option2_Click(int indice);
    void Check1_Click();
    // CalcolaTotaliRaffronto with the choices of the window, and the views refreshed.
    void CalcolaTotaliRaffronto();

    const Raffronto& Dati() const { return raffronto_; }
    SceltaImporti Scelta() const;
    // The table shown: 1 per chapter, 2 whole bill, 3 short view.
    int GrigliaVisibile() const;
    // The temporary document of the last print ("" before any).
    const QString& UltimaStampa() const { return ultimaStampa_; }

    // A window over a small comparison made in memory, for the screenshots.
    static frmRaffronto* Esempio();

private:
    void MostraGriglia(int numero);
    QTableView* CreaGriglia(const QString& nome, ModelloRaffronto* modello);

    Raffronto raffronto_;
    QString ultimaStampa_;
    ModelloRaffronto* modelli_[3] = {};
    QTableView* FGrid_[3] = {}; // FGrid1, FGrid2, FGrid3
    QLineEdit* TxtRaffronto_[2] = {};
    QRadioButton* Option1_[2] = {};
    QRadioButton* Option2_[2] = {};
    QCheckBox* Check1_ = nullptr;
    QPushButton* cmdOK_[4] = {};
};

// The comparison command of the file manager: both sides read under the wait cursor, the
// messages shown, and the window shown modally when the comparison could be made.
void MostraRaffronto(QWidget* genitore, const QString& percorso1, const QString& percorso2, const QString& etichetta1,
                     const QString& etichetta2);
