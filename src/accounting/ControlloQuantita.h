#pragma once
// The general table of accounted quantities of a work under progress statements: every
// article accounted in the active statement or an earlier one, one row per statement, chapter
// and code row that booked it, and per article its planned quantity in the bill of reference,
// the accounted total, the remainder or the excess and the percentage. Headless: the window
// shows it, the documents dialog reads its excesses before an accounting document.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class TabellaVoci;

// The worksheet's current article, to mark its row (the "x" row).
struct ArticoloCorrenteControllo {
    bool valido = false;
    QString tariffa;
    QString codice; // with "->" and the reference for a "%" article
    int rigoCodice = 0;
    int sal = 0; // SalCorrente: the statement of the bill the worksheet shows
    int capitolo = 0;
};

// What the table is built from.
struct IngressiControllo {
    QStringList quantitaSalPrecedenti; // QuantitaSalPrecedenti: pairs, key then bookings
    QStringList quantitaRiferimento;   // QuantitaRiferimento: pairs, key then planned quantity
    QStringList listaCorretti;         // the work's corrected articles: pairs, key then record
    const TabellaVoci* voci = nullptr; // the active statement's items (the editable bill, slot 1)
    int salAttivo = 0;                 // the active statement's number
    ArticoloCorrenteControllo corrente;
    QString computoRiferimento; // name of the bill of reference of the active statement
    QString percorsoCorrente;   // the bill the worksheet shows

    // From the program state: the lists, the items and the caption of slot 1, the bill of
    // reference of slot 1, and the current article (item voce, chapter capitolo, of the bill of
    // SlotCorrente, whose statement is SalCorrente).
    static IngressiControllo DalloStato(int voce, int capitolo);
};

// The identity of item voce of a table as the check marks it.
ArticoloCorrenteControllo ArticoloDellaVoce(const TabellaVoci& voci, int voce, int sal, int capitolo);

// One row: one booking of an article.
struct RigaControllo {
    QString tariffa;       // price list ("Prezzi Interni", "SenzaCodice", "CorpiDopera" included)
    QString np;            // new-price number, three digits, or ""
    QString codice;        // code ("->" and the reference for a "%" article); "" without code
    QString unita;         // unit ("%" for "%%")
    QString previsto;      // planned quantity found for this row's article
    QString quantita;      // quantity of this row
    int sal = 0;           // statement
    int capitolo = 0;      // chapter
    int rigo = 0;          // code row in its chapter
    QString testo;         // item text (the short one when there is one)
    bool corrente = false; // the worksheet's current article in the current statement
    bool senzaCodice = false;
    int gruppo = 0; // index of its article's group
};

// An article: a run of rows of one price list, code and unit (an item without code is one on
// its own).
struct GruppoControllo {
    int primo = 0;
    int ultimo = 0;
    QString previsto;       // planned ("100.00" for a "%%" article)
    QString contabilizzato; // accounted, "0.00"
    QString resto;          // remainder when positive; "=" and three code 160 when none is left
    QString eccedenza;      // excess when the accounted passes the planned
    QString percentuale;    // remainder or excess in % of the planned ("=" as resto; above 100 ">" code 160 "100")
    bool eccesso = false;
    bool senzaCodice = false;
    bool HaResto() const { return !resto.isEmpty() && !resto.startsWith(QLatin1Char('=')); }
};

enum class FiltroControllo { Tutti, ConResto, InEccedenza };

// The 16 columns.
namespace ColonneControllo {
inline constexpr int Numero = 16;
enum : int {
    Tariffa = 0,
    NP,
    Articolo,
    Unita,
    Previste,
    Contabilizzate,
    Resti,
    Eccedenze,
    Percentuale,
    Parziali,
    Sal,
    Capitolo,
    PrevistaRigo,
    Rigo,
    Corrente,
    Testo,
};
// Alignment sign and caption of each column ("<" left, ">" right, "^" centred).
inline const QString Formato =
    QStringLiteral("<Tariffe|^N.P.|<Articoli|<Unità di Misura|>Quantità Previste|>Quantità Contabilizzate|>Resti "
                   "Contabili|>Eccedenze|^%|>Quantità Parziali|^SAL|^Cap|^|^|^|<Testo Articolo");
// Widths in twips.
inline constexpr int Larghezze[Numero] = {1500, 400,  2000, 800, 1100, 1100, 1100, 1200,
                                          700,  1100, 500,  500, 0,    0,    0,    100000};
} // namespace ColonneControllo

class TabellaControllo {
public:
    QList<RigaControllo> righe;
    QList<GruppoControllo> gruppi;
    // Row of the current article, -1 when it is not among the rows.
    int rigaCorrente = -1;
    // Last row of the first article in excess, -1 when none is; how many articles are.
    int rigaEccedenza = -1;
    int gruppiInEccesso = 0;

    int Righe() const { return int(righe.size()); }
    const GruppoControllo& Gruppo(int riga) const { return gruppi.at(righe.at(riga).gruppo); }
    // The text a cell shows.
    QString Testo(int riga, int colonna) const;
    // Whether the filter shows the row.
    bool Visibile(int riga, FiltroControllo filtro) const;
    // The row RigoCorrente selects: "x" the current article's; any other key is compared with
    // price list, code, statement, chapter and code row joined. Righe() when none matches.
    int RigoCorrente(const QString& chiave) const;
    // The first row of each price list and of each article (the merged cells), with the row count
    // as the last element.
    QList<int> InizioTariffe() const;
};

// Builds the table (ControlloGlobale). The documents dialog reads gruppiInEccesso: an article
// accounted beyond its planned quantity.
TabellaControllo ControlloGlobale(const IngressiControllo& ingressi);

// Where the navigation of a row leads.
struct RispostaControllo {
    bool trovato = false; // a worksheet of that statement is open
    int slot = 0;
    bool computoCorrente = false; // the bill the worksheet shows: no slot in the answer
    int capitolo = 0;
    int rigo = 0;
    int sal = 0;
    // "chapter/code row" for the current bill, "/slot/chapter/code row" for another.
    QString Testo() const;
};
// The first open bill (slot → its window's caption, slots from 1) whose name after "sal_"
// has the row's statement number.
RispostaControllo RispostaNavigazione(const RigaControllo& riga, const QMap<int, QString>& computiAperti,
                                      const QString& percorsoCorrente);
QString MessaggioSalNonCaricato(int sal);
