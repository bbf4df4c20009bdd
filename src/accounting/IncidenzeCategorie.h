#pragma once
// Labour, safety, materials and transport incidences per category of the "_Sic" grouping. For
// every item of a category the user gives the shares of materials, of transport and hire and of
// safety, as a percentage of the item's net amount (without general expenses and profit) or as
// an amount; labour is what remains of the net, as a percentage of the gross. The model keeps
// the category in hand, its totals and the whole bill's, and reads and writes everything in the
// grouping editor's category grid: row 1 (RigoParametriSic) and, per category, the incidence
// (column 3) and the cell of items (CellaCategoriaSic, column 4). The window frmVociSic and the
// labour incidence document work on it; no widget here.

#include "chapters/GrigliaCategorie.h"
#include "chapters/ResocontoCrono.h"
#include "core/Messaggi.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The 15 cells of an item row and of a totals row.
namespace ColonnaVoceSic {
inline constexpr int Numero = 0;          // the item's row in the bill's item table
inline constexpr int Capitolo = 1;        // its chapter
inline constexpr int Articolo = 2;        // the article code
inline constexpr int Lordo = 3;           // gross amount, "." before the decimals, no thousands points
inline constexpr int Testo = 4;           // the item's full text
inline constexpr int Chiave = 5;          // the article code without blanks (sort key)
inline constexpr int Iv = 6;              // the item's share of the category's safety amount
inline constexpr int MaterialiPerc = 7;   // then amount at 8
inline constexpr int TrasportiPerc = 9;   // then amount at 10
inline constexpr int SicurezzaPerc = 11;  // then amount at 12
inline constexpr int ManodoperaPerc = 13; // of the gross amount; then amount at 14
inline constexpr int Colonne = 15;
} // namespace ColonnaVoceSic

// The labels of the totals rows.
inline const QString EtichettaTotaliSic = QStringLiteral("Incidenze Medie\ne TOTALI");
inline const QString EtichettaCategoriaSic = QStringLiteral("Categoria Corrente");
inline const QString EtichettaComputoSic = QStringLiteral("Intero Computo");

// A totals row in its stored form: its cells joined by Chr 1, a line break as Chr 2; and back.
QString ComponeRigaTotaliSic(const QStringList& celle);
QStringList LeggeRigaTotaliSic(const QString& testo);

// Row 1 of the category grid in "_Sic": UI in column 0, SG in column 1, the whole bill's totals
// row in column 2.
struct RigoParametriSic {
    QString utile;         // UI, "10.00" or "" as stored
    QString speseGenerali; // SG
    QStringList totali;    // the whole-bill totals row (15 cells; empty when never written)

    static RigoParametriSic Legge(const GrigliaCategorie& griglia);
    void Scrive(GrigliaCategorie& griglia) const;
};

// Column 4 of a category row: the category's totals row, Chr 18, then each item's 15 cells
// joined by Chr 1 with Chr 3 right after the sixth and Chr 2 after the last. A cell without
// Chr 18 holds only items as the assignment writes them (six cells each, and the other nine
// after Chr 3 once incidences were given).
struct CellaCategoriaSic {
    bool conTotali = false;  // the cell held the category's own data (Chr 18)
    QStringList totali;      // 15 cells, or empty
    QList<QStringList> voci; // 15 cells each

    // False, with the cause in errore, for a cell this model cannot take as it is: a totals
    // row or an item of the wrong number of cells, an item number, chapter or amount that is
    // no number, a percentage of materials, transport or safety out of 0 … 100.
    bool Legge(const QString& cella, QString& errore);
    QString Compone() const;
};

// Gross and net of an item, a category or the whole bill.
struct ImportiSic {
    double lordo = 0;
    double netto = 0;
};

// What a typed incidence did.
enum class EsitoCellaSic {
    Registrata,
    Invariata, // not an editable cell, or the same value
    Rifiutata, // out of range: the message says why, nothing changed
};

class IncidenzeCategorie {
public:
    // The defaults shown when the stored value is empty or 0.
    static inline const QString SpeseGeneraliPredefinite = QStringLiteral("15.00");
    static inline const QString UtilePredefinito = QStringLiteral("10.00");

    // Loads the categories (rows 2 … last−1) and SG and UI from the grid, which must outlive the
    // model. Damaged cells and parameters out of range get a message each: a damaged category
    // is shown without items and its cell is never written back; a damaged parameter gives
    // way to its default.
    void Carica(GrigliaCategorie& griglia, const ValutaCrono& valuta, Messaggi& messaggi);

    int Categorie() const { return int(categorie_.size()); }
    // The grid row of category k (from 0).
    static int RigaGriglia(int k) { return k + 2; }
    QString Descrizione(int k) const;
    bool Danneggiata(int k) const { return danneggiate_.contains(k); }

    // SG and UI as shown ("" once set to 0), and their values.
    QString SpeseGenerali() const { return speseGenerali_; }
    QString Utile() const { return utile_; }
    // A / ((1 + SG/100) × (1 + UI/100)), to the work's decimals.
    double Netto(double lordo) const;
    ImportiSic ImportiVoce(int i) const;
    ImportiSic ImportiCategoria() const;   // the category in hand
    ImportiSic CalcolaNettoTotale() const; // the grouping's total
    ImportiSic ImportiCategoria(int k) const;

    // Every category recomputed from its items' percentages (Iv included), written back; the
    // whole-bill row summed anew. The category in hand is written back first and loaded again
    // from its stored values afterwards.
    void RicalcolaCategorieSic();
    // Category k made current: the one in hand written back, k loaded from its stored values,
    // its items sorted by article code.
    void Entra(int k);
    int Corrente() const { return corrente_; }
    // The category in hand back into the grid: column 4 its cell, column 3 its safety %.
    void SalvaCategoriaSic();
    // Row 1 of the grid: UI, SG and the whole-bill totals row.
    void ScriveParametri();

    // The item table and the two totals rows of the category in hand.
    const QList<QStringList>& Voci() const { return voci_; }
    QString Cella(int i, int c) const;
    const QStringList& TotaleCategoria() const { return totaleCategoria_; }
    const QStringList& TotaleComputo() const { return totaleComputo_; }
    // The labour amount of item i is below zero: materials, transport and safety exceed its net.
    bool ManodoperaNegativa(int i) const;

    // A value typed in an incidence cell of item i (columns 7 … 12): a percentage of the net,
    // or an amount whose percentage is then taken; the item recomputed, the totals corrected.
    EsitoCellaSic RegistraCellaSic(int i, int colonna, double valore, QString& messaggio);
    // The percentage column a column stands for (7, 9, 11; an amount column its neighbour;
    // -1 for the others) and its name ("Materiali", "Trasporti", "Sicurezza").
    static int ColonnaPercentuale(int colonna);
    static QString NomeColonna(int colonnaPercentuale);
    // The value shared by every item in that percentage column ("" when they differ or none).
    QString IncidenzaCategoria(int colonna) const;
    // One percentage for every item of the category; false when it is the shared value already
    // (or refused, with the message).
    bool ImpostaIncidenzaCategoria(int colonna, double valore, QString& messaggio);
    // SG (k 0) or UI (k 1) changed: every category recomputed. False when unchanged or refused.
    bool ImpostaParametro(int k, double valore, QString& messaggio);

    // A percentage text: two decimals and "." ("" for 0).
    static QString TestoPercentuale(double valore);
    QString TestoImporto(double valore) const;
    double ValoreImporto(const QString& testo) const;

private:
    void CaricaCategoriaSic(int k, bool calcola);
    void RicalcolaVoceSic(QStringList& voce) const;
    void TotaliCategoria();
    void SommaVoceTotali(const QStringList& voce, double (&somme)[4]) const;
    void AggiornaTotaliSic(const double (&prima)[4], const double (&dopo)[4]);
    void ComponeTotaleComputo();
    void Importi(const QStringList& riga, double (&importi)[4]) const;
    double Arrotonda(double valore) const;
    QStringList RigaTotaliVuota(const QString& etichetta) const;

    GrigliaCategorie* griglia_ = nullptr;
    ValutaCrono valuta_;
    QString speseGenerali_ = SpeseGeneraliPredefinite;
    QString utile_ = UtilePredefinito;
    QList<int> categorie_; // grid rows
    QSet<int> danneggiate_;
    int corrente_ = -1;
    QList<QStringList> voci_;
    QStringList totaleCategoria_;
    QStringList totaleComputo_;
    double computo_[4] = {0, 0, 0, 0}; // whole-bill materials, transport, safety, labour
    bool computoConVoci_ = false;
};
