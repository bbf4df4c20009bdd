#pragma once
// The archive of the lump-sum works ("Corpi d'Opera") that a progress statement accounts: one
// article per lump-sum part of its bill of reference, built from that bill's "©" chapters and
// saved beside it under its name followed by "_CdO".

#include "core/Messaggi.h"

#include <QString>

namespace MessaggiCorpi {
inline const QString RiferimentoMancante =
    QStringLiteral("Il computo di riferimento che contiene i Corpi d'Opera da contabilizzare non esiste.\r\n"
                   "Sicuramente è stato eliminato non secondo le procedure del programma.");
inline const QString RiferimentoVecchio = QStringLiteral(
    "Il computo di riferimento che contiene i Corpi d'Opera da contabilizzare non è stato ancora salvato con la "
    "nuova versione del Programma.\r\n"
    "Per convertirlo, occorre Aprirlo in Modalità Attiva e SALVARLO.\r\n"
    "Solo dopo questa operazione sarà possibile utilizzarlo ai fini contabili.");
// %1: the name of the bill of reference.
inline const QString CorpiVuoti = QStringLiteral(
    "Attenzione !!  Il computo di riferimento \"%1\" contiene dei capitoli designati come Corpi d'Opera "
    "\"VUOTI\", cioè \"Senza Articoli\".\r\n"
    "Per procedere è necessario aprire il computo di riferimento e scrivere correttamente i Corpi d'Opera da "
    "contabilizzare.");
inline const QString NessunCorpo =
    QStringLiteral("Il Computo assegnato per la contabilità dei Lavori a Corpo non contiene Corpi d'Opera.");
} // namespace MessaggiCorpi

// The archive's rich text from the bill of reference at percorsoRiferimento; "" when nothing
// was built (no bill of reference, a missing or old-format one, a lump-sum chapter without
// articles: messaggi says why; no "©" chapter: nothing to say here, the caller tells
// NessunCorpo). valuta and decimaliImporti: the work's currency and amount decimals.
QString CreaArchivioCorpi(const QString& percorsoRiferimento, const QString& valuta, int decimaliImporti,
                          Messaggi& messaggi);

// The archive's path: the bill of reference followed by "_CdO" (an existing file matched
// without regard to case).
QString PercorsoArchivioCorpi(const QString& percorsoRiferimento);

// Saves the archive text atomically; false, with the reason in messaggi, when it failed (the
// file is then as it was).
bool SalvaArchivioCorpi(const QString& percorsoRiferimento, const QString& testo, Messaggi& messaggi);
