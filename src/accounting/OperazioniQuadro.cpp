/*
 * Saves the economic summary together with the bill it belongs to, writes user schemes, removes
 * the summary file before a reset and supplies the window's texts. SalvaQuadro is the centre: it
 * compares the options the table stands for with those in the bill's header, asks if they differ,
 * writes the summary file, then has the bill saved and refreshes the current slot from what was
 * written. The order matters, because the header and the slot are fed from the file on disk and
 * not from the table in memory. Refusals and failures travel as entries in messaggi or as returned
 * texts, so no window is needed here.
 */
#include "accounting/OperazioniQuadro.h"

#include "core/Cartelle.h"
#include "core/ImportoNetto.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"

#include <QDir>
#include <QFile>

// Joins the safety part and the labour part with "^". SalvaQuadro compares the result as plain
// text with OpzioniInTestata, so the layout must match the stored header line exactly: a mere
// difference in number format would count as a change and raise the question. The amounts used are
// the ones without increments.
QString OpzioniDelQuadro(const TabellaQuadro& t)
{
    const QString valuta = t.contesto.valuta;
    const int decimali = t.contesto.decimali;
    return ParteOpzioneDaTesto(t.testoSicurezza, NumeroOneri(t.sicurezza, valuta, decimali)) + QLatin1Char('^')
        + ParteOpzioneDaTesto(t.testoManodopera, NumeroOneri(t.manodopera, valuta, decimali));
}

QString OpzioniInTestata(const QString& percorsoComputo)
{
    QStringList testata;
    // A bill without a path and a header that cannot be read give the same empty text as a header
    // without options, so the caller sees them as a difference from the table's options.
    if (percorsoComputo.isEmpty() || !LeggeTestataComputo(percorsoComputo, testata))
        return QString();
    // value() gives an empty string when the header has fewer entries, so a short header ends in
    // the empty result below instead of an out-of-range access.
    const QString riga4 = testata.value(4);
    // The works amount may be negative: its sign is not the separator.
    const qsizetype meno = riga4.indexOf(QLatin1Char('-'), riga4.startsWith(QLatin1Char('-')) ? 1 : 0);
    // With "-1500-A^B" the search starts at 1, finds the separator at 5 and returns "A^B"; with
    // "1500-A^B" it starts at 0 and finds it at 4. A lone "-1500" has no separator and gives "".
    // Later minus signs stay in the returned text, since the first one found ends the amount.
    return meno < 0 ? QString() : riga4.mid(meno + 1);
}

// SalvaQuadro takes a false answer to this question as Annullato and stops before writing, which
// is what the added lines promise for the summary's own window.
QString DomandaOpzioniModificate(bool modoOneriSic)
{
    QString testo =
        QStringLiteral("I dati relativi agli Oneri per la Sicurezza e/o al costo della Mano d'Opera sono "
                       "stati modificati. Per memorizzarli definitivamente occorre salvare anche il Computo "
                       "corrente.\n\nSalvare le modifiche e quindi anche il computo corrente ?");
    if (!modoOneriSic)
        testo +=
            QStringLiteral("\n\nSe si risponde NO il programma ritorna alla gestione del Quadro_Economico da cui si "
                           "può uscire con \"ANNULLA\" per non salvare.");
    return testo;
}

// The error SalvaQuadro reports for a table marked fileDanneggiato. It sends the user to the reset
// because that path starts again from a scheme and does not need the old content.
QString MessaggioQuadroNonSovrascritto()
{
    return QStringLiteral("Il file del Quadro Economico non è stato letto per intero: per non perderne il contenuto "
                          "non viene sovrascritto.\nPer ricostruire il quadro da uno schema usare \"Reimposta "
                          "Quadro\".");
}

// The outcome depends on how far the steps got. Annullato and the first refusal leave the disk
// untouched, while a Fallito caused by the bill's save comes after the summary file has been
// written, so the summary on disk is then newer than the bill's header.
EsitoSalvaQuadro SalvaQuadro(const TabellaQuadro& t, bool modoOneriSic,
                             const std::function<bool(const QString&)>& domanda, const SalvaComputoQuadro& salvaComputo,
                             Messaggi& messaggi)
{
    // Tested before the question, so the user is not asked to confirm a save that will be refused,
    // and before the write, which would replace the content that could not be read.
    if (t.fileDanneggiato) {
        messaggi.append({TipoMessaggio::Errore, MessaggioQuadroNonSovrascritto()});
        return EsitoSalvaQuadro::Fallito;
    }
    const QString computo = t.contesto.percorsoComputo;
    // The conditions run from left to right: without a bill the header is not read, and with equal
    // options nobody is asked. An empty domanda counts as consent, so the save goes on without a
    // question.
    if (!computo.isEmpty() && OpzioniDelQuadro(t) != OpzioniInTestata(computo) && domanda
        && !domanda(DomandaOpzioniModificate(modoOneriSic)))
        return EsitoSalvaQuadro::Annullato;
    // An empty computo is a valid argument here and leads to the file of the stand-alone summary.
    const QString percorso = PercorsoFileQuadro(computo);
    if (!ScriveFileQuadro(percorso, t.FileDaSalvare(), messaggi))
        return EsitoSalvaQuadro::Fallito;
    // A stand-alone summary has no header to align and no slot options to refresh, so it is
    // finished once its file is written.
    if (computo.isEmpty())
        return EsitoSalvaQuadro::Salvato;

    // The bill's header takes the options from the file just written, and the amounts of the
    // current slot follow them.
    const ConservaValore<bool> salvataggio(SalvataggioQuadro);
    // Set before the first read-back, so that the bill's save and both reads of the summary file
    // run with the flag on.
    SalvataggioQuadro = true;
    QString sicurezza, manodopera;
    // Read from the file and not taken from the table, so the header receives what was really
    // stored. Only the returned text is passed on to the bill's save.
    const QString opzioni = LeggeSicurezzaQuadro(sicurezza, manodopera, percorso);
    // Without a callback the bill's save is skipped and the slot is still refreshed. When the
    // callback fails, the return comes before the refresh, so the slot is not given options the
    // bill did not store.
    if (salvaComputo && !salvaComputo(opzioni, messaggi))
        return EsitoSalvaQuadro::Fallito;
    QString gruppo = computo;
    // The leading "-" restores the form the options have in the header after the works amount. The
    // file is read again after the bill's save, and gruppo is a separate variable, so the call
    // cannot alter computo.
    LeggeOpzioniSicurezza(gruppo, QLatin1Char('-') + LeggeSicurezzaQuadro(sicurezza, manodopera, percorso));
    return EsitoSalvaQuadro::Salvato;
}

bool SalvaSchemaUtente(const TabellaQuadro& anteprima, const QString& nomeFile, Messaggi& messaggi)
{
    // The name becomes part of a path, so it is checked before the folder is created or anything
    // is written.
    if (!NomeSicuro(nomeFile)) {
        messaggi.append({TipoMessaggio::Errore, QStringLiteral("Il nome \"%1\" non è valido.").arg(nomeFile)});
        return false;
    }
    const QString cartella = CartellaGruppiQuadro();
    // mkpath succeeds when the folder already exists. Its result is not looked at: a folder that
    // could not be created shows up as a failed write just below.
    QDir().mkpath(cartella);
    QString errore;
    if (!ScriveRigheFile(RisolviPercorso(UnisciPercorso(cartella, nomeFile)), RigheSchemaUtente(anteprima.righi),
                         &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

// The path is looked up first and an empty result means there is nothing to remove. The outcome of
// the removal is not returned, so a caller that depends on it has to look for the file itself.
void EliminaFileQuadro(const QString& percorsoComputo)
{
    const QString file = TrovaPercorso(PercorsoFileQuadro(percorsoComputo));
    if (!file.isEmpty())
        QFile::remove(file);
}

// The two ways in have separate rules. From the main menu only an open bill refuses, whatever
// tipoComputo says; from the documents window only the exact lower-case "sal" does. So (true,
// false, "sal") gives "", while (false, true, "sal") gives the second text.
QString RifiutoQuadroEconomico(bool dalMenuPrincipale, bool computoAperto, const QString& tipoComputo)
{
    if (dalMenuPrincipale && computoAperto)
        return QStringLiteral("Procedura attivabile autonomamente solamente dalla schermata iniziale senza computi in "
                              "elaborazione.\n");
    if (!dalMenuPrincipale && tipoComputo == QLatin1String("sal"))
        return QStringLiteral("Questa procedura è disponibile solamente per Computi di Progetto o di Variante.");
    return QString();
}

QString AiutoTabellaQuadro()
{
    // Each item of the list is one paragraph and the join adds the line breaks. Adjacent literals
    // inside one QStringLiteral run together, so their trailing spaces matter; an empty QString
    // gives a blank line.
    return QStringList{
        QStringLiteral("QUANDRO ECONOMICO"),
        QString(),
        QStringLiteral("Informazioni sull'uso della Griglia:"),
        QString(42, QLatin1Char('=')),
        QStringLiteral("I RIGHI DI BASE,  caricati dal Programma,  NON sono MODIFICABILI nè ELIMINABILI.   Ma è "
                       "consentito,  quando il comando \"Aggiunge\" risulta attivo,  aggiungere capitoli,  "
                       "sottocapitoli e voci singole,  senza limiti."),
        QStringLiteral("Solo i righi aggiunti possono essere sempre eliminati.   In fase di stampa il programma "
                       "eliminerà i righi con importi nulli,  riorganizzando i riferimenti numerici e letterali.\""),
        QStringLiteral("Dati numerici e testuali saranno consentiti solamente se la cella della griglia viene "
                       "evidenziata in giallo."),
        QStringLiteral("Qualsiasi tipo di personalizzazione è possibile aggiungendo nuovi righi."),
        QStringLiteral("Solo per la Sicurezza è prevista la possibilità di modificare l'Importo a Corpo. Cliccare, in "
                       "tal caso, nella cella corrispondente, colonna \"TotaliSottoCap.\"; si aprirà una finestra dove "
                       "si potrà digitare, o annullare, l'importo. Si è volta concedere tale libertà a causa della "
                       "incertezza dei metodi di calcolo generalmente utilizzati al riguardo."),
        QStringLiteral("Per assegnare importi in PerCento rispetto ad altri, inserire il valore percentuale nella "
                       "colonna \"%\" ed il riferimento nella colonna \"Rif.\""),
        QStringLiteral("N.B.: come numero di riferimento deve essere digitato il numero progressivo posto in prima "
                       "colonna sullo stesso rigo della voce rispetto alla quale si vuole la percentuale."),
        QStringLiteral("Riferimenti non corretti saranno segnalati ed il programma non ne terrà conto. Saranno "
                       "considerati non corretti riferimenti a Capitoli o Sottocapitoli cui la voce appartiene o a "
                       "Righi sottostanti quello corrente."),
        QStringLiteral("Non è possibile,  per ogni rigo,  far riferimento ad importi diversi,  per cui dovendo,  ad "
                       "es.,  calcolare l'IVA su spese tecniche che non comprendono il 2% per la Cassa (calcolato a "
                       "sua volta come percentuale delle precedenti),  occorrerà aggiungere righi IVA per ciascuno di "
                       "tali importi con i relativi riferimenti."),
        QStringLiteral("Il TOTALE,  evidenziato nel rigo basso in giallo,  viene dato al netto degli \"Importi "
                       "relativi alla SICUREZZA\",  in quanto compresi nell'Importo dei Lavori."),
    }
        .join(QLatin1Char('\n'));
}

QString AiutoReimpostaQuadro()
{
    // The folder is filled in on the last item alone, before the join, so "%1" is not searched for
    // in the other paragraphs.
    return QStringList{
        QStringLiteral("QUANDRO ECONOMICO"),
        QString(),
        QStringLiteral("Informazioni sul comando \"Reimposta Quadro\"."),
        QString(42, QLatin1Char('=')),
        QStringLiteral("Il Programma offre la possibilità di salvare i soli righi utilizzati in \"Quadri Utenti\" da "
                       "poter richiamare come \"Base\" per lavori similari."),
        QStringLiteral("Perchè ciò sia possibile occorre attivare la procedura \"Prepara per Stampa\" e utilizzare "
                       "l'apposito comando."),
        QStringLiteral("Poichè in mancanza di un Quadro già compilato viene sempre caricato di default quello "
                       "Generale automaticamente creato nelle impostazioni iniziali, per lavorare con un dei Quadri "
                       "Utenti presenti in archivio occorre sempre attivare questo comando."),
        QStringLiteral("All 'uopo si fa presente che un Quadro Economico creato dal Quadro Generale (o altri) avrà "
                       "sempre questo come riferimento. Se, però, lo si vuole utilizzare come base, al posto di quello "
                       "oroginario, dopo averlo salvato come \"Quadro Utente\", occorrerà reinserire i dati; in tal "
                       "caso, prima dell'operazione, sarebbe opportuno effettuare una stampa per poterli almeno "
                       "copiare."),
        QStringLiteral("E' possibile, però, quando il Quadro chiamato è ancora vuoto, evitare l'inconveniente e "
                       "facilitare l'operazione se si procede come di seguito:"),
        QStringLiteral(
            "1) Aggiungere nuovi righi, posizionando il cursore dove ciò è possibile, e digitarne il testo;"),
        QStringLiteral("2) Assegnare un importo qualsiasi (anche \"1\" per rendere l'operazione più veloce) a tutti i "
                       "righi che si vuole utilizzare;"),
        QStringLiteral("3) Fare clic sul comando \"Prepara per Stampa\";"),
        QStringLiteral("4) Salvare come Quadro Utente con l'apposito comando;"),
        QStringLiteral("5) Fare clic sul comando \"Annulla\" per tornare al Quadro di partenza;"),
        QStringLiteral("6) Fare clic sul comando \"Reimposta Quadro\" per caricare il Quadro Utente appena creato."),
        QStringLiteral("Ciò fatto si può procedere normalmente con tutte le opportunità che offre il Quadro Generale."),
        QString(),
        QStringLiteral("N.B.:"),
        // The program folder is the one this installation uses, not a fixed Windows path.
        QStringLiteral(
            "Chi volesse liberarsi di Quadri Utenti non desiderati può farlo direttamente da sistema aprendo "
            "la sottocartella \"Gruppi\" della Cartella dell'applicazione \"%1\".")
            .arg(QDir::toNativeSeparators(CartellaProgramma())),
    }
        .join(QLatin1Char('\n'));
}

// Text only: the rounding is not computed here. In the terms it explains, a project of 100000 with
// entries totalling 99950 leaves 50 for the "Per Arrotondamento" line.
QString AiutoArrotondamento()
{
    return QStringLiteral(
        "L'arrotondamento rappresenta la differenza tra l'Importo di Progetto e il totale degli importi inseriti nel "
        "quadro.\nPer visualizzarlo occorre digitare l'importo complessivo del Progetto cliccando sull'apposito "
        "comando o "
        "in una delle due celle in basso a sinistra.\nL'arrotondamento, se maggiore di zero, verrà inserito nel quadro "
        "economico sotto la voce \"Per Arrotondamento\".\nE' ovvio che non può essere negativo. Per cui, nel caso, "
        "occorre correggere i valori immessi.");
}

// To be asked before EliminaFileQuadro, which deletes the summary file without any question of its
// own.
QString DomandaReimpostaQuadro()
{
    return QStringLiteral(
        "Questa opzione Rimuove tutti i dati inseriti, elimina l'archivo che li conserva e carica lo "
        "schema del Quadro Economico selezionato. \n\nAttenzione ! Dopo questa operazine i dati persi "
        "non potranno più essere recuperati.\n\nProcedere comunque ?");
}

// The text gives zero a meaning of its own (no automatic rounding), so the caller has to keep a
// typed zero apart from "Annulla", which leaves the amount as it was.
QString PromptImportoProgetto()
{
    return QStringLiteral(
        "\nINSERIRE O MODIFICARE L'IMPORTO COMPLESSIVO DEL PROGETTO.\nAssegnare valore nullo per "
        "evitare il calcolo in automatico dell'arrotondamento.\nFare clic su \"Annulla\" per annullare "
        "l'operazione di modifica.");
}
