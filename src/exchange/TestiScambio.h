#pragma once
// The texts of the PWE and XPWE import.

#include <QString>

namespace TestiScambio {
inline const QString NonPWE = QStringLiteral("IL FILE SELEZIONATTO NON E' UN FORMATO \"PWE\".");
inline const QString NonXPWE = QStringLiteral("IL FILE SELEZIONATTO NON E' UN FORMATO \"XPWE\".");
inline const QString SelezionareFile = QStringLiteral("SELEZIONARE FILE \"PWE\".");

// Files that cannot be read (%1 the file).
inline const QString NonLeggibile = QStringLiteral("Impossibile leggere il file \"%1\":\n%2");
inline const QString NonXml = QStringLiteral("Il file \"%1\" non è un file XML valido: %2 (riga %3, colonna %4).");
inline const QString Troncato =
    QStringLiteral("Il file \"%1\" è incompleto: il testo finisce prima della chiusura dei suoi elementi (riga %2).");
inline const QString CodificaIgnota =
    QStringLiteral("Il file \"%1\" dichiara una codifica dei caratteri sconosciuta: \"%2\".");
inline const QString CodificaErrata =
    QStringLiteral("Il file \"%1\" contiene caratteri non scritti nella codifica che dichiara (%2), alla riga %3.");
inline const QString SoloListino = QStringLiteral(
    "Il file \"%1\" contiene soltanto un elenco prezzi, senza voci di computo: non c'è nessun computo da importare.");
inline const QString Contabilita = QStringLiteral(
    "Il file \"%1\" contiene la contabilità di un lavoro: si possono importare soltanto i computi metrici.");
inline const QString IdNonValido =
    QStringLiteral("Nel file \"%1\" l'elemento %2 ha un identificativo (ID) non valido: \"%3\".");
inline const QString ArticoloMancante = QStringLiteral(
    "Nel file \"%1\" la voce di computo n. %2 rimanda all'articolo di elenco prezzi %3, che il file non contiene.");
inline const QString CategoriaMancante = QStringLiteral(
    "Nel file \"%1\" la voce di computo n. %2 rimanda a una categoria (%3 = %4) che il file non contiene.");
inline const QString CapitoloNonValido = QStringLiteral(
    "Nel file \"%1\" la voce di computo n. %2 (codice \"%3\") ha un numero di capitolo non valido: \"%4\".");
inline const QString EspressioneErrata = QStringLiteral(
    "Nel file \"%1\" la misura \"%2\" della voce di computo n. %3 (codice \"%4\") contiene un valore che non si "
    "può calcolare: \"%5\".");
inline const QString NessunaVoce =
    QStringLiteral("Il file \"%1\" non contiene voci di computo: non c'è nessun computo da importare.");
} // namespace TestiScambio
