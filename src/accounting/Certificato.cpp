#include "accounting/Certificato.h"

#include "core/Importi.h"
#include "core/Numeri.h"

#include <cmath>

namespace {

int Decimali(const QString& valuta, int decimali)
{
    return DecimaliModello(fMoneta(ValutaInUso(valuta, valuta), decimali));
}

} // namespace

// With an advance of 10000 and 20 percent, statement 3 recovers 6000; statement 6 would reach
// 12000 and is held at 10000.
double CalcolaRecuperoAnticipazione(double anticipazione, double percentuale, int sal)
{
    if (sal <= 0 || anticipazione <= 0)
        return 0;
    const double recupero = sal * anticipazione * ArrotondaPari(percentuale) / 100.0;
    return std::min(recupero, anticipazione);
}

// With two decimals, 1234.56 becomes 1234.50, 1234.00 or 1230.00 under options 1, 2 and 3. The
// amount is first rounded normally, then cut.
double ArrotondaCertificato(double importo, int opzione, const QString& valuta, int decimali)
{
    const int d = Decimali(valuta, decimali);
    const double arrotondato = ArrotondaImporto(importo, valuta, valuta, decimali);
    if (opzione < 1 || opzione > 3 || arrotondato == 0)
        return arrotondato;
    const double scala = std::pow(10.0, d);
    // Whole units are needed before fmod: a product a hair below 123456 would otherwise leave the
    // wrong remainder.
    const double intero = std::round(arrotondato * scala);
    // With no decimals, options 1 and 2 cut to a unit of 1 and change nothing; option 3 cuts to
    // tens.
    const double unita = opzione == 1 ? (d >= 1 ? 10.0 : 1.0) : std::pow(10.0, opzione == 2 ? d : d + 1);
    // fmod keeps the sign of its first operand, so -1234.56 is cut to -1234.50 and not to
    // -1234.60.
    return (intero - std::fmod(intero, unita)) / scala;
}

IngressiCertificato IngressiDelSal(const DatiGeneraliLavoro& dati, int sal, const TotaliCertificato& totali,
                                   const ElencoSal& elenco, const QString& dataSal)
{
    IngressiCertificato i;
    i.sal = sal;
    i.gara = dati.Gara;
    double percentuale = 0;
    QString testo;
    LeggeRibassoContratto(dati, percentuale, testo);
    i.percentuale = percentuale;
    i.totali = totali;
    i.dati = dati.certificato;
    i.elenco = elenco;
    i.dataSal = dataSal;
    i.valuta = dati.Valuta;
    i.decimali = dati.DecimaliImporti;
    return i;
}

// The four safety and labour amounts must already be in r. Excluding safety drops the earlier and
// current amounts but still leaves the extra one in the total.
void CalcolaTotaliSicurezzaMdo(RisultatoCertificato& r, const DatiCertificato& d, double extra)
{
    r.totaleSicurezza = (d.EscludeSicurezza ? 0.0 : r.sicurezzaPrecedenti + r.sicurezzaSal) + extra;
    r.totaleManodopera = r.manodoperaPrecedente + r.manodoperaSal;
}

RisultatoCertificato CalcolaCertificato(const IngressiCertificato& e)
{
    RisultatoCertificato r;
    auto tondo = [&](double v) { return ArrotondaImporto(v, e.valuta, e.valuta, e.decimali); };
    const DatiCertificato& d = e.dati;
    const bool offerta = e.gara == TipoGara::OffertaPrezziUnitari;
    const bool sal = e.sal > 0;

    if (sal) {
        // The statements before this one must all be there and readable, and this one's line too.
        if (!e.elenco.messaggi.isEmpty()) {
            r.errore = e.elenco.messaggi.join(QLatin1Char('\n'));
            return r;
        }
        // The message names the first absent statement: with two lines listed and sal 4, that is
        // number 3.
        if (e.elenco.righe.size() < e.sal) {
            r.errore = MessaggioSalMancante(int(e.elenco.righe.size()) + 1);
            return r;
        }
        // Stops before the statement's own line, since its certified amount is what is being
        // computed.
        for (int n = 1; n < e.sal; ++n)
            r.acconti += CertificatoDelRigo(e.elenco.righe.at(n - 1));
        r.acconti = tondo(r.acconti);
        const TotaliCertificato& t = e.totali;
        // The net total of a unit-price offer contains safety and labour; they are taken out here
        // because the offer branch below adds them back.
        r.lavori = tondo(offerta ? t.netto - t.sicurezza - t.manodopera : t.lavori);
        r.sicurezzaPrecedenti = tondo(t.sicurezzaPrecedenti);
        // The totals run to date, so the statement's own share is what remains after the earlier
        // statements.
        r.sicurezzaSal = tondo(t.sicurezza - r.sicurezzaPrecedenti);
        r.manodoperaPrecedente = tondo(t.manodoperaPrecedenti);
        r.manodoperaSal = tondo(t.manodopera - r.manodoperaPrecedente);
        r.percentuale = e.percentuale;
    } else {
        r.lavori = tondo(d.Importi[Certificato::Lavori]);
        r.sicurezzaPrecedenti = tondo(d.Importi[Certificato::SicurezzaPrecedenti]);
        r.sicurezzaSal = tondo(d.Importi[Certificato::SicurezzaSal]);
        r.acconti = tondo(d.Importi[Certificato::Acconti]);
        r.manodoperaPrecedente = tondo(d.ManodoperaPrecedente);
        r.manodoperaSal = tondo(d.ManodoperaSal);
        r.percentuale = d.RibassoLibero;
    }
    if (offerta)
        r.percentuale = 0;
    // A rebate is a negative percentage, so -100 or less would leave nothing of the amount subject
    // to it.
    if (!std::isfinite(r.percentuale) || r.percentuale <= -100) {
        r.errore = TestiCertificato::PercentualeNonValida;
        return r;
    }

    // The extra safety amount belongs to a statement (its header line 3): none without one.
    const double extra = sal ? tondo(d.Importi[Certificato::SicurezzaExtra]) : 0.0;
    CalcolaTotaliSicurezzaMdo(r, d, extra);
    const double ulteriori = tondo(d.Importi[Certificato::Ulteriore1]) + tondo(d.Importi[Certificato::Ulteriore2])
        + tondo(d.Importi[Certificato::Ulteriore3]);
    if (offerta) {
        // The offered prices are net: the gross is the net works, safety and labour are added.
        r.didascaliaLordo = TestiCertificato::TotaleNetto;
        r.didascaliaSoggetto = TestiCertificato::Sommano;
        r.lordo = tondo(r.lavori + ulteriori);
        r.soggetto = tondo(r.lordo + r.totaleSicurezza + r.totaleManodopera);
        r.ribasso = 0;
        r.netto = r.soggetto;
    } else {
        r.didascaliaLordo = TestiCertificato::TotaleLordo;
        r.didascaliaSoggetto = TestiCertificato::SoggettoARibasso;
        r.lordo = tondo(r.lavori + ulteriori + extra);
        // The extra amount is in both the gross and the safety, so it cancels out here. Works
        // 1000, extra 50, other safety 30 and no labour give gross 1050, subject 970, rebate -97
        // at -10 percent, and net 953.
        r.soggetto = tondo(r.lordo - r.totaleSicurezza - r.totaleManodopera);
        r.ribasso = tondo(r.soggetto * r.percentuale / 100.0);
        r.netto = tondo(r.lordo + r.ribasso);
    }
    if (r.percentuale < 0)
        r.didascaliaRibasso = TestiCertificato::Ribasso;
    else if (r.percentuale > 0)
        r.didascaliaRibasso = TestiCertificato::Aumento;

    r.recupero = tondo(CalcolaRecuperoAnticipazione(tondo(d.Importi[Certificato::Anticipazione]),
                                                    d.Importi[Certificato::PercentualeRecupero], e.sal));
    // Both deductions are taken on the net: 10000 gives 500 for the twentieth and 50 for the half
    // percent.
    r.ventesimo = d.Ventesimo ? tondo(r.netto / 20.0) : 0.0;
    r.infortuni = d.Infortuni ? tondo(r.netto * 0.5 / 100.0) : 0.0;
    r.ritenute = tondo(tondo(d.Importi[Certificato::AltraRitenuta]) + r.recupero + r.ventesimo + r.infortuni);
    r.resto = tondo(r.netto - r.ritenute);
    r.daPagare = tondo(r.resto - r.acconti);
    r.tonda = ArrotondaCertificato(r.daPagare, d.Arrotondamento, e.valuta, e.decimali);

    if (sal) {
        r.listaSal = e.elenco.righe;
        // The length check above makes this index valid. Lines of later statements stay as they
        // were.
        r.listaSal[e.sal - 1] = RigoListaSal(e.sal, e.valuta, Formatta(r.lordo, e.valuta, e.valuta, e.decimali),
                                             Formatta(r.tonda, e.valuta, e.valuta, e.decimali), e.dataSal);
    }
    // Set only once every figure is in place; the early exits leave it false with a reason in
    // errore.
    r.calcolato = true;
    return r;
}

QString RigaOneriDelCertificato(const IngressiCertificato& e)
{
    const TotaliCertificato& t = e.totali;
    OneriSal o;
    o.quota = ArrotondaImporto(QuotaSicurezzaRaggruppata(t.sicurezzaRaggruppata, t.lavori, t.lavoriRiferimento),
                               e.valuta, e.valuta, e.decimali);
    // The share is taken out of the safety to date, so the two fields together still make that
    // total.
    o.sicurezza = t.sicurezza - o.quota;
    o.descrizione = e.dati.Testi[0];
    o.extra = e.dati.Importi[Certificato::SicurezzaExtra];
    o.manodopera = t.manodopera;
    return RigaOneriSal(o, e.valuta, e.decimali);
}
