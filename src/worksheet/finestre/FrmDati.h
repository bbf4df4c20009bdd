#pragma once
// The worksheet window of one open bill: a sub-window of the main window's document area that
// loads the bill of its slot, paints its current chapter on the sheet (FoglioDisegnato), moves
// the cursor with keys, wheel, scroll bar and mouse, makes its bill the current one when it
// activates, watches its file every 500 ms and asks about unsaved changes when it closes.

#include "core/Importi.h"
#include "core/PostiComputo.h"
#include "worksheet/ComputoAperto.h"
#include "mainwindow/finestre/ComandiFoglio.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/operazioni/GeometriaFoglio.h"
#include "worksheet/operazioni/RiscriveComputo.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QFont>
#include <QHash>
#include <QStringList>
#include <QMdiSubWindow>
#include <array>
#include <memory>

class FoglioDisegnato;
struct DatiMedie;
class PannelloArticoli;
class TabellaVoci;
struct CollegamentiControlloQuantita;

// The quantity check's ways back into the main window from a worksheet (open bills,
// management of the bills of reference). FrmDatiControllo.cpp
CollegamentiControlloQuantita CollegamentiControlloDelFoglio();
class PannelloMobile;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QTimer;
class ScritturaFoglio;

class FrmDati : public QMdiSubWindow, public ComandiFoglio {
    Q_OBJECT
public:
    // Shows the bill the slot holds (the open command read it). Caricato() is false when the
    // slot holds none.
    FrmDati(int slot, QWidget* parent = nullptr);
    ~FrmDati() override;

    bool Caricato() const { return caricato_; }
    int Slot() const { return slot_; }
    DatiFoglio& Dati() { return dati_; }
    MotoreComputo& Motore() { return *motore_; }
    MotoreComputo* MotoreCaricato() { return motore_; }
    ComputoAperto* Computo() const { return computo_.get(); }
    const VistaFoglio& Vista() const { return vista_; }
    FoglioDisegnato* Foglio() const { return foglio_; }
    QScrollBar* BarraScorrimento() const { return scroll_; }
    // Typing, the number editor, the paragraph editor, symbols and find on the sheet.
    ScritturaFoglio* Scrittura() const { return scrittura_; }

    // Makes the window's bill current for the whole program and lines the main window up.
    void Attiva();
    // Keeps the position for the next activation.
    void Disattiva();
    // Shows chapter k (1 … nSub), at its remembered view.
    void ApreCapitolo(int k);
    // Makes row I of the current chapter current and brings it into view.
    void SelezionaRigoFoglio(int I);
    // A navigation key on the sheet (the key handler's cursor part).
    void TastoCursore(int tasto, Qt::KeyboardModifiers modificatori);
    // One tick of the 500 ms timer.
    void Timer1_Timer();
    // The wheel over the sheet (rotazione > 0 up), as the platform's hook calls it.
    void MouseWheel(int rotazione);
    // The averages dialog on row rigo (0: the cursor row, as a command) or, with conversione,
    // a new block before that row from the given sums. The block's last row, -1 when the
    // dialog was cancelled, 0 when refused. (FrmDatiRighi.cpp)
    int MedieEstese(int rigo, const DatiMedie* conversione);

    // Mouse, menus and panels (FrmDatiMouse.cpp).
    // The floating panel; PopolaPicNum shows frame I (0 find, 1 references) in it, placed
    // as the frame asks (J 4 at the sheet's right edge, 5 centred) the first time.
    PannelloMobile* PicNum() const { return picNum_; }
    void PopolaPicNum(int I, const QString& A, QWidget* frame, int J, bool nuovo);
    // Whether Tab stops on the length, width and H/weight cells (the header labels switch them).
    const std::array<bool, 3>& ColonneTab() const { return colonneTab_; }
    // A progress statement's lump-sum works chapter ("LAVORI A CORPO") is shown.
    bool CapitoloCorpiContabili() const;
    void Label1_Click(int indice);
    // "Importo" and "Quantità": the settings on their "Moneta" tab.
    void lbImporto_Click();
    void lbContatore_Click();
    void Label7_Click();
    // The context help of the "?" button.
    void cmdHelp_Click();
    // The buttons of the vertical bar: separation lines, end of the article texts, colours.
    void cmdLinee_Click();
    void cmdScrolTest_Click();
    void cmdColori_Click();

    // The top bar's amount strip and buttons (FrmDatiBarraImporti.cpp): laid out for the chapter
    // shown (equal-parts help, or the lump-sum accounting buttons of a statement).
    void DisponeBarraSuperiore();
    // The strip's four amounts and the "Importo Extra" caption.
    void ScriveImportiFoglio(const std::array<double, 4>& importi);
    // The statement's remainder or excess of the current article in the main window's txtSal.
    void ScriveResto();
    void StatusBar1_Click();
    void cmdPareggio_Click();
    void cmdAiutoCorpi_Click();
    void cmdRif_Click();
    void cmdTagliaCorpi_Click();
    // The article text moved between the side panel and the main window's bottom strip.
    void cmdScrol_Click();
    // The statement's lump-sum works archive made current for the price-list window, built from
    // the bill of reference and saved when missing; false, the user told why, when it cannot be.
    bool PreparaArchivioCorpi();
    QString PercorsoRiferimentoCorpi() const;

    // Commits the row being edited (the bill's Salvarigo).
    void Salvarigo(int flag);
    // The bill saved to its current path (PercorsoComputo), with the save command's messages.
    bool SalvaComputo(QString* errore);

    // ComandiFoglio
    void FuocoAlFoglio() override;
    void DeselezionaBlocco() override;
    bool ConsenteComando(int richiesta) override { return ConsenteRighi(richiesta); }
    bool ControllaOperazione(bool avvisa) override;
    void ScriveFoglio(bool cornice);
    void ScriveSub();
    void ScriveRigoSotto();
    // The side panel's article list on the current chapter: the same items only repainted,
    // another set of items listed anew (FrmDatiPannello.cpp).
    void GrigliaSub();
    // This bill's article list, bound to the main window's side panel while the bill is shown.
    PannelloArticoli* PannelloLaterale();
    void ColoraFoglio(const QColor& sfondo, const QColor& testo, const QColor& sfondoSuggerimento,
                      const QColor& testoSuggerimento) override;
    void NascondeSuggerimento() override { }
    void EditaCommento() override;
    void InserisceSimboli(int indice) override;
    void CambiaArticoli() override; // FrmDatiSposta.cpp
    void EliminaRighiVuoti() override;
    void CopiaSu() override;
    void AggiungeRighi(int) override { }
    // Quantities taken from other articles (FrmDatiRiferimenti.cpp).
    void QuantitaVoceChiama(const QString& testo) override;
    void QuantitaVoceSostituisce() override;
    void QuantitaVoceLista(bool mostra, int capitolo) override;
    bool PannelloRiferimentiVisibile() override;
    void NascondePannelloRiferimenti() override;
    // The buttons of the references panel: 0 update, 1 close, 2 help, 5 back to its place.
    void Command1_Click(int indice);
    // A double click on the references panel's grid: to the calling row or to the article referred to.
    void FGrid1_DblClick(int riga, int colonna);
    void MedieEstese() override;
    void PesoTondini() override;
    void ModificaTondini() override;
    void InserimentoDiretto() override; // FrmDatiPrezzi.cpp
    void SenzaCodice() override;        // FrmDatiSenzaCodice.cpp
    // The double click on the code row of an article without price list: its editor.
    void EditaArticoloSenzaCodice();
    void ConverteInBlocco() override;
    void SommaParziale() override;
    void BloccoRighi(const QString& modo) override; // FrmDatiBlocchi.cpp
    void IncollaBlocco() override;
    void SelezionaTutto() override;
    void SpostaArticoli() override; // FrmDatiSposta.cpp
    void RecuperaRighiEliminati() override;
    void EliminaDati(int ambito) override;
    bool PannelloTrovaAperto() override;
    void ApreTrova(bool unicoCapitolo) override;
    void GriglieRiepilogo(int modo) override; // FrmDatiControllo.cpp
    // The summary window for the mode word as it stands; false when it was not shown.
    bool MostraRiepilogoFoglio(); // FrmDatiRiepilogo.cpp
    // The chapter and row (or "/slot/chapter/row" of another bill) chosen in the summary or
    // the quantity check: that place is shown.
    void RispostaRiepilogo(QString risposta); // FrmDatiControllo.cpp (a copy: it is often ModoScambio itself)
    void NuovoRicalcolo(int capitolo) override;
    void RicalcolaSub(int capitolo, bool totali) override;
    void RecuperaDatiMancanti() override;                         // FrmDatiPrezzi.cpp
    void ListaArticoloDiRiferimento(const QString& rif) override; // FrmDatiPrezzi.cpp
    void InserimGestionePrezzi() override;                        // FrmDatiPrezzi.cpp
    void GestionePrezzi() override;                               // FrmDatiGestionePrezzi.cpp
    void GestionePrezziSilenziosa() override;                     // FrmDatiGestionePrezzi.cpp
    void ApreRiepilogoCapitoli() override;                        // FrmDatiCapitoli.cpp
    void ImpostaGrigliaRiepilogo(const QString&) override { }
    // The main window's side panel over the sheet (FrmDatiPannello.cpp).
    MisureFoglioPannello MisurePannello() override;
    void SpostaScorrimento(int sinistra) override;
    void OrdinaGrigliaSub() override;
    // The side panel back to its normal width (RegolaPicDes(0)) after keys, clicks and blocks.
    void PannelloNormale();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The chapter editor's table applied to the bill, the view following the chapters (the
    // editor's hand-over); false, with the reasons, when the bill was left as it was.
    bool RiscriveCapitoli(const QList<RigaTabellaCapitoli>& tabella, const QList<CapitoloDaComputo>& presi,
                          Messaggi& messaggi);
    // The contract record of the bill's work read again (at each activation).
    void LeggeContratto();
    // The first opening of a bill made by an import: notes, articles completed, rows tidied.
    void AvvisoImportazione();
    // The current row taken again, the article, chapter totals, sub-list, row below and page
    // redrawn after the bill changed under the sheet.
    void RidisegnaFoglio();
    // The internal prices changed while the price-list window was open, carried into the
    // work's project and variant bills and this one; the change table is then released.
    void RiportaPrezziInterniModificati(int indiceModifiche); // FrmDatiPrezzi.cpp
    void Carica();
    void CostruisceFinestra();
    void CreaScrittura();
    void Adatta();
    void CaricaRigoCorrente();
    void AggiornaBarraScorrimento();
    void AggiornaArticoloAttivo();
    void SaltaArticolo(bool avanti);
    void TastoPremuto(QKeyEvent* evento);
    void Cliccato(QMouseEvent* evento);
    void Trascinato(QMouseEvent* evento);
    void Rilasciato(QMouseEvent* evento);
    // One step of the marking while the pointer stays beyond an edge of the page.
    void AvanzaMarcatura();
    // Shift with a movement key: the block grows or shrinks with the cursor. False for any other key.
    bool TastiSelezione(int tasto, Qt::KeyboardModifiers modificatori);
    void EstendeBlocco(TastoFoglio tasto);
    void MenuContestuale(const QPoint& globale);
    // A click on one of the top bar's labels; false when oggetto is none of them.
    bool ClicEtichetta(QObject* oggetto);
    void ApreImpostazioni(int scheda);
    void CostruisceBarre(QWidget* barra, QWidget* contenitore);
    void CostruisceBarraImporti(QWidget* barra);
    void AggiornaContatore();
    void Scorrimento(int valore);
    bool DomandaChiusura();
    void Scarica();
    void FileScomparso();
    void RamoRecupero();
    void RiempiePannelloLaterale();
    // The numbered buttons of the open bills, this bill's disabled and marked.
    void PulsantiAperti();
    int UltimoRigo() const;
    // Commands on many rows (FrmDatiRighi.cpp).
    // The rows changed under the cursor: the bill is marked changed.
    void SegnaRighiCambiati();
    // The position check of a command (request 0: only the bill and chapter); when allowed,
    // the move it asks is made first (a row opened below a code row, one row down).
    bool ConsenteRighi(int richiesta);
    bool BloccoRighiSelezionato(int& primo, int& ultimo) const;
    // Rows primo … ultimo marked as the block, the cursor left where it stands.
    void SegnaBlocco(int primo, int ultimo);
    // After articles were inserted: cursor on row I, labels, article list and sheet again.
    void DopoInserimento(int I);

public:
    // Blocks of rows (FrmDatiBlocchi.cpp). The block keys of the sheet: true when the key
    // was one of them (it is then consumed).
    bool TastiBlocco(QKeyEvent* evento);

private:
    void CreaBlocchi();
    bool ComputoScrivibile() const;
    // BloccoRighi; true when the rows were copied, cut or deleted.
    bool EseguiBloccoRighi(const QString& modo);
    // IncollaBlocco; false when nothing was pasted.
    bool IncollaBuffer();

    int slot_ = 0;
    bool caricato_ = false;
    bool chiuso_ = false;
    bool fileScomparsoDetto_ = false;
    bool faseCaret_ = false;
    bool sopprimiScorrimento_ = false;
    bool primaAttivazione_ = true;
    // A chapter being opened: the article list's current cell may wait for the move that often
    // follows at once (Ctrl+End), or for the event loop.
    bool selezioneRinviabile_ = false;
    // The bill shown: the slot owns it, the window shares it while it lives.
    std::shared_ptr<ComputoAperto> computo_;
    DatiFoglio& dati_;
    MotoreComputo* motore_ = nullptr;
    VistaFoglio vista_;
    // The view of each chapter when another was opened (element 0 unused).
    QList<VistaFoglio> visteCapitolo_;
    FoglioDisegnato* foglio_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QLabel* lbSUB_[4] = {};
    // The chapter titles' widths in the font they were measured in: the labels are written again
    // at every row committed, and measuring a text lays it out.
    QFont fontLarghezzeSub_;
    QHash<QString, qreal> larghezzeSub_;
    // What the labels were last written from (chapter, statement, title row, in fontLarghezzeSub_)
    // and the texts written: a row committed changes none of it.
    struct EtichetteSubScritte {
        int capitolo = -1; // -1: none written (or the chapter had no rows)
        int sal = -1;
        QString titolo;
        QStringList testi;
    };
    EtichetteSubScritte etichetteSub_;
    QTimer* timer1_ = nullptr;
    ScritturaFoglio* scrittura_ = nullptr;
    // Marking rows with the mouse: the button went down on the sheet; the pointer's screen
    // line; the page's edge last reached (1 bottom, 2 top).
    bool selezioneMouse_ = false;
    int rigaPuntatore_ = 0;
    int direzioneTrascinamento_ = 0;
    QTimer* timerMarcatura_ = nullptr;
    std::array<bool, 3> colonneTab_{true, true, true};
    QLabel* label1_[3] = {};
    QLabel* lbQuantita_ = nullptr;
    QLabel* lbImporto_ = nullptr;
    QLabel* lbContatore_ = nullptr;
    // The row counter's text as last written, with the row and column it says.
    struct ContatoreScritto {
        int rigo = -1;
        int colonna = 0;
        QString testo;
    } contatoreScritto_;
    QLabel* label7_ = nullptr;
    QWidget* picScrol_ = nullptr;
    // The left of PicScrol (and of "?"): the end of the amount column, less while the side panel
    // is widened over the sheet; -1 until first placed.
    int sinistraScorrimento_ = -1;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdLinee_ = nullptr;
    QPushButton* cmdScrolTest_ = nullptr;
    QPushButton* cmdColori_ = nullptr;
    PannelloMobile* picNum_ = nullptr;
    PannelloArticoli* pannello_ = nullptr;
    // The top bar's amount strip and the buttons over it.
    QWidget* striscia_ = nullptr;
    QLabel* pannelliStriscia_[4] = {};
    // The strip's texts as last formatted (a commit that moves no amount formats none).
    std::array<ImportoFormattato, 4> testiStriscia_;
    QPushButton* cmdPareggio_ = nullptr;
    QPushButton* cmdAiutoCorpi_ = nullptr;
    QPushButton* cmdRif_ = nullptr;
    QPushButton* cmdTagliaCorpi_ = nullptr;
    QPushButton* cmdEliminaVuoti_ = nullptr;
    QPushButton* cmdScrol_ = nullptr;
    QLabel* lbWl_ = nullptr;
    int corpiMostrati_ = -1; // the layout in place: 0 normal, 1 lump-sum accounting, -1 none yet
    // The references panel, made the first time it is shown (FrmDatiRiferimenti.cpp).
    void CreaPannelloRiferimenti();
    QFrame* frmMoveRif_ = nullptr;
    QTableWidget* fGridRif_ = nullptr;
    QLabel* lbAiutoRif_ = nullptr;
    QLabel* lbIterazioni_ = nullptr;
    QPushButton* cmdAggiornaRif_ = nullptr;
    QScrollBar* vScroll2_ = nullptr;
};

// The explanation of the sheet's amount strip; righeSal the statements issued before (statement
// bills only).
QString SpiegazioneStrisciaImporti(bool sal, const QStringList& righeSal);

// The tooltip of a chapter of the side panel's chapter list.
QString SuggerimentoCapitolo(const QString& gruppo, const QString& sottogruppo, const QString& capitolo);
// The text the side panel shows for an item: its reduced text (the one the user keeps in the
// price list's side file when there is one), else its full text.
QString TestoArticoloPannello(const TabellaVoci& voci, int voce);

// The worksheet window of a slot made and shown in the main window, over the bill the open
// command handed to the slot. False when the slot holds no bill: the slot is free again.
bool MostraFinestraComputo(int slot);
