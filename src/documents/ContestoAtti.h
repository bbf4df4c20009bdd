#pragma once
// What the works acts, the release letters, the final account, the submission act and the
// contract scheme read of the work, gathered once before a document is written: the contract
// record, the heading data, the dates of the documents dialog, and the figures the accounting
// computed (the net works of the certificate, the amounts of the project of reference, the
// variant's net). The writers read numbers from here, never from windows, and never compute
// an amount of their own. The checks that refuse a document whose data are missing live here
// too, so no act is offered with empty fields.

#include "accounting/FileDatiGenerali.h"
#include "accounting/TempoUtile.h"
#include "documents/Frontespizio.h"
#include "documents/OpzioniDocumenti.h"
#include "documents/PezziRtf.h"

#include <QString>
#include <QStringList>

class MotoreComputo;

// The offices the release letters are addressed to: the Part of the letters leaves them to
// the province of the works, so they are settings of the user ("Velmiran", "Documenti"),
// printed as blanks while not set.
struct DestinatariLettere {
    QString sedeInps;       // town of the INPS office
    QString sedeInail;      // town of the INAIL office
    QString cassaEdile;     // name of the builders' fund of the province
    QString indirizzoCassa; // its street address
    QString sedeCassa;      // its town

    static DestinatariLettere DalleImpostazioni();
    void SalvaNelleImpostazioni() const;
};

struct ContestoAtti {
    DatiGeneraliLavoro dgl;   // the contract record ("0_dgl")
    DatiLavoroDocumenti dati; // heading, professionals and signatures (DatiLavoroDalFile)
    TempoUtile tempo;         // days and completion dates (CalcolaTempoUtile)
    QString cartella;         // the work folder
    QString nomeComputo;      // file name of the editable bill
    QString tipo;             // TipoComputo: "progetto", "variante", "sal"
    int sal = 0;              // SalCorrente
    QString dataSal;          // txtDataSal, the document date
    QString dataUltimazione;  // DataUltimazione, the completion date of the works
    int sospensione = 0;      // the suspension selected in the contract data, from 1; 0 none
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;

    // Final account: the net works up to the current statement (txtTotNetto) and the list of
    // statements with the certified amounts (RigoListaSal, statement k at k - 1).
    double nettoLavori = 0;
    bool certificatoCalcolato = false;
    QStringList listaSal;

    // Submission act: the amounts of the project of reference as a progress statement takes
    // them (gross, net, safety, labour, rebate), the net of the variant (panel 14).
    ImportiRiferimento progetto;
    double nettoVariante = 0;
    bool importiCalcolati = false;

    DestinatariLettere destinatari;

    // From the program: the current bill, its work's "0_dgl", the dates of the documents
    // dialog; with the engine of the editable bill, the certificate of the current statement
    // and the variant's totals.
    static ContestoAtti DalProgramma(MotoreComputo* motore, const OpzioniDocumenti& opzioni, int sospensione);

    // The suspension line selected (sospensione); nullptr when none.
    const Sospensione* SospensioneScelta() const;
    QString Importo(double v) const;
    QString Simbolo() const;
};

// A date text "dd/mm/yyyy" that names a real day ("00/00/0000" and "" do not).
bool DataImpostata(const QString& data);

// The works directors, each up to its first comma, joined by ", " (ElencaProfessionisti).
QString DirettoriLavori(const DatiLavoroDocumenti& dati);
// More than one director: the acts speak in the plural.
bool PiuDirettori(const QString& direttori);
// The list with its last comma, and the blanks after it, made " e " (A, B, C → A, B e C).
QString UnisceDirettori(const QString& direttori);
// "il sottoscritto Direttore dei Lavori " + the list, or (with a comma in the list)
// "i sottoscritti Direttori dei Lavori " + the joined list, with a leading blank when
// spazioPlurale (the acts' form; the final account has none).
QString FraseDirettori(const QString& direttori, bool spazioPlurale = true);

// The signed percentage of the contract as the acts print it: "12,5" (sign left out), with
// the decimal comma and without trailing zeros; "" when there is none.
QString PercentualeContratto(const DatiGeneraliLavoro& dgl);

// "Il <documento> non è stato prodotto perché mancano:" and the list; "" when nothing misses.
QString MessaggioDatiMancanti(const QString& documento, const QStringList& mancanti);

namespace MancaDato {
inline const QString Direttori = QStringLiteral("il Direttore dei Lavori (Professionisti del lavoro)");
inline const QString Impresa = QStringLiteral("l'Impresa appaltatrice (Dati Generali)");
inline const QString Ente = QStringLiteral("l'Ente Appaltante (Dati Generali)");
inline const QString Lavori = QStringLiteral("l'oggetto dei Lavori (Dati Generali)");
inline const QString Contratto = QStringLiteral("gli estremi del Contratto (Dati Generali)");
inline const QString Consegna = QStringLiteral("la data di Consegna dei Lavori (Dati Generali)");
inline const QString Inizio = QStringLiteral("la data di Inizio dei Lavori (Dati Generali)");
inline const QString GiorniContratto = QStringLiteral("i giorni utili concessi dal contratto (Dati Generali)");
inline const QString DataDocumento = QStringLiteral("la data del documento (Documenti di Stampa)");
inline const QString Ultimazione =
    QStringLiteral("la data di ultimazione dei lavori (\"ULTIMAZIONE LAVORI avvenuta in data\" dei Documenti di "
                   "Stampa)");
inline const QString SospensioneScelta =
    QStringLiteral("la sospensione a cui si riferisce il verbale (da selezionare nell'elenco delle sospensioni dei "
                   "Dati Generali)");
inline const QString DataSospensione = QStringLiteral("la data della sospensione selezionata (Dati Generali)");
inline const QString DataRipresa = QStringLiteral("la data di ripresa della sospensione selezionata (Dati Generali)");
inline const QString Sal =
    QStringLiteral("un Computo di Stato Avanzamento Lavori attivo (il documento si produce dall'ultimo SAL)");
inline const QString Certificato = QStringLiteral("l'importo netto dei lavori del Certificato di Pagamento");
inline const QString ImportiProgetto =
    QStringLiteral("gli importi del Progetto di riferimento (file del computo nella cartella del lavoro)");
} // namespace MancaDato
