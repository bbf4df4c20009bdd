/*
 * Supplies a fixed table of building works, each with its figure, for one region, and keeps a
 * separate list of reference documents, each a title with a code such as "R01". The list is loaded
 * from a text file, changed in memory by row number, and reaches the disk only through Salva.
 * Carica leaves it sorted by code, which Elimina counts on when it looks at the first and last
 * rows. Taking a document out may leave its row in place with an empty title, so users of the list
 * must expect such rows.
 */
#include "prices/archivi/LineeGuida.h"

#include "core/TestoFile.h"

#include <QFileInfo>
#include <algorithm>

// The table is built at the first call and then lives until the program ends, so the returned
// reference stays valid. The figures are kept as text with a dot and two decimals, and need
// converting before any arithmetic.
const QList<RigaLineeGuida>& TabellaLineeGuida()
{
    static const QList<RigaLineeGuida> tabella = {
        {QStringLiteral("Demolizione a sezione obbligata in breccia"), QStringLiteral("4.50")},
        {QStringLiteral("Scavo di sbancamento"), QStringLiteral("1.50")},
        {QStringLiteral("Scavo di parziale fondazione"), QStringLiteral("1.50")},
        {QStringLiteral("Scavo a sezione obbligata"), QStringLiteral("4.50")},
        {QStringLiteral("Armatura pareti scavo"), QStringLiteral("2.00")},
        {QStringLiteral("Opere di carpenteria in legno per c.a. non in quota"), QStringLiteral("1.50")},
        {QStringLiteral("Opere di carpenteria in legno per c.a. in quota"), QStringLiteral("4.00")},
        {QStringLiteral("Opere di carpenteria in legno per c.a. in luoghi ristretti"), QStringLiteral("4.50")},
        {QStringLiteral("Muratura laterizio all'esterno"), QStringLiteral("3.50")},
        {QStringLiteral("Muratura laterizio all'interno"), QStringLiteral("1.75")},
        {QStringLiteral("Tamponamenti interni"), QStringLiteral("3.50")},
        {QStringLiteral("Intonaci esterni"), QStringLiteral("3.50")},
        {QStringLiteral("Intonaci interni"), QStringLiteral("1.75")},
        {QStringLiteral("Orditura tetto in legno"), QStringLiteral("4.50")},
        {QStringLiteral("Orditura tetto con travi in c.a."), QStringLiteral("4.50")},
        {QStringLiteral("Copertura tetto con tegole o altro"), QStringLiteral("4.50")},
        {QStringLiteral("Opere da lattoniere"), QStringLiteral("4.50")},
        {QStringLiteral("Pavimenti esterni"), QStringLiteral("1.25")},
        {QStringLiteral("Pavimenti interni"), QStringLiteral("1.00")},
        {QStringLiteral("Rivestimenti esterni"), QStringLiteral("4.00")},
        {QStringLiteral("Rivestimenti interni"), QStringLiteral("1.00")},
        {QStringLiteral("Posa tubi e canne in verticale"), QStringLiteral("3.00")},
        {QStringLiteral("Intonaci in gesso e opere di stuccatore"), QStringLiteral("1.00")},
        {QStringLiteral("Assistenza muraria agli impianti"), QStringLiteral("1.25")},
        {QStringLiteral("Opere di impermeabilizzazione in controterra"), QStringLiteral("4.25")},
        {QStringLiteral("Opere di impermeabilizzazione coperture ed esterno"), QStringLiteral("4.50")},
        {QStringLiteral("Assistenza alla posa degli infissi"), QStringLiteral("2.75")},
        {QStringLiteral("Opere da falegname"), QStringLiteral("1.75")},
        {QStringLiteral("Opere da fabbro"), QStringLiteral("1.75")},
        {QStringLiteral("Opere in pietra naturale"), QStringLiteral("1.75")},
        {QStringLiteral("Opere da vetraio"), QStringLiteral("1.75")},
        {QStringLiteral("Opere da verniciatore"), QStringLiteral("1.75")},
        {QStringLiteral("Impianto di climatizzazione, riscaldamento e condizionamento"), QStringLiteral("2.00")},
        {QStringLiteral("Impianti idrico-sanitari"), QStringLiteral("1.75")},
        {QStringLiteral("Impianti elettrici"), QStringLiteral("2.00")},
        {QStringLiteral("Impianti ascensori"), QStringLiteral("4.50")},
        {QStringLiteral("Montaggio elementi prefabbricati verticali"), QStringLiteral("4.00")},
        {QStringLiteral("Montaggio elementi prefabbricati orizzontali"), QStringLiteral("4.50")},
        {QStringLiteral("Montaggio elementi prefabbricati pannelli di tamponamento"), QStringLiteral("4.00")},
        {QStringLiteral("Montaggio elementi prefabbricati per rampe scale"), QStringLiteral("4.50")},
        {QStringLiteral("Montaggio elementi prefabbricati per strutture inclinate e/o complesse"),
         QStringLiteral("4.50")},
        {QStringLiteral("Sondaggi terreni di fondazione"), QStringLiteral("2.00")},
        {QStringLiteral("Prove penetrometriche per fondazione"), QStringLiteral("2.00")},
        {QStringLiteral("Posa di pali in Cls armato"), QStringLiteral("2.50")},
        {QStringLiteral("Realizzazione di pali trivellati"), QStringLiteral("2.50")},
        {QStringLiteral("Battitura di pali in c.a."), QStringLiteral("3.00")},
        {QStringLiteral("Realizzazione di diaframmi a paratie"), QStringLiteral("2.50")},
        {QStringLiteral("Realizzazione di micropali e/o berlinesi"), QStringLiteral("2.50")},
        {QStringLiteral("Iniezione di miscele cementizie e consolidamento del terreno"), QStringLiteral("2.25")},
        {QStringLiteral("Consolidamento del terreno all'interno gallerie, pozzi e cunicoli"), QStringLiteral("4.50")},
        {QStringLiteral("Realizzazione di tiranti ed ancoraggi"), QStringLiteral("1.75")},
        {QStringLiteral("Scavo di sbancamento per strada"), QStringLiteral("1.50")},
        {QStringLiteral("Scavo a sezione ristretta per strada"), QStringLiteral("4.25")},
        {QStringLiteral("Scavo in presenza di interferenze per strada"), QStringLiteral("4.50")},
        {QStringLiteral("Scavo armato"), QStringLiteral("4.50")},
        {QStringLiteral("Realizzazione di pozzi e cunicoli"), QStringLiteral("4.50")},
        {QStringLiteral("Opere di scarificazione e demolizione"), QStringLiteral("3.25")},
        {QStringLiteral("Posa di condotte fognarie e camerette"), QStringLiteral("2.75")},
        {QStringLiteral("Opere di rinterro e livellatura"), QStringLiteral("1.50")},
        {QStringLiteral("Asfaltatura stradale"), QStringLiteral("1.25")},
        {QStringLiteral("Realizzazione di pavimenti in pietra naturale"), QStringLiteral("1.25")},
        {QStringLiteral("Posa di prefabbricati e manufatti"), QStringLiteral("2.50")},
        {QStringLiteral("Segnaletica verticale ed orizzontale"), QStringLiteral("1.25")},
        {QStringLiteral("Opere di sterro e movimento di terra"), QStringLiteral("1.50")},
        {QStringLiteral("Realizzazione di rampe"), QStringLiteral("2.25")},
        {QStringLiteral("Risagomatura di torrenti"), QStringLiteral("1.50")},
        {QStringLiteral("Realizzazione di briglie"), QStringLiteral("2.75")},
        {QStringLiteral("Realizzazione di muri in c.a"), QStringLiteral("2.00")},
        {QStringLiteral("Realizzazione di muri in pietrame e cls"), QStringLiteral("4.00")},
        {QStringLiteral("Sistemazione di scarapate, torrenti e pendii"), QStringLiteral("2.75")},
        {QStringLiteral("Segnaletica veriticale ed orizzonatale in presenza di traffico"), QStringLiteral("1.75")},
        {QStringLiteral("Potatura piante"), QStringLiteral("1.25")},
        {QStringLiteral("Opere a verde"), QStringLiteral("0.50")},
        {QStringLiteral("Montaggio strutture in acciaio verticali"), QStringLiteral("4.25")},
        {QStringLiteral("Montaggio strutture in acciaio orizzontali"), QStringLiteral("4.50")},
        {QStringLiteral("Montaggio capriate ed arcarecci"), QStringLiteral("4.50")},
        {QStringLiteral("Montaggio coperture"), QStringLiteral("4.50")},
        {QStringLiteral("Montaggio scale e grigliati"), QStringLiteral("4.25")},
    };
    return tabella;
}

QList<RigaLineeGuida> LineeGuida(const QString& regione)
{
    // The region name must match exactly, upper and lower case included; with another one the
    // result is an empty list, not an error.
    return regione == RegioneLineeGuida ? TabellaLineeGuida() : QList<RigaLineeGuida>{};
}

bool ListaRiferimentiAnalisi::Carica(const QString& percorso, QString* errore)
{
    // The old rows go before anything is read, so a failed load leaves the list empty rather than
    // holding the previous documents.
    documenti.clear();
    // A file not yet there is a normal start: the result is true, with no documents and no
    // message.
    if (!QFileInfo::exists(percorso))
        return true;
    QStringList righe;
    if (!LeggeRigheFile(percorso, righe, errore))
        return false;
    for (const QString& r : righe) {
        if (r.isEmpty())
            continue;
        const qsizetype tab = r.indexOf(QLatin1Char('\t'));
        // The title comes first and the code after the first Tab; further Tabs stay in the code. A
        // line without a Tab is all title, with an empty code.
        documenti << (tab < 0 ? DocumentoRiferimento{r, QString()} : DocumentoRiferimento{r.left(tab), r.mid(tab + 1)});
    }
    OrdinaPerCodice();
    return true;
}

bool ListaRiferimentiAnalisi::Salva(const QString& percorso, QString* errore) const
{
    QStringList righe;
    // Same layout that Carica splits at the first Tab, so a title must not hold one: the part
    // after it would come back as code. A document with its title cleared is written as Tab and
    // code, which is not an empty line and so survives the next load.
    for (const DocumentoRiferimento& d : documenti)
        righe << d.titolo + QLatin1Char('\t') + d.codice;
    return ScriveRigheFile(percorso, righe, errore);
}

int ListaRiferimentiAnalisi::Aggiunge(const QString& titolo)
{
    // The number after the highest one given: a list read from a file may miss some numbers
    // and hold others beyond its size.
    qint64 ultimo = 0;
    for (const DocumentoRiferimento& d : std::as_const(documenti)) {
        bool numero = false;
        // Both "R05" and "r05" count as 5. A code without the letter leaves numero false, and so
        // does one like "R5a", which does not convert as a whole; neither affects the next number.
        const qint64 n =
            d.codice.startsWith(QLatin1Char('R'), Qt::CaseInsensitive) ? d.codice.mid(1).toLongLong(&numero) : 0;
        // The upper limit keeps an enormous number found in a file from setting the numbering.
        if (numero && n > ultimo && n < 1'000'000'000)
            ultimo = n;
    }
    // At least two digits: an empty list gives "R01", while "R01" and "R07" give "R08", the gap
    // being left open. The row goes at the end without a new sort.
    documenti << DocumentoRiferimento{titolo, QStringLiteral("R%1").arg(ultimo + 1, 2, 10, QLatin1Char('0'))};
    // The position of the new document, ready to be used as a row number in Modifica and Elimina.
    return static_cast<int>(documenti.size()) - 1;
}

void ListaRiferimentiAnalisi::Modifica(int riga, const QString& titolo)
{
    // An empty title is refused without notice, like a row outside the list; titles are cleared
    // only by Elimina.
    if (riga >= 0 && riga < documenti.size() && !titolo.isEmpty())
        documenti[riga].titolo = titolo;
}

bool ListaRiferimentiAnalisi::PuoEliminare(QString* messaggio) const
{
    // The list may not be emptied by deleting: one document always stays. With no documents at all
    // the answer is also false, with the same message.
    if (documenti.size() > 1)
        return true;
    if (messaggio)
        *messaggio = MessaggiRiferimenti::UnicoDocumento;
    return false;
}

// Clears the title and, for the last row of a list that starts at number 1 or lower, drops the row
// too. With "R01", "R02", "R03", row 1 stays as "R02" without a title, whereas row 2 disappears
// and riga becomes 1. If the first code is "R02", the last row is only cleared.
void ListaRiferimentiAnalisi::Elimina(int& riga)
{
    // PuoEliminare is asked again here, without a message, so the rule holds even if the caller
    // did not ask first. It also makes sure that first() below has a document to return.
    if (riga < 0 || riga >= documenti.size() || !PuoEliminare())
        return;
    documenti[riga].titolo.clear();
    // Only the last document of a list in code order may go: a new one takes the number after
    // the last left, so no code is given twice.
    const bool inOrdine = documenti.first().codice.mid(1).toInt() <= 1;
    if (riga == documenti.size() - 1 && inOrdine) {
        documenti.removeLast();
        // The caller's row moves to the document before; at least two were present, so it cannot
        // fall below 0.
        --riga;
    }
}

void ListaRiferimentiAnalisi::OrdinaPerCodice()
{
    // Codes are compared as text, ignoring case; the zero in "R02" is what puts it before "R10".
    // Documents with equal codes keep the order they had in the file, and those without a code
    // come first.
    std::stable_sort(documenti.begin(), documenti.end(),
                     [](const auto& a, const auto& b) { return a.codice.compare(b.codice, Qt::CaseInsensitive) < 0; });
}
