#pragma once
// The exchange grid (GrigliaScambio): the rows a PWE file is written from, in bill order. The
// export lays a bill out in it, the recovery rebuilds it from a bill document; one writer turns
// it into the records of the file.
//
// Chapter numbers. A chapter row carries the key WWBBNN: WW its group (super-category) and BB
// its sub-group (category) counted as CompilaCategoriePWE counts them, BB from 1 within each
// group, and NN the chapter. The reader takes "@B" as a position in the one "@h" list of all
// sub-groups, so the writer writes BB as that position (the sub-groups of the earlier groups
// counted first): an exported file then imports back under the same titles.

#include "exchange/FormatoPWE.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class TipoRigaScambio {
    Capitolo, // chiave: WWBBNN
    Articolo, // numero, codice, testo
    Misura,   // rigo: text, equal parts, length, width, height/weight (half-sums as the sheet
              // writes them, "a+b" or "a+"), quantity
    Sommano,  // the closing row of an article (RigaSommano): unita, quantita, prezzo, importo
};

// A row keeps its cells in the six fields of a measurement row, whatever its kind, so that a
// large bill's grid (a row per measurement) stays small; the names below read them.
struct RigaScambio {
    TipoRigaScambio tipo = TipoRigaScambio::Misura;
    // No code: the writer gives the article one of its own ("Vlm001" …).
    bool senzaCodice = false;
    RigoPWE rigo;

    // Capitolo.
    QString& chiave() { return rigo.testo; }
    const QString& chiave() const { return rigo.testo; }
    // Articolo: the item's row in the item table (export), or its number in the document; its
    // code; its text, lines joined by one character of code 4.
    QString& numero() { return rigo.parti; }
    const QString& numero() const { return rigo.parti; }
    QString& codice() { return rigo.lunghezza; }
    const QString& codice() const { return rigo.lunghezza; }
    QString& testo() { return rigo.testo; }
    const QString& testo() const { return rigo.testo; }
    // Sommano.
    QString& unita() { return rigo.parti; }
    const QString& unita() const { return rigo.parti; }
    QString& quantita() { return rigo.lunghezza; }
    const QString& quantita() const { return rigo.lunghezza; }
    QString& prezzo() { return rigo.larghezza; }
    const QString& prezzo() const { return rigo.larghezza; }
    QString& importo() { return rigo.altezza; }
    const QString& importo() const { return rigo.altezza; }

    static RigaScambio Capitolo(const QString& chiave);
    static RigaScambio Sommano(const QString& unita, const QString& quantita, const QString& prezzo,
                               const QString& importo);
    // A closing row that closes: unit, quantity and price all given.
    bool SommanoCompleto() const;
};

// Moved, not copied, when the grid grows (a large bill has a row per measurement).
Q_DECLARE_TYPEINFO(RigaScambio, Q_RELOCATABLE_TYPE);

struct GrigliaScambio {
    QList<RigaScambio> righe;
    // CompilaCategoriePWE's array: element 0 the chapters' WWBB digits in chapter order,
    // elements 1 to 3 the "|"-joined names of groups, sub-groups and chapters.
    QString categorie[4];
};

// What the file takes besides the grid: the general data ("@a", "@b", "@d"), and whether the
// prices are amounts as printed in a document (read through CompattaLire).
struct OpzioniScritturaPWE {
    QString ente, altriDati, oggetto;
    bool daDocumento = false;
};

// The file's bytes written straight from the grid (ScrivePWE writes them). False, with the
// message, when an article has no complete closing row before the next article (a document
// printed without prices): then nothing is written.
bool BytePWEDaGriglia(const GrigliaScambio& griglia, const OpzioniScritturaPWE& opzioni, QByteArray& byte,
                      QString& errore);
// The file's content from the grid as one ComputoPWE, the same file once written
// (ScriveFilePWE): a second copy of the bill, for checks and tools rather than the export.
bool ComputoDaGriglia(const GrigliaScambio& griglia, const OpzioniScritturaPWE& opzioni, ComputoPWE& computo,
                      QString& errore);
