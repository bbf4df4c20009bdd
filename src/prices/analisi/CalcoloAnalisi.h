#pragma once
// The arithmetic of a price analysis: row amounts, part totals, the price from the parts
// through safety, general expenses and profit, its rounding, the labour share; and the
// contract price of a new price from the rebates of the work.

#include "prices/analisi/TestoAnalisi.h"

// Rounding options of the price: none, to tenths of the unit (##.#0), to units (##.00),
// to tens (#0.00).
enum class Arrotondamento { Nessuno = 0, Decimi = 1, Unita = 2, Decine = 3 };

struct PrezzoAnalisi {
    double netto = 0;    // T: the sum of the parts
    double spese = 0;    // G
    double prezzo = 0;   // after rounding
    QString testoNetto;  // "Totale NETTO"
    QString testoPrezzo; // "" for zero
    QString nota;        // NotaArrotondamento
    QString manodopera;  // labour share of the price, "0.00"
};

// The amount of a row (an "a Corpo" row keeps its own), as an amount text.
QString ImportoRigoAnalisi(const RigoAnalisi& rigo, const MonetaAnalisi& moneta = {});
// The sum of the rows' amounts.
double TotaleParteAnalisi(const ParteDiAnalisi& parte, const MonetaAnalisi& moneta = {});
// The price from the three part totals.
PrezzoAnalisi CalcolaPrezzoAnalisi(const std::array<double, 3>& totali, double sicurezza, double speseGenerali,
                                   double utile, Arrotondamento opzione, bool perEccesso,
                                   const MonetaAnalisi& moneta = {});
// The rounding of a price text ("12,34") by an option: the new text and the note.
QString ArrotondaPrezzo(const QString& prezzo, Arrotondamento opzione, bool perEccesso, QString& nota,
                        const MonetaAnalisi& moneta = {});
// The rounding options a stored note stands for.
Arrotondamento OpzioneDaNota(const QString& nota, bool& perEccesso);
// After the materials changed: the first "%" row of transport and of labour takes the
// materials total as its base, its amount and its part's total follow.
void AggiornaRighiPercentuali(Analisi& analisi, const MonetaAnalisi& moneta = {});

// Rebates, signed percentages with three decimals ("-10.000"); "" where they cannot be
// worked out (a zero project price or amount).
QString RibassoArticolo(double progetto, double contratto);
QString RibassoInteroLavoro(double importoProgetto, double importoContratto);
QString RibassoMedio(const QStringList& ribassi);
// The project price moved by a rebate ("" counts as 0), as an amount text.
QString PrezzoConRibasso(double progetto, const QString& ribasso, const MonetaAnalisi& moneta = {});
