#pragma once
// Articles of any archive copied into an archive of the user (internal prices, a user tariff,
// an analysis archive): the list of the copied articles as the price-list window collects it,
// the rules that leave an article out, and the blocks appended to the target, renumbered in
// its numbering. Plain data and texts (CR LF), no widgets.

#include "prices/archivi/NumerazioneArchivio.h"

#include <QList>
#include <QString>
#include <functional>

// One copied article. The third cell keeps the source archive, 30 blanks, then CR LF and the
// article's body with every tab as code 19, so that a row joined by tabs stays one row.
struct RigaCopiata {
    QString codice;        // the code in its source archive
    QString unitaPrezzo;   // unit "¨" price
    QString sorgenteTesto; // source + 30 blanks + CR LF + body

    // The source archive: the text before the first run of 30 blanks.
    QString Sorgente() const;
    // The body after that run, trimmed of blanks, tabs as stored (code 19).
    QString Corpo() const;
};

class ListaArticoliCopiati {
public:
    const QList<RigaCopiata>& Righe() const { return righe_; }
    bool Vuota() const { return righe_.isEmpty(); }
    int Selezionata() const { return selezionata_; }
    void Seleziona(int riga);
    void Svuota();
    // Appended as the last row, which becomes the selected one.
    void Aggiunge(const RigaCopiata& riga);
    bool Elimina(int riga);
    // The row one place up (su) or down, selected; false at the first (up) or last (down) row.
    bool Sposta(int riga, bool su);

private:
    QList<RigaCopiata> righe_;
    int selezionata_ = -1;
};

// The price of a header as it is copied: after "=" when the header shows an increment (a
// display amount, read with CompattaLire: "1.375,50" gives "1375.50"), else as written and
// before "/" when it holds a project/contract pair.
QString PrezzoCopiato(const QString& prezzo);

// The long text of an article found above the one being copied, by code; "" when none.
using TestoArticoloSopra = std::function<QString(const QString& codice)>;

// The row of the article of header intestazione whose text after the header line is corpo,
// copied from the archive sorgente. False, with the reason in messaggio, for an article that
// cannot be copied (no unit, unit "%", the example article). The reference " ...(come all'art.
// X)" on the body's first line is expanded with X's long text (testoSopra) unless the source
// is internal prices or a user tariff.
bool CopiaArticolo(const QString& intestazione, const QString& corpo, const QString& sorgente,
                   const TestoArticoloSopra& testoSopra, RigaCopiata& riga, QString& messaggio);

// The numbering the copied articles continue: the target's last code, raised to the largest
// value among the codes sharing its prefix, so that a new code never repeats one; value 0
// when the target holds only its example article.
NumerazioneArchivio NumerazioneDestinazione(const QStringList& codici, bool soloEsempio);

// The blocks to append, in list order: "Art. " + the next code + " " + unit "¨" price (and
// "/" price again for internal prices), the origin line (source + ", Art. " + code) unless
// origine is false or the source is internal prices, then the body with its tabs back.
// Blocks joined by CR LF.
QString ComponeArticoliCopiati(const ListaArticoliCopiati& lista, NumerazioneArchivio numerazione, bool prezziInterni,
                               bool origine);

// The target's text with the blocks appended: when it holds only its example article the
// blocks replace it.
QString TestoConArticoliCopiati(QString testo, const QString& blocchi, bool soloEsempio);

// The archive text holds just the example article.
bool SoloArticoloEsempio(const QStringList& intestazioni);

namespace MessaggiCopia {
inline const QString SenzaUnita = QStringLiteral("Gli articoli senza Unità di Misura non sono utilizzabili.");
inline const QString Percentuale =
    QStringLiteral("Impossibile copiare nll'archivio dei \"Prezzi Interni\" articoli con Unità di Misura in %.");
inline const QString Esempio = QStringLiteral("Articolo non utilizzabile.");
inline const QString NonConsentita = QStringLiteral("Procedura non consentita in questo contesto.\r\n\r\n");
inline const QString SecondoArchivio = QStringLiteral(
    "Procedura non consentita in questo contesto.\r\n\r\nQuesti articoli possono solamente essere copiati "
    "nell'Archivio Principale dei Prezzi Interni o in una eventuale Tariffa Utente.");
QString ArchivioNonUtente();
inline const QString Titolo = QStringLiteral(" COPIA ARTICOLI DA QUALSIASI ALTRO ARCHIVIO ");
inline const QString Elimina =
    QStringLiteral("Sicuro di volere eliminare dalla lista degli articoli da copiare quello selezionato?");
inline const QString NessunArticolo = QStringLiteral("Nessun articolo aggiunto");
inline const QString Salvare = QStringLiteral("I Prezzi Interni, dopo l'operazione di copiatura, devono essere "
                                              "necessariamente salvati.\r\n\r\nProcedere e Salvare ?");
inline const QString Anteprima =
    QStringLiteral("Gli Articoli sono già identificati con il codice che sarà loro assegnato in caso di accettazione.");
inline const QString GestioneAnalisi = QStringLiteral(
    "In questo contesto l'Archivio Analisi può essere aperto solamente per copiarne gli Articoli nei \"Prezzi "
    "Interni\" o nelle \"Tariffe Utenti\", utilizzando, all'uopo, la procedura \"Copia Articoli da Altri\" "
    "(pulsante verde in alto).\r\n\r\nPer le modifiche, invece, occorre attivare, dalla Pagina di Avvio o dal "
    "Foglio di Lavoro, la procedura \"Gestione Archivi Analisi Prezzi e Analisi\" del menù \"Procedure "
    "Collegate\".");
inline const QString Doppioclic = QStringLiteral("Doppio Clic nella griglia per aprire tariffa e articolo selezionati");
inline const QString Origine = QStringLiteral("Riporta Tariffa e Codice d'origine");
QString CartellaMancante(const QString& cartella);
// The instruction text of the panel for the kind of target.
QString Istruzioni(bool tariffaUtente, bool analisi);
} // namespace MessaggiCopia
