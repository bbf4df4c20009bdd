#pragma once
// The contract record of a work, DatiGeneraliLavoro, and its file "0_dgl": read and written
// here only. Windows edit a copy of the record and hand it back; the other subsystems read
// its fields (each names the control that shows it in the general-data window).

#include "accounting/Professionisti.h"
#include "core/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QStringList>

inline const QString NomeFileDatiGenerali = QStringLiteral("0_dgl");

// The amounts of the certificate page, dglImporti(0..10), by index.
namespace Certificato {
constexpr int SicurezzaPrecedenti = 0; // safety in the earlier statements (computed for a statement)
constexpr int SicurezzaSal = 1;        // safety in this statement (computed for a statement)
constexpr int Lavori = 2;              // works up to this statement (computed for a statement)
constexpr int Ulteriore1 = 3;          // three further amounts added to the works
constexpr int Ulteriore2 = 4;
constexpr int Ulteriore3 = 5;
constexpr int AltraRitenuta = 6;
constexpr int Anticipazione = 7;
constexpr int PercentualeRecupero = 8; // of the advance, 0 to 100
constexpr int Acconti = 9;             // previous payments (computed for a statement)
constexpr int SicurezzaExtra = 10;     // "Altro per SICUREZZA (extra Calcolo)", kept in the statement
constexpr int Numero = 11;
} // namespace Certificato

// The inputs of the certificate of payment. Stored in "0_dgl": amounts 3 to 8, texts 2 to 4,
// the three checks and the rounding; the extra safety amount and its text live in the
// statement's header line 3; the rest is computed or typed for a free certificate.
struct DatiCertificato {
    double Importi[Certificato::Numero] = {};
    QString Testi[5] = {QString(), QStringLiteral("Per materiali giacenti in cantiere")}; // txtCtfTesto(0..4)
    bool EscludeSicurezza = false;                      // Check1: the safety amounts 0 and 1 count as 0
    bool Ventesimo = false;                             // Check2: retention of one twentieth
    bool Infortuni = false;                             // Check3: accident retention of 0.5 %
    int Arrotondamento = 0;                             // Option1: 0 "##.##", 1 "##.#0", 2 "##.00", 3 "#0.00"
    double ManodoperaPrecedente = 0, ManodoperaSal = 0; // lbMdoPrecedente, lbMdoSal
    double SicurezzaBase = 0, ManodoperaBase = 0;       // txtSicBase, lbMdoBase (of the reference bill)
    double RibassoLibero = 0;                           // dglRibasso3: a free certificate's percentage

    bool operator==(const DatiCertificato&) const = default;
};

// A line of the suspensions list (List2): both dates "dd/mm/yyyy", "00/00/0000" while not set.
struct Sospensione {
    QString sospesi = QStringLiteral("00/00/0000");
    QString ripresi = QStringLiteral("00/00/0000");
    bool operator==(const Sospensione&) const = default;
};

struct DatiGeneraliLavoro {
    // Line 1: the reference project (never empty once read or written) and DataUltimazione.
    QString ProgettoRiferimento = QStringLiteral("Progetto01");
    QString DataUltimazione;
    // Line 2: txtEdit(1) the contract amount with safety, txtEdit(2) the lump-sum works (a
    // unit-price offer only).
    double ImportoContratto = 0;
    double ImportoCorpo = 0;
    // Line 3, dglRibasso: the signed contract percentage with at least three decimals,
    // negative for a rebate; "" when none.
    QString RibassoContratto;
    QString RibassoLetto; // line 3 as it stood in the file (before any "/"), as the work list shows it
    // Derived on reading, never stored: a rebate gives MASSIMO RIBASSO, a contract amount a
    // unit-price offer, neither "Ribasso NULLO".
    TipoGara Gara = TipoGara::RibassoNullo;
    // Line 4: the three global increments (txtEdit(4..6), "." decimal) and their purpose.
    QString Incrementi[3], DescrizioniIncrementi[3];
    // Line 6: amount decimals, currency and price formula (the price-list increments that
    // follow them belong to the tariffs: Tariffe.h keeps them in righe).
    int DecimaliImporti = 2;
    QString Valuta = QStringLiteral("Euro");
    bool FormulaPrezzo = false;

    Professionisti professionisti;

    bool MarcaLogoUtente = false; // chLogoUtente: code 1 before the authority
    QString Ente[2] = {QString(), QStringLiteral("Provincia di ")};
    QString Lavori[4]; // Text1(0..3): works, contractor, contract, additional act
    QString Inail[3] = {QString(), QString(), QStringLiteral("Continuativa")};
    QString Giorni[2]; // txtGiorni(0) contract days, txtGiorni(1) extensions "10+20"
    // No input in the general-data window: kept as read (the Capitolato window types them).
    QString Penale, ImportoMinimo, AvanzamentoMinimo; // txtPenale, txtAcconto(0), txtAcconto(1)
    QString ConsegnaLavori = QStringLiteral("00/00/0000"), InizioLavori = QStringLiteral("00/00/0000");
    QList<Sospensione> ElencoSospensioni; // List2
    DatiCertificato certificato;

    // List1: one RigoListaSal per progress statement; never stored, rebuilt from the bills.
    QStringList ListaSal;

    // The lines as read (line 6's price-list increments are written back from here).
    QStringList righe;
    int primaRigaResto = 0;       // the line after item 3
    int inizioProfessionisti = 0; // the professionals block (line 6 is the one before)
    int fineProfessionisti = 0;
    bool letto = false;       // the file was there and read whole
    bool danneggiato = false; // the file was there and could not be read whole

    // Numeric value of dglRibasso; 0 when empty.
    double Percentuale() const;
    // The percentage as the user sees it: as the file holds it while dglRibasso has that value.
    QString TestoPercentuale() const;
};
// The name the first readers of the file knew the record by.
using FileDatiGenerali = DatiGeneraliLavoro;

// The tender the amounts of a record give (the rule applied on reading).
TipoGara DerivaTipoGara(const DatiGeneraliLavoro& dati);
// The contract percentage: false under a unit-price offer (ribasso and testo left as the
// caller set them); otherwise testo = dglRibasso and ribasso its value, 0 unless the tender
// is MASSIMO RIBASSO.
bool LeggeRibassoContratto(const DatiGeneraliLavoro& dati, double& ribasso, QString& testo);
// What the amounts of the program need of the record (ContrattoLavoro).
DatiContratto ContrattoDaDati(const DatiGeneraliLavoro& dati);

// An amount text in display form ("10.000,00", "0,50") as a number; 0 when empty.
double ValoreImporto(const QString& testo);

// Reads "0_dgl" of the work folder. A missing file gives the initial values and true. A
// damaged one (an item or line missing before its place, a count of the professionals block
// that is not a number, an increments group without its separator) gives false and the
// Italian message; the file is left as it is, and what was read before the damage stays in
// dati (danneggiato is set).
bool LeggeFileDatiGenerali(const QString& cartella, DatiGeneraliLavoro& dati, QString* errore = nullptr);
// The same from the lines of a file.
bool LeggeDatiGeneraliDaRighe(const QStringList& righe, DatiGeneraliLavoro& dati, QString* errore = nullptr);

// Writes "0_dgl" into the work folder from the record. A record that was not read from the
// file there (or was read from a damaged one) is refused while that file exists, so a good or
// damaged file is never replaced by a partial record, unless sostituisceDanneggiato: then a
// damaged file is first copied to "0_dgl.danneggiato".
bool ScriveFileDatiGenerali(const QString& cartella, const DatiGeneraliLavoro& dati, QString* errore = nullptr,
                            bool sostituisceDanneggiato = false);
// The lines ScriveFileDatiGenerali writes.
QStringList RigheDatiGenerali(const DatiGeneraliLavoro& dati);

// Reads the professionals of the work folder into ProfessionistiLavoro() (a missing file gives
// the empty record). False, with the message, when the file is damaged: the record is then
// what could be read, the file stays as it is.
bool CaricaProfessionistiLavoro(const QString& cartella, QString* errore = nullptr);

// The message shown for a damaged file.
QString MessaggioDatiGeneraliDanneggiati();
inline const QString SuffissoDanneggiato = QStringLiteral(".danneggiato");
