/*
 * Holds the Italian texts shown while a bill is imported, exported or recovered from a printed
 * document, in one group for each of these tasks. They are constants without logic: the caller
 * fills the numbered markers and decides whether a text is an error, a notice or a question.
 * QString::arg replaces the lowest marker still present, so values are passed in the order of the
 * numbers, not of their place in the sentence. Being inline, each constant is one object shared by
 * the sources that include it.
 */
#pragma once
// The texts of the PWE and XPWE import.

#include <QString>

namespace TestiScambio {
inline const QString NonPWE = QStringLiteral("IL FILE SELEZIONATTO NON E' UN FORMATO \"PWE\".");
inline const QString NonXPWE = QStringLiteral("IL FILE SELEZIONATTO NON E' UN FORMATO \"XPWE\".");
inline const QString SelezionareFile = QStringLiteral("SELEZIONARE FILE \"PWE\".");

// Files that cannot be read (%1 the file).
inline const QString NonLeggibile = QStringLiteral("Impossibile leggere il file \"%1\":\n%2");
inline const QString NonXml = QStringLiteral("Il file \"%1\" non è un file XML valido: %2 (riga %3, colonna %4).");
// Kept apart from NonXml because here the text simply stops too early; only a line is given, in
// %2.
inline const QString Troncato =
    QStringLiteral("Il file \"%1\" è incompleto: il testo finisce prima della chiusura dei suoi elementi (riga %2).");
inline const QString CodificaIgnota =
    QStringLiteral("Il file \"%1\" dichiara una codifica dei caratteri sconosciuta: \"%2\".");
// Differs from CodificaIgnota: the declared encoding is known, but the bytes do not fit it. %2 is
// that encoding and %3 the line.
inline const QString CodificaErrata =
    QStringLiteral("Il file \"%1\" contiene caratteri non scritti nella codifica che dichiara (%2), alla riga %3.");
// For a file that has prices but no bill items; NessunaVoce makes no mention of a price list.
inline const QString SoloListino = QStringLiteral(
    "Il file \"%1\" contiene soltanto un elenco prezzi, senza voci di computo: non c'è nessun computo da importare.");
inline const QString Contabilita = QStringLiteral(
    "Il file \"%1\" contiene la contabilità di un lavoro: si possono importare soltanto i computi metrici.");
// %2 is the element and stands without quotes, while %3 is the rejected identifier, quoted so that
// an empty one still shows.
inline const QString IdNonValido =
    QStringLiteral("Nel file \"%1\" l'elemento %2 ha un identificativo (ID) non valido: \"%3\".");
inline const QString FlagsNonValido =
    QStringLiteral("Nel file \"%1\" la voce di computo n. %2 ha un valore di Flags non valido: \"%3\".");
inline const QString ArticoloMancante = QStringLiteral(
    "Nel file \"%1\" la voce di computo n. %2 rimanda all'articolo di elenco prezzi %3, che il file non contiene.");
// %3 and %4 form a pair, the name of the reference and its value, printed as "(name = 7)" for a
// value of 7.
inline const QString CategoriaMancante = QStringLiteral(
    "Nel file \"%1\" la voce di computo n. %2 rimanda a una categoria (%3 = %4) che il file non contiene.");
inline const QString CapitoloNonValido = QStringLiteral(
    "Nel file \"%1\" la voce di computo n. %2 (codice \"%3\") ha un numero di capitolo non valido: \"%4\".");
// The order differs from the neighbouring texts: %2 is the measurement and the item number moves
// to %3, with the code in %4. %5 is the part that does not compute, the kind of text RighiMisura
// returns in errato.
inline const QString EspressioneErrata = QStringLiteral(
    "Nel file \"%1\" la misura \"%2\" della voce di computo n. %3 (codice \"%4\") contiene un valore che non si "
    "può calcolare: \"%5\".");
// Also the message of ComponeComputoImportato, which passes the bare file name without its folder.
inline const QString NessunaVoce =
    QStringLiteral("Il file \"%1\" non contiene voci di computo: non c'è nessun computo da importare.");
} // namespace TestiScambio

// The import window.
namespace TestiImporta {
inline const QString Titolo = QStringLiteral("Importa File PWE");
// Title for the recovery from an RTF document, as against Titolo for a PWE file;
// ImportaRicostruzione is the matching command text.
inline const QString TitoloRicostruzione =
    QStringLiteral("Importa dati da File RTF di Velmiran salvati in formato PWE");
inline const QString ListaFile = QStringLiteral("Lista FilesPWE della Cartella Selezionata");
inline const QString TariffeInstallate = QStringLiteral("Lista delle Tariffe Installate");
inline const QString TariffeRicerca = QStringLiteral(
    "Lista delle Tariffe presumibilmente Utilizzate dal Computo d'origine e nelle quali effettuare la ricerca");
// Names the arrows "F2" and "F3", so relabelling those controls means changing this text too.
inline const QString Frecce = QStringLiteral(
    "Utilizzare la Freccia \"F2\" per spostare le Tariffe selezionate tra quelle installate nella Lista delle Tariffe "
    "presumibilmente utilizzate, e la Freccia \"F3\" per l'operazione contraria.");
inline const QString Lentezza = QStringLiteral(
    "Si avverte che per file di grossa dimensione l'operazione di Import è tanto più lenta quanto più tariffe sono "
    "selezionate. Si consiglia di selezionare le tariffe interessate a partire dalle più probabili.");
inline const QString Moneta = QStringLiteral("Moneta utilizzata nel computo da importare");
inline const QString Importa = QStringLiteral("Importa il Pwe Selezionato");
inline const QString ImportaRicostruzione = QStringLiteral("Importa\ndal File RTF");
inline const QString SoloProgetto =
    QStringLiteral("N.B.: Il Computo può essere importato solo come Progetto. Se si tratta di SAL o Variante occorre "
                   "agire dal Form di "
                   "Apertura Computi copiandone il contenuto nel \"Nuovo Sal\" o nella \"Nuova Variante\".");
inline const QString Ente = QStringLiteral("ENTE Appaltante");
inline const QString AltriDati = QStringLiteral("Altri dati relativi all'Ente Appaltante");
inline const QString Lavori = QStringLiteral("LAVORI");
inline const QString GeneralitaFile = QStringLiteral("Generalità lette nel File PWE");
inline const QString GeneralitaArchivio = QStringLiteral("Generalità già in Archivio");
// Ends with a colon because the name of the work is to be read after it.
inline const QString Spiegazione = QStringLiteral(
    "Al File importato sarà assegnato il nume del Computo che nella griglia risulta contrassegnato con la \"X\". Fare "
    "clic su uno di quelli disponibili per cambiare la selezione.\nIl Lavoro cui appartengono i sotto elencati computi "
    "è:");
inline const QString SalvaCome = QStringLiteral("Salva come:");
inline const QString Notazioni = QStringLiteral("Notazioni assegnate dall'utente");
// A question rather than a refusal: importing without a price list is allowed, and the articles
// found then go to the internal prices.
inline const QString NessunaTariffa = QStringLiteral(
    "Attenzione! Nessuna Tariffa selezionata: Si fa presente che con questa scelta tutti gli articoli rilevati saranno "
    "posti nell'archivio dei Prezzi_Interni\n\nProcedere comunque ??");
inline const QString CodiceNonDefinito = QStringLiteral(
    "Codice non definito.\nLo schema dei codici di questa tariffa non è noto al programma: per utilizzarla "
    "nell'importazione rivolgersi all'assistenza del programma.");
inline const QString InUso = QStringLiteral("Impossibile salvare con il nome del Computo in Uso");
inline const QString Sovrapporre = QStringLiteral("Sicuro di voler sovrapporrre il Computo Selezionato ?");
// Invites a click to cancel, so it may stay on view only while cancelling still works; from then
// on QuasiUltimata takes its place.
inline const QString Attesa = QStringLiteral(
    "ELABORAZIONE in CORSO\n\n\nSi prega di attendere pazientemente perchè, se il file è molto grande, l'operazione "
    "potrebbe richiedere alcuni minuti\n\n\n\nCLIC QUI per ANNULLARE");
inline const QString QuasiUltimata =
    QStringLiteral("Elaborazione quasi ultimata\n\n\n\n\n\n\nORA NON E' PIU' POSSIBILE ANNULLARE");
inline const QString Interrompere = QStringLiteral("Sicuro di volere interrompere l'elaborazione in corso ?");
inline const QString TitoloRecupero = QStringLiteral("Procedura di recupero dati dal documento.RTF:");
// Opens with two line breaks so that it reads as a paragraph of its own after a preceding text.
inline const QString ScegliTariffeRecupero =
    QStringLiteral("\n\nSelezionare la/le tariffe interessate e fare clic sul comando \"Importa...\"");
} // namespace TestiImporta

// The export of a bill and the recovery of a bill from its bill document.
namespace TestiCreaPWE {
// Used when the chapter of the Corpi d'Opera is the only one and nothing is left to export. When
// there are others, CorpiIgnorati reports that this chapter was skipped.
inline const QString SoloCorpi = QStringLiteral(
    "Il Sal contiene solamente il capitolo per la contabilità dei Corpi d'Opera e non può essere esportato.");
inline const QString Salvato = QStringLiteral("Il File PWE è stato salvato con il Nome:\n%1\nnella Cartella del Lavoro "
                                              "corrente");
inline const QString CorpiIgnorati =
    QStringLiteral("\n\nN.B.: Il Capitolo per la contabilità dei Corpi d'Opera è stato ignorato.");
// A notice of lost content: rows before a chapter's first article have no place in the format. %1
// follows a plural, so it takes a list such as "1, 3".
inline const QString IntroduzioniIgnorate =
    QStringLiteral("Il formato PWE non prevede testi fuori dagli articoli: i righi che precedono il primo articolo dei "
                   "capitoli %1 non sono stati esportati.");
inline const QString NonScritto = QStringLiteral("Il File PWE \"%1\" non è stato scritto:\n%2");
// An article needs its total row with unit, quantity and unit price; %1 tells the user which
// article lacks it.
inline const QString SenzaSommano =
    QStringLiteral("L'articolo %1 non ha il proprio rigo \"Sommano\" con unità di misura, quantità e prezzo unitario, "
                   "che il file PWE richiede per ogni articolo.");
// A warning, not a failure: the file has been written, only without the general data, and %1 says
// why they could not be read.
inline const QString GeneraliIlleggibili = QStringLiteral(
    "I Dati Generali del lavoro non si possono leggere (%1): il File PWE è stato scritto senza di essi.");
inline const QString OperazioneAnnullata =
    QStringLiteral("Operazione annullata. Verificare che il file selezionato sia effettivamente un File RTF di computo "
                   "o di variante così come prodotto da Velmiran.");
inline const QString DocumentoIlleggibile = QStringLiteral("Il documento \"%1\" non si può leggere:\n%2");
inline const QString NonComputo = QStringLiteral(
    "Il documento \"%1\" non contiene voci di computo nella forma in cui Velmiran le stampa: non è un computo metrico "
    "o una perizia di variante.");
inline const QString Libretto =
    QStringLiteral("Il documento \"%1\" è un libretto delle misure: se ne possono ricavare soltanto computi metrici e "
                   "perizie di variante.");
// Separate from NonComputo because the document is of the right kind and only its unit prices are
// absent; printing it again with prices gives the user a way out.
inline const QString SenzaPrezzi = QStringLiteral(
    "Il documento \"%1\" è stato stampato \"Senza Prezzi\": le sue voci non hanno il prezzo unitario che il file PWE "
    "richiede.");
// ComandiPWE passes this note to the document choice and to the registered sample window, so a
// change appears in both.
inline const QString NotaScelta = QStringLiteral(
    "Nella Lista a sinistra sono elencati i Documenti esistenti che possono essere esportati.\r\n"
    "Si fa presente che sono disponibili solamente files RTF di Progetto o di Variante, con il nome così "
    "assegnato da Velmiran\r\n\r\n"
    "Se necessario rinominare, DA SISTEMA, il file che si ritiene sia utilizzabile con il nome "
    "originario.");
} // namespace TestiCreaPWE
