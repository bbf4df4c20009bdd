#pragma once
// The answering seam of the tests: every message box, dialog, file choice and shell
// opening is recorded and answered from what the test prepared, and nothing is shown. A
// message box or dialog the test prepared no answer for fails the running test.

#include "core/finestre/Interfaccia.h"

#include <QList>
#include <QStringList>
#include <functional>

class InterfacciaProva : public Interfaccia {
public:
    struct MessaggioMostrato {
        QMessageBox::Icon icona;
        QString titolo;
        QString testo;
        QMessageBox::StandardButtons pulsanti;
    };

    // Answers to the next message boxes, in order. With none left a message box fails the
    // test, gets its default button (else its first one) and counts as unexpected.
    QList<QMessageBox::StandardButton> risposte;
    QList<MessaggioMostrato> messaggi;
    int messaggiNonPrevisti = 0;
    // For the rare test that drives code whose messages are not what it checks: unanswered
    // message boxes are then only counted. Set it with a comment saying why.
    bool messaggiQualsiasi = false;

    // Handlers of the next modal dialogs, in order: they may fill the dialog's controls and
    // return its result. With none left a dialog fails the test, is rejected and counts as
    // unexpected.
    QList<std::function<int(QDialog&)>> dialoghi;
    QStringList dialoghiMostrati; // objectName of each
    int dialoghiNonPrevisti = 0;
    // As messaggiQualsiasi, for dialogs.
    bool dialoghiQualsiasi = false;

    // Paths given to the next file choices ("" = cancelled).
    QStringList sceltaFile;
    QList<RichiestaFile> richiesteFile;

    QStringList apertiConShell;
    bool esitoShell = true;

    QMessageBox::StandardButton Messaggio(const RichiestaMessaggio& richiesta) override;
    int Dialogo(QDialog& dialogo) override;
    QString SceltaFile(const RichiestaFile& richiesta) override;
    bool ApreConShell(const QString& percorso) override;

    QString UltimoMessaggio() const { return messaggi.isEmpty() ? QString() : messaggi.last().testo; }
};

// The seam of the running test; every test starts with a fresh one.
InterfacciaProva& Prova();

// Folder of this test process, emptied at its end.
QString CartellaProva();
