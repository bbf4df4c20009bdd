#pragma once
// What the price-list editor window ("Elaborazione Elenco Prezzi") works on, without the
// window: the list of the bill's articles (VociElenco: each article once, grouped by price
// list, filtered by the documents dialog's options; in the submission-act mode only the new
// prices not yet used in the work), the marked text built from it (TestoElenco) with the
// parent articles that texts refer to and the lump-sum parts, and the entry at the caret,
// its deletion and the caret moves over the text the user sees.

#include "core/Messaggi.h"
#include "documents/ElencoCorpiOpera.h"
#include "documents/ElencoPrezzi.h"
#include "prices/ricerca/ListaElenco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TabellaVoci;

// A range of the editor's text (offsets of its plain text).
struct IntervalloElenco {
    int inizio = 0;
    int lunghezza = 0;
    bool operator==(const IntervalloElenco&) const = default;
};

// The entry at the caret (SelezionaVoceElenco).
struct VoceElenco {
    bool trovata = false;
    IntervalloElenco intestazione; // the header line, without its line break
    QString testoIntestazione;
    QString gruppo;           // the heading text of its group ("" before any heading)
    QString tariffa;          // the archive of the group ("Prezzi Interni", "CorpiDopera", a tariff)
    QString codice;           // the article's code (without the number "Senza Codici" puts first)
    bool eliminabile = false; // internal prices and lump-sum parts cannot be deleted
};

class ModelloElenco {
public:
    // vociElenco: the table the window keeps for the list (the slot after the worksheets', so
    // the price browser finds it); contesto: the documents dialog's options.
    ModelloElenco(TabellaVoci& vociElenco, const ContestoElenco& contesto, bool attoSottomissione = false);

    TabellaVoci& VociElenco() { return voci_; }
    bool AttoSottomissione() const { return attoSottomissione_; }

    // CaricaVociElenco: the bill's articles in the order of their keys, once each (every item
    // with "Senza Codici"), without the safety chapter of a progress statement and items
    // without price list, the measured or the lump-sum chapters as the options say. The bill's
    // own table is not reordered.
    void CaricaVoci(const ComputoElenco& computo);
    // EscludeVociUsate: the articles of a prices companion ("_Prz") removed from the list.
    void EscludeVociUsate(const QString& percorsoPrezzi);

    // ComponeTestoElenco: the marked text (CR LF) of the list, with the parent entries and, for
    // the measured works of a project or variant, the lump-sum parts.
    QString ComponeTesto(const ComputoElenco& computo);
    // The long text of an article of a price list, "" when not found (PrelevaArticolo).
    std::function<QString(const QString& tariffa, const QString& codice)> testoArticolo;
    QStringList articoliElencati; // ArticoliElencati
    QList<CorpoOpera> corpi;      // ListaCorpiOpera
    // What the user should know after ComponeTesto (a parent article not found).
    Messaggi messaggi;

    // The rows of ListaArticoliElenco for the price browser: row, code, unit, key.
    QList<RigaElenco> RigheSfoglia() const;
    // Removes the first row of the list with that code ("np", else "ar") and archive. False
    // when there is none.
    bool RimuoveVoce(const QString& codice, const QString& tariffa);

private:
    // AggiungeArticoloPadre: the parent entry an entry's text refers to, once.
    QString ArticoloPadre(const QString& intestazione, const QString& testo, const QString& tariffa);

    TabellaVoci& voci_;
    ContestoElenco contesto_;
    bool attoSottomissione_;
};

// The prices companions whose articles a submission act leaves out: the project of reference
// of the work, then the bill of reference of each progress statement (SAL_01 on, up to the
// first missing), each once and never the bill itself.
QStringList PrezziVociUsate(const QString& cartellaLavoro, const QString& progettoRiferimento,
                            const QString& percorsoComputo);

// The message of a submission act without new prices, and its title.
QString MessaggioSenzaNuoviPrezzi();
inline const QString TitoloAttoSottomissione = QStringLiteral("RICHIESTA STAMPA ATTO di SOTTOMISSIONE");

// ---- The editor's text (plain text, "\n" or CR LF line breaks; offsets in it).

// The entry at the caret; none in an empty text or one without entries.
VoceElenco SelezionaVoceElenco(const QString& testo, int caret);
// What "Elimina" removes: from the entry's header (from its group heading when it is the
// group's only entry left) to the next entry, the next heading or the end.
IntervalloElenco IntervalloEliminaVoce(const QString& testo, const VoceElenco& voce);
// EvidenziaTestoElenco: the group headings (from "·" to the line break, bold and underlined)
// and the entry headers (bold).
QList<IntervalloElenco> TitoliElenco(const QString& testo);
QList<IntervalloElenco> IntestazioniElenco(const QString& testo);
// Up and Down in the editor: the caret after the character that follows the last "¨" at or
// before it, or the first at or after it; unchanged when there is none.
int CaretSu(const QString& testo, int caret);
int CaretGiu(const QString& testo, int caret);
