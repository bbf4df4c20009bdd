/*
 * Holds the fixed Italian wording as inline constants, and builds with small inline functions the
 * sentences that depend on an article code or a flag. There is no logic beyond joining strings, so
 * the callers decide which text to show and what an answer does. Being inline, the definitions can
 * be included from several source files without clashing at link time. Line breaks inside the
 * texts are written as CR LF.
 */
#pragma once
// The texts of the work's prices window.

#include <QString>

namespace TestiGestPrezzi {
inline const QString Titolo =
    QStringLiteral("Gli articoli (ad eccezione dei SenzaCodice e dei Corpi d'Opera) sono tutti quelli "
                   "utilizzati nel Lavoro Corrente");
inline const QString Ripristina =
    QStringLiteral("Si vuole davvero Annullare le Modifiche e Ripristinare i dati originari ?");
// The conditions come before the question because they apply to a "yes": the edits are then kept
// in memory only, until the bill itself is saved.
inline const QString Uscire = QStringLiteral(
    "In caso di risposta affermativa si precisa quanto segue:\r\n\r\n  1) Le modofiche effettuate in questa "
    "procedura vengono conservate solo in memoria; pertanto se l'utente dovesse chiudere il computo senza salvare, "
    "esse andranno perse.\r\n  2) Fino a quando l'utente non avrà effettuato un salvataggio, queste modifiche "
    "saranno ignorate da eventuali altri computi dello stesso lavoro aperti o che verranno aperti in Solo "
    "Lettura.\r\n\r\nUscire e Salvare ?");
// Here "yes" loses the edits, while "yes" to Uscire keeps them, so the two answers must not be
// handled alike.
inline const QString Perdere =
    QStringLiteral("Sicuro di volere uscire e perdere tutte le modifiche effettuate in questo contesto ?");
// The quoted names are commands the user is told to look for, so renaming one of them means
// changing this text too.
inline const QString InternoNonEliminabile = QStringLiteral(
    "In questo contesto un Prezzo Interno non può essere eliminato, anche se non utilizzato.\r\nSi ricorda che per "
    "eliminare o modificare un prezzo interno occorre attivare la procedura \"Inserimento e/o Gestione Articoli\" "
    "dal Foglio di lavoro, selezionare \"Prezzi Interni\" e, quindi utilizzare i comandi \"Edita\" o \"Elimina "
    "Articolo\" dal menù \"Altri Comandi\".");
inline const QString RimuoviTutti =
    QStringLiteral("Sicuro di vuoler rimuovere dalla griglia tutti gli articoli di tariffa non utilizzati ?");
// Ends in a semicolon, not a full stop, so a further sentence can follow; InterniRilevati(true)
// reads on from it.
inline const QString Rimossi = QStringLiteral("Gli Articoli di tariffa modificati non utilizzati sono stati rimossi;");
inline const QString NessunoRimosso = QStringLiteral("Non vi sono articoli di tariffa modificati non utilizzati.");
inline const QString RibassoTitolo = QStringLiteral("Input Ribasso / Aumento unico per tutte le voci");
// The sign carries the meaning: -10 stands for a 10 percent reduction, 10 for a 10 percent
// increase.
inline const QString RibassoDomanda =
    QStringLiteral("\r\nDIGITARE IL VALORE PERCENTUALE.\r\nIn caso di RIBASSO il valore inserito deve essere "
                   "preceduto dal segno \"meno\".");
inline const QString Separatore = QStringLiteral("-------------------------");

// The code is joined in with +, not through arg(), so a "%1" inside a code would stay as written.
// It is shown as passed, neither trimmed nor quoted.
inline QString RimuoviArticolo(const QString& codice)
{
    return QStringLiteral("Sicuro di voler rimuovere dalla griglia l'articolo modificato ") + codice
        + QStringLiteral(" ?");
}

// With anche true the sentence reads "Sono stati rilevati anche Prezzi Interni", for use after a
// message about removed articles; with false the word is left out and it stands by itself. The two
// leading line breaks set it apart from whatever text precedes it.
inline QString InterniRilevati(bool anche)
{
    return QStringLiteral("\r\n\r\nSono stati rilevati ") + (anche ? QStringLiteral("anche ") : QString())
        + QStringLiteral("Prezzi Interni che, però, non sono stati rimossi perchè ciò non è possibile in questo "
                         "contesto.\r\n\r\nSi ricorda che la rimuozione di Prezzi Interni dal loro archivio è "
                         "possibile solamente attraverso la procedura \"Inserimento e/0 Gestione Articoli\" "
                         "attivabile dal \"Foglio di Lavoro\".");
}

// One literal in adjacent pieces that the compiler joins, so a blank between two words must stay
// inside one of the pieces. The text states rules, such as white cells being editable only in a
// Progetto or Variante bill, that nothing here enforces; a change to those rules needs a change
// here too.
inline QString Aiuto()
{
    return QStringLiteral(
        "PROCEDURA \"Gestione Prezzi\".\r\n\r\nQuesta schermata fornisce un quadro completo dei seguenti Articoli\r\n"
        "1) Tutti quelli utilizzati dal Computo Corrente\r\n2) Tutti i Prezzi Interni utilizzati o non dal Computo "
        "Corrente\r\n3) Tutti gli articoli di Tariffa che siano stati in qualche modo modificati rispetto a come "
        "riportati nella loro Tariffa di appartenenza.\r\n4) Tutti gli articoli di Tariffa come al punto 3) anche se "
        "non presenti in nessuno dei Computi del Lavoro Corrente, ma che siano stati utilizzati ed eliminati dopo "
        "averli modificati. Questa procedura è l'unica disponibile per eliminare questi articoli utilizzando gli "
        "appositi comandi.\r\n\r\nLe modifiche sono consentite solo per i dati degli ARTICOLI DI TARIFFE contenuti "
        "nelle celle di colore bianco e sempre che il computo corrente sia di Progetto o di Variante.\r\nI Prezzi "
        "Interni, invece, possono essere modificati solamente a mezzo del comando \"Edita\" della procedura  "
        "\"Inserimento e/o Gestione Articoli\" attivabile dal  \"Foglio di Lavoro\".\r\n\r\nSi precisa che i dati "
        "dei Prezzi di Tariffe (ufficiali o utenti) di questa schermata sono quelli prelevati dalla tariffa stessa "
        "al momento dell'inserimento nel computo del relativo articolo. Se alcuni di questi articoli sono stati, "
        "nelle rispettive Tariffe, successivamente modificati per avere i dati aggiornati l'utente dovrà richiamare "
        "il computo facendogli rileggere gli Articoli dalle loro tariffe.\r\nCiò è possibile:\r\n1) dalla Finestra "
        "di dialogo \"Apre Computi - Crea Computi/Lavori\";\r\n2) dalla Finestra di dialogo \"Lista Recenti\";\r\n3) "
        "Direttamente dal \"Foglio di Lavoro\", lanciando la procedura \"Rilegge gli Articoli da Tariffe\" dal menù "
        "\"Strumenti\" del Foglio di Lavoro, e SALVARE.");
}
} // namespace TestiGestPrezzi
