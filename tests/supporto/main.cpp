// Test programs run offscreen, in folders of their own, with the answering seam.

#include "supporto/InterfacciaProva.h"
#include "supporto/PercorsiProve.h"

#include "core/StatoProgramma.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void InstallaInterfacciaProva();

// Leaks are reported. What Qt and the system libraries keep for the life of the process is
// listed, by library only, in lsan.supp.
extern "C" const char* __lsan_default_options()
{
    return OpzioniLsanProve();
}

namespace {

QTemporaryDir* radice = nullptr;

class SeamPerOgniProva : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        InstallaInterfacciaProva();
        AzzeraStatoProgramma();
    }
};

} // namespace

QString CartellaProva()
{
    return radice->path();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings store and the folders of the user stay untouched.
    radice = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velmiran-prove-XXXXXX"));
    const QByteArray r = radice->path().toLocal8Bit();
    // A home of its own too: some tests make and remove the desktop and documents folders.
    qputenv("HOME", r + "/casa");
    QDir().mkpath(radice->path() + QStringLiteral("/casa"));
    qputenv("XDG_CONFIG_HOME", r + "/config");
    qputenv("XDG_DATA_HOME", r + "/dati-utente");
    qputenv("XDG_CACHE_HOME", r + "/cache");
    qputenv("VELMIRAN_DATI", r + "/CodiciProgrammiQuessoni");
    qputenv("VELMIRAN_PROGRAMMA", r + "/Velmiran");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmiran"));
    QApplication::setOrganizationName(QStringLiteral("Velmiran"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamPerOgniProva);
    InstallaInterfacciaProva();
    const int esito = RUN_ALL_TESTS();
    ImpostaInterfaccia(nullptr);
    delete radice;
    return esito;
}
