#pragma once
// The documents dialog without its widgets: which commands the bill allows, the rules
// between its option boxes, the names of the definitive copies and the tab it opens on.

#include "documents/OpzioniDocumenti.h"

#include <QString>

enum class DocumentoDefinitivo {
    Computo,
    Libretto,
    TestataComputo,
    TestataRaffronto,
    Sal,
    Registro,
    Certificato,
    Sommario,
    SalCapitoli,
    ElencoPrezzi,
    Analisi,
    ManodoperaCorpi,
    Consegna,
    Sospensione,
    Ripresa,
    Ultimazione,
    LettereLiberatorie,
    RegolareEsecuzione,
};

// The definitive file name of a document of the bill nomeComputo (its file name); k the act
// number of a suspension or resumption.
QString NomeDefinitivo(DocumentoDefinitivo documento, const QString& nomeComputo, int k = 0);

struct StatoDocumenti {
    // What the bill is.
    QString tipo;     // TipoComputo: "progetto", "variante", "sal"
    int sal = 0;      // SalCorrente
    int contaSal = 0; // ContaSal
    bool soloLettura = false;
    bool massimoRibasso = false; // tender "MASSIMO RIBASSO"
    int capitoli = 0;
    bool libretto = false; // measurement-book mode

    OpzioniDocumenti opzioni;

    // The state of the program for the current bill.
    static StatoDocumenti DalProgramma(int capitoli);
    // The tab the dialog opens on; schedaDocumenti (SchedaDocumenti) is updated.
    static int SchedaIniziale(int& schedaDocumenti, int sal);

    // Enabling and visibility by object name ("cmdContabili(2)", "chUltimo", ...).
    bool Abilitato(const QString& controllo) const;
    bool Visibile(const QString& controllo) const;

    // Option rules.
    void SpuntaPrezzi(int indice, bool spuntato); // chConPrezzi(indice)
    void SpuntaOmetteCodici(bool spuntato);
    void SpuntaTestoPadre(bool spuntato);
    void SpuntaUltimo(bool spuntato);
    void SpuntaFinale(bool spuntato);
    void RigheSu(int indice);  // the up arrow of Text1(indice)
    void RigheGiu(int indice); // the down arrow
    void TuttoIlTesto();       // Command2
};
