#include "core/FileAtomico.h"

#include "core/Percorsi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The note that marks a set as whole, and the new contents waiting beside each file.
const QString NomeNota = QStringLiteral(".velmiran-insieme");
const QString SuffissoNuovo = QStringLiteral(".velmiran-nuovo");
const QByteArray IntestazioneNota = "velmiran-insieme 1";
const QByteArray FineNota = "fine";

// How long a save or an opening waits for another save of the same folder to end.
constexpr int AttesaBloccoMs = 5000;

QString Unisce(const QString& cartella, const QString& nome)
{
    return cartella + QLatin1Char('/') + nome;
}

QString NomeNuovo(const QString& nome)
{
    return QLatin1Char('.') + nome + SuffissoNuovo;
}

QString Messaggio(const QString& percorso, const QString& causa, bool insieme = false)
{
    return QStringLiteral("Impossibile salvare il file \"%1\".\n%2\n(%3)")
        .arg(percorso,
             insieme ? QStringLiteral("I file precedenti non sono stati modificati.")
                     : QStringLiteral("Il file precedente non è stato modificato."),
             causa);
}

// The write itself; causa receives the reason of a failure. Unbuffered and synced before the
// commit: a buffered write on a full disk fails only when closed, and the commit does not
// always see it, which would put an empty file in place of a good one. The error is read
// before the temporary file is dropped, which would replace it with its own.
bool ScriveUnFile(const QString& percorso, const QByteArray& dati, QString* causa)
{
    QSaveFile file(percorso);
    int codice = 0;
    // Set before each step, so a code left by an earlier call is never taken for the cause.
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!ok)
        codice = errno;
    if (ok) {
        errno = 0;
        ok = file.write(dati) == dati.size();
        if (!ok)
            codice = errno;
    }
    if (ok && file.handle() >= 0) {
        errno = 0;
        ok = ::fdatasync(file.handle()) == 0;
        if (!ok)
            codice = errno;
    }
    if (ok) {
        errno = 0;
        ok = file.commit();
        if (!ok)
            codice = errno;
    }
    if (!ok) {
        if (causa)
            *causa = CausaErroreScrittura(percorso, codice, dati.size());
        if (file.isOpen())
            file.cancelWriting();
    }
    return ok;
}

// Makes the renames and removals in the folder last through a power cut.
void SincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// One save or recovery at a time in a folder, across processes; released when the process
// ends, however it ends. A folder whose file system knows no locks goes unlocked. The open
// folder (or -1) is given back; occupata tells a lock another program kept too long.
int PrendeCartella(const QString& cartella, bool& occupata)
{
    occupata = false;
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fd;
    QDeadlineTimer scadenza(AttesaBloccoMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return fd;
        if (scadenza.hasExpired()) {
            occupata = true;
            return fd;
        }
        QThread::msleep(10);
    }
    return fd;
}

class BloccoCartella {
public:
    explicit BloccoCartella(const QString& cartella)
        : fd_(PrendeCartella(cartella, occupata_))
    {
    }
    ~BloccoCartella()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BloccoCartella(const BloccoCartella&) = delete;
    BloccoCartella& operator=(const BloccoCartella&) = delete;
    bool Occupata() const { return occupata_; }

private:
    bool occupata_ = false;
    int fd_ = -1;
};

struct VoceNota {
    QString nome;
    bool rimuovi = false;
};

QByteArray ComponeNota(const QList<FileInsieme>& file)
{
    QByteArray nota = IntestazioneNota + '\n';
    for (const FileInsieme& f : file)
        nota += (f.rimuovi ? "R\t" : "S\t") + f.nome.toUtf8() + '\n';
    return nota + FineNota + '\n';
}

// The entries of a note; false for a note that is not whole or not ours.
bool LeggeNota(const QString& percorso, QList<VoceNota>& voci)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024)
        return false;
    const QList<QByteArray> righe = f.readAll().split('\n');
    // Every line ends with a line feed, so the last piece is empty.
    if (righe.size() < 3 || righe.first() != IntestazioneNota || righe.at(righe.size() - 2) != FineNota
        || !righe.last().isEmpty())
        return false;
    for (qsizetype i = 1; i < righe.size() - 2; ++i) {
        const QByteArray& r = righe.at(i);
        if (r.size() < 3 || (r[0] != 'S' && r[0] != 'R') || r[1] != '\t')
            return false;
        const QString nome = QString::fromUtf8(r.mid(2));
        if (!NomeSicuro(nome) || nome == NomeNota || nome.endsWith(SuffissoNuovo))
            return false;
        voci.append({nome, r[0] == 'R'});
    }
    return true;
}

// Puts a whole set in place: each step can be done again, so an interrupted run is finished
// by the next. The note goes last. fatti counts the steps that changed the folder.
bool Applica(const QString& cartella, const QList<VoceNota>& voci, const std::function<bool(const QString&)>& nostro,
             QString* errore, int* fatti = nullptr)
{
    auto fallisce = [&](const QString& percorso, int codice, bool rimozione) {
        if (errore)
            *errore = (rimozione ? QStringLiteral("il file \"%1\" non può essere eliminato (%2)")
                                 : QStringLiteral("il file \"%1\" non può essere sostituito (%2)"))
                          .arg(percorso, CausaErroreScrittura(percorso, codice));
        return false;
    };
    for (const VoceNota& v : voci) {
        const QString percorso = Unisce(cartella, v.nome);
        const QByteArray destinazione = QFile::encodeName(percorso);
        if (v.rimuovi) {
            // Only a file the program writes is ever removed on a note's word.
            if (nostro && !nostro(v.nome))
                continue;
            if (::unlink(destinazione.constData()) == 0) {
                if (fatti)
                    ++*fatti;
            } else if (errno != ENOENT) {
                return fallisce(percorso, errno, true);
            }
            continue;
        }
        const QByteArray nuovo = QFile::encodeName(Unisce(cartella, NomeNuovo(v.nome)));
        if (::rename(nuovo.constData(), destinazione.constData()) == 0) {
            if (fatti)
                ++*fatti;
        } else if (errno != ENOENT) {
            return fallisce(percorso, errno, false);
        }
    }
    SincronizzaCartella(cartella);
    const QString nota = Unisce(cartella, NomeNota);
    if (::unlink(QFile::encodeName(nota).constData()) != 0 && errno != ENOENT)
        return fallisce(nota, errno, true);
    SincronizzaCartella(cartella);
    return true;
}

// A temporary file of the atomic writer: the final name, "." and six letters or digits.
const QRegularExpression& FormaTemporaneo()
{
    static const QRegularExpression forma(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    return forma;
}

bool NuovoDiUnInsieme(const QString& nome)
{
    return nome.size() > SuffissoNuovo.size() + 1 && nome.startsWith(QLatin1Char('.')) && nome.endsWith(SuffissoNuovo);
}

EsitoRipresa Riprende(const QString& cartella, const std::function<bool(const QString&)>& nostro, QString* errore)
{
    EsitoRipresa esito = EsitoRipresa::Nulla;
    const QString nota = Unisce(cartella, NomeNota);
    if (QFileInfo::exists(nota)) {
        QList<VoceNota> voci;
        if (LeggeNota(nota, voci)) {
            if (!Applica(cartella, voci, nostro, errore))
                return EsitoRipresa::NonCompletata;
            esito = EsitoRipresa::Completata;
        } else {
            // Never whole: the set did not happen.
            QFile::remove(nota);
            esito = EsitoRipresa::Scartata;
        }
    }
    const QStringList nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomi) {
        bool avanzo = NuovoDiUnInsieme(nome);
        if (!avanzo) {
            const QRegularExpressionMatch m = FormaTemporaneo().match(nome);
            if (m.hasMatch()) {
                const QString base = m.captured(1);
                avanzo = base == NomeNota || NuovoDiUnInsieme(base) || (nostro && nostro(base));
            }
        }
        if (avanzo && QFile::remove(Unisce(cartella, nome)) && esito == EsitoRipresa::Nulla)
            esito = EsitoRipresa::Scartata;
    }
    return esito;
}

} // namespace

QString CausaErroreScrittura(const QString& percorso, int codice, qint64 dimensione)
{
    if (codice == ENOSPC || codice == EDQUOT)
        return QStringLiteral("spazio esaurito sul disco");
    if (codice == EROFS)
        return QStringLiteral("disco in sola lettura");
    const QFileInfo info(percorso);
    const QByteArray cartella = QFile::encodeName(info.absolutePath());
    struct stat st { };
    if (::stat(cartella.constData(), &st) != 0)
        return errno == EACCES ? QStringLiteral("accesso negato alla cartella")
                               : QStringLiteral("la cartella non esiste");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("la cartella non esiste");
    if (::access(cartella.constData(), W_OK) != 0)
        return errno == EROFS ? QStringLiteral("disco in sola lettura") : QStringLiteral("cartella in sola lettura");
    if (info.isDir())
        return QStringLiteral("al posto del file c'è una cartella con lo stesso nome");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("file in sola lettura");
    struct statvfs disco { };
    if (::statvfs(cartella.constData(), &disco) == 0) {
        const unsigned long long liberi = ::geteuid() == 0 ? disco.f_bfree : disco.f_bavail;
        if (liberi * disco.f_frsize < static_cast<unsigned long long>(dimensione) + 4096
            || (disco.f_files > 0 && disco.f_favail == 0))
            return QStringLiteral("spazio esaurito sul disco");
    }
    switch (codice) {
    case EACCES:
    case EPERM: return QStringLiteral("accesso negato");
    case EIO: return QStringLiteral("errore del disco");
    case ENAMETOOLONG: return QStringLiteral("nome del file troppo lungo");
    case EFBIG: return QStringLiteral("file troppo grande");
    case EMFILE:
    case ENFILE: return QStringLiteral("troppi file aperti");
    case ENOENT: return QStringLiteral("percorso inesistente");
    case EISDIR: return QStringLiteral("al posto del file c'è una cartella con lo stesso nome");
    default: break;
    }
    return codice != 0 ? QStringLiteral("errore di scrittura, codice di sistema %1").arg(codice)
                       : QStringLiteral("errore di scrittura");
}

bool ScriveFileAtomico(const QString& percorso, const QByteArray& dati, QString* errore)
{
    QString causa;
    if (ScriveUnFile(percorso, dati, &causa))
        return true;
    if (errore)
        *errore = Messaggio(percorso, causa);
    return false;
}

namespace {

// The names of a set, before anything is looked at on disk.
bool NomiDellInsieme(const QList<FileInsieme>& file, QString& errore)
{
    for (qsizetype i = 0; i < file.size(); ++i) {
        const QString& nome = file.at(i).nome;
        if (!NomeSicuro(nome) || nome == NomeNota || NuovoDiUnInsieme(nome)) {
            errore = QStringLiteral("Nome di file non valido: \"%1\".").arg(nome);
            return false;
        }
        for (qsizetype j = 0; j < i; ++j) {
            if (file.at(j).nome == nome) {
                errore = QStringLiteral("Il file \"%1\" compare due volte nel salvataggio.").arg(nome);
                return false;
            }
        }
    }
    return true;
}

} // namespace

CartellaInsieme::CartellaInsieme(const QString& cartella)
    : cartella_(cartella)
{
    fd_ = PrendeCartella(cartella, occupata_);
    if (occupata_)
        return;
    // A set left halfway goes in place first: its note must never outlive it.
    QString e;
    if (QFileInfo(cartella).isDir() && Riprende(cartella, {}, &e) == EsitoRipresa::NonCompletata)
        incompleto_ = e.isEmpty() ? QStringLiteral("errore di scrittura") : e;
}

CartellaInsieme::~CartellaInsieme()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool CartellaInsieme::Pronta(QString* errore) const
{
    if (occupata_) {
        if (errore)
            *errore = QStringLiteral("Impossibile modificare i file della cartella \"%1\".\nI file non sono stati "
                                     "modificati.\n(la cartella è occupata da un altro salvataggio)")
                          .arg(cartella_);
        return false;
    }
    if (!incompleto_.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Un salvataggio precedente della cartella non può essere completato: %1.")
                          .arg(incompleto_);
        return false;
    }
    return true;
}

bool CartellaInsieme::Scrive(const QList<FileInsieme>& file, QString* errore)
{
    auto rifiuta = [&](const QString& m) {
        if (errore)
            *errore = m;
        return false;
    };
    QString e;
    if (!NomiDellInsieme(file, e))
        return rifiuta(e);
    if (file.isEmpty())
        return true;
    const QString& cartella = cartella_;
    // What would stop the files from being replaced is found before anything is written.
    for (const FileInsieme& f : file) {
        const QFileInfo esistente(Unisce(cartella, f.nome));
        if (esistente.exists() && (esistente.isDir() || (!f.rimuovi && !esistente.isWritable())))
            return rifiuta(Messaggio(esistente.filePath(), CausaErroreScrittura(esistente.filePath(), 0), true));
    }
    if (occupata_)
        return rifiuta(Messaggio(Unisce(cartella, file.first().nome),
                                 QStringLiteral("la cartella è occupata da un altro salvataggio"), true));
    if (!Pronta(&e))
        return rifiuta(e);

    QStringList scritti;
    auto annulla = [&] {
        for (const QString& s : scritti)
            QFile::remove(s);
    };
    for (const FileInsieme& f : file) {
        if (f.rimuovi)
            continue;
        const QString nuovo = Unisce(cartella, NomeNuovo(f.nome));
        QString causa;
        if (!ScriveUnFile(nuovo, f.dati, &causa)) {
            annulla();
            return rifiuta(Messaggio(Unisce(cartella, f.nome), causa, true));
        }
        scritti << nuovo;
        const QString esistente = Unisce(cartella, f.nome);
        if (QFileInfo::exists(esistente))
            QFile::setPermissions(nuovo, QFile::permissions(esistente));
    }
    QString causa;
    if (!ScriveUnFile(Unisce(cartella, NomeNota), ComponeNota(file), &causa)) {
        annulla();
        return rifiuta(Messaggio(Unisce(cartella, file.first().nome), causa, true));
    }
    // From here the new set stands: what is not put in place now is by the next opening.
    QList<VoceNota> voci;
    for (const FileInsieme& f : file)
        voci.append({f.nome, f.rimuovi});
    int fatti = 0;
    if (Applica(cartella, voci, {}, &e, &fatti))
        return true;
    if (fatti == 0) {
        // Nothing was replaced yet: the set is dropped whole.
        QFile::remove(Unisce(cartella, NomeNota));
        annulla();
        return rifiuta(
            QStringLiteral("Salvataggio non riuscito: %1.\nI file precedenti non sono stati modificati.").arg(e));
    }
    return rifiuta(QStringLiteral("Salvataggio non completato: %1.\nSarà completato alla prossima apertura della "
                                  "cartella.")
                       .arg(e));
}

bool ScriveFileInsieme(const QString& cartella, const QList<FileInsieme>& file, QString* errore)
{
    QString e;
    if (!NomiDellInsieme(file, e)) {
        if (errore)
            *errore = e;
        return false;
    }
    if (file.isEmpty())
        return true;
    CartellaInsieme presa(cartella);
    return presa.Scrive(file, errore);
}

EsitoRipresa RiprendeScritture(const QString& cartella, const std::function<bool(const QString&)>& nostro,
                               QString* errore)
{
    if (!QFileInfo(cartella).isDir())
        return EsitoRipresa::Nulla;
    // Another program saving here now: its note is alive, and its files are its own.
    const BloccoCartella blocco(cartella);
    if (blocco.Occupata())
        return EsitoRipresa::Nulla;
    QString e;
    const EsitoRipresa esito = Riprende(cartella, nostro, &e);
    if (esito == EsitoRipresa::NonCompletata && errore)
        *errore = e;
    return esito;
}
