#pragma once
// The price-list window: archive list, group list (or chapter tree through the selector),
// the archive text with its code list, the search across the archive's groups, and the
// list of articles collected for the current chapter of the bill, handed to the worksheet
// when the window closes. The archive text and the lists live in plain objects
// (TestoPannello, ListaArticoliCapitolo) shown through Qt models.

#include "prices/archivi/CopiaArticoli.h"
#include "prices/archivi/IndiceTariffa.h"
#include "prices/ricerca/ListaArticoli.h"
#include "prices/ricerca/ListaElenco.h"
#include "prices/ricerca/LetturaPannello.h"
#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QDialog>
#include <QPoint>
#include <QSize>

#include <memory>
#include <vector>

class ListaBreve;
class ModelloCodici;
class ModelloListaArticoli;
class ModelloCopiati;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class frmEditaPrezzo;
class frmIndice;
class CartelleInterni;
class QVBoxLayout;
class VistaCodici;

// What the opener tells the window about the bill (slot 0: none).
struct ContestoPrezzi {
    int slot = 0;
    int capitolo = 1;
    int scarto = 0;            // article-number offset of the bill
    QString cella0Corrente;    // cell 0 of the worksheet's current row
    bool modificabile = false; // the bill is the editable one
    bool corpiDopera = false;  // the lump-sum works mode
};

class frmPrezzi;
// The window shown modally for the current price-list context (ModoScambio, TariffaCorrente,
// PercorsoTariffa; "A" the analysis archives of the folder PercorsoTariffa).
void MostraPrezzi(QWidget* genitore);
// The help of the list on the right ("Lista Articoli") in the window's mode.
QString TestoAiutoLista(const QString& modo, bool corpiDopera);

class frmPrezzi : public QDialog {
    Q_OBJECT
public:
    explicit frmPrezzi(QWidget* genitore = nullptr);
    // The window about to be opened on contesto (Apre follows): the group it will show is
    // read on another thread while the window is built.
    explicit frmPrezzi(const ContestoPrezzi& contesto, QWidget* genitore = nullptr);
    ~frmPrezzi() override;

    // Fills the lists and loads the archive of the current price-list context, in the mode
    // of ModoScambio ("computo", "elenco", "A" …).
    void Apre(const ContestoPrezzi& contesto);

    // Selected article: its header line as it stands in the pane and its offset there.
    QString RigCod;
    int iCod = 0;
    QString CapitoloTariffa;

    ListaArticoliCapitolo& ListaArticoli() { return lista_; }
    // "elenco": the price-list document's list, filled by its writer before Apre.
    ListaArticoliElenco& ListaElenco() { return elenco_; }
    const TestoPannello& Pannello() const { return testo_; }
    // The chapter's list on the right: built with the window by the plain constructor, at
    // first need otherwise (a bill, the document's list, the operation panel), in the tab
    // chain where the window's own building puts it (frmPrezziLista.cpp).
    QTableView* ListaCapitolo();
    // The list is to be handed to the worksheet (closed by "&ESCE" with a bill).
    bool DaConsegnare() const { return consegna_; }
    double TotaleCorpiDopera() const { return totaleCorpi_; }
    // The chapter selector, built the first time chapters are loaded or chosen.
    frmIndice* Selettore();

    // As the user does it with the controls.
    void SelezionaArchivio(int riga);
    void SelezionaGruppo(int riga);
    void SelezionaCodice(int riga);
    void DopoUP(int posizioneVista);
    void cmdInserisce_Click();
    // The article selected added to the list (what the insert button does once enabled).
    void AggiungeSelezionato();
    void cmdOkRif_Click();
    void cmdAnnulla_Click();
    void cmdEsce_Click();
    bool RimuoveRigaLista(int riga);
    void ApreRicerca();
    void Trova();
    void FermaRicerca();
    bool RicercaInCorso() const { return ricercaInCorso_; }
    // How long a search reads groups before going back to the event loop (tests shorten it).
    void ImpostaPassoRicerca(int millisecondi) { passoRicercaMs_ = millisecondi; }
    // A chapter of the tariff chosen in the selector: group list from its index.
    bool ScegliCapitolo(const QString& percorso);
    // Confirms the chapter chosen (root index rewritten, first group loaded) or puts the old one back.
    void ConfermaCapitolo(bool confermato, const QString& vecchio);
    void ApreSelettoreCapitoli();
    void cmdAllarga_Click();
    // The pop-up menu "ALTRI COMANDI", its entries as the shown archive allows them.
    QMenu* MenuComandi();
    void ApreGuida();
    void AiutoLista();

    // Replacement of an article (opened while ModoScambio was "sostituisce";
    // frmPrezziSostituzione.cpp): the extent chosen, 0 this article, 1 the chapter, 2 the bill.
    bool Sostituzione() const { return sostituzione_; }
    int OpzioneSostituzione() const;
    void Option1_Click(int indice);

    // "ALTRI COMANDI" 2 add an article, 3 delete the selected one, 4 delete the archive, 5 copy
    // the selected long text to the clipboard, -5 only select it in the pane.
    void mnuAltri_Click(int indice);

    // Editing an article through the price editor (frmPrezziEdita.cpp).
    void cmdEdita_Click();
    void AggiungeArticoloArchivio();
    void cmdAnalisiPrezzi_Click();
    // "NP da Tariffe": the tariff of the selected new price shown at its article.
    void ApreTariffaNP();
    // The archive tariffa shown at article codice (its group located through the index, loaded
    // when it is not the one shown) and its row selected in the archive list. False when the
    // archive is not listed or the article not found.
    bool RiapreArticolo(const QString& tariffa, const QString& codice);
    // The editor filled from the selected article, shown, and its result merged into the pane
    // (aggiunto 1 for an added article, 0 for a changed one; testo the archive text it wrote).
    void CaricaArticoloEditor(frmEditaPrezzo& editor);
    void MostraEditorPrezzo(frmEditaPrezzo& editor);
    void AggiornaArchivioModificato(int aggiunto, const QString& testo);
    // "Aggiunge Articolo", "ANALISI PREZZI" and EDITA as the archive shown allows them.
    void AggiornaComandiEdita();

    // Saving, presentation, example article and deletions (frmPrezziSalva.cpp); the analysis
    // archives' own commands (frmPrezziAnalisi.cpp).
    // Writes the pane to the archive file; false, with the message shown, when it cannot.
    bool SalvaArchivio();
    // Asks whether to save a changed archive: domanda -1 the wording for an operation that
    // needs the decision first; 6 Yes, 7 No, 2 Cancel, unchanged when nothing was asked.
    int SalvaModifiche(int domanda);
    void FormattaArchivio();
    void CreaArchivioVuoto();
    void EliminaArticoloSelezionato();
    void EliminaArchivio();
    // The analysis archives: the menu "File" of the insert button (mnuCrea 0 closes it, 1
    // creates, 2 copies, 3 deletes, 4 renames the selected archive) and the arrows moving the
    // selected article up (0) or down (1).
    QMenu* MenuFile();
    void mnuCrea_Click(int indice);
    void cmdSuGiu_Click(int indice);

    // Copying articles from other archives (frmPrezziCopia.cpp).
    bool InCopiatura() const;
    // INTERNI or Interni.2 pressed while copying: that file becomes the source.
    void SorgenteInterni(const QString& percorso);
    // "&COPIA Articoli da Altri": the archive shown becomes the target.
    void AvviaCopiatura();
    // "&C O P I A" (the selected article) and "Copia &TUTTI" (every article of the source).
    void CopiaArticoli(bool tutti);
    // The copied list's commands: move the selected row, remove it (asked), preview, open
    // the source of a row (double click).
    void SpostaCopiato(bool su);
    void EliminaCopiato();
    void VisualizzaCopiati();
    void ApreArticoloCopiato(int riga);
    // "Carica ANALISI e INTERNI" / "CARICA TARIFFE" while copying, a notice otherwise.
    void cmdAltri1_Click();
    const ListaArticoliCopiati& ArticoliCopiati() const { return copiati_; }

    // Other works' internal prices, the read-only viewer, the reduced-text and incidence
    // lists (frmPrezziInterni.cpp).
    // testo: the archive file's content (RTF or plain); titolo: the viewer's caption.
    void MostraTestoArchivio(const QString& testo, const QString& intestazione, const QString& titolo = QString());
    void ListaRidotti(bool incidenze);
    // INTERNI (1) / Interni.2 (2) of the folder chosen in the folder tree.
    void cmdInt_Click(int indice);
    // Captions and enabling of INTERNI and Interni.2 for the folder chosen.
    void ArchivioIn2();
    CartelleInterni* Cartelle() const;

    // "GESTIONE TARIFFE" (frmPrezziTariffe.cpp).
    void GestioneTariffe();

    // The smaller commands (frmPrezziComandiLista.cpp).
    // An article of the insertion list (elenco: the price-list document's list) opened in its
    // archive, as a double click or Enter on its row does.
    void ApreArticoloLista(bool elenco, int riga);
    // The row of the visible list removed, as a drag out of it does (only rows added here).
    bool RimuoveRigaVisibile(int riga);
    void cmdNP_Click();
    void cmdAvvertenze_Click();
    void cmdAltre_Click();
    void Zoom();
    // The window with its frame fitted to the screen's work area.
    void AdattaAreaLavoro();
    // A platform that knows the window's frame once the window exists (it frames windows
    // itself) has it fitted to that frame before it shows: the window is not fitted again
    // once shown, which would lay out its parts and the pane's text once more.
    void setVisible(bool visibile) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CostruisceFinestra(bool tutta);
    void LarghezzeListaCapitolo();
    void CostruisceRicerca(QWidget* centro, bool contenuto);
    void ContenutoRicerca();
    void CostruiscePannello(QWidget* centro);
    // The operation panel's title, instructions and buttons, built the first time it is used.
    void ContenutoPannello();
    void Dispone();
    void CaricaListaArchivi();
    void CaricaArchivioCorrente();
    bool CaricaFile(const QString& percorso);
    void CaricaTesto(const QString& testo);
    void CaricaTesto(TestoPannello&& testo);
    void MostraTestoCaricato();
    // The group file Apre will load for contesto as the program stands, "" when it cannot be
    // told without a message or a change (frmPrezziLettura.cpp).
    QString GruppoPrevisto(const ContestoPrezzi& contesto) const;
    // The group read ahead, taken by CaricaFile when it asks for that file.
    std::unique_ptr<LetturaPannello> anticipata_;
    QString ListaNP();
    void CaricaGruppiTariffa();
    void AggiornaDidascalie();
    void ImpostaValutaArchivio();
    void MostraArticolo(int riga, bool incrementato);
    void RipristinaIntestazione();
    void SelezionaRigaVista(int riga);
    void AggiungeArticolo(const QString& riferimento);
    void ImpostaPannello(bool nascondi);
    void PassoRicerca();
    // The document's list, built the first time the window works on a document's list.
    QTableView* CostruisceElenco();
    void PreparaElenco();
    void AggiornaElenco();
    void AggiungeAllElenco();
    void ConsegnaElenco();
    void CopiaTestoArticolo(bool appunti);
    void CambiaColoreFondo();
    // "Stampa": the shown archive or group (tutti: every group of the list, each loaded in
    // turn and the shown one loaded again at the end) as a price-list document.
    void StampaArchivio(bool tutti);
    void ColoraPannello();
    void FineRicerca(bool trovato, int riga, int posizione);
    bool ETariffa() const;
    int RigaArchivio(const QString& nome) const;
    int RigaGruppo(const QString& nomeFile) const;
    void PreparaSostituzione();
    void PannelloSostituzione();
    void ConcludeSostituzione();
    void AnnullaSostituzione();
    struct PosizioneArchivio {
        int archivio = 0, gruppo = 0, codice = 0;
    };
    void CostruisceCopia();
    void CostruiscePannelloCopia();
    void ConcludeCopiatura();
    void ChiudeCopiatura();
    void MostraSorgentiAnalisi(bool analisi);
    PosizioneArchivio PosizioneAttuale() const;
    void RipristinaPosizione(const PosizioneArchivio& posizione);
    void AggiornaCopiati();
    // Saving and the analysis archives (frmPrezziSalva.cpp, frmPrezziAnalisi.cpp).
    void PreparaSalvataggio();
    QWidget* CostruisceSuGiu(QWidget* genitore);
    void PreparaArchivioMancante();
    void DopoCaricamentoArchivio();
    void PreparaListaAnalisi();
    void AbilitaVociArchivio();
    void EliminaArticoli();
    void CaricaArchivioAnalisi(const QString& nome);

    ContestoPrezzi contesto_;
    QString modo_;
    TestoPannello testo_;
    ListaArticoliCapitolo lista_;
    ListaArticoliElenco elenco_;
    ModelloCodici* modelloCodici_ = nullptr;
    ModelloListaArticoli* modelloLista_ = nullptr;
    bool caricamento_ = false;
    bool consegna_ = false;
    bool chiusa_ = false;
    bool aCapitoli_ = false;
    QString valutaIniziale_;
    double totaleCorpi_ = 0;
    int rigaGruppoCaricato_ = 0;
    int larghezzaGruppi_ = 0;
    AlberoCapitoli albero_;
    QString cartellaAnalisi_;
    QString testoNP_; // built once per opening

    // Search: scope 0 group, 1 chapter, 2 whole tariff; its walk through the groups.
    bool ricercaInCorso_ = false;
    int passoRicercaMs_ = 40;
    bool ricercaRiuscita_ = false;
    bool fermaRicerca_ = false;
    bool giu_ = true;
    int gruppoRicerca_ = 0;
    int capitoloRicerca_ = -1;
    QString cercato_;
    TestoCercato cercatoNeiFile_; // prepared once per search, for the groups visited

    ListaBreve* listaArchivi_ = nullptr;
    ListaBreve* listaGruppi_ = nullptr;
    VistaCodici* listaCodici_ = nullptr;
    QPlainTextEdit* pannello_ = nullptr;
    QTableView* vistaLista_ = nullptr;
    QTableView* vistaElenco_ = nullptr;
    QWidget* sinistra_ = nullptr;
    QWidget* destra_ = nullptr;
    QLabel* didascalia_ = nullptr;
    QLabel* etichettaCapitolo_ = nullptr;
    QLabel* clicCapitoli_ = nullptr;
    QPushButton* cmdAllarga_ = nullptr;
    QPushButton* cmdInserisce_ = nullptr;
    QPushButton* cmdNP_ = nullptr;
    QPushButton* cmdSalva_ = nullptr;
    QPushButton* cmdEdita_ = nullptr;
    QPushButton* cmdEsce_ = nullptr;
    QPushButton* cmdAiutoLista_ = nullptr;
    QFrame* fraCerca_ = nullptr;
    QLineEdit* txtCerca_ = nullptr;
    QPushButton* cmdTrova_ = nullptr;
    QPushButton* cmdEsceCerca_ = nullptr;
    QRadioButton* ambiti_[3] = {};
    QRadioButton* direzioni_[2] = {};
    QFrame* pannelloOperazione_ = nullptr;
    QLabel* titoloPannello_ = nullptr;
    QLabel* istruzioni_ = nullptr;
    QTimer* timerGruppi_ = nullptr;
    int ultimaRigaGruppo_ = -1;
    frmIndice* selettore_ = nullptr;
    bool sostituzione_ = false;
    QWidget* fraSostituzione_ = nullptr;
    QRadioButton* option1_[3] = {};
    QMenu* menuComandi_ = nullptr;

    // Other works' internal prices (frmPrezziInterni.cpp).
    void AlternaGruppiCartelle();
    void CartellaInterniScelta(const QString& percorso);
    CartelleInterni* cartelleInterni_ = nullptr;
    // Copying (frmPrezziCopia.cpp): the target as it was when the copy began, the position
    // last used in the other kind of source list, the numbering the copies continue.
    bool copiatura_ = false;
    bool sorgentiAnalisi_ = false;
    PosizioneArchivio posizioneCopiatura_, posizioneAltra_;
    QString tariffaDestinazione_, percorsoDestinazione_, articoloDestinazione_, testoDestinazione_;
    NumerazioneArchivio numerazione_;
    bool soloEsempio_ = false;
    ListaArticoliCopiati copiati_;
    ModelloCopiati* modelloCopiati_ = nullptr;
    QWidget* fraCopia_ = nullptr;
    QLabel* etichettaDestinazione_ = nullptr;
    QTableView* vistaCopiati_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* cmdCopiaAltri_ = nullptr;
    QPushButton* cmdAltri1_ = nullptr;
    QMenu* menuFile_ = nullptr;
    QPushButton* cmdSuGiu_[2] = {};
    bool salvataggioFallito_ = false; // the pane holds changes a save could not write
    QPushButton* cmdAggiunge_[2] = {nullptr, nullptr};
    // The smaller commands (frmPrezziComandiLista.cpp).
    void CostruisceComandiLista();
    void CollegaListaCapitolo();
    bool FiltraComandiLista(QObject* oggetto, QEvent* evento);
    bool RigaRimovibile(bool elenco, int riga) const;
    void ColoraFuocoLista(QWidget* lista, bool fuoco);
    void CostruiscePannelloRicerca();
    void MostraPannelloRicerca(bool mostra);
    // A search going on past a pass over the groups: its panel painted, the buttons' captions
    // for stopping it (a word found in the first pass never shows them).
    void MostraRicercaInCorso();
    QPushButton* cmdAltre_ = nullptr;
    QFrame* pannelloRicerca_ = nullptr;
    QObject* filtroComandi_ = nullptr;
    // The pane filled by blocks (frmPrezziRiempimento.cpp). It holds the view of the text from
    // position inizioPannello_ on (0 but while a far article is shown before the text above
    // it is added): every position of the pane goes through NelPannello / DalPannello.
    // mostrato: the article shown next (-1 none): far below the first block, the pane is left
    // empty for the window of text around it that showing it sets.
    void AvviaRiempimento(int mostrato = -1);
    void PreparaRiempimento();
    // The group read ahead gives the pane its first block from the head of its text (testo, as
    // read) while the rest is indexed; AvviaRiempimento keeps the block if it would set the same.
    void AnticipaPrimoBlocco(const QString& testo);
    QString bloccoAnticipato_;
    int revisioneAnticipata_ = -1;
    bool AggiungeBloccoPannello();
    void AggiungeSopraPannello(qsizetype da);
    // The pane holds the view at least from position da to position fine (the whole text: 0,
    // INT_MAX).
    void AssicuraVista(int da, int fine);
    int LunghezzaPannello() const;
    int NelPannello(int vista) const;
    int DalPannello(int posizione) const { return posizione + inizioPannello_; }
    bool PannelloCompleto() const;
    QTimer* riempimento_ = nullptr;
    int inizioPannello_ = 0;
    // From the show to the pane's first paint the fill waits: the first paint lays out only
    // the text it shows, at the pane's final width.
    bool riempimentoDopoDisegno_ = false;
    // After a find the pane holds a few screens around it; the wider part it was first given
    // (from view position finestraSopra_, extended to the ends in finestraSotto_, kept as
    // distances from the end of the view) comes in first with the fill, in the same steps, so
    // that the filled pane is laid out and scrolled as it always was. While registraFinestra_
    // (the find being shown) the pane's extensions are noted there instead of made.
    void RiprendeFinestraPannello();
    void AggiungeSopraFinestraPannello();
    int finestraSopra_ = -1;
    std::vector<int> finestraSotto_;
    bool registraFinestra_ = false;
    int altezzaRicerca_ = 0; // the pane's height when the find was shown
    // Offset of the text about to be loaded where it is to be shown (-1: its start).
    int posizioneAttesa_ = -1;
    QSize dimensioneAdattata_;
    QPoint inizioTrascinamentoLista_{-1, -1};
    QStringList modificaPrima_; // the change row of the edited internal price before the editor
    void CostruisceComandiEdita();
};
