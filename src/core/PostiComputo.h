#pragma once
// The open-bill slots: slot 1 holds the editable bill, slots 2 and up the bills opened
// read-only. Everything that belongs to one open bill is found through its slot number.
// The per-slot arrays run from 0 to NumeroPosti(); element 0 is never a bill.

#include <QPointer>
#include <QString>
#include <QStringList>

class QObject;

// State record of a slot.
struct StatoComputo {
    int Libero = 0;        // -1 slot free, 0 slot in use
    int Modificato = 0;    // -1 changed since the last save (asked on close)
    int DaSalvareAuto = 0; // -1 changed since the last recovery copy
    QString TitoloComputo; // the bill's annotation, kept in its header
};

// The path of a read-only bill as its window shows it ends with this.
inline const QString SuffissoSoloLettura = QStringLiteral("  [Solo Lettura]");

// What core asks of the worksheet window of a slot. The worksheet window implements it
// besides being a QWidget; its closeEvent is the window's own closing (the question about
// unsaved changes, which may cancel).
class FinestraComputo {
public:
    virtual ~FinestraComputo() = default;
    // Commits the row being edited; flag non-zero also marks the bill changed since the
    // last recovery copy.
    virtual void Salvarigo(int flag) = 0;
    // Saves the bill to PercorsoCorrente (the one save of the system). False when the save
    // was refused or failed; errore then holds what went wrong ("" when the user was told).
    virtual bool SalvaComputo(QString* errore) = 0;
    // A cell of the bill's rows (chapter, row, column 0 to 7); "" outside.
    virtual QString ListaDati(int capitolo, int riga, int colonna) = 0;
    // Number of chapters of the bill.
    virtual int NumeroCapitoli() = 0;
};

// Upper bound n of the slot arrays.
int NumeroPosti();
// The slot arrays made anew with slots 0 … n, every value zeroed (start-up uses 1).
void CreaPosti(int n);

// The per-slot arrays. An index outside 0 … NumeroPosti() gives a scratch element that is
// empty on every such access (the bad index never reaches the real state).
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
// The slot's window as core sees it; nullptr when the slot has none.
FinestraComputo* FinestraDelPosto(int slot);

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

// A worksheet window closed: its slot is free again and its change flags are cleared.
void LiberaPosto(int slot);
// The last open bill closed: no bill current, the slot arrays back to one slot (slot 1, in
// use as the editable bill's as at start-up), the item tables emptied.
void AzzeraPosti();
