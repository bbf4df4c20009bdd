/*
 * Launches the calculator as a separate process and uses a marker file, backed by Linux's /proc,
 * to avoid opening it twice. AvviaCalcolatrice checks the program, then the marker, then the
 * running processes, and writes the marker before launching, so that a call made meanwhile finds
 * it. The configured path and the last process number are kept in shared program state.
 */
#include "core/AvvioCalcolatrice.h"

#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {

// A marker written by us that the calculator has not emptied yet: its start is under way.
constexpr int SecondiAvvio = 30;

bool ProcessoVivo(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// A calculator of this user running, whoever started it.
bool CalcolatriceInEsecuzione()
{
    if (ProcessoVivo(ProcessoCalcolatrice))
        return true;
    // Linux keeps at most 15 characters of the name in comm, so the file name is cut the same way:
    // "calculator-program" is looked for as "calculator-prog".
    const QString nome = QFileInfo(PercorsoCalcolatrice()).fileName().left(15);
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& voce : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        voce.toLongLong(&numero);
        // Only folders with a numeric name are processes, and those of other users do not count.
        if (!numero || QFileInfo(proc.filePath(voce)).ownerId() != uint(getuid()))
            continue;
        QFile comm(proc.filePath(voce) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(comm.readAll()).trimmed() == nome)
            return true;
    }
    return false;
}

// A non-empty marker 12 seconds old counts as a start under way; one that is empty or 30 seconds
// old does not, and the process search then decides.
bool AvvioInCorso(const QString& marcatore)
{
    const QFileInfo info(marcatore);
    return info.size() > 0 && info.lastModified().secsTo(QDateTime::currentDateTime()) < SecondiAvvio;
}

} // namespace

QString PercorsoMarcatoreCalcolatrice()
{
    return RisolviPercorso(UnisciPercorso(CartellaDati(), QStringLiteral("CalcolatriceON")));
}

QString PercorsoCalcolatrice()
{
    if (!CalcolatriceImpostata.isEmpty())
        return CalcolatriceImpostata;
    return UnisciPercorso(QCoreApplication::applicationDirPath(), QStringLiteral("Numerella"));
}

void ImpostaPercorsoCalcolatrice(const QString& percorso)
{
    CalcolatriceImpostata = percorso;
    // The stored number belongs to the previous program; kept, it would make that one pass for the
    // new calculator.
    ProcessoCalcolatrice = 0;
}

EsitoCalcolatrice AvviaCalcolatrice(Messaggi& messaggi)
{
    const QString programma = PercorsoCalcolatrice();
    if (!QFileInfo(programma).isFile()) {
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Impossibile caricare la calcolatrice perchè il programma che la gestisce "
                                        "\"%1\" è stato rimosso dalla sua posizione d'origine.\n"
                                        "Reinstallarlo oppure contattare il fornitore.")
                             .arg(programma)});
        return EsitoCalcolatrice::NonAvviata;
    }
    const QString marcatore = PercorsoMarcatoreCalcolatrice();
    if (QFileInfo::exists(marcatore)) {
        // The age is tested first because a process just launched may not be recognisable yet; it
        // also saves the walk through /proc.
        if (AvvioInCorso(marcatore) || CalcolatriceInEsecuzione())
            return EsitoCalcolatrice::GiaAperta;
        // Left by a calculator that did not close normally.
        QFile::remove(marcatore);
    }
    QString errore;
    // The content matters: AvvioInCorso ignores an empty marker.
    if (!ScriveFileTesto(marcatore, QStringLiteral("\r\n"), &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return EsitoCalcolatrice::NonAvviata;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(programma, {}, QString(), &pid)) {
        // Left in place, the marker would make a retry within 30 seconds answer GiaAperta.
        QFile::remove(marcatore);
        messaggi.append(
            {TipoMessaggio::Errore, QStringLiteral("Impossibile avviare la calcolatrice \"%1\".").arg(programma)});
        return EsitoCalcolatrice::NonAvviata;
    }
    ProcessoCalcolatrice = pid;
    return EsitoCalcolatrice::Avviata;
}
