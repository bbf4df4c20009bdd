#pragma once
// "Quantità di cui al Numero": the articles of the bill whose quantity a measurement row may
// take (those of the current chapter and of the chapters before it), one to choose. The
// choice is handed back as the summary view hands it: "chapter/number" in ModoScambio, which
// a cancel leaves as it was.

#include "worksheet/operazioni/QuantitaVoce.h"

#include <QDialog>

class QTableWidget;

class frmSceltaRiferimento : public QDialog {
    Q_OBJECT
public:
    // preselezionato: the number (as shown) of the article to select first, 0 none.
    frmSceltaRiferimento(const QList<ArticoloRiferibile>& articoli, int preselezionato, QWidget* parent = nullptr);

    // The selected article into ModoScambio, and the dialog closes.
    void cmdOK_Click();

private:
    QList<ArticoloRiferibile> articoli_;
    QTableWidget* griglia_ = nullptr;
};

// The dialog shown modally; ModoScambio is left as the dialog answered.
void ScegliArticoloRiferimento(QWidget* genitore, const QList<ArticoloRiferibile>& articoli, int preselezionato);
