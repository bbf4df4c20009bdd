#pragma once
// The import of a PWE or XPWE file into a project bill of a work, without windows: the tariffs
// to search, the bills it may become, the general data, the reading and the run. The window
// frmImporta asks the user and calls these; the run writes nothing until it has everything,
// and then the bill, its companion, the internal prices and the general data change as one.

#include "core/FileAtomico.h"
#include "core/Messaggi.h"
#include "exchange/FormatoPWE.h"
#include "exchange/ImportaVoce.h"
#include "exchange/PrezziInterniImportati.h"

#include <QList>
#include <QString>
#include <functional>

// The installed tariffs as the import offers them: the program's tariff
// list with each code scheme; a user tariff ("§…") has the scheme of the user tariffs.
QList<TariffaRicerca> CaricaTariffeImporta();
inline const QString SchemaTariffaUtente = QStringLiteral("A |00s|000");

// The bills an import may write (ListaDestinazioni).
enum class StatoDestinazione { InUso, Esistente, Vuoto, Nuovo };
QString TestoStato(StatoDestinazione stato);
struct DestinazioneImporta {
    QString nome;
    StatoDestinazione stato = StatoDestinazione::Nuovo;
    QString note; // the bill's annotation
    bool segnata = false;
};
// One row per project bill of the work, then the new bill (none when 99 are taken). A bill
// open in any window is in use.
QList<DestinazioneImporta> ListaDestinazioni(const QString& cartellaLavoro);
// The number of the new project bill after the project numbers of the work (in list order).
int NumeroNuovoProgetto(const QList<int>& numeri);

// The general data a work keeps of its authority and works, from its "0_dgl".
struct GeneralitaImporta {
    QString ente, altriDati, oggetto;
};
// False, with the message, when the file exists but is damaged (it is then never rewritten).
bool LeggeGeneralitaLavoro(const QString& cartellaLavoro, GeneralitaImporta& dati, QString* errore = nullptr);
// The work's "0_dgl" with these three texts, as a file of a set (the rest of the file kept).
bool FileGeneralitaLavoro(const QString& cartellaLavoro, const GeneralitaImporta& dati, FileInsieme& file,
                          QString* errore = nullptr);

// Whether the file is read as XPWE (by its name, letters in any case).
bool FileXPWE(const QString& percorso);

enum class EsitoLetturaImporta { Letto, Annullato, Rifiutato };
// Reads a PWE or XPWE file into the lists of a PWE file; messaggio says why it was refused.
EsitoLetturaImporta LeggeFileImporta(const QString& percorso, bool soloGenerali, ListePWE& liste, QString& messaggio,
                                     const std::function<bool()>& annullato = {});

// What the user chose in the internal-price window.
struct SceltaInterni {
    bool annullato = false;     // the whole import is cancelled
    bool salvaScartati = false; // the articles set aside go to "0_In2"
};

struct RichiestaImportazione {
    QString file;
    QString cartellaLavoro;
    QString nomeComputo; // "Progetto" and two digits
    QList<TariffaRicerca> tariffe;
    bool lire = false;
    // The work takes the general data of the file.
    bool generalitaDalFile = false;
    GeneralitaImporta generalita;
    // Asked while the file is read: true stops the run.
    std::function<bool()> annullato;
    // The file is read: from here the run cannot be cancelled.
    std::function<void()> letturaFinita;
    // The internal-price window, shown when the import brings internal prices (empty: accepted).
    std::function<SceltaInterni(const UnioneInterni& unione)> scegliInterni;
    // The fetch of an article (empty: the price lists of the program).
    PrelievoArticolo preleva;
};

struct EsitoImportazione {
    enum class Stato { Importato, Annullato, Rifiutato };
    Stato stato = Stato::Rifiutato;
    Messaggi messaggi; // why it was refused, or what the user should know
    QString numero;    // the last two characters of the bill's name
};

EsitoImportazione EseguiImportazione(const RichiestaImportazione& richiesta);
