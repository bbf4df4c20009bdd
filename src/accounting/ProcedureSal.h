#pragma once
// The items of a progress statement and of the statements before it merged into one list, one
// entry per article with its cumulative quantity and amount (RighiSalUniti), and, for the
// register, every single item row of every statement (MovimentiSal). Plain containers: the
// accounting documents read them right after the merge.

#include "core/Importi.h"
#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MotoreComputo;
class TabellaVoci;

// One entry of RighiSalUniti: the merge key (price list, code and reference joined, blanks as
// code 160) and the item row (the columns of the current bill's table). In a merged entry "qt"
// and "tp" are cumulative and "prz" is the price of the last row merged.
struct VoceSalUnita {
    QString chiave;
    QStringList celle;

    // Items without code are never merged: each row stays an entry of its own.
    bool SenzaCodice() const;
    // The entry as one text: key, code 1, the cells joined by Tab.
    QString Testo() const;
};
using RighiSalUniti = QList<VoceSalUnita>;

// One item row of one statement, for the register.
struct MovimentoSal {
    QString codice;      // "np", else "ar"
    QString tariffa;     // "ta"
    QString riferimento; // "rif"
    int sal = 0;         // the statement
    QString importo;     // "tp"
    QString quantita;    // "qt"
    QString numero;      // the item number (column 0)

    // The pair as the register keeps it: code, price list, reference and the statement in two
    // digits; the amount, "=", the quantity, Tab and the item number.
    QString Chiave() const;
    QString Movimento() const;
};
using MovimentiSal = QList<MovimentoSal>;

// The current bill as the merge reads it.
struct ComputoCorrenteSal {
    QString percorso;                  // its path (the folder of the work holds the statements)
    int numeroSal = 0;                 // SalCorrente: 0 for projects and variants
    const TabellaVoci* voci = nullptr; // its item table, in item order
    // The header text of chapter k (from 1); the visit of a statement ends at "ONERI SICUREZZA".
    std::function<QString(int capitolo)> testataCapitolo;
    QString formatoQuantita = QStringLiteral("0.00"); // FormatoQuantita
    QString valuta = ValutaEuro;                      // ValutaLavoro
    int decimaliImporti = 2;                          // DecimaliImporti
    // The items of the earlier statements' "ONERI SICUREZZA" chapter are left out, as the
    // current bill's are: the works documents print no safety item as works.
    bool senzaOneriPrecedenti = false;

    // The bill of an engine: its rows give the chapter headers, its context the formats.
    static ComputoCorrenteSal DalMotore(const MotoreComputo& motore);
};

struct EsitoRiepilogoSal {
    RighiSalUniti righi;
    MovimentiSal movimenti; // only with the register flag
    // False when an earlier statement is missing, is no bill, is of an older format or cannot
    // be read: righi then hold only what came before it, and nothing may be built on them.
    bool completo = true;
    Messaggi messaggi;
};

// Messages of an earlier statement that cannot be merged.
namespace MessaggiRiepilogoSal {
inline const QString SalMancante = QStringLiteral(
    "Uno dei precedenti SAL manca. Sicuramente è stato eliminato non secondo le procedure del programma.");
inline const QString SalVecchio = QStringLiteral(
    "Il/i SAL precedenti non sono stati ancora salvati con la nuova versione del Programma.\r\nPer convertirli occorre "
    "Aprirli in Modalità Attiva e SALVARLI.\r\nSolo dopo questa operazione sarà possibile utilizzarli ai fini "
    "contabili.");
} // namespace MessaggiRiepilogoSal

// Merges the items. limite "sal": the earlier statements SAL_01 … and the current bill; a
// number above 0: only the current bill's items of that chapter; anything else: the current
// bill alone. On an earlier statement that cannot be merged limite comes back "" and the result
// is not complete. With registro every row visited is also recorded in movimenti.
EsitoRiepilogoSal RiepilogaQuantitaSal(const ComputoCorrenteSal& computo, QString& limite, bool registro);

// One item row of a table added to the merge (and, with registro, to the movements).
void AccodaRigoSal(EsitoRiepilogoSal& esito, bool registro, const TabellaVoci& voci, int riga, int numeroSal);

// The running sums of one article: quantity, amount and the price of the last row added.
struct SommeArticolo {
    double quantita = 0;
    double importo = 0;
    QString prezzo;
};
// Adds a row's quantity and amount; a "%%" row's quantity follows from the cumulative amount
// (amount / "pt" × 100; with "pt" 0 the quantities are summed, since the amount says nothing).
void SommaQuantitaArticolo(SommeArticolo& somme, const QStringList& celle);

// The code of an item row: "np" when not empty, else "ar".
QString CodiceVoceSal(const QStringList& celle);
