#pragma once
// The rules of the general-data window without the window: the copy of the contract record it
// edits, the tender switching that remembers the fields a tender hides, the signed rebate
// typed as a magnitude and a sign, the tender's validation and the guard against changing the
// contract once a progress statement exists.

#include "accounting/FileDatiGenerali.h"

#include <QString>

class RegoleDatiGenerali {
public:
    DatiGeneraliLavoro dati;
    bool progetto = false; // the current bill is a project: only it may choose a unit-price offer

    // At activation: the tender, rebate and contract amount the guard compares with, and the
    // memory of the tender fields.
    void Attiva();

    int Gara() const { return int(dati.Gara); }
    // A press on tender k (0 MASSIMO RIBASSO, 1 Ribasso NULLO, 2 unit-price offer). False, with
    // the message, when refused; true when the tender is k afterwards.
    bool CambiaGara(int k, QString* messaggio = nullptr);

    // txtEdit(3): the magnitude of the contract percentage, and the sign chosen (Option3(0)
    // "Ribasso" or Option3(1) "Aumento").
    QString ModuloRibasso() const;
    bool Ribasso() const { return ribasso_; }
    void ImpostaModuloRibasso(const QString& modulo);
    void ImpostaSegno(bool ribasso);

    // The tender's own check before leaving its tab or saving: "" when it holds, otherwise the
    // message. A rebate of 100 % or more, and MASSIMO RIBASSO without a rebate, are refused too.
    QString ValidaGara() const;

    // The guard: the message when the tender, the rebate or the contract amount changed since
    // activation in a way that the statements already made do not reflect; "" when none.
    QString MessaggioModificaContratto() const;
    // The whole question asked with it.
    static QString DomandaModificaContratto(const QString& messaggio);
    // Yes: a switch to or from a unit-price offer asks the caller for the price management.
    void ConfermaModificaContratto();
    // No: the tender, rebate and contract amount as they were at activation.
    void AnnullaModificaContratto();
    // After a save that went through: the record without what its tender does not use (the
    // rebate with three decimals), and the guard compares with it from now on.
    void DopoSalvataggio();
    // Before the record is written: a unit-price offer keeps no rebate, other tenders no amounts.
    void PreparaSalvataggio();

    bool GestionePrezzi() const { return gestionePrezzi_; }

private:
    int garaIniziale_ = 1;
    QString ribassoIniziale_;
    double contrattoIniziale_ = 0, corpoIniziale_ = 0;
    QString memoriaRibasso_;
    double memoriaContratto_ = 0, memoriaCorpo_ = 0;
    bool ribasso_ = true;
    bool gestionePrezzi_ = false;
};

namespace TestiGara {
inline const QString SoloProgetto = QStringLiteral("Opzione disponibile solo per il Progetto di Riferimento.");
inline const QString RichiedeRibasso =
    QStringLiteral("Il tipo di Gara selezionato richiede l'assegnazione del Ribasso o Aumento Contrattuale.");
inline const QString RichiedeImporto =
    QStringLiteral("Il tipo di Gara selezionato richiede l'assegnazione dell'Importo Contrattuale.");
inline const QString RibassoModificato =
    QStringLiteral("E' stato modificato il Ribasso Contrattuale dopo avere già elaborato uno o più SAL.");
inline const QString RibassoTroppoAlto = QStringLiteral("Il Ribasso Contrattuale deve essere minore del 100%.");
} // namespace TestiGara
