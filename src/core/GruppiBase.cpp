/*
 * Holds four fixed tables of construction-work texts and writes the one chosen by a suffix to a
 * plain-text file. ContenutoGruppiBase turns the suffix into a file name and a list of lines
 * without touching the disk. CreaGruppiBase calls it first, then makes the folder and writes those
 * lines there. The tables are constants and nothing is kept between calls, so the two functions
 * can be used in any order.
 */
#include "core/GruppiBase.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"

#include <QDir>

namespace {

// Each entry becomes one line of the file, in this order and with no number or key beside it.
// Moving an entry here therefore moves its line in the file.
const char* const Gpp[] = {
    "Demolizione",
    "Movimenti di Materie",
    "Opere e strutture in fondazione",
    "Opere e strutture in elevazione",
    "Murature portanti",
    "Calcestruzzi e ferro",
    "Tamponature e tramezzi",
    "Solai",
    "controsoffitti",
    "Pavimenti e rivestimenti orizzontali",
    "Intonaci e rivestimenti verticali interni ed esterni",
    "Isolamenti e impermeabilizzazioni",
    "Infissi interni",
    "Infissi esterni",
    "Lavori di pittura e rifiniture",
    "Impianto idrico - sanitari",
    "Impianto elettrico",
    "Impianto termico e di condizionamento",
    "Impianto di depurazione",
    "Sistemazioni varie",
    "Compensi a corpo",
    "Forniture",
    "Attrezzature provvisionali",
};

// The entries stand two to a source row and are read left to right, so "Scavo di sbancamento" is
// the first line and "Scavi a sezione ristretta per fondazioni" the second. The degree sign is not
// ASCII, which is why the texts go through fromUtf8 when they become lines.
const char* const Crn[] = {
    "Scavo di sbancamento",        "Scavi a sezione ristretta per fondazioni",
    "Getto opere di fondazione",   "Armatura e Getto 1° Solaio",
    "Armatura e Getto 2° Solaio",  "Strutture di copertura",
    "Tompagni esterni e tramezzi", "Pavimentazioni",
    "Rifiniture Interne",          "Rifiniture Esterne",
};

// Economic-summary scheme: a main item is number, Tab, Tab, title; a sub-item Tab, number, Tab, title.
struct VoceQuadro {
    // Above zero the row is a main item and sottovoce is not read; zero marks a sub-item.
    int voce;
    // Read only when voce is 0. The count starts again at 1 under each main item that has
    // sub-items.
    int sottovoce;
    const char* titolo;
};
// A sub-item does not name its main item: it belongs to the nearest main item above it purely by
// position, so the rows must not be sorted or split up. For example {3, 0, ...} is written as 3,
// Tab, Tab, title, and {0, 2, "accertamenti"} as Tab, 2, Tab, accertamenti.
const VoceQuadro Quadro[] = {
    {1, 0, "Lavori in economia previsti in progetto ed esclusi dall'applato"},
    {2, 0, "Indagini"},
    {0, 1, "Indagini geologiche"},
    {0, 2, "accertamenti"},
    {0, 3, "Rilievi"},
    {3, 0, "Allacciamenti ai pubblici servizi"},
    {4, 0, "Acquisizione aree o immobili"},
    {5, 0, "Accantonamenti di cui alla legge n° 109/94"},
    {0, 1, "ai sensi all'art. 26, comma 4 della legge"},
    {0, 2, "per contenziosi ai sensi ecc ...."},
    {6, 0, "Per Imprevisti"},
    {7, 0, "spese tecniche:"},
    {0, 1, "Progettazione, direzione, contabilità, piano particellare"},
    {0, 2, "Spese per coordinamento sicurezza"},
    {0, 3, "Spese per conferenze di servizi"},
    {8, 0, "Spese per funzioni di supporto al Responsabile del Procedimento"},
    {9, 0, "Spese per attività di consulenza e di supporto"},
    {10, 0, "Spese per commissioni giudicatrici"},
    {11, 0, "Spese per pubblicità e, ove previsto, per opere artistiche"},
    {12, 0, "Spese per accertamenti di laboratorio, verifiche tecniche e collaudi"},
    {13, 0, "C.N.P.A.I.A."},
    {14, 0, "I.V.A.:"},
    {0, 1, "- sui lavori"},
    {0, 2, "- sulle spese tecniche"},
};

// The percentage is held as text and copied as it stands, so "4.50" reaches the file with its
// final zero and no number formatting or locale can change its decimal sign. The two fields are
// joined by one Tab, so neither may contain a Tab itself.
struct VoceSicurezza {
    const char* lavorazione;
    const char* percentuale;
};
// Percentages with "." as every reader of the file takes them ("Potatura piante" included).
const VoceSicurezza Sicurezza[] = {
    {"Demolizione a sezione obbligata in breccia", "4.50"},
    {"Scavo di sbancamento", "1.50"},
    {"Scavo di parziale fondazione", "1.50"},
    {"Scavo a sezione obbligata", "4.50"},
    {"Armatura pareti scavo", "2.00"},
    {"Opere di carpenteria in legno per c.a. non in quota", "1.50"},
    {"Opere di carpenteria in legno per c.a. in quota", "4.00"},
    {"Opere di carpenteria in legno per c.a. in luoghi ristretti", "4.50"},
    {"Muratura laterizio all'esterno", "3.50"},
    {"Muratura laterizio all'interno", "1.75"},
    {"Tamponamenti interni", "3.50"},
    {"Intonaci esterni", "3.50"},
    {"Intonaci interni", "1.75"},
    {"Orditura tetto in legno", "4.50"},
    {"Orditura tetto con travi in c.a.", "4.50"},
    {"Copertura tetto con tegole o altro", "4.50"},
    {"Opere da lattoniere", "4.50"},
    {"Pavimenti esterni", "1.25"},
    {"Pavimenti interni", "1.00"},
    {"Rivestimenti esterni", "4.00"},
    {"Rivestimenti interni", "1.00"},
    {"Posa tubi e canne in verticale", "3.00"},
    {"Intonaci in gesso e opere di stuccatore", "1.00"},
    {"Assistenza muraria agli impianti", "1.25"},
    {"Opere di impermeabilizzazione in controterra", "4.25"},
    {"Opere di impermeabilizzazione coperture ed esterno", "4.50"},
    {"Assistenza alla posa degli infissi", "2.75"},
    {"Opere da falegname", "1.75"},
    {"Opere da fabbro", "1.75"},
    {"Opere in pietra naturale", "1.75"},
    {"Opere da vetraio", "1.75"},
    {"Opere da verniciatore", "1.75"},
    {"Impianto di climatizzazione, riscaldamento e condizionamento", "2.00"},
    {"Impianti idrico-sanitari", "1.75"},
    {"Impianti elettrici", "2.00"},
    {"Impianti ascensori", "4.50"},
    {"Montaggio elementi prefabbricati verticali", "4.00"},
    {"Montaggio elementi prefabbricati orizzontali", "4.50"},
    {"Montaggio elementi prefabbricati pannelli di tamponamento", "4.00"},
    {"Montaggio elementi prefabbricati per rampe scale", "4.50"},
    {"Montaggio elementi prefabbricati per strutture inclinate e/o complesse", "4.50"},
    {"Sondaggi terreni di fondazione", "2.00"},
    {"Prove penetrometriche per fondazione", "2.00"},
    {"Posa di pali in Cls armato", "2.50"},
    {"Realizzazione di pali trivellati", "2.50"},
    {"Battitura di pali in c.a.", "3.00"},
    {"Realizzazione di diaframmi a paratie", "2.50"},
    {"Realizzazione di micropali e/o berlinesi", "2.50"},
    {"Iniezione di miscele cementizie e consolidamento del terreno", "2.25"},
    {"Consolidamento del terreno all'interno gallerie, pozzi e cunicoli", "4.50"},
    {"Realizzazione di tiranti ed ancoraggi", "1.75"},
    {"Scavo di sbancamento per strada", "1.50"},
    {"Scavo a sezione ristretta per strada", "4.25"},
    {"Scavo in presenza di interferenze per strada", "4.50"},
    {"Scavo armato", "4.50"},
    {"Realizzazione di pozzi e cunicoli", "4.50"},
    {"Opere di scarificazione e demolizione", "3.25"},
    {"Posa di condotte fognarie e camerette", "2.75"},
    {"Opere di rinterro e livellatura", "1.50"},
    {"Asfaltatura stradale", "1.25"},
    {"Realizzazione di pavimenti in pietra naturale", "1.25"},
    {"Posa di prefabbricati e manufatti", "2.50"},
    {"Segnaletica verticale ed orizzontale", "1.25"},
    {"Opere di sterro e movimento di terra", "1.50"},
    {"Realizzazione di rampe", "2.25"},
    {"Risagomatura di torrenti", "1.50"},
    {"Realizzazione di briglie", "2.75"},
    {"Realizzazione di muri in c.a", "2.00"},
    {"Realizzazione di muri in pietrame e cls", "4.00"},
    {"Sistemazione di scarapate, torrenti e pendii", "2.75"},
    {"Segnaletica veriticale ed orizzonatale in presenza di traffico", "1.75"},
    {"Potatura piante", "1.25"},
    {"Opere a verde", "0.50"},
    {"Montaggio strutture in acciaio verticali", "4.25"},
    {"Montaggio strutture in acciaio orizzontali", "4.50"},
    {"Montaggio capriate ed arcarecci", "4.50"},
    {"Montaggio coperture", "4.50"},
    {"Montaggio scale e grigliati", "4.25"},
};

} // namespace

// Picks the table by an exact, case-sensitive comparison: "_gpp" is not "_Gpp". Both output
// arguments are overwritten whatever the outcome, and for an unknown suffix both come back empty.
// To add another default file, give it a table and a branch here; CreaGruppiBase needs no change.
bool ContenutoGruppiBase(const QString& suffisso, QString& nomeFile, QStringList& righe)
{
    // The branches below append, so a list reused by the caller would otherwise keep its old lines
    // in front of the new ones.
    righe.clear();
    if (suffisso == QLatin1String("_Gpp")) {
        nomeFile = QStringLiteral("Gpp_Edilizia.txt");
        for (const char* v : Gpp)
            righe << QString::fromUtf8(v);
    } else if (suffisso == QLatin1String("_Crn")) {
        nomeFile = QStringLiteral("Crn_Edilizia.txt");
        for (const char* v : Crn)
            righe << QString::fromUtf8(v);
    } else if (suffisso == QLatin1String("_Qdr")) {
        nomeFile = QStringLiteral("QuadroEconomico.txt");
        for (const VoceQuadro& v : Quadro) {
            const QString titolo = QString::fromUtf8(v.titolo);
            // The title is filled in by the last arg call, so a percent sign followed by a digit
            // in a title would stay as text and not be taken for a placeholder.
            righe << (v.voce > 0 ? QStringLiteral("%1\t\t%2").arg(v.voce).arg(titolo)
                                 : QStringLiteral("\t%1\t%2").arg(v.sottovoce).arg(titolo));
        }
    } else if (suffisso == QLatin1String("_Sic")) {
        nomeFile = QStringLiteral("Sic_Lombardia.txt");
        // A heading without a Tab comes before the rows, so this file has one line more than its
        // table and its first line has no percentage.
        righe << QStringLiteral("Linee Guida Regione Lombardia - DGR n.43168 del 21/05/99");
        for (const VoceSicurezza& v : Sicurezza)
            righe << QString::fromUtf8(v.lavorazione) + QLatin1Char('\t') + QString::fromUtf8(v.percentuale);
    } else {
        nomeFile.clear();
        return false;
    }
    return true;
}

// An existing file of the same name is replaced by the built-in lines, so changes made to it by
// hand are lost.
bool CreaGruppiBase(const QString& suffisso, Messaggi& messaggi)
{
    QString nome;
    QStringList righe;
    // An unknown suffix ends here, before the disk is touched: no folder is made and messaggi
    // stays as it was.
    if (!ContenutoGruppiBase(suffisso, nome, righe))
        return false;
    const QString cartella = RisolviPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Gruppi")));
    // Must come before the write, which needs the folder. mkpath also makes missing parent folders
    // and accepts a folder that already exists, so repeated calls do no harm.
    QDir().mkpath(cartella);
    QString errore;
    if (!ScriveRigheFile(RisolviPercorso(UnisciPercorso(cartella, nome)), righe, &errore)) {
        // The text set by the writer is passed on unchanged, appended after the messages the
        // caller already holds.
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}
