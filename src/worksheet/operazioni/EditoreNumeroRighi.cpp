// The number editor moving from row to row with Up and Down, and the progressive percentages of
// the lump-sum works chapter of a progress statement.

#include "worksheet/operazioni/EditoreNumero.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "worksheet/motore/SalPrecedenti.h"

#include <cmath>

bool RigoConDato(const RigoFoglio& rigo, int colonna)
{
    if (!CellaModificabile(rigo, colonna))
        return false;
    // A quantity typed directly takes a new value only in its length.
    const bool diretta = rigo.Cella(6).isEmpty() && !rigo.Cella(7).isEmpty();
    return !diretta || colonna == ColonnaLunghezza;
}

int RigoVerticale(const GrigliaCapitolo& g, int r, int colonna, bool giu, int primo, int ultimo, bool capitoloCorpi)
{
    const int fine = static_cast<int>(g.size()) - 1;
    if (giu && capitoloCorpi && r == fine - 1)
        return RigoFermo;
    primo = std::max(primo, 1);
    ultimo = std::min(ultimo, fine);
    int primoCodice = 0;
    for (int i = 1; i <= fine && primoCodice == 0; ++i)
        if (g.at(i).Tipo() == TipoRigo::Codice)
            primoCodice = i;
    const int passo = giu ? 1 : -1;
    for (int i = r + passo; i >= primo && i <= ultimo; i += passo) {
        const TipoRigo tipo = g.at(i).Tipo();
        if (tipo == TipoRigo::Codice) {
            // Above the chapter's first article no row has an article to take the value.
            if (!giu && i <= primoCodice)
                return RigoNonTrovato;
            continue;
        }
        if (RigoConDato(g.at(i), colonna))
            return i;
    }
    return RigoNonTrovato;
}

bool PreparaRigoRiferimento(RigoFoglio& rigo)
{
    if (rigo.Tipo() != TipoRigo::Riferimento || !rigo.Cella(6).isEmpty())
        return false;
    const double quantita = ValoreQuantita(rigo.Testo(7));
    if (quantita == 0)
        return false;
    if (quantita < 0)
        rigo.ImpostaCella(2, u"-");
    rigo.ImpostaCella(6, u"=");
    rigo.ImpostaCella(5, QStringView());
    return true;
}

namespace {

QString Percentuale(double valore)
{
    return FormatN(valore, QStringLiteral("0.000"));
}

} // namespace

QString PercentualeIngressoCorpo(const QString& cella, double P, double S, QString* messaggio)
{
    double valore = ValNumero(cella);
    PercentualeCorpoCumulata(0, valore, P, S, messaggio);
    return Percentuale(valore);
}

QString PercentualeUscitaCorpo(double valore, const QString& valoreIngresso, bool oltreCento, double P, double S,
                               bool* ricaduto)
{
    const bool oltre = std::abs(valore) > 100 && !oltreCento;
    if (oltre)
        valore = ValNumero(valoreIngresso);
    if (ricaduto)
        *ricaduto = oltre;
    PercentualeCorpoCumulata(1, valore, P, S);
    return Percentuale(valore);
}
