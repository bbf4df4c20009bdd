/*
 * Opens another bill far enough to list its priced items in a new table, leaving its measurement
 * rows unread. The path is resolved first, then the text is checked unless the caller opts out,
 * then the table is made and filled from the prices companion. Refusals before the table exists
 * only queue a message; a companion that cannot be read also has to undo the table and the
 * caller's references to it.
 */
#include "worksheet/file/ComputoEsterno.h"

#include "core/Percorsi.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/UnitaComputo.h"
#include "core/Vocabolario.h"
#include "worksheet/file/FilePrezziComputo.h"

bool CaricaComputoEsterno(const QString& percorso, QString& messaggio, QString& avviso, Messaggi& mostrare,
                          TabellaVoci** griglia, int* indice, bool azzeraPrezzo, bool senzaControlli)
{
    RiprendeCartellaComputo(percorso);
    const QString file = TrovaPercorso(percorso);
    if (file.isEmpty()) {
        mostrare.append({TipoMessaggio::Informazione, messaggio});
        messaggio.clear();
        return false;
    }
    if (!senzaControlli) {
        QString testo;
        LeggeFileTesto(file, testo);
        // This test comes first so that a file of some other sort is reported as no bill, not as a
        // bill of an old format.
        if (!testo.contains(Segno::FineTitolo)) {
            mostrare.append({TipoMessaggio::Informazione, QStringLiteral("Il file selezionato non è un computo")});
            messaggio.clear();
            return false;
        }
        if (!testo.contains(QString(3, Segno::Titolo))) {
            mostrare.append({TipoMessaggio::Informazione, avviso});
            avviso.clear();
            return false;
        }
    }

    // The new table takes the width of the current one, when there is one, and the rows read below
    // are fitted to it.
    const TabellaVoci* corrente = TabellaVociIndice(SlotCorrente);
    const int k = CreaTabellaVoci(corrente ? corrente->Colonne() : NumeroColonneVoci);
    TabellaVoci& tabella = *TabellaVociIndice(k);
    if (griglia)
        *griglia = &tabella;
    if (indice)
        *indice = k;

    const QString prezzi = TrovaPercorso(file + QStringLiteral("_Prz"));
    if (prezzi.isEmpty())
        return true;
    QList<RigaFilePrezzi> righe;
    QString errore;
    if (!LeggeFilePrezzi(prezzi, righe, &errore)) {
        mostrare.append({TipoMessaggio::Errore, errore});
        // The table is already in the caller's hands here, so griglia and indice are reset along
        // with its removal; otherwise they would point at a table that is gone.
        RimuoveTabellaVoci(k);
        if (griglia)
            *griglia = nullptr;
        if (indice)
            *indice = 0;
        messaggio.clear();
        return false;
    }
    const int colonne = tabella.Colonne();
    const int chiave = colonne - 1;
    for (const RigaFilePrezzi& riga : righe) {
        // The inspected bill's extra amount and its chapters stay out: the current bill's
        // own extra amount is left alone.
        if (riga.tipo != TipoRigaPrezzi::Voce)
            continue;
        // Cutting and then padding gives exactly colonne cells, so the key in the last column can
        // be read even from a short record.
        QStringList celle = riga.celle.mid(0, colonne);
        celle.resize(colonne);
        const int n = tabella.Righe();
        if (!celle.at(chiave).isEmpty()) {
            celle[chiave] = ChiaveVoceRicostruita(celle.at(chiave), celle.at(ColTariffa), celle.at(ColArticolo));
        } else {
            // A repeated key: the texts and the key come from the item before. The first item
            // has none before it (the header row is no item).
            if (n > 1)
                CompletaVoceRipetuta(celle, tabella.Riga(n - 1), colonne);
            // Done after the completion, so nothing filled in there can bring the price back. It
            // also applies to a first item without a key.
            if (azzeraPrezzo)
                celle[ColPrezzo].clear();
        }
        tabella.AggiungeRiga(celle);
    }
    messaggio = QStringLiteral("/");
    return true;
}
