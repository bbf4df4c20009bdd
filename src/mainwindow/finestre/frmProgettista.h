#pragma once
// "Professionisti Interessati": the editor of a work's professionals record (Professionisti.h)
// — page header and footer, RUP, the switch "Progetto = Direzione Lavori" and the two lists
// of "name, seat" entries. The record is a plain object: the dialog loads it, edits a copy and,
// on "Salva", gives it back to ProfessionistiLavoro() and writes "0_dgl" of the work.

#include "accounting/Professionisti.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmProgettista : public QDialog {
    Q_OBJECT
public:
    explicit frmProgettista(QWidget* genitore = nullptr);

    // The record to edit and the work folder it is stored in ("" = nowhere, no bill open).
    void Carica(const Professionisti& record, const QString& cartellaLavoro);
    // The record as the controls hold it.
    Professionisti Record() const;

    // f true/false: the general-data window has unsaved changes or not; shows modally.
    void OldDati(bool datiGeneraliModificati);
    void Istantanea();
    void RipristinaIstantanea();

    // Commands, by the names and indexes of the controls.
    void cmdAggiunge_Click(int indice); // 0 "&Aggiunge", 1 "&Elimina"
    void cmdSuGiu_Click(int indice);    // 2 up, 3 down
    void cmdCarica_Click();
    void Check1_Click();
    void cmdOK_Click(int indice);   // 0 "Chiude"/"Salva e Chiude", 1 "Annulla", 2 "Salva"
    void cmdDEF_Click(int indice);  // 0 "Salva tutto come Default", 1 "Carica Dati di Default"
    void SelezionaVoce(int indice); // a click on an entry of the list shown
    bool ListaDirezioneMostrata() const;

    // Widths of header and footer in twips, measured in the dialog's font.
    static double LarghezzaIntestazione(const QString& testo);

    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QListWidget* ListaMostrata() const;
    void RiempieLista(QListWidget* lista, const QStringList& voci);
    void RiempieCampi();
    void RiscriveVoce();
    void Modificato();
    bool Salva();

    Professionisti istantanea_;
    QString cartella_;
    bool datiGeneraliModificati_ = false;
    bool caricando_ = false;

    QLineEdit* text0_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* txtRUP_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* cmdCarica_ = nullptr;
};

// The professionals of the current bill's work: read from its "0_dgl" into
// ProfessionistiLavoro() and edited (a damaged file is reported and only shown, never written).
void MostraProfessionisti(QWidget* genitore, bool datiGeneraliModificati);
