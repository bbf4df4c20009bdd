#pragma once
// The certificate of payment of a progress statement, or of a free certificate typed by hand:
// a pure computation on numbers. Every intermediate amount is rounded as it is shown (the work
// currency's decimals) before it is used again.
//
// The rebate is computed here from the figures, on the whole amount subject to it up to the
// statement (the earlier statements' works included), so the certificate carries it whatever
// the net-amounts switch of the totals shows. The extra safety amount ("Altro per SICUREZZA
// (extra Calcolo)") is paid: it enters the gross and the safety, never the rebate.

#include "accounting/FileDatiGenerali.h"
#include "accounting/ListaSal.h"

#include <QString>
#include <QStringList>

// The engine's figures for the statement (the totals panels of the bill).
struct TotaliCertificato {
    double lavori = 0;     // panel 9: works to date, gross, with the bill's extra amount
    double sicurezza = 0;  // panel 11: safety to date
    double manodopera = 0; // panel 12: labour to date
    double netto = 0;      // panel 14: net to date (a unit-price offer takes its works from it)
    // What the earlier statements carried (ImportiSalPrecedenti 1 + 2, and 3).
    double sicurezzaPrecedenti = 0;
    double manodoperaPrecedenti = 0;
    // For header line 3 and the page's notes: the bill's grouped safety amount (OpzioniSicurezza
    // entry 1), the reference bill's works, safety and labour, and its name.
    double sicurezzaRaggruppata = 0;
    double lavoriRiferimento = 0;
    double sicurezzaBase = 0, manodoperaBase = 0;
    QString riferimento;
};

struct IngressiCertificato {
    int sal = 0; // the statement; 0 for a free certificate
    TipoGara gara = TipoGara::RibassoNullo;
    // The contract percentage (LeggeRibassoContratto: 0 unless MASSIMO RIBASSO); a free
    // certificate takes dati.RibassoLibero.
    double percentuale = 0;
    TotaliCertificato totali; // a statement only
    // The typed inputs; a free certificate also types amounts 0, 1, 2 and 9.
    DatiCertificato dati;
    ElencoSal elenco; // the statements of the work (a statement only)
    QString dataSal;  // "dd/mm/yyyy"
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
};

struct RisultatoCertificato {
    bool calcolato = false;
    QString errore; // why not, for the user

    // The inputs as used: dglImporti(0), (1), (2), (9), lbMdoPrecedente, lbMdoSal.
    double sicurezzaPrecedenti = 0, sicurezzaSal = 0, lavori = 0, acconti = 0;
    double manodoperaPrecedente = 0, manodoperaSal = 0;
    double totaleSicurezza = 0;  // lbTotSicurezza
    double totaleManodopera = 0; // lbTotManodopera
    double lordo = 0;            // txtTotLordo
    double soggetto = 0;         // txtTotSenzaSic
    double percentuale = 0;
    double ribasso = 0;   // TxtRibasso
    double netto = 0;     // txtTotNetto
    double recupero = 0;  // txtRecupero
    double ventesimo = 0; // txtVentesimo
    double infortuni = 0; // txtInfortuni
    double ritenute = 0;  // txtRitenute
    double resto = 0;     // TxtResto
    double daPagare = 0;  // txtDaPagare
    double tonda = 0;     // txtTonda, the certified amount

    QString didascaliaLordo;    // lbTotaleLordo
    QString didascaliaSoggetto; // lbTotMdo
    QString didascaliaRibasso;  // Label32: "" when the percentage is 0
    QStringList listaSal;       // the list with the statement's line rewritten
};

RisultatoCertificato CalcolaCertificato(const IngressiCertificato& ingressi);

// lbTotSicurezza and lbTotManodopera from the amounts as used: the safety of the earlier
// statements and of this one (0 while excluded) and the extra safety amount; the labour.
void CalcolaTotaliSicurezzaMdo(RisultatoCertificato& risultato, const DatiCertificato& dati, double extra);

// The advance recovered up to statement sal: sal x advance x the percentage (rounded to an
// integer) / 100, never more than the advance; 0 before the first statement.
double CalcolaRecuperoAnticipazione(double anticipazione, double percentuale, int sal);

// The rounding options of the certified amount, towards zero: 1 "##.#0" the last decimal, 2
// "##.00" every decimal, 3 "#0.00" the units too; 0 none.
double ArrotondaCertificato(double importo, int opzione, const QString& valuta, int decimali);

// The inputs of a statement's certificate: the record's typed amounts and checks, the extra
// safety amount and its text from the statement's header line 3, the engine's figures.
IngressiCertificato IngressiDelSal(const DatiGeneraliLavoro& dati, int sal, const TotaliCertificato& totali,
                                   const ElencoSal& elenco, const QString& dataSal);

// Header line 3 of the statement from its certificate and figures.
QString RigaOneriDelCertificato(const IngressiCertificato& ingressi);

namespace TestiCertificato {
inline const QString TotaleLordo = QStringLiteral("Totale lordo");
inline const QString TotaleNetto = QStringLiteral("Totale netto");
inline const QString SoggettoARibasso = QStringLiteral("Importo soggetto a ribasso");
inline const QString Sommano = QStringLiteral("S O M M A N O");
inline const QString Ribasso = QStringLiteral("Ribasso d'appalto");
inline const QString Aumento = QStringLiteral("Aumento d'appalto");
inline const QString PercentualeNonValida =
    QStringLiteral("Il Ribasso d'appalto non può essere del 100% o più: il Certificato non può essere calcolato.");
} // namespace TestiCertificato
