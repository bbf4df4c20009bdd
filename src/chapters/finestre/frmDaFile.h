#pragma once
// "Inserisce da altri Computi": the chapters of another bill listed for the chapter editor,
// marked in the yellow column (all at once on the bill's line), viewed one at a time, and on
// O.K. handed back to the editor, which appends the marked ones to its table.

#include "chapters/CapitoliDaFile.h"

#include <QDialog>

class GrigliaFlex;
class QPushButton;

class frmDaFile : public QDialog {
    Q_OBJECT
public:
    explicit frmDaFile(QWidget* genitore = nullptr);

    void Carica(const ComputoDaFile& computo, const ContestoScelta& contesto);
    const ComputoDaFile& Computo() const { return computo_; }

    // ---- As the user does it. Rows of the chooser: 1 the bill's line, 2 … the chapters.
    void cmdCancel_Click();
    void FGrid1_Click(int riga, int colonna);
    void cmdTesto_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdHelp_Click();
    bool VistaAperta() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Ridisegna();
    void Marca(int riga);

    ComputoDaFile computo_;
    ContestoScelta contesto_;
    GrigliaFlex* fGrid1_ = nullptr;
    GrigliaFlex* fGrid2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
