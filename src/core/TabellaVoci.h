#pragma once
// The item tables of the open bills: one text table per slot, the block buffer (table 0),
// the table of a bill being inspected (always the last one) and the summary copy. Other
// subsystems reach the items through LeggeCellaComputo / ScriveCellaComputo only.

#include <QString>
#include <QStringList>
#include <QList>
#include <QStringView>
#include <QtGlobal>

// Columns of an item table, by key.
enum ColonnaVoce {
    ColNumero = 0,             // ""     item number, right-aligned in 4 characters
    ColNuovoPrezzo = 1,        // "np"
    ColArticolo = 2,           // "ar"
    ColPrezzoTariffa = 3,      // "pt"
    ColCapitolo = 4,           // "ca"
    ColRigoCodice = 5,         // "ic"
    ColUnita = 6,              // "um"
    ColQuantita = 7,           // "qt"
    ColPrezzoCorretto = 8,     // "pu"
    ColPrezzoContratto = 9,    // "puc"
    ColPrezzo = 10,            // "prz"
    ColImporto = 11,           // "tp"
    ColProgressivo = 12,       // "pc"
    ColNota = 13,              // "nt"
    ColTesto = 14,             // "ts"
    ColTestoRidotto = 15,      // "tsc"
    ColTariffa = 16,           // "ta"
    ColRiferimento = 17,       // "rif"
    ColUnitaRiferimento = 18,  // "umrif"
    ColManodopera = 19,        // "ma"
    ColSicurezza = 20,         // "si"
    ColManodoperaTariffa = 21, // "mat"
    ColSicurezzaTariffa = 22,  // "sit"
    ColChiave = 23,            // "ai" (always the last column)
};
constexpr int NumeroColonneVoci = 24;

// The header row of every item table; the first character of each column sets its alignment.
QString FormatoGrigliaVoci();

// Number of the column a key addresses in a table of that many columns: "ai" is the last,
// an unknown key (and "") column 0.
int ColonnaDaChiave(const QString& chiave, int colonne = NumeroColonneVoci);

// A cell read as a number (ValNumero); plain digits between blanks, the common case of item
// numbers, chapters and rows, are read without a copy of the cell.
double NumeroCella(QStringView cella);
// The same cut to an int as ValIntero does.
int InteroCella(QStringView cella);

// A table's state as a reader last saw it: two equal readings of the same table mean no row or
// cell of it was written in between (reading a cell writes nothing).
struct RevisioneTabella {
    quint64 serie = 0;
    quint64 passo = 0;
    friend bool operator==(const RevisioneTabella&, const RevisioneTabella&) = default;
};

enum class OrdinamentoTabella {
    TestoCrescente, // text, letter case ignored
    TestoDecrescente,
    NumeroCrescente, // numeric value of the text
    NumeroDecrescente,
};

// A table of text cells: row 0 is the header, rows 1 to Righe()-1 are the items. A cell
// outside the table reads as "" and a write to it is refused (false); the table never grows
// by itself. Each row is stored once, as its cells joined by Tab with the bounds of each
// cell beside it: a cell is a view into its row, and a string of its own only when asked.
// Item tables are kept in item-number order (OrdinaPerNumero): row i is item i.
class TabellaVoci {
public:
    // A table of 24 columns starts with the item-table header.
    explicit TabellaVoci(int colonne = NumeroColonneVoci);

    int Righe() const { return static_cast<int>(testi_.size()); }
    int Colonne() const { return colonne_; }
    // Rows = n: new rows are empty, rows beyond n go; at least one row stays.
    void ImpostaRighe(int n);
    // Cols = n, keeping the cells that fit.
    void ImpostaColonne(int n);
    // Back to the header row alone.
    void Svuota() { ImpostaRighe(1); }

    bool EsisteCella(int riga, int colonna) const;
    // A copy of the cell: only the values waiting for that very cell are written first.
    QString Cella(int riga, int colonna) const { return VistaCellaSola(riga, colonna).toString(); }
    // The cell as a view into its row, valid until the table changes; "" outside. Inline: the
    // engine reads several cells of every item on each recalculation.
    QStringView VistaCella(int riga, int colonna) const
    {
        if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= colonne_)
            return {};
        ScriveInAttesa(riga);
        const qsizetype inizio = Inizio(riga, colonna);
        return QStringView(testi_.at(riga).constData() + inizio, Fine(riga, colonna) - inizio);
    }
    // The same, writing first only the values waiting for that very cell: valid until the
    // table changes or another cell of the row is read (which may write what waits for it).
    QStringView VistaCellaSola(int riga, int colonna) const;
    // The whole row, its cells joined by Tab, as a view valid until the table changes; "" outside.
    QStringView VistaRiga(int riga) const;
    bool ImpostaCella(int riga, int colonna, QStringView valore);
    bool ImpostaCella(int riga, int colonna, const QString& valore)
    {
        return ImpostaCella(riga, colonna, QStringView(valore));
    }

    // Column "" becomes numero right-justified in 4 characters and "ic" rigoCodice, as a
    // renumbering of the items writes them. They go into the row's text when the row is next
    // read or changed, so that renumbering thousands of items touches none of their texts;
    // every reader sees them. Nothing outside the items.
    void ImpostaNumeroVoce(int riga, int numero, int rigoCodice);
    // Column "pc" becomes progressivo with decimali fixed decimals (TestoFisso), written in the
    // same way when the row is next read or changed: an edit that moves every later running
    // amount of a chapter formats none of them. A write to the cell drops it; nothing outside
    // the items.
    void ImpostaProgressivoVoce(int riga, double progressivo, int decimali);
    // NumeroCella of the cell, read in place: only the item numbers waiting for that very cell
    // are written first (an amount read beside a running amount waiting leaves it waiting); a
    // running amount waiting is read as its text will read, and stays waiting. An
    // item's amount ("tp") and running amount ("pc") are read once and kept as numbers until
    // their cells are written.
    double NumeroCellaVoce(int riga, int colonna) const;
    // The amounts ("tp") of the rows prima … ultima added up in order, each sum from row daRiga
    // on set as the row's running amount (ImpostaProgressivoVoce); the total.
    double SommaProgressivi(int prima, int ultima, int daRiga, int decimali);

    QStringList Riga(int riga) const;
    // Asks for the row's text ahead of a read (AnticipaLettura); nothing outside the table.
    void AnticipaRiga(int riga) const;
    // The cells from primaColonna to ultimaColonna (-1 = the last) joined by Tab; "" outside.
    QString TestoRiga(int riga, int primaColonna = 0, int ultimaColonna = -1) const;

    // A new last row; Tab-separated cells fill the columns from 0 (extra cells are dropped).
    void AggiungeRiga(QStringView testoTab);
    void AggiungeRiga(const QString& testoTab) { AggiungeRiga(QStringView(testoTab)); }
    void AggiungeRiga(const QStringList& celle);
    // A new last row from n cells (the columns beyond n stay empty, cells beyond the columns
    // are dropped).
    void AggiungeRiga(const QStringView* celle, int n);
    // The row n cells make in a table of colonne columns, as AggiungeRiga stores it: its text
    // and where each of its colonne cells ends (the columns beyond n empty, cells beyond the
    // columns dropped). A row so made apart from the table (on another thread while the table
    // is in use) is appended later as it is, by AggiungeRigaComposta.
    static void ComponeRiga(int colonne, const QStringView* celle, int n, QString& testo, qint32* limiti);
    // A new last row made by ComponeRiga for this table's columns.
    void AggiungeRigaComposta(QString&& testo, const qint32* limiti);
    // Room for n more rows, asked once by a reader that knows how many it will add: the rows'
    // texts and cell ends then grow without being copied again. Nothing else changes.
    void RiservaRighe(int n);
    // A new row at position (1 … Righe()); the rows from there move down.
    bool InserisceRiga(int posizione, QStringView testoTab);
    bool InserisceRiga(int posizione, const QString& testoTab)
    {
        return InserisceRiga(posizione, QStringView(testoTab));
    }
    bool RimuoveRiga(int riga);

    // Stable sort of the rows primaRiga … ultimaRiga (-1 = the last) on one column.
    void Ordina(int colonna, OrdinamentoTabella modo = OrdinamentoTabella::TestoCrescente, int primaRiga = 1,
                int ultimaRiga = -1);
    // The items in the order of their numbers (column 0 read as a number): row i holds item
    // i also from item 10,000 on, which text order would put after item 1000.
    void OrdinaPerNumero() { Ordina(0, OrdinamentoTabella::NumeroCrescente); }
    // Rows rearranged: new row i is old row ordine[i] (ordine holds every row once, row 0 first).
    void Riordina(const QList<int>& ordine);

    // The column format: "|"-separated column captions, each led by its alignment character
    // (">" right, "<" left, "^" centre). Setting it writes the captions into row 0 and fixes
    // the number of columns.
    void ImpostaFormato(const QString& formato);
    QString Formato() const { return formato_; }
    // Alignment character of a column ("<" when none was set).
    QChar Allineamento(int colonna) const;

    // Moves on at every write of a row or cell (the values left waiting included), so that a
    // reader can skip what it derived from the table while nothing changed.
    RevisioneTabella Revisione() const { return {revisione_.serie, revisione_.passo}; }

private:
    // A copied, assigned or moved table (and the one moved from) starts a series of its own:
    // a reading of one table never matches a reading of another, whatever was done to either.
    class Revisioni {
    public:
        Revisioni()
            : serie(NuovaSerie())
        {
        }
        Revisioni(const Revisioni&)
            : serie(NuovaSerie())
        {
        }
        Revisioni(Revisioni&& altra) noexcept
            : serie(NuovaSerie())
        {
            altra.Rinnova();
        }
        Revisioni& operator=(const Revisioni&)
        {
            Rinnova();
            return *this;
        }
        Revisioni& operator=(Revisioni&& altra) noexcept
        {
            Rinnova();
            altra.Rinnova();
            return *this;
        }
        ~Revisioni() = default;
        void Rinnova()
        {
            serie = NuovaSerie();
            passo = 0;
        }
        static quint64 NuovaSerie();
        quint64 serie;
        quint64 passo = 0;
    };
    void Scritta() { ++revisione_.passo; }

    qsizetype Inizio(int riga, int colonna) const
    {
        return colonna == 0 ? 0 : limiti_.at(qsizetype(riga) * colonne_ + colonna - 1) + 1;
    }
    qsizetype Fine(int riga, int colonna) const { return limiti_.at(qsizetype(riga) * colonne_ + colonna); }
    void InserisceRigaCelle(int posizione, const QStringView* celle, int n);
    // The cell written as ImpostaCella writes it, without looking at the values waiting.
    void ScriveCella(int riga, int colonna, QStringView valore) const;
    // The values waiting for the row (every row) written into its text.
    void ScriveInAttesa(int riga) const
    {
        if (!attese_.isEmpty() && attese_.at(riga).quali)
            ScriveRigaInAttesa(riga);
    }
    void ScriveRigaInAttesa(int riga) const;
    // The same only when one of them is for the cell (the bounds of the others already match
    // the row's text as it stands).
    void ScriveInAttesaPerCella(int riga, int colonna) const;
    void ScriveTuttoInAttesa() const;

    int colonne_;
    // Row r: its cells joined by Tab; limiti_[r * colonne_ + c] is where cell c ends. Reading
    // a row may first write the values waiting for it (ImpostaNumeroVoce, ImpostaProgressivoVoce).
    mutable QList<QString> testi_;
    mutable QList<qint32> limiti_;
    // Per row once any value waits or a number was kept (else empty); they move with their row.
    enum : quint8 { AttesaNumero = 1, AttesaProgressivo = 2 };
    // In letti beside the cells' bits: numeri[1] is the running amount waiting, as its text
    // will read.
    enum : quint8 { LettoInAttesa = 4 };
    struct InAttesa {
        double progressivo = 0;
        // The cells "tp" and "pc" as numbers, each while its bit of letti is set.
        double numeri[2] = {0, 0};
        qint32 numero = 0;
        qint32 rigoCodice = 0;
        qint32 decimali = 0;
        quint8 quali = 0;
        quint8 letti = 0;
    };
    // Where a column's number is kept (-1: not kept).
    static int NumeroTenuto(int colonna) { return colonna == ColImporto ? 0 : colonna == ColProgressivo ? 1 : -1; }
    // The cell of an item row as a number, read once (nothing may wait for it).
    double NumeroLetto(InAttesa& a, int riga, int colonna, int tenuto) const;
    mutable QList<InAttesa> attese_;
    QString formato_;
    QString allineamenti_;
    Revisioni revisione_;
};

// Rows = 1 and the item-table header; everything below the header is dropped.
void IntestaGrigliaVoci(TabellaVoci& griglia);

// The array of item tables, by index: 0 the block buffer, s the table of slot s, then the
// tables created for inspection. Indices are stable; an element may be missing.
TabellaVoci* TabellaVociIndice(int indice);
// The table of slot s, created (with its header) when the slot has none yet.
TabellaVoci& TabellaVociSlot(int slot);
TabellaVoci& TabellaVociBlocco();
// The last element of the array (the table of a bill being inspected while one exists).
TabellaVoci* TabellaVociEsterna();
int IndiceTabellaVociEsterna();
// A new element one past the last, with the given number of columns and its header; its index.
int CreaTabellaVoci(int colonne = NumeroColonneVoci);
void RimuoveTabellaVoci(int indice);
// The summary window's copy, read instead of the tables while ModoScambio is "Riepilogo".
TabellaVoci& TabellaRiepilogo();
// Every table dropped but the block buffer, emptied to its header (start of a run, tests).
void AzzeraTabelleVoci();

// Which table the accessors chose.
struct SceltaTabella {
    int indice = 0;
    TabellaVoci* tabella = nullptr;
};

// The keyed accessors. riga: negative rows address TabellaVociEsterna (row |riga|).
// selettore: -1 the block buffer, anything else the table of SlotCorrente. griglia: when
// given, that table is used instead. While ModoScambio is "Riepilogo" reads come from
// TabellaRiepilogo() (writes do not). The read is trimmed of blanks; the write stores the
// value as given. scelta receives the index and table chosen (before the summary redirection).
QString LeggeCellaComputo(int riga, const QString& chiave, int selettore = 0, TabellaVoci* griglia = nullptr,
                          SceltaTabella* scelta = nullptr);
bool ScriveCellaComputo(int riga, const QString& chiave, const QString& valore, int selettore = 0,
                        TabellaVoci* griglia = nullptr, SceltaTabella* scelta = nullptr);

// An item key of the old form (holding a character of code 1) in the current form, from the
// item's price list ta and code ar: "zzzzz" keys get blanks for their code-1 characters; other
// keys become ta + ar + Chr(2) + the old reference part, or "" without price list.
QString ChiaveVoceRicostruita(const QString& chiave, const QString& ta, const QString& ar);
// The same on an item row of the current table (negative row: TabellaVociEsterna); the key is
// rewritten in place.
void RicostruisceChiaveVoce(int riga, QString& chiave);

// Adds an entry to the corrected-article list of the current slot: element 0 the key line,
// element 1 the data line or an old fixed-width record (holding "œ"), or elements 1 to 10 the
// data fields.
void AggiungeArticoloCorretto(const QStringList& voce);
void AggiungeArticoloCorretto(QStringList& lista, const QStringList& voce);
