/*
 * Runs a slot's save under the wait cursor and shows the note on cleaned characters whenever there
 * is one, even after a failed save.
 */
#include "core/finestre/SalvataggioComandi.h"

#include "core/PostiComputo.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/Interfaccia.h"

bool SalvaComputoDelPosto(int slot, const QString& percorso, QWidget* genitore, QString* errore)
{
    ComputoDelPosto* computo = ComputoNelPosto(slot);
    if (!computo) {
        if (errore)
            *errore = QStringLiteral("Nessun computo aperto.");
        return false;
    }
    QString ripulito;
    CursoreAttesa attesa;
    const bool salvato = computo->Salva(percorso, errore, &ripulito);
    // Ended here so the note does not appear under the wait cursor.
    attesa.Fine();
    if (!ripulito.isEmpty())
        Avvisa(genitore, ripulito);
    return salvato;
}
