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
        // Editing rows: references.
        QStringLiteral("mnuSQuantita"),
        QStringLiteral("mnuNuovoRif"),
        // Articles and the price window.
        QStringLiteral("mnuInserimentoArticolo"),
        QStringLiteral("mnuSenzaCodice"),
        // Notes and dates of articles (the summary window).
        QStringLiteral("mnuNote"),
        QStringLiteral("mnuDate"),
    };
    return inAttesa.contains(nome);
}
