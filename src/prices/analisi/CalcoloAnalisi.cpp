/*
 * Does the arithmetic of a price analysis on amounts kept as text, which MonetaAnalisi converts to
 * numbers and back. Row amounts add up to part totals, the totals go through safety, expenses and
 * profit to a price, and the price is then rounded with a note recording how. The functions hold
 * no state, so the caller must run them in that order.
 */
#include "prices/analisi/CalcoloAnalisi.h"

#include "core/Importi.h"
#include "core/Numeri.h"

#include <cmath>

QString ImportoRigoAnalisi(const RigoAnalisi& r, const MonetaAnalisi& moneta)
{
    if (r.ACorpo())
        return r.importo;
    // For a "%" row the cost is the base and the quantity the rate: 500 at 10 gives 50.
    double importo = moneta.Valore(r.costo) * ValNumero(r.quantita);
    if (r.Percentuale())
        importo /= 100;
    return moneta.Testo(importo);
}

double TotaleParteAnalisi(const ParteDiAnalisi& parte, const MonetaAnalisi& moneta)
{
    double totale = 0;
    for (const RigoAnalisi& r : parte.righi)
        totale += moneta.Valore(r.importo);
    return totale;
}

QString ArrotondaPrezzo(const QString& prezzo, Arrotondamento opzione, bool perEccesso, QString& nota,
                        const MonetaAnalisi& moneta)
{
    nota.clear();
    const int n = static_cast<int>(opzione);
    if (opzione == Arrotondamento::Nessuno || prezzo.size() < 4)
        return prezzo;
    // Characters at the end of the price text that the option replaces: "4", "34" or "2,34" of
    // "12,34". This relies on two decimals after a one-character separator.
    const int quanti = n == 1 ? 1 : n == 2 ? 2 : 4;
    QString risultato = prezzo;
    if (!perEccesso) {
        const QString tolti = prezzo.right(quanti);
        risultato = prezzo.left(prezzo.size() - quanti)
            + (n == 1       ? QStringLiteral("0")
                   : n == 2 ? QStringLiteral("00")
                            : QStringLiteral("0,00"));
        // Rounded down, "12,34" gives "12,30" with note "1-0,04", "12,00" with "2-0,34", or
        // "10,00" with "3-2,34".
        nota = (n == 1 ? QStringLiteral("0,0") : n == 2 ? QStringLiteral("0,") : QString()) + tolti;
        nota = QString::number(n) + QLatin1Char('-') + nota;
        return risultato;
    }
    double aggiunta = 0;
    if (n == 3) {
        const double v = ValNumero(prezzo.right(4).replace(QLatin1Char(','), QLatin1Char('.')));
        if (v > 0)
            aggiunta = 10 - v;
    } else {
        const int d = prezzo.right(quanti).toInt();
        // The digits are hundredths. For "12,34" tenths add 0.06 to reach 12.40 and units add 0.66
        // to reach 13.00; a price already round gets nothing added.
        if (d > 0)
            aggiunta = ((n == 1 ? 10 : 100) - d) / 100.0;
    }
    if (aggiunta > 0)
        risultato = moneta.Testo(moneta.Valore(prezzo) + aggiunta);
    nota = QString::number(n) + QLatin1Char('+') + moneta.Testo(aggiunta);
    return risultato;
}

// Reads back what ArrotondaPrezzo writes: "2+0,66" is Unita upwards, "3-2,34" is Decine downwards.
// An empty note or a first character outside 1 to 3 means no rounding.
Arrotondamento OpzioneDaNota(const QString& nota, bool& perEccesso)
{
    perEccesso = false;
    const int n = nota.isEmpty() || !nota.at(0).isDigit() ? 0 : nota.at(0).digitValue();
    if (n < 1 || n > 3)
        return Arrotondamento::Nessuno;
    perEccesso = nota.size() > 1 && nota.at(1) == QLatin1Char('+');
    return static_cast<Arrotondamento>(n);
}

PrezzoAnalisi CalcolaPrezzoAnalisi(const std::array<double, 3>& totali, double sicurezza, double speseGenerali,
                                   double utile, Arrotondamento opzione, bool perEccesso, const MonetaAnalisi& moneta)
{
    PrezzoAnalisi p;
    p.netto = totali[0] + totali[1] + totali[2];
    p.testoNetto = moneta.Testo(p.netto);
    const double s = p.netto + p.netto * sicurezza / 100;
    // Going through the text brings the amount to the precision shown, so the price adds up from
    // the figures the user sees. With net 200, safety 2, expenses 15 and profit 10: s is 204,
    // expenses 30.60, price 258.06.
    p.spese = moneta.Valore(moneta.Testo(s * speseGenerali / 100));
    const double lordo = moneta.Valore(moneta.Testo(s + p.spese + (s + p.spese) * utile / 100));
    p.testoPrezzo = moneta.Testo(lordo);
    p.manodopera = QStringLiteral("0.00");
    if (p.testoPrezzo.isEmpty())
        return p;
    p.testoPrezzo = ArrotondaPrezzo(p.testoPrezzo, opzione, perEccesso, p.nota, moneta);
    p.prezzo = moneta.Valore(p.testoPrezzo);
    // The share is taken on the rounded price, so it must follow the rounding; the test avoids
    // dividing by zero.
    if (p.prezzo > 0)
        p.manodopera = FormatN(totali[Manodopera] / p.prezzo * 100, QStringLiteral("0.00"));
    return p;
}

void AggiornaRighiPercentuali(Analisi& a, const MonetaAnalisi& moneta)
{
    const double materiali = TotaleParteAnalisi(a.parti[Materiali], moneta);
    for (int p : {Trasporti, Manodopera}) {
        ParteDiAnalisi& parte = a.parti[p];
        for (RigoAnalisi& r : parte.righi) {
            if (!r.Percentuale())
                continue;
            // The base has to be set before the amount, which is computed from it, and the part
            // total comes last.
            r.costo = moneta.Testo(materiali);
            r.importo = ImportoRigoAnalisi(r, moneta);
            parte.totale = moneta.Testo(TotaleParteAnalisi(parte, moneta));
            break;
        }
    }
    a.parti[Materiali].totale = moneta.Testo(materiali);
}

QString RibassoArticolo(double progetto, double contratto)
{
    // Only the project price is a divisor: a zero contract price gives "-100.000", while
    // RibassoInteroLavoro returns "" for either zero.
    if (progetto == 0)
        return QString();
    return FormatN((1 - contratto / progetto) * -100, QStringLiteral("0.000"));
}

QString RibassoInteroLavoro(double importoProgetto, double importoContratto)
{
    if (importoProgetto == 0 || importoContratto == 0)
        return QString();
    return FormatN((importoContratto / importoProgetto - 1) * 100, QStringLiteral("0.000"));
}

QString RibassoMedio(const QStringList& ribassi)
{
    if (ribassi.isEmpty())
        return QString();
    double somma = 0;
    for (const QString& r : ribassi)
        somma += ValNumero(r);
    // A plain mean, not weighted by amounts: "-10.000" and "-5.000" give "-7.500".
    return FormatN(somma / ribassi.size(), QStringLiteral("0.000"));
}

QString PrezzoConRibasso(double progetto, const QString& ribasso, const MonetaAnalisi& moneta)
{
    // The rebate carries its own sign, hence the sum: 50 with "-10.000" gives 45.
    return moneta.Testo(progetto + progetto * ValNumero(ribasso) / 100);
}
