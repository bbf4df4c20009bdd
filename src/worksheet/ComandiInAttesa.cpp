#include "worksheet/ComandiInAttesa.h"

#include <QSet>

bool ComandoInAttesa(const QString& nome)
{
    static const QSet<QString> inAttesa = {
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
        QStringLiteral("mnuSSposta"),
        QStringLiteral("mnuCambiaArticoli"),
        QStringLiteral("mnuRic(2)"),
        // Notes and dates of articles (the summary window).
        QStringLiteral("mnuNote"),
        QStringLiteral("mnuDate"),
    };
    return inAttesa.contains(nome);
}
