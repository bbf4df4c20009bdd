#pragma once
// Bill amounts net of the contract's rebate, with the safety costs and the labour cost kept
// out of it, and the readers of how those shares are set (bill header line 4, the bill of
// reference, the safety grouping). No operation here rounds.
//
// Line 4 of a bill header: works amount "-" safety part ["^" labour part]; each part is an
// amount "*" a code: "/1" the amount as written, "/2" each item's own percentages, "/3" the
// safety grouping's amount, "/4" both of these, "/5" a free amount spread over the works in
// proportion, or a percentage "n%" of the works.

#include "core/Messaggi.h"
#include "core/StatoProgramma.h"

#include <QString>
#include <array>
#include <functional>

class TabellaVoci;

// The rebate percentage of the contract: left alone under a unit-price offer; otherwise the
// value of the rebate caption under "MASSIMO RIBASSO", 0 under any other tender. didascalia
// receives the caption.
void LeggeRibassoContratto(double& ribasso, QString& didascalia);

// The contract increments over an amount, compounded in order, not rounded. Nothing for a bill
// that is not a project under a unit-price offer; with numeroFile ≥ 0 nothing unless the
// "Importi CON Incrementi" switch is on. numeroFile -1 is a test: it becomes 0 when an
// increment is set and the amount is left alone. riga, when given, is told each increment
// applied (its index 0–2, percentage and the amount added) so a document can print it.
void ApplicaIncrementi(double& importo, int& numeroFile,
                       const std::function<void(int, double, double)>& riga = nullptr);
void ApplicaIncrementi(double& importo);

// The net of an amount: row the item whose percentages apply (0 a bill total, -1 the works of
// the earlier progress statements); griglia the table the item reads go to. Sets UltimoRibasso,
// UltimaSicurezza, UltimaManodopera.
double ImportoNetto(double totale, double importo, int riga, TabellaVoci* griglia = nullptr);
// The amount of the current bill (items primo … ultimo) after the rules of its kind and tender.
void CalcolaImportoComputo(double& importo, int primo = 0, int ultimo = 0, int flag = 0);
// The current bill's kind and the increments its amounts take, read once for many amounts of
// one moment (a page of the sheet asks an amount per row): the same amounts, no path read each.
struct GenereComputo {
    bool progetto = false;
    bool offertaPrezziUnitari = false;
    // The percentages ApplicaIncrementi(importo) would apply now, in order.
    std::array<double, 3> incrementi{};
    int quantiIncrementi = 0;
};
GenereComputo GenereComputoCorrente();
void CalcolaImportoComputo(double& importo, const GenereComputo& genere, int primo = 0, int ultimo = 0, int flag = 0);
// The sum of the items' amounts, each net unless grezzo; a negative primo is that one item only.
void SommaImportiVoci(double& somma, int& primo, int& ultimo, int grezzo);
// For a progress statement: the gross and net works amount of the named bill of the work, or
// of the project of reference when nome is "".
void CalcolaImportiRiferimento(double& lordo, double& netto, QString& didascalia, const QString& nome = QString());
// The works amount and the safety and labour shares of a header line 4 (or, for "/", of the
// current bill's bill of reference; then totale receives its lump-sum total). Sets
// UltimaSicurezza, UltimaManodopera and CodiciOneri.
void LeggeOneriComputo(double& lavori, const QString& testo, QString& totale);
// The shares that apply to the current bill from the bill it follows; percorso receives that
// bill ("-" under a unit-price offer).
void LeggeOneriRiferimento(QString& percorso);
// The project's shares for an amount of a bill that follows it; testo "-" asks the whole
// shares, otherwise it receives the project's path.
void CalcolaQuoteOneriProgetto(double& importo, QString& testo);
// The safety and labour options of the current slot from a header line 4; percorso names the
// bill whose safety grouping applies ("" the current one) and receives the safety amount text.
void LeggeOpzioniSicurezza(QString& percorso, const QString& riga4);
// Line 8 of the bill's safety grouping "_Vsi" (the last line when there are fewer); "" without
// the file. An empty percorso is the current bill; it receives the result.
void LeggeSicurezzaRaggruppata(QString& percorso);

// The current bill's extra amount where it applies: an amount tied to item h of chapter c
// applies to item h (chapter 0), to chapter c from item h on, and to chapter c as a whole
// (item 0); an untied one to chapter 0. (-1, -1) gives it whatever the tie; any other -1
// counts as 0. Carried in double precision, so no cent is lost.
double ImportoExtra(int voce = -1, int capitolo = -1);
// The same for a bill read without a slot, from its own extra-amount text.
double ImportoExtra(const QString& extra, int voce, int capitolo);

// Adds to the works amount of the current bill, except for its last chapter when that is the
// special chapter "ONERI SICUREZZA"; chapter -1 is the last one (written back).
void AggiungeImportoComputo(int& capitolo, double importo);
// Sets the chapter to 0 when it is left out of a sum: "s" in tipi the special chapter
// "ONERI SICUREZZA", "c" a lump-sum chapter (remembered). With segnala after such a walk, the
// notice of a remembered lump-sum chapter goes once into messaggi, for the caller to show.
void EscludeCapitolo(int& capitolo, const QString& tipi, int segnala, Messaggi& messaggi);

// A number text ("." decimal) with its significant decimals, at least minimo of them.
void FormattaDecimali(QString& numero, int minimo);
