#pragma once
// "Gestione Archivio Prezzi Interni dopo l'Importazione da PWE": the articles an import brings
// to the work's internal prices, beside the archive they make. The right list is the archive
// to be written as "0_In1", the left one the imported articles set aside because the archive
// holds their codes. "&O.K." takes the lists, the long button keeps the left one as "0_In2",
// "Annulla" cancels the whole import. Nothing is written here: the import writes the lists
// with the bill, as one.

#include "exchange/Importazione.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class frmImportaInterni : public QDialog {
    Q_OBJECT
public:
    explicit frmImportaInterni(QWidget* genitore = nullptr);

    void Carica(const UnioneInterni& unione, const QString& cartellaLavoro);
    SceltaInterni Scelta() const { return scelta_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void Riempie(QTableWidget* griglia, const QList<ArticoloInterno>& articoli);
    void cmdIN2_Click();
    void cmdAiuto_Click();

    QTableWidget* FGrid1 = nullptr; // set aside
    QTableWidget* FGrid2 = nullptr; // the archive
    QPushButton* cmdIN2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdAiuto = nullptr;
    QString cartella_;
    SceltaInterni scelta_;
};

// Shows the window modally on the merge; the user's choice.
SceltaInterni MostraImportaInterni(QWidget* genitore, const UnioneInterni& unione, const QString& cartellaLavoro);
