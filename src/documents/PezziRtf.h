#pragma once
// The pieces every document shares: the document header with fonts, colours and styles, the
// information block with the A4 page set-up, the heading table of the contract data with the
// user's letterhead, the signatures, the professionals' names, a date in words and the
// contract increments printed under an amount. Data texts are escaped; the fixed pieces are
// printed as they are.

#include "core/RtfScrittore.h"

#include <QString>
#include <QStringList>

// What the documents read of the work's contract record and professionals.
struct DatiLavoroDocumenti {
    QString Ente[2] = {QString(), QStringLiteral("Provincia di ")}; // txtEnte(0), txtEnte(1)
    QString Lavori;                                                 // Text1(0)
    QString Impresa;                                                // Text1(1)
    QString Contratto;                                              // Text1(2)
    QString AttoSottomissione;                                      // Text1(3)
    bool LogoUtente = false;                                        // chLogoUtente
    QStringList RigheLogo; // "LogoUtente.Txt": lines 1–4 the logo texts, then the letterhead
    QString DirLav;        // txtDirLav: page header, Chr(1), page footer, Chr(2), RUP
    QString Inail[3] = {QString(), QString(), QStringLiteral("Continuativa")};
    QString DescrizioniIncrementi[3]; // txtIncremento(4..6)
    QStringList Progettisti;          // frmProgettista List1
    QStringList Direttori;            // List2
    bool ProgettoDirezione = false;   // Check1
    QString Rup;                      // txtRUP
    bool ComputoAperto = true;
    // Title pages.
    QString ConsegnaLavori = QStringLiteral("00/00/0000");
    QString InizioLavori = QStringLiteral("00/00/0000");
    QString GiorniContratto, GiorniProroghe, TotSospensioni, TotGiorni;
    QString Ultimazione1, Ultimazione2;

    // The page header and footer texts of txtDirLav.
    QString TestoTestata() const;
    QString TestoPiede() const;
};

// The document header (mode 1, 15 lines), the information block with the page set-up
// (mode 2, 9 lines), the heading table (modes 3 and 4). logo: 0 letterhead and table, 1 the
// letterhead only, negative the table only.
void ScriveIntestazioneRtf(RtfScrittore& file, int modo, int logo, const DatiLavoroDocumenti& dati);
void ScriveLogoUtente(RtfScrittore& file, int modo, const DatiLavoroDocumenti& dati);

// The signature block of a code ("S0", "S1", "S2", "Reg", "Lib", "T", "T1", "L", "C", any).
void ScriveFirme(RtfScrittore& file, const QString& codice, const DatiLavoroDocumenti& dati);
// The designers' and the works directors' names joined by ", "; with taglia each cut before
// its first ",". With no bill open the outputs are left alone.
void ElencaProfessionisti(QString& progettisti, QString& direttori, bool taglia, const DatiLavoroDocumenti& dati);
// "L'anno ... il giorno ... del mese di ..." for a date "dd/mm/yyyy"; nothing for an empty
// date or day 0.
void ScriveDataInLettere(RtfScrittore& file, const QString& data);
// The Italian month name in capitals (1–12).
QString NomeMese(int mese);

// The contract increments applied to importo and printed (ApplicaIncrementi with a file):
// one line pair per increment, the "S O M M A N O" line; altezza grows 0.862 cm per line.
// paragrafo: print the paragraph format before the first increment.
void ScriveIncrementi(RtfScrittore& file, double& importo, double& altezza, bool paragrafo,
                      const DatiLavoroDocumenti& dati);
