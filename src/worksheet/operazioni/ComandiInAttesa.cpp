/*
 * Looks a command name up in a fixed set, currently empty, so the answer is false for any name.
 */
#include "worksheet/operazioni/ComandiInAttesa.h"

#include <QSet>

bool ComandoInAttesa(const QString& nome)
{
    static const QSet<QString> inAttesa = {};
    return inAttesa.contains(nome);
}
