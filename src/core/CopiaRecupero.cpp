/*
 * Writes a periodic recovery copy of the open bill and a note saying when it was made and of which
 * file. TickCopiaRecupero checks the shared program state, counts minutes and calls SalvaCopia,
 * which saves through the bill in SlotCorrente and then writes the note. CopiaRecuperoInCorso
 * blocks a second copy while one runs, and UltimoErroreCopiaRecupero remembers the failure last
 * reported.
 */
#include "core/CopiaRecupero.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"

#include <QLocale>

QString PercorsoCopiaRecupero()
{
    return UnisciPercorso(CartellaTemp(), QStringLiteral("Backup"));
}

QString PercorsoNotaRecupero()
{
    return UnisciPercorso(CartellaTemp(), QStringLiteral("NomeFile"));
}

QStringList RigheNotaRecupero(const QString& percorso, const QDateTime& quando)
{
    return {quando.toString(QStringLiteral("dd/MM/yyyy")), quando.toString(QStringLiteral("HH:mm:ss")), percorso};
}

namespace {

bool Fallita(const QString& messaggio, QString* errore)
{
    if (errore)
        *errore = QStringLiteral("Non è stato possibile scrivere la copia di recupero del computo.\n") + messaggio;
    return false;
}

} // namespace

bool SalvaCopia(QString* errore)
{
    ComputoDelPosto* computo = ComputoNelPosto(SlotCorrente);
    if (!computo)
        return Fallita(QStringLiteral("Nessun computo aperto."), errore);
    QString motivo;
    bool salvato = false;
    {
        // The current path goes back to the bill's own on every way out.
        ConservaValore<QString> ripristina(PercorsoCorrente);
        PercorsoCorrente = PercorsoCopiaRecupero();
        salvato = computo->Salva(PercorsoCorrente, &motivo);
    }
    if (!salvato)
        return Fallita(motivo, errore);
    // The scope above has ended, so PercorsoCorrente is the bill's own path again and the note
    // records that, not the copy's.
    if (!ScriveRigheFile(PercorsoNotaRecupero(), RigheNotaRecupero(PercorsoCorrente, QDateTime::currentDateTime()),
                         &motivo))
        return Fallita(motivo, errore);
    return true;
}

bool TickCopiaRecupero(int chiamata, int& contatore, Messaggi& messaggi)
{
    if (CopiaRecuperoInCorso || MinutiAutosalvataggio <= 0 || SlotCorrente <= 0)
        return false;
    if (DidascaliaComputo(1).compare(PercorsoCorrente, Qt::CaseInsensitive) != 0 || ComputoInSolaLettura())
        return false;
    // -1 marks changes not yet copied. Without them the counter stands still.
    if (StatiComputo(SlotCorrente).DaSalvareAuto != -1)
        return false;
    // With 5 minutes set, a counter of 4 becomes 5, the copy is made and counting restarts from 0;
    // a call with -1 jumps straight to 5.
    contatore = chiamata == -1 ? MinutiAutosalvataggio : contatore + 1;
    // A count past the minutes (lowered in the settings meanwhile) copies too.
    if (contatore < MinutiAutosalvataggio)
        return false;
    contatore = 0;
    CopiaRecuperoInCorso = true;
    QString errore;
    const bool fatta = SalvaCopia(&errore);
    CopiaRecuperoInCorso = false;
    if (!fatta) {
        // Tried again at the next tick; the same failure is told once.
        contatore = MinutiAutosalvataggio - 1;
        if (errore != UltimoErroreCopiaRecupero) {
            UltimoErroreCopiaRecupero = errore;
            messaggi.append({TipoMessaggio::Errore, errore});
        }
        return false;
    }
    // Forgetting the last error after a success lets the same failure be reported again later.
    UltimoErroreCopiaRecupero.clear();
    StatiComputo(SlotCorrente).DaSalvareAuto = 0;
    return true;
}
