#pragma once
// The options of the documents dialog that the writers read while a document is written.

#include <QString>

struct OpzioniDocumenti {
    bool conPrezzi = true;                     // chConPrezzi(0) "Con Prezzi" (else "Senza Prezzi")
    bool ometteCodici = false;                 // chOmetteCod "Senza Codici"
    bool testoPadre = false;                   // chTestoPadre
    bool ignoraTestoRidotto = false;           // chTestoRid
    QString primeRighe = QStringLiteral("2");  // Text1(0), "TUTTO" the whole text
    QString ultimeRighe = QStringLiteral("2"); // Text1(1)
    bool saltoPaginaCapitolo = true;           // chSaltoPaginaCapitolo
    bool stampaTitoli = true;                  // chStampaTitoli
    bool griglia = true;                       // chGriglia
    bool prezzoNetto = false;                  // chPrezzoNetto
    int testata = 0;                           // optTestata: 0 without, 1 with, 2 only the title page
    bool registro = true;                      // Option2(0) "Registro" (else "S.A.L.")
    bool perCapitoli = false;                  // Check1 "distinto per Capitoli"
    bool misura = true;                        // Option1(4) (else Option1(5), lump-sum parts)
    bool tuttiArticoli = true;                 // Option1(0) (else Option1(1))
    bool ultimo = false;                       // chUltimo "S A L Ultimo"
    bool finale = false;                       // chFinale "Stato FINALE"
    QString dataSal;                           // txtDataSal
    QString ultimazione;                       // lbUltimazione
};
