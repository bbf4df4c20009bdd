/*
 * States in the user's words the rules that tie each SAL to the bill it refers to, and the
 * conditions for changing that tie. The references follow the order of the SAL: the reference
 * project first, then the variants, without going back. Stricter refusals apply to SAL holding the
 * lump-sum chapter. Texts with %1 and %2 are templates for arg(), and a few are fragments that
 * make a sentence only when joined.
 */
#pragma once
// The texts of the reference bills dialog, of the reference assignment and of the
// professionals dialog.

#include <QString>

namespace TestiRiferimenti {

// Ends with a colon because the work is to be named right after it.
inline const QString Didascalia = QStringLiteral("Gestione Computi di Riferimento relativi al LAVORO:");
// A later SAL cannot return to the project: with SAL 1 on the project and SAL 2 on a variant, SAL
// 3 on the project is refused.
inline const QString ProgettoDopoVariante =
    QStringLiteral("Non ha senso RIASSEGNARE un Computo di Progetto dopo aver già asseganto un Computo di Variante.");
// %1 and %2 are the numbers of the two SAL in conflict. If SAL 1, 2 and 3 refer to variants A, B
// and A, the return to A is the anomaly, between 2 and 3.
inline const QString AnomaliaVarianti = QStringLiteral(
    "Anomalia rilevata tra i SAL %1 e %2\nNon ha senso RIASSEGNARE un Computo di Variante dopo avere già "
    "assegnato altro/i Computi di Variante.");
// Two conditions meet here: the SAL holds the lump-sum chapter and belongs to a work other than
// the current one. %1 is the SAL number.
inline const QString CorpoAltroLavoro = QStringLiteral(
    "Impossibile modificare il Computo di Riferimento al SAL n.%1 appartenente ad un Lavoro che non è quello "
    "Corrente, perchè contiene il Capitolo per la Contabilità dei Corpi d'Opera.");
// The other lump-sum refusal: the SAL does belong to the current work, but that work includes
// others of higher order.
inline const QString CorpoOrdineSuperiore = QStringLiteral(
    "Impossibile modificare il Computo di Riferimento ai SAL che contengono il Capitolo per la Contabilità dei "
    "Corpi d'Opera, perchè, pur appartenendo al Lavoro Corrente questo ne comprende altri di Ordine Superiore.");
// Unlike the refusals above this is a question: the user may go on, and then has to revise the SAL
// already written.
inline const QString Avvertenze = QStringLiteral(
    "AVVERTENZE :\n\nPer uno o più SAL è stato cambiato il Computo di Riferimento necessario per la corretta "
    "stesura dei Documenti Contabili.\nPoichè le modifiche riguardano SAL appartenenti ad un Lavoro che ne "
    "comprende altri di ordine superiore, l'operazione non dovrebbe esser consentita.\nSe viene confermata "
    "l'Utente dovrà rivedere tutti i SAL già scritti per aggiornarli alle nuove impostazioni.\n\nSicuro di voler "
    "confermare i Nuovi Riferimenti ??");
inline const QString NessunaVariante = QStringLiteral("Nessun computo di Variante selezionato.");
// Alternative to NotaCorpo: this one is for a list without the lump-sum chapter, the other
// explains the pale blue rows and must match the colour the list uses.
inline const QString NotaNessunCorpo =
    QStringLiteral("Nessuno dei SAL in elenco contiene il capitolo per la Contabilità dei Corpi d'Opera");
inline const QString NotaCorpo =
    QStringLiteral("i SAL in azzurro chiaro contengono il capitolo per la Contabilità dei Corpi d'Opera");
// The four line breaks leave three empty lines between the title and the explanation.
inline const QString EtichettaProgetto = QStringLiteral(
    "PROGETTO DI RIFERIMENTO\n\n\n\nE' richiesto per la stampa di tutti i Documenti Contabili. In esso vengono "
    "letti l'Importo di Progetto e quello per gli Oneri della Sicurezza.");
// Records the default: a new SAL inherits the reference of the one before it, and the first takes
// the reference project. If SAL 3 refers to a variant, SAL 4 starts with that same variant.
inline const QString Guida = QStringLiteral(
    "Per una completa stesura dei documenti contabili è necessario attingere informazioni e dal Computo di "
    "PROGETTO di RIFERIMENTO e dalla Perizia di Variante, se redatta.\n"
    "Teoricamente a monte di ogni SAL potrebbe esserci una Perizia di Variante, anche prima dell'effettivo Inizio "
    "dei Lavori. E quindi, ad ogni SAL occorre associare il Computo di Riferimento (Variante o, se mancante, "
    "Progetto di Riferimento).\n"
    "Di default il Programma assegna al Nuovo SAL il computo di Riferimento del SAL precedente. Se il Nuovo SAL è "
    "il PRIMO il Computo assegnato di default è il Progetto di Riferimento\n\nNota Bene:\n"
    "dal Computo di Riferimento il Programma preleva anche gli Oneri della Sicurezza, importanti per la "
    "valutazione degli Importi netti. Per tale motivo, e non solo, E' BENE che esso venga assegnato ALLE PRIME "
    "IMPOSTAZIONI di ogni SAL.");
// For a work without SAL, where the only choice left is the reference project, and only if there
// are several. The leading line breaks lower the text in its area.
inline const QString SenzaSal = QStringLiteral(
    "\n\n\n\n\n\nQUESTO LAVORO NON COMPRENDE S.A.L.\nper cui non è ancora richiesta l'assegnazione di ulteriori "
    "computi di Riferimento\n\nOra l'Utente può solo cambiare, se vi sono più Progetti, il Progetto di Riferimento.");
inline const QString AssegnaAlSal = QStringLiteral("\nASSEGNA al SAL selezionato:");
inline const QString ComputiVariante = QStringLiteral("\nCOMPUTI\ndi\nVARIANTE");
// First half of a message: it ends with a comma and a space so that the assigned bill can follow,
// and NuovoSalFine then closes it after a blank line.
inline const QString NuovoSalInizio = QStringLiteral(
    "Al Nuovo SAL è stato assegnato, di default, come Riferimento per la elaborazione dei Documenti Contabili, ");
inline const QString NuovoSalFine =
    QStringLiteral("\n\nAPPORTARE, ove possibile, le MODIFICHE DESIDERATE e CONFERMARE.");

// The reference assignment of the file manager.
inline const QString ProgettoPredefinito = QStringLiteral("Il Progetto di Riferimento è \"Progetto01\"");
// New references take effect only once the current bill is saved, hence the request for consent.
inline const QString SalvaCorrente = QStringLiteral(
    "Per rendere effettivi i nuovi riferimenti occorre salvare il Computo Corrente.\n\nSICURO DI VOLER SALVARE IL "
    "COMPUTO IN ELABORAZIONE ?");
// The last sentence promises that nothing changed, so the SAL have to be checked before the first
// one is written. The same holds for SalNonLeggibile, where %2 is the reason.
inline const QString SalVecchioFormato = QStringLiteral(
    "Il SAL \"%1\" è nel formato più vecchio: occorre aprirlo e salvarlo prima di assegnargli un Computo di "
    "Riferimento.\nNessun riferimento è stato modificato.");
inline const QString SalNonLeggibile =
    QStringLiteral("Impossibile leggere il SAL \"%1\".\n%2\nNessun riferimento è stato modificato.");

// The professionals dialog.
inline const QString DidascaliaProfessionisti = QStringLiteral("Professionisti Interessati");
// In the source "\\" stands for one backslash: the two characters refused are the comma and the
// backslash.
inline const QString CaratteriVietati = QStringLiteral("I caratteri \",\" e \"\\\" non sono ammessi.");
inline const QString TestoTroppoLungo = QStringLiteral("Occorre ridurre la lunghezza del testo digitato.");
// Consent is needed because the effect reaches beyond this dialog: pending changes to the general
// data are saved too.
inline const QString SalvaAncheDatiGenerali = QStringLiteral(
    "ATTENZIONE !\nIl salvataggio di questi dati comporta anche il salvataggio di tutte le modifiche apportate ai "
    "\"DATI GENRALI\".\n\nProcedere comunque ?");
inline const QString ListaProgettazione = QStringLiteral("Lista dei Professionisti incaricati per la PROGETTAZIONE");
inline const QString CaricaDirezione =
    QStringLiteral("CARICA Lista dei Professionisti incaricati per la DIREZIONE dei LAVORI");

} // namespace TestiRiferimenti
