#pragma once
// The editing of the work's price management grid without its window: a typed cell and what
// follows from it by the tender's rules, the one rebate for every article, the checks of the
// confirmation, the corrected-article list rebuilt from the grid, and the bill's items
// refreshed with it.

#include "worksheet/operazioni/InserimentoArticoli.h"
#include "worksheet/operazioni/PrezziLavoro.h"

#include <functional>

class MotoreComputo;

struct RegolePrezziLavoro {
    OpzioniPrezziLavoro opzioni;
    // A price list's price turned into the work's (currency, increment): AdeguaPrezzoTariffa.
    std::function<double(const QString& tariffa, double prezzo)> adegua;
    // Currency of a price list ("" for the work's).
    std::function<QString(const QString& tariffa)> valuta;
};

namespace ColonnaPrezzi {
enum : int {
    Tariffa = 0,
    Codice = 1,
    Unita = 2,
    Testo = 3,
    Ridotto = 4,
    Moneta = 5,
    Np = 6,
    PrezzoTariffa = 7,
    Progetto = 8,
    Controllo = 9,
    Contratto = 10,
    ManodoperaTariffa = 11,
    Manodopera = 12,
    SicurezzaTariffa = 13,
    Sicurezza = 14,
};
}

namespace MessaggiGestionePrezzi {
inline const QString NpTariffaUtente =
    QStringLiteral("In questo contesto  è consentito assegnare come NP solo Articoli appartenti a Tariffe Ufficili.\r\n"
                   "L'articolo selezionato appartiene, invece, ad una Tariffa Utente, con carattere iniziale \"§\".\r\n"
                   "Per inserirlo come NP occorre copiarlo nei Prezzi interni e assegnargli il codice \"Npxxx\"");
QString NumerazioneErrata(const QString& numero);
} // namespace MessaggiGestionePrezzi

// Column 0 cut from the sort key to the price list's name ("Prezzi Interni" for internal prices).
void TagliaChiaviTariffa(GrigliaPrezziLavoro& griglia);

// The text typed into a cell of a row, and the cells it moves. "" when taken, else the
// message of a refusal (the cell keeps its text).
QString ModificaCellaPrezzi(RigaPrezziLavoro& riga, int colonna, const QString& digitato,
                            const RegolePrezziLavoro& regole);
// The same control percentage for every tariff article ("0": every contract price "=").
void RibassoUniforme(GrigliaPrezziLavoro& griglia, const QString& digitato, const RegolePrezziLavoro& regole);
// The value typed for the uniform rebate, with the decimals typed and at least three.
QString TestoRibassoUniforme(const QString& digitato);

// A new-price number given twice: its message, and the first row holding it; "" when none.
QString ControllaNuoviPrezzi(const GrigliaPrezziLavoro& griglia, int* riga = nullptr);
// Whether the grid differs from the snapshot taken when it was shown (columns 4 to 14,
// trimmed, or fewer rows).
bool GrigliaCambiata(const QList<RigaPrezziLavoro>& istantanea, const QList<RigaPrezziLavoro>& righe);

// The corrected-article list (pairs of key line and data line) the grid stands for.
QStringList ListaCorrettiDaGriglia(const GrigliaPrezziLavoro& griglia, const RegolePrezziLavoro& regole);
// The work's list replaced, the bill's tariff items refreshed with it and the bill recomputed.
void ApplicaPrezziLavoro(MotoreComputo& motore, const QStringList& corretti, const PrelievoArticolo& preleva);
