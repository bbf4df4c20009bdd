#pragma once
// Whether a worksheet command may run with the cursor where it is: the bill must be
// changeable and the row suitable. The window shows the message and stops when refused.

#include <QString>

class DatiFoglio;
class TabellaVoci;

// Requests of AttivaComandi: -1 edit a comment paragraph, 1 insert a symbol, 2 a quantity
// taken from another article, 3 averages, 4 a rebar weight.
enum class AzionePosizione {
    Nessuna,
    ScendeUnRigo,  // the cursor moves one row down first (a percentage-reference row)
    ApreRigoSotto, // a new row is opened below the code row first, as Enter does
};

struct EsitoPosizione {
    bool consentito = true;
    QString messaggio; // the refusal
    AzionePosizione azione = AzionePosizione::Nessuna;
};

// What the checks need besides the rows at the cursor (foglio.CapitoloAttivo, RgAttivo).
struct StatoPosizione {
    bool solaLettura = false;      // the shown bill is read-only
    bool capitoloCorpiSal = false; // a statement's lump-sum accounting chapter is shown
    QString tariffaCorrente;       // the price list of the current article ("" without code)
};

EsitoPosizione AttivaComandi(int r, const DatiFoglio& foglio, const TabellaVoci& voci, const StatoPosizione& stato);
// flag non-zero: only the checks of the bill and chapter; 0 also those of the article.
EsitoPosizione ControllaOperazione(int flag, const DatiFoglio& foglio, const StatoPosizione& stato);

namespace MessaggiPosizione {
inline const QString SolaLettura = QStringLiteral("Impossibile apportare modifiche ad un Computo in Solo Lettura.");
inline const QString SolaLetturaOperazione =
    QStringLiteral("Non è consentito apportare modifiche in un Computo in Solo Lettura.");
inline const QString CapitoloCorpi = QStringLiteral(
    "In un Capitolo dedicato alla contabilità dei Corpi d'Opera l'operazine richiesta non è disponibile.");
inline const QString SimboliSoloCommenti = QStringLiteral("L'inserimento di simboli è consentito solo nei commenti.");
inline const QString SoloCommenti = QStringLiteral("Operazione consentita solo nei commenti.");
inline const QString ACorpo = QStringLiteral("Impossibile associare dati numerici ad un articolo \"A Corpo\".");
inline const QString Paragrafo = QStringLiteral(
    "Impossibile effettuare l'operazione richiesta nel corpo di un paragrafo. Se necessario occorre prima separarlo "
    "con il tasto \"Invio\" e poi ripetere la richiesta.");
inline const QString PrimiRighi = QStringLiteral(
    "Impossibile eseguire l'operazione richiesta nei primi righi di un Captiolo non associati ad un articolo.");
inline const QString Posizione =
    QStringLiteral("Il corsore non è in una posizione valida per eseguire l'operazione richiesta.\r"
                   "Per renderla possibile esso deve trovarsi:\r"
                   "- Su un qualsiasi rigo di commento o sul primo rigo di un paragrafo.\r"
                   "- Su un rigo codice\r"
                   "- Sul primo rigo di un blocco medie");
inline const QString SenzaCodice = QStringLiteral("Operazione non consentita per un Articolo Senza Codice");
inline const QString SuArticolo =
    QStringLiteral("Occorre posizionare il cursore sull'articolo che si vuole sostituire");
} // namespace MessaggiPosizione
