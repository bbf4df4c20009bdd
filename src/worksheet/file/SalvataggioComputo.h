#pragma once
// Loading a bill into a worksheet's data and saving it back: the bill file, its prices
// companion and the work lists, through the atomic writer. Messages for the user come
// back as text; the worksheet window shows them.

#include "core/PostiComputo.h"
#include "worksheet/motore/DatiFoglio.h"

#include <QString>
#include <QStringList>

class TabellaVoci;

// What a bill is read into and saved from besides its rows: the values and item table of its
// slot, or, for a bill opened without a slot (slot 0), its own. Only slot 1, the editable
// bill, is read as changeable and sets the program-wide values of the current bill.
struct DoveComputo {
    ValoriComputo* valori = nullptr;
    TabellaVoci* voci = nullptr;
    int slot = 0;
    static DoveComputo DelPosto(int slot);
};

// Reads the bill at percorso for the slot, after finishing a save of its folder that was cut
// short: rows and header, the item table of the slot from
// the companion, the work lists of the folder. messaggi receives what the user must be told
// (skipped chapters, damage found), in order. False, with the reason in messaggi, when the
// bill file cannot be read at all. conti, when given, receives what the reader counted of each
// chapter, for the opening totals that follow at once.
bool CaricaComputo(DatiFoglio& foglio, const DoveComputo& dove, const QString& percorso, QStringList& messaggi,
                   const OpzioniLettura& opzioni = {}, ContiCapitoli* conti = nullptr);
bool CaricaComputo(DatiFoglio& foglio, int slot, const QString& percorso, QStringList& messaggi,
                   const OpzioniLettura& opzioni = {});

// The one save of a bill (SalvaComputo) to percorso: the companion, the bill file, the work
// lists, written as one (a stop at any moment leaves the old files or the new ones, once the
// folder is opened again). Refused while the companion or the bill file is damaged (the bill
// file only when percorso is the file that was read), and when an item has no number; a
// failed write leaves every file as it was. The slot stays marked changed unless the save
// went through to a path that is not the recovery copy ("…backup"). False with the reason
// in errore. Characters that would make the bill read back as damaged are taken out of the
// rows first (in memory too); ripulito then receives the message that tells the user where.
bool SalvaComputo(DatiFoglio& foglio, const DoveComputo& dove, const QString& percorso, QString* errore = nullptr,
                  QString* ripulito = nullptr);
bool SalvaComputo(DatiFoglio& foglio, int slot, const QString& percorso, QString* errore = nullptr,
                  QString* ripulito = nullptr);

// Commits the row being edited (RigoInModifica) into cell 0 of the current row and marks the
// slot changed (with flag non-zero also changed since the recovery copy).
void Salvarigo(DatiFoglio& foglio, int slot, int flag);

// Before (n == 0) and after (n != 0) rows of the current chapter are inserted or removed:
// n becomes the change of the row count; the slot is marked changed and the code-row index
// "ic" of the items after the current article, up to the current chapter, follows.
void AggiungeRighi(DatiFoglio& foglio, int slot, int& n);

enum class EsitoIndici { Coerenti, Riparati, Incoerenti };
// Editable bill only: whether each code row of the current chapter is the "ic" of its item.
// The first mismatch in the life of the window runs ripristina (the repair of the
// correspondences); a mismatch after that is Incoerenti: the window then keeps the bill from
// being saved over its file and offers a save under another name.
EsitoIndici VerificaIndiciArticoli(DatiFoglio& foglio, int slot, const std::function<void()>& ripristina = {});
