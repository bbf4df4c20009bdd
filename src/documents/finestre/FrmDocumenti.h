#pragma once
// The documents dialog: the bill of quantities and the measurement book with their options,
// the design documents and the accounting documents and acts of the editable bill. The
// enabling and option rules are StatoDocumenti; a command without its writer yet stays
// visible and disabled.

#include "core/Messaggi.h"
#include "documents/PezziRtf.h"
#include "documents/StatoDocumenti.h"

#include <QDialog>
#include <functional>

class MotoreComputo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;

// The work's contract data as the documents read them.
std::function<DatiLavoroDocumenti()>& SorgenteDatiLavoro();

class FrmDocumenti : public QDialog {
    Q_OBJECT
public:
    explicit FrmDocumenti(QWidget* genitore = nullptr);

    StatoDocumenti& Stato() { return stato_; }
    // Controls from the state (after a rule changed it).
    void Aggiorna();
    // Tab change (also leaves the measurement-book mode).
    void CambiaScheda(int scheda);
    // cmdComp: the bill (or, in the measurement-book mode, the book).
    void cmdComp_Click();
    // cmdContabili(1): the measurement-book mode.
    void EntraLibretto();
    void cmdListaAtti_Click();
    // cmdContabili(i): 2 the progress statement, 3 the register, 4 the certificate of payment
    // (through the contract data, repeated until cancelled there), 5 the register summary, 7 the
    // progress statement by chapters; 0 and 6 the bill as a SAL-type or register-type document.
    void cmdContabili_Click(int indice);
    // The pre-print check of the quantities accounted beyond the planned ones: true to go on.
    bool ControllaEccedenze();
    // cmdProgettuali(1) the price list (through the editor window), (3) the labour incidence,
    // (7) the tender list, (9) every analysis of the work in one document, (10) the contract
    // scheme.
    void cmdProgettuali_Click(int indice);
    // cmdAtti(i): 3 the submission act (through the price-list editor), 4 the completion act,
    // 5 the release letters, 6 the final account; 100 to 102 the delivery, suspension and
    // resumption acts asked for by the contract data, with the suspension counted from 1.
    void cmdAtti_Click(int indice, int sospensione = 0);
    // cmdHelp(i): the guide at "Output" (0) or "Computi di Riferimento" (2), the useful sites
    // (1), the note on the register's references to the book (3).
    void cmdHelp_Click(int indice);
    // A click on the date of the statement (txtDataSal; its labels also mark the bill changed)
    // or on the completion date: the date picker, refused for a read-only bill.
    void ScegliDataSal(bool segnaModificato);
    void ScegliUltimazione();
    // cmdTestate(i): 0 the contract data ("DATI GENERALI"), 1 the heading of a comparison
    // table (asked first), 2 the bill's title page alone.
    void cmdTestate_Click(int indice);
    // The click on the bill of reference: the reference-bill manager, then the new one shown.
    void CambiaRiferimento();
    // Before the dialog shows: a read-only bill is offered the list of its kept documents
    // instead (false: the dialog is not to be shown).
    bool PrimaAttivazione();
    // Closing: the amount switches put back; the contract data written when the completion
    // date changed.
    void done(int esito) override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QCheckBox* Spunta(const QString& nome, const QString& testo);
    QPushButton* Pulsante(const QString& nome, const QString& testo, bool disponibile = true);

    StatoDocumenti stato_;
    QTabWidget* SSTab1;
    QGroupBox* Frame4;
    QPushButton* cmdComp;
    QPushButton* cmdCome;
    QLineEdit* Text1[2];
    QCheckBox* chConPrezzi[2];
    QLineEdit* txtDataSal;
    QLabel* Label1;
    QLabel* lbUltimazione;
    QLabel* lbRiferimento_ = nullptr;
    QRadioButton* incidenzeCorpi_ = nullptr; // Option1(1): the labour incidence per lump-sum part
    QString ultimazioneIniziale_;
    bool aggiornando_ = false;
};

// The submission act of the current bill, once the price-list editor has left the new prices
// in the print file: the temporary document ("" none, the reason in messaggi).
QString AttoSottomissioneDelComputo(QWidget* genitore, Messaggi& messaggi);

// The bill of reference of the current bill as the reference panel shows it.
QString ComputoDiRiferimento();

// Opens the dialog for the editable bill (the main window's documents command) on a tab
// (-1: the tab of its first opening rule).
void MostraDocumenti(QWidget* genitore, int scheda = -1);
