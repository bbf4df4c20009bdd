/*
 * Drives the tariff installer on a temporary program folder where small shell scripts play the
 * packages. A test typically lays out tariffs and packages, makes the installer with Installatore
 * and runs it with Installa, which waits for Terminata when the start answers InCorso. What
 * happened is then read from the returned outcome, from the log the scripts leave (Registro) and
 * from the files still in the folder. The cases cover the checks before the start, the backup to
 * PrezzariOld, the running order and which outcomes keep the packages in place.
 */
#include "PacchettiFinti.h"
#include "installer/InstallazioneTariffe.h"
#include "supporto/InterfacciaProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using Tipo = EsitoInstallazione::Tipo;

namespace {

// GoogleTest builds a new object for each test, so folder, installer and outcome are not shared
// between tests. The order of the members matters: inst_ is declared last and destroyed first,
// while the folder it works in and the fine its signal writes to still exist.
class Installazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base_.isValid());
        cartella = base_.path() + QStringLiteral("/Velmiran");
        QDir().mkpath(cartella);
    }

    // A fresh installer on the folder, with enough room unless the test says otherwise.
    InstallazioneTariffe& Installatore(qint64 spazioKB = 17000)
    {
        // emplace destroys the previous installer with its connections, so a reference from an
        // earlier call no longer holds. Installa works on the installer made here and has to be
        // called after it.
        inst_.emplace(cartella);
        inst_->spazioLibero = SpazioKB(spazioKB);
        QObject::connect(&*inst_, &InstallazioneTariffe::Terminata, [this](const EsitoInstallazione& e) { fine = e; });
        return *inst_;
    }

    // Installs and, when the packages run, waits for their end.
    EsitoInstallazione Installa(bool copia)
    {
        // Clears the outcome of an earlier run, which would otherwise end the wait at once.
        fine.reset();
        const EsitoInstallazione subito = inst_->InstallaPacchetti(copia);
        // Anything but InCorso is already final: the run stopped before a package started, and no
        // Terminata is waited for.
        if (subito.tipo != Tipo::InCorso)
            return subito;
        EXPECT_TRUE(Attende([this] { return fine.has_value(); }));
        // After a timeout fine is still empty; the failure is recorded above and a default outcome
        // keeps the test from reading an empty optional.
        return fine.value_or(EsitoInstallazione{});
    }

    QString In(const QString& relativo) const { return cartella + QLatin1Char('/') + relativo; }

    QString cartella;
    std::optional<EsitoInstallazione> fine;

private:
    QTemporaryDir base_{CartellaProva() + QStringLiteral("/inst-XXXXXX")};
    std::optional<InstallazioneTariffe> inst_;
};

// In alphabetical order, as PacchettiPresenti returns them; the running order is Prezzari,
// Analisi, Gruppi.
const QStringList TuttiIPacchetti = {QStringLiteral("Analisi.exe"), QStringLiteral("Gruppi.exe"),
                                     QStringLiteral("Prezzari.exe")};

} // namespace

TEST_F(Installazione, TariffeGiaInstallateAlSingolareEAlPlurale)
{
    const QString spazi(23, QLatin1Char(' '));
    // The third case creates 13 before 10 and still expects 10 first: the list does not follow the
    // order of creation. One tariff gives the singular wording, more than one the plural.
    const struct {
        QStringList presenti;
        QString elenco;
        QString testo;
    } casi[] = {
        {{}, {}, {}},
        {{QStringLiteral("Campania 11")},
         QStringLiteral("Campania 11"),
         QStringLiteral("La Tariffa: Campania 11\n") + spazi + QStringLiteral("risulta già installata")},
        {{QStringLiteral("Campania 13"), QStringLiteral("Campania 10")},
         QStringLiteral("Campania 10, Campania 13"),
         QStringLiteral("Le Tariffe: Campania 10, Campania 13\n") + spazi + QStringLiteral("risultano già installate")},
        {InstallazioneTariffe::TariffePacchetto(), QStringLiteral("Campania 10, Campania 11, Campania 13, Campania 15"),
         QStringLiteral("Le Tariffe: Campania 10, Campania 11, Campania 13, Campania 15\n") + spazi
             + QStringLiteral("risultano già installate")},
    };
    for (const auto& caso : casi) {
        QDir(In(QStringLiteral("Prezzari"))).removeRecursively();
        for (const QString& t : caso.presenti)
            CreaTariffa(cartella, t);
        // Neither a tariff outside the package nor a folder without its index counts.
        CreaTariffa(cartella, QStringLiteral("Campania 12"));
        // Campania 15 gets a folder without index here. In the last case CreaTariffa has already
        // given it one, and mkpath leaves it in place, so there it counts.
        QDir().mkpath(In(QStringLiteral("Prezzari/Campania 15/Gruppi")));
        InstallazioneTariffe& inst = Installatore();
        EXPECT_EQ(inst.TariffeGiaInstallate(), caso.elenco);
        if (!caso.testo.isEmpty()) {
            EXPECT_EQ(InstallazioneTariffe::TestoTariffeInstallate(inst.TariffeGiaInstallate()), caso.testo);
        }
    }
    EXPECT_EQ(InstallazioneTariffe::TitoloInstallazione(),
              QStringLiteral("Installazione di: Campania 10, Campania 11, Campania 13, Campania 15"));
}

TEST_F(Installazione, NomiSenzaDistinzioneDiMaiuscole)
{
    // Folder, index and package names differ in case from the usual ones; on a file system that
    // tells case apart, plain lookups would miss them.
    ScriveFile(In(QStringLiteral("prezzari/CAMPANIA 15/0_indice")), "x");
    CreaPacchetto(cartella, QStringLiteral("PREZZARI.EXE"));
    CreaPacchetto(cartella, QStringLiteral("analisi.exe"));
    CreaPacchetto(cartella, QStringLiteral("Gruppi.exe"));
    InstallazioneTariffe& inst = Installatore();
    EXPECT_EQ(inst.TariffeGiaInstallate(), QStringLiteral("Campania 15"));
    EXPECT_EQ(inst.ControllaPacchetti(), QString());
    const EsitoInstallazione esito = Installa(true);
    EXPECT_EQ(esito.tipo, Tipo::Completata) << esito.messaggio.toStdString();
    EXPECT_EQ(
        Registro(cartella),
        (QStringList{QStringLiteral("PREZZARI.EXE"), QStringLiteral("analisi.exe"), QStringLiteral("Gruppi.exe")}));
    EXPECT_TRUE(PacchettiPresenti(cartella).isEmpty());
    // The backup folder is named Campania 15, as in the package list, and not CAMPANIA 15 as on
    // disk, while the file inside keeps its own spelling.
    EXPECT_EQ(LeggeFile(In(QStringLiteral("PrezzariOld/Campania 15/0_indice"))), QByteArray("x"));
}

TEST_F(Installazione, SpazioNecessarioPerScelta)
{
    // A run with backup needs 17000 KB, one without needs 8500, and the limit itself is enough.
    // When space is short, the brief answer comes only with tariffs installed and avvio false;
    // with avvio true, or with nothing installed, the long one is given.
    const struct {
        qint64 kb;
        bool copia;
        bool installate;
        bool avvio;
        EsitoSpazio atteso;
    } casi[] = {
        {17000, true, true, true, EsitoSpazio::Sufficiente},
        {16999, true, false, true, EsitoSpazio::InsufficienteLungo},
        {16000, true, true, true, EsitoSpazio::InsufficienteLungo},
        {16000, true, true, false, EsitoSpazio::InsufficienteBreve},
        {16000, true, false, false, EsitoSpazio::InsufficienteLungo},
        {8500, false, true, false, EsitoSpazio::Sufficiente},
        {8499, false, true, true, EsitoSpazio::InsufficienteLungo},
    };
    for (const auto& c : casi) {
        QDir(In(QStringLiteral("Prezzari"))).removeRecursively();
        if (c.installate)
            CreaTariffa(cartella, QStringLiteral("Campania 13"));
        InstallazioneTariffe& inst = Installatore(c.kb);
        EXPECT_EQ(inst.ControllaSpazio(c.copia, c.avvio), c.atteso)
            << c.kb << " KB, copia " << c.copia << ", installate " << c.installate << ", avvio " << c.avvio;
    }
    // The figure is in KB of 1024 bytes, rounded down.
    InstallazioneTariffe& inst = Installatore();
    // 17000 x 1024 - 1 = 17407999 bytes, one byte short of the limit for a run with backup; the
    // division leaves 16999.
    inst.spazioLibero = [](const QString&) { return qint64(17000) * 1024 - 1; };
    EXPECT_EQ(inst.SpazioDisponibileKB(), 16999);
}

TEST_F(Installazione, MessaggiDiSpazioInsufficiente)
{
    // The wording is pinned down in this test: the one on insufficient space compares with these
    // same functions, so a changed text would pass there.
    EXPECT_EQ(InstallazioneTariffe::MessaggioSpazioLungo(),
              QStringLiteral("Le Tariffe non possono essere installate perchè lo spazio disponibile non è "
                             "sufficiente.\n\nLa PROCEDURA di INSTALLAZIONE potrà essere ripresa:\n\ndopo aver "
                             "fatto pulizia, eliminando files o cartelle non utilizzate o svuotando il cestino,\n"
                             "\tOppure\nscegliendo la cartella di installazione in un altro disco, se disponibile."));
    EXPECT_EQ(InstallazioneTariffe::MessaggioSpazioBreve(),
              QStringLiteral("Non è possibile eseguire l'operazione richiesta perchè lo spazio disponibile non è "
                             "sufficiente."));
}

TEST_F(Installazione, IPacchettiGiranoInOrdineDallaCartellaDelProgrammaEPoiVanno)
{
    CreaPacchetti(cartella);
    InstallazioneTariffe& inst = Installatore();
    QStringList avviati;
    QObject::connect(&inst, &InstallazioneTariffe::PacchettoAvviato, [&](const QString& n) { avviati << n; });
    const EsitoInstallazione esito = Installa(true);
    EXPECT_EQ(esito.tipo, Tipo::Completata) << esito.messaggio.toStdString();
    EXPECT_TRUE(esito.terminaProgramma);
    EXPECT_FALSE(inst.InCorso());
    const QStringList ordine = {QStringLiteral("Prezzari.exe"), QStringLiteral("Analisi.exe"),
                                QStringLiteral("Gruppi.exe")};
    EXPECT_EQ(Registro(cartella), ordine);
    EXPECT_EQ(avviati, ordine);
    // The scripts write relative paths: they land here only when run from the program folder.
    EXPECT_EQ(inst.TariffeGiaInstallate(), QStringLiteral("Campania 10, Campania 11, Campania 13, Campania 15"));
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("Prezzari/#perAnalisi"))).isDir());
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("Gruppi/Unita"))).isFile());
    EXPECT_TRUE(PacchettiPresenti(cartella).isEmpty());
    // With nothing to back up the backup only makes its empty folder.
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("PrezzariOld"))).isDir());
    EXPECT_TRUE(QDir(In(QStringLiteral("PrezzariOld"))).isEmpty());
}

TEST_F(Installazione, PacchettiGiaInstallatiNonGiranoEVanno)
{
    CreaPacchetti(cartella);
    // These folders mark Analisi.exe and Gruppi.exe as already installed. The first one creates
    // Prezzari too, yet Prezzari.exe is still needed: its bare folder proves nothing.
    QDir().mkpath(In(QStringLiteral("Prezzari/#perAnalisi")));
    QDir().mkpath(In(QStringLiteral("Gruppi")));
    InstallazioneTariffe& inst = Installatore();
    EXPECT_EQ(inst.PacchettiNecessari(), QStringList{QStringLiteral("Prezzari.exe")});
    const EsitoInstallazione esito = Installa(false);
    EXPECT_EQ(esito.tipo, Tipo::Completata) << esito.messaggio.toStdString();
    EXPECT_EQ(Registro(cartella), QStringList{QStringLiteral("Prezzari.exe")});
    EXPECT_TRUE(PacchettiPresenti(cartella).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("Gruppi/Unita"))));
}

TEST_F(Installazione, CopiaDiSicurezzaDelleTariffeInstallate)
{
    CreaPacchetti(cartella);
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    CreaTariffa(cartella, QStringLiteral("Campania 13"), "prima");
    // An older backup, with a file the tariff no longer has: the new copy replaces it.
    ScriveFile(In(QStringLiteral("PrezzariOld/Campania 10/0_Indice")), "copia vecchia");
    ScriveFile(In(QStringLiteral("PrezzariOld/Campania 10/Superato")), "copia vecchia");
    // A backup of a tariff not installed now stays as it is.
    ScriveFile(In(QStringLiteral("PrezzariOld/Campania 11/0_Indice")), "copia vecchia");

    Installatore();
    const EsitoInstallazione esito = Installa(true);
    ASSERT_EQ(esito.tipo, Tipo::Completata) << esito.messaggio.toStdString();
    EXPECT_EQ(LeggeFile(In(QStringLiteral("PrezzariOld/Campania 10/0_Indice"))), QByteArray("prima"));
    EXPECT_EQ(LeggeFile(In(QStringLiteral("PrezzariOld/Campania 10/Gruppi/01 Scavi"))), QByteArray("prima scavi"));
    // A tariff's old backup is replaced as a whole: merging would have left Superato beside the
    // new files.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld/Campania 10/Superato"))));
    EXPECT_EQ(LeggeFile(In(QStringLiteral("PrezzariOld/Campania 13/0_Indice"))), QByteArray("prima"));
    EXPECT_EQ(LeggeFile(In(QStringLiteral("PrezzariOld/Campania 11/0_Indice"))), QByteArray("copia vecchia"));
    // The run does install Campania 15, so its absence here shows that the copy was made before
    // the packages ran.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld/Campania 15"))));
    // The package has installed over the originals.
    EXPECT_EQ(LeggeFile(In(QStringLiteral("Prezzari/Campania 10/0_Indice"))), QByteArray("nuovo"));
}

TEST_F(Installazione, SenzaCopiaNienteInPrezzariOldENessunControlloDiSpazio)
{
    CreaPacchetti(cartella);
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    // No room at all, and still the installation completes: without a backup InstallaPacchetti
    // does not ask for space. The 8500 KB limit belongs to ControllaSpazio, which is a separate
    // call.
    Installatore(0);
    const EsitoInstallazione esito = Installa(false);
    EXPECT_EQ(esito.tipo, Tipo::Completata) << esito.messaggio.toStdString();
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld"))));
    EXPECT_EQ(LeggeFile(In(QStringLiteral("Prezzari/Campania 10/0_Indice"))), QByteArray("nuovo"));
}

TEST_F(Installazione, CopiaNonRiuscitaFermaLInstallazione)
{
    CreaPacchetti(cartella);
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    // A file where the backup folder should be.
    ScriveFile(In(QStringLiteral("PrezzariOld")), "file");
    Installatore();
    const EsitoInstallazione esito = Installa(true);
    // The backup comes before the packages, so its failure leaves tariffs and packages as they
    // were, and the program may go on (terminaProgramma false).
    EXPECT_EQ(esito.tipo, Tipo::CopiaNonRiuscita);
    EXPECT_FALSE(esito.terminaProgramma);
    EXPECT_TRUE(esito.messaggio.startsWith(
        QStringLiteral("Non è stato possibile copiare le Tariffe esistenti nella cartella \"PrezzariOld\"")))
        << esito.messaggio.toStdString();
    EXPECT_TRUE(Registro(cartella).isEmpty());
    EXPECT_EQ(PacchettiPresenti(cartella), TuttiIPacchetti);
    EXPECT_EQ(LeggeFile(In(QStringLiteral("Prezzari/Campania 10/0_Indice"))), QByteArray("prima"));
}

TEST_F(Installazione, UnPacchettoNonRiuscitoFermaLaSerieERestaConGliAltri)
{
    // coda is shell code added to the fake package: exit 3 gives an ordinary end with an error
    // code, while kill -9 $$ makes the script kill itself, which must be reported as an abnormal
    // end and not as a code.
    const struct {
        const char* caso;
        QString coda;         // appended to "Analisi.exe"
        QString intestazione; // what the user reads about it
    } casi[] = {
        {"codice di uscita", QStringLiteral("exit 3"),
         QStringLiteral("Il pacchetto \"Analisi.exe\" è terminato con il codice di errore 3.")},
        {"interrotto", QStringLiteral("kill -9 $$"),
         QStringLiteral("Il pacchetto \"Analisi.exe\" si è interrotto in modo anomalo.")},
    };
    for (const auto& c : casi) {
        QDir(cartella).removeRecursively();
        CreaPacchetti(cartella);
        CreaPacchetto(cartella, QStringLiteral("Analisi.exe"), c.coda);
        CreaTariffa(cartella, QStringLiteral("Campania 11"), "prima");
        Installatore();
        const EsitoInstallazione esito = Installa(true);
        EXPECT_EQ(esito.tipo, Tipo::PacchettoNonRiuscito) << c.caso;
        EXPECT_TRUE(esito.terminaProgramma) << c.caso;
        EXPECT_TRUE(esito.messaggio.startsWith(c.intestazione + QStringLiteral("\n\n")))
            << esito.messaggio.toStdString();
        EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("I pacchetti restano nella cartella del programma")));
        EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("copiate nella cartella \"PrezzariOld\"")));
        // Analisi.exe logs itself before it fails; Gruppi.exe is missing because the series stops
        // there.
        EXPECT_EQ(Registro(cartella), (QStringList{QStringLiteral("Prezzari.exe"), QStringLiteral("Analisi.exe")}))
            << c.caso;
        // Even Prezzari.exe, which succeeded, is still there: packages are deleted only once the
        // whole series has gone well.
        EXPECT_EQ(PacchettiPresenti(cartella), TuttiIPacchetti) << c.caso;
    }
}

TEST_F(Installazione, UnPacchettoCheNonSiAvvia)
{
    CreaPacchetti(cartella);
    // Executable, but its interpreter is not there: the start itself fails.
    ScriveFile(In(QStringLiteral("Prezzari.exe")), "#!/percorso/che/non/esiste/sh\n");
    InstallazioneTariffe& inst = Installatore();
    // The check passes because the file is there and has the execute permission; the missing
    // interpreter comes out only when the system tries to start it.
    EXPECT_EQ(inst.ControllaPacchetti(), QString());
    const EsitoInstallazione esito = Installa(false);
    EXPECT_EQ(esito.tipo, Tipo::PacchettoNonRiuscito);
    EXPECT_TRUE(esito.messaggio.startsWith(QStringLiteral("Il pacchetto \"Prezzari.exe\" non può essere avviato.")))
        << esito.messaggio.toStdString();
    EXPECT_FALSE(esito.messaggio.contains(QStringLiteral("PrezzariOld")));
    EXPECT_TRUE(Registro(cartella).isEmpty());
    EXPECT_EQ(PacchettiPresenti(cartella), TuttiIPacchetti);
}

TEST_F(Installazione, PacchettiMancantiONonEseguibiliNonToccanoNulla)
{
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    CreaPacchetto(cartella, QStringLiteral("Analisi.exe"));
    CreaPacchetto(cartella, QStringLiteral("Gruppi.exe"));
    QFile::setPermissions(In(QStringLiteral("Gruppi.exe")), QFile::ReadOwner | QFile::WriteOwner);
    InstallazioneTariffe& inst = Installatore();
    const EsitoInstallazione esito = Installa(true);
    EXPECT_EQ(esito.tipo, Tipo::PacchettiNonPronti);
    EXPECT_TRUE(esito.terminaProgramma);
    // The problems are reported together and in running order, Prezzari.exe before Gruppi.exe;
    // Analisi.exe can run and is not named.
    EXPECT_EQ(esito.messaggio,
              QStringLiteral("Le Tariffe non possono essere installate:\n\n"
                             "- il pacchetto \"Prezzari.exe\" non si trova nella cartella del programma;\n"
                             "- il pacchetto \"Gruppi.exe\" non è un programma eseguibile;\n\n"
                             "Cartella del programma: \"%1\".\n"
                             "Le Tariffe già installate non sono state modificate.")
                  .arg(cartella));
    EXPECT_TRUE(Registro(cartella).isEmpty());
    // A backup was asked for, so its absence shows that the packages are checked before copying
    // starts.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld"))));
    EXPECT_EQ(LeggeFile(In(QStringLiteral("Prezzari/Campania 10/0_Indice"))), QByteArray("prima"));
    EXPECT_EQ(PacchettiPresenti(cartella), (QStringList{QStringLiteral("Analisi.exe"), QStringLiteral("Gruppi.exe")}));

    // A package that is no longer needed may be missing.
    QDir().mkpath(In(QStringLiteral("Gruppi")));
    // Prezzari.exe is now supplied, and the Gruppi folder makes Gruppi.exe unnecessary, so its
    // missing permission no longer counts.
    CreaPacchetto(cartella, QStringLiteral("Prezzari.exe"));
    EXPECT_EQ(inst.ControllaPacchetti(), QString());
}

TEST_F(Installazione, SpazioInsufficienteTieneIPacchetti)
{
    CreaPacchetti(cartella);
    {
        // 16000 KB is under the 17000 of a run with backup. With nothing installed the long
        // message comes and the program is to end; the second block has the same room but one
        // tariff installed, and there the message is short and the program stays open.
        Installatore(16000);
        const EsitoInstallazione esito = Installa(true);
        EXPECT_EQ(esito.tipo, Tipo::SpazioInsufficiente);
        EXPECT_EQ(esito.messaggio, InstallazioneTariffe::MessaggioSpazioLungo());
        EXPECT_TRUE(esito.terminaProgramma);
    }
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    {
        Installatore(16000);
        const EsitoInstallazione esito = Installa(true);
        EXPECT_EQ(esito.tipo, Tipo::SpazioInsufficiente);
        EXPECT_EQ(esito.messaggio, InstallazioneTariffe::MessaggioSpazioBreve());
        EXPECT_FALSE(esito.terminaProgramma);
    }
    EXPECT_TRUE(Registro(cartella).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld"))));
    EXPECT_EQ(PacchettiPresenti(cartella), TuttiIPacchetti);
}

TEST_F(Installazione, IlPacchettoGiraSenzaShellAncheConNomiStrani)
{
    // Through a shell this folder name would run a command and break the paths.
    cartella = In(QStringLiteral("Programmi $(touch PRESO) ; `touch PRESO2` 'a'"));
    QDir().mkpath(cartella);
    CreaPacchetti(cartella);
    Installatore();
    const EsitoInstallazione esito = Installa(false);
    EXPECT_EQ(esito.tipo, Tipo::Completata) << esito.messaggio.toStdString();
    EXPECT_EQ(Registro(cartella).size(), 3);
    // A command run from the folder name would leave its file in the directory of that moment, so
    // the search covers the whole test tree and, below, the current directory. PRESO* also catches
    // PRESO2.
    QDirIterator it(CartellaProva(), {QStringLiteral("PRESO*")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("PRESO"))));
}

TEST_F(Installazione, UnEsecutoreInIniettatoRiceveIlFileEAspettaLaFine)
{
    CreaPacchetti(cartella);
    InstallazioneTariffe& inst = Installatore();
    QStringList programmi;
    QStringList cartelle;
    std::function<void(const EsitoPacchetto&)> inAttesa;
    // This runner only keeps the callback and returns, so a package counts as running until the
    // test calls inAttesa.
    inst.esecutore = [&](const QString& programma, const QString& dove, std::function<void(const EsitoPacchetto&)> f) {
        programmi << programma;
        cartelle << dove;
        inAttesa = std::move(f);
    };
    fine.reset();
    ASSERT_EQ(inst.InstallaPacchetti(true).tipo, Tipo::InCorso);
    EXPECT_TRUE(inst.InCorso());
    ASSERT_TRUE(Attende([&] { return programmi.size() == 1; }));
    // While a package runs nothing else starts, however long the loop turns.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(programmi.size(), 1);
    EXPECT_EQ(inst.InstallaPacchetti(true).tipo, Tipo::InCorso);
    EXPECT_EQ(programmi.size(), 1);

    // n counts the packages started so far. Ending number n brings either start n + 1 or, after
    // the third, Terminata.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(programmi.size(), n);
        EsitoPacchetto riuscito;
        riuscito.avviato = true;
        riuscito.terminatoNormalmente = true;
        // Taken out before the call: ending a package may start the next one at once, which would
        // assign inAttesa while its old function was still running.
        auto f = std::move(inAttesa);
        f(riuscito);
        ASSERT_TRUE(Attende([&] { return programmi.size() == n + 1 || fine.has_value(); }));
    }
    ASSERT_TRUE(fine.has_value());
    EXPECT_EQ(fine->tipo, Tipo::Completata);
    EXPECT_EQ(programmi,
              (QStringList{In(QStringLiteral("Prezzari.exe")), In(QStringLiteral("Analisi.exe")),
                           In(QStringLiteral("Gruppi.exe"))}));
    EXPECT_EQ(cartelle, QStringList(3, cartella));
    // No script was really run here, yet the files are gone: deleting them is the installer's
    // work, done on the runner's reports.
    EXPECT_TRUE(PacchettiPresenti(cartella).isEmpty());
}
