/*
 * Names, saves and locates print documents and words the message for one still in use.
 * ScriveDocumentoTemporaneo asks NuovoDocumentoTemporaneo for a fresh path, saves the composed RTF
 * there and hands the path back only after a successful save. Asking for a new path also clears
 * out earlier temporary documents that are not open. NomeTemporaneo is the shared test for that
 * cleanup and for the message, so the naming pattern and the test must change together.
 */
#include "documents/DocumentoStampa.h"

#include "core/Cartelle.h"
#include "core/FileAtomico.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/ShellDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/UtilitaTesto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString EstensioneRtf = QStringLiteral(".rtf");

// Documents made in this run; the process id keeps two running programs apart.
int ContatoreDocumenti = 0;

bool NomeTemporaneo(const QString& nome, const QString& base)
{
    // The dash belongs to the test: with base "FileTemp", "FileTemp-412-1.rtf" matches and
    // "FileTemp.rtf" does not.
    return nome.startsWith(base + QLatin1Char('-'), Qt::CaseInsensitive)
        && nome.endsWith(EstensioneRtf, Qt::CaseInsensitive);
}

} // namespace

QString BaseDocumentoTemporaneo()
{
    return PercorsoFileTemp.isEmpty() ? UnisciPercorso(CartellaTemp(), QStringLiteral("FileTemp"))
                                      : NormalizzaPercorso(PercorsoFileTemp);
}

QString NuovoDocumentoTemporaneo()
{
    const QFileInfo base(BaseDocumentoTemporaneo());
    QDir cartella = base.absoluteDir();
    cartella.mkpath(QStringLiteral("."));
    const QStringList presenti = cartella.entryList(QDir::Files);
    // The match ignores the process id, so documents left by earlier runs are removed as well.
    for (const QString& nome : presenti)
        if (NomeTemporaneo(nome, base.fileName()) && !DocumentoAperto(cartella.filePath(nome)))
            cartella.remove(nome);
    QString percorso;
    // The counter starts again from 0 in each run and the system can reuse process ids, so a
    // candidate may exist on disk; counting goes on until the name is free.
    do {
        percorso = cartella.filePath(QStringLiteral("%1-%2-%3%4")
                                         .arg(base.fileName())
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(++ContatoreDocumenti)
                                         .arg(EstensioneRtf));
    } while (QFileInfo::exists(percorso));
    return percorso;
}

bool ScriveDocumentoTemporaneo(RtfScrittore& documento, QString& percorso, Messaggi& messaggi)
{
    percorso.clear();
    const QString nuovo = NuovoDocumentoTemporaneo();
    QString errore;
    if (!documento.Salva(nuovo, &errore)) {
        messaggi.append(
            {TipoMessaggio::Errore, QStringLiteral("Il documento di stampa non è stato scritto.\n%1").arg(errore)});
        return false;
    }
    // Unbalanced groups do not fail the call: the file is on disk, so the caller gets a notice as
    // well as the path.
    if (documento.Anomalie() > 0)
        messaggi.append({TipoMessaggio::Informazione,
                         QStringLiteral("Nel documento di stampa alcune parentesi non erano bilanciate: il "
                                        "documento è stato chiuso correttamente, ma potrebbe apparire incompleto.")});
    percorso = nuovo;
    return true;
}

QString CartellaAttiDefinitivi()
{
    const QString computo = PercorsoComputo();
    if (computo.isEmpty())
        return QString();
    return UnisciPercorso(CartellaDelPercorso(NormalizzaPercorso(computo)), QStringLiteral("AttiDefinitivi"));
}

QString PercorsoDefinitivo(const QString& nomeDocumento)
{
    const QString cartella = CartellaAttiDefinitivi();
    return cartella.isEmpty() ? nomeDocumento : UnisciPercorso(cartella, nomeDocumento);
}

QString MessaggioDocumentoOccupato(const QString& percorso)
{
    const QString nome = QFileInfo(percorso).fileName();
    // The plain "FileTemp.Rtf" has no dash or counter, so NomeTemporaneo would miss it and it is
    // compared by name.
    const bool temporaneo = NomeTemporaneo(nome, QFileInfo(BaseDocumentoTemporaneo()).fileName())
        || nome.compare(QStringLiteral("FileTemp.Rtf"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("Il Programma di VideoScrittura è ancora occupato con la lettura del %1\r"
                          "Per continuare occorre chiuderlo.")
        .arg(temporaneo ? QStringLiteral("File Temporaneo") : QStringLiteral("File ") + nome);
}
