#pragma once
// What the exchange readers' targets share: the lists read from a file made the rows of a new
// bill as the import makes them, and that bill's bytes read back by the bill reader as sound
// (an import that writes a bill the program then calls damaged has lost the user's work).

#include "Fuzz.h"
#include "core/TestoFile.h"
#include "exchange/FormatoPWE.h"
#include "exchange/Importazione.h"
#include "exchange/ImportaVoce.h"
#include "exchange/ScriveComputoImportato.h"
#include "worksheet/file/FileComputo.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

// The input as a file of this process under the temporary folder (the readers the program calls
// take a path).
inline QString FileFuzz(const uint8_t* dati, size_t dimensione, const QString& estensione)
{
    return ScriveFileFuzz(QStringLiteral("fuzz_scambio_%1.") + estensione, QByteArrayView(dati, qsizetype(dimensione)));
}

// The import measures texts with the program's fonts: a Gui application for the whole run,
// drawn nowhere.
inline void ApplicazioneFuzz()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* applicazione = new QGuiApplication(argc, argv);
    (void)applicazione;
}

inline void ImportaFuzz(ListePWE& liste)
{
    ApplicazioneFuzz();
    OpzioniVoci opzioni;
    opzioni.decimaliQuantita = liste.decimaliQuantita;
    opzioni.nomeFile = QStringLiteral("prova.pwe");
    ImportazioneVoci importazione(opzioni, LeggeDatiGeneraliPWE(liste.generali), LeggeVociListino(liste.listino));
    QString errore;
    if (!importazione.ImportaVoci(liste.misure, errore)) {
        FissoFuzz(!errore.isEmpty(), QStringLiteral("importazione rifiutata senza messaggio"), QString());
        return;
    }
    ComputoImportato computo;
    const QString percorso = QStringLiteral("/nessuna/cartella/Progetto01");
    if (!ComponeComputoImportato(importazione, liste.decimaliQuantita, percorso, computo, &errore))
        return;
    ContestoComputo contesto = ContestoDaPercorso(percorso);
    contesto.oggi = QDate(2026, 1, 2);
    OpzioniLettura lettura;
    lettura.inParallelo = false;
    const ComputoLetto letto = LeggeComputo(DivideRighe(DaCp1252(computo.computo)), contesto, lettura);
    FissoFuzz(!letto.danneggiato, DaCp1252(computo.computo), letto.errori.join(QLatin1Char('\n')));
}

// An exchange file of this extension read as the import reads it: a refusal always has its
// message; what is read is imported as above.
inline int LeggeEImportaFuzz(const uint8_t* dati, size_t dimensione, const QString& estensione)
{
    ListePWE liste;
    QString messaggio;
    const EsitoLetturaImporta esito = LeggeFileImporta(FileFuzz(dati, dimensione, estensione), false, liste, messaggio);
    if (esito != EsitoLetturaImporta::Letto) {
        FissoFuzz(!messaggio.isEmpty(), QStringLiteral("file rifiutato senza messaggio"), QString());
        return 0;
    }
    ImportaFuzz(liste);
    return 0;
}
