/*
 * Decides whether a window with an edited text document may close, and offers two unrelated
 * helpers for separators and file permissions. ChiudeFile has the window write its content to a
 * temporary file, then GestioneChiusura compares that copy with the stored document and puts the
 * question when they differ. The answer travels back as 0 (may close) or -1 (stays open), with
 * read and write failures appended to messaggi.
 */
#include "core/ChiusuraDocumenti.h"

#include "core/FileAtomico.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString RestaAperto = QStringLiteral("\nIl documento resta aperto con il suo contenuto.");
}

void toglieAcapo(QString& testo, const QString& modo, const QString& separatore)
{
    const QString sep = separatore.isEmpty() ? QStringLiteral("\r\n") : separatore;
    if (modo != QLatin1String("")) {
        while (testo.startsWith(sep))
            testo.remove(0, sep.size());
    }
    if (modo != QLatin1String("p")) {
        // Trimming the blanks can expose another separator, so "a\r\n \r\n" shrinks to "a" in two
        // rounds.
        while (testo.endsWith(sep)) {
            testo.chop(sep.size());
            testo = TrimSpaziDestra(testo);
        }
    }
}

bool ToglieSoloLettura(const QString& percorso)
{
    if (percorso.isEmpty())
        return false;
    const QFileInfo info(percorso);
    if (!info.exists() || !info.isFile())
        return false;
    const QFileDevice::Permissions permessi = info.permissions();
    if (permessi & QFileDevice::WriteOwner)
        return true;
    return QFile::setPermissions(percorso, permessi | QFileDevice::WriteOwner);
}

int ChiudeFile(DocumentoModificabile& finestra, const DomandaChiusura& chiede, Messaggi& messaggi,
               const QString& percorsoTemporaneo)
{
    const QString temporaneo = percorsoTemporaneo.isEmpty() ? PercorsoFileTemp : percorsoTemporaneo;
    const QString percorsoCorrente = PercorsoCorrente;
    QString percorsoDocumento;
    // Starts as "stay open": a failed save and a path with a non-breaking space both leave it at
    // -1.
    int annulla = -1;
    if (finestra.SalvaDocumento(temporaneo, percorsoDocumento)) {
        // An empty path means the window left it in PercorsoCorrente, so it is read before the old
        // value is put back below.
        if (percorsoDocumento.isEmpty())
            percorsoDocumento = PercorsoCorrente;
        if (!percorsoDocumento.contains(Segno::SpazioFisso))
            annulla = GestioneChiusura(percorsoDocumento, temporaneo, chiede, messaggi);
    }
    PercorsoCorrente = percorsoCorrente;
    return annulla;
}

int GestioneChiusura(const QString& percorsoDocumento, const QString& percorsoTemporaneo, const DomandaChiusura& chiede,
                     Messaggi& messaggi)
{
    QByteArray memorizzato;
    QByteArray copia;
    QString errore;
    if ((QFileInfo::exists(percorsoDocumento) && !LeggeFileByte(percorsoDocumento, memorizzato, &errore))
        || !LeggeFileByte(percorsoTemporaneo, copia, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore + RestaAperto});
        return -1;
    }

    const QString testoMemorizzato = TrimSpazi(DaCp1252(memorizzato));
    // The decoded, trimmed texts are compared, so a new document holding just blanks closes
    // without a question.
    if (testoMemorizzato == TrimSpazi(DaCp1252(copia))) {
        QFile::remove(percorsoTemporaneo);
        return 0;
    }

    const QString domanda = testoMemorizzato.isEmpty()
        ? QStringLiteral("Si vuole salvare il nuovo documento  « %1 » ?.").arg(percorsoDocumento)
        : QStringLiteral("Il file  « %1 »  è stato modificato.\nSalvare le modifiche ?").arg(percorsoDocumento);
    const RispostaChiusura risposta = chiede(domanda);
    // The bytes of the copy are written as read, surrounding blanks included. If writing fails,
    // the temporary file stays.
    if (risposta == RispostaChiusura::Salva) {
        // The document is replaced whole or not at all: a failed write leaves it as it was.
        if (!ScriveFileAtomico(percorsoDocumento, copia, &errore)) {
            messaggi.append({TipoMessaggio::Errore, errore + RestaAperto});
            return -1;
        }
        QFile::remove(percorsoTemporaneo);
        return 0;
    }
    QFile::remove(percorsoTemporaneo);
    return risposta == RispostaChiusura::NonSalva ? 0 : -1;
}
