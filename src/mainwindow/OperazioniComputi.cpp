#include "mainwindow/OperazioniComputi.h"

#include "core/ChiusuraDocumenti.h"
#include "core/FileAtomico.h"
#include "core/NomiComputo.h"
#include "core/Percorsi.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "mainwindow/TestiGestioneFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

const QStringList SuffissiCompagni = {QStringLiteral("_Prz"), QStringLiteral("_Gpp"), QStringLiteral("_Ctg"),
                                      QStringLiteral("_Crn"), QStringLiteral("_Pcl"), QStringLiteral("_Vsi"),
                                      QStringLiteral("_Sic"), QStringLiteral("_Qdr"), QStringLiteral("_CdO")};

namespace {

const QChar Titolo = Segno::Titolo;
const QChar Spina = Segno::FineTitolo;
const QString TreTitoli(3, Titolo);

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

// A file rewritten whole; a read-only bill becomes writable first (the user asked to change it).
bool RiscriveTesto(const QString& percorso, const QString& testo, QString* errore)
{
    ToglieSoloLettura(percorso);
    return ScriveFileTesto(percorso, testo, errore);
}

} // namespace

bool NomeComputoValido(const QString& nome)
{
    static const QRegularExpression modello(QStringLiteral("^(progetto|variante|sal_)..$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return modello.match(nome).hasMatch();
}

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

QStringList CompagniComputo(const QString& percorsoComputo)
{
    const QFileInfo info(percorsoComputo);
    const QString base = info.fileName();
    QStringList compagni;
    for (const QString& n : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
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

bool ENomeSal(const QString& nome)
{
    return nome.startsWith(QLatin1Char('s'), Qt::CaseInsensitive);
}

bool ENomeProgetto(const QString& nome)
{
    return nome.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
}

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

QString RiferimentoSalPrecedente(const QString& cartella, int numero)
{
    if (numero < 2)
        return QString();
    QStringList testata;
    if (!LeggeTestataComputo(UnisciPercorso(cartella, NomeSal(numero - 1)), testata))
        return QString();
    return testata.value(6);
}

bool CreaFile(const QString& percorso, const QDate& oggi, QString* errore)
{
    const QFileInfo info(percorso);
    const QString nome = info.fileName();
    const QString riferimento = ENomeSal(nome) ? RiferimentoSalPrecedente(info.absolutePath(), NumeroSal(nome))
                                               : QString();
    return ScriveRigheFile(RisolviPercorso(percorso), RigheComputoVuoto(oggi, riferimento), errore);
}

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

bool CopiaCompagni(const QString& sorgente, const QString& destinazione, QString* errore)
{
    const QString base = QFileInfo(sorgente).fileName();
    const QString cartella = CartellaDelPercorso(destinazione);
    const QString nuovo = QFileInfo(destinazione).fileName();
    for (const QString& compagno :
         CompagniComputo(TrovaPercorso(sorgente).isEmpty() ? sorgente : TrovaPercorso(sorgente))) {
        const QString suffisso = QFileInfo(compagno).fileName().mid(base.size());
        if (!CopiaFile(compagno, RisolviPercorso(UnisciPercorso(cartella, nuovo + suffisso)), errore))
            return false;
    }
    return true;
}

bool VerificaECopiaComputo(const QString& sorgente, const QString& destinazione, const QString& progettoRiferimento,
                           QString* messaggio)
{
    QString testo;
    if (!TestoCopiaComputo(sorgente, destinazione, progettoRiferimento, testo, messaggio))
        return false;
    QString errore;
    if (!ScriveFileTesto(RisolviPercorso(destinazione), testo, &errore)
        || !CopiaCompagni(sorgente, destinazione, &errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    return true;
}

EsitoEliminazione EliminaComputo(const QString& percorso, const QString& cartellaBackup)
{
    EsitoEliminazione esito;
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
    // Every copy first: a deletion the backup does not cover never starts.
    for (const QString& f : daEliminare) {
        const QString copia = UnisciPercorso(cartellaBackup, QFileInfo(f).fileName() + QStringLiteral(".bck"));
        QString errore;
        if (!CopiaFile(f, copia, &errore)) {
            esito.messaggio = TestiGestioneFile::BackupNonRiuscito.arg(cartellaBackup) + QLatin1Char('\n') + errore;
            return esito;
        }
        esito.copie << copia;
    }
    QStringList rimasti;
    for (const QString& f : daEliminare) {
        if (!QFile::remove(f))
            rimasti << QFileInfo(f).fileName();
    }
    esito.eliminato = !QFileInfo::exists(file);
    if (!rimasti.isEmpty())
        esito.messaggio = TestiGestioneFile::EliminazioneIncompleta.arg(rimasti.join(QStringLiteral(", ")));
    return esito;
}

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

bool AnnotazioneImportata(const QString& annotazione)
{
    return annotazione == Parola::AnnotazionePwe;
}

bool ScriveAnnotazione(const QString& percorso, const QString& annotazione, QString* messaggio)
{
    QString testo;
    QString errore;
    if (!LeggeTesto(percorso, testo, &errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    const qsizetype inizio = testo.indexOf(TreTitoli);
    if (inizio < 0) {
        if (messaggio)
            *messaggio = TestiGestioneFile::AnnotazioneVecchioFormato;
        return false;
    }
    qsizetype fine = testo.indexOf(AcapoFile, inizio);
    if (fine < 0)
        fine = testo.size();
    const AnnotazioneComputo vecchia = LeggeAnnotazione(testo.mid(inizio, fine - inizio));
    const QString nuovo = testo.left(inizio) + TreTitoli + vecchia.coppia + annotazione + testo.mid(fine) + AcapoFile;
    if (!RiscriveTesto(TrovaPercorso(percorso), nuovo, &errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    return true;
}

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
    const qsizetype barra = parte.left(2).indexOf(QLatin1Char('|'));
    if (barra >= 0)
        return parte.left(barra + 1) + data + parte.mid(barra + 11) + coda;
    return data + parte.mid(10) + coda;
}

bool ScriveDataComputo(const QString& percorso, const QString& data, QString* messaggio)
{
    QString testo;
    QString errore;
    if (!LeggeTesto(percorso, testo, &errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    qsizetype fine = testo.indexOf(AcapoFile);
    if (fine < 0)
        fine = testo.size();
    const QString nuovo = RidataRigaUno(testo.left(fine), data) + testo.mid(fine) + AcapoFile;
    if (!RiscriveTesto(TrovaPercorso(percorso), nuovo, &errore)) {
        if (messaggio)
            *messaggio = errore;
        return false;
    }
    return true;
}

bool TestoVisualizzazione(const QString& percorso, QString& testo)
{
    QString tutto;
    if (!LeggeTesto(percorso, tutto))
        return false;
    const qsizetype spina = tutto.indexOf(Spina);
    if (spina < 0)
        return false;
    const qsizetype inizioRiga = tutto.lastIndexOf(QLatin1Char('\n'), spina);
    testo = tutto.mid(inizioRiga + 1);
    return true;
}

bool EComputo(const QString& percorso)
{
    QString testo;
    return LeggeTesto(percorso, testo) && testo.contains(Spina);
}
