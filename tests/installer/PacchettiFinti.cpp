/*
 * Builds the folder an installer test works on and reads back what happened there. The scripts
 * append their name to registro.txt, which Registro turns into a list, while Attende keeps the
 * event loop turning until a condition holds. The scripts use relative paths, so they must run
 * with the program folder as working directory.
 */
#include "PacchettiFinti.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

void ScriveFile(const QString& percorso, const QByteArray& dati)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    // ASSERT_TRUE leaves only this function: the test is marked as failed but its caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << percorso.toStdString();
    f.write(dati);
}

QByteArray LeggeFile(const QString& percorso)
{
    QFile f(percorso);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

void CreaTariffa(const QString& cartella, const QString& nome, const QByteArray& contenuto)
{
    const QString tariffa = cartella + QStringLiteral("/Prezzari/") + nome;
    ScriveFile(tariffa + QStringLiteral("/0_Indice"), contenuto);
    ScriveFile(tariffa + QStringLiteral("/Gruppi/01 Scavi"), contenuto + " scavi");
}

void CreaPacchetto(const QString& cartella, const QString& nome, const QString& coda)
{
    // The name is noted first, so the register shows a package as soon as it starts, even if it
    // later fails or waits.
    QString corpo = QStringLiteral("#!/bin/sh\necho %1 >> registro.txt\n").arg(nome);
    if (nome.compare(QStringLiteral("Prezzari.exe"), Qt::CaseInsensitive) == 0) {
        for (const QString& t : InstallazioneTariffe::TariffePacchetto())
            corpo += QStringLiteral("mkdir -p 'Prezzari/%1' && printf nuovo > 'Prezzari/%1/0_Indice'\n").arg(t);
    } else if (nome.compare(QStringLiteral("Analisi.exe"), Qt::CaseInsensitive) == 0) {
        corpo += QStringLiteral("mkdir -p 'Prezzari/#perAnalisi' && printf a > 'Prezzari/#perAnalisi/A01'\n");
    } else {
        corpo += QStringLiteral("mkdir -p Gruppi && printf m > Gruppi/Unita\n");
    }
    // Placed last, so that an "exit 2" in coda becomes the package's exit code after its files are
    // made.
    corpo += coda + QLatin1Char('\n');
    const QString file = cartella + QLatin1Char('/') + nome;
    ScriveFile(file, corpo.toUtf8());
    // A newly written file is not executable; without this the script could not be started.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser);
}

void CreaPacchetti(const QString& cartella)
{
    for (const QString& nome : InstallazioneTariffe::Pacchetti())
        CreaPacchetto(cartella, nome);
}

QStringList Registro(const QString& cartella)
{
    const QString registro = cartella + QStringLiteral("/registro.txt");
    // Without this check the "<manca>" of LeggeFile would count as a package that ran.
    if (!QFileInfo::exists(registro))
        return {};
    return QString::fromUtf8(LeggeFile(registro)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList PacchettiPresenti(const QString& cartella)
{
    return QDir(cartella).entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name);
}

bool Attende(const std::function<bool()>& condizione)
{
    // Only a guard against a hang: the tests never depend on how long anything takes.
    QDeadlineTimer limite(60000);
    while (!condizione()) {
        if (limite.hasExpired())
            return false;
        // Handles events for at most 10 ms at a time, so the condition is looked at again often;
        // the short sleep avoids a busy loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

std::function<qint64(const QString&)> SpazioKB(qint64 kb)
{
    // The installer's figure is in bytes: 16000 KB gives 16384000 for whatever path is asked.
    return [kb](const QString&) { return kb * 1024; };
}
