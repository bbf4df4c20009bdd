#pragma once
// The lookups through which every window reaches the price archives: the start-up scan of
// the installed tariffs, the archive file and header line of an article code, the fetch of
// an article, its incidences and the user's side files, and the conversion of a tariff
// price into the work's price. They work on the current price-list context of the program
// state (TariffaCorrente, ArticoloCorrente, PercorsoTariffa, IncidenzeArticolo) and on the
// tariff table of the current slot. What the user must be told comes back in a
// Messaggi list, in order; the caller shows it (ComandiPrezzi.h) and sets the cursor.

#include "prices/archivi/ArchivioPrezzi.h"
#include "core/Messaggi.h"
#include "core/StatoProgramma.h"

#include <QString>

// Archive names other than a tariff folder.
namespace Archivi {
inline const QString PrezziInterni = QStringLiteral("Prezzi Interni");
inline const QString CorpiDopera = QStringLiteral("CorpiDopera");
inline const QString NpDaTariffe = QStringLiteral("NP da Tariffe");
inline const QString Analisi = QStringLiteral("A");
inline const QString PerAnalisi = QStringLiteral("#perAnalisi");
} // namespace Archivi

inline constexpr double LirePerEuro = 1936.27;

// The folder "Prezzari" of the program folder, and a tariff folder in it ("" for a name
// that is not a plain folder name).
QString CartellaPrezzari();
QString CartellaTariffa(const QString& tariffa);

// Fills ListaTariffeInstallate and ListaUnitaMisura from the folder "Prezzari"; messaggi
// receives the warning for each tariff left out. With no folder or no tariff messaggi ends
// with why the program cannot go on and the result is false: the caller must end it.
bool CaricaPrezzari(Messaggi& messaggi);

// Sets PercorsoTariffa for TariffaCorrente and ArticoloCorrente.
void PercorsoPrezzario(Messaggi& messaggi);
// The "0_Indice" that applies to the tariff (empty = TariffaCorrente): modo 0 the index of
// the chapter holding the code (ArticoloCorrente when codice is empty), modo -1 the folder
// of the chapter last used, with a final "/". "" when the tariff has no index. With
// MemorizzaCapitolo on, a chapter that could not be recorded is said in messaggi.
QString PercorsoIndiceTariffa(const QString& tariffa, int modo, Messaggi& messaggi, const QString& codice = QString());
// The group file name (token, or group and sub-group tokens) that holds the code (empty =
// ArticoloCorrente); the group is left as it was when the tariff has no index.
void CercaGruppoCodice(const QString& tariffa, QString& gruppo, Messaggi& messaggi, const QString& codice = QString());
// Whether the code falls into the sub-group ("E01^200": the code's rest after "E01", digits
// and capitals only, cut to the key's length, not greater than "200").
bool VerificaSottogruppo(const QString& gruppoSottogruppo, const QString& codice);

// Fetches ArticoloCorrente from its archive. An empty unit afterwards means not found; an
// archive that cannot be read (said once, until the archives are forgotten) and an empty
// code are said in messaggi. A few recent archives are kept and read again when their file
// changes; a unit argument of code 1 alone only forgets them (so the next fetch reads each
// file as it now is).
void PrelevaArticolo(QString& unita, QString& prezzo, QString& prezzoContratto, QString& testoEsteso,
                     QString& testoRidotto, Messaggi& messaggi);
// Sets IncidenzeArticolo from the text that follows an article's header line.
void LeggeIncidenzeArticolo(const QString& testo);
// Reads (modo other than -1) or writes (-1) the code's entry in the side file of
// TariffaCorrente: file 1 "0_Incidenze" (value labour "/" safety), else "0_Ridotti". For a
// tariff with official incidences, file 1 is not used: a write sets IncidenzeArticolo to the
// incidence line of the value. False, with the reason in messaggi, when a write failed.
bool GestisceRidottiIncidenze(QString& valore, const QString& codice, int modo, int file, Messaggi& messaggi);

// Increment and currency factors of TariffaCorrente for the current slot; azzera forgets
// the factor and incidence-mark caches. The currency factor is 0 when there is nothing to
// convert.
void FattoreValuta(double& incremento, bool azzera, double& fattoreValuta);
// The tariff price turned into the work's price; flag -1 applies the tariff's increment.
void AdeguaPrezzoTariffa(QString& prezzo, int flag);
// The same on a number: the value the adjusted text reads back as (ValNumero), without texts.
double AdeguaValoreTariffa(double valore, int flag);
// What turns a price of TariffaCorrente into the work's price for one flag: the tariff's
// increment (flag -1 only), the currency factor (0: nothing to convert), the work's amount
// decimals and the price formula. Found once, it adjusts many prices of the same tariff.
struct AdeguamentoTariffa {
    double incremento = 1;
    double fattore = 0;
    int decimali = 0;
    int formula = 0;
    // The same value as AdeguaValoreTariffa for the tariff and flag it was found for.
    double Adegua(double valore) const;
};
AdeguamentoTariffa AdeguamentoTariffaCorrente(int flag);
// An amount shown in the other currency (target valuta), for the unit and archive given.
void ConvertePrezzoValuta(const QString& unita, const QString& valuta, QString& importo);
// The currency of the archive TariffaCorrente (left as it was for an unknown tariff).
void ValutaPrezzario(QString& valuta);
// True when TariffaCorrente carries official incidences; azzera forgets the cache.
bool TariffaConIncidenze(bool azzera);

// Forgets every cache and the lists the scan fills (a new run); part of AzzeraStatoProgramma.
void AzzeraStatoPrezzi();
