/*
 * Lists the mounted volumes a user may work on, classifies them, and finds the folders where
 * browsing can start. ElencoUnita drops the system's mounts through DiSistema and types the others
 * through Tipo; VoceUnita turns a drive into a list entry and UnitaDaVoce gets the mount point
 * back out of it, so the two must keep the same format. InizioSfoglia builds on CartellaSpeciale
 * and falls back to the home folder, and CartellePreferite reads the favourites from the settings
 * store and filters them.
 */
#include "core/Unita.h"

#include "core/Impostazioni.h"
#include "core/Percorsi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>

#include <unistd.h>

namespace {

// The added slash keeps "/media2" from counting as a folder under "/media".
bool Sotto(const QString& percorso, const QString& base)
{
    return percorso == base || percorso.startsWith(base + QLatin1Char('/'));
}

TipoUnita Tipo(const QStorageInfo& v)
{
    const QString fs = QString::fromLatin1(v.fileSystemType()).toLower();
    const QString radice = v.rootPath();
    static const QStringList remoti = {
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),  QStringLiteral("cifs"),
        QStringLiteral("smb3"),       QStringLiteral("smbfs"), QStringLiteral("sshfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("davfs"), QStringLiteral("fuse.gvfsd-fuse")};
    // The file system type is tested before the mount point, so a share or a disc mounted under
    // /media is reported as remote or CD-ROM and not as removable.
    if (remoti.contains(fs))
        return TipoUnita::Remoto;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return TipoUnita::CdRom;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return TipoUnita::RamDisk;
    if (Sotto(radice, QStringLiteral("/media")) || Sotto(radice, QStringLiteral("/run/media")))
        return TipoUnita::Removibile;
    return TipoUnita::Fisso;
}

// The mounts of the system itself, which nobody keeps works on.
bool DiSistema(const QStorageInfo& v)
{
    const QString radice = v.rootPath();
    // The root must be let through before the file system test at the end, which would drop it
    // where it is an overlay.
    if (radice == QLatin1String("/"))
        return false;
    for (const char* base : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var/lib", "/etc", "/usr", "/tmp"}) {
        // /run is excluded as a whole, but /run/media holds the user's removable media and has to
        // pass.
        if (Sotto(radice, QString::fromLatin1(base)) && !Sotto(radice, QStringLiteral("/run/media")))
            return true;
    }
    const QString fs = QString::fromLatin1(v.fileSystemType()).toLower();
    // Memory and overlay mounts count as the system's own unless they stand under /mnt or /media.
    return (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs") || fs == QLatin1String("overlay"))
        && !Sotto(radice, QStringLiteral("/mnt")) && !Sotto(radice, QStringLiteral("/media"));
}

} // namespace

QString NomeTipoUnita(TipoUnita tipo)
{
    switch (tipo) {
    case TipoUnita::Removibile: return QStringLiteral("Disco Removibile");
    case TipoUnita::Fisso: return QStringLiteral("Disco Fisso");
    case TipoUnita::Remoto: return QStringLiteral("Disco Remoto");
    case TipoUnita::CdRom: return QStringLiteral("CD-ROM Drive");
    case TipoUnita::RamDisk: return QStringLiteral("RAM Disk");
    default: return QStringLiteral("Sconosciuto");
    }
}

QList<UnitaDisco> ElencoUnita()
{
    QList<UnitaDisco> unita;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || DiSistema(v))
            continue;
        unita.append({v.rootPath(), v.name(), Tipo(v)});
    }
    std::sort(unita.begin(), unita.end(), [](const UnitaDisco& a, const UnitaDisco& b) { return a.radice < b.radice; });
    return unita;
}

QString VoceUnita(const UnitaDisco& unita)
{
    return NomeTipoUnita(unita.tipo) + QStringLiteral(" (") + unita.radice + QLatin1Char(')');
}

// Cuts at the first "(", since the type names contain none, and drops the last character without
// looking at it, so parentheses in the mount point survive: "Disco Fisso (/mnt/a(b))" gives
// "/mnt/a(b)".
QString UnitaDaVoce(const QString& voce)
{
    const int aperta = int(voce.indexOf(QLatin1Char('(')));
    // An entry that ends right at its "(" would make the length below negative.
    if (aperta < 0 || voce.size() < aperta + 2)
        return QString();
    return voce.mid(aperta + 1, voce.size() - aperta - 2);
}

bool UnitaPronta(const QString& radice)
{
    if (radice.isEmpty() || !QFileInfo(radice).isDir())
        return false;
    const QStorageInfo v(radice);
    // A mounted volume may still deny access to this user, so the folder's own permission is asked
    // too.
    return v.isValid() && v.isReady() && QFileInfo(radice).isReadable();
}

QString UnitaDiPercorso(const QString& percorso)
{
    const QStorageInfo v(NormalizzaPercorso(percorso));
    return v.isValid() ? v.rootPath() : QString();
}

QString CartellaSpeciale(int identificativo)
{
    QString cartella;
    switch (identificativo) {
    case CartellaDesktop: cartella = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); break;
    case CartellaDocumenti: cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); break;
    case CartellaDocumentiCondivisi:
        cartella = QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
        break;
    default: break;
    }
    // writableLocation gives a path even where no such folder exists, and the network's number or
    // an unknown one leaves cartella empty; both cases return "".
    return !cartella.isEmpty() && QFileInfo(cartella).isDir() ? cartella : QString();
}

QString InizioSfoglia(int identificativo)
{
    // The network has no special folder: the user's own gvfs folder is tried first
    // (/run/user/1000/gvfs for user id 1000), then /mnt, and if neither exists the code below ends
    // at the home folder.
    if (identificativo == CartellaRete) {
        const QString gvfs = QStringLiteral("/run/user/%1/gvfs").arg(getuid());
        if (QFileInfo(gvfs).isDir())
            return gvfs;
        if (QFileInfo(QStringLiteral("/mnt")).isDir())
            return QStringLiteral("/mnt");
    }
    const QString speciale = CartellaSpeciale(identificativo);
    return speciale.isEmpty() ? QDir::homePath() : speciale;
}

QStringList CartellePreferite(const QString& applicazione)
{
    const QString sezione = QStringLiteral("Preferiti");
    if (applicazione != QLatin1String("Velmiran")
        || LeggeImpostazione(applicazione, sezione, QStringLiteral("Preferiti1")).isEmpty())
        return {};
    static const QRegularExpression chiave(QStringLiteral("^Preferiti(\\d+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<QPair<int, QString>> numerate;
    for (const QString& k : ChiaviImpostazione(applicazione, sezione)) {
        const QRegularExpressionMatch m = chiave.match(k);
        // A number too large for an int reads as 0 and so sorts first.
        if (m.hasMatch())
            numerate.append({m.captured(1).toInt(), k});
    }
    // By number: the store lists Preferiti10 before Preferiti2.
    std::sort(numerate.begin(), numerate.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList cartelle;
    for (const auto& n : numerate) {
        const QString cartella = NormalizzaPercorso(LeggeImpostazione(applicazione, sezione, n.second));
        // Only a work folder, by its full path: the store is outside text, and "/" or ".."
        // would open the browsing anywhere.
        if (!QDir::isAbsolutePath(cartella))
            continue;
        // cleanPath resolves ".." before the name is tested, so "/a/x_vlm/.." is judged as "/a"
        // and left out; it also drops a trailing slash, with which fileName() would be empty.
        const QString trovata = TrovaPercorso(QDir::cleanPath(cartella));
        if (!trovata.isEmpty() && QFileInfo(trovata).isDir()
            && QFileInfo(trovata).fileName().endsWith(QLatin1String("_vlm"), Qt::CaseInsensitive))
            cartelle << trovata;
    }
    return cartelle;
}
