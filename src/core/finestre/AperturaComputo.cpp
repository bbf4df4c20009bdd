/*
 * Puts the questions and notices around opening a bill to the user: the mode to open it in, the
 * refusal of an operation while bills sit in the further places, and a long note on stored
 * articles. The answers travel back as a return value or through the text passed by reference, so
 * the caller has to test them before going on.
 */
#include "core/finestre/AperturaComputo.h"

#include "core/PostiComputo.h"
#include "core/finestre/Interfaccia.h"
#include "core/finestre/frmSoloHelp.h"

int DomandaModoApertura(const QString& testo)
{
    frmSoloHelp domanda;
    domanda.ImpostaScelta(QStringLiteral("APRE IL COMPUTO CHIAMATO"), QStringLiteral("... come   A T T I V O"),
                          QStringLiteral("... in Solo Lettura"));
    // The two captions are set before this call because its result already tells how the box was
    // closed. Cancelling is tested first, so an option marked before cancelling has no effect.
    if (domanda.ImpostaHelp(testo, frmSoloHelp::OkAnnulla) == frmSoloHelp::Annullato)
        return -1;
    // Option 1 is the second caption, read-only; any other value falls back to 0, the editable
    // bill.
    return domanda.Scelta() == 1 ? 1 : 0;
}

void ControllaSoloLettura(QString& testo)
{
    // Place 1 is left out, so a bill there never causes a refusal. A Libero other than -1 counts
    // as occupied, and the first such place ends the search, so the user sees one message at most.
    for (int s = 2; s <= NumeroPosti(); ++s) {
        if (StatiComputo(s).Libero != -1) {
            Avvisa(nullptr,
                   testo == QLatin1String("/")
                       ? QStringLiteral("Per eseguire l'operazione di trascinamento del Testo dell'Articolo "
                                        "Corrente, occorre scaricare i Computi in SolaLettura.")
                       : QStringLiteral("Per spostare il Testo dell'Articolo Corrente dalla posizione attuale, "
                                        "occorre scaricare i Computi in SolaLettura."));
            // Cleared only after the comparison with "/" has chosen the message. The empty text is
            // the only sign of refusal, so callers must pass a non-empty one.
            testo.clear();
            return;
        }
    }
}

QString TestoNoteApertura(const QString& extra)
{
    QString testo;
    // Without extra the note starts straight at its heading, with no blank lines above it.
    if (!extra.isEmpty())
        testo = extra + QStringLiteral("\n\n");
    testo += QStringLiteral("NOTE sull'APERTURA dei COMPUTI\n") + QString(74, QLatin1Char('-')) + QLatin1Char('\n');
    testo += QStringLiteral(
        "Quando si inseriscono Articoli, questi vengono prelevati dalla loro tariffa di appartenenza e, "
        "successivamente, salvati nel File-Computo creato dal Programma. Ciò consente di velocizzare notevolmente le "
        "operazioni di apertura di un computo (specialmente se è di notevoli dimensioni) in quanto, alle successive "
        "chiamate, gli articoli vengono prelevati non più dagli archivi, ma direttamente dal file..\n"
        "Queste precisazioni diventano importanti nel momento in cui, per qualsiasi motivo, si vanno a modificare i "
        "dati degli articoli nelle tariffe (siano esse ufficiali che utenti), e nei casi in cui le modifiche "
        "riguardano articoli già inseriti in qualsiasi computo presente in archivio o importato.\n"
        "Poichè, per ovvi motivi, non è possibile aggiornare automaticamente tutti i computi interessati, per farlo "
        "occorre richiamare gli articoli dalla Tariffa di appartenenza.\n"
        "Ciò è possibile:\n"
        "1) dalla Finestra di dialogo \"Apre Computi - Crea Computi/Lavori - Progetto di Riferimento\";\n"
        "2) dalla Finestra di dialogo \"Lista Recenti\";\n"
        "3) Direttamente dal \"Foglio di Lavoro\", lanciando la procedura \"Rilegge gli Articoli da Tariffe\" dal "
        "menù \"Strumenti\" del Foglio di Lavoro, e SALVARE.");
    return testo;
}

void MostraNoteApertura(const QString& extra)
{
    ImpostaHelp(TestoNoteApertura(extra), frmSoloHelp::SoloOk);
}
