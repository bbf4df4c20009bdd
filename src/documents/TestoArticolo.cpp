/*
 * Composes the printed description of a bill item: chooses the short or the full text, turns
 * stored line breaks into CR LF, cuts the text in modo 0 and, for an item whose unit is "%",
 * appends the clause on the article it refers to. The cut comes before the clause, so the clause
 * is never shortened.
 */
#include "documents/TestoArticolo.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "prices/archivi/ArchivioPrezzi.h"

QString TagliaTestoArticolo(const QString& testo, int larghezza)
{
    const int n = 4 * std::max(1, larghezza);
    // Looking from n onward keeps words whole. With larghezza 2, n is 8 and "Scavo di terra" is
    // cut at the blank in place 8: "Scavo di ...".
    const qsizetype blank = testo.indexOf(QLatin1Char(' '), n);
    QString prima = blank < 0 ? testo.left(n) : testo.left(blank);
    PulisceTesto(prima, QString());
    return prima == testo ? testo : prima + QStringLiteral(" ...");
}

QString ComponeTestoArticolo(const CelleTestoArticolo& voce, int modo, int larghezza,
                             const std::function<QString(const QString&, const QString&)>& testoBreve,
                             const std::function<PrezzoRiferito(double)>& riferito, int decimali, const QString& valuta)
{
    const QString tariffa = TrimSpazi(voce.ta);
    const QString codice = TrimSpazi(voce.ar);
    // An empty price list code or one of the internal lists is not official, and testoBreve is not
    // asked.
    const bool ufficiale = !tariffa.isEmpty() && tariffa != QLatin1String("Prezzi Interni")
        && tariffa != QLatin1String("CorpiDopera") && tariffa != Parola::PrezziInterni;
    QString testo = TrimSpazi(voce.tsc);
    if (testo.isEmpty() && modo == 0 && ufficiale && testoBreve)
        testo = testoBreve(tariffa, codice);
    if (TrimSpazi(testo).isEmpty())
        testo = voce.ts;
    testo.replace(QString(2, Segno::AcapoTesto), QStringLiteral("\r\n"));
    if (modo == 0)
        testo = TagliaTestoArticolo(testo, larghezza);
    if (TrimSpazi(voce.um) != QLatin1String("%"))
        return testo;
    if (modo == -1)
        return testo + QStringLiteral("\\par ") + QStringLiteral("Prezzo in PerCento sull'articolo ") + voce.rif;
    QString prezzo = voce.prz;
    if (const qsizetype fisso = prezzo.lastIndexOf(Segno::SpazioFisso); fisso >= 0)
        prezzo = prezzo.mid(fisso + 1);
    // ValNumero is given a decimal point: "12,5" becomes "12.5" here and gets its comma back in
    // the clause.
    prezzo = TrimSpazi(prezzo).replace(QLatin1Char(','), QLatin1Char('.'));
    const double percentuale = ValNumero(prezzo);
    // Without riferito the clause falls back on the item's own rif, with price 0 and no unit.
    const PrezzoRiferito r = riferito ? riferito(percentuale) : PrezzoRiferito{};
    const QString riferimento = r.codice.isEmpty() ? TrimSpazi(voce.rif) : r.codice;
    return testo + QStringLiteral("\\par ") + QStringLiteral("Prezzo Articolo ") + riferimento + QStringLiteral(" al ")
        + QString(prezzo).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("%")
        + QString(2, Segno::AcapoTesto) + Formatta(r.prezzo, QString(), valuta, decimali) + QLatin1Char('/') + r.unita;
}
