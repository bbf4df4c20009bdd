/*
 * Loads an item without price-list code into the values its editor shows, and writes the editor's
 * answer back into the item table and the chapter grid. The write first parses the header line,
 * locates the item's rows and checks for a refusal, so its early returns come before any cell is
 * set. Then it sets the item's cells, adapts the row after the code row when the item becomes or
 * stops being a lump sum, and lastly refreshes the indexes and amounts that depend on them.
 */
#include "worksheet/operazioni/ArticoloSenzaCodice.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"
#include "prices/ricerca/TestiPrezzo.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/motore/MotoreComputo.h"
#include "worksheet/operazioni/OperazioniRighi.h"

namespace {

const QString ACorpoSenzaCodice = QStringLiteral("Acorpo");

// Zero gives an empty cell and 5 gives "5.00".
QString PercentualeSenzaCodice(double valore)
{
    return valore == 0 ? QString() : QString::number(valore, 'f', 2);
}

} // namespace

DatiSenzaCodice LeggeArticoloSenzaCodice(const MotoreComputo& m, int voce)
{
    DatiSenzaCodice d;
    if (voce < 1 || voce >= m.voci.Righe())
        return d;
    d.prezzo = ValNumero(TrimSpazi(m.voci.Cella(voce, ColPrezzoTariffa)).remove(QLatin1Char('*')));
    // Two characters of code 4 stand for a line break inside the cell; the write makes the
    // opposite replacement.
    d.testo = m.voci.Cella(voce, ColTesto).replace(QString(2, QChar(4)), QStringLiteral("\r\n"));
    d.unita = m.voci.Cella(voce, ColUnita);
    d.manodopera = ValNumero(m.voci.Cella(voce, ColManodopera));
    d.sicurezza = ValNumero(m.voci.Cella(voce, ColSicurezza));
    return d;
}

EsitoSenzaCodice ScriveArticoloSenzaCodice(MotoreComputo& m, int voce, const QString& testata, const QString& testo,
                                           double manodopera, double sicurezza)
{
    EsitoSenzaCodice esito;
    if (voce < 1 || voce >= m.voci.Righe())
        return esito;
    QString unita;
    QString prezzo;
    SeparaCodice(testata, unita, prezzo);
    unita = TrimSpazi(unita);
    // A header line without a unit changes nothing and gives no refusal message, so the caller
    // sees the same result as for an unchanged item.
    if (unita.isEmpty())
        return esito;
    const int k = ValIntero(m.voci.Cella(voce, ColCapitolo));
    GrigliaCapitolo* g = GrigliaDelCapitolo(m.foglio, k);
    const int ic = m.RigoCodiceVoce(voce);
    if (!g || ic < 1 || ic >= g->size())
        return esito;
    // The item's rows run from ic to fine excluded: fine is the next code row, or the size of the
    // grid.
    int fine = ic + 1;
    while (fine < g->size() && TipoRigoDi(g->at(fine)) != TipoRigo::Codice)
        ++fine;
    const QString unitaPrima = m.voci.Cella(voce, ColUnita);
    const bool aCorpo = unita == ACorpoSenzaCodice;
    const bool eraACorpo = unitaPrima == ACorpoSenzaCodice;
    // Checked only on the change to a lump sum: an item that already is one has its quantity in
    // cell 7 and would otherwise be refused at each edit.
    if (aCorpo && !eraACorpo) {
        for (int r = ic + 1; r < fine; ++r) {
            if (!TrimSpazi(LeggeCella(g->at(r), 7)).isEmpty()) {
                esito.rifiuto = MessaggiSenzaCodice::ACorpoConDati;
                return esito;
            }
        }
    }
    QString testoVoce = testo;
    testoVoce.replace(QStringLiteral("\r\n"), QString(2, QChar(4)));
    // Compared as text with the same cells after the write, so "5" turned into "5.00" counts as a
    // change.
    const QString prima = m.voci.Cella(voce, ColUnita) + m.voci.Cella(voce, ColManodopera)
        + m.voci.Cella(voce, ColSicurezza) + m.voci.Cella(voce, ColTesto) + m.voci.Cella(voce, ColPrezzoTariffa);
    m.voci.ImpostaCella(voce, ColUnita, unita);
    m.voci.ImpostaCella(voce, ColManodopera, PercentualeSenzaCodice(manodopera));
    m.voci.ImpostaCella(voce, ColSicurezza, PercentualeSenzaCodice(sicurezza));
    m.voci.ImpostaCella(voce, ColTesto, testoVoce);
    m.voci.ImpostaCella(voce, ColPrezzoTariffa, TrimSpazi(prezzo));
    m.voci.ImpostaCella(voce, ColChiave, QString(10, QLatin1Char('z')) + QChar(2));
    const QString dopo = m.voci.Cella(voce, ColUnita) + m.voci.Cella(voce, ColManodopera)
        + m.voci.Cella(voce, ColSicurezza) + m.voci.Cella(voce, ColTesto) + m.voci.Cella(voce, ColPrezzoTariffa);
    if (aCorpo && !eraACorpo) {
        // The row after the code row becomes the price row of the lump sum, quantity 1.
        const QString uno = FormatN(1, FormatoQuantita.isEmpty() ? QStringLiteral("0.00") : FormatoQuantita);
        RigoFoglio r = RigoFoglio::DaCelle(DidascaliaPrezzo(), QStringView(&Segno::Foglio, 1));
        r.ImpostaCella(5, ACorpoSenzaCodice);
        r.ImpostaCella(7, uno);
        // An empty measurement or comment row right after the code row is taken over; otherwise
        // the price row is inserted and the rows below move down by one.
        if (ic + 1 < fine && TipoRigoDi(g->at(ic + 1)) == TipoRigo::MisuraOCommento
            && TrimSpazi(g->at(ic + 1).Testo(0)).isEmpty())
            (*g)[ic + 1] = r;
        else
            g->insert(ic + 1, r);
        m.voci.ImpostaCella(voce, ColQuantita, uno);
    } else if (eraACorpo && !aCorpo && ic + 1 < g->size()) {
        (*g)[ic + 1].ImpostaCella(0, QString());
        (*g)[ic + 1].ImpostaCella(5, unita);
    } else if (unita != unitaPrima) {
        m.AggiornaUnitaArticolo(voce);
    }
    // The rows' indexes, the adopted price, the amount, the references and the running amounts.
    RiallineaIndici(m, k);
    // This comes after the realignment because an inserted row may have moved those below it.
    m.ConfermaVoce(voce);
    int primo = 0;
    m.AggiornaRiferimenti(k, primo);
    m.AggiornaProgressivi(0, k);
    esito.cambiato = prima != dopo;
    return esito;
}
