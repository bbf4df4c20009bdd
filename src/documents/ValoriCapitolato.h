#pragma once
// The program's own values in the Capitolato: the contract amounts with their words, the
// tables of the works categories and the SOA section, put into the special rows.

#include "documents/ClassificazioneSOA.h"
#include "documents/ModelliCapitolato.h"

#include <QString>

struct ComputoElenco;

struct DatiCapitolato {
    double misura = 0;     // ImportoLavoriMisura
    double corpo = 0;      // ImportoLavoriCorpo
    double sicurezza = 0;  // UltimaSicurezza
    double manodopera = 0; // UltimaManodopera
    QString codiciOneri;   // CodiciOneri
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    bool offertaPrezziUnitari = false;
    std::function<double(double)> incrementi;
    std::function<double(int riga, bool sicurezza)> percentualeVoce;
    QString chiaviVociSicurezza; // ChiaviVociSicurezza
    QString fileGpp;             // the bill's groupings ("" none)
    QString fileCtg;
    const ComputoElenco* computo = nullptr; // the bill, for its lump-sum parts

    ImportiContratto Importi() const;
    ContestoCategorie Contesto() const;
};

// The keys of the items of a safety grouping's first category (its ninth line): for each
// item its row in 5 characters and the first 25 characters of its code in 25.
QString ChiaviVociSicurezza(const QString& fileVsi);

// The words of an amount (a number text with "." before the decimals): " (diconsi euro
// milleduecento/50)".
QString ImportoInLettere(const QString& importo, const QString& valuta);

// The lists and the remainder the values were computed with.
struct ValoriCampiCapitolato {
    QString listaLavorazioni;
    QString listaCategorie;
    double scartoNonAssociato = 0;
};
// Puts the amounts and lists into the special rows; rows that take typed values marked.
ValoriCampiCapitolato CalcolaValoriCampi(GrigliaCapitolato& griglia, const DatiCapitolato& dati);
