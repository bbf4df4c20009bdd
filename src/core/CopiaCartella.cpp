#include "core/CopiaCartella.h"

#include "core/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool CopiaContenuto(const QString& da, const QString& a, QString& errore)
{
    const QFileInfoList voci =
        QDir(da).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& voce : voci) {
        const QString bersaglio = UnisciPercorso(a, voce.fileName());
        bool ok = true;
        if (voce.isSymLink())
            ok = QFile::link(voce.symLinkTarget(), bersaglio);
        else if (voce.isDir())
            ok = QDir().mkdir(bersaglio) && CopiaContenuto(voce.filePath(), bersaglio, errore);
        else
            ok = QFile::copy(voce.filePath(), bersaglio);
        if (!ok) {
            if (errore.isEmpty())
                errore = QStringLiteral("Impossibile copiare \"%1\" in \"%2\".").arg(voce.filePath(), bersaglio);
            return false;
        }
    }
    return true;
}

} // namespace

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

    QTemporaryDir nuova(UnisciPercorso(genitore, QStringLiteral(".%1.copia-XXXXXX").arg(arrivo.fileName())));
    if (!nuova.isValid())
        return fallisce(QStringLiteral("Impossibile scrivere nella cartella \"%1\".").arg(genitore));
    QString dettaglio;
    if (!CopiaContenuto(sorgente, nuova.path(), dettaglio))
        return fallisce(dettaglio);
    // QTemporaryDir makes its folder private; the copy takes the permissions of the original.
    QFile::setPermissions(nuova.path(), origine.permissions());

    // The older copy steps aside until the new one is in place.
    const QString vecchia = nuova.path() + QStringLiteral(".vecchia");
    const bool cera = arrivo.exists() || arrivo.isSymLink();
    if (cera && !QDir().rename(destinazione, vecchia))
        return fallisce(QStringLiteral("Impossibile sostituire \"%1\".").arg(destinazione));
    if (!QDir().rename(nuova.path(), destinazione)) {
        if (cera)
            QDir().rename(vecchia, destinazione);
        return fallisce(QStringLiteral("Impossibile sostituire \"%1\".").arg(destinazione));
    }
    nuova.setAutoRemove(false);
    if (cera) {
        if (QFileInfo(vecchia).isDir() && !QFileInfo(vecchia).isSymLink())
            QDir(vecchia).removeRecursively();
        else
            QFile::remove(vecchia);
    }
    return true;
}
