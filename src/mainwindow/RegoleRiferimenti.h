#pragma once
// The reference bills of a work as the reference dialog edits them: the work's reference
// project and, for each progress statement, the bill it refers to, with the propagation of a
// choice down the statements and the checks of the confirmation. No file and no window here:
// the dialog shows and asks, the file manager stores.

#include <QList>
#include <QString>
#include <QStringList>

struct RigaRiferimentoSal {
    QString nome;       // "Sal_01"
    bool corpo = false; // holds the lump-sum chapter (marked Chr(160), cyan)
    QString scelto;     // the bill of reference assigned now
    QString letto;      // as read from the statement
};

struct StatoRiferimenti {
    QString progetto;      // lbProgetto
    QString progettoLetto; // as read from "0_dgl"
    QStringList progetti;  // ListaP
    QStringList varianti;  // ListaV
    QList<RigaRiferimentoSal> sal;
    // The change buttons ("Ripristina", "&Annulla") are enabled.
    bool modificato = false;

    bool CambiatoSal() const;
};

// "Progetto01", "Variante01", "Sal_01": first letter upper case, the rest lower case.
QString NomeInForma(const QString& nome);

// A new reference project: every statement referring to a project follows it. False when it
// is the one already chosen (nothing changes).
bool CambiaProgettoRiferimento(StatoRiferimenti& stato, const QString& progetto);
// The reference project to statements 0..riga and on below until the first one referring to
// a variant.
void AssegnaProgettoAlSal(StatoRiferimenti& stato, int riga);
// The variant to statement riga and on below until the first one referring to a variant.
void AssegnaVarianteAlSal(StatoRiferimenti& stato, int riga, const QString& variante);
// "Ripristina dati d'Origine".
void RipristinaRiferimenti(StatoRiferimenti& stato);

enum class EsitoConferma {
    Annulla, // as "&Annulla": the caller stores nothing
    Accetta, // the dialog hides keeping the reference project
    Resta,   // messaggio shown, the dialog stays
    Chiede,  // messaggio asked with SI/NO: SI accepts, NO stays
};

struct ContestoConferma {
    bool nuovoSal = false;          // opened right after a new statement was made
    bool ultimoSenzaPrezzi = false; // the last statement has no "_Prz" yet
    int slotCorrente = 0;
    int salCorrente = 0;
    int rigaCorrente = 0; // the grid's current statement row, 0-based
};

struct RisultatoConferma {
    EsitoConferma esito = EsitoConferma::Annulla;
    QString messaggio;
};

// "CONFERMA ed ESCE", its checks in their order.
RisultatoConferma ConfermaRiferimenti(const StatoRiferimenti& stato, const ContestoConferma& contesto);
