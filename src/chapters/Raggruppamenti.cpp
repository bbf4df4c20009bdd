/*
 * Loads, builds, updates and saves lists of grouped works as text files with one cell per line,
 * plus a worker list for schedules. The first four characters of the mode choose the file suffix
 * and the kind of list; the load then reads the file or builds a new list, and the category and
 * fee kinds are also matched against their outside lists. The months and parts in the header set
 * the number of columns, so they must be known before rows are made or split. A damaged read sets
 * FileDanneggiato in the grid, and saving refuses to write while it is set.
 */
#include "chapters/Raggruppamenti.h"

#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString MessaggioDanneggiato =
    QStringLiteral("Il raggruppamento chiamato non verrà caricato perchè risulta danneggiato.");
const QString MessaggioCronoSenzaMesi =
    QStringLiteral("Purtroppo, per motivi ancora ignoti, il file contenente i dati relativi al CronoProgramma risulta "
                   "danneggiato, è perciò si è reso necessario eliminarlo")
    + QStringLiteral("\r\nRIPETERE LE OPERAZIONI DI INPUT.");

bool Crono(const QString& modo)
{
    return SuffissoRaggruppamento(modo) == Modo::Crn;
}

// The lines of a stored file: CR LF, and a file of bare line feeds read the same.
QStringList RigheDelTesto(const QString& testo)
{
    // One carriage return is enough to choose the CR LF rules. Otherwise the empty piece after the
    // final line feed is dropped, so "a\nb\n" gives two lines, not three.
    if (testo.contains(QLatin1Char('\r')))
        return DivideRighe(testo);
    QStringList righe = testo.split(QLatin1Char('\n'));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// Takes the first field of the header line. Quoted text ends at the next quote, or at the end of
// the line if there is none; bare text ends at the first comma. So "4/5" in quotes gives 4/5, and
// a padded 0 gives 0.
QString CampoTestataLocale(const QString& riga)
{
    const QString t = TrimSpazi(riga);
    if (t.startsWith(QLatin1Char('"'))) {
        const qsizetype fine = t.indexOf(QLatin1Char('"'), 1);
        return fine < 0 ? t.mid(1) : t.mid(1, fine - 1);
    }
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    return TrimSpazi(virgola < 0 ? t : t.left(virgola));
}

// A cell as one stored line: a line break or a Tab would move every later cell.
QString CellaSuRiga(QString cella)
{
    for (QChar& c : cella)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return cella;
}

// A number with a trailing space and a leading one in place of a plus sign: 0 gives " 0 " and -3
// gives "-3 ". SalvaCrono writes the header of lists without months this way.
QString NumeroStampato(int n)
{
    return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n) + QLatin1Char(' ');
}

bool LeggeRighe(const QString& percorso, QStringList& righe, QString* errore)
{
    return LeggeRigheRaggruppamento(percorso, righe, errore);
}

// Starts each list with the AllestimentoCantiere row. Category, fee and schedule lists close with
// the SmontaggioCantiere row, which later updates rely on as their last row; other kinds, and a
// fee mode given no list, get one blank second row instead.
void NuovaLista(GrigliaRaggruppamento& g, const QString& modo, const QStringList* elencoParcella, Messaggi& messaggi)
{
    const QString suffisso = SuffissoRaggruppamento(modo);
    g.righe.clear();
    g.AggiungeRiga(QString(Parola::AllestimentoCantiere));
    if (suffisso == Modo::Ctg) {
        CaricaCategorieSOA(g, 0, messaggi);
        g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    } else if (suffisso == Modo::Pcl && elencoParcella) {
        for (const QString& nome : *elencoParcella)
            g.AggiungeRiga(nome);
        g.AggiungeRiga(QString(Parola::SmontaggioCantiere));
    } else {
        g.AggiungeRiga(suffisso == Modo::Crn ? QString(Parola::SmontaggioCantiere) : QString());
    }
}

} // namespace

QString CampoTestataRaggruppamento(const QString& riga)
{
    return CampoTestataLocale(riga);
}

// Reads the bytes as Windows-1252. On failure the lines passed in are left as they were.
bool LeggeRigheRaggruppamento(const QString& percorso, QStringList& righe, QString* errore)
{
    QByteArray byte;
    if (!LeggeFileByte(percorso, byte, errore))
        return false;
    righe = RigheDelTesto(DaCp1252(byte));
    return true;
}

QString NumeroStampatoRaggruppamento(int n)
{
    return NumeroStampato(n);
}

// The line that parts the grid rows from the worker list. Reader and writer both take it from
// here, and the reader compares the whole line, so a change would make older schedule files
// unreadable.
QString MarcaLavoratori()
{
    return QString(Segno::Separatore1) + Parola::ListaLavoratori;
}

// ---------------------------------------------------------------------------------------------
// The holder

QString GrigliaRaggruppamento::Cella(int r, int c) const
{
    // Rows count from 1 and columns from 0. A row outside the grid, or a cell that a short row
    // does not have, reads as empty text.
    if (r < 1 || r > Righe())
        return QString();
    return righe.at(r - 1).value(c);
}

void GrigliaRaggruppamento::ImpostaCella(int r, int c, const QString& valore)
{
    if (r < 1 || r > Righe() || c < 0 || c >= Colonne())
        return;
    QStringList& riga = righe[r - 1];
    // A short row is padded up to the column, so rows may be shorter than Colonne() without harm.
    // Writes outside the grid are dropped without a word.
    while (riga.size() <= c)
        riga.append(QString());
    riga[c] = valore;
}

void GrigliaRaggruppamento::AggiungeRiga(const QString& descrizione)
{
    // The width is taken at this moment, so months and parts must be set first; after a later
    // change AdattaColonne brings the rows into line.
    QStringList riga(Colonne());
    riga[ColonnaGruppo::Descrizione] = descrizione;
    righe.append(riga);
}

// Call this after MesiCrono or PartiMese changes. New cells are blank, and the content of cells
// cut from the right end is lost.
void GrigliaRaggruppamento::AdattaColonne()
{
    const int n = Colonne();
    for (QStringList& riga : righe) {
        while (riga.size() < n)
            riga.append(QString());
        while (riga.size() > n)
            riga.removeLast();
    }
}

QStringList GrigliaRaggruppamento::Intestazione() const
{
    QStringList t = {QStringLiteral("Descrizione dell'Attività"), QStringLiteral("Dati di calcolo"),
                     QStringLiteral("Importi"), QStringLiteral("Articoli")};
    // Each month repeats its title once per part: 2 months of 3 parts give 4 + 6 = 10 titles.
    for (int m = 1; m <= MesiCrono; ++m)
        for (int k = 0; k < PartiMese; ++k)
            t << QString::number(m) + QStringLiteral("° Mese");
    return t;
}

QString GrigliaRaggruppamento::Lavoratori(int r) const
{
    return lavoratori.value(r - 1);
}

// Row r is kept at index r - 1, with blank entries filling the gap when earlier rows have none
// yet. A row below 1 is ignored.
void GrigliaRaggruppamento::ImpostaLavoratori(int r, const QString& valore)
{
    if (r < 1)
        return;
    while (lavoratori.size() < r)
        lavoratori.append(QString());
    lavoratori[r - 1] = valore;
}

// ---------------------------------------------------------------------------------------------
// Paths

QString SuffissoRaggruppamento(const QString& modo)
{
    // Characters after the fourth play no part, so modes that share the first four share one file
    // and one kind of list.
    return modo.left(4);
}

QString PercorsoRaggruppamento(const QString& modo)
{
    const QString suffisso = SuffissoRaggruppamento(modo);
    QString base;
    // Slot 0 has no computation of its own, so its groups live under the program folder; any other
    // slot adds the suffix to the path of its computation.
    if (SlotCorrente == 0)
        base =
            UnisciPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Gruppi")), QStringLiteral("Autonomo"));
    else
        base = PercorsoComputo();
    return RisolviPercorso(NormalizzaPercorso(base) + suffisso);
}

QString PercorsoElencoParcella()
{
    return RisolviPercorso(UnisciPercorso(CartellaScambio(), QStringLiteral("PerParcella_Vlm")));
}

QString PercorsoCategorieSOA()
{
    return RisolviPercorso(UnisciPercorso(UnisciPercorso(CartellaProgramma(), QStringLiteral("Capitolato")),
                                          QStringLiteral("CategorieSOA")));
}

// ---------------------------------------------------------------------------------------------
// Reading

EsitoCaricamento CaricaGriglia(GrigliaRaggruppamento& g, const QString& modo, QString& percorso, Messaggi& messaggi)
{
    const QString suffisso = SuffissoRaggruppamento(modo);
    const bool crono = suffisso == Modo::Crn;
    if (percorso.isEmpty())
        percorso = PercorsoRaggruppamento(modo);
    const bool esiste = QFileInfo(percorso).isFile();

    // The fee program's list is needed to build a fee list and to bring a stored one up to date.
    QStringList elencoParcella;
    if (suffisso == Modo::Pcl) {
        if (!LeggeElencoCategorieParcella(PercorsoElencoParcella(), elencoParcella, messaggi))
            return EsitoCaricamento::Errore;
        // The stored file is brought up to date on disk first, so the reading below already sees
        // the merged categories.
        if (esiste && !UnisceCategorieParcella(percorso, elencoParcella, messaggi))
            return EsitoCaricamento::Errore;
    }

    g.FileDanneggiato = false;
    g.lavoratori.clear();
    if (crono) {
        // Starting values for a new schedule; a positive number of parts already in the grid is
        // kept. The header of a stored file replaces both.
        g.MesiCrono = 4;
        if (g.PartiMese <= 0)
            g.PartiMese = 5;
    } else {
        g.MesiCrono = 0;
        g.PartiMese = 0;
    }

    // A path ending in _Vlm, in any letter case, gets a fresh list even when such a file exists.
    if (!esiste || percorso.endsWith(QLatin1String("_Vlm"), Qt::CaseInsensitive)) {
        NuovaLista(g, modo, &elencoParcella, messaggi);
        return EsitoCaricamento::Nuovo;
    }

    QStringList linee;
    QString errore;
    const auto danneggiato = [&]() {
        // The flag is what later stops SalvaCrono from overwriting the file. Rows read before the
        // break stay in the grid.
        g.FileDanneggiato = true;
        messaggi.append({TipoMessaggio::Errore, MessaggioDanneggiato});
        return EsitoCaricamento::Danneggiato;
    };
    g.righe.clear();
    if (!LeggeRighe(percorso, linee, &errore)) {
        g.FileDanneggiato = true;
        messaggi.append({TipoMessaggio::Errore, MessaggioDanneggiato + QStringLiteral("\r\n") + errore});
        return EsitoCaricamento::Danneggiato;
    }
    if (linee.isEmpty())
        return danneggiato();

    const QString campo = CampoTestataLocale(linee.at(0));
    const qsizetype barra = campo.indexOf(QLatin1Char('/'));
    // The header holds months, a slash and the parts of a month: 4/5 gives 4 months of 5 parts.
    // Without a slash the parts already in the grid stand.
    int mesi = int(ArrotondaPari(ValNumero(campo)));
    int parti = g.PartiMese;
    if (barra >= 0)
        parti = int(ArrotondaPari(ValNumero(campo.mid(barra + 1))));
    if (crono && mesi == 0) {
        // A schedule without months cannot be read: a new one is built, and the file stays as
        // it is until the user saves the new input.
        messaggi.append({TipoMessaggio::Errore, MessaggioCronoSenzaMesi});
        g.MesiCrono = 4;
        NuovaLista(g, modo, nullptr, messaggi);
        return EsitoCaricamento::Nuovo;
    }
    if (mesi == 0)
        parti = 0;
    // Only a schedule may have months; in another kind of list they would change how many lines
    // make a row.
    if (!crono && mesi != 0)
        return danneggiato();
    // The limits are checked before the values are stored, because they set the number of lines
    // read per row. With months present, parts run from 1 to 30 and the product may not pass
    // PeriodiMassimi.
    if (mesi < 0 || mesi > 999 || (mesi > 0 && (parti < 1 || parti > 30 || mesi * parti > PeriodiMassimi)))
        return danneggiato();
    g.MesiCrono = mesi;
    g.PartiMese = parti;

    const int colonne = g.Colonne();
    const QString marca = MarcaLavoratori();
    qsizetype i = 1;
    bool marcaTrovata = false;
    // The marker is looked for only where a row would start, so the same text inside a row is an
    // ordinary cell. A last row with too few lines makes the file damaged.
    while (i < linee.size()) {
        if (linee.at(i) == marca) {
            marcaTrovata = true;
            ++i;
            break;
        }
        if (i + colonne > linee.size())
            return danneggiato();
        QStringList riga = linee.mid(i, colonne);
        // A lower-case x in a period cell becomes "X", so the other code meets one form only.
        if (crono)
            for (int c = ColonnaGruppo::PrimoPeriodo; c < colonne; ++c)
                if (riga.at(c).compare(QLatin1String("x"), Qt::CaseInsensitive) == 0)
                    riga[c] = QStringLiteral("X");
        g.righe.append(riga);
        i += colonne;
    }
    // SalvaCrono writes the marker only for schedules, so a saved category list has none and is
    // compared with the current categories at each load.
    if (suffisso == Modo::Ctg && !marcaTrovata)
        CaricaCategorieSOA(g, -1, messaggi);
    // What follows the marker is one worker count per line, rounded to a whole number. With no
    // marker, i is already at the end and nothing is added.
    if (crono)
        for (; i < linee.size(); ++i)
            g.lavoratori.append(QString::number(qint64(ArrotondaPari(ValNumero(linee.at(i))))));
    return EsitoCaricamento::Letto;
}

// ---------------------------------------------------------------------------------------------
// Writing

bool SalvaCrono(GrigliaRaggruppamento& g, const QString& modo, QString& percorso, Messaggi& messaggi)
{
    if (percorso.isEmpty())
        percorso = PercorsoRaggruppamento(modo);
    // The grid may hold only part of what the file contained, so saving it would destroy the rest.
    if (g.FileDanneggiato) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Il raggruppamento non è stato salvato: il file ") + percorso
                             + QStringLiteral(" da cui è stato letto risulta danneggiato e non viene sovrascritto.")});
        return false;
    }
    const bool crono = Crono(modo);
    QStringList linee;
    if (!crono) {
        // Zeroed before Colonne() is called, so that the row width agrees with the header written
        // here. Period cells left in the rows are then not saved.
        g.MesiCrono = 0;
        g.PartiMese = 0;
        linee << NumeroStampato(0);
    } else {
        linee << QStringLiteral("\"%1/%2\"").arg(g.MesiCrono).arg(g.PartiMese);
    }
    const int colonne = g.Colonne();
    for (const QStringList& riga : std::as_const(g.righe))
        for (int c = 0; c < colonne; ++c)
            linee << CellaSuRiga(riga.value(c));
    if (crono) {
        linee << MarcaLavoratori();
        for (const QString& l : std::as_const(g.lavoratori))
            linee << CellaSuRiga(l);
    }
    QDir().mkpath(CartellaDelPercorso(percorso));
    QString errore;
    if (!ScriveFileTesto(percorso, UnisceRighe(linee), &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The fee program's list

bool LeggeElencoCategorieParcella(const QString& percorso, QStringList& nomi, Messaggi& messaggi)
{
    nomi.clear();
    QStringList linee;
    QString errore;
    if (!QFileInfo(percorso).isFile() || !LeggeRighe(percorso, linee, &errore)) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Non è stato possibile leggere la lista delle categorie del programma delle "
                                        "parcelle: ")
                             + percorso + (errore.isEmpty() ? QString() : QStringLiteral("\r\n") + errore)});
        return false;
    }
    for (const QString& l : std::as_const(linee)) {
        if (l == QLatin1String("###"))
            break;
        nomi << l;
    }
    return true;
}

// Rewrites a stored fee list to follow the current names: rows still in the list keep their cells,
// rows no longer in it go, and new names follow with blank cells. If the file has A and X and the
// list A, B and C, the result is A, B, C. Nothing is written until the SmontaggioCantiere row is
// met.
bool UnisceCategorieParcella(const QString& percorsoGruppo, const QStringList& nomiElenco, Messaggi& messaggi)
{
    QStringList linee;
    // Five lines are the header and the four cells of the first row, which are carried over
    // unchanged.
    if (!LeggeRighe(percorsoGruppo, linee, nullptr) || linee.size() < 5)
        return true; // the reader then reports the damaged file
    QStringList nomi = nomiElenco;
    QStringList tenute;
    const QStringList prima = linee.mid(0, 5);
    for (qsizetype i = 5; i + 4 <= linee.size(); i += 4) {
        const QString descrizione = linee.at(i);
        if (descrizione == Parola::SmontaggioCantiere) {
            QStringList nuove = prima + tenute;
            for (const QString& n : std::as_const(nomi))
                if (!n.isEmpty())
                    nuove << n << QString() << QString() << QString();
            nuove << QString(Parola::SmontaggioCantiere) << QString() << QString() << QString();
            // An unchanged list is not written again, so a plain load leaves the file alone.
            if (nuove == linee)
                return true;
            QString errore;
            if (!ScriveFileTesto(percorsoGruppo, UnisceRighe(nuove), &errore)) {
                messaggi.append({TipoMessaggio::Errore, errore});
                return false;
            }
            return true;
        }
        // Names match on their first ten characters, so later changes in the wording do not lose
        // the row. The stored wording is the one that stays.
        const QString chiave = descrizione.left(10);
        for (QString& n : nomi) {
            if (n.left(10) == chiave) {
                n.clear(); // taken: it compares as empty text from now on
                tenute << linee.mid(i, 4);
                break;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Categories of works

QString CodiceCategoriaSOA(const QString& descrizione)
{
    static const QRegularExpression codice(QStringLiteral("^\\s*(O[GS]) ?(\\d+)(-?[A-Z](?![A-Za-z]))?"));
    const QRegularExpressionMatch m = codice.match(descrizione);
    return m.hasMatch() ? m.captured(0).trimmed() : QString();
}

// Brings the spellings of one code together: "OS 2-A", "OS2-A" and "os 2A" all become "OS2A".
QString CodiceSOANormalizzato(const QString& codice)
{
    QString c = codice;
    c.remove(QLatin1Char(' '));
    c.remove(QLatin1Char('-'));
    return c.toUpper();
}

// Collects the lines that hold a category, without what stands before the code. Text from a run of
// twenty dashes onwards is ignored.
QStringList LineeCategorieSOA(QString testo)
{
    // The line break before the dashes goes, whether the text ends its lines with CR LF or LF.
    const qsizetype trattini = testo.indexOf(QString(20, QLatin1Char('-')));
    if (trattini >= 0) {
        testo.truncate(trattini);
        while (testo.endsWith(QLatin1Char('\n')) || testo.endsWith(QLatin1Char('\r')))
            testo.chop(1);
    }
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linee;
    for (;;) {
        // All OG entries are searched for before any OS one, and the text skipped on the way is
        // dropped, so the source must list its OG categories first.
        qsizetype p = testo.indexOf(QLatin1String("OG "));
        if (p < 0)
            p = testo.indexOf(QLatin1String("OS "));
        if (p < 0)
            break;
        testo.remove(0, p);
        qsizetype fine = testo.indexOf(QLatin1Char('\n'));
        if (fine < 0)
            fine = testo.size();
        linee << TrimSpaziDestra(testo.left(fine));
        testo.remove(0, fine);
    }
    return linee;
}

// The first colon becomes a dash, so "OG 1: Edifici" turns into "OG 1- Edifici". The first entry
// without a colon stops the list and sets the error; the entries before it are still returned.
QStringList VociCategorieSOA(QString testo, bool* errore)
{
    if (errore)
        *errore = false;
    QStringList voci;
    for (QString voce : LineeCategorieSOA(std::move(testo))) {
        const qsizetype duePunti = voce.indexOf(QLatin1Char(':'));
        if (duePunti < 0) {
            if (errore)
                *errore = true;
            break;
        }
        voce[duePunti] = QLatin1Char('-');
        voci << voce;
    }
    return voci;
}

// Mode 0 appends the categories to a list being built; -1 updates one that was read. Entries read
// before a faulty one are still used, though the result is then false.
bool CaricaCategorieSOA(GrigliaRaggruppamento& g, int modo, Messaggi& messaggi)
{
    if (modo == -1) {
        const QString seconda = g.Cella(2, ColonnaGruppo::Descrizione);
        // Row 2 holds the first category. If it is already all capitals the list counts as current
        // and the file is not opened; a blank or missing row 2 passes the same test.
        if (seconda == seconda.toUpper())
            return true;
    }
    const QString percorso = PercorsoCategorieSOA();
    QString testo, errore;
    if (!QFileInfo(percorso).isFile() || !LeggeTestoRicco(percorso, testo, &errore)) {
        messaggi.append({TipoMessaggio::Errore,
                         QStringLiteral("Il file ") + percorso
                             + QStringLiteral(" contenente la lista delle categorie non è "
                                              "stato trovato o non può essere letto.")});
        return false;
    }
    bool guasto = false;
    QStringList voci = VociCategorieSOA(testo, &guasto);
    if (guasto)
        messaggi.append({TipoMessaggio::Errore, MessaggioDanneggiato});
    if (modo == 0) {
        for (const QString& v : std::as_const(voci))
            g.AggiungeRiga(v);
        return !guasto;
    }
    if (voci.isEmpty() || g.Righe() < 2)
        return !guasto;
    // The newest category goes before the last row first, and is then matched like the others.
    g.righe.insert(g.Righe() - 1, QStringList(g.Colonne()));
    // The insertion has made the grid one row longer, hence the 2: with 5 rows the new one goes in
    // at index 4, which is 6 - 2.
    g.righe[g.Righe() - 2][ColonnaGruppo::Descrizione] = voci.last();
    // The row, counted from 1, where the next category is looked for. Row 1 is not a category, and
    // the position only moves forward, so both lists must be in the same order.
    int inserimento = 2;
    for (const QString& v : std::as_const(voci)) {
        const QString codice = CodiceSOANormalizzato(CodiceCategoriaSOA(v));
        // Codes ending in B get a row of their own with no search. If "OS 2-A" was matched in row
        // 5, "OS 2-B" goes in as row 6 and the search continues from 7.
        if (codice.endsWith(QLatin1Char('B'))) {
            QStringList riga(g.Colonne());
            riga[ColonnaGruppo::Descrizione] = v;
            g.righe.insert(std::min(inserimento - 1, g.Righe()), riga);
            ++inserimento;
            continue;
        }
        // An older row carries the same code, or the code without its letter ("OS 2" for
        // "OS 2-A"); "OS 1" never stands for "OS 10".
        for (int r = inserimento; r <= g.Righe() - 1; ++r) {
            const QString vecchio = CodiceSOANormalizzato(CodiceCategoriaSOA(g.Cella(r, ColonnaGruppo::Descrizione)));
            if (vecchio.isEmpty())
                continue;
            // The length test comes first and vecchio is not empty, so codice has a last character
            // when back() is called. "OS2A" against "OS2" passes, while "OS10" against "OS1" fails
            // because 0 is not a letter.
            const bool lettera = codice.size() == vecchio.size() + 1 && codice.back().isLetter();
            if (vecchio == codice || (lettera && codice.startsWith(vecchio))) {
                // Only the description is replaced; the amounts and other cells of the older row
                // stay with it.
                g.ImpostaCella(r, ColonnaGruppo::Descrizione, v);
                inserimento = r + 1;
                break;
            }
        }
    }
    return !guasto;
}
