#include "core/FileAtomico.h"

#include <QSaveFile>

bool ScriveFileAtomico(const QString& percorso, const QByteArray& dati, QString* errore)
{
    QSaveFile file(percorso);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(dati) == dati.size();
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok && errore) {
        *errore = QStringLiteral("Impossibile salvare il file \"%1\".\n"
                                 "Il file precedente non è stato modificato.\n(%2)")
                      .arg(percorso, file.errorString());
    }
    return ok;
}
