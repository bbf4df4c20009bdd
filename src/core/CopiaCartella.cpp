/*
 * Copies a folder tree so that the destination changes as a whole. CopiaCartella first clears what
 * an interrupted run left, then fills a temporary folder beside the destination, swaps it in
 * through SostituisceCartella and deletes the older folder. The temporary names tie the steps
 * together: the cleaning recognises them by pattern, and the ".vecchia" suffix marks a previous
 * destination that can be put back. Working in the destination's own parent folder lets the swap
 * be made of renames.
 */
#include "core/CopiaCartella.h"

#include "core/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>

namespace {

// Recurses into subfolders and stops at the first failure, leaving the partial copy to the caller.
// The folder a must already exist.
bool CopiaContenuto(const QString& da, const QString& a, QString& errore)
{
    const QFileInfoList voci =
        QDir(da).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& voce : voci) {
        const QString bersaglio = UnisciPercorso(a, voce.fileName());
        bool ok = true;
        // Links are tested first because isDir follows them, and a link to a folder would
        // otherwise be copied as a folder with its content.
        if (voce.isSymLink())
            ok = QFile::link(voce.symLinkTarget(), bersaglio);
        else if (voce.isDir())
            ok = QDir().mkdir(bersaglio) && CopiaContenuto(voce.filePath(), bersaglio, errore);
        else
            ok = QFile::copy(voce.filePath(), bersaglio);
        if (!ok) {
            // A failure deeper down has already named its own entry, and that message is kept.
            if (errore.isEmpty())
                errore = QStringLiteral("Impossibile copiare \"%1\" in \"%2\".").arg(voce.filePath(), bersaglio);
            return false;
        }
    }
    return true;
}

void RimuoveVoce(const QFileInfo& voce)
{
    // A link to a folder is removed as a link, so what it points to stays.
    if (voce.isDir() && !voce.isSymLink())
        QDir(voce.filePath()).removeRecursively();
    else
        QFile::remove(voce.filePath());
}

// The copies of destinazione that a stop left in its folder (".name.copia-XXXXXX" and its
// ".vecchia"): an older copy goes back when destinazione is missing, the rest goes.
void PulisceCopieInterrotte(const QString& genitore, const QString& nome, const QString& destinazione)
{
    // For the name "Dati" this matches ".Dati.copia-a1B2c3" and, with group 1 set,
    // ".Dati.copia-a1B2c3.vecchia".
    const QRegularExpression forma(
        QStringLiteral("^\\.%1\\.copia-[A-Za-z0-9]{6}(\\.vecchia)?$").arg(QRegularExpression::escape(nome)));
    const QFileInfoList voci =
        QDir(genitore).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The older copy first: it is put back before the unfinished ones go.
    for (const QFileInfo& voce : voci) {
        const QRegularExpressionMatch m = forma.match(voce.fileName());
        // The link test matters for a dangling link: exists() is false for it, yet the name is
        // taken.
        if (m.hasMatch() && m.hasCaptured(1) && !QFileInfo(destinazione).exists()
            && !QFileInfo(destinazione).isSymLink() && QDir().rename(voce.filePath(), destinazione))
            continue;
        if (m.hasMatch() && m.hasCaptured(1))
            RimuoveVoce(voce);
    }
    for (const QFileInfo& voce : voci) {
        if (forma.match(voce.fileName()).hasMatch() && !voce.fileName().endsWith(QLatin1String(".vecchia"))
            && (voce.exists() || voce.isSymLink()))
            RimuoveVoce(voce);
    }
}

} // namespace

bool SostituisceCartella(const QString& nuova, const QString& destinazione, const QString& vecchia, int* codice)
{
    const QByteArray n = QFile::encodeName(nuova);
    const QByteArray d = QFile::encodeName(destinazione);
    const QByteArray v = QFile::encodeName(vecchia);
    const QFileInfo arrivo(destinazione);
    if (!arrivo.exists() && !arrivo.isSymLink()) {
        if (::rename(n.constData(), d.constData()) == 0)
            return true;
        if (codice)
            *codice = errno;
        return false;
    }
    // One step: the new folder in place and the old one where the new one was.
    if (::renameat2(AT_FDCWD, n.constData(), AT_FDCWD, d.constData(), RENAME_EXCHANGE) == 0) {
        if (::rename(n.constData(), v.constData()) != 0) {
            // The old folder stays under the new one's name, for the caller's cleaning.
            if (codice)
                *codice = 0;
        }
        return true;
    }
    // These three errors are taken to mean that the exchange is not supported here, and the
    // two-step way below is tried; another error ends the attempt with both folders in place.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        if (codice)
            *codice = errno;
        return false;
    }
    if (::rename(d.constData(), v.constData()) != 0) {
        if (codice)
            *codice = errno;
        return false;
    }
    if (::rename(n.constData(), d.constData()) != 0) {
        // errno is saved before the old folder is moved back, since that rename may change it.
        const int e = errno;
        ::rename(v.constData(), d.constData());
        if (codice)
            *codice = e;
        return false;
    }
    return true;
}

bool CopiaCartella(const QString& sorgente, const QString& destinazione, QString* errore)
{
    auto fallisce = [errore](const QString& testo) {
        if (errore)
            *errore = testo;
        return false;
    };
    const QFileInfo origine(sorgente);
    if (!origine.isDir())
        return fallisce(QStringLiteral("La cartella \"%1\" non esiste.").arg(sorgente));

    const QFileInfo arrivo(destinazione);
    const QString genitore = arrivo.absolutePath();
    if (!QDir().mkpath(genitore))
        return fallisce(QStringLiteral("Impossibile creare la cartella \"%1\".").arg(genitore));
    PulisceCopieInterrotte(genitore, arrivo.fileName(), destinazione);

    // Made after the cleaning, which would otherwise match and delete it. Until auto-removal is
    // switched off, an early return deletes the unfinished copy.
    QTemporaryDir nuova(UnisciPercorso(genitore, QStringLiteral(".%1.copia-XXXXXX").arg(arrivo.fileName())));
    if (!nuova.isValid())
        return fallisce(QStringLiteral("Impossibile scrivere nella cartella \"%1\".").arg(genitore));
    QString dettaglio;
    if (!CopiaContenuto(sorgente, nuova.path(), dettaglio))
        return fallisce(dettaglio);
    // QTemporaryDir makes its folder private; the copy takes the permissions of the original.
    QFile::setPermissions(nuova.path(), origine.permissions());

    // The older copy is replaced whole, never missing: a stop leaves one or the other.
    const QString vecchia = nuova.path() + QStringLiteral(".vecchia");
    if (!SostituisceCartella(nuova.path(), destinazione, vecchia))
        return fallisce(QStringLiteral("Impossibile sostituire \"%1\".").arg(destinazione));
    nuova.setAutoRemove(false);
    // After an exchange the older folder sits in vecchia, or still under the new one's path if the
    // second rename failed, so both are checked.
    for (const QString& resto : {vecchia, nuova.path()}) {
        const QFileInfo voce(resto);
        if (voce.exists() || voce.isSymLink())
            RimuoveVoce(voce);
    }
    return true;
}
