#pragma once
// The main window of Velmiran: the frame of the open bills' worksheets with its strips (top
// bar, title strip, start picture, icon bar, side panel, status bar), its menus and the
// commands that reach the rest of the program. Its commands are the rows of Comandi()
// (ComandiMDI.h).

#include "core/StatoProgramma.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QStringList>

class ComandiFoglio;
struct Comando;
struct MisurePannelloFoglio;
struct PannelloSulFoglio;
class QAbstractButton;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    // The window in its start-screen state; nothing is read from disk.
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The program's start-up: folders, command line, settings, recent list, bars, no-bill
    // state, logo. False when the program cannot go on (the user has been told).
    bool AvviaProgramma(const QStringList& argomenti);
    // The first activation's work (recovery offer, screen warnings); later calls do nothing.
    void PrimaAttivazione();

    QMdiArea* AreaDocumenti() const { return area_; }

    // The table of the window's commands: menus, icon bars and buttons are made from it.
    static const QList<Comando>& Comandi();

    // Menus and bars.
    void AttivaComandi(const QString& gruppo, bool flag);
    void DisattivaPerSolaLettura(bool flag);
    // The date commands (icons "D", "Date Lavorazioni (solo SAL)") shown for a progress statement only.
    void MostraComandiSal(bool sal);
    void AttivaPulsanti(bool flag);
    void ImpostaColoriFoglio();
    // Availability of the commands after the links to other subsystems changed.
    void AggiornaCollegamenti();

    // Commands other windows call; they behave as the command of the same name.
    void cmdPulsanti_Click(int indice);
    void cmdIcone_Click(int indice);
    // The next bill opened re-reads its articles from their price lists (the file manager's and
    // the recent list's "Rilegge articoli di Tariffe").
    void RileggeAllaProssimaApertura() { rileggeAllApertura_ = true; }
    void mnuFApre_Click();
    void mnuFSalva_Click();
    void mnuRic_Click(int indice);
    void mnuMCopia_Click();
    void mnuMTaglia_Click(int indice);
    void mnuMIncolla_Click();
    void mnuMTutto_Click();
    void mnuMTrova_Click();
    void mnuNote_Click();
    void mnuDatiGen_Click();
    void mnuRecentFile_Click(int indice);
    void mnuFEsce_Click();
    // The numbered buttons of the open bills: shown from two bills on.
    void PulsantiAperti();
    // Shows the k-th open bill (slots in use counted in slot order).
    void cmdAperti_Click(int indice);

    // The recovery-copy timer: 0 from the timer each minute, -1 to force the copy.
    void Timer2_Timer(int indice);
    int ContatoreMinuti() const { return contatoreMinuti_; }

    // The recent list in the File menu (first four entries, "LISTA &RECENTI").
    void MostraRecenti(const QStringList& elenco);

    // The four lines of the user's logo (empty without logo).
    QStringList RigheLogoUtente() const { return righeLogo_; }

    // Status panels 1 to 14.
    QLabel* Pannello(int numero) const;

    // The parts of the window the shown sheet fills or follows.
    QPlainTextEdit* TestoAiuto() const { return lbAiuto_; }
    // The hint box's margin on the worksheet (where it shows only a cell's two lines of help,
    // over the strip's whole height) and on the opening screen.
    static constexpr qreal MargineAiutoFoglio = 1;
    static constexpr qreal MargineAiutoAvvio = 4;
    QTableWidget* ListaCapitoli() const { return listaCapitoli_; }
    QTableView* ArticoliCapitolo() const { return articoliCapitolo_; } // FGrid1
    QLabel* SommeParziali() const { return sommeParziali_; }           // Label1
    QPlainTextEdit* TestoArticolo() const { return txtArticolo_; }     // txtArticolo
    QLineEdit* TxtSal() const { return txtSal_; }
    // The article text box at the foot of the side panel (posto 0: only when the bottom strip is
    // closed; 1) or filling the bottom strip PicSotto (2). True while it stands in the strip.
    bool SpostaTestoArticolo(int posto);
    QLabel* TitoloComputo() const { return meCaption_; }
    QLabel* NumeroAperto() const { return text1_; }
    QWidget* PannelloLaterale() const { return pannelloLaterale_; }
    // The side panel over the shown sheet (frmMDIPannello.cpp): w = -1 toggles its normal and
    // widened width, w = 0 brings it back to normal when wider. Nothing without a shown bill.
    void RegolaPicDes(int w);
    // The side panel's normal width, beside the whole sheet; 0 without a shown bill.
    int LarghezzaFoglio() const;
    QPushButton* PulsanteAperto(int k) const { return k >= 0 && k < 10 ? cmdAperti_[k] : nullptr; }
    QPushButton* Pulsante(int k) const { return k >= 0 && k < 4 ? cmdPulsanti_[k] : nullptr; }
    QToolButton* Icona(int k) const { return k >= 0 && k < 22 ? cmdIcone_[k] : nullptr; }
    // The action of a command of the table ("mnuNote"), nullptr for a button or an unknown name.
    QAction* AzioneComando(const QString& nome) const;
    void AbilitaMenuModifica(bool abilitato);
    // What an open cell editor disables: the strips around the sheet, and the top bar whose
    // buttons it disables one by one (its hint box stays readable).
    QList<QWidget*> StrisceIntornoAlFoglio() const;
    QWidget* BarraSuperiore() const { return barraSuperiore_; }

    // The "M&Odifica" menu as the sheet's pop-up at globale; "Sostituisce Riferimento" shown
    // only when asked (a reference row of the editable bill).
    void MenuModificaContestuale(const QPoint& globale, bool sostituisceRiferimento);
    // The settings dialog on the tab asked (the current row committed first).
    void mnuImpostazioni_Click();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaStrisce();
    void CreaBarraSuperiore();
    void CreaStrisciaTitolo();
    void CreaBarraIcone();
    void CreaPannelloLaterale();
    // The drag strip over cmdScorre, its presses and moves (frmMDIPannello.cpp).
    void CreaStrisciaScorre();
    void PosizionaStrisciaScorre();
    bool EventoStrisciaScorre(QEvent* evento);
    MisurePannelloFoglio MisurePannelloLaterale(ComandiFoglio& comandi) const;
    void AllargaPannello(ComandiFoglio& foglio, const PannelloSulFoglio& nuovo);
    void CreaBarraStato();
    // From the table: the menus, and a button's name, caption, tooltip, picture and handler.
    void CreaMenu();
    void CollegaPulsante(QAbstractButton* pulsante, const QString& nome);
    // Shows (or, for Gruppo::Modificabile, enables) the commands of a group (Gruppo::…).
    void ImpostaGruppo(unsigned gruppo, bool flag);
    // A menu's items the shown sheet cannot do yet, disabled while the menu is open.

    void DisponeBarraComandi();
    void DisponeStrisce();
    void DisponeIconeLaterali();
    void ImpostaTestoAiuto();
    void PosizionaAiuto();
    void MostraLogoUtente();
    void ChiudeProgramma();

    ComandiFoglio* Foglio() const;
    // The shown bill changed under a command: its windows redraw on the bill's notice.
    void AvvisaComputoMostrato();
    bool ComputoMostrato() const;
    void FocusFoglio();
    // The common message box, bold; O.K. and print unless told otherwise.
    void Aiuto(const QString& testo, int pulsanti = 0, double larghezza = 0, double altezza = 0);
    void SegnaModificato();

    // Commands.
    void ApreFinestraGuida();
    void CopiaForzata() { Timer2_Timer(-1); }
    void ApreCalcolatrice();
    void DocumentiProgettuali();
    // The Strumenti menu under its button, its bill commands enabled for an editable bill.
    void MenuStrumenti();
    void mnuFChiude_Click();
    void unLoadMe_Click();
    void mnuFile_Aprendo();
    void mnuSalvaCome_Click();
    // The worksheet's block selection goes (menus opening, commands that act on the bill).
    void DeselezionaBloccoFoglio();
    void mnuRaffronto_Click();
    void mnuImporta_Click(int indice);
    void mnuLista_Click();
    void mnuRecenti_Click();
    void mnuSicMan_Click();
    void mnuGruppi_Click();
    void mnuGestioneTariffe_Click();
    void mnuAnalisi_Click();
    void mnuTabelleMat_Click();
    void mnuCrono_Click();
    void mnuUominiGiorno_Click();
    void mnuQuadroEconomico_Click();
    void mnuCertificato_Click();
    void mnuPHelp_Click();
    void mnuEliminaDati_Click();
    void mnuSSposta_Click();
    void mnuSRecupera_Click();
    void mnuDate_Click();
    void NotaODate(const QString& modo);
    void cmdRiepilogo_Click();
    void chImporti_Click();
    void txtSal_Click();
    void cmdCapitoli_Click();
    void meCaption_Click();
    void PannelloCliccato(int numero);

    QMdiArea* area_ = nullptr;
    QWidget* barraSuperiore_ = nullptr;   // Picture2
    QWidget* strisciaTitolo_ = nullptr;   // Picture7
    QWidget* immagineAvvio_ = nullptr;    // Picture1(0)
    QWidget* barraIcone_ = nullptr;       // Picture6
    QWidget* pannelloLaterale_ = nullptr; // Picture1(1)
    QWidget* lineaSotto_ = nullptr;       // PicSotto
    QWidget* pannelloLogo_ = nullptr;     // Picture8
    QLabel* immagineLogo_ = nullptr;
    QList<QLabel*> lineeLogo_;

    QPlainTextEdit* lbAiuto_ = nullptr;
    QPushButton* cmdHelp_[2] = {};
    QPushButton* cmdPulsanti_[4] = {};
    QPushButton* cmdRiepilogo_ = nullptr;
    QPushButton* cmdVuoto_ = nullptr;
    QToolButton* cmdIcone_[22] = {};
    QPushButton* unLoadMe_ = nullptr;
    QPushButton* cmdAperti_[10] = {};
    QLabel* meCaption_ = nullptr;
    QFrame* lineaTitolo_ = nullptr; // Command1
    QFrame* fraImporti_ = nullptr;
    QLineEdit* txtSal_ = nullptr;
    QCheckBox* chRibasso_ = nullptr;
    QCheckBox* chIncrementi_ = nullptr;
    QLabel* text1_ = nullptr;
    QToolButton* calcolatrice_[2] = {}; // Image2(0), Image2(1)
    QLabel* image1_ = nullptr;
    QPushButton* cmdCapitoli_ = nullptr;
    QPushButton* cmdScorre_ = nullptr;
    QWidget* picScorre_ = nullptr;
    QLabel* lbScorre_ = nullptr;
    // The drag of the panel's edge: under way, the pointer's x and the panel's width at the press.
    bool trascinamentoPannello_ = false;
    int xInizioTrascinamento_ = 0;
    int larghezzaInizioTrascinamento_ = 0;
    // While the strip's press ends the block selection, the panel keeps its width.
    bool regolazionePannelloSospesa_ = false;
    QTableView* articoliCapitolo_ = nullptr; // FGrid1, its model the shown bill's
    QLabel* sommeParziali_ = nullptr;        // Label1
    QPlainTextEdit* txtArticolo_ = nullptr;
    QTableWidget* listaCapitoli_ = nullptr;
    QList<QLabel*> pannelli_; // 0 unused, 1 to 14

    QHash<QString, QObject*> comandi_; // the action or button of each row, by name
    QTimer* timer2_ = nullptr;
    int contatoreMinuti_ = 0;
    bool caricato_ = false;
    bool primaAttivazioneFatta_ = false;
    bool chiusuraInCorso_ = false;
    // "Rilegge articoli di Tariffe" chosen for the bill being opened.
    bool rileggeAllApertura_ = false;
    double scalaIcone_ = 1.0;
    QStringList righeLogo_;
};

// The main window of the running program (the last one made).
frmMDI* FinestraPrincipale();
