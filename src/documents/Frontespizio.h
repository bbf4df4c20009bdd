#pragma once
// Title pages of the accounting documents and works acts: the heading table, title and
// subtitle, for a progress statement the contract amounts and time, and the date line.

#include "core/Messaggi.h"
#include "documents/PezziRtf.h"

// The options of the documents dialog a title page reads.
struct OpzioniFrontespizio {
    bool finale = false;     // chFinale "Stato FINALE"
    bool ultimo = false;     // chUltimo "S A L Ultimo"
    QString dataSal;         // txtDataSal
    bool conTestata = false; // optTestata(1): the caller goes on after the date line
    int sospensione = 0;     // k, the selected suspension (from 1)
};

// The title, \charscalex and subtitle of a code (n = SalCorrente).
struct TitoloFrontespizio {
    QString titolo;
    int scala = 130;
    QString sottotitolo;
};
TitoloFrontespizio TitoloDelCodice(const QString& codice, int n, const OpzioniFrontespizio& opzioni);

// Prints the title page of codice after the document header (the caller printed modes 1
// and 2). True when the date line's group is left open for the caller to go on (conTestata);
// otherwise the date group is closed and the document ended.
bool ScriveFrontespizio(RtfScrittore& file, const QString& codice, const DatiLavoroDocumenti& dati,
                        const OpzioniFrontespizio& opzioni);

// The amounts of a bill of reference, as CalcolaImportiRiferimento leaves them.
struct ImportiRiferimento {
    double lordo = 0, netto = 0, sicurezza = 0, manodopera = 0, ribasso = 0;
    QString didascalia; // the signed rebate caption
};
// The contract amounts block; variante (when given) adds the block of the variant.
void ScriveImportiFrontespizio(RtfScrittore& file, const QString& I1, const QString& I2,
                               const ImportiRiferimento& progetto, const ImportiRiferimento* variante = nullptr);

// A document holding the title page alone ("cmp" the bill's, "qdr" a comparison table's),
// written into the temporary document. False, with the reason in messaggi, when it could
// not be written.
bool StampaSoloFrontespizio(const QString& codice, const DatiLavoroDocumenti& dati, const QString& dataSal,
                            QString& percorso, Messaggi& messaggi);
