/*
 * Replaces the caret's line with "number=result" in euro, lire or words. ConverteRigo isolates the
 * line, checks it, converts it and rebuilds the tape around it. It works on a copy: when the line
 * is refused, the result still tells where it lies, so the caller can select it.
 */
#include "calculator/Conversioni.h"

#include "calculator/Valutatore.h"
#include "core/Diconsi.h"
#include "core/Importi.h"
#include "core/Numeri.h"

namespace Calcolatrice {

namespace {

bool SoloNumero(const QString& rigo)
{
    int cifre = 0;
    int punti = 0;
    for (qsizetype i = 0; i < rigo.size(); ++i) {
        const QChar c = rigo.at(i);
        // QChar::isDigit also accepts digits of other scripts, hence the ASCII limit. "-12.5"
        // passes, "1.2.3" and "-" do not.
        if (c.isDigit() && c.unicode() < 128)
            ++cifre;
        else if (c == QLatin1Char('.'))
            ++punti;
        else if (i > 0 || (c != QLatin1Char('-') && c != QLatin1Char('+')))
            return false;
    }
    return cifre > 0 && punti <= 1;
}

// The value as the general number format writes it (fifteen significant digits), read back.
double Generale(double valore)
{
    return ValNumero(TestoRisultato(valore, QStringLiteral(">")));
}

} // namespace

EsitoConversione ConverteRigo(const StatoNastro& nastro, Conversione conversione, const OpzioniLettere& lettere)
{
    EsitoConversione esito;
    const QString& t = nastro.testo;
    esito.rigo = RigoDelCursore(t, nastro.cursore);
    const QString rigo = t.mid(esito.rigo.inizio, esito.rigo.fine - esito.rigo.inizio);
    if (!SoloNumero(rigo))
        return esito;

    QString simbolo;
    QString conversioneTesto;
    switch (conversione) {
    case Conversione::InEuro:
        simbolo = QStringLiteral("€");
        // With 10000 lire the quotient is 5.1646 and two decimals remain: 5.16.
        conversioneTesto = Formatta(Generale(ValNumero(rigo) / LirePerEuro), ValutaEuro, QString(), 2);
        break;
    case Conversione::InLire:
        simbolo = QStringLiteral("£");
        conversioneTesto = Formatta(Generale(ValNumero(rigo) * LirePerEuro), ValutaLire, QString(), 2);
        break;
    case Conversione::InLettere:
        conversioneTesto = rigo;
        Diconsi(conversioneTesto, lettere.riportaDecimali, lettere.riportaDecimali && lettere.decimaliInLettere,
                lettere.separatore);
        break;
    }

    // Acapo is two characters long: they are cut off before the line here and skipped after it
    // below, then written again.
    QString prima;
    if (esito.rigo.inizio > 2) {
        prima = t.left(esito.rigo.inizio - 2) + Acapo;
    }
    const QString dopo = esito.rigo.fine < t.size() ? t.mid(esito.rigo.fine + 2) : QString();
    esito.nastro.testo = prima + rigo + QLatin1Char('=') + simbolo + conversioneTesto + Acapo + dopo;
    esito.nastro.cursore = esito.rigo.inizio;
    esito.accettata = true;
    return esito;
}

} // namespace Calcolatrice
