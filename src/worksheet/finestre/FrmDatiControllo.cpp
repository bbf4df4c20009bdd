// The hand-over from the worksheet to the quantity check of progress statements, and the way
// back to the row chosen there.

#include "worksheet/finestre/FrmDati.h"

#include "accounting/finestre/frmControlloQuantita.h"
#include "core/StatoProgramma.h"

#include <QStringList>

void FrmDati::GriglieRiepilogo(int modo)
{
    // Only the quantity check is here; the summary window of the other kinds is not yet.
    if (modo != 1 || !motore_)
        return;
    Salvarigo(-1);
    ModoScambio = QString(Modo::Computo);
    MostraControlloQuantita(this, dati_.ArticoloAttivo, dati_.CapitoloAttivo, CollegamentiControlloQuantita());
    const QString risposta = ModoScambio;
    ModoScambio = QString(Modo::Computo);
    // "chapter/row" of this bill: the chapter opened and the row made current. The answer of
    // another open bill ("/slot/chapter/row") is not followed yet.
    const QStringList parti = risposta.split(QLatin1Char('/'));
    if (parti.size() != 2)
        return;
    bool capitoloLetto = false;
    bool rigoLetto = false;
    const int capitolo = parti.at(0).toInt(&capitoloLetto);
    const int rigo = parti.at(1).toInt(&rigoLetto);
    if (!capitoloLetto || !rigoLetto || capitolo < 1 || capitolo > dati_.righi.nSub())
        return;
    ApreCapitolo(capitolo);
    SelezionaRigoFoglio(rigo);
}
