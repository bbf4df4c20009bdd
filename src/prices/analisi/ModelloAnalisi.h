#pragma once
// What the analysis window edits, without the window: the three parts with their rows as
// the grids show them, the percentages and rounding options, the price computed from them,
// the materials archive shown in the upper pane, and the two changed flags. The window only
// draws this and routes the user's keys and clicks to it.

#include "prices/archivi/ArchiviMateriali.h"
#include "prices/analisi/CalcoloAnalisi.h"
#include "prices/analisi/TestoAnalisi.h"

#include <QList>
#include <QString>
#include <QStringList>

// Columns of the part grids: unit cost before quantity, as the user reads a row.
namespace ColonneAnalisi {
constexpr int Descrizione = 0, Unita = 1, Costo = 2, Quantita = 3, Importo = 4;
constexpr int Numero = 5;
} // namespace ColonneAnalisi

// Columns of the archive pane.
namespace ColonneArchivio {
constexpr int Descrizione = 0, Unita = 1, Prezzo = 2, Riferimento = 3;
constexpr int Numero = 4;
} // namespace ColonneArchivio

// The messages of the window that its logic decides on.
namespace MessaggiAnalisi {
inline const QString UnitaRiservata = QStringLiteral(
    "Questa unità di misura è riservata e non può essere sostituita.\r\nSe non deve essere utilizzata occorre "
    "eliminare il rigo");
inline const QString PercentualeMateriali = QStringLiteral(
    "L'unità di misura \"%\" è prevista solo per valutare il trasporto e la mano d'opera in percentuale rispetto "
    "all'importo complessivo dei materiali.\r\nQuindi, per poterla utilizzare, occorre selezionare \"Tasporto e "
    "Noli\".");
inline const QString NessunRigo = QStringLiteral("Nessun rigo selezionato.");
inline const QString AttivareRigo = QStringLiteral("Attivare Rigo");
} // namespace MessaggiAnalisi

class ModelloAnalisi {
public:
    explicit ModelloAnalisi(const MonetaAnalisi& moneta = {});

    // From the design values, then the exchange text read (when not empty); the rounding
    // options follow the note read; the price is computed with sicurezza. Unchanged after.
    void Apre(const QString& testo, double sicurezza);
    // A copied analysis replaces the parts and percentages; the current rounding options stay.
    void SostituisceAnalisi(const QString& testo);

    const MonetaAnalisi& Moneta() const { return moneta_; }
    const Analisi& Dati() const { return analisi_; }
    const PrezzoAnalisi& Prezzo() const { return prezzo_; }
    double TotaleParte(int parte) const;

    // Cells of a part as its grid shows them.
    int Righe(int parte) const { return int(analisi_.parti.at(parte).righi.size()); }
    QString Cella(int parte, int riga, int colonna) const;
    const RigoAnalisi& Rigo(int parte, int riga) const { return analisi_.parti.at(parte).righi.at(riga); }
    // The columns of the row the user may type into.
    QList<int> ColonneModificabili(int parte, int riga) const;
    // The text typed into a cell, as the grid keeps it; true when the analysis changed. Typing
    // into the last (empty) row appends a new empty row; a numeric column recomputes the row.
    bool ScriveCella(int parte, int riga, int colonna, const QString& testo);
    // A unit from the units list; false for a "%" or "a Corpo" row, which keep their own.
    bool ImpostaUnita(int parte, int riga, const QString& unita);

    // Special rows: the message that refuses the command, or "" when done.
    QString RendePercentuale(int parte, int riga, double percentuale);
    QString RendeACorpo(int parte, int riga, double importo);

    // Row commands; nothing happens on the last (empty) row. True when something changed.
    bool InserisceRigo(int parte, int riga);
    bool EliminaRigo(int parte, int riga);
    bool Azzera(int parte);
    // The row exchanged with the one above (su) or below; the row it went to, or -1.
    int SpostaRigo(int parte, int riga, bool su);

    // Percentages and rounding: the price recomputed; the analysis changed unless quieto.
    void ImpostaPercentuali(const QString& spese, const QString& utile, const QString& sicurezza, bool quieto = false);
    QString Sicurezza() const { return sicurezza_; }
    void ImpostaArrotondamento(Arrotondamento opzione, bool perEccesso, bool quieto = false);
    Arrotondamento Opzione() const { return opzione_; }
    bool PerEccesso() const { return perEccesso_; }
    // The price from the part totals; parte ≥ 0 first recomputes that part's total.
    void CalcolaPrezzo(int parte = -1);
    // A part's total, the "%" rows when it is the materials, and the price, after a change.
    void RicalcolaParte(int parte);

    void ImpostaDatiContratto(const QString& record) { analisi_.datiContratto = record; }

    // The exchange text to hand back: the analysis, or "NoAnalisi" for a zero sum of parts.
    // The analysis counts as unchanged afterwards.
    QString Salva();

    bool analisiCambiata = false;
    bool archivioCambiato = false;

    // The archive shown in the upper pane; it always ends with one empty row.
    QList<RigoMateriale> archivio;
    void CaricaArchivio(QList<RigoMateriale> righi);
    QList<int> ColonneArchivioModificabili(int riga) const;
    bool ScriveCellaArchivio(int riga, int colonna, const QString& testo);
    bool ImpostaUnitaArchivio(int riga, const QString& unita);
    bool InserisceRigoArchivio(int riga);
    bool EliminaRigoArchivio(int riga);
    int SpostaRigoArchivio(int riga, bool su);
    void OrdinaArchivio();

    // Rows between pane and part: a new row before riga of the target holding description,
    // unit and unit cost; the target's side changed. The row made, or -1.
    int CopiaInAnalisi(int rigaArchivio, int parte, int riga);
    int CopiaInArchivio(int parte, int rigaParte, int riga);

private:
    void RigoVuotoInFondo(QList<RigoAnalisi>& righi);
    void CalcolaRigo(int parte, int riga);

    MonetaAnalisi moneta_;
    Analisi analisi_;
    PrezzoAnalisi prezzo_;
    QString sicurezza_ = QStringLiteral("0.00");
    Arrotondamento opzione_ = Arrotondamento::Nessuno;
    bool perEccesso_ = false;
};
