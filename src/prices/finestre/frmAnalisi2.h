#pragma once
// "Procedura per la determinazione del Prezzo di Contratto": the contract price of a new
// price by the average rebate of similar items, by the rebate of the whole work, or agreed.
// The state lives in a CalcoloPrezzoContratto; the window shows it and passes the clicks.

#include "prices/analisi/PrezzoContratto.h"

#include "core/Messaggi.h"

#include <QDialog>

class CasellaImporto;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmAnalisi2 : public QDialog {
    Q_OBJECT
public:
    explicit frmAnalisi2(QWidget* genitore = nullptr);

    // Fills the list: the new price in row 0, the coded items of the current bill from row 2
    // (the message when the bill has none goes into messaggi).
    void GestionePrezzi(const NuovoPrezzoContratto& nuovo, Messaggi& messaggi);
    // The same with the items given (tests, and callers with a table of their own).
    void GestionePrezzi(const NuovoPrezzoContratto& nuovo, const QList<VoceSimilare>& voci);
    // The works amounts and the stored record (RipristinaDatiContratto).
    void RipristinaDatiContratto(const ImportiLavori& importi, const QString& record);

    // A click (or Enter) on a row of the list; the fixed rows 0 and 1 do nothing.
    void FGrid1_Click(int riga);
    void SceglieMetodo(MetodoContratto metodo);

    // After O.K.: the record ("X" in print mode) and the contract price.
    bool Confermato() const { return confermato_; }
    QString Risposta() const;
    QString PrezzoContratto() const;
    const CalcoloPrezzoContratto& Calcolo() const { return calcolo_; }
    QTableWidget* Griglia() const { return FGrid1; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void RiempieGriglia();
    void MostraMarca(int riga);
    void MostraRisultato();
    void MostraCasella(bool visibile);
    void cmdOK_Click();
    // "&Stampa": the new price's analysis with its contract price, offered as "Analisi_" and the code.
    void cmdStampa_Click();

    CalcoloPrezzoContratto calcolo_;
    bool confermato_ = false;
    bool aggiorna_ = false; // the controls follow the state, not the user
    QTableWidget* FGrid1 = nullptr;
    QLabel* lbImporto[4] = {};
    QLabel* lbRibasso = nullptr;
    QRadioButton* Option1[3] = {};
    QButtonGroup* metodi_ = nullptr;
    CasellaImporto* txtPrezzo = nullptr;
    QPushButton* cmdStampa = nullptr;
};

// Opens the window modally over genitore for the new price, with the items of the current
// bill and the amounts of its work. datiContratto: in the stored record ("" none), out the new
// one ("X" in print mode); prezzoContratto receives the contract price. False on "Annulla".
bool MostraPrezzoContratto(QWidget* genitore, const NuovoPrezzoContratto& nuovo, QString& datiContratto,
                           QString& prezzoContratto);
