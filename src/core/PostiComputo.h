#pragma once
// The open-bill slots: slot 1 holds the editable bill, slots 2 and up the bills opened
// read-only. Everything that belongs to one open bill is found through its slot number.
// The per-slot arrays run from 0 to NumeroPosti(); element 0 is never a bill.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

// State record of a slot.
struct StatoComputo {
    int Libero = 0;        // -1 slot free, 0 slot in use
    int Modificato = 0;    // -1 changed since the last save (asked on close)
    int DaSalvareAuto = 0; // -1 changed since the last recovery copy
    QString TitoloComputo; // the bill's annotation, kept in its header
};

// The path of a read-only bill as its window shows it ends with this.
inline const QString SuffissoSoloLettura = QStringLiteral("  [Solo Lettura]");

// An open bill as core sees it. The worksheet's bill object (ComputoAperto) implements it; the
// slot owns it and its worksheet window shows it. Whoever changes the bill says so through its
// signals, and the windows that show it redraw on them: nobody asks a window to repaint.
class ComputoDelPosto : public QObject {
    Q_OBJECT
public:
    ~ComputoDelPosto() override = default;
    // Commits the row being edited; flag non-zero also marks the bill changed since the last
    // recovery copy.
    virtual void Salvarigo(int flag) = 0;
    // The one save of the system, to percorso ("" the bill's own path). False when the save was
    // refused or failed, with the reason in errore; ripulito receives the note on characters
    // taken out of the rows, for the user.
    virtual bool Salva(const QString& percorso, QString* errore = nullptr, QString* ripulito = nullptr) = 0;
    // A cell of the bill's rows (chapter, row, column 0 to 7); "" outside.
    virtual QString ListaDati(int capitolo, int riga, int colonna) const = 0;
    virtual int NumeroCapitoli() const = 0;

    void AvvisaRighi(int capitolo = 0) { emit RighiCambiati(capitolo); }
    void AvvisaTotali() { emit TotaliCambiati(); }

signals:
    // Rows of chapter capitolo changed (0: any chapter, or the chapters themselves).
    void RighiCambiati(int capitolo);
    // The amounts changed (the totals panels follow).
    void TotaliCambiati();
    void Salvato();
    // The slot let the bill go: its window closes.
    void Chiuso();
};

// The values of one open bill besides its rows and items. A slot keeps them for its bill (the
// arrays below reach them by slot); a bill opened without a slot keeps its own.
struct ValoriComputo {
    StatoComputo stato;
    std::array<QString, 2> riferimento; // (0) project of reference, (1) bill of reference
    double importo = 0;
    std::array<double, 4> salPrecedenti{};
    std::array<double, 4> sicurezza{};
    std::array<double, 4> manodopera{};
    std::array<int, 2> posizione{}; // (0) chapter, (1) row of the cursor
    QString extra;
    QStringList corretti; // corrected articles: key line, data line …
};

// Upper bound n of the slot arrays.
int NumeroPosti();
// The slot arrays made anew with slots 0 … n, every value zeroed (start-up uses 1).
void CreaPosti(int n);

// The per-slot arrays. An index outside 0 … NumeroPosti() gives a scratch element that is
// empty on every such access (the bad index never reaches the real state).
ValoriComputo& ValoriDelPosto(int slot);
StatoComputo& StatiComputo(int slot);
// The worksheet window of the slot (a QWidget; WidgetDelPosto in core/finestre gives it as one).
QPointer<QObject>& FinestreComputo(int slot);
QString& ComputiRiferimento(int slot, int i); // (0) project of reference, (1) bill of reference
double& ImportiComputo(int slot);
double& ImportiSalPrecedenti(int slot, int i); // 0 … 3
double& OpzioniSicurezza(int slot, int i);     // 0 … 3
double& OpzioniManodopera(int slot, int i);    // 0 … 3
int& PosizioniComputo(int slot, int i);        // (0) chapter, (1) row of the cursor
QString& ImportiExtra(int slot);
QStringList& ListaCorretti(int slot); // corrected articles: key line, data line …

// The caption of the slot's worksheet window: the bill path, with SuffissoSoloLettura for a
// read-only bill. Setting it also retitles the window when there is one.
QString DidascaliaComputo(int slot);
void ImpostaDidascaliaComputo(int slot, const QString& didascalia);
// The open bill of the slot, which the slot owns; nullptr when the slot holds none.
ComputoDelPosto* ComputoNelPosto(int slot);
std::shared_ptr<ComputoDelPosto> ComputoCondivisoDelPosto(int slot);
// The slot takes the bill (nullptr lets the one it holds go, with its Chiuso signal).
void AffidaComputo(int slot, std::shared_ptr<ComputoDelPosto> computo);

// The slot for a bill opened read-only: the first free one (marked in use), else a new one.
int NuovoPosto();
// -1 when any slot is in use, else 0.
int ComputiAperti();
// How many slots are in use.
int PostiInUso();
// The k-th slot in use (1-based) in slot order; 0 when there is none.
int PostoInUso(int k);
// PercorsoCorrente without the read-only suffix: the path every file operation uses.
QString PercorsoComputo();
// True when the current bill is shown read-only.
bool ComputoInSolaLettura();

// A bill closed: its slot is free again, its change flags are cleared and its bill let go.
void LiberaPosto(int slot);
// The last open bill closed: no bill current, the slot arrays back to one slot (slot 1, in
// use as the editable bill's as at start-up), the item tables emptied.
void AzzeraPosti();
