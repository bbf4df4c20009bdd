/*
 * Holds the Italian wording shown to the user about loading and saving a bill and its price file,
 * as constants that callers fill in through QString::arg. Where a text has placeholders, %1 is the
 * bill and %2 the detail, such as a line, a list of lines or a reason. Several kinds of damage
 * have a singular and a plural text, shaped for the two-text Aggiunge of RaccoltaDanni, which
 * picks one by the number of lines found. Being inline, each constant is one object for the whole
 * program, however many sources include it.
 */
#pragma once
// The texts the bill files show the user, in one place.

#include <QString>

namespace MessaggiComputo {

inline const QString CorpiIgnorati =
    QStringLiteral("Il Capitolo per la contabilità dei Corpi d'Opera è stato ignorato.");
// Names the F4 key, the yellow button and the procedure as the user sees them, so it has to change
// along with them.
inline const QString CorpiCopiatoDaSal = QStringLiteral(
    "Si ricorda che per contabilizzare i Corpi D'Opera occorre caricare il capitolo speciale attivando la procedura "
    "\"Gestione Capitoli\" con il Tasto funzione F4 o facendo clic sul pulsante giallo in testa alla lista dei "
    "Capitoli a destra del Foglio di Lavoro.");
inline const QString OneriIgnorati =
    QStringLiteral("Il Capitolo per il computo degli Oneri della Sicurezza è stato ignorato.");

// Announces that later saves will be ignored, so it holds only if the code showing it also blocks
// them.
inline const QString PrezziDanneggiato = QStringLiteral(
    "Il file Prezzi del computo che si vuole aprire risulta danneggiato. Per recuperarlo contattare il fornitore.\r\n"
    "Si fa presente che, per non danneggiarlo ulteriormente, ogni operazione di salvataggio sarà ignorata.");
// Tells the user the program is about to stop, unlike the damage text above, after which work goes
// on without saving.
inline const QString PrezziAlterato =
    QStringLiteral("Il file \".Prz\" del computo che si vuole aprire risulta alterato. Il Programma verrà interrotto. "
                   "Se necessario contattare il fornitore.");
// Refers back to a warning already given ("come già annotato"), so it makes sense only after
// PrezziDanneggiato has been shown.
inline const QString SalvataggioRifiutato = QStringLiteral(
    "Poichè il file prezzi, come già annotato, risulta danneggiato, questo computo non può essere salvato per non "
    "danneggiarlo ulteriormente.");

// A question: the buttons shown with it must answer whether to save.
inline const QString ComputoModificato =
    QStringLiteral("Il Computo  « %1 »  è stato modificato.\r\nSalvare le modifiche apportate ?");

// Damage found while reading a bill file: the file is named, the bill stays as it was on disk.
inline const QString FileIncompleto = QStringLiteral(
    "Il file del computo «%1» risulta incompleto: manca il rigo di chiusura. Sono stati caricati i dati presenti.");
// Has no line number and no plural. The one-text Aggiunge of RaccoltaDanni gives messages back
// unchanged, so %1 must be filled in before a text like this is passed there.
inline const QString TestataIncompleta =
    QStringLiteral("Il file del computo «%1» risulta incompleto: mancano righi dell'intestazione.");
// Here %2 comes before %1 in the sentence; arg goes by number, not by position, so the file is
// still the first argument.
inline const QString CelleInEccesso = QStringLiteral("Il rigo %2 del file del computo «%1» contiene più di otto celle: "
                                                     "le celle in eccesso non possono essere caricate.");
inline const QString CelleInEccessoRighi = QStringLiteral(
    "I righi %2 del file del computo «%1» contengono più di otto celle: le celle in eccesso non possono essere "
    "caricate.");
inline const QString CaratteriNonValidi =
    QStringLiteral("Il rigo %2 del file del computo «%1» contiene caratteri non validi.");
// Must keep the same placeholders as its singular, since both are filled with the file first and
// the lines second.
inline const QString CaratteriNonValidiRighi =
    QStringLiteral("I righi %2 del file del computo «%1» contengono caratteri non validi.");
inline const QString RighiFuoriCapitolo =
    QStringLiteral("Il file del computo «%1» contiene righi prima del primo capitolo: non possono essere caricati.");
// Points to the menu path for saving under another name, the way out it offers the user, so the
// path must match the real menu.
inline const QString NonSovrascrive = QStringLiteral(
    "Il file del computo «%1» era danneggiato quando è stato aperto e non viene sovrascritto, per non perderne i "
    "dati.\r\nSalvare il computo con altro nome (menù File -> Salva come).");
// Here %2 is a row of the price table, not a line of the bill file.
inline const QString PrezziNonValidi = QStringLiteral(
    "Il file prezzi del computo «%1» non può essere salvato: l'articolo al rigo %2 della tabella non è numerato. "
    "Il file esistente non è stato modificato.");
// A companion from another save than its bill: its items do not point at their code rows.
inline const QString PrezziNonCorrispondenti = QStringLiteral(
    "Il file prezzi del computo «%1» non corrisponde al computo: l'articolo n. %2 non indica il rigo del proprio "
    "codice. I due file sembrano provenire da salvataggi diversi: i righi del computo sono stati lasciati come sono "
    "e il computo non verrà salvato sopra i suoi file. Se necessario riaprire la copia di recupero.");
// Differs from the singular only in number; %2 lists article numbers, so a change of wording has
// to be made in both.
inline const QString PrezziNonCorrispondentiRighi = QStringLiteral(
    "Il file prezzi del computo «%1» non corrisponde al computo: gli articoli n. %2 non indicano il rigo del proprio "
    "codice. I due file sembrano provenire da salvataggi diversi: i righi del computo sono stati lasciati come sono "
    "e il computo non verrà salvato sopra i suoi file. Se necessario riaprire la copia di recupero.");
// Saving leaves out what would make the file read back as damaged.
inline const QString CaratteriTolti = QStringLiteral(
    "Dal computo «%1» sono stati tolti caratteri non validi (caratteri di controllo), che ne avrebbero impedito la "
    "rilettura: %2.");

// The reason in %2 stands on a line of its own between two line breaks, so it should be a complete
// sentence.
inline const QString SalvataggioFallito = QStringLiteral("Il computo «%1» non è stato salvato.\r\n%2\r\nLe modifiche "
                                                         "restano in memoria: riprovare o salvare con altro nome.");

// Takes no arguments. The name "SenzaCodice" is quoted twice and must match the one given to the
// renamed articles.
inline const QString ArticoliNonInArchivio = QStringLiteral(
    "Il Computo contiene articoli non presenti in archivio:\r\n"
    "Questi articoli sono stati rinominati come \"SenzaCodice\". Leggerne il testo per avere informazioni sui loro "
    "dati di origine. \r\n"
    "Prima di salvare il computo così modificato si consiglia di controllare l'archivio dei prezzi, per verificare "
    "se appartengono a Tariffe non installate o a prezzi Interni eliminati.\r\n"
    "\r\n"
    "N.B.: Per leggere e/o editare un articolo \"SenzaCodice\" fare doppio click sul suo \"RigoCodice\".");

} // namespace MessaggiComputo
