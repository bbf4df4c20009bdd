#pragma once
// The program-wide values of the main program, in one place under their own names. Every
// window reads and sets them on the one user-interface thread. A value that no file stores is a
// bool; AzzeraStatoProgramma puts every one of them back.

#include <QColor>
#include <QLatin1String>
#include <QString>
#include <QStringList>

// The mode word through which a window tells the windows it opens what is under way, and
// through which they answer (a chosen path, "annulla" …). A window that changes it only for
// the length of a call puts the old value back (ConservaModoScambio).
extern QString ModoScambio;

// The bill whose worksheet window is current: its slot (0 while no bill is open), its path as
// the window shows it (a read-only bill's ends with SuffissoSoloLettura) and its
// progress-statement number (0 for projects and variants).
extern int SlotCorrente;
extern QString PercorsoCorrente;
extern int SalCorrente;

// Current price-list context: the list, its index file, the article being fetched and its
// labour and safety incidences.
extern QString TariffaCorrente;
extern QString PercorsoTariffa;
extern QString ArticoloCorrente;
extern QString IncidenzeArticolo;

extern QString ValutaLavoro;      // "Euro" or "Lire"
extern int DecimaliImporti;       // decimals of amounts, 2 to 5
extern int ParametriQuantita[2];  // (0) longest numeric cell, 12; (1) quantity decimals 1 to 4
extern QString FormatoQuantita;   // "0." and one "0" per quantity decimal
extern int FormulaPrezzo;         // price-increment formula: 0 rounded once, 1 after each step
extern int MinutiAutosalvataggio; // minutes between recovery copies, 0 off
extern bool ModoParcella;         // the program runs in fee mode

extern bool ImportiNetti;        // the net-amount switch of the current bill
extern bool ImportiNettiSalvati; // its value at load or save
extern bool ApplicaRibasso;      // forces the tender discount
extern double UltimoRibasso;     // discount, safety and labour of the last amount reckoning
extern double UltimaSicurezza;
extern double UltimaManodopera;
extern QString CodiciOneri;        // last characters of the safety and labour option codes
extern bool FilePrezziDanneggiato; // the prices companion was unreadable, saving is refused

// Grid-editing state shared by every grid window. The windows' cell-change and text-change
// handlers test these flags and return at once while the grid helpers move the current
// cell or fill the edit box.
// While the marking of cells moves the current cell (the mouse-up clears it).
extern bool AggiornamentoGriglia;
// Only while MostraEditor is placing the edit box.
extern bool EditorAttivo;
// While a grid helper moves the current cell to colour, read or select cells.
extern bool SelezioneInCorso;
// Anchor row of a marking down a column / anchor column of a marking along a row; -1 none.
extern int InizioSelezione;
extern int FineSelezione;
// Editable column range of the grid being edited; -1 in the first marks that the column
// must not be tested again after the next move.
extern int PrimaColonnaModificabile;
extern int UltimaColonnaModificabile;

// Colours (QBColor indexes) and display switches from the settings file.
extern int ColoriFoglio[7][2]; // (1..6, 0..1)
extern int ColoriTesto[4][2];  // (1..3, 0..1)
extern int ColorePrezzari;
extern int LineeSeparazione;
extern int DisponeRighi;
extern int OpzioneQuadratini;
extern QString DidascaliaSimbolo; // caption of the second symbol button ("" hides it)

extern QString PercorsoImpostazioni; // the settings file "defCOM" in the data folder
extern QString UltimaCartella;       // folder last shown by the file manager

// Values fixed at start-up or set by the windows that name them.
extern QString PercorsoFileTemp;   // base path of the temporary document ("Temp/FileTemp")
extern QString PercorsoFileStampa; // the plain-text print file ("Temp/Stampa")
extern int PosizioniMarcatore[5];  // positions of "œ" by row kind: 2, 7, 8, 26, 31
extern QString DataSal;            // date of the current bill, "dd/mm/yyyy"
extern QString DataUltimazione;    // completion date for the printed acts
extern int LarghezzaTestoArticolo; // characters of a printed description line
extern bool StampaSicurezzaInCorso;
extern bool SalvataggioQuadro;
extern bool AnalisiStampate;
extern int SchedaDocumenti;
extern int ClasseSchermo;
extern int SpostamentoFoglio;
// The screen area left free by the desktop's panels, in twips (CalcolaAreaLavoro).
struct AreaSchermo {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
extern AreaSchermo AreaLavoro;
// Installed price lists: folder, Tab, line 1 of the index (currency, maybe "%"), Tab, code scheme.
extern QStringList ListaTariffeInstallate;
// The program units (built-in and of every installed tariff), kept sorted by entry
// (case-insensitive). Cleared and filled by the start-up scan.
extern QStringList ListaUnitaMisura;
// While on, finding a code in a chaptered tariff records the chapter found as the tariff's
// last used chapter (line 1 of its root index).
extern bool MemorizzaCapitolo;

// The recent bills: entry 0 the newest; no two entries equal without regard to case.
extern QStringList ElencoComputiRecenti;
// Pairs of entries: key "ta/ar/um" + Chr(1) + text, then the value. In
// QuantitaSalPrecedenti the value is the running sum, "/", and one booking record per item
// line (statement in two digits, chapter in three, code row in five, the quantity, "/");
// in QuantitaRiferimento it is the planned quantity.
extern QStringList QuantitaSalPrecedenti;
extern QStringList QuantitaRiferimento;

enum class TipoGara {
    MassimoRibasso, // the only tender whose rebate is applied
    RibassoNullo,
    OffertaPrezziUnitari, // unit-price offer
};
// What the amounts need of the work's contract record; the general-data window keeps it in
// step with its fields.
struct DatiContratto {
    TipoGara Gara = TipoGara::RibassoNullo; // as a work starts
    QString DidascaliaRibasso;              // the signed rebate percentage as shown (negative = rebate)
    QString ImportoContratto;               // display form
    QString Incrementi[3];                  // percentages, or empty
};
extern DatiContratto ContrattoLavoro;
// The main window's switch "Importi CON Incrementi".
extern bool ImportiConIncrementi;
// A lump-sum chapter left out of a sum and not yet reported: the notice waits for the last
// call of a walk, which may belong to another operation.
extern bool CorpiEsclusiDaSegnalare;

// The settings window's tab shown at the next opening; it follows every change of tab.
extern int SchedaImpostazioni;
// Set by "QUADRO DI RAFFRONTO" on the start screen: the file manager opens for a comparison
// of bills, and clears it.
extern bool RichiestaRaffronto;

// The recovery copy under way, and the last failure said (each failure is said once).
extern bool CopiaRecuperoInCorso;
extern QString UltimoErroreCopiaRecupero;

// The marking of grid cells under way: last crossed index (0 none), last pointer coordinate
// (0 none yet) and whether the cell under the pointer was toggled on the way.
struct MarcaturaGriglia {
    int ultimoIndice = 0;
    double ultimaCoordinata = 0;
    bool invertito = false;
};
extern MarcaturaGriglia MarcaturaInCorso;
// The row remembered by GestisceRigheGriglia (one for all grids).
extern int RigaRicordata;
// Running maximum of the texts added to a list, in pixels (one for all lists).
extern int LarghezzaMassimaLista;
// The colours of the price box highlighted last, for switching it off.
struct ColoriEvidenziazione {
    bool presenti = false;
    QColor sfondo;
    QColor testo;
};
extern ColoriEvidenziazione ColoriEvidenziati;
// The calculator program set in place of the one beside this program, and the one this
// program started (0 none).
extern QString CalcolatriceImpostata;
extern qint64 ProcessoCalcolatrice;

// The price lists of each open bill: field (0 currency, 1 folder, 2 increment in the work,
// 3 default increment, 4 "%" when the list carries official incidences, 5 code scheme) ×
// list position (1 … NumeroTariffe(); 0 holds nothing) × slot (0 the program defaults, 1–10).
class TabellaTariffeLavoro {
public:
    static constexpr int Campi = 6;
    static constexpr int Slot = 11;

    int NumeroTariffe() const { return tariffe_; }
    // Upper bound of the list position; with conserva the cells that fit are kept.
    void Ridimensiona(int tariffe, bool conserva = true);
    // A cell; outside the table a scratch cell (empty on every such access).
    QString& operator()(int campo, int tariffa, int slot);
    QString Valore(int campo, int tariffa, int slot) const;

private:
    int Indice(int campo, int tariffa, int slot) const;
    int tariffe_ = 0;
    QStringList celle_;
    QString fuori_;
};
extern TabellaTariffeLavoro TariffeLavoro;

// Every value above back to its value before start-up, the slots to one free slot, the item
// tables to the block buffer alone, and the resets the subsystems handed over. Start of a run
// and of every test.
void AzzeraStatoProgramma();
// A subsystem whose values cannot live here (caches of its files, values of its own types)
// hands its reset over once, at start-up: VELMIRAN_AZZERA_CON(AzzeraStatoPrezzi) in its .cpp.
bool RegistraAzzeramento(void (*azzera)());
#define VELMIRAN_AZZERA_CON(funzione)                                                                                  \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool azzeramentoRegistrato_##funzione = RegistraAzzeramento(funzione);                      \
    }

// Keeps a program-wide value and puts it back when the scope ends.
template <typename T>
class ConservaValore {
public:
    explicit ConservaValore(T& variabile)
        : variabile_(variabile)
        , valore_(variabile)
    {
    }
    ~ConservaValore() { variabile_ = valore_; }
    ConservaValore(const ConservaValore&) = delete;
    ConservaValore& operator=(const ConservaValore&) = delete;
    const T& Valore() const { return valore_; }

private:
    T& variabile_;
    T valore_;
};

// Keeps ModoScambio and puts it back when the scope ends.
class ConservaModoScambio : public ConservaValore<QString> {
public:
    ConservaModoScambio()
        : ConservaValore(ModoScambio)
    {
    }
};

// The literals of the mode word (windows also write computed values: a chosen path, a row or
// item number, a price-list name).
namespace Modo {
inline constexpr QLatin1String Vuoto("");
inline constexpr QLatin1String Apre("apre");
inline constexpr QLatin1String Recente("recente");
inline constexpr QLatin1String ListaRecenti("ListaRecenti");
inline constexpr QLatin1String Raffronto("raffronto");
inline constexpr QLatin1String Annulla("annulla");
inline constexpr QLatin1String Computo("computo");
inline constexpr QLatin1String Fostrena("Fostrena");
inline constexpr QLatin1String Riepilogo("Riepilogo");
inline constexpr QLatin1String Note("note");
inline constexpr QLatin1String Date("date");
inline constexpr QLatin1String Rif("rif");
inline constexpr QLatin1String RifBarra("rif/");
inline constexpr QLatin1String Ctg("_Ctg");
inline constexpr QLatin1String Pcl("_Pcl");
inline constexpr QLatin1String Sic("_Sic");
inline constexpr QLatin1String Crn("_Crn");
inline constexpr QLatin1String Gpp("_Gpp");
inline constexpr QLatin1String Vsi("_Vsi");
inline constexpr QLatin1String Vs("_Vs");
inline constexpr QLatin1String Man("_Man");
inline constexpr QLatin1String Qdr("_Qdr");
inline constexpr QLatin1String CrnBarra("_Crn/");
inline constexpr QLatin1String GppBarra("_Gpp/");
inline constexpr QLatin1String VsiStampa("_VsiStampa");
inline constexpr QLatin1String Importa("importa");
inline constexpr QLatin1String Import("import");
inline constexpr QLatin1String InsDiretto("InsDiretto");
inline constexpr QLatin1String Modifica("modifica");
inline constexpr QLatin1String Sostituisce("sostituisce");
inline constexpr QLatin1String AggiungeInt("aggiungeint");
inline constexpr QLatin1String AnalisiA("AnalisiA");
inline constexpr QLatin1String AnalisiE("AnalisiE");
inline constexpr QLatin1String Analisi("analisi");
inline constexpr QLatin1String Riferimenti("riferimenti");
inline constexpr QLatin1String Ridotti("ridotti");
inline constexpr QLatin1String NoSel("nosel");
inline constexpr QLatin1String Avvertenze("avvertenze");
inline constexpr QLatin1String FrmPrezzi("frmPrezzi");
inline constexpr QLatin1String Elenco("elenco");
inline constexpr QLatin1String FrmTariffe("frmTariffe");
inline constexpr QLatin1String GestPrezzi("GestPrezzi");
inline constexpr QLatin1String Uno("1");
inline constexpr QLatin1String Crono("crono");
inline constexpr QLatin1String Grafico("grafico");
inline constexpr QLatin1String AvvertenzeGenerali("AvvertenzeGenerali");
inline constexpr QLatin1String Velmiran("Velmiran");
inline constexpr QLatin1String Certificato("certificato");
inline constexpr QLatin1String Articolo21("articolo21");
inline constexpr QLatin1String StampaPerCapitoli("StampaPerCapitoli");
inline constexpr QLatin1String OneriSic("onerisic");
inline constexpr QLatin1String Quadro("quadro");
inline constexpr QLatin1String VedeCorpi("vedecorpi");
inline constexpr QLatin1String Sommatoria("sommatoria");
inline constexpr QLatin1String TastoInvio("tastoinvio");
inline constexpr QLatin1String Messaggio("messaggio");
inline constexpr QLatin1String F2("F2");
inline constexpr QLatin1String AdattaParagrafo("AdattaParagrafo");
inline constexpr QLatin1String AdattaMedie("AdattaMedie");
inline constexpr QLatin1String Kg("kg ");
inline constexpr QLatin1String Zero("0");
inline constexpr QLatin1String TreBarre("///");
inline constexpr QLatin1String Zarvido("zarvido");
inline constexpr QLatin1String Paragrafo("\xA7"); // "§"
} // namespace Modo
