#include "worksheet/operazioni/ComandiInAttesa.h"

#include <QSet>

bool ComandoInAttesa(const QString& nome)
{
    static const QSet<QString> inAttesa = {
        // Notes and dates of articles (the summary window).
        QStringLiteral("mnuNote"),
        QStringLiteral("mnuDate"),
    };
    return inAttesa.contains(nome);
}
