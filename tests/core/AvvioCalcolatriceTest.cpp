/*
 * Starts the calculator and checks that a second one is not opened while it runs, that a leftover
 * marker does not block a start, and that a missing program is reported. A shell script plays the
 * calculator, and the marker file tells the tests its state: present after the call, emptied once
 * the script runs, gone when it ends. The tests poll for these changes because the script is a
 * separate process.
 */
#include "core/AvvioCalcolatrice.h"
#include "core/finestre/ComandoCalcolatrice.h"
#include "core/Cartelle.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A stand-in for the calculator: it empties the marker as it starts, waits for "chiudi"
// and deletes the marker as the last thing it does. Its name is this process's own, so a
// stand-in of a test running beside this one is not taken for a running calculator.
QString ScriveCalcolatriceFinta()
{
    const QString cartella = CartellaProva() + QStringLiteral("/finta");
    QDir().mkpath(cartella);
    const QString script = cartella + QStringLiteral("/calc%1").arg(QCoreApplication::applicationPid());
    const QString marcatore = PercorsoMarcatoreCalcolatrice();
    const QString chiudi = cartella + QStringLiteral("/chiudi");
    // The script removes chiudi before it ends, so the next start does not close at once. The
    // final exec turns the shell itself into rm, so once the marker is gone nothing runs under the
    // script's name.
    ScriveFileTesto(script,
                    QStringLiteral("#!/bin/sh\n: > '%1'\nwhile [ ! -e '%2' ]; do sleep 0.05; done\n"
                                   "rm -f '%2'\nexec rm -f '%1'\n")
                        .arg(marcatore, chiudi));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Tries the condition about every 20 ms and gives up after 10 seconds. The thread sleeps without
// handling Qt events, so the condition must depend on something outside it, such as the marker
// file.
bool Attende(const std::function<bool()>& condizione)
{
    QElapsedTimer t;
    t.start();
    while (!condizione()) {
        if (t.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The file's presence is the signal; its content is not read. The calculator may still be running
// on return, so callers wait for the marker to vanish.
void Chiude()
{
    ScriveFileTesto(CartellaProva() + QStringLiteral("/finta/chiudi"), QString());
}

} // namespace

TEST(AvvioCalcolatrice, UnaSolaCalcolatrice)
{
    QDir().mkpath(CartellaDati());
    ImpostaPercorsoCalcolatrice(ScriveCalcolatriceFinta());
    const QString marcatore = PercorsoMarcatoreCalcolatrice();
    ChiamaCalcolatrice();
    // The marker is expected as soon as the call returns. QFileInfo gives size 0 for a missing
    // file too, so the wait below needs this check first.
    ASSERT_TRUE(QFileInfo::exists(marcatore));
    ASSERT_TRUE(Attende([&] { return QFileInfo(marcatore).size() == 0; })); // the calculator has started

    // While it runs: the message, no second calculator.
    QString testo;
    Prova().dialoghi = {[&](QDialog& d) {
        testo = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
        return int(QDialog::Accepted);
    }};
    ChiamaCalcolatrice();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmSoloHelp")});
    EXPECT_EQ(testo,
              QStringLiteral("La calcolatrice è già aperta.\nSe non è visibile fare Click sulla relativa "
                             "icona presente nella barra degli strumenti in basso."));

    // Closed: the next call starts it again.
    Chiude();
    ASSERT_TRUE(Attende([&] { return !QFileInfo::exists(marcatore); }));
    ChiamaCalcolatrice();
    EXPECT_TRUE(QFileInfo::exists(marcatore));
    // Still the one dialog from before: the restart showed none.
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 1);
    ASSERT_TRUE(Attende([&] { return QFileInfo(marcatore).size() == 0; }));
    Chiude();
    ASSERT_TRUE(Attende([&] { return !QFileInfo::exists(marcatore); }));
}

TEST(AvvioCalcolatrice, MarcatoreRimastoDaUnaCalcolatriceChiusaMale)
{
    QDir().mkpath(CartellaDati());
    ImpostaPercorsoCalcolatrice(ScriveCalcolatriceFinta());
    const QString marcatore = PercorsoMarcatoreCalcolatrice();
    // An empty marker with no calculator behind it: the file alone must not count as one already
    // open.
    ASSERT_TRUE(ScriveFileTesto(marcatore, QString()));
    ChiamaCalcolatrice();
    EXPECT_TRUE(Prova().dialoghiMostrati.isEmpty());
    ASSERT_TRUE(Attende([&] { return QFileInfo::exists(marcatore) && QFileInfo(marcatore).size() == 0; }));
    Chiude();
    ASSERT_TRUE(Attende([&] { return !QFileInfo::exists(marcatore); }));
}

TEST(AvvioCalcolatrice, ProgrammaMancante)
{
    QDir().mkpath(CartellaDati());
    const QString programma = CartellaProva() + QStringLiteral("/nessuna/Numerella");
    ImpostaPercorsoCalcolatrice(programma);
    Messaggi messaggi;
    // AvviaCalcolatrice hands its message back in the list and shows nothing; ChiamaCalcolatrice,
    // further down, displays it.
    EXPECT_EQ(AvviaCalcolatrice(messaggi), EsitoCalcolatrice::NonAvviata);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].tipo, TipoMessaggio::Informazione);
    EXPECT_TRUE(Prova().messaggi.isEmpty());
    // The command shows it.
    Prova().risposte = {QMessageBox::Ok};
    ChiamaCalcolatrice();
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Impossibile caricare la calcolatrice perchè il programma che la gestisce \"%1\" è stato "
                             "rimosso dalla sua posizione d'origine.\nReinstallarlo oppure contattare il fornitore.")
                  .arg(programma));
    EXPECT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi[0].icona, QMessageBox::Information);
    // A failed start leaves no marker behind.
    EXPECT_FALSE(QFileInfo::exists(PercorsoMarcatoreCalcolatrice()));
    ImpostaPercorsoCalcolatrice(QString());
    EXPECT_TRUE(PercorsoCalcolatrice().endsWith(QStringLiteral("/Numerella")));
}
