#include "worksheet/ComandiInAttesa.h"

#include <QSet>

bool ComandoInAttesa(const QString& nome)
{
    static const QSet<QString> inAttesa = {
        // Blocks of rows: copy, cut, delete, paste, select all, recovery of deleted rows.
        QStringLiteral("mnuMCopia"),
        QStringLiteral("mnuMTaglia(0)"),
        QStringLiteral("mnuMTaglia(1)"),
        QStringLiteral("mnuMIncolla"),
        QStringLiteral("mnuMTutto"),
        QStringLiteral("mnuSRecupera"),
        // Editing rows: comments, symbols, copy from above, references, averages, bar weights,
        // partial sums, empty rows, numeric data.
        QStringLiteral("mnuCommento"),
        QStringLiteral("mnuSimboli"),
        QStringLiteral("mnuSCopia"),
        QStringLiteral("mnuSQuantita"),
        QStringLiteral("mnuNuovoRif"),
        QStringLiteral("mnuSMedie"),
        QStringLiteral("mnuConverteBl"),
        QStringLiteral("mnuSPesi"),
        QStringLiteral("mnuMTondini"),
        QStringLiteral("mnuSPsomme"),
        QStringLiteral("mnuEliminaVuoti"),
        QStringLiteral("mnuEliminaDati"),
        // Find.
        QStringLiteral("mnuMTrova"),
        // Articles and the price window.
        QStringLiteral("mnuInserimentoArticolo"),
        QStringLiteral("mnuSenzaCodice"),
        // Notes and dates of articles (the summary window).
        QStringLiteral("mnuNote"),
        QStringLiteral("mnuDate"),
    };
    return inAttesa.contains(nome);
}
