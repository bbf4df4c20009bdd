#pragma once
// Installing a package of price lists into the program folder: which of the package's
// tariffs are there already, the free-space check, the backup in "PrezzariOld" and the
// package programs run one after the other. The window only shows what this decides.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// How a package program ended.
struct EsitoPacchetto {
    bool avviato = false;              // false: the file could not be started at all
    bool terminatoNormalmente = false; // false: killed by a signal or crashed
    int codiceUscita = 0;
};

// Starts programma with no arguments and cartella as working folder, and calls fine exactly
// once when it has ended. Must return at once: the user interface keeps running meanwhile.
using EsecutorePacchetto = std::function<void(const QString& programma, const QString& cartella,
                                              std::function<void(const EsitoPacchetto&)> fine)>;

// The desktop's runner: the file itself is run (never through a shell), its input empty and
// its output passed on to ours.
EsecutorePacchetto EsecutoreProcesso(QObject* proprietario);

enum class EsitoSpazio {
    Sufficiente,
    InsufficienteBreve, // during the installation, with tariffs installed: the window stays open
    InsufficienteLungo, // the installation cannot be made now; it can be resumed later
};

struct EsitoInstallazione {
    enum class Tipo {
        InCorso,    // the packages are running; Terminata follows
        Completata, // every package ran and the packages have been removed
        SpazioInsufficiente,
        PacchettiNonPronti,   // missing or not executable: nothing has been done
        CopiaNonRiuscita,     // the backup failed: nothing has been installed
        PacchettoNonRiuscito, // a package failed: the packages are kept for a new attempt
    };
    Tipo tipo = Tipo::InCorso;
    QString messaggio;             // for the user; empty when there is nothing to say
    bool terminaProgramma = false; // false: the user may choose again
};

class InstallazioneTariffe : public QObject {
    Q_OBJECT
public:
    explicit InstallazioneTariffe(const QString& cartellaProgramma, QObject* parent = nullptr);

    // Bytes available to the user on the drive of a folder; replaceable for the tests.
    std::function<qint64(const QString& cartella)> spazioLibero;
    EsecutorePacchetto esecutore;

    const QString& CartellaProgramma() const { return cartella_; }

    // The tariffs of the package, in order, and the package programs, in running order.
    static const QStringList& TariffePacchetto();
    static const QStringList& Pacchetti();

    // The package's tariffs whose "Prezzari/<nome>/0_Indice" exists, in list order.
    QStringList TariffeInstallate() const;
    // The same joined by ", "; empty when none is installed.
    QString TariffeGiaInstallate() const;
    // What the window says of them: "La Tariffa: …" or "Le Tariffe: …" and the second line.
    static QString TestoTariffeInstallate(const QString& tariffeGiaInstallate);
    // "Installazione di: " and the package's tariffs.
    static QString TitoloInstallazione();

    static qint64 SpazioNecessarioKB(bool copia);
    qint64 SpazioDisponibileKB() const;
    // avvio: the check made when the program starts, which refuses with the long message
    // whatever is installed.
    EsitoSpazio ControllaSpazio(bool copia, bool avvio) const;
    static QString MessaggioSpazioBreve();
    static QString MessaggioSpazioLungo();

    // The packages that a run needs, by the folders there now: "Analisi.exe" is not needed
    // once "Prezzari/#perAnalisi" exists, nor "Gruppi.exe" once "Gruppi" exists.
    QStringList PacchettiNecessari() const;
    // "" when every needed package is there and executable; else the Italian message.
    QString ControllaPacchetti() const;

    // Copies each installed tariff of the package into "PrezzariOld", replacing an older copy.
    bool CopiaTariffe(QString* errore = nullptr);

    // Checks, backs up when copia, and starts the packages; the result is InCorso when they
    // run, and Terminata then tells how the installation ended. Any other result is final.
    EsitoInstallazione InstallaPacchetti(bool copia);
    bool InCorso() const { return inCorso_; }

    // Removes the three package programs, ignoring those that are not there.
    void EliminaPacchetti();

signals:
    void PacchettoAvviato(const QString& nome);
    void Terminata(const EsitoInstallazione& esito);

private:
    void AvviaProssimo();
    void PacchettoTerminato(const QString& nome, const EsitoPacchetto& esito);
    void Conclude(const EsitoInstallazione& esito);
    QString Percorso(const QString& relativo) const;

    QString cartella_;
    QStringList daEseguire_;
    bool inCorso_ = false;
    bool copiaFatta_ = false;
};
