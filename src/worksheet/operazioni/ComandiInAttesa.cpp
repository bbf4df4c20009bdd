#include "worksheet/operazioni/ComandiInAttesa.h"

#include <QSet>

bool ComandoInAttesa(const QString& nome)
{
    static const QSet<QString> inAttesa = {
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
