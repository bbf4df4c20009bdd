#pragma once
// The certificate of payment ("Certificato di Pagamento"): one table, the certificates already
// issued on the left, on the right the contract and submission-act references, the accounting
// of the works up to this statement, the retentions, the amount due and the certifying
// paragraph with the amount in words and the signatures. It computes nothing: every amount is
// the certificate as the general-data window computed it.

#include "accounting/Certificato.h"
#include "core/Messaggi.h"
#include "core/RtfScrittore.h"
#include "documents/PezziRtf.h"

#include <QString>

// What the certificate prints besides the computed figures.
struct CertificatoDaStampare {
    int sal = 0;         // SalCorrente; 0 for a free certificate
    bool ultimo = false; // chUltimo "S A L Ultimo"
    QString dataSal;     // DataSal, the date of the current bill
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    TipoGara gara = TipoGara::RibassoNullo;
    QString didascalia;       // K: the rebate percentage as the contract record shows it
    DatiCertificato ingressi; // the typed amounts, descriptions and rounding option
    RisultatoCertificato risultato;
    // The net works of the project of reference, and of the variant the statement refers to.
    double nettoProgetto = 0;
    bool variante = false;
    double nettoVariante = 0;

    // From the program state (the current slot's bills of reference) and the record.
    static CertificatoDaStampare DalProgramma(const DatiGeneraliLavoro& record, const RisultatoCertificato& risultato,
                                              int sal, bool ultimo, const QString& dataSal);
};

// One row of the left-hand list (index i from 0); fineRiga also writes the empty right cell and
// ends the row.
void ScriveRigoCertificato(RtfScrittore& file, const CertificatoDaStampare& c, int i, bool fineRiga);
// The whole document into file.
void ScriveCertificato(RtfScrittore& file, const CertificatoDaStampare& c, const DatiLavoroDocumenti& dati);
// StampaCertificato: refused, with the reason and nothing written, when the certificate was not
// computed or an earlier statement's certificate never was.
bool StampaCertificato(const CertificatoDaStampare& c, const DatiLavoroDocumenti& dati, QString& percorso,
                       Messaggi& messaggi);

// The amount due in words: "diconsi" wording of the rounded amount, decimals as digits after "/".
QString ImportoInLettere(double importo, const QString& valuta, int decimali);
