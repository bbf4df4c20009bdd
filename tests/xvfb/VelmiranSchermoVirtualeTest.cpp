// The real program on a virtual X display, driven by real key and mouse events (xdotool) as a
// user drives it: a bill opened from the file manager, taken to its end, closed, and the program
// ended. Skipped where no X display can be started.

#include "supporto/PercorsiProve.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include "core/Vocabolario.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int Attesa = 30000; // ms for one window to appear (a slow machine, sanitizers on)

struct Esito {
    bool finito = false;
    int codice = -1;
    QString uscita;
};

class SchermoVirtuale : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xdotool_.isEmpty())
            GTEST_SKIP() << "Xvfb o xdotool mancanti";
        if (!QFileInfo(EseguibileVelmiran()).isExecutable())
            GTEST_SKIP() << "programma non costruito: " << EseguibileVelmiran().toStdString();
        // A display number of our own, free of any other test run on the machine.
        for (int tentativo = 0; tentativo < 20 && schermo_.isEmpty(); ++tentativo) {
            const int n = 200 + int((QCoreApplication::applicationPid() + tentativo * 7) % 700);
            const QString presa = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            if (QFileInfo::exists(presa) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(xvfb,
                     {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!p->waitForStarted(3000))
                continue;
            QElapsedTimer t;
            t.start();
            while (!QFileInfo::exists(presa) && p->state() == QProcess::Running && t.elapsed() < 5000)
                QThread::msleep(50);
            if (QFileInfo::exists(presa) && p->state() == QProcess::Running) {
                schermo_ = QStringLiteral(":%1").arg(n);
                xvfb_ = std::move(p);
            } else {
                p->kill();
                p->waitForFinished(2000);
            }
        }
        if (schermo_.isEmpty())
            GTEST_SKIP() << "nessuno schermo virtuale avviabile";
    }

    void TearDown() override
    {
        if (programma_ && programma_->state() != QProcess::NotRunning) {
            programma_->kill();
            programma_->waitForFinished(3000);
        }
        if (xvfb_) {
            xvfb_->terminate();
            if (!xvfb_->waitForFinished(3000)) {
                xvfb_->kill();
                xvfb_->waitForFinished(2000);
            }
        }
    }

    QProcessEnvironment Ambiente() const
    {
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("DISPLAY"), schermo_);
        a.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return a;
    }

    // xdotool with its arguments; its output trimmed, or an empty string when it fails or runs
    // out of time (a "search --sync" for a window that never comes).
    QString Xdotool(const QStringList& argomenti, int tempo = Attesa, bool* riuscito = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(xdotool_, argomenti);
        const bool finito = p.waitForFinished(tempo);
        if (!finito) {
            p.kill();
            p.waitForFinished(2000);
        }
        const bool ok = finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (riuscito)
            *riuscito = ok;
        return ok ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
    }

    // The first visible window whose name matches the pattern, waited for.
    QString Finestra(const QString& nome, int tempo = Attesa)
    {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), nome},
                       tempo)
            .section(QLatin1Char('\n'), 0, 0);
    }

    QString Nome(const QString& finestra) { return Xdotool({QStringLiteral("getwindowname"), finestra}); }

    // Keys to the window holding the keyboard focus, as typed.
    void Tasti(const QStringList& tasti)
    {
        for (const QString& t : tasti) {
            Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), t});
            QThread::msleep(150);
        }
    }

    // A click at a point of the window, in its own coordinates.
    void Clic(const QString& finestra, int x, int y, int volte = 1)
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), finestra, QString::number(x),
                 QString::number(y)});
        QThread::msleep(100);
        Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(volte), QStringLiteral("1")});
        QThread::msleep(300);
    }

    void Fuoco(const QString& finestra)
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finestra}, 3000);
        QThread::msleep(200);
    }

    void Schermata(const QString& nome)
    {
        const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (import.isEmpty())
            return;
        QDir().mkpath(CartellaSchermateXvfb());
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(import,
                {QStringLiteral("-window"), QStringLiteral("root"),
                 CartellaSchermateXvfb() + QStringLiteral("/") + nome + QStringLiteral(".png")});
        if (!p.waitForFinished(5000))
            p.kill();
    }

    QString xdotool_;
    QString schermo_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> programma_;
};

// A bill whose one chapter is far longer than a screen.
QStringList ComputoLungo()
{
    QStringList righe =
        RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0"), {QStringLiteral("Murature del piano terra")});
    // After the six header lines and the chapter heading come the chapter's measurements.
    for (int m = 1; m <= 300; ++m)
        righe.insert(6 + m,
                     QStringLiteral("Locale %1 al piano terra\t").arg(m) + Segno::Foglio
                         + QStringLiteral("\t2\t3\t\t\t=\t6.00"));
    return righe;
}

} // namespace

TEST_F(SchermoVirtuale, ComputoApertoDalGestoreFileScorsoFinoInFondoEChiuso)
{
    const QString radice = CartellaProva() + QStringLiteral("/xvfb");
    QDir(radice).removeRecursively();
    const QString casa = radice + QStringLiteral("/casa");
    const QString computo = casa + QStringLiteral("/Scuola_Vlm/Progetto01");
    ScriveFileProva(computo, ComputoLungo());
    ScriveFileProva(computo + QStringLiteral("_Prz"), {QString(QChar(3))});
    ScriveFileProva(radice + QStringLiteral("/programma/Prezzari/Prova/0_Indice"),
                    {QStringLiteral("Euro"), QStringLiteral("E01\tScavi")});
    QDir().mkpath(radice + QStringLiteral("/dati"));
    QDir().mkpath(radice + QStringLiteral("/config"));
    QDir().mkpath(radice + QStringLiteral("/esecuzione"));
    QFile::setPermissions(radice + QStringLiteral("/esecuzione"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray prima = LeggeByteProva(computo);
    const QByteArray prezziPrima = LeggeByteProva(computo + QStringLiteral("_Prz"));

    QProcessEnvironment a = Ambiente();
    a.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    a.insert(QStringLiteral("HOME"), casa);
    a.insert(QStringLiteral("XDG_CONFIG_HOME"), radice + QStringLiteral("/config"));
    a.insert(QStringLiteral("XDG_RUNTIME_DIR"), radice + QStringLiteral("/esecuzione"));
    a.insert(QStringLiteral("VELMIRAN_DATI"), radice + QStringLiteral("/dati"));
    a.insert(QStringLiteral("VELMIRAN_PROGRAMMA"), radice + QStringLiteral("/programma"));
    a.insert(QStringLiteral("LSAN_OPTIONS"),
             QString::fromLatin1(OpzioniLsanProve()));
    programma_ = std::make_unique<QProcess>();
    programma_->setProcessEnvironment(a);
    programma_->setProcessChannelMode(QProcess::MergedChannels);
    programma_->start(EseguibileVelmiran(), {});
    ASSERT_TRUE(programma_->waitForStarted(30000));

    // The main window, its menu bar along its top.
    const QString principale = Finestra(QStringLiteral("^Velmiran"), 20000);
    ASSERT_FALSE(principale.isEmpty()) << programma_->readAll().toStdString();
    Fuoco(principale);
    QThread::msleep(500);
    Schermata(QStringLiteral("1-avvio"));

    // File > Apre/Crea from the keyboard: the menu by its mnemonic, its entry by its letter.
    Tasti({QStringLiteral("alt+f"), QStringLiteral("a")});
    const QString gestore = Finestra(QStringLiteral("^Apertura e Utilit"));
    ASSERT_FALSE(gestore.isEmpty()) << programma_->readAll().toStdString();
    EXPECT_EQ(Nome(gestore), QStringLiteral("Apertura e Utilità Files"));
    Fuoco(gestore);
    Schermata(QStringLiteral("2-gestore"));

    // It starts in the home folder, whose one sub-folder, the work, ends the folder tree: taken
    // with Ctrl+End and Enter. The work's bill list then has the keyboard; Down chooses the bill
    // and Enter opens it.
    Tasti({QStringLiteral("ctrl+End"), QStringLiteral("Return")});
    Tasti({QStringLiteral("Down")});
    Schermata(QStringLiteral("3-lavoro"));
    Tasti({QStringLiteral("Return")});

    // The bill in the main window; the file manager gone.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Attesa
           && !Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QStringLiteral("^Apertura e Utilit")})
                   .isEmpty())
        QThread::msleep(200);
    QThread::msleep(1000);
    Schermata(QStringLiteral("4-aperto"));
    const QImage inizio(CartellaSchermateXvfb() + QStringLiteral("/4-aperto.png"));

    // To the end of the bill.
    Fuoco(principale);
    Tasti({QStringLiteral("ctrl+End")});
    QThread::msleep(800);
    Schermata(QStringLiteral("5-fine"));
    const QImage fine(CartellaSchermateXvfb() + QStringLiteral("/5-fine.png"));
    if (!inizio.isNull() && !fine.isNull()) {
        EXPECT_NE(inizio, fine) << "il foglio non si è mosso";
    }

    // File > Chiude. The bill was only looked at, so there is nothing to save; were the save
    // question shown (a second window of the program), it is answered No, and nothing is written.
    Clic(principale, 20, 12);
    Tasti({QStringLiteral("c")});
    QThread::msleep(800);
    const QStringList finestre = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), QStringLiteral("^Velmiran")})
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (finestre.size() > 1) {
        Schermata(QStringLiteral("6-domanda"));
        Tasti({QStringLiteral("n")});
        QThread::msleep(800);
    }
    Schermata(QStringLiteral("7-chiuso"));
    Clic(principale, 20, 12);
    Tasti({QStringLiteral("e")});
    ASSERT_TRUE(programma_->waitForFinished(45000)) << programma_->readAll().toStdString();
    EXPECT_EQ(programma_->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programma_->exitCode(), 0) << programma_->readAll().toStdString();

    EXPECT_EQ(LeggeByteProva(computo), prima);
    EXPECT_EQ(LeggeByteProva(computo + QStringLiteral("_Prz")), prezziPrima);
}
