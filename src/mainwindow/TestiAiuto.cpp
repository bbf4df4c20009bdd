/*
 * Builds the Italian help texts as plain strings, ready for a caller to show. The functions take
 * no arguments and share no state, so they can be called in any order and as often as needed.
 * Layout rests on AcapoFile alone: one starts a new line, two in a row leave a blank one. The
 * wording describes keys, menus and colours handled elsewhere, so a change to one of those has to
 * be repeated here by hand.
 */
#include "mainwindow/TestiAiuto.h"
#include "core/TestoFile.h"

namespace {

} // namespace

// Joins a heading, a run of paragraphs treated alike and a closing paragraph. The closing one is
// added apart because it needs special spaces and takes no line break after it.
QString AiutoSalvaCome()
{
    // A no-break space (U+00A0) keeps the words of the quoted menu command together when the text
    // is wrapped to the window's width.
    const QString spazio(QChar(0xA0));
    QString t = QStringLiteral("DAL MENU' \"FILE\"") + AcapoFile + AcapoFile;
    // One entry is one paragraph, and the array takes its size from the entries, so a paragraph
    // can be added or removed without touching the loop. The pieces inside an entry are joined
    // exactly as written, so the space closing each piece is what separates the words across the
    // break.
    const QString pezzi[] = {
        QStringLiteral("La procedura \"Salva Come\" consente di conservare i dati originali salvando il computo "
                       "attivo con le modifiche apportate con altro nome."),
        QStringLiteral("Poichè, per come è organizzato il lavoro, i files possono essere salvati solamente come "
                       "\"Progetto\", \"Variante\" o \"SAL\", al nuovo computo viene assegnato il nome corrente con "
                       "l'ultimo numero in archivio AUMENTATO DI UN'UNITA'."),
        QStringLiteral("Fatta eccezione per i computi di SAL, i quali saranno salvati come Variante (a meno "
                       "dell'eventuale capitolo riservato alla contabilità dei Corpi d'Opera)."),
        QStringLiteral("Ciò perchè Velmiran non consente di creare nuovi SAL se prima non è stato reso ufficiale "
                       "(con la richiesta di stampa del Certificato di Pagamento) il Precedente (findex)."),
        QStringLiteral("Per cui, per i SAL, l'operazione \"salva come\" si giustifica solo se non si è ancora sicuri "
                       "di salvare il file originario con le modifiche apportate, e, quindi, per conservare i dati "
                       "in un altro computo  che, come visto, potrà essere solo \"di Variante\". I dati utili qui "
                       "inseriti potranno, poi, essere copiati in un blocco ed incollati nel SAL originario quando "
                       "sarà richiamato."),
        QStringLiteral("Si ricorda, al riguardo, che i computi di Progetto e di Variante, se non servono più, "
                       "possono sempre essere eliminati, a meno che non siaano già stati definiti come Computi di "
                       "Riferimento."),
    };
    // The break also follows the last entry, which is what puts the closing paragraph on its own
    // line.
    for (const QString& p : pezzi)
        t += p + AcapoFile;
    // The command name is split around the special spaces, so a search of the source for the whole
    // phrase will not find it.
    t += QStringLiteral("Per passare, invece, al SAL successivo, occorre seguire la procedura normale \"Apre") + spazio
        + QStringLiteral("computo") + spazio
        + QStringLiteral("ecc...\" attivabile dal menù \"File\" della schermata principale.");
    return t;
}

QString AiutoRicalcolo()
{
    // The rule under the title is made of 74 hyphens; its length is fixed and does not follow the
    // title or the window.
    return QStringLiteral("NOTE su \"RICALCOLO\"") + AcapoFile + QString(74, QLatin1Char('-')) + AcapoFile
        + QStringLiteral("Il Ricalcolo è un'operazione che Velmiran esegue sempre in automatico (riferimenti a "
                         "parte).")
        + AcapoFile
        + QStringLiteral("Se però l'utente ha dei dubbi sull'attendibilità dei risultati, può eseguirlo "
                         "tranquillamente.")
        + AcapoFile + QStringLiteral("Se i dubbi dovessero risultare fondati si prega di segnalarlo.");
}

// Lists four commands, each added as a block that begins with its own line break. A new command
// can therefore go at the end without changing the block before it.
QString AiutoModifica()
{
    // The typographic apostrophe (U+2019), set between pieces that carry no space on either side:
    // "dell", apice and "Articolo" read as one elided form. Adding a space to a piece would split
    // it.
    const QChar apice(0x2019);
    // This break and the one opening the first block together leave a blank line under the
    // heading; the later blocks follow each other without one.
    QString t = QStringLiteral("Chiarimenti sui seguenti comandi:") + AcapoFile;
    // Names the shortcut and the search order the user can rely on: internal prices and the tariff
    // at the top of the list. Both are promises about code elsewhere and must be kept in step with
    // it.
    t += AcapoFile
        + QStringLiteral("- INSERIMENTO DIRETTO: con Control+\"I\" (I come Italia) nel rigo commento. Questo "
                         "comando consente di inserire rapidamente un articolo dopo averne scritto il Codice come "
                         "se si volesse scrivere un commento. Il Codice deve essere scritto esattamente come in "
                         "archivio.  N.B.: La ricerca dell")
        + apice
        + QStringLiteral("Articolo viene eseguita negli Archivi dei Prezzi Interni e della Tariffa che compare al "
                         "Primo posto della Lista di cui alla procedura \"Gestione Tariffe\", e, al riguardo, si "
                         "ricorda che in questa lista l")
        + apice + QStringLiteral("ordine delle tariffe è personalizzabile.");
    // "F2" and the row label "SenzaCodice" are quoted as the user meets them, so renaming either
    // one in the program calls for the same change here.
    t += AcapoFile
        + QStringLiteral("- PREZZI SENZA CODICE: Sono articoli che, non codificati, pur normalmente trattati, non "
                         "vengono archiviati ma sono conservati direttamente nel file dell")
        + apice
        + QStringLiteral("elaborato. Si inseriscono premendo il tasto \"F2\".  Per editarli dopo che sono stati "
                         "inseriti fare DoppioClic sui corrispondenti righi nel foglio di lavoro con la dicitura "
                         "\"SenzaCodice\".");
    t += AcapoFile
        + QStringLiteral("- SOMME PARZIALI: viene fornita la somma dei righi dati selezionati. La somma si limita "
                         "solo ai righi che appartengo ad un solo Articolo.");
    // The last block leaves no line break behind it, so the text ends without an empty line.
    t += AcapoFile
        + QStringLiteral("- ELIMINA DATI DAL CAPITOLO CORRENTE: per liberare tutti i dati (commenti e valori) dal "
                         "capitolo. Opzione molto Utile soprattutto quando si vuole conservare solamente lo schema "
                         "(solo gli Articoli) dopo aver copiato un intero capitolo dallo stesso computo o da un "
                         "altro computo");
    return t;
}

// Gives directions instead of the list itself: the user is sent to the same menu as opened from
// the start page, which appears at start-up or once all open bills have been closed.
QString AiutoProcedureConComputo()
{
    return QStringLiteral("La lista delle Procedure Collegate utilizzabili autonomamente rispetto ad un computo "
                          "metrico è riportata in questo stesso menù ma se attivato dalla Pagina Iniziale.")
        + AcapoFile
        + QStringLiteral("Si ricorda che la Pagina Iniziale viene visualizzata o all'apertura del Programma o "
                         "dopo aver scaricato tutti i computi aperti.");
}

QString AiutoProcedureCollegate()
{
    // Double breaks separate the procedures, while a single break keeps two paragraphs on the same
    // procedure together, as with price analysis and the payment certificate. Keep that pattern
    // when adding one, because nothing else marks where a topic ends.
    return QStringLiteral("PROCEDURE COLLEGATE") + AcapoFile + AcapoFile
        + QStringLiteral("Le procedure elencate in questo Menù possono essere utilizzate sia autonomamente che "
                         "collegate al lavoro o al computo in elaborazione, con le seguenti particolarità:")
        + AcapoFile + AcapoFile
        + QStringLiteral("L'ANALISI dei PREZZI si collega alle elaborazioni in corso solo al momento dell'input o "
                         "modifica di Prezzi Interni.")
        + AcapoFile
        + QStringLiteral("Se, invece viene attivata attraverso questo menù è assolutamente autonoma rispetto al "
                         "programma e possono essere elaborate analisi di qualsivoglia  articolo, senza alcuna "
                         "connessione con i prezzi interni del lavoro corrente.")
        + AcapoFile + AcapoFile
        + QStringLiteral("Anche CRONO PROGRAMMA e QUADRO ECONOMICO sono autonomi se attivati dalla schermata di "
                         "avvio, altrimenti, per l'input degli Importi il riferimento resta il computo in "
                         "elaborazione.")
        + AcapoFile + AcapoFile
        + QStringLiteral("Quanto al CERTIFICATO di PAGAMENTO, si è voluta semplicemente offrire l'opportunità di "
                         "poterlo scrivere come un normale testo e con dati assolutamente liberi, e senza alcun "
                         "collegamento con Stati d'Avanzamento in corso. Ovviamente i calcoli e la elaborazione "
                         "del testo saranno sempre a cura del Programma.")
        + AcapoFile
        + QStringLiteral("Se invece è in corso di elaborazione un SAL il Certificato di Pagamento verrà inteso "
                         "come un normale Atto Contabile compreso nelle Procedure di Stampa attivabili dal Foglio "
                         "di Lavoro.")
        + AcapoFile + AcapoFile
        + QStringLiteral("Per gestione Tariffe si intende la possibilità di editare le Tariffe già installate "
                         "(testi, prezzi, unità di misura e quant'altro), di crearne altre (dette Tariffe Utente), "
                         "oppure di copiare o installare tariffe presenti su disco o su floppy.");
}

// Explains the sign shown in the box: planned amount minus accounted amount. With 100 planned and
// 120 accounted the result is -20, an excess, and the text announces red for it.
QString AiutoCasellaSal()
{
    // The colours and the "S.A.L." caption are only described here; whatever draws the box has to
    // agree with them. The hint about clicking stands last, after a blank line, so that it is not
    // read as part of the read-only case.
    return QStringLiteral("La Casella di testo a destra di questo pulsante è visibile solo per i Computi SAL.")
        + AcapoFile
        + QStringLiteral("In essa viene indicata la differenza tra l'importo previsto e quello contabilizzato")
        + AcapoFile + QStringLiteral("In caso di eccedenze (valore negativo), la casella assumerà colore ROSSO.")
        + AcapoFile + AcapoFile
        + QStringLiteral("Se il Sal è in sola lettura o se è selezionato un rigo commento in testa ad un "
                         "capitolo, la casella riporterà la dicitura S.A.L.su fondo blu.")
        + AcapoFile + AcapoFile + QStringLiteral("Fare clic in questa casella per i DETTAGLI.");
}
