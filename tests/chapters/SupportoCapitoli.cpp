#include "SupportoCapitoli.h"

#include "chapters/TestataCapitolo.h"
#include "core/Numeri.h"
#include "core/Vocabolario.h"

namespace ProvaCapitoli {

QString Testata(const QString& breve, const QString& numeri, const QString& coda, bool nudo)
{
    const QStringList parti = breve.split(QLatin1Char('/'));
    QString titolo;
    if (parti.size() == 3)
        titolo = TitoloCapitolo(parti.at(0), parti.at(1), parti.at(2));
    else
        titolo = nudo ? breve : TitoloCapitolo(QString(), QString(), breve);
    return titolo + Segno::FineTitolo + numeri + coda;
}

TabellaCapitoli Tabella(const QStringList& testate, bool sal, const QList<double>& importi, int attivo)
{
    DatiTabellaCapitoli dati;
    dati.testate = testate;
    for (int k = 1; k <= testate.size(); ++k)
        dati.importi << (importi.isEmpty() ? 100.0 * k : importi.value(k - 1));
    dati.sal = sal;
    dati.capitoloAttivo = attivo;
    TabellaCapitoli t;
    t.Riempie(dati);
    t.Decodifica();
    return t;
}

QStringList Descrive(const TabellaCapitoli& t)
{
    using namespace ColCapitoli;
    QStringList righe;
    for (int r = 1; r < t.Chiusura(); ++r) {
        if (t.Nascosta(r))
            continue;
        const QString titolo = TrimSpazi(t.Cella(r, Titolo));
        const QString codice = t.Cella(r, Codice).isEmpty() ? QString() : QStringLiteral("=") + t.Cella(r, Codice);
        switch (t.Tipo(r)) {
        case TipoRigaCapitoli::Gruppo:
            righe << QStringLiteral("G") + t.Cella(r, Gruppo) + t.Cella(r, Marcatore) + QStringLiteral(":") + titolo
                    + codice;
            break;
        case TipoRigaCapitoli::Sottogruppo:
            righe << QStringLiteral("S") + t.Cella(r, Sottogruppo) + t.Cella(r, Marcatore) + QStringLiteral(":")
                    + titolo + codice;
            break;
        case TipoRigaCapitoli::Capitolo:
            righe << QStringLiteral("C") + t.Cella(r, Capitolo) + t.Cella(r, Marcatore) + QStringLiteral(":") + titolo
                    + QStringLiteral("(") + t.Cella(r, Sorgente) + QStringLiteral(")") + codice;
            break;
        default:
            righe << QStringLiteral("*:") + titolo + QStringLiteral("(") + t.Cella(r, Sorgente) + QStringLiteral(")");
        }
    }
    return righe;
}

DomandeCapitoli Risposte::Domande()
{
    DomandeCapitoli d;
    d.chiede = [this](const QString& testo) {
        chieste << testo;
        return si.isEmpty() ? false : si.takeFirst();
    };
    d.avvisa = [this](const QString& testo) { avvisi << testo; };
    return d;
}

} // namespace ProvaCapitoli
