#pragma once
// The work's general-data file "0_dgl": read and written here only. What the program does
// not use yet stays in righe exactly as read and goes back to the file unchanged.

#include "accounting/Professionisti.h"

#include <QString>
#include <QStringList>

inline const QString NomeFileDatiGenerali = QStringLiteral("0_dgl");

struct FileDatiGenerali {
    // Item 1: the reference project (never empty once read) and the completion date.
    QString ProgettoRiferimento = QStringLiteral("Progetto01");
    QString DataUltimazione;
    // Item 2 as stored: contract amount "/" lump-sum amount (display form).
    QString ImportiContratto = QStringLiteral("/");
    // Item 3 as stored: the signed contract percentage, negative for a rebate; "" when none.
    QString RibassoContratto;
    // Line 6: amount decimals, currency and price formula.
    int DecimaliImporti = 2;
    QString Valuta = QStringLiteral("Euro");
    bool FormulaPrezzo = false;

    // The professionals block (after line 6), written from this record.
    Professionisti professionisti;

    // Read only, for the documents: what the other lines after item 3 hold (the file keeps
    // them as they are when written).
    QString Incrementi[3], DescrizioniIncrementi[3]; // txtEdit(4..6), txtIncremento(4..6)
    bool MarcaLogoUtente = false;                    // code 1 before the authority
    QString Ente[2] = {QString(), QStringLiteral("Provincia di ")};
    QString Lavori[4]; // Text1(0..3): works, contractor, contract, additional act
    QString Inail[3] = {QString(), QString(), QStringLiteral("Continuativa")};
    QString Giorni[2]; // contract days, extensions ("10+5")
    QString ConsegnaLavori = QStringLiteral("00/00/0000"), InizioLavori = QStringLiteral("00/00/0000");
    QStringList Sospensioni; // "dd/mm/yyyy" suspension, blank, resumption

    // The lines as read; righe[primaRigaResto …] follow item 3 and are written back as they
    // are, but for the professionals block, righe[inizioProfessionisti, fineProfessionisti).
    QStringList righe;
    int primaRigaResto = 0;
    int inizioProfessionisti = 0;
    int fineProfessionisti = 0;
    bool letto = false; // the file was there and read whole

    // Numeric value of item 3 (the part before any "/"); 0 when empty.
    double Percentuale() const;
    // Item 3 before any "/", blanks trimmed: the percentage as the user sees it.
    QString TestoPercentuale() const;
};

// The day counts of the contract (CalcolaTempoUtile): suspension days, extensions, totals and
// the two completion dates ("" while the contract days or the start date are missing).
struct TempoUtile {
    int giorniContratto = 0, proroghe = 0, sospensioni = 0, totale = 0;
    QString ultimazione1, ultimazione2;
};
TempoUtile CalcolaTempoUtile(const FileDatiGenerali& dati);

// Reads "0_dgl" of the work folder. A missing file gives the defaults and true. A damaged one
// (an item or line missing before its place, a count of the professionals block that is not a
// number, an increments group without its separator) gives false and the Italian message; the
// file is left as it is. What was read before the damage stays in dati.
bool LeggeFileDatiGenerali(const QString& cartella, FileDatiGenerali& dati, QString* errore = nullptr);
// The same from the lines of a file.
bool LeggeDatiGeneraliDaRighe(const QStringList& righe, FileDatiGenerali& dati, QString* errore = nullptr);

// Writes "0_dgl" into the work folder: items 1 to 3 and the professionals block from dati, the
// rest as read (a new file gets the rest of a fresh record). Refuses a dati whose file was
// damaged when read: the damaged file stays as it is.
bool ScriveFileDatiGenerali(const QString& cartella, const FileDatiGenerali& dati, QString* errore = nullptr);
// The lines ScriveFileDatiGenerali writes.
QStringList RigheDatiGenerali(const FileDatiGenerali& dati);

// Reads the professionals of the work folder into ProfessionistiLavoro() (a missing file gives
// the empty record). False, with the message, when the file is damaged: the record is then
// what could be read, the file stays as it is.
bool CaricaProfessionistiLavoro(const QString& cartella, QString* errore = nullptr);

// The message shown for a damaged file.
QString MessaggioDatiGeneraliDanneggiati();
