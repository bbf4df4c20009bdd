#pragma once
// What a progress statement takes from the statements before it and from its bill of
// reference: their amounts, the quantities already booked and planned, the remainder still
// to account for an article, and the progressive percentage of a lump-sum work.

#include <QString>
#include <QStringList>
#include <functional>

class TabellaVoci;
struct RegoleQuantita;

struct EsitoSalPrecedenti {
    int letti = 0;                // statements found before the gap (the current one included)
    double importoPrecedenti = 0; // works amounts of the earlier statements (not the fictitious ones)
    double sicurezza = 0;         // safety carried from the previous statement
    double quotaSicurezza = 0;    // its share of the grouped safety amount
    double manodopera = 0;        // labour carried from the previous statement
    int scartoNumerazione = 0;    // "SF" + n on the current statement: n - 1
    QString computoRiferimento;   // the bill of reference
    QString marcaSalFittizio;     // the tag of the current statement
    QString riga4;                // header line 4 of the last statement read
    QStringList messaggi;         // for the user, in order
};

// Scans "SAL_01", "SAL_02" … of the bill's folder up to the current statement (percorso),
// stopping at the first gap. For the editable bill (slot 1) fills QuantitaSalPrecedenti from
// the earlier statements' companions and QuantitaRiferimento from the bill of reference's;
// sets ImportiSalPrecedenti(slot, 0 … 3) and ComputiRiferimento(slot, 1). An old "_+" file of
// an earlier version is deleted only when conferma agrees (it is asked the message).
EsitoSalPrecedenti LeggeSalPrecedenti(const QString& percorso, int slot,
                                      const std::function<bool(const QString&)>& conferma = {});

// The three amounts of a statement's header line 3: safety "/" its share, and labour.
void LeggeOneriSal(const QString& riga3, double& sicurezza, double& quota, double& manodopera);

// The key of an item in the quantity lists: price list "/" code "/" unit (a "%" article:
// code "->" reference, and the unit of its reference).
QString ChiaveQuantitaSal(const TabellaVoci& voci, int voce);

struct RestoSal {
    double resto = 0;     // iy 0: what is still to account; otherwise this statement's excess
    QString testo;        // resto in the quantity format, for txtSal
    bool eccesso = false; // resto > 0 with an item: shown light yellow on light red
};

// The remainder of an article (iy > 0: item iy, whose key goes into chiave; iy 0: chiave as
// given). Planned = QuantitaRiferimento (100 for a "%%" key), booked = QuantitaSalPrecedenti.
// A key is matched whole, up to its text, so code "A.1" is not booked on "A.10".
RestoSal CalcolaResto(const TabellaVoci& voci, int iy, QString& chiave, const QString& formatoQuantita);

inline const QString ImportoCorpoNullo = QStringLiteral("Attenzione !! Importo Corpo = 0");

// Mode 0: the statement's own percentage of a lump-sum work made progressive; mode 1 the
// reverse. P the work's price, S the amounts booked by the earlier statements. False, with
// valore unchanged and messaggio set, when P is 0.
bool PercentualeCorpoCumulata(int modo, double& valore, double P, double S, QString* messaggio = nullptr);

// S for PercentualeCorpoCumulata: the amounts of the lump-sum work codice ("CorpiDopera",
// code compared without regard to case) in statements 1 … numero - 1 of the folder. False
// when one of them cannot be read (errore names it).
bool ImportoCorpoPrecedenti(const QString& cartella, int numero, const QString& codice, double& S,
                            QString* errore = nullptr);
