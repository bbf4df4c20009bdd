#include "mainwindow/Adattatori.h"

#include "core/Impostazioni.h"
#include "core/Interfaccia.h"
#include "core/Percorsi.h"

namespace adattatore {

void MessaggioAiuto(QWidget* genitore, const QString& testo)
{
    MostraMessaggio(genitore, QMessageBox::Information, testo, QStringLiteral("H E L P"));
}

bool SceltaAmbitoDisponibile()
{
    return false;
}

int SceltaAmbito(QWidget*, const QString&)
{
    return -1;
}

QStringList ElencoRecenti()
{
    QStringList elenco;
    for (int n = 1; n <= 20; ++n) {
        const QString percorso = LeggeImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"),
                                                   QStringLiteral("RecentFile%1").arg(n));
        if (percorso.isEmpty())
            break;
        elenco.append(NormalizzaPercorso(percorso));
    }
    return elenco;
}

void AzzeraRecenti()
{
    CancellaImpostazione(QStringLiteral("Velmiran"), QStringLiteral("RecentFiles"));
}

bool SalvaCopia(QString* errore)
{
    if (errore)
        errore->clear();
    return false;
}

} // namespace adattatore
