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
    };
    return inAttesa.contains(nome);
}
