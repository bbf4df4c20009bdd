#include "documents/ListaArticolo21.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QHash>
#include <algorithm>

QList<RigaIncidenza> RigheIncidenza(MotoreComputo& motore)
{
    const TabellaVoci& voci = motore.voci;
    const int slot = motore.ctx.slot;
    double base = slot > 0 ? ImportiComputo(slot) : 0;
    if (motore.ctx.numeroSal > 0 && slot > 0)
        base += ImportiSalPrecedenti(slot, 0);
    const QString& valuta = motore.ctx.valuta;
    const int decimali = motore.ctx.decimaliImporti;
    QList<RigaIncidenza> righe;
    QHash<QString, int> posizione;
    QList<double> quantita;
    for (int i = 1; i < voci.Righe(); ++i) {
        const QString codice = CodiceVoceSal(voci.Riga(i));
        QString chiave = voci.Cella(i, ColTariffa) + Segno::Separatore1 + codice + Segno::Separatore1
            + voci.Cella(i, ColRiferimento);
        // Items without code are never one article.
        if (TrimSpazi(codice) == Parola::SenzaCodice)
            chiave += QString::number(i);
        auto trovata = posizione.constFind(chiave);
        if (trovata == posizione.cend()) {
            RigaIncidenza r;
            r.voce = i;
            r.numero = voci.Cella(i, ColNumero);
            const QString np = voci.Cella(i, ColNuovoPrezzo);
            r.np = np.startsWith(QLatin1String("Np")) ? np.mid(2, 3) : QString();
            r.articolo = voci.Cella(i, ColArticolo);
            r.unita = voci.Cella(i, ColUnita);
            r.prezzo = Formatta(ValNumero(voci.Cella(i, ColPrezzo)), QString(), valuta, decimali);
            trovata = posizione.insert(chiave, int(righe.size()));
            righe << r;
            quantita << 0;
        }
        RigaIncidenza& r = righe[*trovata];
        quantita[*trovata] += ValNumero(voci.Cella(i, ColQuantita));
        r.valoreImporto += ValNumero(voci.Cella(i, ColImporto));
    }
    for (int k = 0; k < righe.size(); ++k) {
        RigaIncidenza& r = righe[k];
        r.quantita = FormatN(quantita.at(k), motore.ctx.quantita.Formato());
        r.importo = Formatta(r.valoreImporto, QString(), valuta, decimali).rightJustified(16);
        if (base > 0) {
            r.quota = r.valoreImporto / base * 100;
            r.percentuale = FormatN(r.quota, QStringLiteral("0.000")).replace(QLatin1Char('.'), QLatin1Char(','));
            if (r.quota > 0)
                r.barra = QString(int(ArrotondaPari(r.quota * 10, 0)), QLatin1Char('|'));
        }
    }
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaIncidenza& a, const RigaIncidenza& b) { return a.quota > b.quota; });
    return righe;
}

QList<bool> VisibiliSettantacinque(const QList<double>& quote)
{
    QList<bool> visibili(quote.size(), true);
    double somma = 0;
    bool oltre = false;
    for (int i = 0; i < quote.size(); ++i) {
        visibili[i] = !oltre;
        somma += quote.at(i);
        if (somma > 75)
            oltre = true;
    }
    return visibili;
}

RighiSalUniti RighiArticolo21(const TabellaVoci& voci, const QList<RigaIncidenza>& righe)
{
    QList<RigaIncidenza> ordinate = righe;
    // By item number as a number: "10" after "9".
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaIncidenza& a, const RigaIncidenza& b) {
        return ValNumero(a.numero) < ValNumero(b.numero);
    });
    RighiSalUniti unite;
    for (const RigaIncidenza& r : ordinate) {
        if (r.voce <= 0 || r.voce >= voci.Righe())
            continue;
        VoceSalUnita v;
        v.celle = voci.Riga(r.voce);
        while (v.celle.size() < NumeroColonneVoci)
            v.celle << QString();
        v.celle[ColImporto] = CompattaLire(QString(r.importo));
        v.celle[ColQuantita] = r.quantita;
        v.chiave = TrimSpazi(r.numero);
        unite << v;
    }
    return unite;
}
