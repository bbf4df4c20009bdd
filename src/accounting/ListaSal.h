#pragma once
// The chain of progress statements ("SAL_01", "SAL_02" … of a work folder): the list of
// statements (one RigoListaSal each), header line 1 of a statement (RigaSal: date, gross and
// certified amount) and header line 3 (RigaOneriSal: the safety and labour already accounted
// and the extra safety amount), and the reference bill's line 4 with the contract's works.

#include "core/StatoProgramma.h"

#include <QString>
#include <QStringList>

// A line of the list: n and "°" (a blank after it below 10), "sal di ", the currency symbol, a
// blank, the gross right-aligned in 15, "(", the certified amount right-aligned in 15, ") ",
// then the date part. An amount text wider than 15 loses its thousands points to fit.
QString RigoListaSal(int numero, const QString& valuta, const QString& lordo, const QString& certificato,
                     const QString& data);
// What the readers of a line take: the certified amount (characters 29 to 43, an amount), the
// gross (12 to 27, trimmed) and the date (the last 10 characters); an empty line gives nothing.
double CertificatoDelRigo(const QString& rigo);
QString LordoDelRigo(const QString& rigo);
QString DataDelRigo(const QString& rigo);

// The list of a work folder. A statement whose header line 1 holds no Tab (just created,
// "Copiato da Sal") has an empty line. The list stops at the first statement that is missing;
// when a later one exists the numbering has a gap, and mancante names the missing one.
struct ElencoSal {
    QStringList righe;
    int mancante = 0;
    QStringList messaggi; // statements that could not be read
};
ElencoSal CaricaListaSal(const QString& cartella, const QString& valuta);
// "Manca il SAL n° …": the gap that keeps the certificates of the later statements from being
// computed.
QString MessaggioSalMancante(int numero);

// Header line 1 of a statement, before the code 1 the worksheet adds, from its list line: "|",
// the date, Tab, the gross, Tab, the certified amount.
QString RigaSal(const QString& rigo);
// The part of header line 1 the worksheet keeps as RigaSal: without a leading "x|" mark.
QString FirmaCertificato(const QString& testo);

// Header line 3 of a statement: four fields separated by code 1.
struct OneriSal {
    double sicurezza = 0;  // safety accounted up to the statement, without the grouped share
    double quota = 0;      // the share of the grouped safety amount
    QString descrizione;   // txtCtfTesto(0)
    double extra = 0;      // dglImporti(10), "Altro per SICUREZZA (extra Calcolo)"
    double manodopera = 0; // labour accounted up to the statement
};
OneriSal LeggeRigaOneriSal(const QString& riga3);
// The line from the figures of a certificate: safety to date less the share "/" the share,
// the description, the extra amount, the labour to date, each amount as shown.
QString RigaOneriSal(const OneriSal& oneri, const QString& valuta, int decimali);
// The share of the grouped safety amount in the gross to date (0 when the reference works
// amount is 0).
double QuotaSicurezzaRaggruppata(double sicurezzaRaggruppata, double lordo, double lavoriRiferimento);
// Line 3 of statement numero of the folder; false (oneri left empty) when that bill is missing.
bool SicurezzaMdoSAL(const QString& cartella, int numero, OneriSal& oneri);

// Header line 4 of the reference bill with its works amount replaced by the contract amount
// less the safety amount: "" without a "-"; unchanged under a unit-price offer when the bill is
// a project (its name begins with "p").
QString CaricaImportoSicurezza(const QString& riga4, const QString& nomeRiferimento, TipoGara gara,
                               double importoContratto);
// The same over the files: the reference bill is riferimento, else progetto; "" when it is
// not in the folder.
QString CaricaImportoSicurezza(const QString& cartella, const QString& riferimento, const QString& progetto,
                               TipoGara gara, double importoContratto);

// The first lines of a bill (at most quante), read without the rest of the file; false when
// it cannot be read.
bool PrimeRigheComputo(const QString& percorso, int quante, QStringList& righe);
// The header lines 1 to 5 of a bill as the worksheet adjusts them (elements 1 to 5 of testata);
// false when the bill cannot be read.
bool TestataComputoAdattata(const QString& percorso, QStringList& testata);
