// The hand-over from the worksheet to the quantity check of progress statements, and the way
// back to the row chosen there.

#include "worksheet/finestre/FrmDati.h"

#include "accounting/finestre/frmControlloQuantita.h"
#include "core/PostiComputo.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/finestre/FinestrePosti.h"

#include <QMap>
#include <QMdiArea>
#include <QStringList>

CollegamentiControlloQuantita CollegamentiControlloDelFoglio()
{
    CollegamentiControlloQuantita collegamenti;
    collegamenti.computiAperti = [] {
        QMap<int, QString> aperti;
        for (int s = 1; s <= NumeroPosti(); ++s)
            if (StatiComputo(s).Libero != -1)
                aperti.insert(s, DidascaliaComputo(s));
        return aperti;
    };
    collegamenti.gestioneRiferimenti = [](QWidget*) {
        if (Servizi().GestioneRiferimenti)
            Servizi().GestioneRiferimenti();
    };
    return collegamenti;
}

void FrmDati::GriglieRiepilogo(int modo)
{
    if (!motore_)
        return;
    if (modo != 1) {
        // The summary: a reference being chosen reads the answer itself, the documents' modes
        // leave the mode word as it was.
        const QString chiesto = ModoScambio;
        if (!MostraRiepilogoFoglio() || chiesto.startsWith(Modo::Rif) || chiesto == Modo::StampaPerCapitoli
            || chiesto == Modo::Articolo21)
            return;
        RispostaRiepilogo(ModoScambio);
        return;
    }
    Salvarigo(-1);
    ModoScambio = QString(Modo::Computo);
    MostraControlloQuantita(this, dati_.ArticoloAttivo, dati_.CapitoloAttivo, CollegamentiControlloDelFoglio());
    RispostaRiepilogo(ModoScambio);
}

void FrmDati::RispostaRiepilogo(QString risposta)
{
    ModoScambio = QString(Modo::Computo);
    // "chapter/row" of this bill, or "/slot/chapter/row" of another open bill: that bill's
    // window comes forward with the chapter opened and the row made current.
    QStringList parti = risposta.split(QLatin1Char('/'));
    FrmDati* bersaglio = this;
    if (parti.size() == 4 && parti.at(0).isEmpty()) {
        bersaglio = qobject_cast<FrmDati*>(WidgetDelPosto(parti.at(1).toInt()));
        parti = parti.mid(2);
    }
    if (!bersaglio || parti.size() != 2)
        return;
    bool capitoloLetto = false;
    bool rigoLetto = false;
    const int capitolo = parti.at(0).toInt(&capitoloLetto);
    const int rigo = parti.at(1).toInt(&rigoLetto);
    if (!capitoloLetto || !rigoLetto || capitolo < 1 || capitolo > bersaglio->dati_.righi.nSub())
        return;
    if (bersaglio != this && bersaglio->mdiArea())
        bersaglio->mdiArea()->setActiveSubWindow(bersaglio);
    bersaglio->ApreCapitolo(capitolo);
    bersaglio->SelezionaRigoFoglio(rigo);
}
