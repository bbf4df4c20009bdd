#pragma once
// "Riepilogo": the bill of the current slot in summary form, every item of every chapter in
// one table with a title row per chapter, its orderings, the grouping per article with the
// incidences, the summation of marked items and the printed summary; the modes "rif" (an
// article chosen for a quantity reference), "note" and "date" (the items' notes and dates
// edited). The view is a read model of the item table: only the notes and dates edited in
// their modes go back into it, and only when they changed.

#include "accounting/GrigliaIncidenze.h"
#include "accounting/NoteDateRiepilogo.h"
#include "accounting/RiepilogoArticoli.h"
#include "accounting/VistaRiepilogo.h"
#include "documents/PezziRtf.h"

#include <QDialog>
#include <QSet>
#include <functional>
#include <memory>

class ModelloRiepilogo;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// What the window asks of the worksheet and of the other subsystems.
struct CollegamentiRiepilogo {
    // The worksheet's current article (item row, 0 none) and chapter (LeggeVariabili).
    int voceCorrente = 0;
    int capitoloCorrente = 1;
    // The link to the quantity check shown (the editable bill is a progress statement).
    bool salVisibile = false;
    // The quantity check shown on the row of the key; it may leave an answer in ModoScambio.
    std::function<void(QWidget* genitore, const QString& chiave)> controlloQuantita;
    // The worksheet's chapter sums ("Somma Capitoli").
    std::function<void(QWidget* genitore)> sommaCapitoli;
    // The work's data for the print; by default the current bill's.
    std::function<DatiLavoroDocumenti()> datiStampa;
    // The bill is a project (the print's and the summation's amounts).
    bool progetto = true;
    // The contract has a rebate or increase (the note at the bottom).
    bool ribasso = false;
    // The bill's statement number, 0 for a project or variant (the incidence window's note).
    int numeroSal = 0;
    // Mode "articolo21": prints the incidence rows shown as the statement document and offers it
    // over finestra. Empty: the incidence window's "Stampa Documento" stays greyed.
    std::function<void(QWidget* finestra, const QList<RigaIncidenza>& mostrate)> stampaArticolo21;
};

namespace TestiRiepilogo {
inline const QString Didascalia = QStringLiteral("Riepilogo");
inline const QString Chiude = QStringLiteral("C&Hiude");
inline const QString Vai = QStringLiteral("&Vai a...");
inline const QString Ok = QStringLiteral("OK");
inline const QString Stampa = QStringLiteral("S&Tampa");
inline const QString SommaArticoli = QStringLiteral("&Somma Articoli");
inline const QString SommaCapitoli = QStringLiteral("Somma &Capitoli");
inline const QString Incidenze = QStringLiteral("Incidenze Percentuali");
inline const QString Ordinamenti = QStringLiteral("Ordinamenti:");
inline const QString Opzioni[8] = {QStringLiteral("Normale"),
                                   QStringLiteral("per Articoli"),
                                   QStringLiteral("per Unità di Misura"),
                                   QStringLiteral("per Prezzi Unitari"),
                                   QStringLiteral("per Testo degli Articoli"),
                                   QStringLiteral("per Quantità"),
                                   QStringLiteral("per Importi"),
                                   QStringLiteral("per N.P.")};
inline const QString LinkSal = QStringLiteral(
    "EVENTUALI ECCEDENZE rispetto alle quantità previste sono segnalate in ROSSO nel riepilogo \"per Articoli\".\nCLIC "
    "QUI per visualizzare Resoconto Quantità Contabilizzate");
inline const QString NotaImporti = QStringLiteral(
    "N.B.:   Gli Importi dei singoli articoli sono al LORDO del ribasso contrattuale.\nI Totali dei Capitoli, invece, "
    "sono al LORDO o al NETTO a seconda di come selezionato nellle Opzioni in alto a destra del \"FOGLIO di LAVORO\".");
inline const QString SuggerimentoRif = QStringLiteral(
    "Selezionare l'articolo e premere INVIO o clic su OK.\nLa quantità relativa all'Articolo Selezionato potrà essere "
    "normalmente elaborata nel FOGLIO di LAVORO.");
inline const QString Annullata = QStringLiteral("Operazione annullata!!\n");
inline const QString RifTitolo = QStringLiteral("Il \"Rigo Titolo\" non è valido per il riferimento");
inline const QString RifCorpo = QStringLiteral("Impossibile fare riferimento ad un Prezzo a Corpo.");
inline const QString RifCorrente = QStringLiteral("Non è possibile fare riferimento al prezzo corrente.");
inline const QString RimuoviTutte = QStringLiteral("Rimuovi tutte le");
inline const QString DomandaRimuovi = QStringLiteral(
    "Attenzione ! Operazione irreversibile. Le note eliminate non potranno più essere recuperate.\nSicuro di volerle "
    "eliminare ?");
inline const QString SommaInizio = QStringLiteral("Per Selezionare/Deselezionare l'articolo da sommare \noppure ");
inline const QString SommaIstruzioni = QStringLiteral("-> FARE CLIC sul rigo che contiene l'importo da sommare\n-> "
                                                      "FARE CLIC e trascinare verso il basso o verso l'alto.");
inline const QString FineSomma = QStringLiteral("Clic QUI per Fine Sommatoria");
inline const QString DataNonValida =
    QStringLiteral("La data deve essere digitata così: \"01/01/03\" oppure \"1/01/03\"\n\nLa data \"%1\" non è valida: "
                   "l'articolo conserva la data che aveva.");
} // namespace TestiRiepilogo

// The text of the summation label: "Sommano: " and the gross sum for a project, else
// "Sommano: Lordi " gross " / Netti " net.
QString TestoSommatoriaRiepilogo(double lordo, double netto, bool progetto);
// The help text of a mode ("rif", "note", "date", anything else the summary).
QString AiutoRiepilogo(const QString& modo);
// The key of the quantity check's row for an item of the view: price list, the item's own
// article, "->" and its reference, the statement, the chapter and the code row.
QString ChiaveControlloRiepilogo(const VistaRiepilogo& vista, int rigaVista, int sal);

class frmRiepiloghi : public QDialog {
public:
    // The view is built over ingressi for the mode word as it stands (ModoScambio).
    frmRiepiloghi(const IngressiRiepilogo& ingressi, const QString& modo, CollegamentiRiepilogo collegamenti,
                  QWidget* genitore = nullptr);
    ~frmRiepiloghi() override;

    void Option1_Click(int k);
    void cmdOK_Click(int indice);
    void cmdGrafico_Click();
    void cmdElimina_Click();
    void cmdHelp_Click();
    void lbSAL_Click();
    void Intestazione_Click(int colonna);
    // The summation: 0 starts, 1 recomputes, 2 ends.
    void SommaVociSelezionate(int passo);
    // The print with gross (false) or net unit prices.
    void Stampa(bool netto);

    const VistaRiepilogo& Vista() const { return vista_; }
    ModelloRiepilogo* Modello() const { return modello_; }
    // The answer the window left (what it wrote into ModoScambio).
    const QString& Risposta() const { return risposta_; }
    const ModificheNoteDate& Modifiche() const { return modifiche_; }
    int Ordinamento() const { return ordinamento_; }
    QTableView* Griglia() const { return FGrid1_; }
    // The summation's sums so far.
    double SommaLorda() const { return lordo_; }
    double SommaNetta() const { return netto_; }
    // Marks or unmarks a row of the grid in the summation (a click on it).
    void SegnaRiga(int riga);
    // The temporary document of the last print ("" before any).
    const QString& UltimaStampa() const { return ultimaStampa_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void reject() override;

private:
    void CostruisceRiepilogo();
    void DisponeRiepilogo();
    // The still columns placed over the grid as its viewport and columns now stand (shown or
    // not as they were).
    void DisponeColonneFerme();
    void LarghezzeColonne();
    void RigaEntrata(int riga);
    void SelezionaVoceRiepilogo(int rigaVista);
    int RigaCorrente() const;
    void ApreEditore();
    void ConfermaEditore();
    void SpostaEditore();
    bool TastoEditore(QKeyEvent* tasto);
    void Chiude(const QString& risposta);
    void AbilitaOrdinamenti(bool abilita);

    VistaRiepilogo vista_;
    QString modo_;
    CollegamentiRiepilogo collegamenti_;
    ModelloRiepilogo* modello_ = nullptr;
    std::unique_ptr<GrigliaPerArticoli> articoli_;
    ModificheNoteDate modifiche_;
    ModoNoteDate modoNote_ = ModoNoteDate::Nessuno;
    bool rif_ = false;
    int ordinamento_ = 0;
    ClicIntestazioniRiepilogo clic_;
    int rigoIniziale_ = -1; // built row of the worksheet's article
    int editoreVoce_ = 0;   // item whose part the edit box holds
    bool sommatoria_ = false;
    QSet<int> segnate_;
    int ultimaTrascinata_ = -1;
    double lordo_ = 0, netto_ = 0;
    QString risposta_;
    QString ultimaStampa_;
    bool chiuso_ = false;

    QTableView* FGrid1_ = nullptr;
    QTableView* fisse_ = nullptr; // the first seven columns, still while the view scrolls sideways
    QGroupBox* frame_ = nullptr;
    QRadioButton* Option1_[8] = {};
    QPushButton* cmdOK_[5] = {};
    QPushButton* cmdGrafico_ = nullptr;
    QPushButton* cmdElimina_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QLabel* lbSAL_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_[4] = {};
    // The note or date editor (only in those modes).
    QPlainTextEdit* txtEdit_ = nullptr;
    QMenu* mnuStampa_ = nullptr;
};

// The worksheet's summary operation: the window shown modally for the mode word as it stands;
// the answer is left in ModoScambio. The notes or dates edited go into the item table of
// ingressi; true when any item's cell changed.
bool MostraRiepilogo(QWidget* genitore, TabellaVoci& voci, const IngressiRiepilogo& ingressi,
                     const CollegamentiRiepilogo& collegamenti);

// The off-screen modes of the documents dialog: "StampaPerCapitoli" prints the summary at
// gross prices and offers it; "articolo21" fills the incidence table from the grouping per
// article and shows it in the incidence window, on its 75 % view.
void RiepilogoFuoriSchermo(QWidget* genitore, const QString& modo, const IngressiRiepilogo& ingressi,
                           const CollegamentiRiepilogo& collegamenti);
