/*
 * Completes a freshly imported bill, which it knows by its annotation. The steps run in a fixed
 * order on the engine: missing data, then recalculation, then removal of the empty rows. The
 * annotation and the change flags are those that StatiComputo holds for the engine's slot.
 */
#include "exchange/AvvisoImportazione.h"

#include "core/Cartelle.h"
#include "core/Percorsi.h"
#include "core/PostiComputo.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "worksheet/operazioni/ArticoliCorretti.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/OperazioniRighi.h"

#include <QFile>

bool ComputoDaCompletare(const QString& titoloComputo)
{
    return titoloComputo == Parola::AnnotazionePwe;
}

QString NoteImportazionePwe()
{
    // A readable file in the program folder wins over the built-in resource, which is decoded from
    // code page 1252. When neither can be read the result is empty and the caller adds no message.
    const QString relativo = QStringLiteral("Testi/NotePWE.txt");
    QString testo;
    const QString file = TrovaPercorso(UnisciPercorso(CartellaProgramma(), relativo));
    if (!file.isEmpty() && LeggeFileTesto(file, testo))
        return testo.trimmed();
    // The copy the program ships, when the program folder has lost its own.
    QFile spedito(QStringLiteral(":/dati/") + relativo);
    return spedito.open(QIODevice::ReadOnly) ? DaCp1252(spedito.readAll()).trimmed() : QString();
}

void AvvisoImportazionePwe(MotoreComputo& m, const OpzioniRecupero& opzioni, Messaggi& messaggi, int corrente,
                           int* cursore)
{
    const QString note = NoteImportazionePwe();
    if (!note.isEmpty())
        messaggi.append({TipoMessaggio::Informazione, note});
    RecuperaDatiMancanti(m, 0, 0, opzioni, messaggi);
    m.RicalcolaSub(0, false);
    // EliminaRighiVuoti needs a row variable to work on; without a cursor a local 1 stands in and
    // is dropped.
    int riga = cursore ? *cursore : 1;
    EliminaRighiVuoti(m, corrente, riga);
    if (cursore)
        *cursore = riga;
    const int slot = m.ctx.slot;
    StatoComputo& stato = StatiComputo(slot);
    // A statement loses the whole annotation. A bill loses one character, which is enough for
    // ComputoDaCompletare to fail next time, so a second call does not shorten it again.
    if (m.ctx.numeroSal > 0)
        stato.TitoloComputo.clear();
    else if (ComputoDaCompletare(stato.TitoloComputo))
        stato.TitoloComputo.chop(1);
    stato.Modificato = -1;
    stato.DaSalvareAuto = -1;
}
