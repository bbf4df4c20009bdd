/*
 * Gathers what the file manager says to the user as shared constants, with functions for the texts
 * that are long, assembled or dependent on an argument. The inline constants can be included by
 * several source files and still be one object each. Texts containing %1, %2 or %3 are templates
 * that the caller must complete with arg(); the others are ready to show. Many messages state a
 * rule or promise a result, such as a bill left undeleted, so the code that shows them has to make
 * that true first.
 */
#pragma once
// The texts of the file manager of works and bills and of the favourites, in one place.

#include <QString>

namespace TestiGestioneFile {

// Captions of the window, which name its sub-mode.
inline const QString Normale = QStringLiteral("Apertura e Utilità Files");
// The sub-mode that picks a bill to take chapters from. AiutoCopiaDa, DidascaliaCopiaDa,
// CopiaDaVecchio and CopiaDaVuoto belong to it.
inline const QString CopiaDa = QStringLiteral("Copia da ...");
inline const QString CopiaFile = QStringLiteral("Copia File");
// The sub-mode that copies whole bills into a new work; GuidaCartella(true) and NotaCopiaComputi
// are worded for it.
inline const QString CopiaComputi = QStringLiteral("Copia Computi");

inline const QString NonComputo = QStringLiteral("Il file selezionato non è un computo");
inline const QString ComputoEliminato = QStringLiteral("Il computo selezionato è stato eliminato.");
// The suffix on the folder name is what the user is told to look for, so this text depends on the
// naming rule for works.
inline const QString SoloLavori =
    QStringLiteral("Operazione consentita solamente per Cartelle di Lavoro Velmiran (siglate \"_vlm\")");
inline const QString UnSoloFile = QStringLiteral("Deve essere selezionato un solo file.");
inline const QString SoloLettura =
    QStringLiteral("Impossibile Eseguire l'operazione richiesta per archivi registrati su dischi di Solo Lettura.");
// The remedy is to open the bill in active mode and save it; AnnotazioneVecchioFormato gives the
// same one for naming a bill.
inline const QString CopiaDaVecchio = QStringLiteral(
    "Il computo selezionato è stato creato da una precedente versione del Programma. Per poterlo caricare nel "
    "computo corrente è necessario aprirlo in modalità attiva e salvarlo.");
inline const QString CopiaDaVuoto = QStringLiteral("Il computo selezionato è vuoto.");
// Announces fallback values used for the list alone: "Progetto01" as reference and no reduction.
// The last words hold only if the general data file is not rewritten at that point.
inline const QString DatiGeneraliNellaLista = QStringLiteral(
    "L'elenco dei computi viene mostrato con il Progetto di Riferimento \"Progetto01\" e senza ribasso; il file "
    "resta com'è.");

// Works.
inline const QString NomeNonValido = QStringLiteral("Nome NON valido");
// The whole path counts, not just the last folder: "D:/Miei Lavori/Casa" is refused although
// "Casa" has no space.
inline const QString CartellaConSpazi = QStringLiteral(
    "La Cartella selezionata non è utilizzabile perchè il nome del percorso che la identifica cotnie \"SPAZI\" non "
    "supportati dal Programma.\nCambiare cartella oppure crearne una \"ex novo\".");
// No overwriting is offered: the user must delete the existing folder first or choose another
// name.
inline const QString LavoroEsistente = QStringLiteral(
    "Una Cartella con questo nome già esiste.\nSe la si vuole sostituire occorre prima eliminarla. Oppure cambiare "
    "nome");
// %1 is the folder; the quotation marks around it are already in the text.
inline const QString CreazioneNonRiuscita = QStringLiteral("Impossibile creare la cartella \"%1\".");
inline const QString NotaDestinazione =
    QStringLiteral("La scelta della Cartella di Destinazione va fatta Selezionando nella lista in alto a sinistra.");
// Shares its opening with NotaCopiaComputi; the difference is whether the new work starts empty or
// receives the selected bills.
inline const QString NotaNuovoLavoro = QStringLiteral(
    "Dopo avere scelto la Cartella di destinazione digitare sotto il nome da assegnare al Lavoro che si vuole creare.");
inline const QString NotaCopiaComputi =
    QStringLiteral("Dopo avere scelto la Cartella di destinazione digitare sotto il nome da assegnare al Lavoro in "
                   "cui copiare il/i computi selezionati.");
// Tells the user that the choice of currency is not binding, since it can be changed later from
// the worksheet.
inline const QString AiutoValuta = QStringLiteral(
    "Il programma è in grado di gestire gli elaborati sia in Euro che in Lire.\nLa scelta della moneta puù essere "
    "decisa sia ora, cioè all'atto della creazione di un Nuovo Lavoro, che nel corso della elaborazione dei dati, "
    "attivando la procedura \"IMPOSTAZIONE\" del comando \"STRUMENTI\" del Foglio di Lavoro.\nIl passaggio dall'una "
    "all'altra moneta è possibile in qualsiasi momento.");
// Shown instead of copying: a whole work is copied by the user in the system's file window. The
// advice for doing so is in RaccomandazioniExplorer().
inline const QString CopiaLavoro = QStringLiteral(
    "Per questa operazione si rinvia al Comando \"Explorer di Sistema\" che consente all'utente di operare "
    "direttamente da sistema.\n\nPer un uso corretto di questa opportunità si consiglia di leggere le note "
    "informative che possono essere visualizzate facendo clic sul pulsante \"?\".");
QString RaccomandazioniExplorer();

// Bills.
inline const QString NotaNuovoProgetto = QStringLiteral(
    "E' consentito selezionare computi anche di Lavori diversi da quello visualizzato, per cui questa opzione viene "
    "consigliata anche nei casi in cui si vuole importare un computo elaborato con altro computer e copiato su disco "
    "removibile (floppy, cd, penna ecc.)");
// By this text, SAL already paid are entered as fictitious and the real ones go on from there,
// numbered 2 to 99. With three already paid, 1 to 3 are fictitious and the new one is number 4.
inline const QString NotaNuovoSal = QStringLiteral(
    "Velmiran consente di elaborare contabiltà anche nei casi in cui siano già stati emessi Certificati di Pagamento "
    "redatti manualmente o con l'uso di altri programmi.\nA tal fine occorre attivare la procedura \"Gestione SAL\", "
    "che consente di creare come fittizi i SAL già liquidati e di iniziare direttamente dal Nuovo, con numerazione a "
    "partire da 2 fino a 99.");
// Complements NotaNuovoSal: the starting SAL can be moved again later, and the user supplies two
// numbers, that of the SAL and that of its first article.
inline const QString AiutoGestioneSal = QStringLiteral(
    "La procedura \"Gestione SAL\" consente di riprendere una contabilità a partire da un SA > 1\n\nConsente la "
    "massima elasticità nella scelta del SAL da cui partire e di ritornare alle imnpostazioni iniziali senza perdere "
    "niente di quanto l'utente ha già editato, sia con SAL impostati come Fittizi, sia con SAL impostati come "
    "Reali.\n\nE' possibile, inoltre, interrompere una contabilità e riprenderla dopo un numero imprecisato di SAL. "
    "L'utente dovrà solo inserire il numero del SAL da cui partire o ripartire, e il numero da assegnare al 1° "
    "articolo del SAL designato.");
inline const QString ClicSorgente =
    QStringLiteral("Facendo clic nella griglia con il tasto destro del mouse si attiva un memù a comparsa.");
// Warns that a fresh copy still shows the amounts of its source, which change only after the copy
// has been opened in active mode and saved.
inline const QString ImportiOrigine =
    QStringLiteral("N.B.: Fino a quando il Computo appena copiato non sarà aperto in modo attivo e salvato, gli "
                   "Importi visualizzati saranno sempre quelli del computo d'origine.");
// %1 is the bill and %2 the reason, on its own line. Pass both in one arg(a, b) call: with chained
// calls a name such as "A%1" would have its own "%1" replaced by the reason.
inline const QString CreazioneComputoNonRiuscita = QStringLiteral("Impossibile creare il computo \"%1\".\n%2");

// Deletion.
inline const QString RiferimentoNonEliminabile =
    QStringLiteral("Impossibile eliminare il \"Progetto di Riferimento\".");
// Distinct from ApertoNonEliminabile: that one concerns a bill open read-only and tells the user
// to close it first, while this one offers no way out.
inline const QString AttivoNonEliminabile = QStringLiteral("Impossibile eliminare il Computo Attivo.");
inline const QString ApertoNonEliminabile =
    QStringLiteral("Impossibile eliminare un Computo aperto in Solo Lettura. Occorre prima chiuderlo.");
// The SAL together form one bill, so removing one from the middle would leave a gap: with SAL 1 to
// 4, only number 4 can go.
inline const QString SalNonUltimo = QStringLiteral("Un SAL può essere eliminato SOLO SE ULTIMO.");
// A case that being last does not settle: with SAL 1 to 3 fictitious and 4 real, number 4 is the
// last and is still refused.
inline const QString SalRealeDopoFittizi =
    QStringLiteral("Impossibile eliminare un SAL Reale, ultimo di una serie di SAL Fittizi.\n\nUTILIZZARE LA PROCEDURA "
                   "\"GESTIONE_SAL\".");
// The three strings have the same type, so swapped folders would compile without a warning: first
// the bill, then its work folder, then the backup folder. With sal true the two folders do not
// appear in the result.
QString ConfermaEliminazione(const QString& percorso, const QString& cartellaLavoro, const QString& cartellaBackup,
                             bool sal);
// %1 is the backup folder. The closing words require the backup to come before the first removal,
// and its failure to stop the deletion.
inline const QString BackupNonRiuscito =
    QStringLiteral("Impossibile eseguire la copia di backup nella cartella \"%1\": il computo non è stato eliminato.");
// %1 takes the names of the files left behind, joined into one string. It suits only failures
// after a successful backup, as the bracketed words say.
inline const QString EliminazioneIncompleta =
    QStringLiteral("Non è stato possibile eliminare i seguenti files (la copia di backup è stata eseguita): %1");

// Annotation, date, net amounts.
inline const QString AnnotazioneSal = QStringLiteral(
    "Sarebbe perfettamente inutile assegnare un nome identificativo ad un SAL.\nLa cella riservata al nome è stata, "
    "invece, utilizzata per le seguenti informazioni:\n- Progetto o Variante di riferimento.\n- Progetto o Variante  "
    "di riferimento specifica per la contabilità dei Corpi d'Opera.\n- Somma liquidata.");
// Here saving alone is what lifts the limit: the file that came from PWE must first be opened and
// saved.
inline const QString AnnotazionePwe = QStringLiteral(
    "E' possibile modificare questa notazione solo dopo avere aperto e salvato il file importato da PWE.");
// The input dialog adds the limit of 40 characters itself.
inline const QString PromptAnnotazione =
    QStringLiteral("\n\nDigitare una qualsiasi annotazione per una più facile identificazione dei computi creati."
                   "\n\nSono consentiti al più 40 caratteri");
inline const QString AnnotazioneVecchioFormato = QStringLiteral(
    "Il computo selezionato è stato creato da una precedente versione del Programma. Per potergli assegnare un nome "
    "è necessario aprirlo in modalità attiva e salvarlo.");
// Refuses this change only; the text itself says that the SAL can still be edited by opening it in
// active mode, at the user's own risk.
inline const QString DataSalCertificato = QStringLiteral(
    "Impossibile apportare modifiche ad un SAL per il quale è stato già emesso il Certificato di Pagamento.\nSi fa "
    "tuttavia presente che il SAL può essere aperto anche in modalità attiva e, quidi, può essere modificato. Il "
    "tutto, però, sotto la propria diretta responsabilità e senza alcuna garanzia sulla attendibilità dei risultati "
    "finali.");
// A project bill ignores the contract reduction, as AiutoFinestra() explains, which is why it gets
// this message in place of net amounts.
inline const QString NettiProgetto = QStringLiteral("Il Computo selezionato è di Progetto");
// A reduction of zero is read as an offer by unit prices, not as a missing value.
inline const QString RibassoNullo =
    QStringLiteral("Ribasso nullo. Per Velmiran ciò significa che l'offerta è a \"Prezzi Unitari\".");
// %1 is the bill, %2 the net amount by measure and %3 the lump-sum one, to be passed as formatted
// text. The tabs bring the second amount roughly under the first.
inline const QString NettiComputo = QStringLiteral("Importi Netti di  %1\ta Misura \t = %2\n\n\t\t\ta Corpo \t = %3");

// Copy of bills into a new work.
inline const QString NomeCartellaCopia = QStringLiteral("Assegnare il nome alla Cartella di destinazione.");
inline const QString NessunComputo = QStringLiteral("Nessun Computo selezionato.");
inline const QString CartellaEsiste = QStringLiteral("La Cartella già esiste");
// %1 starts on a new line, so the details can run over several lines.
inline const QString CopiaNonRiuscita = QStringLiteral("La copia dei computi non è riuscita:\n%1");

// Guidance and help.
QString GuidaCartella(bool copiaComputi);
// Kept in the source file, so that editing this long text does not recompile the files that
// include the header.
QString AiutoFinestra();
inline const QString AiutoCopiaDa = QStringLiteral(
    "Caricare, con il doppio click o con il pulsante grande in basso, il computo dal quale si vuole copiare "
    "capitoli.\nIl computo può essere caricato anche da altre Cartelle=Lavori diversi da quello corrente.");
// The two leading line breaks push the caption down inside its control.
inline const QString DidascaliaCopiaDa =
    QStringLiteral("\n\nCLICK QUI per\nCaricare il Computo selezionato per prelevare i Capitoli che si vongliono "
                   "inserire nel computo corrente.");
// Meant to be read together with NotaRiferimento, which begins in lower case because it continues
// this sentence.
inline const QString EtichettaRiferimento = QStringLiteral("Fare CLICK Qui o in Prima Colonna");
inline const QString NotaRiferimento =
    QStringLiteral("per l'assegnazione del Progetto di Riferimento e/o delle Varianti di Riferimento per i SAL");
inline const QString NonDisponibile = QStringLiteral("Funzione non ancora disponibile in questa versione.");

// Favourites.
inline const QString PreferitoNonTrovato = QStringLiteral(
    "Il lavoro selezionato non è stato trovato nel percorso indicato.\nAttivare il menù \"Gestione Preferiti\" del "
    "pulsante \"Preferiti\" per aggiornare.");
inline const QString PreferitoSoloLavori =
    QStringLiteral("Operazione consentita solo per cartelle Velmiran, identificate con l'estensione \"_Vlm\".");
// PreferitoPresenteDialogo says the same for the dialog; a change of meaning should be made in
// both.
inline const QString PreferitoPresente = QStringLiteral("Il Lavoro selezionato è già nella lista dei Preferiti.");
inline const QString PreferitoPresenteDialogo =
    QStringLiteral("La Cartella Selezionata è già inserita tra i preferiti");

// The comparison panel and the exchange entries.
inline const QString Raffronto = QStringLiteral("Raffronto tra Computi");
// The condition covers the whole program, not just the two bills to compare: one open bill is
// enough to refuse.
inline const QString RaffrontoConComputiAperti =
    QStringLiteral("Operazione non consentita se uno o più computi sono in elaborazione.\nRipetere la richiesta dopo "
                   "aver riavviato il "
                   "Programma oppure dopo aver chiuso tutti i Computi aperti.");
inline const QString RaffrontoLavoriDiversi =
    QStringLiteral("Impossibile effettuare il Confronto tra Computi appartenenti a Lavori diversi.");
// Both yellow boxes described in AiutoRaffronto have to be filled.
inline const QString RaffrontoIncompleto =
    QStringLiteral("Input incompleto. Occorre Selezionare DUE COMPUTI per potere effettuare il confronto.");
inline const QString AiutoRaffronto = QStringLiteral(
    "La lista a sinistra ripete l'elenco dei computi del lavoro visualizzato. Selezionare e trascinare nelle caselle "
    "gialle per individuare i computi da raffrontare. N.B.: Le etichette Progetto e Variante possono essere "
    "personalizzate a mezzo delle caselle di testo bianche a destra delle freccette.");
// Export works on a bill that is open in the worksheet, which the file manager does not itself
// provide.
inline const QString EsportaDalFoglio =
    QStringLiteral("Queta Procedura è disponibile solo dal menù \"File\" del Foglio di Lavoro.");
inline const QString DidascaliaImportaRtf =
    QStringLiteral("Importa dati da File RTF di Velmiran salvati in formato PWE");

} // namespace TestiGestioneFile
