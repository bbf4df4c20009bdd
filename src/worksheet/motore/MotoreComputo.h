#pragma once
// The arithmetic of an open bill, without any window: row quantities summed into article
// quantities, adopted prices and amounts, running amounts, chapter and bill totals, and the
// quantities that reference rows copy from other articles. It works on the rows of a
// worksheet (DatiFoglio) and on the bill's item table; numbers stay numbers and become text
// only where they are written into a cell. Nothing here shows a message: what the user must
// be told comes back in Segnalazioni.

#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/QuantitaRigo.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <vector>

struct AdeguamentoTariffa;

// What the arithmetic needs of the work and of the bill besides its rows and items.
struct ContestoCalcolo {
    int slot = 1;
    QString valuta = QStringLiteral("Euro"); // ValutaLavoro
    int decimaliImporti = 2;                 // DecimaliImporti
    RegoleQuantita quantita;                 // ParametriQuantita
    bool variante = false;                   // the bill is a variant
    int numeroSal = 0;                       // progress statement number, 0 for projects and variants
    bool offertaPrezziUnitari = false;       // tender "Offerta Prezzi Unitari"
    // The full recalculation drops the corrections of price-list articles that the work's
    // corrected-article list no longer holds.
    bool applicaCorretti = true;
    // A chosen price turned into the work's price (currency, decimals; for a price-list price
    // also the list's increment). Without it the price is only rounded to the work's decimals.
    std::function<double(const QString& tariffa, double prezzo, bool listino)> adeguaPrezzo;
    // The same adjustment found once for a tariff, for a price-list price (listino) and for
    // another: a walk over many items of one tariff adjusts their prices on numbers. Set
    // together with adeguaPrezzo; without it every price goes through adeguaPrezzo.
    std::function<void(const QString& tariffa, AdeguamentoTariffa& listino, AdeguamentoTariffa& altro)>
        adeguamentiTariffa;
    // The list price and unit of an article a "%" article refers to, when the work's list of
    // reference articles does not hold it (fetched from its price list). False when not found.
    std::function<bool(const QString& tariffa, const QString& codice, QString& unita, double& prezzo)>
        prelevaRiferimento;

    // The values of the program state for the slot: work currency and decimals, quantity
    // parameters, bill kind, tender, and the price lookups of the price lists.
    static ContestoCalcolo DalloStato(int slot);
};

// One thing the user must be told. capitolo, rigo and voce locate it (0 when not relevant).
struct Segnalazione {
    int capitolo = 0;
    int rigo = 0;
    int voce = 0;
    QString testo;
};

// A reference of a chapter's register: calling and referenced articles as shown
// (item + ScartoNumerazione), and the chapter of the referenced one.
struct VoceRiferimento {
    int chiamante = 0;
    int riferito = 0;
    int capitolo = 0;
    bool operator==(const VoceRiferimento&) const = default;
};

// The data of the main window's totals panels (9, 11, 12, 13, 14) and of the worksheet's
// amount strip.
struct TotaliPannelli {
    double lordo = 0;      // panel 9 without the extra amount
    double extra = 0;      // the bill's extra amount
    double sicurezza = 0;  // panel 11
    double manodopera = 0; // panel 12
    double ribasso = 0;    // panel 13
    double netto = 0;      // panel 14 without the extra amount
    QStringList pannelli;  // texts of panels 9, 11, 12, 13, 14
};

// What the references of a chapter look like (QuantitaVoceLista).
struct ListaRiferimenti {
    // The chapter's number, negated when a reference is out of date or was not valid.
    int esito = 0;
    bool daAggiornare = false; // a copied quantity differs from its article's
    int annullati = 0;         // invalid rows turned into ordinary rows
    // One row per reference: calling number, its new-price number or code, the quantity the
    // row holds, the article's quantity or "=====", the referenced number (" / " chapter
    // when another), the referenced code or "Non valido", the row.
    QList<QStringList> righe;
    QString messaggio; // for the user when rows were turned into ordinary rows
};

struct EsitoRicalcoloSub {
    bool cambiato = false;            // the gross total changed
    QList<int> capitoliNonAggiornati; // chapters whose references did not settle
    QString rapporto;                 // the report for the user ("" when not asked)
    QString avvisoRiferimenti;        // the unsettled references message ("" when none)
};

// The program state the core amount functions read, set to this bill for one call.
class StatoDelComputo {
public:
    StatoDelComputo(const ContestoCalcolo& ctx, const DatiFoglio& foglio)
        : slot_(SlotCorrente)
        , sal_(SalCorrente)
        , percorso_(PercorsoCorrente)
    {
        SlotCorrente = ctx.slot;
        SalCorrente = ctx.numeroSal;
        if (!foglio.contesto.percorso.isEmpty())
            PercorsoCorrente = foglio.contesto.percorso;
    }
    ~StatoDelComputo()
    {
        SlotCorrente = slot_;
        SalCorrente = sal_;
        PercorsoCorrente = percorso_;
    }
    StatoDelComputo(const StatoDelComputo&) = delete;
    StatoDelComputo& operator=(const StatoDelComputo&) = delete;

private:
    int slot_;
    int sal_;
    QString percorso_;
};

class MotoreComputo {
public:
    MotoreComputo(DatiFoglio& foglio, TabellaVoci& voci, ContestoCalcolo contesto);

    DatiFoglio& foglio;
    TabellaVoci& voci;
    ContestoCalcolo ctx;
    FattoriRigo fattori;
    // The register of each chapter (element 0 unused), rebuilt from the rows.
    QList<QList<VoceRiferimento>> RiferimentiCapitolo;
    // What the last operation found for the user, in order.
    QList<Segnalazione> segnalazioni;

    // ---- Opening, committing a row, recalculating everything.

    // After a bill was loaded: the reference registers from the rows and every price, amount
    // and total from the items' quantities (NuovoRicalcolo 0), with a check that each
    // chapter holds as many code rows as items. conti: what the reader counted of the rows as
    // they still are (CaricaComputo), so that chapters without reference rows are not walked.
    void CalcolaTotaliApertura(const ContiCapitoli* conti = nullptr);
    // After row r of chapter k was edited: its quantity, its article, the references that
    // copy that article, the running amounts of the chapter and the totals. Nothing else of
    // the bill is touched.
    void ConfermaRigo(int k, int r);
    // After the prices of item i changed: its amount, the running amounts and the totals.
    void ConfermaVoce(int i);

    // ---- Row quantities (the rules of the stored row, over the chapter's rows).

    RegoleQuantita RegoleCapitolo(int k) const;
    EsitoRicalcolo RicalcolaRigo(int k, int r);
    // The item of the code row at or above row r (0 when there is none).
    int ArticoloDelRigo(int k, int r) const;
    // The quantity of the article whose code row is row ic of chapter k: the sum of the rows
    // down to the next code row.
    double SommaArticolo(int k, int ic) const;
    // The row of the item's code row in its chapter, from "ic"; 0 when missing.
    int RigoCodiceVoce(int i) const;
    // Whether reference row r of chapter k, in article voce, points to an article it may copy
    // (one of this chapter or an earlier one, not itself); when not, the user is told.
    bool ControllaRiferimento(int k, int r, int voce);

    // ---- Prices and amounts.

    // The adopted price from the list price pt ("*" dropped), corrected price pu and
    // contract price puc; written to "prz" when iy > 0.
    double PrezzoAdottato(int iy, const QString& pt, const QString& pu, double puc, QString um,
                          const QString& tariffa = QString());
    // The unit price of a "%" article: its percentage of the price of the article it refers
    // to, to three decimals. codice and unita receive the article of reference.
    double CalcolaPrezzoDiRiferimento(int voce, double percentuale, QString* codice = nullptr,
                                      QString* unita = nullptr);
    // The same for an article given by price list ta, code ar and reference rif, of this bill
    // or of another table priced with this bill's lists (the merged statements). trovato is
    // false when the article of reference has no price (valore 0; the user is told only for an
    // item voce of this bill); corretto when the work records a correction of it.
    struct PrezzoRiferimento {
        double valore = 0;
        QString codice; // the reference and its price list
        QString unita;  // the reference's unit
        bool trovato = false;
        bool corretto = false;
    };
    PrezzoRiferimento PrezzoDiRiferimento(const QString& ta, const QString& ar, const QString& rif, double percentuale,
                                          int voce = 0);
    // Quantity "qt" (fitted to its cell), amount "tp" and running amount "pc" of an item from
    // its quantity. With aggiorna the item's former amount is replaced in the totals.
    double CalcolaImportoArticolo(bool aggiorna, double quantita, int voce, int capitolo);
    // Running amounts "pc" of chapter k from item voce on (0: its first), and the chapter's
    // total and the bill's works amount after them.
    void AggiornaProgressivi(int voce, int capitolo);
    // Prices, amounts and totals from the items' quantities: capitolo 0 the whole bill (also
    // UltimoArticoloCapitolo), else that chapter.
    void NuovoRicalcolo(int capitolo);
    // The amount rounded as shown (the work currency's decimals).
    double ImportoArrotondato(double importo) const;
    QString TestoImporto(double importo) const;
    QString TestoQuantitaArticolo(double quantita) const;

    // ---- Chapters and totals.

    // Chapter total plus the extra amount tied to it, "." decimal.
    QString TotaleSub(int S) const;
    // Total of the lump-sum chapters ("©", and a statement's "LAVORI A CORPO").
    double LeggeSub() const;
    double TotSubPrecedenti(int primo, int ultimo) const;
    bool CapitoloSpecialeDi(int k, const QString& nome) const;
    // Recalculates rows, articles and references of chapter capitolo (0: all of them) and
    // the bill's works amount; with rapporto the report text for the user.
    EsitoRicalcoloSub RicalcolaSub(int capitolo, bool rapporto, const QString& etichettaValuta = QString());
    // The main window's totals panels, for the current program state of the slot.
    TotaliPannelli CalcolaTotaliSotto() const;
    // The main window's article panels 1 to 7 for item voce of chapter k: progressive amounts,
    // article, unit, quantity, unit price, amount (net amounts, read from the slot's table).
    QStringList PannelliArticolo(int voce, int k) const;
    // The same from the chapter's amount strip already read (ImportiFoglio(k)).
    QStringList PannelliArticolo(int voce, int k, const std::array<double, 4>& strip) const;
    // The bill's extra amount text from the amount typed and the article it is tied to (shown
    // number, 0 for none): "" for an amount of 0; an article beyond the last is not tied and
    // messaggio says so.
    QString ComponeImportoExtra(const QString& importo, int articolo, QString* messaggio = nullptr) const;

    // ---- References between articles.

    // The register of every chapter from its reference rows; codici, when given, receives
    // how many code rows chapter k holds (its header row included), found on the same walk.
    void RicostruisceRiferimenti();
    void RicostruisceRiferimenti(int k, int* codici = nullptr);
    // Adds a reference of chapter k; an article referencing itself is not registered.
    bool RegistraRiferimento(int k, int chiamante, int riferito, int capitoloRiferito);
    // The register as text, "CCCCRRRRccc," per entry.
    QString TestoRegistro(int k) const;
    // Whether the reference from chiamante to riferito would close a loop through the
    // references of the whole bill. When it would, false and messaggio receives the refusal.
    bool ControllaCircolarita(int chiamante, int riferito, QString* messaggio = nullptr) const;
    // Update passes over chapter k's register: at most NumeroIterazioni passes, then one
    // that only verifies. primo receives the lowest calling article changed, cambiati (when
    // given) the shown numbers of the articles changed. False when the references did not
    // settle.
    bool IteraRiferimenti(int k, int& primo, QSet<int>* cambiati = nullptr);
    // The passes over chapter primoCapitolo and every later chapter with references; the
    // chapters that did not settle are listed. With soloCapitolo only primoCapitolo.
    QList<int> AggiornaRiferimenti(int primoCapitolo, int& primo, bool soloCapitolo = false);
    int NumeroIterazioni() const;
    // The references of chapter k examined: copies out of date, invalid ones (to a removed
    // article, to a later chapter, to the calling article itself) turned into ordinary rows.
    // elenca also fills the rows of the references panel and rebuilds the register.
    ListaRiferimenti QuantitaVoceLista(int k, bool elenca);
    // After the article numbering changed: the reference rows of chapter capitolo and of every
    // later one follow their articles. spostamento > 0: that many articles inserted after
    // shown number ultimoBlocco; < 0: the articles primoBlocco … ultimoBlocco removed (rows
    // that referred to them become ordinary rows); 1000: the articles of chapter capitolo
    // reordered, ordine[i] being the shown number of the article now at position i + 1.
    // The registers of the chapters whose rows changed are rebuilt by the RinumeraRiferimenti
    // that must follow once the articles are renumbered.
    void QuantitaVoceAggiorna(int capitolo, int spostamento, int primoBlocco, int ultimoBlocco,
                              const QList<int>& ordine = {});
    // After the articles of chapter k were renumbered, spostamento of them added (removed when
    // negative): the registers of chapter k, of the chapters in ricostruire and of those whose
    // rows QuantitaVoceAggiorna changed are rebuilt from their rows; every other later chapter
    // only moves its calling numbers on by spostamento.
    void RinumeraRiferimenti(int k, int spostamento, const QSet<int>& ricostruire = {});
    // After the article quantities of chapter k were recalculated: the references that copy
    // them, in chapter k and in the later chapters that copy an article changed (in order,
    // each adding what it changed), their running amounts and the bill's works amount. The
    // chapters whose references did not settle.
    QList<int> AggiornaDopoCapitolo(int k);

    // ---- Numbers and units of the rows.

    // The code rows of chapter CapitoloAttivo renumbered from its first item (spostamento 0),
    // or the following chapters moved on by spostamento; the items' number and "ic" follow.
    void RinumeraArticoli(int spostamento);
    // The code rows a caller's walk over the rows found, handed to the RinumeraArticoli that
    // moves the later chapters on by spostamento in the same edit, so that their rows are walked
    // once. IniziaCodiciVisti drops what an earlier walk left; AnnotaCodiciVisti gives chapter
    // c's code rows in order, as its rows stand once the walk wrote them. A chapter's list is
    // taken only while its grid is the one walked (same rows, same size) and each listed row is
    // still a code row; it is dropped once used.
    void IniziaCodiciVisti(int spostamento);
    void AnnotaCodiciVisti(int c, std::span<const int> righe);
    // The unit shown in cell 5 of a row of article voce holding a quantity typed directly.
    QString UnitaRigo(int voce) const;
    // Writes that unit into cell 5 of every such row of the article.
    void AggiornaUnitaArticolo(int voce);

    // ---- Data of the chapter windows.

    // The rows of TabellaCapitoli below its heading row (nine columns): modo 0 for editing
    // (the shown chapter marked "X"), 1 for the sums.
    QList<QStringList> TabellaCapitoli(int modo, bool modificabile) const;
    // The four chapter labels above the sheet; larghezza gives a text's width in pixels.
    QStringList EtichetteCapitolo(int k, const std::function<double(const QString&)>& larghezza) const;
    // The item rows of chapter k as the main window's article list shows them.
    QList<QStringList> GrigliaSub(int k) const;
    // The worksheet's amount strip for chapter k: earlier statements, earlier chapters, this
    // chapter, this statement (net amounts, read from the slot's item table).
    std::array<double, 4> ImportiFoglio(int k) const;

private:
    // Items of chapter k: UltimoArticoloCapitolo(k - 1) + 1 … UltimoArticoloCapitolo(k); a
    // chapter beyond the list has the last item of the bill.
    int UltimoArticoloDi(int k) const;
    // The running amounts of the chapters before chapter k summed in their order, as the amount
    // strip takes them before netting them.
    double ProgressiviCapitoliPrima(int k) const;
    int PrimaVoce(int k) const;
    int UltimaVoce(int k) const;
    void RiallineaComputo();
    int DecimaliMoneta() const;
    void ApplicaCorrettiRicalcolo(int voce);
    void Segnala(int capitolo, int rigo, int voce, const QString& testo);
    // Reference rows of article P (code row ic of chapter k) that copy Q: q rewritten to
    // testoQ where it differs. True when a row changed.
    bool AggiornaRighiRiferimento(int k, int ic, int q, const QString& testoQ);
    // The quantity text of the item that reference rows copy (no leading "-").
    QString QuantitaCopiata(int voce) const;
    bool RiferitoDaQualcuno(int numero) const;
    // Chapters whose amounts an update changed: their running amounts are redone after it.
    QSet<int> toccati;
    // Chapters whose reference rows QuantitaVoceAggiorna changed in a way their register
    // could not follow, for RinumeraRiferimenti.
    QSet<int> registriDaRifare;
    // The last walk over the whole item table met items outside the chapters or out of their
    // order: a chapter's recalculation then walks the table from its first item again.
    bool vociFuoriOrdine = true; // not known before the first whole walk
    // The code rows a walk met in each chapter (QuantitaVoceAggiorna's or a caller's, through
    // AnnotaCodiciVisti), for RinumeraArticoli.
    struct CodiciVisti {
        const RigoFoglio* righe = nullptr;
        qsizetype quante = 0;
        qsizetype da = 0, a = 0; // its rows in codiciVisti
    };
    QList<CodiciVisti> capitoliVisti; // by chapter
    QList<int> codiciVisti;
    int spostamentoVisto = 0;
    // What ProgressiviCapitoliPrima last summed: cells of the item table only (the net of the
    // sum is worked out at each read, from the settings of that moment), so kept while the table
    // reads the same and the chapters end at the same items. In chapter 99 each move of the
    // cursor would read 98 cells again.
    struct ProgressiviPrima {
        RevisioneTabella revisione;
        std::vector<int> ultime; // UltimoArticoloDi(c) the sum was taken with, c = 0 … k - 1
        double somma = 0;
    };
    mutable ProgressiviPrima progressiviPrima_;
};

// What the loader calls right after a bill was read into a worksheet's data (CaricaComputo):
// the totals of the bill computed from its items, with the program state of the slot. The
// texts for the user come back, in order.
QStringList TotaliAllApertura(DatiFoglio& foglio, int slot);

// A reference row made an ordinary row keeping its quantity: cell 0 "EX voce n." and the
// article (and chapter), the copied quantity moved into its equal parts.
void QuantitaVoceAnnullata(RigoFoglio& rigo);
// The same row described for the documents: "Quantità di cui al n." and the article;
// espressione receives the equal parts that give its quantity.
QString QuantitaVoceAnnullata(const RigoFoglio& rigo, QString& espressione);

// A field of a reference row ('n' the referenced article, 'c' its chapter) as a whole number,
// as the registers read it.
int CampoNumeroRiferimento(const RigoFoglio& rigo, char campo);

// An amount of the work's currency in the other one (1 euro = 1936.27 lire).
double ConverteInValuta(double importo, const QString& valutaLavoro, const QString& valuta);

// Texts shown to the user about the bill's arithmetic.
namespace MessaggiMotore {
inline const QString Circolarita = QStringLiteral(
    "Impossibile assegnare la quantità di cui al n.%1 perchè questo contiene un riferimento (diretto o indiretto) "
    "proprio all'articolo chiamante.\r\nCiò renderebbe impossibile la convergenza delle quantità in gioco.");
inline const QString NonAggiornate = QStringLiteral(
    "Quantità di riferimento NON AGGIORNATE.\r\n"
    "Ciò è dovuto, certamente, all'inserimento di Riferimenti incrociati sfuggiti al controllo del Programma e che "
    "sarebbe il caso di rimuovere.\r\n"
    "Per visualizzare la lista dei riferimenti FARE CLICK sul pulsante giallo \"lstQ\" della barra verticale a "
    "sinistra del Foglio di Lavoro.\r\n"
    "Da qui l'utente potrà non solo effettuare ulteriori tentativi di aggiornamento, ma anche modificare il numero "
    "delle iterazioni da fare eseguire al programma.");
inline const QString FattoreNonValido = QStringLiteral(
    "Capitolo %1, rigo %2: il dato «%3» non può essere calcolato. La quantità del rigo non è stata ricalcolata: "
    "correggere il dato.");
inline const QString QuantitaNonRappresentabile = QStringLiteral(
    "Capitolo %1, rigo %2: la quantità del rigo è troppo grande per la sua cella (#######) e non è compresa "
    "nella quantità dell'articolo.");
inline const QString QuantitaSenzaArticolo = QStringLiteral(
    "Capitolo %1, rigo %2: la quantità del rigo non appartiene ad alcun articolo e non è compresa nel computo "
    "(dati numerici senza prezzo di riferimento).");
inline const QString VoceFuoriCapitoli = QStringLiteral(
    "L'articolo n.%1 appartiene al capitolo %2, che non esiste nel computo: il suo importo non è compreso nei "
    "totali. L'articolo è stato conservato.");
inline const QString VoceFuoriOrdine = QStringLiteral(
    "L'articolo n.%1 è registrato nel capitolo %2 dopo articoli del capitolo %3: il suo importo non è compreso "
    "nei totali. L'articolo è stato conservato.");
inline const QString NumeroNonValido =
    QStringLiteral("L'articolo n.%1 ha un valore non numerico nella colonna «%2» («%3»): è stato contato come zero.");
inline const QString ArticoliDiversi = QStringLiteral(
    "Il capitolo %1 contiene %2 righi codice ma %3 articoli nella tabella dei prezzi: controllare il computo.");
inline const QString RiferimentoNonValido = QStringLiteral(
    "Capitolo %1, rigo %2: il riferimento alla quantità dell'articolo n.%3 non è valido (articolo inesistente, "
    "di un capitolo successivo o l'articolo stesso): la quantità copiata resta com'è. Aprire la lista dei "
    "riferimenti per correggerlo.");
inline const QString RiferimentoMancante = QStringLiteral(
    "L'articolo n.%1 è valutato in percentuale dell'articolo %2 (%3), il cui prezzo non è stato trovato: il suo "
    "importo è zero.");
inline const QString ArticoloInesistente =
    QStringLiteral("Capitolo ignorato perchè non esiste.\r\nRipetere l'operazione e specificare un riferimento reale.");
inline const QString RicalcoloEseguito =
    QStringLiteral("E' stato regolarmente eseguito il Ricalcolo dell'intero Computo\r\n"
                   "ed è stato anche controllato l'aggiornamento o meno di eventuali Quantità di Riferimento.\r\n\r\n"
                   "Risultato dell'operazione:\r\n");
inline const QString ImportiCorretti = QStringLiteral("\tGli IMPORTI erano CORRETTI già PRIMA dell'operazione.");
inline const QString RiferimentiAnnullati = QStringLiteral(
    "Sono stati rilevati Riferimenti non validi che sono diventati, ora, normali righi di computo, e, quindi, "
    "editabili.\r\nLe quantità non sono state toccate ed il commento, per evidenziare l'operazione, è stato "
    "sostituito con la scritta \"Ex voce n.\".");
} // namespace MessaggiMotore
