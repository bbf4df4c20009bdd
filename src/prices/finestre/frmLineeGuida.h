#pragma once
// The picker of the safety incidence from the regional guideline table and, in its second
// use, of the reference documents of the analyses ("0_Riferimenti"), which it also edits.

#include "prices/archivi/LineeGuida.h"

#include "core/ChiusuraDocumenti.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class frmLineeGuida : public QDialog, public DocumentoModificabile {
    Q_OBJECT
public:
    // riferimenti: the reference documents instead of the guideline table.
    explicit frmLineeGuida(QWidget* genitore = nullptr, bool riferimenti = false);

    // The reference list from its file, sorted by code; false, with the message shown, when the
    // file exists but cannot be read (the list then refuses to be saved over it).
    bool CaricaRiferimenti();
    // The list into percorso, or into its own file when percorso is "".
    bool SalvaDocumento(const QString& percorso, QString& percorsoDocumento) override;
    // The current row from the reference cell of the archive pane ("R03 Norma UNI ..." → row 3).
    void ImpostaRigaDaRiferimento(const QString& cella);

    // As the user does them.
    void OrdinaColonna(int colonna);
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void cmdAggiunge_Click();
    void cmdEdita_Click();
    void cmdElimina_Click();
    bool cmdSalva_Click();
    // Escape and the title bar's close: "Annulla".
    void reject() override;

    // After O.K.: the percentage ("1.25"), or in the reference mode "code title".
    bool Consegnato() const { return consegnato_; }
    const QString& Valore() const { return valore_; }
    QTableWidget* Griglia() const { return FGrid1; }
    const ListaRiferimentiAnalisi& Riferimenti() const { return riferimenti_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void RiempieGriglia();
    int RigaCorrente() const; // index into the shown list, -1 none
    void ImpostaRiga(int indice);
    bool ChiedeTitolo(const QString& domanda, QString& titolo);

    bool modoRiferimenti_;
    bool letturaFallita_ = false;
    bool consegnato_ = false;
    bool chiusura_ = false;
    QString valore_;
    QList<RigaLineeGuida> tabella_;
    ListaRiferimentiAnalisi riferimenti_;
    int colonnaOrdinata_ = -1;
    bool crescente_ = true;
    QTableWidget* FGrid1 = nullptr;
};

// "0_Riferimenti" in the analyses folder of the program folder.
QString PercorsoRiferimenti();

// The guideline picker: true with the percentage of the row chosen ("1.25").
bool ScegliLineeGuida(QWidget* genitore, QString& percentuale);
// The reference picker over the archive pane's current row: cella is its reference cell (the
// row shown first); on O.K. the list is saved and riferimento receives code, blank, title.
bool ScegliRiferimento(QWidget* genitore, const QString& cella, QString& riferimento);
