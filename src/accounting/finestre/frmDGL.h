#pragma once
// "Dati Generali": the window of the contract record, with three tabs in SSTab1 (parties,
// contract and tender; dates, days and suspensions; the certificate of payment) and three ways
// of opening it (general data, the certificate of the current statement, a free certificate).
// It edits a copy of the record (RegoleDatiGenerali) and hands it back when it saves; instead
// of a tag it answers with EsitoDGL.

#include "accounting/Certificato.h"
#include "accounting/RegoleDatiGenerali.h"

#include <QDialog>
#include <functional>

class CasellaImporto;
class CasellaNumero;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

enum class ModoDGL { DatiGenerali, Certificato, CertificatoLibero };
// "" the old tag: nothing asked; "GestionePrezzi": a confirmed switch to or from a unit-price
// offer asks for the price management; "annulla": the certificate is not to be printed.
enum class EsitoDGL { Nessuno, GestionePrezzi, Annulla };

// What the window is opened on.
struct ContestoDGL {
    ModoDGL modo = ModoDGL::DatiGenerali;
    QString cartella;       // the work folder ("" for a free certificate)
    QString computo;        // the current bill's file name ("" with no bill)
    bool schedaDate = true; // the dates tab is shown (the current bill is the editable one)
    int sal = 0;            // the current progress statement (0 none)
    QString dataSal;        // its date, "dd/mm/yyyy"
    bool computoAperto() const { return !computo.isEmpty(); }
};

// What the window asks of the rest of the program; an empty entry is skipped.
struct CollegamentiDGL {
    // The statement's figures, with the contract rebate applied (TotaliCertificatoDalMotore).
    std::function<TotaliCertificato()> totali;
    // The statement's bill holds unsaved changes.
    std::function<bool()> computoModificato;
    // Writes header lines 1 and 3 into the statement's bill and saves it (SalvaComputo);
    // false, with the reason, when it could not.
    std::function<bool(const QString& rigaSal, const QString& rigaOneriSal, QString& errore)> salvaSal;
    // Prints a free certificate (the documents' StampaCertificato, then OffreDocumento).
    std::function<void(const DatiGeneraliLavoro& dati, const RisultatoCertificato& risultato)> stampaLibero;
    // The professionals dialog (Servizi().Professionisti when empty), with whether this window
    // holds unsaved changes.
    std::function<void(bool modificati)> professionisti;
    // The safety and labour options of the documents window (cmdOneriSic_Click).
    std::function<void()> oneriSicurezza;
    // The works acts of the documents window: 100 delivery, 101 suspension, 102 resumption,
    // with the suspension line they are about.
    std::function<void(int atto, const Sospensione& sospensione)> atti;
    // After a save: the main window's totals bar and the worksheet's totals redrawn.
    std::function<void()> aggiornaTotali;
    // The recovery copy of the editable bill, forced before the window works.
    std::function<void()> copiaRecupero;
};

class frmDGL : public QDialog {
    Q_OBJECT
public:
    frmDGL(const ContestoDGL& contesto, const CollegamentiDGL& collegamenti, QWidget* genitore = nullptr);
    ~frmDGL() override;

    // The record to edit (a copy), and the statements of the work.
    void Carica(const DatiGeneraliLavoro& dati);
    const DatiGeneraliLavoro& Dati() const { return regole_.dati; }
    const RisultatoCertificato& Risultato() const { return risultato_; }
    EsitoDGL Esito() const { return esito_; }
    bool Modificato() const;

    // Activation: the layout of the mode and tender, the values the guard compares with; in
    // certificate mode the figures of the statement and the certificate.
    void Attiva();

    // Commands by the names of the controls.
    void cmdOK_Click(int indice); // 0 "Chiude"/"Salva e Chiude", 1 "Annulla", 2 "Salva", 3 "Stampa"
    void Option2_Click(int k);    // tender
    void Option3_Click(int k);    // 0 "Ribasso", 1 "Aumento"
    void SSTab1_Click(int scheda);
    void lbDate_Click(bool inizio); // lbConsegnaLavori, lbInizioLavori
    void cmdSospensione_Click(int indice);
    void cmdProf_Click();
    void cmdOneriSic_Click();
    void cmVerbale_Click(int atto); // 0 delivery, 1 suspension, 2 resumption
    void dglImporti_Click(int n);
    void dglRibasso3_Click();
    void Check_Click(int indice); // Check1, Check2, Check3
    void Option1_Click(int k);
    void Command2_Click();                     // "&Ricalcolo"
    void Etichetta_Click(const QString& nome); // the information messages of the certificate page

    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Construction, one tab each.
    QWidget* CostruisceContratto();
    QWidget* CostruisceTempi();
    QWidget* CostruisceCertificato();
    void Collega();

    // Record ↔ controls.
    void MostraDati();
    void MostraGara();
    void MostraRibasso();
    void MostraTempi();
    void MostraSospensioni(int selezionata = -1);
    void MostraCertificato();
    void LeggeCampi();
    void Cambiato();
    void ImpostaModo();

    // The buttons.
    bool Salva();
    bool ControllaGara();
    bool GuardiaContratto();
    void ButtonsCertificato(int indice);
    void Annulla();
    void Chiude(EsitoDGL esito);
    bool CopiaSicurezza(bool ripristina);
    void CalcolaCertificato();
    void ApriInputImporto(int n);
    void ModificaDataSospensione(bool ripresa);

    ContestoDGL contesto_;
    CollegamentiDGL collegamenti_;
    RegoleDatiGenerali regole_;
    RisultatoCertificato risultato_;
    TotaliCertificato totali_;
    ElencoSal elenco_;
    EsitoDGL esito_ = EsitoDGL::Nessuno;
    bool caricando_ = false;

    QTabWidget* SSTab1_ = nullptr;
    // Tab 0.
    QCheckBox* chLogoUtente_ = nullptr;
    QLineEdit* txtEnte_[2] = {};
    QLineEdit* Text1_[4] = {};
    QLineEdit* txtINAIL_[3] = {};
    QRadioButton* Option2_[3] = {};
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    QRadioButton* Option3_[2] = {};
    QLabel* Label38_ = nullptr;
    CasellaNumero* txtEdit3_ = nullptr;
    CasellaImporto* txtEdit_[3] = {}; // txtEdit(1), txtEdit(2) at 1 and 2
    QLabel* Label6_[12] = {};
    CasellaNumero* txtIncr_[3] = {}; // txtEdit(4..6)
    QLineEdit* txtIncremento_[3] = {};
    QPushButton* cmdProf_ = nullptr;
    QPushButton* cmdOneriSic_ = nullptr;
    QLabel* lbCompRif_ = nullptr;
    // Tab 1.
    QLabel* lbConsegnaLavori_ = nullptr;
    QLabel* lbInizioLavori_ = nullptr;
    QLineEdit* txtGiorni_[3] = {};
    QLineEdit* txtTotProroghe_ = nullptr;
    QLineEdit* txtTotSospensioni_ = nullptr;
    QLineEdit* txtTotGiorni_ = nullptr;
    QLineEdit* txtUltimazione_[2] = {};
    QListWidget* List2_ = nullptr;
    QLineEdit* txtPenale_ = nullptr;
    QLineEdit* txtAcconto_[2] = {};
    QLabel* Label43_ = nullptr;
    QLabel* Label44_ = nullptr;
    // Tab 2.
    QLabel* dglImporti_[Certificato::Numero] = {};
    QLineEdit* txtCtfTesto_[5] = {};
    QLabel* Label11_ = nullptr;
    QLabel* Label19_ = nullptr;
    QLabel* Label32_ = nullptr;
    QLabel* dglRibasso3_ = nullptr;
    QCheckBox* Check_[3] = {};
    QRadioButton* Option1_[4] = {};
    QPushButton* Command2_ = nullptr;
    QListWidget* List1_ = nullptr;
    QLabel* lbTotaleLordo_ = nullptr;
    QLabel* lbTotMdo_ = nullptr;
    QLabel* lbAvviso_ = nullptr; // why the certificate could not be computed
    QLabel* risultati_[17] = {};
};

// Opens the window on the record of the work (read again first; a damaged file is reported
// and the window shows what could be read). The record goes back to the program when saved;
// risultato, when given, receives the certificate as the window last computed it (what the
// certificate document prints).
EsitoDGL MostraDatiGenerali(QWidget* genitore, const ContestoDGL& contesto, const CollegamentiDGL& collegamenti,
                            RisultatoCertificato* risultato = nullptr);
