/*
 * Opens documents, web addresses and programs through the desktop, and tells from lock files
 * whether a document is open. ShellDocument starts executables itself and passes the rest to
 * ApreDocumento, which uses the opener set by ImpostaApertoreDocumenti or, without one,
 * ApreConDesktop. AvviaProgrammaSistema brings Windows program names onto the same path.
 * DocumentoAperto and TaskExists go by the names of the lock files alone.
 */
#include "core/ShellDocumenti.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool IndirizzoWeb(const QString& testo)
{
    return testo.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || testo.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || testo.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

// The lock file LibreOffice keeps beside an open document: ".~lock.stima.rtf#" for "stima.rtf".
QString NomeBloccoUfficio(const QString& nomeDocumento)
{
    return QStringLiteral(".~lock.") + nomeDocumento + QLatin1Char('#');
}

// The document's name inside a lock file name, "" when it is not one.
QString DocumentoDelBlocco(const QString& nomeFile)
{
    if (!nomeFile.startsWith(QLatin1String(".~lock.")) || !nomeFile.endsWith(QLatin1Char('#')))
        return QString();
    // Takes off the 7 characters of the prefix and the final "#", 8 in all.
    return nomeFile.mid(7, nomeFile.size() - 8);
}

// Returned by reference so that ImpostaApertoreDocumenti can replace it; empty until then.
std::function<bool(const QString&)>& Apertore()
{
    static std::function<bool(const QString&)> apertore;
    return apertore;
}

// Whether the desktop has an application for this file: the opener starts detached and
// reports success even when nothing is associated with the file's kind, so ask first.
bool ApplicazioneDelDesktop(const QString& percorso)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (QFileInfo(percorso).isDir())
        return true;
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString mime = QStringLiteral("xdg-mime");
    // When the question cannot be asked, or gets no answer within three seconds, the answer is yes
    // and the opener is left to try.
    if (QStandardPaths::findExecutable(mime).isEmpty())
        return true;
    QProcess domanda;
    domanda.start(
        mime, {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(percorso).name()});
    if (!domanda.waitForFinished(3000))
        return true;
    // xdg-mime prints the name of the default application, and nothing when the file's type has
    // none.
    return !domanda.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(percorso);
    return true;
#endif
}

} // namespace

bool ApreConDesktop(const QString& percorso)
{
    // A web address goes to the browser as it is; anything else is a local path.
    const bool web = percorso.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || percorso.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || percorso.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    if (!web && !ApplicazioneDelDesktop(percorso))
        return false;
    // fromLocalFile keeps a "#" or "?" in a file name as part of the path; parsed as an address,
    // they would cut it short.
    return QDesktopServices::openUrl(web ? QUrl(percorso) : QUrl::fromLocalFile(percorso));
}

bool ApreDocumento(const QString& percorso)
{
    // An opener that has been set replaces the desktop altogether, for web addresses too.
    return Apertore() ? Apertore()(percorso) : ApreConDesktop(percorso);
}

void ImpostaApertoreDocumenti(std::function<bool(const QString&)> apertore)
{
    Apertore() = std::move(apertore);
}

bool ShellDocument(const QString& sDocName, const QString& parametri, const QString& cartella, int)
{
    if (sDocName.isEmpty())
        return false;
    // Tested before the path search, which is meant for files.
    if (IndirizzoWeb(sDocName))
        return ApreDocumento(sDocName);
    const QString percorso = TrovaPercorso(sDocName);
    if (percorso.isEmpty())
        return false;
    // The execute permission alone does not make a program: folders carry it too, and an .rtf file
    // that has it is still opened as a document.
    const QFileInfo info(percorso);
    // A program is started; anything else goes to the application the desktop associates.
    if (info.isFile() && info.isExecutable() && !percorso.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) {
        const QString lavoro = cartella.isEmpty() ? QString() : NormalizzaPercorso(cartella);
        // Quoted parameters stay one argument. An empty working folder means the one of this
        // program, and true says only that the process started.
        return QProcess::startDetached(percorso, QProcess::splitCommand(parametri), lavoro);
    }
    return ApreDocumento(percorso);
}

bool DocumentoAperto(const QString& percorso)
{
    const QFileInfo info(NormalizzaPercorso(percorso));
    return QFileInfo::exists(UnisciPercorso(info.absolutePath(), NomeBloccoUfficio(info.fileName())));
}

bool TaskExists(const QString& strCheckTask, bool ExactMatch)
{
    if (strCheckTask.isEmpty())
        return false;
    const QString normale = NormalizzaPercorso(strCheckTask);
    // A bare name is looked for among the locks of the temporary folder, a name with a path in its
    // own folder.
    QString cartella = CartellaTemp();
    QString nome = normale;
    if (normale.contains(QLatin1Char('/'))) {
        const QFileInfo info(normale);
        cartella = info.absolutePath();
        nome = info.fileName();
    }
    // The lock names begin with a dot, so without the Hidden filter they would not be listed.
    const QStringList blocchi =
        QDir(cartella).entryList({QStringLiteral(".~lock.*#")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& blocco : blocchi) {
        const QString documento = DocumentoDelBlocco(blocco);
        if (documento.isEmpty())
            continue;
        // An exact match compares the whole name and its case; otherwise "stima" also finds
        // "Stima2.rtf".
        if (ExactMatch ? documento == nome : documento.contains(nome, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool AvviaProgrammaSistema(const QString& programma, const QString& parametri, Messaggi& messaggi)
{
    QString base = programma.trimmed().toLower();
    if (base.endsWith(QLatin1String(".exe")))
        base.chop(4);
    if (base == QLatin1String("explorer")) {
        // "/n," and "/e," ask for a new explorer window: the file manager opens one anyway.
        QString cartella = parametri.trimmed();
        // Both options are three characters long, and "/n,/e," in this order loses both.
        for (const char* opzione : {"/n,", "/e,"}) {
            if (cartella.startsWith(QLatin1String(opzione), Qt::CaseInsensitive))
                cartella = cartella.mid(3).trimmed();
        }
        return ShellDocument(cartella.isEmpty() ? QDir::homePath() : cartella);
    }
    // The text editors are not started by name: their parameter is opened as a document, and an
    // empty one gives false without a message.
    if (base == QLatin1String("notepad") || base == QLatin1String("write") || base == QLatin1String("wordpad"))
        return ShellDocument(parametri.trimmed());
    const QString trovato = QStandardPaths::findExecutable(base);
    if (trovato.isEmpty()) {
        messaggi.append({TipoMessaggio::Informazione, QStringLiteral("Applicazione non trovata")});
        return false;
    }
    // The path found is an executable, so ShellDocument starts it with the parameters.
    return ShellDocument(trovato, parametri, QString(), FinestraSenzaAttivare);
}
