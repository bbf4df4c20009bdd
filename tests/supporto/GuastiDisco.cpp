/*
 * Runs a test body in a forked child, so that a mount or a change of user ends with the child and
 * leaves the test process as it was. InFiglio prepares the child, runs the body and brings its
 * report back through a pipe; ConDiscoPiccolo and ComeUtenteComune differ in the preparation.
 * RiempieDisco is meant to be called from a body that already runs on the small disk.
 */
#include "supporto/GuastiDisco.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int NonDisponibile = 77;

bool ScriveFileSistema(const char* percorso, const QByteArray& testo)
{
    const int fd = ::open(percorso, O_WRONLY);
    if (fd < 0)
        return false;
    // The kernel wants an id map in a single write, so a partial write counts as a failure.
    const bool ok = ::write(fd, testo.constData(), size_t(testo.size())) == testo.size();
    ::close(fd);
    return ok;
}

// The child's report through a pipe; its exit code says whether the body ran.
std::optional<QString> InFiglio(const std::function<bool()>& prepara, const std::function<QString()>& corpo)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return std::nullopt;
    const pid_t figlio = ::fork();
    if (figlio < 0)
        return std::nullopt;
    if (figlio == 0) {
        ::close(tubo[0]);
        // _exit leaves without running the exit handlers and static destructors the child
        // inherited from the test process.
        if (!prepara())
            ::_exit(NonDisponibile);
        const QByteArray esito = corpo().toUtf8();
        const bool scritto = ::write(tubo[1], esito.constData(), size_t(esito.size())) == esito.size();
        ::_exit(scritto ? 0 : 1);
    }
    ::close(tubo[1]);
    QByteArray esito;
    char buffer[4096];
    // The pipe is emptied before waitpid: a report larger than the pipe's buffer would otherwise
    // block the child while the parent waits for it. The loop ends because the parent has closed
    // its own writing end.
    for (ssize_t n; (n = ::read(tubo[0], buffer, sizeof buffer)) > 0;)
        esito.append(buffer, n);
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    // A refused preparation, a crash and an unfinished report all come back as nothing.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return std::nullopt;
    return QString::fromUtf8(esito);
}

} // namespace

std::optional<QString> ConDiscoPiccolo(const QString& cartella, const std::function<QString()>& corpo)
{
    const QByteArray punto = QFile::encodeName(cartella);
    return InFiglio(
        [&] {
            if (::unshare(CLONE_NEWNS) != 0) {
                // Without the right to mount: in a namespace of users of its own.
                const uid_t uid = ::getuid();
                // Both ids are read before the unshare, because inside a new user namespace
                // without a map they would no longer be the real ones.
                const gid_t gid = ::getgid();
                if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                    return false;
                // An unprivileged process may write gid_map only after setgroups has been denied.
                ScriveFileSistema("/proc/self/setgroups", "deny");
                // For user 1000 the line is "0 1000 1": one id, root inside and 1000 outside,
                // which gives the right to mount.
                if (!ScriveFileSistema("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
                    || !ScriveFileSistema("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
                    return false;
            }
            // Made private first, so that the mount below does not spread to the system's own
            // namespace.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return false;
            return ::mount("tmpfs", punto.constData(), "tmpfs", 0, "size=64k") == 0;
        },
        corpo);
}

void RiempieDisco(const QString& cartella)
{
    // Unbuffered, so that a full disk shows at the very write that meets it.
    QFile f(cartella + QStringLiteral("/riempimento"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray blocco(1024, 'x');
    while (f.write(blocco) == blocco.size()) {
    }
    // A last few bytes into the partly used block.
    for (int i = 0; i < 1024 && f.write("x", 1) == 1; ++i) {
    }
}

QString ComeUtenteComune(const std::function<QString()>& corpo)
{
    if (::geteuid() != 0)
        return corpo();
    // The group is changed first: once the user is no longer root, setgid would be refused.
    return InFiglio([] { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }, corpo)
        .value_or(QStringLiteral("(il processo come \"nobody\" non è partito)"));
}
