#pragma once
// The work of the accounting documents' tests: the project and three statements of the merged
// quantities' tests (tests/accounting/SupportoQuantitaSal.h), each statement's works amount in
// its header line 4, a contract with a rebate of 10 % under "MASSIMO RIBASSO", and
// the certificates of the three statements computed and written into their bills.
//
// Works of each statement (the safety chapter of SAL_01 left out): 1680, 840 and 410; to date
// 1680, 2520, 2930. Net of the rebate 1512, 2268, 2637; certified 1512, 756 and 369.

#include "accounting/CatenaCertificati.h"
#include "accounting/DatiGenerali.h"
#include "accounting/FileDatiGenerali.h"
#include "accounting/SupportoQuantitaSal.h"
#include "core/TestoFile.h"

#include <QDate>

namespace ProvaContabili {

inline void RigaQuattroContabili(const QString& percorso, const QString& riga4)
{
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(percorso, righe));
    righe[3] = riga4;
    ASSERT_TRUE(ScriveRigheFile(percorso, righe));
}

inline DatiGeneraliLavoro ContrattoContabili()
{
    DatiGeneraliLavoro dati;
    dati.RibassoContratto = QStringLiteral("-10.000");
    dati.Gara = TipoGara::MassimoRibasso;
    dati.ImportoContratto = 5000;
    dati.Lavori[0] = QStringLiteral("Scuola elementare \"G. Verdi\"");
    dati.Lavori[1] = QStringLiteral("Edilizia Rossi S.r.l.");
    dati.Lavori[2] = QStringLiteral("Contratto n. 12 del 10/01/2024");
    dati.Inail[0] = QStringLiteral("Parma");
    dati.Inail[1] = QStringLiteral("123456");
    return dati;
}

// The work, its contract read into the program and the certificates computed; its folder.
inline QString LavoroContabili(const QString& nome = QStringLiteral("Contabili_Vlm"))
{
    ValutaLavoro = ValutaEuro;
    DecimaliImporti = 2;
    const QString cartella = ProvaQuantitaSal::LavoroProva(nome);
    // The project's works: 100 + 1000 + 150 + 40 + 40 + 5000.
    RigaQuattroContabili(cartella + QStringLiteral("/Progetto01"), QStringLiteral("6330-"));
    RigaQuattroContabili(cartella + QStringLiteral("/SAL_01"), QStringLiteral("1680-"));
    RigaQuattroContabili(cartella + QStringLiteral("/SAL_02"), QStringLiteral("840-"));
    RigaQuattroContabili(cartella + QStringLiteral("/SAL_03"), QStringLiteral("410-"));
    const DatiGeneraliLavoro dati = ContrattoContabili();
    EXPECT_TRUE(ScriveFileDatiGenerali(cartella, dati));
    QList<CertificatoDellaCatena> esiti;
    QStringList messaggi;
    EXPECT_TRUE(CalcolaCatenaCertificati(cartella, 3, 1, dati, true, esiti, messaggi, QDate(2024, 9, 15)))
        << messaggi.join('\n').toStdString();
    Messaggi letti;
    LeggeDatiGenerali(QString(), letti, cartella);
    return cartella;
}

} // namespace ProvaContabili
