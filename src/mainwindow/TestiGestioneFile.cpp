/*
 * Puts together the longer Italian texts of the file manager that are built at run time or chosen
 * by an argument. The functions hold no state and do not call one another: each returns a new
 * QString, and showing it is left to the caller. Nothing here opens, copies or deletes a file;
 * QFileInfo serves just to cut a name out of a path. The literals contain accented letters and «
 * », so the source must stay in the encoding the compiler reads.
 */
#include "mainwindow/TestiGestioneFile.h"

#include <QFileInfo>

namespace TestiGestioneFile {

// Made of a title, a ruled line and the body. The neighbouring quoted pieces are joined by the
// compiler with nothing between them, so each piece must keep its final space or "\n".
QString RaccomandazioniExplorer()
{
    // The rule is 100 hyphens built by the fill constructor. The title ends with "\n" and the body
    // starts with one, which leaves the rule on a line of its own.
    return QStringLiteral("Raccomandazioni per l'utilizzo di EXPLORER di Sistema\n") + QString(100, QLatin1Char('-'))
        + QStringLiteral(
               "\nIl comando apre la finestra del sistema per la gestione delle cartelle e del loro contenuto, "
               "posizionata sulla cartella che contiene il Lavoro o la cartella selezionata.\n"
               "Il suo uso principale è quello di comprimere le cartelle di Lavoro per trasferirle su altri "
               "computer: fare clic con il tasto destro del mouse sulla cartella del Lavoro, scegliere \"Comprimi...\" "
               "dal menù a comparsa e confermare il nome dell'archivio proposto.\n"
               "Si raccomanda di non eseguire alcuna operazione sui singoli files contenuti nelle cartelle di Lavoro, "
               "mentre sono consentite le operazioni:\n"
               "          - ELIMINA CARTELLA\n"
               "          - COPIA CARTELLA\n"
               "          - RINOMINA CARTELLA\n"
               "e sempre che:\n"
               "1) NON vi siano computi aperti appartenenti ad eventuali Lavori da Eliminare o da Rinominare.\n"
               "2) il Nome della cartella termini con la sigla \"_vlm\" e NON contenga \"Spazi\".");
}

// Words the question only: making the backup and deleting the files are up to the caller. The full
// path appears in the question, the bare file name in the recovery steps, and sal selects the
// short form without those steps.
QString ConfermaEliminazione(const QString& percorso, const QString& cartellaLavoro, const QString& cartellaBackup,
                             bool sal)
{
    // Built first because both forms end with this same question.
    const QString domanda = QStringLiteral("Sicuro di volere eliminare il Computo «") + percorso
        + QStringLiteral("» ?");
    // For a SAL the two folders are not used. The leading blank line sets the question apart from
    // whatever the caller puts before it.
    if (sal)
        return QStringLiteral("\n\n") + domanda;
    // Drops the folders by working on the string, so the file need not exist. With
    // ".../Casa_Vlm/Progetto01" the notes name "Progetto01.bck" and "Progetto01_Prz.bck". A path
    // ending in "/" would give an empty name.
    const QString nome = QFileInfo(percorso).fileName();
    // Joined with + rather than with arg(), so a "%1" that happens to be in a folder name is left
    // as it is. The naming scheme quoted here must follow the one the backup really uses.
    return QStringLiteral("Si rassicura l'utente che il programma, prima della eliminazione del computo selezionato, "
                          "ne esegue una copia di backup.\n"
                          "L'eventuale recupero potrà essere effettuato solamente da Sistema eseguendo le seguenti "
                          "operazioni:\n"
                          "- Aprire la cartella ")
        + cartellaBackup + QStringLiteral("\n- Copiare i files ") + nome + QStringLiteral(".bck e ") + nome
        + QStringLiteral("_Prz.bck, insieme agli altri files del computo che terminano con \".bck\"\n"
                         "- Incollarli nella cartella di lavoro ")
        + cartellaLavoro
        + QStringLiteral("\n- Eliminare l'estensione \".bck\", dopo averne modificato, se necessario, la numerazione.\n"
                         "\n"
                         "Si avverte che i files di backup sovrascrivono eventuali files di backup con lo stesso nome, "
                         "per cui si raccomanda di controllare, prima di goni operazione di \"Elimina File\", che non "
                         "vi siano recuperi da effettuare.\n\n")
        + domanda;
}

// One flag picks between two unrelated texts: the guide to choosing bills to copy, and the
// explanation given for a folder that is not a work.
QString GuidaCartella(bool copiaComputi)
{
    // Ends with a blank line, unlike the other text, so more words can follow it directly.
    if (copiaComputi)
        return QStringLiteral("Selezionare il/i Computi che si vuole copiare\nN.B.:\n1) I SAL saranno copiati sempre "
                              "dal Primo fino a quello selezionato.\"\n2) Insieme ai computi selezionati verranno "
                              "copiati anche i files non visibili ad essi associati.\n\n");
    // Describes what the user sees elsewhere: the yellow folders, the "_Vlm" ending, the button at
    // the bottom left. A change to those in the window has to be carried over here by hand.
    return QStringLiteral(
        "La cartella selezionata non è un Lavoro \"Velmiran\". Per visualizzarne il contenuto si può utilizzare il "
        "pulsante in basso a sinistra \"Explorer di Sistema\".\n\n"
        "Le cartelle di Lavoro riconosciute dal Programma sono quelle colorate in GIALLO e terminano con la sigla "
        "\"_Vlm\".\n\n"
        "Solo selezionando queste cartelle, e sempre che si tratti di cartelle effettivamente create da Velmiran, "
        "vengono elencati gli eventuali computi di Progetto, di Variante o di SAL in esse contenuti.\n\n"
        "Si raccomanda l'utente di utilizzare solo e soltanto questa schermata per creare o copiare Computi, perchè "
        "in queste operazioni il programma effettua controlli molto importanti per la corretta elaborazione dei dati.\n"
        "Per operazioni sugli interi Lavori, invece, si rimanda alle informazioni di cui al pulsante d'aiuto in basso "
        "a sinistra di questa schermata.");
}

// A single literal with no argument; blank lines ("\n\n") separate its paragraphs and no line is
// broken inside one, so the wrapping is left to the window that shows it.
QString AiutoFinestra()
{
    // States rules users rely on: a project bill ignores the contract reduction, variants and SAL
    // use contract prices, and the SAL together form one bill. It also quotes the "X" of the
    // yellow column and the "AttiDefinitivi" folder.
    return QStringLiteral(
        "APERTURA E UTILITA' FILES\n\n"
        "L'opzione principale di questa finestra è la creazione del LAVORO, cioè della cartella che ne contiene i "
        "computi: il nome è scelto dall'utente ed il programma vi aggiunge la sigla \"_Vlm\".\n\n"
        "Un Lavoro contiene computi di PROGETTO, di VARIANTE e di SAL.\n\n"
        "Il computo di Progetto utilizza i prezzi di progetto ed ignora l'eventuale ribasso contrattuale dei Dati "
        "Generali; se ne possono creare quanti se ne vogliono.\n\n"
        "Dopo il contratto uno dei progetti deve essere designato come PROGETTO DI RIFERIMENTO: da esso sono presi i "
        "lavori a corpo dei SAL, l'importo e la data del progetto. Il Progetto di Riferimento è segnato con una \"X\" "
        "nella colonna gialla e si cambia facendo clic in quella colonna.\n\n"
        "Le Varianti, redatte dopo il contratto, utilizzano i prezzi contrattuali o il ribasso contrattuale; se ne "
        "possono creare quante se ne vogliono.\n\n"
        "I SAL si redigono come normali computi, valgono come varianti per quanto riguarda i prezzi, e nel loro "
        "insieme formano un unico computo.\n\n"
        "Un Lavoro contiene inoltre alcuni files non visibili (articoli di tariffa corretti, dati generali, prezzi "
        "interni) e la cartella \"AttiDefinitivi\" con i documenti definitivi.");
}

} // namespace TestiGestioneFile
