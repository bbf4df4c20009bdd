#pragma once
// The documents dialog without its widgets: which commands the bill allows, the rules
// between its option boxes, the names of the definitive copies and the tab it opens on.

#include "documents/OpzioniDocumenti.h"

#include <QString>

class MotoreComputo;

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

    // SalvaOpzioniImporti: -1 remembers "Importi NETTI", "Importi CON Incrementi" and
    // chPrezzoNetto and sets them as the accounting documents print (on, on, off); any other
    // value puts back what was remembered, once.
    void SalvaOpzioniImporti(int flag);
    bool importiSalvati = false;
    bool importi[3] = {};
};

// The pre-print quantity check of the bill's quantity references: "" when the document may be
// printed, else the message that refuses it, naming the first chapter whose references are not
// up to date. Nothing in the bill changes.
QString ControllaQuantitaPrimaDellaStampa(MotoreComputo& motore);

// The note of the "SITI UTILI" help: the address is a setting (Velmiran / Documenti / SitiUtili).
QString TestoSitiUtili();
// The note of the help beside the register's references to the measurement book.
QString TestoAiutoRiferimentiLibretto();
