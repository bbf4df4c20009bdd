#pragma once
// How the safety costs and the labour cost of a bill are found: the two option tables of the
// options window (six ways each), their amounts, the choice rules, the option texts the
// economic summary keeps and the per-slot options the net amounts apply. No window here.

#include "accounting/TabellaQuadro.h"

#include <QString>
#include <functional>

// One of the two tables: options 1 to 6 (index 0 unused).
struct TabellaOpzioni {
    int scelta = 0;             // the option marked "X", 0 none
    bool somma[4] = {};         // "+" on options 1 to 3 (safety only)
    double importi[7] = {};     // the amount each option gives, as shown (0: empty)
    double libero = 0;          // option 5, typed; never incremented
    QString testoPercentuale;   // option 6's text
    double Percentuale() const; // the number before "%" of option 6's text (0 none)
    int Sommate() const;        // options carrying "+"
};

// What the amounts come from, all without the contract's increments.
struct FontiOneri {
    bool computoAperto = false;
    bool progetto = true;
    bool offertaPrezziUnitari = false;
    double sicurezzaVoci = 0;   // per-item safety incidences ("si", else "sit")
    double manodoperaVoci = 0;  // per-item labour incidences ("ma", else "mat")
    double raggruppamento = 0;  // total of the "_Vsi" grouping
    double importoLavori = 0;   // the bill's works (ImportiComputo)
    bool conIncrementi = false; // the contract has increments that apply to this bill
    QString nomeComputo;        // the bill's file name, and that of its bill of reference
    QString nomeRiferimento;
    // The contract's increments over an amount (whatever the main window's switch says).
    std::function<double(double)> incrementi;
};
// The sources of the current bill: its item table, its "_Vsi" grouping, its works amount and
// the contract of the work.
FontiOneri FontiOneriDelComputo();

enum class EsitoSceltaOneri {
    Nulla,
    Messaggio,         // refused: the message says why
    ChiedeImporto,     // option 5: the free amount is to be typed
    ChiedePercentuale, // option 6: the percentage is to be typed
    Scelta,
};

class ModelloOpzioniSic {
public:
    TabellaOpzioni sicurezza;
    TabellaOpzioni manodopera;
    FontiOneri fonti;
    bool incrementi = false; // "Importi CON Incrementi"

    // The tables as the economic summary's labels leave them (texts and shown amounts).
    void Carica(const TabellaQuadro& quadro, const FontiOneri& fontiComputo, bool conIncrementi);
    // Every amount computed again (per-item incidences, grouping, percentages, sum).
    void Ricalcola();
    // The sum of the options carrying "+" as option 4 (toggle 1 to 3 sets or removes that "+"
    // first), and the choice that follows.
    void CalcolaSommaOpzioni(int toggle = 0);

    // A click on a row of a table: what follows, and the message of a refusal.
    EsitoSceltaOneri SceltaSicurezza(int opzione, bool colonnaSomma, QString& messaggio);
    EsitoSceltaOneri SceltaManodopera(int opzione, QString& messaggio);
    // The free amount typed for option 5.
    void ImpostaLibero(bool diSicurezza, double importo);
    // The percentage typed for option 6: false, with the message, when it is too high; 0
    // chooses option 5 and puts the plain text back.
    bool ImpostaPercentuale(bool diSicurezza, double valore, QString& messaggio);

    // The texts the choice travels as ("Opzione 4 (2+3)", "3.50% sui Lavori" …).
    QString TestoSicurezza() const;
    QString TestoManodopera() const;
    // "Oneri di Sicurezza --> " and the chosen amount; the labour amount and " <-- Mano d'Opera".
    QString ImportiScelti(bool diSicurezza, const QString& valuta, int decimali) const;

    // O.K.: the summary takes the texts and the amounts with and without increments, the slot
    // its options (every entry cleared first, as when the bill's header is read).
    void Conferma(TabellaQuadro& quadro, int slot);

private:
    double ConIncrementi(double importo, bool applica) const;
    void RicalcolaPercentuale(TabellaOpzioni& t, bool applica) const;
};

QString TestoOffertaPrezziUnitari(bool diSicurezza);
QString AiutoOpzioniSic();
