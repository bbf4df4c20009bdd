/*
 * Turns one measurement line of an imported file, its fields separated by "|", into worksheet
 * rows. The description is filtered, the factors are brought to the sheet's notation, and a
 * leading sign is held apart as a deduction flag until the row is built. What remains picks the
 * kind of row: a comment, factors for the sheet to multiply, or a bare quantity. The order
 * matters, since half-sums carry a temporary "/2" from the normalizing until the cells are fitted.
 */
#include "exchange/RighiImportati.h"

#include "core/Espressione.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TestataComputo.h"
#include "core/UtilitaTesto.h"
#include "core/Vocabolario.h"
#include "exchange/ConverteXPWE.h"
#include "worksheet/operazioni/TestoRighe.h"

#include <QRegularExpression>

namespace {

const QString Marca(Segno::Foglio);
constexpr int LarghezzaFattore = 8;
constexpr int LarghezzaQuantita = 12;
// Equal parts longer than this are computed; shorter expressions stay for the sheet.
constexpr int PartiEspressioneMassima = 36;
// A half-sum of the file is kept in the sheet's form only up to this length.
constexpr int SemisommaMassima = 12;

// Position from 1 of the row-kind mark, 0 when there is none.
int Posizione(const QString& testo)
{
    return int(testo.indexOf(Segno::Marcatore) + 1);
}

bool Vuoti(std::initializer_list<const QString*> valori)
{
    for (const QString* v : valori) {
        if (!v->isEmpty())
            return false;
    }
    return true;
}

// A sheet row of the given cells (0 the text, 1 the sheet mark …).
RigoFoglio RigoDaCelle(const QStringList& celle)
{
    // Made from its line in one piece: a large import keeps tens of thousands of them.
    QString linea = celle.join(QLatin1Char('\t'));
    for (qsizetype c = celle.size(); c < RigoFoglio::NumeroCelle; ++c)
        linea += QLatin1Char('\t');
    return RigoFoglio::DaLinea(linea);
}

RigoFoglio Commento(const QString& testo)
{
    return RigoFoglio::DaCelle(testo, Marca);
}

// Whether the evaluator takes the text as an expression; ok false when it cannot read it.
bool Espressione(const QString& testo, bool& ok)
{
    QString t = testo;
    VerificaEspressione(t);
    double valore = 0;
    int modo = ModoSoloVerifica;
    ok = CalcolaEspressione(t, valore, modo);
    return ok && modo == 1;
}

// A plain number: digits with at most one point, and a sign.
bool NumeroSemplice(const QString& testo)
{
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    return numero.match(testo).hasMatch();
}

// The value of a factor (a half-sum "a+b/2" or "a+/2" as its half).
double ValoreFattore(const QString& fattore)
{
    if (fattore.isEmpty())
        return 0;
    // Taken apart by hand, since by ordinary precedence "3+5/2" would give 5.5 and not the 4 meant
    // here; "3+/2" gives 1.5.
    if (fattore.endsWith(QLatin1String("/2"))) {
        const QString resto = fattore.left(fattore.size() - 2);
        const qsizetype piu = resto.indexOf(QLatin1Char('+'));
        if (piu > 0)
            return (ValNumero(resto.left(piu)) + ValNumero(resto.mid(piu + 1))) / 2;
    }
    QString t = fattore;
    VerificaEspressione(t);
    double valore = 0;
    int modo = 0;
    return CalcolaEspressione(t, valore, modo) ? valore : 0;
}

} // namespace

// A mark at position 1, 2, 7 or 8 is kept out of the filter: the text on either side is filtered
// and the mark put back between. With the mark elsewhere, the whole text is filtered together.
QString FiltraDescrizioneMisura(const QString& testo)
{
    const int p = Posizione(testo);
    if (p == 1 || p == 2 || p == 7 || p == 8)
        return FiltraTesto(testo.left(p - 1)) + Segno::Marcatore + FiltraTesto(testo.mid(p));
    return FiltraTesto(QString(testo));
}

// Works in place and stops at the first factor the evaluator refuses, handing its normalized text
// to errato. Earlier factors and the description may be changed by then, so on false they must not
// be used. deduzione is set here but never cleared.
bool NormalizzaFattori(FattoriImportati& f, QString& descrizione, bool& deduzione, QString* errato)
{
    QString* fattori[4] = {&f.parti, &f.lunghezza, &f.larghezza, &f.altezza};
    for (QString* v : fattori) {
        QString& t = *v;
        t = TrimSpazi(t);
        // Signs do not cancel: a minus in front of any factor makes the row a deduction. So "-
        // 2,5*3" leaves "2.5x3" and the flag.
        while (!t.isEmpty() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))) {
            if (t.at(0) == QLatin1Char('-'))
                deduzione = true;
            t = TrimSpazi(t.mid(1));
        }
        t.remove(QLatin1Char(' '));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        t.replace(QLatin1Char('*'), QLatin1Char('x'));
        t.replace(QLatin1Char(':'), QLatin1Char('/'));
    }
    // The file's half-sums (a+b)/2 and a/2 in the sheet's forms a+b and a+, with "/2" kept.
    bool semisomma[4] = {false, false, false, false};
    // Width and height only. "(3+5)/2" becomes "3+5/2" and "7/2" becomes "7+/2"; "2x3/2" has a
    // sign other than plus and stays for the evaluator.
    for (int i : {2, 3}) {
        QString& t = *fattori[i];
        if (!t.endsWith(QLatin1String("/2")))
            continue;
        QString resto = t.left(t.size() - 2);
        resto.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
        resto = TrimSpazi(resto);
        int altri = 0;
        QChar altro;
        for (QChar c : std::as_const(resto)) {
            if (!c.isDigit() && c != QLatin1Char('.')) {
                ++altri;
                altro = c;
            }
        }
        if (altri == 1 && altro == QLatin1Char('+') && resto.size() <= SemisommaMassima && !resto.startsWith(u'+')
            && !resto.endsWith(u'+')) {
            t = resto + QStringLiteral("/2");
            semisomma[i] = true;
        } else if (altri == 0 && !resto.isEmpty() && resto.size() + 1 <= SemisommaMassima) {
            t = resto + QStringLiteral("+/2");
            semisomma[i] = true;
        }
    }
    static const char* const etichette[4] = {"par.ug.", "lung.", "larg.", "H/peso"};
    for (int i = 0; i < 4; ++i) {
        QString& t = *fattori[i];
        if (t.isEmpty() || semisomma[i])
            continue;
        bool ok = true;
        const bool espressione = Espressione(t, ok);
        if (!ok) {
            if (errato)
                *errato = t;
            return false;
        }
        // Equal parts up to the limit end here, a plain number as it stands; longer ones go on and
        // are computed like the other factors.
        if (i == 0 && t.size() <= PartiEspressioneMassima) {
            if (espressione) {
                // Kept for the sheet, which must be able to compute it.
                QString prova = t;
                VerificaEspressione(prova);
                double valore = 0;
                int modo = 0;
                if (!CalcolaEspressione(prova, valore, modo)) {
                    if (errato)
                        *errato = t;
                    return false;
                }
            }
            continue;
        }
        if (!espressione)
            continue;
        QString calcolo = t;
        VerificaEspressione(calcolo);
        double valore = 0;
        int modo = 0;
        if (!CalcolaEspressione(calcolo, valore, modo)) {
            if (errato)
                *errato = t;
            return false;
        }
        // The formula survives in the description: a length "2x1.5" adds " (lung.=2x1.5)" and the
        // factor becomes 3 with four decimals.
        descrizione += QStringLiteral(" (") + QLatin1String(etichette[i]) + QLatin1Char('=') + t + QLatin1Char(')');
        t = FormatN(valore, i == 0 ? QStringLiteral("0.000") : QStringLiteral("0.0000"));
    }
    // Equal parts beside other factors in their plain form: 1 and 0 are no equal parts.
    if (!Vuoti({&f.lunghezza, &f.larghezza, &f.altezza}) && !f.parti.isEmpty()) {
        static const QRegularExpression soloZeri(QStringLiteral("^(-?\\d+)\\.0+$"));
        const QRegularExpressionMatch m = soloZeri.match(f.parti);
        if (m.hasMatch())
            f.parti = m.captured(1);
        // Leading minus signs went into deduzione above, so -1 can only come from a long
        // expression that was computed; it stays as the bare sign.
        if (NumeroSemplice(f.parti)) {
            const double valore = ValNumero(f.parti);
            if (valore == 0 || valore == 1)
                f.parti.clear();
            else if (valore == -1)
                f.parti = QStringLiteral("-");
        }
        if (f.parti.startsWith(QLatin1Char('-'))) {
            for (QString* v : {&f.lunghezza, &f.larghezza, &f.altezza}) {
                if (v->startsWith(QLatin1Char('-')))
                    v->remove(0, 1);
            }
        }
    }
    return true;
}

// Finds the factor that brings the row to the file's quantity: 24 with parts 2 and length 3 gives
// 24 / 6 = 4, returned as "4.00x2". Zero factors are skipped, so they cannot make the divisor 0.
// The sign is left to the caller's deduction flag.
QString FattoreDaQuantita(const QString& quantita, const FattoriImportati& f)
{
    double prodotto = 1;
    for (const QString* v : {&f.parti, &f.lunghezza, &f.larghezza, &f.altezza}) {
        const double valore = ValoreFattore(*v);
        if (valore != 0)
            prodotto *= valore;
    }
    QString mancante = FormatN(ValNumero(MettePunto(QString(quantita))) / prodotto, QStringLiteral("0.00"));
    if (mancante.startsWith(QLatin1Char('-')))
        mancante.remove(0, 1);
    if (ValoreFattore(f.parti) == 0)
        return mancante;
    return mancante + QLatin1Char('x') + f.parti;
}

// Rows are added to righi only after the factors have been accepted, so on false the list is as it
// was. On true at least one row has been added.
bool RighiMisura(const QString& valore, int decimaliQuantita, QList<RigoFoglio>& righi, QString* errato)
{
    const QStringList campi = DivideStringa(valore, QStringLiteral("|"));
    QString descrizione = FiltraDescrizioneMisura(campi.value(0));
    FattoriImportati f{campi.value(1), campi.value(2), campi.value(3), campi.value(4)};
    // The flags are read by position: the first character marks a deduction, the second a
    // subtotal, the fourth a reference. A short or empty field leaves them off.
    const QString flags = campi.value(5);
    // The quantity is what stands after the line's last "|".
    const QString quantita = TrimSpazi(valore.mid(valore.lastIndexOf(QLatin1Char('|')) + 1));
    const QString Q = campi.value(6);

    bool deduzione = false;
    if (!NormalizzaFattori(f, descrizione, deduzione, errato))
        return false;
    if (flags.startsWith(QLatin1Char('1')) || Q.startsWith(QLatin1Char('-')))
        deduzione = true;
    const bool sommaParziale = flags.size() > 1 && flags.at(1) == QLatin1Char('1');
    const bool riferimento = flags.size() > 3 && flags.at(3) == QLatin1Char('1');
    if (sommaParziale) {
        // A subtotal of the rows above: a note, so that its quantity is not counted twice.
        descrizione += (descrizione.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(somma parziale")
            + (Q.isEmpty() ? QString() : QStringLiteral(" = ") + Q) + QLatin1Char(')');
        f = FattoriImportati();
    }

    // The description: one line for the program's marked rows, else wrapped into lines.
    QString T;
    const int marca = Posizione(descrizione);
    if (marca == 1 || marca == 8) {
        // Seven blanks bring a mark at position 1 to position 8, so both kinds are alike from here
        // on.
        T = marca == 1 ? QString(7, QLatin1Char(' ')) + descrizione : descrizione;
    } else {
        QStringList linee;
        PreparaRigheTesto(descrizione, linee);
        // Lines before the last become rows of their own, with the sheet mark if they ended in the
        // separator. The last becomes T, the text of the row that carries the factors.
        for (int i = 1; i < linee.size(); ++i) {
            QString linea = linee.at(i);
            const bool fine = linea.endsWith(Segno::Separatore1);
            if (fine)
                linea.chop(1);
            if (i == linee.size() - 1) {
                T = linea;
                break;
            }
            righi.append(RigoFoglio::DaCelle(TrimSpaziDestra(linea), fine ? Marca : QString()));
        }
    }

    if ((T.startsWith(QLatin1String("Vedi voce n")) && T.contains(QLatin1Char('['))
         && T.contains(QLatin1String("$nVV$")))
        || riferimento) {
        // The equal parts become the factor that restores the file's quantity. A flagged row with
        // a text of its own keeps it; the others get the open reference.
        f.parti = FattoreDaQuantita(quantita, f);
        if (!riferimento || T.isEmpty() || T.startsWith(QLatin1String("Vedi voce n")))
            T = QStringLiteral("Vedi Voce n.?");
    }
    QString& P = f.parti;
    QString& L = f.lunghezza;
    QString& W = f.larghezza;
    QString& H = f.altezza;
    const QString s = deduzione ? QStringLiteral("-") : QString();

    // A quantity-reference row of the program's own files.
    if (Posizione(T) == 2 && Vuoti({&L, &W, &H})) {
        // A quantity equal to the equal parts is written once, in the quantity cell; otherwise the
        // parts go to their own cell and the quantity cell stays empty.
        if (Q == P)
            P.clear();
        if (!P.isEmpty())
            righi.append(RigoDaCelle({T, Marca, P, QString(), QString(), QString(), QStringLiteral("=")}));
        else
            righi.append(RigoDaCelle({T, Marca, QString(), QString(), QString(), QString(), QStringLiteral("="), Q}));
        return true;
    }

    // A length alone is moved to the equal parts, so a length of 5 ends as a quantity of 5 further
    // down.
    if (P.isEmpty() && W.isEmpty() && H.isEmpty()) {
        P = L;
        L.clear();
    }
    // Taken after the move above, so a length alone does not count as another factor. Beside other
    // factors, a deduction without equal parts is the bare "-".
    const bool altri = !Vuoti({&L, &W, &H});
    if (!P.isEmpty())
        P = s + P;
    else if (altri)
        P = s;
    if (altri) {
        if (P == QLatin1String("1"))
            P.clear();
        else if (P == QLatin1String("-1"))
            P = QStringLiteral("-");
    }
    // The temporary "/2" ends here: "3+5/2" becomes the sheet's "3+5". Other values are fitted to
    // the width of a factor cell, and a "#" in the result means one did not fit.
    auto adatta = [](QString& v) {
        if (v.isEmpty())
            return;
        if (v.contains(QLatin1Char('/')) && v.endsWith(QLatin1String("/2"))) {
            v.chop(2);
            return;
        }
        int decimali = 4;
        AdattaNumeroLarghezza(v, decimali, LarghezzaFattore, -1);
    };
    adatta(L);
    adatta(W);
    adatta(H);

    if (L.contains(QLatin1Char('#')) || W.contains(QLatin1Char('#')) || H.contains(QLatin1Char('#'))) {
        // Too wide for the sheet's cells: left for the user to type again.
        for (QString* v : {&L, &W, &H})
            v->remove(QLatin1Char('#'));
        righi.append(Commento(T));
        righi.append(Commento(QStringLiteral("Dati da ridigitare secondo Velmiran:")));
        if (!P.isEmpty())
            righi.append(Commento(QStringLiteral("=>Parti simili = ") + P));
        QString dati = QStringLiteral("=>") + L + QLatin1Char('|') + W + QLatin1Char('|')
            + (H.isEmpty() ? QStringLiteral("---") : H);
        // An empty width shows as two bars together: "=>5||2" becomes "=>5|---|2".
        const qsizetype vuoto = dati.indexOf(QLatin1String("||"));
        if (vuoto >= 0)
            dati.insert(vuoto + 1, QStringLiteral("---"));
        righi.append(Commento(dati));
        return true;
    }

    bool segnaposto = false;
    // Equal parts alone can still be an expression such as "2x3"; it goes to the sheet with "="
    // like a row with factors, while a plain number becomes the quantity below.
    if (!P.isEmpty() && !altri) {
        bool ok = true;
        segnaposto = Espressione(P, ok);
    }
    if (!P.isEmpty() && (altri || segnaposto)) {
        // When text and parts together are wider than the text column, the text goes to a comment
        // row above and the factors follow without it.
        if (LarghezzaUnita(T, 9) + LarghezzaUnita(P, 8, true) + 2 > LarghezzaColonnaTesto) {
            righi.append(Commento(T));
            T.clear();
        }
        righi.append(RigoDaCelle({T, Marca, P, L, W, H, QStringLiteral("=")}));
        return true;
    }
    if (P.isEmpty() && !altri) {
        righi.append(Commento(T));
        return true;
    }
    if (P.isEmpty()) {
        righi.append(RigoDaCelle({T, Marca, QString(), L, W, H, QStringLiteral("=")}));
        return true;
    }
    // Equal parts alone: the row's quantity.
    QString q;
    // A mark at position 7 takes the file's quantity as written. Otherwise the number is formatted
    // with one to four decimals, so a setting of 0 still prints one.
    if (Posizione(T) == 7) {
        q = Q;
    } else {
        q = P;
        FormattaNumeroCampo(LarghezzaQuantita, q,
                            QStringLiteral("0.") + QString(qBound(1, decimaliQuantita, 4), QLatin1Char('0')));
    }
    righi.append(RigoDaCelle({T, Marca, QString(), QString(), QString(), QString(), QString(), q}));
    return true;
}
