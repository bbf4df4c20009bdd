/*
 * Edits the tape by building a new text and caret from the old ones; the tape passed in is never
 * changed. Caret indices count a CR LF as two characters here and as one in the text boxes, and
 * the conversion functions correct for that. InvioSulRigo cuts out one line, has
 * CalcolaEspressione compute it and puts the line back with the result from TestoRisultato.
 * ContinuazioneMemoria uses the same evaluator as a test before it appends the memory, and leaves
 * the final evaluation to its caller.
 */
#include "calculator/Nastro.h"

#include "calculator/Valutatore.h"
#include "core/ChiusuraDocumenti.h"
#include "core/Numeri.h"

namespace Calcolatrice {

StatoNastro NastroDaCasella(const QString& testoCasella, qsizetype cursoreCasella)
{
    StatoNastro n;
    cursoreCasella = qBound<qsizetype>(0, cursoreCasella, testoCasella.size());
    // Each "\n" before the caret becomes two characters, so the caret moves on by one for each: in
    // "12\n3" caret 3 becomes 4.
    n.cursore = cursoreCasella + testoCasella.left(cursoreCasella).count(QLatin1Char('\n'));
    n.testo = testoCasella;
    n.testo.replace(QLatin1Char('\n'), Acapo);
    return n;
}

QString TestoPerCasella(const QString& testoNastro)
{
    QString t = testoNastro;
    t.replace(Acapo, QStringLiteral("\n"));
    // Only lone CRs are left at this point, since the pairs were replaced first.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

qsizetype CursorePerCasella(const QString& testoNastro, qsizetype cursore)
{
    cursore = qBound<qsizetype>(0, cursore, testoNastro.size());
    // A caret between CR and LF stands before the line break.
    if (cursore > 0 && cursore < testoNastro.size() && testoNastro.at(cursore - 1) == QLatin1Char('\r')
        && testoNastro.at(cursore) == QLatin1Char('\n'))
        --cursore;
    return cursore - testoNastro.left(cursore).count(Acapo);
}

EsitoInvio InvioSulRigo(const StatoNastro& nastro, const QString& formato, bool risultatoAlRigoSuccessivo)
{
    EsitoInvio esito;
    const QString& t = nastro.testo;
    if (t.isEmpty())
        return esito;
    // Looking one character past the caret completes a CR LF that the caret splits, so such a
    // caret counts as being on the next line.
    const qsizetype p = qMin(nastro.cursore + 1, t.size());
    const qsizetype acapoPrima = t.left(p).lastIndexOf(Acapo);
    QString prima = acapoPrima >= 0 ? t.left(acapoPrima) : QString();
    const qsizetype inizio = acapoPrima >= 0 ? acapoPrima + 2 : 0;
    const qsizetype acapoDopo = t.indexOf(Acapo, inizio);
    const QString rigo = acapoDopo >= 0 ? t.mid(inizio, acapoDopo - inizio) : t.mid(inizio);
    const QString dopo = acapoDopo >= 0 ? t.mid(acapoDopo) : QString();
    // An earlier result is cut off at the last "=", so Enter on "2+3=5.00" computes "2+3" again
    // and replaces the result.
    const qsizetype uguale = rigo.lastIndexOf(QLatin1Char('='));
    QString mostrato = uguale >= 0 ? rigo.left(uguale) : rigo;
    mostrato.remove(QLatin1Char(' '));

    QString risultato;
    if (!rigo.isEmpty()) {
        // The evaluator rewrites its argument, so it gets a copy and mostrato keeps the letters as
        // typed.
        QString espressione = mostrato.toLower();
        double valore = 0.0;
        CalcolaEspressione(espressione, valore, ModoNastro);
        if (espressione == QLatin1String("errore"))
            return esito;
        esito.consumato = true;
        risultato = QLatin1Char('=') + TestoRisultato(valore, formato);
    }
    if (!prima.isEmpty())
        prima += Acapo;
    QString nuovo = prima + mostrato + risultato + dopo;
    qsizetype cursore = 0;
    const qsizetype fineRigo = nuovo.indexOf(Acapo, prima.size());
    const bool ultimo = fineRigo < 0;
    if (ultimo) {
        nuovo += Acapo;
        cursore = nuovo.size();
    } else {
        cursore = fineRigo + 2;
    }
    if (risultatoAlRigoSuccessivo && !risultato.isEmpty()) {
        // The result without its "=" goes on the next line: "2+3" on the last line with format
        // "0.00" gives "2+3=5.00", a CR LF and "5.00", with the caret at the end. After an earlier
        // line it is inserted as a line of its own, with the caret before its break.
        const QString solo = risultato.mid(1);
        if (ultimo) {
            nuovo += solo;
            cursore = nuovo.size();
        } else {
            nuovo.insert(cursore, solo + Acapo);
            cursore += solo.size();
        }
    }
    esito.cambiato = true;
    esito.nastro = {nuovo, cursore};
    return esito;
}

std::optional<StatoNastro> ContinuazioneMemoria(const StatoNastro& nastro, QChar carattere, const QString& memoria,
                                                bool attiva)
{
    static const QString operatori = QStringLiteral("x/+-%^rscta");
    if (!operatori.contains(carattere) || !attiva || memoria.isEmpty() || nastro.cursore <= 0)
        return std::nullopt;
    const QString& t = nastro.testo;
    const qsizetype acapoPrima = t.left(nastro.cursore).lastIndexOf(Acapo);
    const QString testa = acapoPrima >= 0 ? t.left(acapoPrima + 2) : QString();
    const qsizetype acapoDopo = t.indexOf(Acapo, testa.size());
    QString rigo = acapoDopo >= 0 ? t.mid(testa.size(), acapoDopo - testa.size()) : t.mid(testa.size());
    const QString coda = acapoDopo >= 0 ? t.mid(acapoDopo + 2) : QString();
    if (TrimSpazi(rigo).isEmpty())
        return std::nullopt;
    toglieAcapo(rigo);
    rigo.remove(QLatin1Char(' '));
    rigo = rigo.toLower();

    double valore = 0.0;
    QString g = rigo;
    CalcolaEspressione(g, valore, ModoMemoria, true);
    // valore starts at 0 and a malformed line leaves it there, so this test turns away both
    // failures and lines worth zero.
    if (valore == 0.0)
        return std::nullopt;
    g = rigo + carattere + memoria;
    CalcolaEspressione(g, valore, ModoMemoria, true);
    if (valore == 0.0)
        return std::nullopt;
    const QString continuato = rigo + carattere + memoria;
    // The character goes to the end of the line wherever the caret stood in it: "12", "x" and the
    // memory "3" give "12x3", with the caret before the CR LF.
    return StatoNastro{testa + continuato + Acapo + coda, testa.size() + continuato.size()};
}

QChar CarattereNastro(QChar digitato)
{
    switch (digitato.unicode()) {
    case ',': return QLatin1Char('.');
    case '*': return QLatin1Char('x');
    case ':': return QLatin1Char('/');
    default: return digitato;
    }
}

StatoNastro InserisceNelNastro(const StatoNastro& nastro, const QString& testo)
{
    const qsizetype c = qBound<qsizetype>(0, nastro.cursore, nastro.testo.size());
    return {nastro.testo.left(c) + testo + nastro.testo.mid(c), c + testo.size()};
}

StatoNastro CancellaPrecedente(const StatoNastro& nastro)
{
    const qsizetype c = qBound<qsizetype>(0, nastro.cursore, nastro.testo.size());
    if (c == 0)
        return {nastro.testo, 0};
    // The check c >= 2 keeps the start of mid() from going negative.
    const qsizetype quanti = c >= 2 && nastro.testo.mid(c - 2, 2) == Acapo ? 2 : 1;
    return {nastro.testo.left(c - quanti) + nastro.testo.mid(c), c - quanti};
}

StatoNastro CancellaSuccessivo(const StatoNastro& nastro)
{
    const qsizetype c = qBound<qsizetype>(0, nastro.cursore, nastro.testo.size());
    if (c == nastro.testo.size())
        return {nastro.testo, c};
    const qsizetype quanti = nastro.testo.mid(c, 2) == Acapo ? 2 : 1;
    return {nastro.testo.left(c) + nastro.testo.mid(c + quanti), c};
}

StatoNastro RiordinaNastro(const QString& testo)
{
    QString t = testo;
    toglieAcapo(t);
    // An empty tape stays empty and gets no line break.
    if (!t.isEmpty())
        t += Acapo;
    return {t, t.size()};
}

Rigo RigoDelCursore(const QString& testo, qsizetype cursore)
{
    cursore = qBound<qsizetype>(0, cursore, testo.size());
    // In "12\r\n3" caret 4 gives start 4 and end 5.
    const qsizetype acapoPrima = testo.left(cursore).lastIndexOf(Acapo);
    Rigo r;
    r.inizio = acapoPrima >= 0 ? acapoPrima + 2 : 0;
    const qsizetype acapoDopo = testo.indexOf(Acapo, r.inizio);
    r.fine = acapoDopo >= 0 ? acapoDopo : testo.size();
    return r;
}

} // namespace Calcolatrice
