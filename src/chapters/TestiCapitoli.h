/*
 * Holds the wording of the chapter editor's messages as string constants shared by every source
 * that includes it, so a text is changed in one place. Some are complete, some carry numbered
 * markers for the caller to fill with arg(), and some are fragments joined to others, either here
 * or by the caller. Limits, marks and command names are written out inside the sentences: a change
 * to TabellaCapitoli::MassimoCapitoli or to the marker characters has to be repeated here by hand.
 * Fragments must stay above the texts that append them, because the joining happens while the
 * constants are initialised, in order of definition.
 */
#pragma once
// The texts of the chapter editor, of its structure checks and edits, and of the chapters taken
// from other bills.

#include <QString>

namespace MessaggiCapitoli {

// The same CR LF pair that the longer texts carry inside them. The legend of the marks uses a bare
// line feed instead, so splitting that one on Acapo would find nothing.
inline const QString Acapo = QStringLiteral("\r\n");

// ---- Structure checks (%1 group number, %2 sub-group number).
inline const QString ConsiglioCancellare =
    QStringLiteral("Per la corretta scrittura del documento di stampa e del riepilogo capitoli occorre cancellarlo.");
inline const QString ConsiglioTitoli = QStringLiteral(
    "Per la corretta scrittura del documento di stampa e del riepilogo Capitoli occorre digitare i Titoli OVE "
    "MANCANTI.");
// Its "anche il codice" makes it the companion of a complaint about a missing title: it reminds
// the user of the other thing a lump-sum part needs. ConsiglioTitolo is the mirror image, for a
// missing code.
inline const QString ConsiglioCodice = QStringLiteral(
    "Verificare che sia stato assegnato anche il codice, che, in questi casi, non viene assegnato automaticamente.");
inline const QString ConsiglioTitolo = QStringLiteral("Verificare che sia stato assegnato anche il Titolo.");
// The rule turns with the number of groups: a lone group must have no title, while with two or
// more each needs one, as the next text says. There is no marker for the group number because only
// one group exists here.
inline const QString UnicoGruppo = QStringLiteral(
    "Non ha senso dare un titolo all'unico Gruppo presente. In tal caso il programma prende in considerazione "
    "solamente i Capitoli.");
inline const QString GruppiSenzaTitolo =
    QStringLiteral("Sono stati assegnati più Gruppi alcuni dei quali SENZA Titolo.");
// The same pair of rules one level down. The count is taken inside a single group, so the text has
// to name that group through %1.
inline const QString UnicoSottogruppo = QStringLiteral(
    "Non ha senso dare un titolo all'unico SottoGruppo presente nel Gruppo n.%1. In tal caso il programma prende in "
    "considerazione solamente il Gruppo con i Capitoli.");
inline const QString SottogruppiSenzaTitolo =
    QStringLiteral("Il Gruppo n.%1 contiene più SottoGruppi alcuni dei quali SENZA Titolo.");
inline const QString GruppoCorpoTitolo = QStringLiteral(
    "Il Gruppo n.%1, unitamente a tutti i suoi SottoGruppi e Capitoli, è stato designato come unico Corpo d'Opera e "
    "pertanto deve avere necessariamente un Titolo.");
// The code demanded here is what SuffissoGruppo writes after the group number: group 1 with code
// "G1" gives "¶01  G1" on its chapters. Without it the suffix would hold the number alone.
inline const QString GruppoCorpoCodice = QStringLiteral(
    "Il Gruppo n.%1, unitamente a tutti i suoi SottoGruppi e Capitoli, è stato designato come unico Corpo d'Opera e "
    "pertanto deve avere necessariamente un Codice.");
// The markers appear in reverse order, but arg() fills the lowest number first: arg(3) and then
// arg(2) give "Il SottoGruppo n.2 del gruppo n.3". Pass the group first, as in the texts that have
// %1 only.
inline const QString SottogruppoCorpoTitolo = QStringLiteral(
    "Il SottoGruppo n.%2 del gruppo n.%1, unitamente a tutti i suoi Capitoli, è stato designato come unico Corpo "
    "d'Opera e pertanto deve avere necessariamente un Titolo.");
inline const QString SottogruppoCorpoCodice = QStringLiteral(
    "Il SottoGruppo n.%2 del gruppo n.%1, unitamente a tutti i suoi Capitoli, è stato designato come unico Corpo "
    "d'Opera e pertanto deve avere necessariamente un Codice.");
// A table left without any chapter (the bill needs one).
inline const QString NessunCapitolo =
    QStringLiteral("La nuova struttura non contiene alcun capitolo. Inserire almeno un Capitolo prima di confermare.");

// ---- Structure edits.
inline const QString NovantanoveCapitoli =
    QStringLiteral("Vi sono già 99 Capitoli. Al momento non è prevista la possibilità di inserirne altri.");
// A refusal that sends the user to the check box, since the special chapter is shown and hidden
// there and not deleted like an ordinary row.
inline const QString EliminaSpeciale = QStringLiteral(
    "Se si vuole eliminare i Capitolo per la Contabilità dei Corpi d'Opera occorre deselezionare il Pulsante di "
    "Scelta in alto al centro.");
inline const QString UnicoCapitolo = QStringLiteral("Impossibile eliminare l'unico capitolo presente nel computo.");
// Carries its own closing question, so Continuare must not be appended to it.
inline const QString PrimoGruppoUnico = QStringLiteral(
    "Con questa operazione verrà rimosso tutto il Gruppo selezionato con l'unico Capitolo in esso presente.\r\n"
    "Continuare comunque ?");
// %1 "Gruppo", "Sotto Gruppo" or "Capitolo".
inline const QString RimuoveRigo = QStringLiteral("Sicuro di voler rimuove il %1 selezionato ?");
// Takes the same words for %1 as the question above. For a chapter the wider deletion covers its
// whole sub-group, which is why the next text names that directly and has no marker.
inline const QString RimuoveContenuto =
    QStringLiteral("Sicuro di voler rimuove il %1 selezionato con tutto il suo contenuto");
inline const QString RimuoveCapitoliSottogruppo =
    QStringLiteral("Sicuro di volere eliminare tutti i capitoli del Sotto Gruppo ?");
// Appended to both notices below. The quoted words are the name of a command the user has to find,
// so they must match its caption.
inline const QString EliminaTutto = QStringLiteral(
    "Se si vuole eliminare tutto il sottogruppo  occorre selezionarlo e fare click su \"Elimina Tutto\".");
// The trailing line break puts the appended advice on a line of its own. The notice explains why a
// chapter row is still there after a deletion: a sub-group may not be left without one.
inline const QString AggiuntoVuotoRigo = QStringLiteral("Anche se il capitolo è stato correttamente eliminato, il "
                                                        "programma ne ha comunque aggiunto uno vuoto perchè un "
                                                        "SottoGruppo ne deve contenere almeno uno.\r\n")
    + EliminaTutto;
inline const QString AggiuntoVuotoContenuto =
    QStringLiteral(
        "I Capitoli sono stati regolarmente eliminati ma il programma ne ha comunque aggiunto uno vuoto perchè un "
        "SottoGruppo ne deve contenere almeno uno.\r\n")
    + EliminaTutto;

// ---- Lump-sum parts (the questions end with two line breaks and "Continuare ?").
inline const QString Continuare = QStringLiteral("\r\n\r\nContinuare ?");
// A refusal, not a question. A sub-group inside a lump-sum group takes its state from the group,
// so the group has to be changed first.
inline const QString SottogruppoNelGruppo = QStringLiteral(
    "Impossibile modificare perchè questo Sottogruppo, unitamente ai suoi Capitoli, è un componente di un solo Corpo "
    "d'Opera rappresentato dal Gruppo cui appartiene.\r\nSe necessario occore moficare prima il Gruppo.");
// Added to the two questions that create a lump-sum part and left out of the two that undo one,
// where there is no part title left to extend.
inline const QString Estensione = QStringLiteral(
    "Si ricorda che i primi righi scritti all'inizio del primo capitolo del raggruppamento (prima del primo "
    "articolo), saranno considerati ESTENSIONE del Titolo del Corpo d'Opera.");
// The "#" announced here is the mark for whole sub-groups, shown on the sub-group row and its
// chapters; a whole group uses "§". The user checks the outcome against this sentence, so it must
// agree with what the marker column shows.
inline const QString SottogruppoACorpo =
    QStringLiteral("Con questa operazione si vuole che l'intero SottoGruppo, unitamente ai suoi Capitoli, venga "
                   "considerato un UNICO "
                   "Corpo d'Opera.\r\nL'accettazione sarà confermata con l'apposizione, in questa colonna, del "
                   "carattere \"#\", in "
                   "corrispondenza del SottoGruppo e di tutti i Capitoli ad esso associati.\r\n")
    + Estensione;
// Announces "M" for the chapters without exception: one that was "C" before the part was made is
// not promised its old mark back.
inline const QString SottogruppoAMisura = QStringLiteral(
    "A seguito di questa operazione il SottoGruppo non sarà più un UNICO Corpo d'Opera.\r\nL'accettazione sarà "
    "confermata dalla rimozione del carattere \"#\" dal SottoGruppo e dai Capitoli ad esso associati, e questi ultimi "
    "saranno considerati \"a Misura\" e, quindi, siglati con la \"M\".");
inline const QString GruppoACorpo =
    QStringLiteral(
        "Con questa operazione si vuole che l'intero Gruppo, unitamente ai suoi SottoGruppi e Capitoli, venga "
        "considerato "
        "un UNICO Corpo d'Opera.\r\nL'accettazione sarà confermata con l'apposizione, in questa colonna, del carattere "
        "\"§\", in corrispondenza del Gruppo e di tutti i SottoGruppi e Capitoli ad esso associati.\r\n")
    + Estensione;
// Goes one level further than the sub-group text, since the "§" leaves the sub-group rows as well
// as the chapters.
inline const QString GruppoAMisura = QStringLiteral(
    "A seguito di questa operazione il Gruppo non sarà più un UNICO Corpo d'Opera.\r\nL'accettazione sarà confermata "
    "dalla rimozione del carattere \"§\" dal Gruppo a da tutti i SottoGruppi e Capitoli ad esso associati, e questi "
    "ultimi saranno considerati \"a Misura\" e, quindi, siglati con la \"M\".");

// ---- The editor.
inline const QString SoloLettura =
    QStringLiteral("Nessuna operazione di modifica è consentita per i Computi in Solo Lettura.");
// Close in meaning to UnicoCapitolo but a separate constant, so rewording one leaves the other as
// it was.
inline const QString UnicoCapitoloEsistente = QStringLiteral("Impossibile eliminare l'unico capitolo esistente.");
inline const QString EliminaCapitoloCorpi =
    QStringLiteral("Sicuro di volere eliminare il capitolo per la Contabilità dei Corpi d'Opera?.");
inline const QString NessunComputo = QStringLiteral("Nessun Computo selezionato.");
inline const QString SuggerimentoCoda = QStringLiteral("Selezionare questo rigo per aggiungere in coda");
// Ends with a dash and a blank, ready for text to be appended directly; trimming it would run the
// two together.
inline const QString DidascaliaFinestra = QStringLiteral("Riepilogo CAPITOLI  - ");
// Here the "X" can stand on several chapters whose amounts are added up. In the editing table it
// marks a single row, the chapter to show after confirmation.
inline const QString EtichettaSomme = QStringLiteral(
    "Somma degli Importi dei Capitoli Selezionati con la \"X\" ---->\r\n\r\n"
    "Per selezionare o deselezionare: Clic sul Capitolo interessato, Trascinamento, Tasto destro del mouse.");
inline const QString EtichettaCorpi = QStringLiteral(
    "Per attivare o disattivare i Corpi d'Opera fare CLIC nella COLONNA GIALLA in corrispondeza dei Gruppi, dei "
    "SottoGruppi o dei Capitoli");
// Explains the four characters of the marker column, from the widest part down to the single
// measured chapter. Keep it in step with ColCapitoli::Marcatore.
inline const QString LegendaCorpi = QStringLiteral(
    "§ = Interi Gruppi a Corpo\n# = Interi SottoGruppi a Corpo\nC = CAPITOLI a Corpo\nM = CAPITOLI a Misura");
inline const QString ArgomentoGuida = QStringLiteral("Gestione Capitoli");
// The help states rules the table also keeps, among them that the special chapter comes last and
// is added or removed only through its option. It also names row colours and button positions, so
// a change to the window's look needs a change here.
inline const QString Aiuto = QStringLiteral(
    "GESTIONE CAPITOLI \r\n\r\n"
    "Velmiran a tutti gli effetti, riconosce solamente i Capitoli.\r\n"
    "E' possibile, però, al fine di avere più dettagliate informazioni sull'intero computo, organizzarli per:\r\n"
    "1) SottoGruppi  (rigo azzurrino)\r\n"
    "2) Gruppi             (rigo rosso)\r\n\r\n"
    "Gruppi, SottoGruppi e Capitoli possono essere eliminati e cambiati di posto con l'uso dei due pulsanti con le "
    "frecce Su e Giu\r\n"
    "La eliminazione e lo spostamento di Gruppi e SottoGruppi avviene unitamente al loro contenuto:\r\n"
    "- i SottoGruppi con tutti i loro Capitoli\r\n"
    "- i Gruppi con tutti i loro SottoGruppi\r\n\r\n"
    "Il pulsante verde in alto a destra consente di importare Capitoli da altri computi.\r\n"
    "Questi capitoli vengono aggiunti in coda a quelli esistenti e possono essere, come tutti gli altri, spostati e "
    "eliminati.\r\n\r\n"
    "Se, in fase contabile (elaborazione di SAL), è presente il Capitolo Speciale \"Lavori a Corpo\" dedicato alla "
    "contabilità dei Corpi d'Opera, questo sarà sempre l'ultimo nella lista dei Capitoli, e potrà essere rimosso o "
    "inserito solo con l'uso dell'Opzione \"Capitolo per la contabilità dei Corpi d'Opera\", in alto al centro.");

// ---- Chapters of other bills.
inline const QString FormatoVecchio = QStringLiteral(
    "Impossibile importare capitoli da questo computo se prima non viene attivato e salvato con questa nuova versione "
    "del Programma.");
inline const QString ComputoMancante = QStringLiteral("Il computo selezionato non esiste più.");
inline const QString ComputoVecchio = QStringLiteral(
    "Il computo selezionato è stato creato da una precedente versione del Programma. Per poterlo caricare nel computo "
    "corrente è necessario aprirlo in modalità attiva e salvarlo.");
// This and the two texts after it limit where the reserved chapters may go: the lump-sum
// accounting chapter only into a progress statement and only from the same job, the safety-cost
// chapter not into a statement at all.
inline const QString CorpiInProgetto = QStringLiteral(
    "Impossibile copiare in un computo di Progetto o di Variante un Capitolo dedicato alla contabilizzazione dei "
    "Corpi d'Opera.");
inline const QString SicurezzaInSal =
    QStringLiteral("Impossibile copiare in un SAL un Capitolo dedicato al Computo degli Oneri di Sicurezza.");
inline const QString CorpiAltroLavoro = QStringLiteral(
    "Impossibile copiare il Capitolo dedicato alla contabilizzazione dei Corpi d'Opera da un altro Lavoro.");
// %1: the chapter's title.
inline const QString SostituisceSpeciale = QStringLiteral(
    "Attenzione !  si vuole sostituire il contenuto del Capitolo %1 esistente con quello proveniente da altro "
    "computo.\r\nContinuare ?");
// With the next text, covers the duplicate case: each reserved chapter may be present once.
inline const QString SicurezzaGiaInserita =
    QStringLiteral("Il Capitolo dedicato al Computo degli Oneri di Sicurezza è stato già inserito.");
inline const QString CorpiGiaInseriti =
    QStringLiteral("Il Capitolo dedicato alla contabilizzazione dei Corpi d'Opera è stato già inserito.");
// Describes a load in two steps: O.K. only adds the chapters marked "X" to the editor's list, and
// their contents arrive when the editor itself is confirmed.
inline const QString AiutoDaFile = QStringLiteral(
    "PROCEDURA RELATIVA AL CARICAMENTO DI CAPITOLI DA ALTRI COMPUTI\r\n\r\n"
    "Per selezionare/deselezionare il/i capitoli del computo caricato fare clic nella corrispondente cella della "
    "colonna in giallo.\r\n"
    "Facendo clic nella cella corrispondente al nome del computo saranno selezionati/deselezionati tutti i capitoli "
    "del computo.\r\n"
    "Facendo clic su OK saranno inseriti nella lista dei capitoli del computo in elaborazione tutti i capitoli "
    "contrassegnati con la \"X\". Per l'effettivo caricamento sarà necessaria la conferma definitiva dalla videata "
    "\"Gestione Capitoli\".");

} // namespace MessaggiCapitoli
