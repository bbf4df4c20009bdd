#pragma once
// "Recupero dati": the blocks of rows cut or deleted during the run, one shown at a time in
// its raw stored form, browsed with "I<", "<", ">", ">I"; the shown block is pasted back at
// the cursor of the sheet. The blocks live in BlocchiEliminati, not in the window.

#include "worksheet/operazioni/BlocchiEliminati.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

class frmRecupero : public QDialog {
    Q_OBJECT
public:
    explicit frmRecupero(QWidget* parent = nullptr);
    frmRecupero(BlocchiEliminati& deposito, QWidget* parent = nullptr);
    ~frmRecupero() override;

    // Pastes the rows at the sheet's cursor; false when the paste was refused.
    std::function<bool(const QStringList& righe)> Recupera;

    // The window with a few blocks of its own (for the screenshots).
    static frmRecupero* Esempio();

    // Shown block and its grid, as the tests read them.
    const BlocchiEliminati& Deposito() const { return *deposito_; }
    QTableWidget* Griglia() const { return griglia_; }

    void Command1_Click(int indice);
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void MostraBlocco();

    std::unique_ptr<BlocchiEliminati> proprio_;
    BlocchiEliminati* deposito_ = nullptr;
    QLabel* label1_ = nullptr;
    QTableWidget* griglia_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    bool dopoAiuto_ = false;
};

// Shows the recovery window over the sheet with its paste; "N U L L A  da  R E C U P E R A R E"
// when no kept block holds rows.
void MostraRecupero(QWidget* genitore, const std::function<bool(const QStringList&)>& recupera);

namespace TestiRecupero {
QString Aiuto();
} // namespace TestiRecupero
