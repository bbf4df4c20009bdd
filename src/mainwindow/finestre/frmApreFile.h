#pragma once
// "Apertura e Utilità Files": the one window through which the user reaches works and bills.
// A folder tree on the left; for a work folder its bill list with annotations, dates and
// amounts; the commands on works and bills below. The caption names the sub-mode ("Copia da
// ...", "Copia File", "Copia Computi"). Shown modally: the answer goes back through
// ModoScambio (the chosen bill's path, or "") or, in "Copia da ...", ComputiRiferimento.

#include "mainwindow/ListaComputi.h"

#include <QDialog>

class GrigliaCartelle;
class GrigliaFlex;
class ListaCartelle;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class frmApreFile : public QDialog {
    Q_OBJECT
public:
    // The panel open over the command frames (one at a time).
    enum class Pannello { Nessuno, NuovoComputo, NuovoLavoro, CopiaComputi, Raffronto };

    explicit frmApreFile(QWidget* genitore = nullptr);

    // Loading: the sub-mode from the caption and ModoScambio, the starting folder (the given one,
    // else the last shown, else that of the newest recent bill, else the home folder).
    void Avvia(const QString& cartella = QString());

    QString Cartella() const;
    bool ImpostaCartella(const QString& percorso);
    // Shows the folder again: tree, bill list or plain file list, guidance.
    void MostraCartella();
    bool CartellaLavoro() const;
    Pannello PannelloAperto() const { return pannello_; }

    // The bill list.
    QStringList Computi() const;
    const QList<RigaListaComputi>& RigheComputi() const { return righe_; }
    QString ComputoSelezionato() const;
    bool SelezionaComputo(const QString& nome);
    QString ProgettoRiferimentoLavoro() const { return dati_.progettoRiferimento; }
    // The full path of the bill the "NUOVO COMPUTO" panel will make.
    QString NuovoPercorso() const { return nuovoPercorso_; }

    // Commands, by the names and indexes of the window's controls.
    void cmdOK_Click(int indice);
    void cmdAltri_Click(int indice);
    void cmdSysFolder_Click(int indice);
    void cmdOKnuovo_Click(int indice);
    void cmdCreaComputo_Click(int indice);
    void cmdNome_Click();
    void cmdData_Click();
    void cmdImporti_Click();
    void cmdHelp_Click(int indice);
    void cmdCopiaDa_Click();
    // A double click on a bill row, or Enter on it: opens it (takes it in "Copia da ...").
    void FGrid1_DblClick();
    void cmdAnnulla_Click();
    void mnuAltri_Click(int indice);
    void mnuPref_Click(int indice);
    void GestionePreferiti(int op);
    void ChiudePannelli();

    // The reference bills of the work shown (with gestioneRiferimenti, of the current bill's
    // work), through the reference dialog; nuovoSal right after a statement was made.
    void AssegnaRiferimenti(bool gestioneRiferimenti = false, bool nuovoSal = false);

    // The comparison panel: opening, a name dropped on target i (0 first bill, 1 second),
    // the label of target i set (checked as a change of the user's), "Rimuove", O.K./Annulla.
    void ApreRaffronto();
    void DepositaRaffronto(int i);
    void ImpostaRaffronto(int i, const QString& percorso);
    QString Raffronto(int i) const;
    void WLCommand1_Click(int i);
    void cmdConfronto_Click(int indice);
    // "IMPORTA ESPORTA" entries: 0 closes the menu, 1 PWE/XPWE, 2 RTF document, 3 export.
    void mnuImporta_Click(int indice);
    QMenu* MenuImportaEsporta() const { return mnuImportaEsporta_; }
    // The pop-up menus (never in a menu bar).
    QMenu* MenuPreferiti() const { return mnuPreferiti_; }
    QMenu* MenuFile() const { return mnuFile_; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* CostruisceCartelle();
    QWidget* CostruisceComputi();
    QWidget* CostruisceFrames();
    QWidget* CostruisceNuovoComputo();
    QWidget* CostruisceNuovoLavoro();
    QWidget* CostruisceRaffronto();
    void TrascinaNome();
    QPushButton* Pulsante(const QString& nome, const QString& testo, QWidget* genitore);
    static QLabel* Etichetta(const QString& nome, const QString& testo, QWidget* genitore);
    static QRadioButton* Opzione(const QString& nome, const QString& testo, QWidget* genitore);

    void RiempieListaComputi();
    void ScriveRiga(int riga, const RigaListaComputi& dati);
    void AggiornaVisibilita();
    void ApriPannello(Pannello pannello);
    void CaricaPreferiti();
    void CambioCartella();
    // The bill list or plain file list and the guidance of the folder, the tree as it is.
    void MostraContenutoCartella();

    // The common preamble of the commands that write: the write check, a work folder, and for
    // unoSolo a selected bill. False after the message.
    bool Preambolo(bool unoSolo);
    bool ComputoScelto(QString& nome);
    // A selected bill in a folder that can be written; false after the message.
    bool ComputoScrivibile(QString& nome);
    QString PercorsoDi(const QString& nome) const;
    void ApreComputoSelezionato();
    void IniziaCreazione(int indice);
    // "Gestione SAL": the statements as real or fictitious; the resume statement, when one was
    // created, is selected in the list.
    void GestioneSal();
    void ConfermaNuovoComputo();
    void Elimina();
    bool ControllaEliminazione(const QString& nome);
    void ConfermaNuovoLavoro();
    void ConfermaCopiaComputi();
    void Visualizza();

    ListaCartelle* dirSysFolder_ = nullptr;
    GrigliaCartelle* grigliaDir_ = nullptr;
    GrigliaFlex* fGrid1_ = nullptr;
    QListWidget* file3_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QLabel* label1_[9] = {};
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* lbNuovo_ = nullptr;
    QLabel* lbPercorsoNuovo_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QWidget* striscia_ = nullptr;
    QStackedWidget* pannelli_ = nullptr;
    QWidget* frames_ = nullptr;
    QGroupBox* nuovoComputo_ = nullptr;
    QGroupBox* nuovoLavoro_ = nullptr;
    QPushButton* cmdCopiaDa_ = nullptr;
    QRadioButton* option3_[2] = {};
    QRadioButton* option4_[2] = {};
    QRadioButton* option5_[2] = {};
    QPushButton* cmdHelp3_ = nullptr;
    QMenu* mnuPreferiti_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuImportaEsporta_ = nullptr;
    QWidget* raffronto_ = nullptr;
    QListWidget* list1_ = nullptr;    // the bill names to drag
    QLabel* raffrontoScelto_[2] = {}; // Label1(0), Label1(1)
    QLineEdit* txtRaffronto_[2] = {};
    QLabel* label6_[2] = {};
    QString scelteRaffronto_[2];
    bool controlloRaffrontoSospeso_ = false;

    Pannello pannello_ = Pannello::Nessuno;
    DatiListaLavoro dati_;
    QList<RigaListaComputi> righe_;
    QString nuovoPercorso_;
    QString ultimoNomeLavoro_;
    // Refused characters were dropped from the name typed since the panel opened.
    bool nomeLavoroFiltrato_ = false;
    QString dglSegnalato_;
    bool avviato_ = false;
};
