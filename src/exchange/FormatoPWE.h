#pragma once
// The PWE exchange file: lines of cp1252 text, records "@" + one letter + value, sections
// opened and closed by "@;" lines. The one place that reads and writes the format.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace SezioniPWE {
inline const QString InizioDatiGenerali = QStringLiteral("@;Inizio Dati Generali");
inline const QString FineDatiGenerali = QStringLiteral("@;Fine Dati Generali");
inline const QString InizioListino = QStringLiteral("@;Inizio Voci di Listino");
inline const QString FineListino = QStringLiteral("@;Fine Voci di Listino");
inline const QString InizioMisure = QStringLiteral("@;Inizio Voci di Misurazione");
inline const QString FineMisure = QStringLiteral("@;Fine Voci di Misurazione");
inline const QString FineFile = QStringLiteral("@;Fine del file PWE");
} // namespace SezioniPWE

// The three lists of a file: general data, price items, measured items. Each row is one
// record with the lines that continued it already joined (UnisceContinuazioni): after "@D"
// with two characters of code 4, after any other record with a blank.
struct ListePWE {
    QStringList generali;
    QStringList listino;
    QStringList misure;
    // Quantity decimals counted on the "@M" quantities: 2 to 4.
    int decimaliQuantita = 2;
};

// UnisceContinuazioni: each record row absorbs the rows that continue it (rows not beginning
// with "@"): after "@D" joined with two characters of code 4, after any other record with a
// blank. The absorbed rows leave the list; rows before the first record stay as they are.
void UnisceContinuazioni(QStringList& righe);

enum class EsitoLetturaPWE {
    Letto,
    NonPWE,    // no line begins with "@"
    Annullato, // the caller asked to stop
};

// Reads the lines of a file (without their line ends). soloGenerali: only the general data
// are wanted. annullato is asked now and then while reading and stops it when true.
EsitoLetturaPWE LeggePWE(const QStringList& linee, ListePWE& liste, bool soloGenerali = false,
                         const std::function<bool()>& annullato = {});
// The same from a file; false, with the message, when it cannot be read.
bool LeggeFilePWE(const QString& percorso, ListePWE& liste, EsitoLetturaPWE& esito, QString* errore = nullptr,
                  bool soloGenerali = false, const std::function<bool()>& annullato = {});

// The general data of a file as the import shows and stores them.
struct DatiGeneraliPWE {
    QString ente;      // "@a"
    QString altriDati; // "@b"
    QString oggetto;   // "@d"
    // The chapter names by level (super-categories, categories, sub-categories), position
    // from 1 at index 0; a level the file leaves empty takes the one above (see the reader).
    QStringList livelli[3];
};
DatiGeneraliPWE LeggeDatiGeneraliPWE(const QStringList& generali);

// One price item of list 2: code, "@A" value, description, unit and price.
struct VoceListinoImportata {
    QString codice;
    QString aggiunto;
    QString descrizione; // lines joined by two characters of code 4
    QString unita;
    QString prezzo;
};
// The price items of list 2 in file order; an item without "@P" is not one.
QList<VoceListinoImportata> LeggeVociListino(const QStringList& listino);

// ---- Writing

// A measurement row as the worksheet holds it (cells 0 and 2 to 7).
struct RigoPWE {
    QString testo;
    QString parti, lunghezza, larghezza, altezza; // a half-sum is a+b or a+, as the sheet writes it
    QString quantita;                             // signed: a deduction has a negative quantity
};

struct ArticoloPWE {
    QString codice;                                          // "" or "SenzaCodice": the writer numbers it "Vlm001" …
    QString descrizione;                                     // lines split at CR LF or at code 4
    QString unita;                                           // only what follows "=" when it holds one
    QString prezzo;                                          // adopted unit price, "." decimals
    QString quantita;                                        // the article's total
    int superCategoria = 0, categoria = 0, subCategoria = 0; // chapter numbers
    QList<RigoPWE> righi;
};

struct ComputoPWE {
    QString ente, altriDati, oggetto;
    QStringList livelli[3]; // names of the three chapter levels, position from 1 at index 0
    QList<ArticoloPWE> articoli;
};

// The one writer of the file: its lines in the fixed order of the sections, turned into cp1252
// with CR LF as they are written, so that a large bill's file is made without a copy of its text
// (a bill of 100,000 measurement rows writes some 7 MB). Called in this order: Generali, then
// VoceListino per article, InizioMisure, then VoceMisurata per article with its Misura rows, and
// Fine.
class ScrittorePWE {
public:
    // stima: the expected size of the file, to grow its buffer once.
    explicit ScrittorePWE(qsizetype stima = 0);

    // The lines up to the opening of the price items: three empty lines, the general data and
    // the three name lists (position from 1 at index 0).
    void Generali(const QString& ente, const QString& altriDati, const QString& oggetto,
                  const QStringList (&livelli)[3]);
    // The code an article stands under in both sections: its own, or "Vlm001" … in the order
    // asked for an article without one ("" or "SenzaCodice").
    QString CodiceArticolo(const QString& codice);
    // A price item: code (from CodiceArticolo), description (lines split at CR LF or at code 4),
    // unit (only what follows "=" when it holds one) and adopted price.
    void VoceListino(const QString& codice, const QString& descrizione, const QString& unita, const QString& prezzo);
    void InizioMisure();
    // A measured item: code, the numbers of its chapter's three levels and its total.
    void VoceMisurata(const QString& codice, int superCategoria, int categoria, int subCategoria,
                      const QString& quantita);
    // One "@M" line of the measured item above.
    void Misura(const RigoPWE& rigo);
    // The end lines; the file's bytes (the writer is empty afterwards).
    QByteArray Fine();

private:
    void Linea(QStringView testo);
    void Linea(QLatin1StringView record, QStringView valore);

    QByteArray byte_;
    // The "@M" line being made, kept for its room.
    QString riga_;
    int senzaCodice_ = 0;
};

// The file's lines, in the fixed order of the sections (as the file holds them: cp1252).
QStringList ScrivePWE(const ComputoPWE& computo);
// Written as cp1252 with CR LF through the atomic writer.
bool ScriveFilePWE(const QString& percorso, const ComputoPWE& computo, QString* errore = nullptr);
