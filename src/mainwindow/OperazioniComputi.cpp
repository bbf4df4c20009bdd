/*
 * Handles each bill as a text file with companions that share its name: creates, copies, edits and
 * deletes them in a work's folder. Most changes take a CartellaInsieme hold, gather FileInsieme
 * entries and pass them to one Scrive, so a bill and its companions change together; CopiaFile and
 * CopiaCompagni instead write file by file. In-place edits go through RiscriveComputo, which lets
 * a small function change the text and writes only if it differs. A new statement takes its
 * reference from the header of the one before it, which must therefore already be in the folder.
 */
#include "mainwindow/OperazioniComputi.h"

#include "core/ChiusuraDocumenti.h"
#include "core/FileAtomico.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/UnitaComputo.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "mainwindow/TestiGestioneFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

// Filled by a call at program start, so a global object of another source file that reads it while
// being built could find it still empty.
const QStringList SuffissiCompagni = SuffissiCompagniComputo();

namespace {

const QChar Titolo = Segno::Titolo;
const QChar Spina = Segno::FineTitolo;
// Opens the title line. LeggeAnnotazione cuts exactly three characters after matching it, and
// TestoCopiaComputo and ScriveAnnotazione search for the same three, so its length cannot change
// in one place alone.
const QString TreTitoli(3, Titolo);

// Pads to two digits, 7 giving "07", because NomeComputoValido wants exactly two characters after
// the prefix.
QString Due(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool LeggeTesto(const QString& percorso, QString& testo, QString* errore = nullptr)
{
    const QString file = TrovaPercorso(percorso);
    if (file.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Il file \"%1\" non esiste.").arg(percorso);
        return false;
    }
    return LeggeFileTesto(file, testo, errore);
}

// One line of a bill rewritten in place, the rest of the file kept as it was read: under the
// folder's hold, after a save of the folder cut short has been put in place, so the line is
// changed in the bill that goes with its companion. cambia receives the text and gives the new
// one, or false with the message. A read-only bill becomes writable first (the user asked to
// change it).
bool RiscriveComputo(const QString& percorso, const std::function<bool(QString&, QString&)>& cambia, QString* messaggio)
{
    auto rifiuta = [&](const QString& testo) {
        if (messaggio)
            *messaggio = testo;
        return false;
    };
    const QString cartella = CartellaDelPercorso(percorso);
    CartellaInsieme presa(cartella);
    QString errore;
    if (!presa.Pronta(&errore))
        return rifiuta(errore);
    QString testo;
    if (!LeggeTesto(percorso, testo, &errore))
        return rifiuta(errore);
    const QString prima = testo;
    if (!cambia(testo, errore))
        return rifiuta(errore);
    // An edit that leaves the text as it was counts as done, with no writing and with the
    // read-only flag untouched.
    if (testo == prima)
        return true;
    const QString file = TrovaPercorso(percorso);
    // Cleared only once cambia has accepted the change, so a refused edit leaves the file's
    // attributes alone.
    ToglieSoloLettura(file);
    if (!presa.Scrive({FileInsieme{QFileInfo(file).fileName(), ACp1252(testo)}}, &errore))
        return rifiuta(errore);
    return true;
}

} // namespace

// The two dots take any two characters, digits or not, and the anchors allow no more: "Progetto01"
// and "sal_A1" pass, while "Progetto1" and the companion "Progetto01_Cap1" do not.
bool NomeComputoValido(const QString& nome)
{
    static const QRegularExpression modello(QStringLiteral("^(progetto|variante|sal_)..$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return modello.match(nome).hasMatch();
}

// With two-digit numbers this sort puts the statements side by side in rising order, the order
// CompletaSceltaSal needs to walk back through them.
QStringList ComputiCartella(const QString& cartella)
{
    QStringList nomi;
    for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (NomeComputoValido(n))
            nomi << n;
    }
    std::sort(nomi.begin(), nomi.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return nomi;
}

// Lists the folder instead of trying each suffix, which also finds names written in another case
// and the numbered Capitolato files. For "Progetto01" the entry "Progetto01_Cap1" leaves the
// suffix "_Cap1", accepted by its beginning alone.
QStringList CompagniComputo(const QString& percorsoComputo)
{
    const QFileInfo info(percorsoComputo);
    const QString base = info.fileName();
    QStringList compagni;
    for (const QString& n : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The bill itself is as long as base and drops out here, so a caller that wants it in the
        // list adds it, as EliminaComputo does.
        if (n.size() <= base.size() || !n.startsWith(base, Qt::CaseInsensitive))
            continue;
        const QString suffisso = n.mid(base.size());
        const bool compagno = std::any_of(SuffissiCompagni.begin(), SuffissiCompagni.end(), [&](const QString& s) {
            return suffisso.compare(s, Qt::CaseInsensitive) == 0;
        });
        if (compagno || suffisso.startsWith(SuffissoCapitolato, Qt::CaseInsensitive))
            compagni << UnisciPercorso(info.absolutePath(), n);
    }
    return compagni;
}

// Looks at the first letter only, so it needs a bare file name already known to be a bill; a full
// path would be judged by its first character. A "Variante" is neither a statement nor a project.
bool ENomeSal(const QString& nome)
{
    return nome.startsWith(QLatin1Char('s'), Qt::CaseInsensitive);
}

bool ENomeProgetto(const QString& nome)
{
    return nome.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
}

// Gives the lowest free number, not the one after the highest: with 01 and 03 in the folder the
// result is 02.
QString ProssimoNomeComputo(const QString& cartella, const QString& prefisso, QString* messaggio)
{
    for (int n = 1; n <= 99; ++n) {
        const QString nome = prefisso + Due(n);
        if (!EsistePercorso(UnisciPercorso(cartella, nome)))
            return nome;
    }
    if (messaggio) {
        const QString quali = prefisso == QLatin1String("Progetto") ? QStringLiteral("altri Progetti")
            : prefisso == QLatin1String("Variante")                 ? QStringLiteral("altre Varianti")
                                                                    : QStringLiteral("altri Sal");
        *messaggio = QStringLiteral("Impossibile aggiungere ") + quali;
    }
    return QString();
}

// The first six lines are the header, ending with the title line. The seventh holds the Spina,
// without which EComputo and TestoCopiaComputo would not take the file for a bill.
QStringList RigheComputoVuoto(const QDate& oggi, const QString& riferimento)
{
    return {oggi.toString(QStringLiteral("dd/MM/yyyy")) + Segno::Separatore1,
            QStringLiteral(" 1"),
            QStringLiteral(" 0"),
            QStringLiteral(" 0"),
            QStringLiteral("0/") + riferimento,
            TreTitoli,
            QString(Spina),
            QStringLiteral("\t") + Segno::Foglio,
            QString(Segno::FineComputo)};
}

QStringList RigheComputoImportato(const QDate& oggi, int decimaliQuantita)
{
    QStringList righe = RigheComputoVuoto(oggi).mid(0, 6);
    righe[0] += QString::number(decimaliQuantita);
    righe[5] += Parola::AnnotazionePwe;
    return righe;
}

// Statement 3 reads the header of statement 2, which may itself have taken the value from
// statement 1, so a reference travels down the chain. A header too short to hold it gives "",
// since value() accepts an index past the end.
QString RiferimentoSalPrecedente(const QString& cartella, int numero)
{
    if (numero < 2)
        return QString();
    QStringList testata;
    if (!LeggeTestataComputo(UnisciPercorso(cartella, NomeSal(numero - 1)), testata))
        return QString();
    return testata.value(6);
}

// Only describes the removals: each entry has a bare name, no bytes and the removal flag. Nothing
// is deleted until the caller passes the list to a Scrive on the same folder.
QList<FileInsieme> RimozioneCompagni(const QString& percorsoComputo)
{
    QList<FileInsieme> rimossi;
    for (const QString& compagno : CompagniComputo(percorsoComputo))
        rimossi << FileInsieme{QFileInfo(compagno).fileName(), {}, true};
    return rimossi;
}

// Does not look for a bill already at percorso, so the caller needs a free name, such as
// ProssimoNomeComputo gives. The hold comes before the previous statement is read, which keeps
// that reading and the writing under the same hold.
bool CreaFile(const QString& percorso, const QDate& oggi, QString* errore)
{
    const QFileInfo info(percorso);
    const QString nome = info.fileName();
    const QString cartella = info.absolutePath();
    CartellaInsieme presa(cartella);
    const QString riferimento = ENomeSal(nome) ? RiferimentoSalPrecedente(cartella, NumeroSal(nome)) : QString();
    const QString file = RisolviPercorso(percorso);
    // The companions of a bill of this name that was deleted go with the new bill's writing,
    // so the new bill never opens with the old one's items.
    QList<FileInsieme> insieme{
        FileInsieme{QFileInfo(file).fileName(), ACp1252(UnisceRighe(RigheComputoVuoto(oggi, riferimento)))}};
    insieme << RimozioneCompagni(file);
    return presa.Scrive(insieme, errore);
}

// Between projects and variants the text passes unchanged. With a statement on either side the
// five lines before the title are made anew: a copy to statement 1 gets progettoRiferimento, one
// to statement 4 gets what statement 3 holds, and one from a statement to a project gets nothing
// after "0/".
bool TestoCopiaComputo(const QString& sorgente, const QString& destinazione, const QString& progettoRiferimento,
                       QString& testo, QString* messaggio)
{
    QString origine;
    if (!LeggeTesto(sorgente, origine) || !origine.contains(Spina)) {
        if (messaggio)
            *messaggio = TestiGestioneFile::NonComputo;
        return false;
    }
    const QString nomeSorgente = QFileInfo(sorgente).fileName();
    const QString nomeDestinazione = QFileInfo(destinazione).fileName();
    if (!ENomeSal(nomeSorgente) && !ENomeSal(nomeDestinazione)) {
        testo = origine + AcapoFile;
        return true;
    }
    QString riferimento;
    if (ENomeSal(nomeDestinazione)) {
        const int numero = NumeroSal(nomeDestinazione);
        riferimento = numero >= 2 ? RiferimentoSalPrecedente(CartellaDelPercorso(destinazione), numero)
                                  : progettoRiferimento;
    }
    // An old bill without a title line keeps all of itself after the new header.
    const qsizetype titolo = origine.indexOf(TreTitoli);
    // The cut starts at the title line, so the annotation travels with the chapters and testa must
    // stop at five lines.
    const QString corpo = titolo < 0 ? origine : origine.mid(titolo);
    const QStringList testa = {ENomeSal(nomeSorgente) ? QStringLiteral("Copiato da Sal") : QString(),
                               QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                               QStringLiteral("0/") + riferimento};
    testo = UnisceRighe(testa) + corpo + AcapoFile;
    return true;
}

bool CopiaFile(const QString& sorgente, const QString& destinazione, QString* errore)
{
    QByteArray byte;
    if (!LeggeFileByte(sorgente, byte, errore))
        return false;
    return ScriveFileAtomico(destinazione, byte, errore);
}

// Copies made before a failure stay on disk. CopiaComputi can accept that because it then removes
// the whole new folder; copying into an existing work goes through VerificaECopiaComputo.
bool CopiaCompagni(const QString& sorgente, const QString& destinazione, QString* errore)
{
    const QString base = QFileInfo(sorgente).fileName();
    const QString cartella = CartellaDelPercorso(destinazione);
    const QString nuovo = QFileInfo(destinazione).fileName();
    for (const QString& compagno :
         CompagniComputo(TrovaPercorso(sorgente).isEmpty() ? sorgente : TrovaPercorso(sorgente))) {
        // Names match without regard to case but with equal length, so cutting base.size()
        // characters leaves the suffix as spelled on disk.
        const QString suffisso = QFileInfo(compagno).fileName().mid(base.size());
        if (!CopiaFile(compagno, RisolviPercorso(UnisciPercorso(cartella, nuovo + suffisso)), errore))
            return false;
    }
    return true;
}

// Reads every companion into memory before the single Scrive, so one that cannot be read ends the
// copy with nothing of it written.
bool VerificaECopiaComputo(const QString& sorgente, const QString& destinazione, const QString& progettoRiferimento,
                           QString* messaggio)
{
    const QString cartella = CartellaDelPercorso(destinazione);
    const QString origine = TrovaPercorso(sorgente).isEmpty() ? sorgente : TrovaPercorso(sorgente);
    // The source's own folder is made whole first, unless it is the one held below.
    if (!StessoPercorso(CartellaDelPercorso(origine), cartella))
        RiprendeCartellaComputo(origine);
    CartellaInsieme presa(cartella);
    QString errore;
    if (!presa.Pronta(&errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    QString testo;
    if (!TestoCopiaComputo(sorgente, destinazione, progettoRiferimento, testo, messaggio))
        return false;
    // The copy, its companions and the removal of what an older bill of that name left behind
    // are one writing: a stop never leaves the copy with another bill's companion.
    const QString file = RisolviPercorso(destinazione);
    const QString base = QFileInfo(origine).fileName();
    const QString nuovo = QFileInfo(file).fileName();
    QList<FileInsieme> insieme{FileInsieme{nuovo, ACp1252(testo)}};
    QStringList scritti;
    for (const QString& compagno : CompagniComputo(origine)) {
        QByteArray byte;
        if (!LeggeFileByte(compagno, byte, &errore)) {
            if (messaggio)
                *messaggio = errore;
            return false;
        }
        const QString suffisso = QFileInfo(compagno).fileName().mid(base.size());
        const QString nome = QFileInfo(RisolviPercorso(UnisciPercorso(cartella, nuovo + suffisso))).fileName();
        insieme << FileInsieme{nome, byte};
        scritti << nome;
    }
    // A file this set writes must not also enter it as a removal. The comparison respects case, so
    // the names in scritti have to be spelled as on disk.
    for (const FileInsieme& vecchio : RimozioneCompagni(file)) {
        if (!scritti.contains(vecchio.nome))
            insieme << vecchio;
    }
    if (!presa.Scrive(insieme, &errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    return true;
}

// Each failure before the deletion returns with eliminato still false. copie is filled only after
// the whole backup is written, so its paths never name a backup that failed.
EsitoEliminazione EliminaComputo(const QString& percorso, const QString& cartellaBackup)
{
    EsitoEliminazione esito;
    const QString cartella = CartellaDelPercorso(percorso);
    CartellaInsieme presa(cartella);
    QString errore;
    if (!presa.Pronta(&errore)) {
        esito.messaggio = errore;
        return esito;
    }
    const QString file = TrovaPercorso(percorso);
    if (file.isEmpty()) {
        esito.messaggio = TestiGestioneFile::ComputoEliminato;
        return esito;
    }
    const QStringList daEliminare = QStringList{file} + CompagniComputo(file);
    if (!QDir().mkpath(cartellaBackup)) {
        esito.messaggio = TestiGestioneFile::BackupNonRiuscito.arg(cartellaBackup);
        return esito;
    }
    // Every copy first, written as one: an older backup of the same name is replaced only
    // when the whole new backup is there, and a deletion the backup does not cover never
    // starts.
    QList<FileInsieme> copie;
    QStringList percorsiCopie;
    for (const QString& f : daEliminare) {
        QByteArray byte;
        if (!LeggeFileByte(f, byte, &errore)) {
            esito.messaggio = TestiGestioneFile::BackupNonRiuscito.arg(cartellaBackup) + QLatin1Char('\n') + errore;
            return esito;
        }
        // The full name stays in front of ".bck", so "Progetto01" and "Progetto01_Cap" get
        // separate backups.
        const QString nome = QFileInfo(f).fileName() + QStringLiteral(".bck");
        copie << FileInsieme{nome, byte};
        percorsiCopie << UnisciPercorso(cartellaBackup, nome);
    }
    // When the backup folder is the work's own, presa already holds it and the copies go through
    // that hold.
    const bool copiate = StessoPercorso(cartellaBackup, cartella) ? presa.Scrive(copie, &errore)
                                                                  : ScriveFileInsieme(cartellaBackup, copie, &errore);
    if (!copiate) {
        esito.messaggio = TestiGestioneFile::BackupNonRiuscito.arg(cartellaBackup) + QLatin1Char('\n') + errore;
        return esito;
    }
    esito.copie = percorsiCopie;
    // The bill and its companions go as one: a stop leaves them all, or none once the folder
    // is opened again, never a companion that a new bill of that name would take for its own.
    QList<FileInsieme> rimossi;
    for (const QString& f : daEliminare)
        rimossi << FileInsieme{QFileInfo(f).fileName(), {}, true};
    if (!presa.Scrive(rimossi, &errore)) {
        QStringList rimasti;
        // The disk tells which files remain, so the message names only those.
        for (const QString& f : daEliminare) {
            if (QFileInfo::exists(f))
                rimasti << QFileInfo(f).fileName();
        }
        esito.messaggio = rimasti.isEmpty()
            ? errore
            : TestiGestioneFile::EliminazioneIncompleta.arg(rimasti.join(QStringLiteral(", "))) + QLatin1Char('\n')
                + errore;
    }
    // Taken from the disk, not from the result of Scrive: the bill can be gone while messaggio
    // reports an error, so a caller should read both fields.
    esito.eliminato = !QFileInfo::exists(file);
    return esito;
}

// Writing T for code 23, "TTTT2Strada" gives coppia "T2" and testo "Strada", while "TTTStrada"
// gives an empty coppia. The character after the fourth T is taken without checking that it is a
// digit. A line lacking the three markers leaves both fields empty.
AnnotazioneComputo LeggeAnnotazione(const QString& rigaTitolo)
{
    AnnotazioneComputo a;
    if (!rigaTitolo.startsWith(TreTitoli))
        return a;
    QString resto = rigaTitolo.mid(3);
    if (resto.startsWith(Titolo)) {
        a.coppia = resto.left(2);
        resto = resto.mid(2);
    }
    a.testo = resto;
    return a;
}

// Expects the testo given by LeggeAnnotazione, without markers or pair, and compares it exactly.
bool AnnotazioneImportata(const QString& annotazione)
{
    return annotazione == Parola::AnnotazionePwe;
}

QString FiltraAnnotazione(const QString& annotazione)
{
    // One line of the header: what a typed text may not hold goes, and a line break is a blank.
    QString testo = annotazione;
    // Replaced as a pair before FiltraTesto runs, so a line end of two characters becomes one
    // blank, not two.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    FiltraTesto(testo);
    return testo;
}

// The pair of the old line is put back before the new text: with T for code 23, writing "Ponte"
// over "TTTT2Strada" gives "TTTT2Ponte".
bool ScriveAnnotazione(const QString& percorso, const QString& annotazione, QString* messaggio)
{
    const QString filtrata = FiltraAnnotazione(annotazione);
    return RiscriveComputo(
        percorso,
        [&](QString& testo, QString& errore) {
            const qsizetype inizio = testo.indexOf(TreTitoli);
            if (inizio < 0) {
                errore = TestiGestioneFile::AnnotazioneVecchioFormato;
                return false;
            }
            qsizetype fine = testo.indexOf(AcapoFile, inizio);
            if (fine < 0)
                fine = testo.size();
            const AnnotazioneComputo vecchia = LeggeAnnotazione(testo.mid(inizio, fine - inizio));
            testo = testo.left(inizio) + TreTitoli + vecchia.coppia + filtrata + testo.mid(fine);
            return true;
        },
        messaggio);
}

// Replaces ten characters, the length of "dd/MM/yyyy". For "1|05/03/2024" the bar is at 1, so the
// new date follows it and the rest resumes at 1 + 11 = 12. Whatever follows the date stays, and an
// older date shorter than ten characters goes entirely, since mid() past the end is empty.
QString RidataRigaUno(const QString& rigaUno, const QString& data)
{
    // The date part ends at code 1, or at the fictitious-statement tag of a line without it.
    qsizetype fine = rigaUno.indexOf(Segno::Separatore1);
    if (fine < 0)
        fine = rigaUno.indexOf(QLatin1String("SF"));
    if (fine < 0)
        fine = rigaUno.size();
    const QString parte = rigaUno.left(fine);
    const QString coda = rigaUno.mid(fine);
    // A bar beyond the second character is ordinary text, and the date is then taken to begin the
    // line.
    const qsizetype barra = parte.left(2).indexOf(QLatin1Char('|'));
    if (barra >= 0)
        return parte.left(barra + 1) + data + parte.mid(barra + 11) + coda;
    return data + parte.mid(10) + coda;
}

// data is written as given, so it must be ten characters long: the next rewriting will again cut
// ten.
bool ScriveDataComputo(const QString& percorso, const QString& data, QString* messaggio)
{
    return RiscriveComputo(
        percorso,
        [&](QString& testo, QString&) {
            qsizetype fine = testo.indexOf(AcapoFile);
            if (fine < 0)
                fine = testo.size();
            testo = RidataRigaUno(testo.left(fine), data) + testo.mid(fine);
            return true;
        },
        messaggio);
}

bool TestoVisualizzazione(const QString& percorso, QString& testo)
{
    QString tutto;
    if (!LeggeTesto(percorso, tutto))
        return false;
    const qsizetype spina = tutto.indexOf(Spina);
    if (spina < 0)
        return false;
    // With the Spina on the first line no line break is found, and -1 + 1 starts the text at 0.
    const qsizetype inizioRiga = tutto.lastIndexOf(QLatin1Char('\n'), spina);
    testo = tutto.mid(inizioRiga + 1);
    return true;
}

// A file that is missing or cannot be read also gives false.
bool EComputo(const QString& percorso)
{
    QString testo;
    return LeggeTesto(percorso, testo) && testo.contains(Spina);
}
