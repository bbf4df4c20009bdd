#pragma once
// Blocks of rows of one chapter, without any window: widening a selection to whole averages
// blocks and to an article's satellite rows, the checks that refuse a deletion or a paste
// that would leave quantities without a price, the block buffer's rows (copy and cut), the
// rows kept for recovery, the removal of a block with its articles and the paste of a buffer
// with its articles renumbered, its references re-pointed and the bill recomputed.
// The worksheet window asks the questions and repaints; everything here works on the
// worksheet's rows and the bill's item table through the engine.

#include "worksheet/operazioni/BlocchiEliminati.h"
#include "worksheet/motore/TipiRigo.h"

#include <QString>
#include <QStringList>

class MotoreComputo;
class TabellaVoci;

// A line of an averages block other than its last one ("œ" at 8, no sheet-row mark).
bool RigoInternoMedie(const RigoFoglio& rigo);

// The block inizio … fine widened over the inner lines of averages blocks next to it
// (EstendeBloccoMedie) and so that a code row keeps its percentage-reference or lump-sum
// price row, in a statement's lump-sum chapter so that each lump-sum work keeps both rows
// (AllineaBloccoArticoli). True when it grew. The chapter's closing row stays out.
bool EstendeBloccoMedie(const GrigliaCapitolo& g, int& inizio, int& fine);
bool AllineaBloccoArticoli(const GrigliaCapitolo& g, int& inizio, int& fine, bool capitoloCorpiSal);
bool EstendeBlocco(const GrigliaCapitolo& g, int& inizio, int& fine, bool capitoloCorpiSal);

// "" when the block may go; otherwise the refusal (quantities that would fall under a
// lump-sum article or under no article at all).
QString ControllaEliminazioneBlocco(const MotoreComputo& m, int k, int inizio, int fine, bool capitoloCorpiSal);

// Whether a paste of buffer at row rigo of chapter k may go: "" and rigo moved where the
// rows will go (below a satellite row; to the next code row when the buffer holds articles
// and rigo lies inside an article), or the refusal.
QString ControllaIncollaBlocco(const MotoreComputo& m, int k, int& rigo, const TabellaVoci& buffer);

// The block's rows in the buffer's form, one Tab-joined line of 24 cells each: a code row as
// its article's whole record ("nt" holding percorso), any other row as an empty cell 0 and
// its eight cells; a reference row marked "s" when its article is one of the block's, "q"
// when it lies in another chapter.
QStringList RighiBloccoAppunti(const MotoreComputo& m, int k, int inizio, int fine, const QString& percorso);
// The buffer table filled with those rows (cut first to its header).
void ScriveBloccoAppunti(const MotoreComputo& m, int k, int inizio, int fine, const QString& percorso,
                         TabellaVoci& buffer);

// The block as kept for recovery (MemorizzaBlocco): its chapter's title and code, its rows
// in the buffer's form (reference rows marked "q"; the empty row right below a code row left
// out); articoli receives the number of articles in it.
BloccoEliminato MemorizzaBlocco(const MotoreComputo& m, int k, int inizio, int fine, const QString& percorso,
                                int& articoli);

struct EsitoEliminaBlocco {
    int articoli = 0; // articles removed with their records
    int cursore = 0;  // the row where the block stood
    QList<int> capitoliNonAggiornati;
};
// Removes rows inizio … fine of chapter k (EliminaBlocco): the references of the bill follow
// the articles that remain, their records leave the item table, the chapter is renumbered
// and recomputed and the later chapters' numbers move down.
EsitoEliminaBlocco EliminaBlocco(MotoreComputo& m, int k, int inizio, int fine);

struct EsitoIncollaBlocco {
    QString rifiuto;   // the paste did not happen
    int rigo = 0;      // first row pasted
    int righe = 0;     // rows inserted (with the empty rows added around articles)
    int articoli = 0;  // articles pasted
    int annullati = 0; // reference rows turned into ordinary rows
    bool sopraPrimoArticolo = false;
    QList<int> capitoliNonAggiornati;
};
// Pastes the rows of buffer (from its row 1; the table itself is only read) at row rigo of
// chapter k of the bill at percorso: position checked, articles numbered after the article
// before the paste point and the later ones moved up, references inside the block following
// their articles, other references kept when still valid and otherwise made ordinary rows,
// another work's internal prices made articles without code, the bill recomputed.
EsitoIncollaBlocco IncollaBlocco(MotoreComputo& m, int k, int rigo, const TabellaVoci& buffer, const QString& percorso);

// After conteggio articles were pasted (> 0) or removed (< 0) in chapter k, or only rows of
// one article changed (0): code rows, item numbers and "ic" of the chapter and of the later
// chapters in order again, every article's quantity of the chapter from its rows, amounts,
// running amounts and totals, and the references of the bill brought up to date. The
// chapters whose references did not settle come back.
QList<int> RinumeraArticoliCapitolo(MotoreComputo& m, int k, int conteggio);

namespace MessaggiBlocchi {
inline const QString SolaLettura = QStringLiteral("Operazione non consentita per i Computi in Solo Lettura.");
inline const QString CopiaCorpi = QStringLiteral(
    "Dati non utilizzabili per il Copia-Incolla. I righi selezionati possono essere solamente Eliminati.");
// The verb: "Copiare", "Tagliare", "Eliminare".
QString Esteso(const QString& verbo);
QString SicuroElimina(bool unRigo);
inline const QString EliminaCorpi = QStringLiteral(
    "Si ricorda che in questo Capitolo non è consentito il Copia-Incolla. Per cui i Corpi d'Opera eliminati possono "
    "solo essere reinseriti, e la Percentuale d'Avanzamento dovrà essere ridigitata.\r\n"
    "Se si vuole modificare l'ordine di inserimento dei Corpi d'Opera UTILIZZARE la Procedura \"Movimenta "
    "Articoli\" (vedi menù \"Strumenti\" o barra verticale a sinistra, pulsante \"ma\").\r\n\r\n"
    "Sicuro di volere eliminare il blocco selezionato ??");
inline const QString EliminaACorpo = QStringLiteral(
    "Impossibile eliminare questo blocco (o rigo) perchè, a seguito di questa operazione, si avrebbero nel computo "
    "dati numerici associati ad un «Prezzo A Corpo»");
inline const QString EliminaSenzaPrezzo = QStringLiteral(
    "Impossibile eliminare questo blocco (o rigo) perchè, a seguito di questa operazione, si avrebbero nel computo "
    "dati numerici senza prezzo di riferimento.");
inline const QString IncollaCorpiSal =
    QStringLiteral("Impossibile incollare in un capitolo di SAL dedicato alla contabilità dei Corpi d'Opera.");
inline const QString NullaDaIncollare = QStringLiteral("N U L L A  da  I N C O L L A R E");
inline const QString Sostituisce =
    QStringLiteral("Il blocco selezionato sarà sostituito dai nuovi dati.\r\n\r\nProcedere comunque ??");
inline const QString IncollaMedie = QStringLiteral("Impossibile incollare un blocco all'interno di un blocco medie.");
inline const QString IncollaACorpo = QStringLiteral(
    "Impossibile incollare un blocco che contiene dati numerici che andrebbero ad associarsi ad un \"prezzo A "
    "Corpo\".");
inline const QString IncollaSenzaPrezzo =
    QStringLiteral("INSERIMENTO ANNULLATO !\r\nUna volta incollato questo blocco il Computo avrebbe dati numerici "
                   "senza Prezzo di riferimento.");
inline const QString NullaDaRecuperare = QStringLiteral("N U L L A  da  R E C U P E R A R E");
} // namespace MessaggiBlocchi
