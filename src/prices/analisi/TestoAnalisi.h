#pragma once
// The stored price analysis of an article: three parts of priced rows, the totals, the
// rounding applied and how the contract price was set. One line with Tab and the characters
// of codes 1 to 4 as separators, kept in the article's incidence block.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// Amount texts of an analysis: the work's currency and amount decimals.
struct MonetaAnalisi {
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    QString Testo(double valore) const; // "1.234,50"; "" for zero
    double Valore(QString testo) const; // an amount text back to a number
};

// One row of a part, fields as stored: quantity before unit cost.
struct RigoAnalisi {
    QString descrizione, unita, quantita, costo, importo;
    bool Vuoto() const;
    bool Percentuale() const { return unita == QLatin1String("%"); }
    bool ACorpo() const { return unita == QLatin1String("a Corpo"); }
};

enum ParteAnalisi { Materiali = 0, Trasporti = 1, Manodopera = 2 };

struct ParteDiAnalisi {
    QString totale; // amount text
    QList<RigoAnalisi> righi;
};

struct Analisi {
    std::array<ParteDiAnalisi, 3> parti;
    QString totaleNetto;
    QString speseGenerali = QStringLiteral("15.00");
    QString utile = QStringLiteral("10.00");
    QString prezzo;
    QString notaArrotondamento;
    QString datiContratto; // the contract-price record, "" when none
};

namespace ParoleAnalisi {
inline const QString Annulla = QStringLiteral("annulla");
inline const QString NoAnalisi = QStringLiteral("NoAnalisi");
} // namespace ParoleAnalisi

// "¨" in a description: the marked piece after it travels as the character of code 3.
QString CodificaDescrizione(const QString& descrizione);
QString DecodificaDescrizione(const QString& testo);

// The text of an analysis; "NoAnalisi" when the three parts add up to zero. The general
// expenses and profit amounts are worked out again from the part totals and sicurezza.
QString ComponeAnalisi(const Analisi& analisi, double sicurezza, const MonetaAnalisi& moneta = {});
// An analysis read back; every part ends with one empty row, as the window edits it.
Analisi LeggeAnalisi(const QString& testo);

// How the contract price of a new price was set.
enum class MetodoContratto { Nessuno, ArticoliSimilari, InteroLavoro, Concordato };

struct ArticoloSimilare {
    QString codice, progetto, contratto;
};

struct DatiPrezzoContratto {
    MetodoContratto metodo = MetodoContratto::Nessuno;
    QString prezzo;                   // the contract price text
    QString ribasso;                  // the (average) rebate, "-10.000"
    QList<ArticoloSimilare> similari; // the items chosen (ArticoliSimilari)
};

DatiPrezzoContratto LeggeDatiContratto(const QString& record);
QString ComponeDatiContratto(const DatiPrezzoContratto& dati);
