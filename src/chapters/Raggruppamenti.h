#pragma once
// The groupings (Raggruppamento) of a bill's items: for each purpose (ScopoRaggruppamento) (schedule activities, categories of works,
// Capitolato categories, fee categories, safety costs, safety and labour
// incidences) an ordered list of categories kept in a file beside the bill, named by the
// purpose's suffix. The holder GrigliaRaggruppamento is the one in-memory form every window
// works on; CaricaGriglia and SalvaCrono read and write it (the FileRaggruppamento), building a new list when the bill
// has none yet. No window here: messages come back in Messaggi.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>

// Fixed columns of a grouping row; the schedule's period columns follow.
namespace ColonnaGruppo {
inline constexpr int Descrizione = 0;
inline constexpr int Dati = 1; // the schedule's interval tokens, other purposes' calculation data
inline constexpr int Importi = 2;
inline constexpr int Articoli = 3; // the associated items, packed in one cell (VociAssociate)
inline constexpr int PrimoPeriodo = 4;
} // namespace ColonnaGruppo

// The schedule file's line before the workers.
QString MarcaLavoratori();
// Line 1 of a grouping file read as one field: blanks around dropped, a quoted field without
// its quotes.
QString CampoTestataRaggruppamento(const QString& riga);
// The lines of a stored grouping (CR LF; a file of bare line feeds reads the same).
bool LeggeRigheRaggruppamento(const QString& percorso, QStringList& righe, QString* errore = nullptr);
// A number written plain: a blank before it when not negative, a blank after it (" 0 ").
QString NumeroStampatoRaggruppamento(int n);

// Periods the interval tokens can number: the last period column must fit three digits.
inline constexpr int PeriodiMassimi = 995;

class GrigliaRaggruppamento {
public:
    // Rows 1 to n of the grouping (the header row is not stored): righe[i] is row i + 1, each
    // with Colonne() cells.
    QList<QStringList> righe;
    int MesiCrono = 0; // 0: a grouping without period columns
    int PartiMese = 0; // 1 to 30 (a month counts 30 days); 0 before the first schedule
    // The schedule's workers, one entry per row in row order (fewer entries: no workers).
    QStringList lavoratori;
    // The file read was damaged: it is never written over (SalvaCrono refuses) until the
    // schedule is cleared.
    bool FileDanneggiato = false;

    int Periodi() const { return MesiCrono * PartiMese; }
    int Colonne() const { return ColonnaGruppo::PrimoPeriodo + Periodi(); }
    int Righe() const { return int(righe.size()); }
    // Cell of row r (1 … n); "" outside.
    QString Cella(int r, int c) const;
    void ImpostaCella(int r, int c, const QString& valore);
    // A new last row: the description, every other cell empty.
    void AggiungeRiga(const QString& descrizione = QString());
    // Every row to Colonne() cells: period columns added or dropped at the right end.
    void AdattaColonne();
    // Column captions: "Descrizione dell'Attività", "Dati di calcolo", "Importi", "Articoli",
    // then "m° Mese" for each period column of month m.
    QStringList Intestazione() const;
    // The workers entry of row r ("" when the list is shorter).
    QString Lavoratori(int r) const;
    void ImpostaLavoratori(int r, const QString& valore);
};

enum class EsitoCaricamento {
    Letto,       // the stored list
    Nuovo,       // a new list (no file yet, or a schedule file without months)
    Danneggiato, // the file is damaged: the holder keeps the whole rows read, FileDanneggiato
    Errore,      // nothing could be read (the fee program's list missing): the holder is unchanged
};

// The purpose part of the mode word (its first four characters).
QString SuffissoRaggruppamento(const QString& modo);
// The grouping file of a purpose: the current bill's path followed by the suffix, or with no
// bill open "Gruppi/Autonomo" and the suffix in the program folder. An existing file is found
// without regard to case.
QString PercorsoRaggruppamento(const QString& modo);
// The fee program's category list and the list of the categories of works.
QString PercorsoElencoParcella();
QString PercorsoCategorieSOA();

// Loads the grouping of the purpose in modo into the holder. percorso empty: the grouping file
// of the purpose, written back into it. A schedule keeps the holder's parts per month for a new
// list (5 when none was in use). Reading stops at the first fault of a stored file (one
// message); the file is left as it is.
EsitoCaricamento CaricaGriglia(GrigliaRaggruppamento& griglia, const QString& modo, QString& percorso,
                               Messaggi& messaggi);
// Writes the holder into the grouping file of the purpose (percorso as for CaricaGriglia). Any
// purpose but exactly "_Crn" is stored without period columns, and the holder's months and
// parts become 0. False, with the cause, when the file could not be written or the holder
// came from a damaged file.
bool SalvaCrono(GrigliaRaggruppamento& griglia, const QString& modo, QString& percorso, Messaggi& messaggi);

// The fee program's list: the names up to a line "###" or the end. False when it cannot be read.
bool LeggeElencoCategorieParcella(const QString& percorso, QStringList& nomi, Messaggi& messaggi);
// Merges the fee program's names into a stored fee grouping (rows matched on their first ten
// characters; unmatched rows dropped, new names appended before "SMONTAGGIO CANTIERE").
// Nothing is written when the stored rows do not end with that row. False on a failed write.
bool UnisceCategorieParcella(const QString& percorsoGruppo, const QStringList& nomi, Messaggi& messaggi);

// The entry lines of a text of SOA categories: each from an "OG " (or, when no "OG " is left, an
// "OS ") to its line's end, blanks at the right trimmed; the text before an entry, and from the
// line before twenty dashes on, dropped. Lines may end with CR LF, LF or CR.
QStringList LineeCategorieSOA(QString testo);
// The entries of the categories of works from the plain text of their list: "OG …" entries
// first, then "OS …", each with its first ":" turned into "-". Stops at the first entry
// without ":" (errore set).
QStringList VociCategorieSOA(QString testo, bool* errore = nullptr);
// The code at the start of a category description ("OS 2-A - …" gives "OS 2-A"); "" when the
// description does not start with one.
QString CodiceCategoriaSOA(const QString& descrizione);
// The code in the form the class lists compare: blanks and "-" removed ("OS2A").
QString CodiceSOANormalizzato(const QString& codice);
// Mode 0: the entries appended as rows. Mode -1: a list stored with older texts brought up to
// the current ones (new "…B" categories inserted, others rewritten in place). False with the
// message when the list could not be read; the rows taken so far stay.
bool CaricaCategorieSOA(GrigliaRaggruppamento& griglia, int modo, Messaggi& messaggi);
