/*
 * Answers the program's requests from queues the test filled beforehand, recording each request
 * before answering it. InstallaInterfacciaProva must run before Prova, which dereferences the
 * pointer it sets.
 */
#include "supporto/InterfacciaProva.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {
InterfacciaProva* corrente = nullptr;
}

QMessageBox::StandardButton InterfacciaProva::Messaggio(const RichiestaMessaggio& r)
{
    messaggi.append({r.icona, r.titolo, r.testo, r.pulsanti});
    if (!risposte.isEmpty())
        return risposte.takeFirst();
    ++messaggiNonPrevisti;
    if (!messaggiQualsiasi)
        ADD_FAILURE() << "Messaggio non previsto (nessuna risposta preparata): \"" << r.testo.toStdString() << "\"";
    if (r.predefinito != QMessageBox::NoButton)
        return r.predefinito;
    // The standard buttons are single bits, so shifting tries them from the lowest up and returns
    // the first one the box offers.
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
        if (r.pulsanti.testFlag(static_cast<QMessageBox::StandardButton>(b)))
            return static_cast<QMessageBox::StandardButton>(b);
    }
    return QMessageBox::Ok;
}

int InterfacciaProva::Dialogo(QDialog& dialogo)
{
    dialoghiMostrati.append(dialogo.objectName());
    if (dialoghi.isEmpty()) {
        ++dialoghiNonPrevisti;
        if (!dialoghiQualsiasi)
            ADD_FAILURE() << "Dialogo non previsto (nessun gestore preparato): " << dialogo.objectName().toStdString()
                          << " \"" << dialogo.windowTitle().toStdString() << "\"";
        return QDialog::Rejected;
    }
    // The handler leaves the queue before it runs, so a dialog opened from inside it gets the next
    // handler.
    auto gestore = dialoghi.takeFirst();
    return gestore(dialogo);
}

QString InterfacciaProva::SceltaFile(const RichiestaFile& richiesta)
{
    richiesteFile.append(richiesta);
    // An unprepared file choice counts as cancelled and, unlike a message or dialog, does not fail
    // the test.
    return sceltaFile.isEmpty() ? QString() : sceltaFile.takeFirst();
}

bool InterfacciaProva::ApreConShell(const QString& percorso)
{
    apertiConShell.append(percorso);
    return esitoShell;
}

InterfacciaProva& Prova()
{
    return *corrente;
}

void InstallaInterfacciaProva()
{
    auto nuova = std::make_unique<InterfacciaProva>();
    // The pointer is taken before the move, which hands ownership to ImpostaInterfaccia; corrente
    // only observes the object.
    corrente = nuova.get();
    ImpostaInterfaccia(std::move(nuova));
}
