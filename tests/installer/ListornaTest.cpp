/*
 * Drives the tariff installer's window from start to end code, with shell scripts as packages and
 * prepared replies to its message boxes. Each test fills an emptied program folder, builds the
 * window with Finestra and calls Avvia; the tests that make a choice then click Command1. The
 * outcome is read from the end code caught from the signal, the messages collected by Prova, the
 * register the scripts write and the files left on disk. Replies are set before the step that
 * raises the message.
 */
#include "PacchettiFinti.h"
#include "core/Cartelle.h"
#include "installer/Listorna.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// GoogleTest builds a new fixture for each test, so codice and the window start empty; the program
// folder outlives the fixture and has to be emptied by SetUp.
class FinestraListorna : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Leftovers of an earlier test would change the outcome: an old registro.txt adds to the
        // count of runs, and an old tariff turns an immediate installation into one that waits for
        // a choice.
        cartella = CartellaProgramma();
        QDir(cartella).removeRecursively();
        QDir().mkpath(cartella);
    }

    // The window over the program folder as the test prepared it.
    Listorna& Finestra(qint64 spazioKB = 17000)
    {
        // The fixture keeps ownership, so the reference returned is good until the test ends or
        // Finestra is called again, which destroys the previous window.
        finestra_ = std::make_unique<Listorna>();
        // The real disk is replaced by a fixed figure. The default of 17000 KB is enough for the
        // backup, while the tests that want a refusal use 16000.
        finestra_->Installazione().spazioLibero = SpazioKB(spazioKB);
        // Connected before Avvia is called, so that an end reached during the start is caught too.
        QObject::connect(finestra_.get(), &Listorna::ProgrammaTerminato, [this](int c) { codice = c; });
        return *finestra_;
    }

    template <class T>
    T* Controllo(const char* nome) const
    {
        // The search goes by object name and type through all descendants. A miss only records a
        // failure and still returns null, so a caller that goes on to use the pointer needs a
        // check of its own.
        T* c = finestra_->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }

    // Returns at once if the end code has already arrived; false means that the wait ran out,
    // hence the ASSERT_TRUE around the calls.
    bool AttendeFine()
    {
        return Attende([this] { return codice.has_value(); });
    }

    // Comparing the whole list with a single text also proves that no other message was shown.
    QStringList Messaggi() const
    {
        QStringList testi;
        for (const auto& m : Prova().messaggi)
            testi << m.testo;
        return testi;
    }

    QString In(const QString& relativo) const { return cartella + QLatin1Char('/') + relativo; }

    QString cartella;
    // Empty until the window reports its end, which keeps "still open" distinct from the end code
    // 0.
    std::optional<int> codice;

private:
    // Declared after codice and therefore destroyed before it: the window's signal writes into
    // codice, which must still exist while the window goes.
    std::unique_ptr<Listorna> finestra_;
};

} // namespace

TEST_F(FinestraListorna, ConTariffeInstallateMostraAvvertenzeEScelte)
{
    CreaPacchetti(cartella);
    // One installed tariff out of the package's four is enough to make the window stop and ask;
    // Label1 names that one, while the title lists all four.
    CreaTariffa(cartella, QStringLiteral("Campania 11"));
    Listorna& f = Finestra();
    f.Avvia();
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(codice.has_value());
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Installazione di: Campania 10, Campania 11, Campania 13, Campania 15"));
    EXPECT_EQ(f.size(), QSize(674, 512));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    // With CustomizeWindowHint Qt adds no default title bar buttons, so the close, minimize and
    // maximize buttons are there only if asked for.
    const Qt::WindowFlags bandiere = f.windowFlags();
    EXPECT_TRUE(bandiere.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(bandiere.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(bandiere.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0, 0, 0x80));

    const struct {
        const char* nome;
        QString testo;
    } scritte[] = {
        {"Label1", QStringLiteral("La Tariffa: Campania 11\n                       risulta già installata")},
        {"Label2(0)", QStringLiteral("SI AVVERTE CHE:")},
        {"Label3(0)", QStringLiteral("Saranno perse senza possibilità di recupero:")},
        {"Label2(1)", QStringLiteral("-")},
        {"Label3(1)",
         QStringLiteral("Tutte le modifiche riguardanti Prezzi Unitari, Unità di Misura e Testo base degli "
                        "articoli")},
        {"Label3(2)", QStringLiteral("Non saranno invece eliminati:")},
        {"Label2(2)", QStringLiteral("-")},
        {"Label3(3)", QStringLiteral("i Testi in FORMATO RIDOTTO digitati dall'utente,\"")},
        {"Label2(3)", QStringLiteral("-")},
        {"Label3(4)",
         QStringLiteral("le Incidenze sulla Sicurezza e sulla Mano d'Opera, MA SOLO SE queste ultime "
                        "riguardano quelle Tariffe NON DOTATE di tali valori percentuali")},
        {"Label4", QStringLiteral("Scegliere tra le seguenti opzioni e chiudere con OK")},
    };
    // A label that is not found is reported by Controllo and skipped, so one run lists all the
    // wrong labels.
    for (const auto& s : scritte) {
        if (auto* l = Controllo<QLabel>(s.nome)) {
            EXPECT_EQ(l->text(), s.testo) << s.nome;
            EXPECT_TRUE(l->isVisible()) << s.nome;
        }
    }
    auto* copia = Controllo<QRadioButton>("Option1(1)");
    auto* ignora = Controllo<QRadioButton>("Option1(0)");
    // Controllo does not stop the test on a null pointer; this does, before the buttons are used.
    ASSERT_TRUE(copia && ignora);
    EXPECT_EQ(copia->text(),
              QStringLiteral("Copia le Tariffe Esistenti nella Cartella \"PrezzariOld\" e installa le "
                             "Tariffe del Pacchetto"));
    EXPECT_EQ(ignora->text(), QStringLiteral("Ignora le Tariffe Esistenti e installa le Tariffe del Pacchetto"));
    // The backup is the choice made beforehand. The tests below that click Command1 without
    // touching the options rely on it.
    EXPECT_TRUE(copia->isChecked());
    EXPECT_FALSE(ignora->isChecked());
    auto* ok = Controllo<QPushButton>("Command1");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("&O.K."));
    // The packages wait for the user's choice.
    EXPECT_TRUE(Registro(cartella).isEmpty());
}

TEST_F(FinestraListorna, SenzaTariffeInstallateInstallaSubitoEFinisce)
{
    CreaPacchetti(cartella);
    Listorna& f = Finestra();
    // Set before Avvia because here the installation starts without a click; the only reply is for
    // the final message.
    Prova().risposte = {QMessageBox::Ok};
    f.Avvia();
    // Only the work under way shows: there is nothing to warn about or to choose.
    EXPECT_TRUE(f.isVisible());
    // Checked before the event loop turns again: Avvia itself has to have switched the window to
    // its working state.
    EXPECT_EQ(Controllo<QLabel>("Label4")->text(), QStringLiteral("\n\n\nInstallazione Tariffe in corso"));
    for (const char* nome : {"Label1", "Label2(0)", "Label3(4)", "Option1(1)", "Option1(0)", "Command1"})
        EXPECT_FALSE(Controllo<QWidget>(nome)->isVisible()) << nome;
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Messaggi(), QStringList{QStringLiteral("Installazione delle Tariffe completata.")});
    // Each script adds one line to the register, so 3 lines are three runs; the packages are then
    // gone from the folder.
    EXPECT_EQ(Registro(cartella).size(), 3);
    EXPECT_TRUE(PacchettiPresenti(cartella).isEmpty());
}

TEST_F(FinestraListorna, SpazioInsufficienteAllAvvioFinisceETieneIPacchetti)
{
    CreaPacchetti(cartella);
    CreaTariffa(cartella, QStringLiteral("Campania 10"));
    // The figure is already too low when Avvia checks it, so the window ends with code 1 without
    // running a package.
    Listorna& f = Finestra(16000);
    // Whatever the user would choose, at start the room for the backup is asked.
    Controllo<QRadioButton>("Option1(0)")->setChecked(true);
    Prova().risposte = {QMessageBox::Ok};
    f.Avvia();
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 1);
    EXPECT_FALSE(f.isVisible());
    // The refusal at start has the long text; the one after the click on Command1, tested further
    // on, has the short one.
    EXPECT_EQ(Messaggi(), QStringList{InstallazioneTariffe::MessaggioSpazioLungo()});
    EXPECT_TRUE(Registro(cartella).isEmpty());
    EXPECT_EQ(PacchettiPresenti(cartella).size(), 3);
}

TEST_F(FinestraListorna, PacchettiMancantiAllAvvio)
{
    // A tariff but no package: the missing package is reported at start, before any choice is
    // offered.
    CreaTariffa(cartella, QStringLiteral("Campania 10"));
    Listorna& f = Finestra();
    Prova().risposte = {QMessageBox::Ok};
    f.Avvia();
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 1);
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].icona, QMessageBox::Critical);
    EXPECT_TRUE(Messaggi()[0].contains(QStringLiteral("\"Prezzari.exe\" non si trova")));
}

TEST_F(FinestraListorna, IgnorareLeTariffeChiedeConferma)
{
    CreaPacchetti(cartella);
    // The old index holds "prima" and the package writes "nuovo", so the content read at the end
    // tells which of the two is on disk.
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    Listorna& f = Finestra();
    f.Avvia();
    Controllo<QRadioButton>("Option1(0)")->setChecked(true);
    auto* ok = Controllo<QPushButton>("Command1");

    Prova().risposte = {QMessageBox::No};
    ok->click();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].testo,
              QStringLiteral("Sicuro di volere sostituire le Tariffe già installate con le nuove ??"));
    EXPECT_EQ(Prova().messaggi[0].pulsanti, QMessageBox::Yes | QMessageBox::No);
    // A few turns of the event loop give a start or a close queued by the click the time to show
    // up before the checks that nothing happened.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(codice.has_value());
    EXPECT_TRUE(Registro(cartella).isEmpty());

    // The second click asks the same question again, then the installation reports its end: two
    // replies, and three messages in all with the question refused before.
    Prova().risposte = {QMessageBox::Yes, QMessageBox::Ok};
    ok->click();
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 0);
    // This option replaces the tariffs without keeping a copy, so the backup folder must not
    // appear.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld"))));
    EXPECT_EQ(LeggeFile(In(QStringLiteral("Prezzari/Campania 10/0_Indice"))), QByteArray("nuovo"));
    ASSERT_EQ(Prova().messaggi.size(), 3);
    EXPECT_EQ(Prova().messaggi[2].testo, QStringLiteral("Installazione delle Tariffe completata."));
}

TEST_F(FinestraListorna, SpazioCheVieneAMancarePrimaDellaCopiaLasciaScegliereAncora)
{
    CreaPacchetti(cartella);
    CreaTariffa(cartella, QStringLiteral("Campania 13"), "prima");
    Listorna& f = Finestra();
    f.Avvia();
    // The figure drops only after Avvia has passed its own check with 17000 KB, so it is the check
    // made at the click that fails.
    f.Installazione().spazioLibero = SpazioKB(16000);
    Prova().risposte = {QMessageBox::Ok};
    Controllo<QPushButton>("Command1")->click();
    EXPECT_EQ(Messaggi(), QStringList{InstallazioneTariffe::MessaggioSpazioBreve()});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Controllo<QRadioButton>("Option1(0)")->isVisible());
    // The refusal comes before anything is touched: no backup folder, no package run, no end code,
    // and the options still there for another try.
    EXPECT_FALSE(QFileInfo::exists(In(QStringLiteral("PrezzariOld"))));
    EXPECT_TRUE(Registro(cartella).isEmpty());
    EXPECT_FALSE(codice.has_value());

    // The option without backup asks for no room.
    Controllo<QRadioButton>("Option1(0)")->setChecked(true);
    Prova().risposte = {QMessageBox::Yes, QMessageBox::Ok};
    Controllo<QPushButton>("Command1")->click();
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 0);
    EXPECT_EQ(Registro(cartella).size(), 3);
    // Only the last message is compared, since the list still holds the lack of space and the
    // confirmation.
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Installazione delle Tariffe completata."));
}

TEST_F(FinestraListorna, LaFinestraRispondeMentreIlPacchettoGira)
{
    // Prezzari.exe is then written again with a loop that waits for the file "via". It gives up
    // after 2000 turns of 0.02 s, about 40 s, which is less than the 60 s Attende allows.
    CreaPacchetti(cartella);
    // This package runs until the test lets it end (or, should the window block on it, for a
    // long while, so that such a fault fails the test instead of hanging it).
    CreaPacchetto(cartella, QStringLiteral("Prezzari.exe"),
                  QStringLiteral("i=0; while [ ! -e via ] && [ $i -lt 2000 ]; do sleep 0.02; i=$((i+1)); done"));
    CreaTariffa(cartella, QStringLiteral("Campania 15"), "prima");
    Listorna& f = Finestra();
    f.Avvia();
    Prova().risposte = {QMessageBox::Ok};
    Controllo<QPushButton>("Command1")->click();

    // The event loop turns while the package is running: it has started and not yet ended.
    ASSERT_TRUE(Attende([this] { return Registro(cartella).size() == 1; }));
    // The script notes its name before entering its loop, so one line in the register means
    // started, not ended.
    EXPECT_TRUE(f.Installazione().InCorso());
    EXPECT_FALSE(codice.has_value());
    auto* label4 = Controllo<QLabel>("Label4");
    EXPECT_EQ(label4->text(), QStringLiteral("\n\n\nInstallazione Tariffe in corso"));
    EXPECT_TRUE(label4->alignment().testFlag(Qt::AlignHCenter));
    // Unlike an installation with nothing to replace, the warnings stay on view and only the
    // choices go.
    EXPECT_TRUE(Controllo<QLabel>("Label1")->isVisible());
    for (const char* nome : {"Option1(1)", "Option1(0)", "Command1"})
        EXPECT_FALSE(Controllo<QWidget>(nome)->isVisible()) << nome;
    // Fatal, because the next line uses the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // No way out halfway.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());

    // An empty file is enough: the script only tests that it exists.
    ScriveFile(In(QStringLiteral("via")), "");
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 0);
    // The override cursor belongs to the whole application and would stay for the following tests
    // if it were not restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Registro(cartella).size(), 3);
    // The copy holds "prima", so it was made before the package wrote its "nuovo".
    EXPECT_EQ(LeggeFile(In(QStringLiteral("PrezzariOld/Campania 15/0_Indice"))), QByteArray("prima"));
    EXPECT_TRUE(PacchettiPresenti(cartella).isEmpty());
    EXPECT_EQ(Messaggi(), QStringList{QStringLiteral("Installazione delle Tariffe completata.")});
}

TEST_F(FinestraListorna, PacchettoNonRiuscitoSegnalatoEConservato)
{
    CreaPacchetti(cartella);
    // The script still notes its name and creates its folder; only its exit code becomes 2.
    CreaPacchetto(cartella, QStringLiteral("Gruppi.exe"), QStringLiteral("exit 2"));
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    Listorna& f = Finestra();
    f.Avvia();
    Prova().risposte = {QMessageBox::Ok};
    Controllo<QPushButton>("Command1")->click();
    ASSERT_TRUE(AttendeFine());
    EXPECT_EQ(codice, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].icona, QMessageBox::Critical);
    EXPECT_TRUE(
        Messaggi()[0].startsWith(QStringLiteral("Il pacchetto \"Gruppi.exe\" è terminato con il codice di errore 2.")));
    // One failure keeps all three packages, including any that ended well, so the installation can
    // be repeated.
    EXPECT_EQ(PacchettiPresenti(cartella).size(), 3);
}

TEST_F(FinestraListorna, CopiaNonRiuscitaLasciaLaFinestraAperta)
{
    CreaPacchetti(cartella);
    CreaTariffa(cartella, QStringLiteral("Campania 10"), "prima");
    // A plain file takes the name of the backup folder, so the folder cannot be created and the
    // copy fails.
    ScriveFile(In(QStringLiteral("PrezzariOld")), "file");
    Listorna& f = Finestra();
    f.Avvia();
    Prova().risposte = {QMessageBox::Ok};
    Controllo<QPushButton>("Command1")->click();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].icona, QMessageBox::Critical);
    // A failed copy does not end the program, unlike a failed package, which gives code 1: the
    // user can still choose the other option.
    EXPECT_FALSE(codice.has_value());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Controllo<QPushButton>("Command1")->isVisible());
    EXPECT_TRUE(Controllo<QRadioButton>("Option1(1)")->isVisible());
    EXPECT_TRUE(Registro(cartella).isEmpty());
    // No package has run, so the installed tariff still has its old content.
    EXPECT_EQ(LeggeFile(In(QStringLiteral("Prezzari/Campania 10/0_Indice"))), QByteArray("prima"));
    EXPECT_EQ(PacchettiPresenti(cartella).size(), 3);
}
