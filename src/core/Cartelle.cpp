/*
 * Works out where the program keeps its folders and makes them usable at start. Paths are computed
 * again at each call, from an environment variable or a setting when one is given and from a
 * default otherwise, so a change takes effect at the next call. The two Prepara functions share
 * CreaCartella, and the second also fills its folder from the embedded resources.
 */
#include "core/Cartelle.h"

#include "core/Impostazioni.h"
#include "core/Percorsi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// A variable that is unset or blank counts as not given. A relative path is resolved against the
// current directory.
QString DaAmbiente(const char* variabile)
{
    const QString valore = qEnvironmentVariable(variabile);
    if (valore.trimmed().isEmpty())
        return {};
    QString p = QDir::cleanPath(NormalizzaPercorso(valore));
    return QDir(p).absolutePath();
}

QString SottoDatiUtente(const QString& nome)
{
    return UnisciPercorso(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), nome);
}

// Really creates a file, since permissions alone do not reveal a read-only disk. The name is
// unique, and QTemporaryFile deletes the file when prova goes out of scope.
bool CartellaScrivibile(const QString& cartella)
{
    QTemporaryFile prova(UnisciPercorso(cartella, QStringLiteral("prova_XXXXXX")));
    return prova.open();
}

bool CreaCartella(const QString& cartella, QString* errore)
{
    // mkpath also succeeds when the folder exists, so this can run at every start.
    if (!QDir().mkpath(cartella)) {
        if (errore)
            *errore = QStringLiteral("Impossibile creare la cartella \"%1\".").arg(cartella);
        return false;
    }
    if (!CartellaScrivibile(cartella)) {
        if (errore)
            *errore = QStringLiteral("Impossibile scrivere nella cartella \"%1\".").arg(cartella);
        return false;
    }
    return true;
}

} // namespace

QString CartellaDati()
{
    const QString p = DaAmbiente("VELMIRAN_DATI");
    return p.isEmpty() ? SottoDatiUtente(QStringLiteral("CodiciProgrammiQuessoni")) : p;
}

QString CartellaTemp()
{
    return UnisciPercorso(CartellaDati(), QStringLiteral("Temp"));
}

QString CartellaProgramma()
{
    const QString p = DaAmbiente("VELMIRAN_PROGRAMMA");
    return p.isEmpty() ? SottoDatiUtente(QStringLiteral("Velmiran")) : p;
}

QString CartellaScambio()
{
    const QString p =
        LeggeImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Cartelle"), QStringLiteral("Parcella"));
    return p.isEmpty() ? CartellaDati() : NormalizzaPercorso(p);
}

void ImpostaCartellaScambio(const QString& cartella)
{
    ScriveImpostazione(QStringLiteral("Velmiran"), QStringLiteral("Cartelle"), QStringLiteral("Parcella"),
                       NormalizzaPercorso(cartella));
}

bool PreparaCartellaDati(QString* errore)
{
    QString dettaglio;
    // The data folder comes first because Temp lies inside it; the first failure stops the chain
    // and leaves its reason in dettaglio.
    if (!CreaCartella(CartellaDati(), &dettaglio) || !CreaCartella(CartellaTemp(), &dettaglio)) {
        if (errore)
            *errore = QStringLiteral("La cartella dei dati del programma non è disponibile.\n%1\n\n"
                                     "Verificare che il disco sia accessibile e che l'utente abbia il "
                                     "permesso di scrivervi.")
                          .arg(dettaglio);
        return false;
    }
    return true;
}

bool PreparaCartellaProgramma(QString* errore)
{
    const QString destinazione = CartellaProgramma();
    QString dettaglio;
    bool ok = CreaCartella(destinazione, &dettaglio);
    const QString radice = QStringLiteral(":/dati");
    QDirIterator it(radice, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // If the folder could not be created, ok is already false and nothing is copied.
    while (ok && it.hasNext()) {
        const QString sorgente = it.next();
        // The extra 1 skips the slash: ":/dati/Guida/a.txt" gives "Guida/a.txt".
        const QString relativo = sorgente.mid(radice.size() + 1);
        const QString bersaglio = UnisciPercorso(destinazione, relativo);
        // Keeps the user's changes, and also means that a newer shipped file does not replace an
        // older copy. QFile::copy would fail on an existing target anyway.
        if (QFileInfo::exists(bersaglio))
            continue;
        // QFile::copy does not create folders, so the subfolder has to be made first.
        if (!QDir().mkpath(CartellaDelPercorso(bersaglio)) || !QFile::copy(sorgente, bersaglio)) {
            dettaglio = QStringLiteral("Impossibile copiare \"%1\".").arg(bersaglio);
            ok = false;
            break;
        }
        // Resource files are read-only; the copies belong to the user.
        QFile::setPermissions(bersaglio, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    if (!ok && errore)
        *errore = QStringLiteral("La cartella del programma non è disponibile.\n%1").arg(dettaglio);
    return ok;
}
