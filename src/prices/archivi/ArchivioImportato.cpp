/*
 * Reads one archive file as rich text, divides it into articles, filters their long texts and
 * writes the recomposed RTF over the same file.
 */
#include "prices/archivi/ArchivioImportato.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/RtfLettore.h"
#include "core/UtilitaTesto.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/archivi/ArchivioRtf.h"

bool FormattaArchivioImportato(const QString& percorso, Messaggi& messaggi)
{
    const QString file = TrovaPercorso(percorso);
    QString testo, errore;
    if (file.isEmpty() || !LeggeTestoRicco(file, testo, &errore)) {
        // When no file is found LeggeTestoRicco is not called and errore stays empty, which
        // selects the message with the path.
        messaggi.append({TipoMessaggio::Errore,
                         errore.isEmpty() ? QStringLiteral("Il file \"%1\" non esiste.").arg(percorso) : errore});
        return false;
    }
    ArchivioArticoli archivio = DivideArchivio(testo);
    // trimmed() takes off line breaks too, so a preamble of blank lines does not stop the
    // rewriting, and those lines are dropped.
    if (archivio.articoli.isEmpty() || !TrimSpazi(archivio.preambolo).trimmed().isEmpty())
        return true;
    // Imported texts may carry characters the program keeps for its own marks.
    for (BloccoArticolo& a : archivio.articoli)
        FiltraTesto(a.testoEsteso);
    if (!ScriveFileAtomico(file, ComponeArchivioRtf(archivio.articoli).toLatin1(), &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return false;
    }
    return true;
}
