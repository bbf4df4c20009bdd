#pragma once
// The bill data file: six header lines, each chapter's header row and rows, a last line
// holding the character of code 17. Read here with every older form it ever had, and
// written here in the current form only.

#include "worksheet/motore/TipiRigo.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// The six header lines of a bill.
struct TestataComputo {
    QString DataSal;          // "dd/mm/yyyy"; today's date when written empty
    QString RigaSal;          // statements: their line composed by the accounting
    int DecimaliQuantita = 2; // 1 to 4
    QString MarcaSalFittizio; // "SF" or "SF" + n: the tail of line 1 of a statement
    bool ImportiNetti = false;
    QString RigaOneriSal;     // statements: safety and labour carried from earlier statements
    double ImportoLavori = 0; // works amount of the bill
    // Options text after the "-" of line 4 of a project or variant; "$" when the amount
    // stands alone (the recovery copy, or no economic summary to read it from).
    QString TestoOpzioniSicurezza = QStringLiteral("$");
    double TotaleCorpi = 0;     // lump-sum chapters
    QString ComputoRiferimento; // statements: name of the bill of reference
    int NumeroIterazioni = 3;   // 3 to 9
    QString TitoloComputo;

    // Numbering offset of a statement whose items start from n ("SF" + n): n - 1, else 0.
    int ScartoNumerazione() const;
};

// What a reader or writer must know of the bill beyond its lines.
struct ContestoComputo {
    QString percorso;           // the bill's path (names it in messages)
    bool sal = false;           // a progress statement ("SAL_" and two digits)
    bool modificabile = true;   // the editable bill (slot 1)
    bool copiaRecupero = false; // writing the recovery copy: line 4 holds the amount alone
    // The day given to a header without its date; none: the day it is given, asked then (a
    // bill read once a program has run past midnight gets the new day).
    QDate oggi;
};

ContestoComputo ContestoDaPercorso(const QString& percorso);

// Header lines 1 to 5 read as the format says (line 6, the title, is a body line).
TestataComputo GestisceTestata(const QStringList& righe15, const ContestoComputo& contesto);
// The six header lines as written.
QStringList GestisceTestata(const TestataComputo& testata, const ContestoComputo& contesto);

// The rows of each chapter: lstQ[k] for chapter k = 1 … nSub(), row 0 its header row;
// lstQ[0] is the block buffer. A chapter is a QList of RigoFoglio (TipiRigo.h): rows are
// inserted, removed and moved with the list's own operations, read and written cell by cell
// with RigoFoglio::Cella / ImpostaCella, and told apart by RigoFoglio::Tipo.
class RighiCapitolo {
public:
    RighiCapitolo()
        : lstQ(1)
    {
    }
    RighiCapitolo(const RighiCapitolo&) = default;
    RighiCapitolo(RighiCapitolo&&) noexcept = default;
    RighiCapitolo& operator=(const RighiCapitolo&) = default;
    RighiCapitolo& operator=(RighiCapitolo&& altre) noexcept
    {
        if (this != &altre) {
            RighiCapitolo lasciate(std::move(*this));
            lstQ = std::move(altre.lstQ);
        }
        return *this;
    }
    // Chapters no copy shares let go of their rows a block at a time (LiberaGriglia).
    ~RighiCapitolo();
    int nSub() const { return static_cast<int>(lstQ.size()) - 1; }
    QList<GrigliaCapitolo> lstQ;
};

// Per chapter (from 1; element 0 unused): its code rows, and whether it holds a reference row.
// Worth something only while the rows are as counted.
struct ContiCapitoli {
    QList<int> codici{0};
    QList<bool> riferimenti{false};
    // Whether they cover exactly the chapters 1 … capitoli.
    bool Coprono(int capitoli) const { return codici.size() == capitoli + 1 && riferimenti.size() == capitoli + 1; }
};

// A bill as read from its file, with what the reading found.
struct ComputoLetto {
    TestataComputo testata;
    RighiCapitolo righi;
    // For each chapter of the file (from 1), its number once read; 0 for a skipped
    // special chapter. Element 0 is unused.
    QList<int> capitoloCaricato{0};
    int capitoloLavoriACorpo = 0; // its number once read, 0 when there is none
    // What the reader counted of each chapter as it closed it, while its rows were at hand.
    ContiCapitoli conti;
    bool capitoloSaltato = false; // the bill is then marked changed
    bool righiVecchi = false;     // old rows were converted
    int scostamento = 0;          // numbering offset of the file's code rows
    QStringList avvisi;           // for the user, in order
    // Damage found: the file is not as this program writes it. Named in errori; the
    // bill loads with what could be read and its file is never overwritten.
    bool danneggiato = false;
    QStringList errori;
    // Quantity references of each chapter ("calling(4)referenced(4)chapter(3),"),
    // filled for the editable bill.
    QStringList riferimentiCapitolo{QString()};
};

// Rebuilds the old rows that need a window (the paragraph rewrap, the averages dialog):
// rows primo … ultimo of the grid, just converted. Optional.
using RicostruzioneRighi = std::function<void(GrigliaCapitolo& griglia, int primo, int ultimo)>;

struct OpzioniLettura {
    RicostruzioneRighi adattaParagrafo;
    RicostruzioneRighi adattaMedie;
    // The file's bytes when the opener holds them already (mapped): read from here, not again.
    QByteArrayView contenuto;
    // The opener finished an interrupted save of the folder already.
    bool ripresaFatta = false;
    // The prices companion made ready on another thread while the bill is read on the calling
    // one (the result is the same); false reads all on the calling thread.
    bool inParallelo = true;
};

// Reads a whole bill from its lines (header, rows, end line).
ComputoLetto LeggeComputo(const QStringList& linee, const ContestoComputo& contesto,
                          const OpzioniLettura& opzioni = {});
// Reads the bill file at contesto.percorso, a block at a time (the file is never held whole);
// false with errore when it cannot be read. Damage is told once per kind, naming its first
// lines and how many there were.
bool LeggeFileComputo(const ContestoComputo& contesto, ComputoLetto& letto, QString* errore = nullptr,
                      const OpzioniLettura& opzioni = {});

// A line of another bill (not a code row) converted by the rules for old forms and
// appended to griglia, as the chapter import takes it; prossima gives the next line of
// that file when an old two-line reference needs it. chapter is the number of the
// chapter griglia will become.
void LeggeRigoComputo(const QString& linea, GrigliaCapitolo& griglia, int capitolo,
                      const std::function<bool(QString&)>& prossima, const OpzioniLettura& opzioni = {});

// An old fixed-width row, held whole in cell 0 of the last row of griglia, split into
// its eight cells.
void ConverteRigoVecchio(GrigliaCapitolo& griglia);

// The file's text: header, chapters and end line. conCodici tells whether any row was an
// article code row (a bill without articles keeps no prices companion).
QString ScriveComputo(const TestataComputo& testata, const RighiCapitolo& righi, const ContestoComputo& contesto,
                      bool* conCodici = nullptr);

// Takes out of the rows and the title what would make the saved bill read back as damaged:
// control characters other than the marks a row may hold, and a Tab or a line end inside a
// cell (these become a blank). Gives where it cleaned ("capitolo 2 rigo 5", "titolo del
// computo"), nothing when all was sound.
QStringList PulisceRighiComputo(TestataComputo& testata, RighiCapitolo& righi);

// The number forms of header lines 4 and 5: the shortest general form, "." decimal.
QString NumeroGenerale(double valore);
