/*
 * Finds entries by prefix, inserts into a list kept sorted, and holds two lists that live as long
 * as the program.
 */
#include "core/Liste.h"

#include <algorithm>

int TrovaVoceLista(const QStringList& voci, const QString& testo)
{
    for (int i = 0; i < voci.size(); ++i) {
        if (voci[i].startsWith(testo, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int ListaOrdinata::Aggiunge(const QString& testo)
{
    // Taking the place after equal texts keeps their arrival order: "beta" added to "alfa",
    // "Beta", "gamma" gets index 2.
    const auto dopo = std::upper_bound(voci_.begin(), voci_.end(), testo, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const int indice = int(dopo - voci_.begin());
    voci_.insert(indice, testo);
    return indice;
}

void ListaOrdinata::Rimuove(int indice)
{
    if (indice >= 0 && indice < voci_.size())
        voci_.removeAt(indice);
}

ListaOrdinata& ListaOrdinamento()
{
    static ListaOrdinata lista;
    return lista;
}

QStringList& ListaMovimenti()
{
    static QStringList lista;
    return lista;
}
