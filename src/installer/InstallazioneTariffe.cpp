/*
 * Runs the package programs that put price lists into the program folder, one at a time and
 * without blocking the event loop. InstallaPacchetti makes its checks and the optional backup,
 * then fills daEseguire_ and queues AvviaProssimo. Each turn of AvviaProssimo hands one program to
 * esecutore, whose answer comes back through PacchettoTerminato: exit code 0 queues the next turn,
 * anything else empties the list. Both endings go through Conclude, which lowers inCorso_ and
 * emits Terminata. What is installed or needed is read from the disk at each call, so the answers
 * change while packages run.
 */
#include "installer/InstallazioneTariffe.h"

#include "core/CopiaCartella.h"
#include "core/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStorageInfo>
#include <QTimer>
#include <memory>

namespace {

const QString Prezzari = QStringLiteral("Prezzari");
const QString PrezzariOld = QStringLiteral("PrezzariOld");

} // namespace

// Each call of the returned function creates its own QProcess as a child of proprietario, which
// must therefore be alive at every call. A process left over is destroyed together with that
// owner.
EsecutorePacchetto EsecutoreProcesso(QObject* proprietario)
{
    return [proprietario](const QString& programma, const QString& cartella,
                          std::function<void(const EsitoPacchetto&)> fine) {
        auto* processo = new QProcess(proprietario);
        processo->setProgram(programma);
        processo->setWorkingDirectory(cartella);
        processo->setProcessChannelMode(QProcess::ForwardedChannels);
        // A package that asks for input would otherwise wait for ever.
        processo->setStandardInputFile(QProcess::nullDevice());
        // Both handlers below need the callback, and fine can be moved from just once, so they
        // share one copy on the heap.
        auto chiamata = std::make_shared<std::function<void(const EsitoPacchetto&)>>(std::move(fine));
        // Both connections are made before start(), so a failure reported early still reaches
        // fine. With processo as context they disappear along with it.
        QObject::connect(processo, &QProcess::finished, processo,
                         [processo, chiamata](int codice, QProcess::ExitStatus stato) {
                             EsitoPacchetto esito;
                             esito.avviato = true;
                             esito.terminatoNormalmente = stato == QProcess::NormalExit;
                             esito.codiceUscita = codice;
                             // The process is still emitting the signal that brought us here, so
                             // its deletion has to wait for the event loop.
                             processo->deleteLater();
                             (*chiamata)(esito);
                         });
        // A crash also ends in finished(); only a failed start ends here.
        QObject::connect(processo, &QProcess::errorOccurred, processo,
                         [processo, chiamata](QProcess::ProcessError errore) {
                             if (errore != QProcess::FailedToStart)
                                 return;
                             // finished() does not follow a failed start, so the process is
                             // released here too. The default EsitoPacchetto has avviato false,
                             // which PacchettoTerminato reports as a package that cannot be
                             // started.
                             processo->deleteLater();
                             (*chiamata)(EsitoPacchetto{});
                         });
        processo->start(QIODevice::ReadOnly);
    };
}

InstallazioneTariffe::InstallazioneTariffe(const QString& cartellaProgramma, QObject* parent)
    : QObject(parent)
    , spazioLibero([](const QString& cartella) { return QStorageInfo(cartella).bytesAvailable(); })
    , esecutore(EsecutoreProcesso(this))
    , cartella_(cartellaProgramma)
{
}

const QStringList& InstallazioneTariffe::TariffePacchetto()
{
    static const QStringList tariffe = {QStringLiteral("Campania 10"), QStringLiteral("Campania 11"),
                                        QStringLiteral("Campania 13"), QStringLiteral("Campania 15")};
    return tariffe;
}

const QStringList& InstallazioneTariffe::Pacchetti()
{
    // The order matters twice: it is the running order, and PacchettiNecessari picks the entries
    // by position 0, 1 and 2. Moving a name here means changing the folder checks there.
    static const QStringList pacchetti = {QStringLiteral("Prezzari.exe"), QStringLiteral("Analisi.exe"),
                                          QStringLiteral("Gruppi.exe")};
    return pacchetti;
}

QString InstallazioneTariffe::Percorso(const QString& relativo) const
{
    return UnisciPercorso(cartella_, relativo);
}

QStringList InstallazioneTariffe::TariffeInstallate() const
{
    QStringList installate;
    for (const QString& tariffa : TariffePacchetto()) {
        // The index entry decides, not the folder: a "Prezzari/Campania 10" without "0_Indice"
        // counts as not installed, so it is neither named in the window nor copied by
        // CopiaTariffe.
        if (EsistePercorso(Percorso(Prezzari + QLatin1Char('/') + tariffa + QStringLiteral("/0_Indice"))))
            installate << tariffa;
    }
    return installate;
}

QString InstallazioneTariffe::TariffeGiaInstallate() const
{
    return TariffeInstallate().join(QStringLiteral(", "));
}

QString InstallazioneTariffe::TestoTariffeInstallate(const QString& tariffeGiaInstallate)
{
    // The comma put in by TariffeGiaInstallate tells one tariff from several: "Campania 10" gives
    // the singular, "Campania 10, Campania 11" the plural. A tariff name with a comma of its own
    // would break this. An empty list must be excluded by the caller, since it would read as a
    // singular without a name.
    const bool piu = tariffeGiaInstallate.contains(QLatin1Char(','));
    return (piu ? QStringLiteral("Le Tariffe: ") : QStringLiteral("La Tariffa: ")) + tariffeGiaInstallate
        + QLatin1Char('\n') + QString(23, QLatin1Char(' '))
        + (piu ? QStringLiteral("risultano già installate") : QStringLiteral("risulta già installata"));
}

QString InstallazioneTariffe::TitoloInstallazione()
{
    return QStringLiteral("Installazione di: ") + TariffePacchetto().join(QStringLiteral(", "));
}

qint64 InstallazioneTariffe::SpazioNecessarioKB(bool copia)
{
    return copia ? 17000 : 8500;
}

qint64 InstallazioneTariffe::SpazioDisponibileKB() const
{
    // Whole kilobytes, rounded down. QStorageInfo gives -1 for a drive it cannot read, and -1 /
    // 1024 is 0, so such a drive counts as full.
    return spazioLibero(cartella_) / 1024;
}

// Exactly the needed amount is enough: with copia, 17000 KB pass and 16999 do not. The short
// outcome needs both a check made after the start and at least one installed tariff, because just
// then the user has another choice to go back to.
EsitoSpazio InstallazioneTariffe::ControllaSpazio(bool copia, bool avvio) const
{
    if (SpazioDisponibileKB() >= SpazioNecessarioKB(copia))
        return EsitoSpazio::Sufficiente;
    if (!avvio && !TariffeGiaInstallate().isEmpty())
        return EsitoSpazio::InsufficienteBreve;
    return EsitoSpazio::InsufficienteLungo;
}

QString InstallazioneTariffe::MessaggioSpazioBreve()
{
    return QStringLiteral("Non è possibile eseguire l'operazione richiesta perchè lo spazio disponibile non è "
                          "sufficiente.");
}

QString InstallazioneTariffe::MessaggioSpazioLungo()
{
    return QStringList{
        QStringLiteral("Le Tariffe non possono essere installate perchè lo spazio disponibile non è sufficiente."),
        QString(),
        QStringLiteral("La PROCEDURA di INSTALLAZIONE potrà essere ripresa:"),
        QString(),
        QStringLiteral("dopo aver fatto pulizia, eliminando files o cartelle non utilizzate o svuotando il cestino,"),
        QStringLiteral("\tOppure"),
        QStringLiteral("scegliendo la cartella di installazione in un altro disco, se disponibile."),
    }
        .join(QLatin1Char('\n'));
}

// The first package is in every result; the other two depend on folders that a run may create.
// With both folders there the result is "Prezzari.exe" alone. A plain file with the folder's name
// does not count as the folder.
QStringList InstallazioneTariffe::PacchettiNecessari() const
{
    QStringList necessari{Pacchetti().at(0)};
    if (!QFileInfo(TrovaPercorso(Percorso(Prezzari + QStringLiteral("/#perAnalisi")))).isDir())
        necessari << Pacchetti().at(1);
    if (!QFileInfo(TrovaPercorso(Percorso(QStringLiteral("Gruppi")))).isDir())
        necessari << Pacchetti().at(2);
    return necessari;
}

QString InstallazioneTariffe::ControllaPacchetti() const
{
    // Problems are collected for all the needed packages, so that the user sees them in one
    // message instead of one per attempt.
    QStringList problemi;
    for (const QString& nome : PacchettiNecessari()) {
        const QFileInfo file(TrovaPercorso(Percorso(nome)));
        if (!file.exists())
            problemi << QStringLiteral("- il pacchetto \"%1\" non si trova nella cartella del programma;").arg(nome);
        else if (!file.isFile() || !file.isExecutable())
            problemi << QStringLiteral("- il pacchetto \"%1\" non è un programma eseguibile;").arg(nome);
    }
    if (problemi.isEmpty())
        return {};
    // Both values go into a single arg() call, which replaces them in one pass: a "%1" or "%2"
    // inside the folder's path stays as it is.
    return QStringLiteral("Le Tariffe non possono essere installate:\n\n%1\n\nCartella del programma: "
                          "\"%2\".\nLe Tariffe già installate non sono state modificate.")
        .arg(problemi.join(QLatin1Char('\n')), QDir::toNativeSeparators(cartella_));
}

// Stops at the first tariff that cannot be copied, leaving in place the copies made before it.
// With nothing installed it still creates the folder and succeeds.
bool InstallazioneTariffe::CopiaTariffe(QString* errore)
{
    const QString copie = RisolviPercorso(Percorso(PrezzariOld));
    if (!QDir().mkpath(copie)) {
        if (errore)
            *errore = QStringLiteral("Impossibile creare la cartella \"%1\".").arg(copie);
        return false;
    }
    for (const QString& tariffa : TariffeInstallate()) {
        const QString origine = TrovaPercorso(Percorso(Prezzari + QLatin1Char('/') + tariffa));
        if (!CopiaCartella(origine, RisolviPercorso(UnisciPercorso(copie, tariffa)), errore))
            return false;
    }
    return true;
}

// The order keeps a refusal harmless: running state, space and packages are checked before the
// first change on disk, and the backup is complete before a package file is removed or run.
EsitoInstallazione InstallazioneTariffe::InstallaPacchetti(bool copia)
{
    using Tipo = EsitoInstallazione::Tipo;
    // A second request gets the same InCorso answer as an accepted one, but starts nothing; the
    // Terminata that follows belongs to the first.
    if (inCorso_)
        return {Tipo::InCorso, {}, false};
    if (copia) {
        switch (ControllaSpazio(true, false)) {
        case EsitoSpazio::Sufficiente: break;
        case EsitoSpazio::InsufficienteBreve: return {Tipo::SpazioInsufficiente, MessaggioSpazioBreve(), false};
        case EsitoSpazio::InsufficienteLungo: return {Tipo::SpazioInsufficiente, MessaggioSpazioLungo(), true};
        }
    }
    const QString mancanti = ControllaPacchetti();
    if (!mancanti.isEmpty())
        return {Tipo::PacchettiNonPronti, mancanti, true};

    copiaFatta_ = false;
    if (copia) {
        QString errore;
        if (!CopiaTariffe(&errore)) {
            return {Tipo::CopiaNonRiuscita,
                    QStringLiteral("Non è stato possibile copiare le Tariffe esistenti nella cartella \"%1\":\n%2"
                                   "\n\nL'installazione non è stata eseguita e le Tariffe già installate non sono "
                                   "state modificate.")
                        .arg(PrezzariOld, errore),
                    false};
        }
        // Must be read before the packages run, since they may add tariffs. It stays false when
        // there was nothing to copy, so a later failure message does not point the user to an
        // empty backup.
        copiaFatta_ = !TariffeInstallate().isEmpty();
    }

    // The packages whose contents are there already are not run, and go.
    daEseguire_ = PacchettiNecessari();
    // Removing these does not hinder a new attempt: PacchettiNecessari leaves them out as long as
    // their folders exist, so ControllaPacchetti will not ask for them.
    for (const QString& nome : Pacchetti()) {
        if (!daEseguire_.contains(nome)) {
            const QString file = TrovaPercorso(Percorso(nome));
            if (!file.isEmpty())
                QFile::remove(file);
        }
    }
    // Raised before the first package starts, so that a second call or a closing window already
    // finds the installation under way.
    inCorso_ = true;
    // The first one starts from the event loop, once the window shows that the work is under way.
    QTimer::singleShot(0, this, &InstallazioneTariffe::AvviaProssimo);
    return {Tipo::InCorso, {}, false};
}

void InstallazioneTariffe::AvviaProssimo()
{
    // An empty list here means that each package ended well, because a failure goes straight to
    // Conclude. The files are removed while inCorso_ is still true, so no new run can begin among
    // them.
    if (daEseguire_.isEmpty()) {
        EliminaPacchetti();
        Conclude(
            {EsitoInstallazione::Tipo::Completata, QStringLiteral("Installazione delle Tariffe completata."), true});
        return;
    }
    const QString nome = daEseguire_.takeFirst();
    // When the file has vanished since the check, the plain path is used all the same: the start
    // then fails and the ordinary failure path reports it.
    QString programma = TrovaPercorso(Percorso(nome));
    if (programma.isEmpty())
        programma = Percorso(nome);
    emit PacchettoAvviato(nome);
    // The runner may outlive this object (a process ending while the program closes).
    QPointer<InstallazioneTariffe> questa(this);
    // The absolute path keeps the search for the program independent of the current folder and of
    // the working folder given to it.
    esecutore(QFileInfo(programma).absoluteFilePath(), cartella_, [questa, nome](const EsitoPacchetto& esito) {
        if (questa)
            questa->PacchettoTerminato(nome, esito);
    });
}

void InstallazioneTariffe::PacchettoTerminato(const QString& nome, const EsitoPacchetto& esito)
{
    // All three conditions are needed, as codiceUscita is also 0 in the result of a failed start.
    if (esito.avviato && esito.terminatoNormalmente && esito.codiceUscita == 0) {
        // The next package starts from the event loop: the runner's own call must finish first.
        QTimer::singleShot(0, this, &InstallazioneTariffe::AvviaProssimo);
        return;
    }
    // The causes go from the earliest failure to the latest: an exit code means something only for
    // a program that started and ended by itself.
    QString causa;
    if (!esito.avviato)
        causa = QStringLiteral("Il pacchetto \"%1\" non può essere avviato.").arg(nome);
    else if (!esito.terminatoNormalmente)
        causa = QStringLiteral("Il pacchetto \"%1\" si è interrotto in modo anomalo.").arg(nome);
    else
        causa = QStringLiteral("Il pacchetto \"%1\" è terminato con il codice di errore %2.")
                    .arg(nome)
                    .arg(esito.codiceUscita);
    QString testo = causa
        + QStringLiteral("\n\nL'installazione delle Tariffe non è stata completata.\n"
                         "I pacchetti restano nella cartella del programma: la PROCEDURA di "
                         "INSTALLAZIONE potrà essere ripresa.");
    if (copiaFatta_)
        testo += QStringLiteral("\n\nLe Tariffe esistenti prima dell'installazione sono state copiate nella "
                                "cartella \"%1\".")
                     .arg(PrezzariOld);
    // The packages still waiting must not run after a failure. A new attempt works out its list
    // afresh from the folders then present.
    daEseguire_.clear();
    Conclude({EsitoInstallazione::Tipo::PacchettoNonRiuscito, testo, true});
}

void InstallazioneTariffe::Conclude(const EsitoInstallazione& esito)
{
    // Lowered before the signal, so that whoever receives Terminata may close the window or start
    // a new installation at once.
    inCorso_ = false;
    emit Terminata(esito);
}

void InstallazioneTariffe::EliminaPacchetti()
{
    // Goes through the full list, not daEseguire_, which is empty by now. The packages that were
    // not needed went before the run, so these are normally the ones just run.
    for (const QString& nome : Pacchetti()) {
        const QString file = TrovaPercorso(Percorso(nome));
        if (!file.isEmpty())
            QFile::remove(file);
    }
}
