/*
 * Gives an archive found under the older name the current one, or a name set aside when the
 * current one is taken.
 */
#include "prices/archivi/ArchiviLavoro.h"

#include "core/Percorsi.h"

#include <QFile>

bool AggiornaArchivioInterni(const QString& cartellaLavoro, QString* errore)
{
    using namespace NomiArchiviLavoro;
    const QString vecchio = TrovaPercorso(UnisciPercorso(cartellaLavoro, InterniVecchio));
    if (vecchio.isEmpty())
        return true;
    const bool conInterni = EsistePercorso(UnisciPercorso(cartellaLavoro, Interni));
    const QString nuovo = UnisciPercorso(cartellaLavoro, conInterni ? InterniVecchioConservato : Interni);
    // An earlier copy set aside was the program's own: the newer one takes its place.
    if (conInterni) {
        // QFile::rename does not overwrite, so the earlier copy must go first. If it cannot be
        // removed, the rename fails and the caller gets the message.
        const QString conservato = TrovaPercorso(nuovo);
        if (!conservato.isEmpty())
            QFile::remove(conservato);
    }
    if (!QFile::rename(vecchio, nuovo)) {
        if (errore)
            *errore = QStringLiteral("Impossibile rinominare l'archivio dei prezzi interni \"%1\" in \"%2\".")
                          .arg(vecchio, nuovo);
        return false;
    }
    return true;
}
