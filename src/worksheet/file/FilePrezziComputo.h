#pragma once
// The prices companion of a bill: the bill's path followed by "_Prz". Plain cp1252 text:
// an optional first line Chr(3) + the extra amount, one line per chapter (Chr(2), the chapter
// header, Chr(1)), then one line per item of the item table, its cells joined by Tab. An item
// whose key repeats the one of the line before holds only the cells 0 to 13.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

enum class TipoRigaPrezzi {
    ImportoExtra, // Chr(3) + the extra amount
    Capitolo,     // a line beginning with Chr(2) or Chr(1)
    Voce,         // the cells of an item
};

struct RigaFilePrezzi {
    TipoRigaPrezzi tipo = TipoRigaPrezzi::Voce;
    QString testo;     // the line without its leading marker (extra amount, chapter header)
    QStringList celle; // an item's cells as written (13 or 24 of them, or fewer when damaged)
};

// Cells an item line always holds; the rest come from the line before when its key repeats.
constexpr int CelleVoceRipetuta = 14;

// The companion of a bill: the existing file, matched without regard to case, else the
// canonical "_Prz" name beside the bill.
QString PercorsoFilePrezzi(const QString& percorsoComputo);

// The companion's lines in order. Lines end at CR LF or at a lone CR, as the bill's own reader
// always split them (a lone CR inside a text so shows up as a broken item line). A line that
// begins with Chr(4) is read without it. False, with an Italian message, when the file cannot
// be read.
bool LeggeFilePrezzi(const QString& percorso, QList<RigaFilePrezzi>& righe, QString* errore = nullptr);

// The cells from CelleVoceRipetuta on of a short item line, taken from the line before.
void CompletaVoceRipetuta(QStringList& celle, const QStringList& precedente, int colonne);

// ---- Writing the companion and reading it into the bill's item table.

class TabellaVoci;
class RighiCapitolo;

// The order of item keys ("ai") in a companion and in a saved item table: items of price
// lists first, then the work's internal prices (keys "zzzzz" + Chr(2)), then the items
// without price list (ten "z"); within each group case-insensitive text order. A user
// tariff ("§…") so still comes before the internal prices, as in every stored file.
int ConfrontaChiaviVoce(QStringView a, QStringView b);
// Stable sort of the items of a table by that order (the header row stays first); the
// item table is put back in number order with TabellaVoci::OrdinaPerNumero.
void OrdinaVociPerChiave(TabellaVoci& tabella);

// First lines of a companion (ScriveIntestazionePrezzi): for a project or variant Chr(3) and
// the extra amount, then one line per chapter: Chr(2), its header text, Chr(1).
QStringList IntestazionePrezzi(bool sal, const QString& importoExtra, const RighiCapitolo& righi);

// The companion's text for the items of tabella (GestisceFilePrezzi "scrive"): the items are
// sorted by key, carriage returns and line feeds leave the texts (in the table too), each
// item is one line of 24 cells, or of 14 when its key repeats the one before (never for an
// item without price list); the table is sorted back by item number. "" when the table holds
// no item. An item without number makes a companion that could not be read back: nothing is
// composed, false, and rigoSenzaNumero receives its row.
bool ComponeFilePrezzi(TabellaVoci& tabella, const QStringList& intestazione, QString& testo,
                       int* rigoSenzaNumero = nullptr);

// Removes every carriage return not followed by a line feed and, when there was one,
// rewrites the file with the repaired text (RiparaFilePrezzi). False with errore when the
// file could not be read or written.
bool RiparaFilePrezzi(const QString& percorso, bool& riparato, QString* errore = nullptr);

// The companion's lines read, divided into cells and made into the item table's rows before
// the bill they belong to is read: nothing of that needs the bill, so it may run on another
// thread meanwhile (it touches no program-wide value). file is the companion found
// (TrovaPercorso), colonne the item table's. GestisceFilePrezzi takes the result in place of
// its first reading of the file, and makes again only the rows the bill changes.
struct PrezziPreparati;
std::shared_ptr<PrezziPreparati> PreparaFilePrezzi(const QString& file, int colonne);

struct LetturaPrezzi {
    QString percorso; // the companion
    bool sal = false; // a progress statement
    // capitoloCaricato[k]: the number under which chapter k of the bill file was read,
    // 0 when it was skipped (its items are dropped).
    QList<int> capitoloCaricato;
    RighiCapitolo* righi = nullptr; // the lump-sum price rows are set from their items
    int decimaliQuantita = 2;
    // Applies the user's corrections to the item just read (row of the table).
    std::function<void(TabellaVoci&, int riga)> applicaCorrezioni;
    // Items must point at the code rows of righi (a bill read in the current form): those that
    // do not are told (naming percorsoComputo) and their rows left alone.
    bool verificaCorrispondenza = false;
    QString percorsoComputo;
    // The companion made ready ahead (PreparaFilePrezzi), or nullptr: the file is read here.
    // Its rows are taken by the reading.
    std::shared_ptr<PrezziPreparati> preparati;
};

struct EsitoPrezzi {
    bool esiste = false;
    bool riparato = false;    // a stray carriage return was removed and the file rewritten
    bool danneggiato = false; // the bill must never be saved
    // Items that do not point at their code rows: the companion comes from another save than
    // the bill; the bill must not be saved over its files.
    bool fuoriPasso = false;
    QString importoExtra; // the extra amount line, when there is one
    QStringList messaggi; // for the user
};

// Reads the companion into tabella (GestisceFilePrezzi "legge"), as the bill file reader
// leaves it: old keys rebuilt, items of skipped chapters dropped, repeated keys completed,
// lump-sum price rows set (only in the row after the item's code row, and only when that row
// is a lump-sum price row), lump-sum works dropped from projects and variants; a companion
// with unnumbered items is repaired once and otherwise read as it is and marked damaged. The
// table ends in item-number order.
EsitoPrezzi GestisceFilePrezzi(TabellaVoci& tabella, const LetturaPrezzi& lettura);
