#pragma once
// "GESTIONE RAGGRUPPAMENTI": before a grouping of the bill is opened, the offer to fill it with a
// converted copy of another grouping of the same bill, or to delete it and start anew. The
// answer travels back in ModoScambio: "///" when cancelled.

#include "chapters/CopiaGruppi.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QGroupBox;

class frmCopiaGruppo : public QDialog {
    Q_OBJECT
public:
    explicit frmCopiaGruppo(QWidget* genitore = nullptr);
    ~frmCopiaGruppo() override;
    static frmCopiaGruppo* Esempio();

    // Fills the dialog for the grouping whose suffix ends testo, of the bill percorsoComputo.
    void CaricaGruppi(const QString& percorsoComputo, const QString& testo, bool soloLettura = false);
    const StatoCopiaGruppi& Stato() const { return stato_; }
    bool DaMostrare() const { return stato_.DaMostrare(); }

    // The delete link, the copy link (the list's selected entry), "Ripristina File Originario".
    void Elimina_Click();
    void Copia_Click();
    void Ripristina_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();
    QString TestoStato() const;
    QListWidget* Lista() const { return List1; }

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void AnnullaScelta();
    QString FileDelGruppo(const QString& suffisso) const;

    StatoCopiaGruppi stato_;
    QString percorsoComputo_;
    QString statoPrecedente_;

    QLabel* lbDescrizione = nullptr;
    QLabel* lbStato = nullptr;
    QPushButton* lbElimina = nullptr;
    QPushButton* cmdRipristina = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* lbCopia = nullptr;
};

// Shows the copy dialog at (sinistra, cima) for the grouping whose suffix ends testo, only when
// there is something to copy or to delete. The caller stops when ModoScambio changed.
void MostraCopiaGruppi(QWidget* genitore, int sinistra, int cima, const QString& testo, const QString& percorsoComputo,
                       bool soloLettura = false);
