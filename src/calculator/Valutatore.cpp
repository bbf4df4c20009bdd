/*
 * Evaluates an expression by rewriting its text until one number is left. CalcolaEspressione turns
 * the operators into one-character marks, checks what follows each mark, then has CalcolaParentesi
 * reduce the innermost parentheses and finally the whole text. Both change the string in place and
 * put "errore" in it on failure, so the text tells a failure from a value. TestoRisultato is a
 * separate last step that formats the value.
 */
#include "calculator/Valutatore.h"

#include "core/Espressione.h"
#include "core/Numeri.h"

#include <cmath>

namespace Calcolatrice {

namespace {

constexpr double PiGreco = 3.14159265; // the constant of the scheme, not the exact pi
// InvioSulRigo compares with the same literal, so the two must stay equal.
const QString Errore = QStringLiteral("errore");

const QString& Segni()
{
    // The order is the precedence, since CalcolaParentesi applies the marks from left to right. A
    // new mark also needs a case in its switch.
    static const QString segni = QStringLiteral("scta^r/x%#\u00A7@");
    return segni;
}

const QString& Funzioni()
{
    static const QString funzioni = QStringLiteral("scta");
    return funzioni;
}

bool CarattereNumero(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')
        || c == QLatin1Char('D');
}

bool SeguitoDaOperando(QChar c)
{
    return c.isDigit() || c == QLatin1Char('(') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

QString UndiciDecimali(double v)
{
    // Fixed notation is needed: the "e" of an exponent is no number character and would cut the
    // value in two when it is read again.
    return QString::number(ArrotondaLontano(v, 11), 'f', 11);
}

} // namespace

QString SegniOperazioni()
{
    return Segni();
}

void CalcolaParentesi(QString& f, double& r)
{
    // The search below starts at index 1, so a function mark in first place needs something before
    // it.
    if (!f.isEmpty() && Funzioni().contains(f.at(0)))
        f.prepend(QLatin1Char(' '));
    for (QChar segno : Segni()) {
        // Equal marks are applied from left to right: "8/4/2" becomes 2/2 and then 1.
        for (qsizetype p = f.indexOf(segno, 1); p > 0; p = f.indexOf(segno, 1)) {
            qsizetype k = p - 1;
            while (k > 0 && CarattereNumero(f.at(k)))
                --k;
            const qsizetype inizio = k == 0 ? 0 : k + 1;
            qsizetype fine = p + 1;
            while (fine < f.size() && CarattereNumero(f.at(fine)))
                ++fine;
            const double a = ValNumero(f.mid(inizio, p - inizio));
            const double b = ValNumero(f.mid(p + 1, fine - p - 1));
            // With nothing before the mark, inizio equals p, so the index stays valid; "-s30"
            // gives about -0.5.
            const bool negata = f.at(inizio) == QLatin1Char('-');
            double v = 0.0;
            bool guasto = false;
            switch (segno.unicode()) {
            case 's': v = std::sin(b * PiGreco / 180.0); break;
            case 'c': v = std::cos(b * PiGreco / 180.0); break;
            case 't': v = std::tan(b * PiGreco / 180.0); break;
            case 'a': v = std::atan(b) * 180.0 / PiGreco; break;
            // A negative base is raised by its size and the sign put back, so pow never gets a
            // negative base. The root below does the same: "-8r3" gives -2.
            case '^': v = a < 0 ? -std::pow(-a, b) : std::pow(a, b); break;
            case 'r':
                // Tested here because 1/0 is infinite, and pow of 1 with an infinite exponent is
                // finite and would pass the check below.
                if (b == 0.0)
                    guasto = true;
                else
                    v = a < 0 ? -std::pow(-a, 1.0 / b) : std::pow(a, 1.0 / b);
                break;
            case '/':
                if (b == 0.0)
                    guasto = true;
                else
                    v = a / b;
                break;
            case 'x': v = a * b; break;
            case '%': v = a * b / 100.0; break;
            // "200#10" gives 200 + 20 = 220; the mark in the next case gives 180.
            case '#': v = std::fabs(a) + std::fabs(a) * b / 100.0; break;
            case 0x00A7: v = std::fabs(a) - std::fabs(a) * b / 100.0; break;
            case '@': v = a + b; break;
            }
            if (Funzioni().contains(segno) && negata)
                v = -v;
            if (guasto || !std::isfinite(v)) {
                f = Errore;
                return;
            }
            f = f.left(inizio) + UndiciDecimali(v) + f.mid(fine);
            r = v;
        }
    }
}

void CalcolaEspressione(QString& g, double& r, const QString& d, bool memoriaAttiva)
{
    VerificaEspressione(g);
    g = TrimSpazi(g.toLower());
    g.replace(QLatin1Char(','), QLatin1Char('.'));
    if (g == QLatin1String("-")) {
        r = -1.0;
        return;
    }
    // With the product mark inserted further down, "-(2+3)" is computed as -1 times 5.
    g.replace(QStringLiteral("-("), QStringLiteral("-1("));
    QString segnoIniziale = QStringLiteral(" ");
    if (g.startsWith(QLatin1Char('-'))) {
        segnoIniziale = QStringLiteral("-");
        g.remove(0, 1);
    }
    // These two pairs must go before the signs are rewritten, or their "+" and "-" would be taken
    // for a sum and a difference.
    g.replace(QStringLiteral("+%"), QStringLiteral("#"));
    g.replace(QStringLiteral("-%"), QStringLiteral("\u00A7"));
    // A difference is the sum of a negative number; a "-" right after "(" is a sign.
    for (qsizetype p = g.indexOf(QLatin1Char('-'), 1); p > 0; p = g.indexOf(QLatin1Char('-'), p + 2)) {
        // The inserted "+" moves the "-" one place on, hence the step of 2 in the loop: "5-3"
        // becomes "5+-3".
        if (g.at(p - 1) != QLatin1Char('('))
            g.insert(p, QLatin1Char('+'));
    }
    g.replace(QLatin1Char('+'), QLatin1Char('@'));
    g.replace(QLatin1Char('*'), QLatin1Char('x'));
    g.replace(QLatin1Char(':'), QLatin1Char('/'));
    g.remove(QLatin1Char(' '));
    for (qsizetype i = 1; i < g.size(); ++i) {
        if (g.at(i) == QLatin1Char('(') && (g.at(i - 1).isDigit() || g.at(i - 1) == QLatin1Char('.'))) {
            // A number directly before "(" multiplies it: "2(3+4)" is read as "2x(3+4)".
            g.insert(i, QLatin1Char('x'));
            ++i;
        }
    }

    // Every operator must be followed by an operand, so "2x3x" and "2+3+" are no
    // expressions. The first operator of each kind takes only a digit, "(", "-" or ".";
    // a later one may also be followed by a function, as in "2+3+s45".
    bool conSegni = false;
    QString visti;
    for (qsizetype i = 0; i < g.size(); ++i) {
        const QChar segno = g.at(i);
        if (!Segni().contains(segno))
            continue;
        conSegni = true;
        const bool primo = !visti.contains(segno);
        visti.append(segno);
        // A mark at the very end gets a null character, which neither test accepts.
        const QChar dopo = i + 1 < g.size() ? g.at(i + 1) : QChar();
        const bool funzioneDopo = !primo && !Funzioni().contains(segno) && Funzioni().contains(dopo);
        if (!SeguitoDaOperando(dopo) && !funzioneDopo) {
            g = Errore;
            return;
        }
    }
    if (!conSegni) {
        const double valore = ValNumero(g);
        if (d == ModoNastro || valore == 0.0 || !memoriaAttiva) {
            g = Errore;
            return;
        }
        r = valore;
        return;
    }

    for (;;) {
        const qsizetype chiusa = g.indexOf(QLatin1Char(')'));
        if (chiusa < 0) {
            if (g.contains(QLatin1Char('('))) {
                g = Errore;
                r = 0.0;
                return;
            }
            break;
        }
        // The first ")" and the last "(" before it enclose a piece with no parentheses inside;
        // each round removes one pair, so the loop ends.
        const qsizetype aperta = g.lastIndexOf(QLatin1Char('('), chiusa);
        if (aperta < 0) {
            g = Errore;
            r = 0.0;
            return;
        }
        QString dentro = g.mid(aperta + 1, chiusa - aperta - 1);
        CalcolaParentesi(dentro, r);
        if (dentro == Errore) {
            g = Errore;
            r = 0.0;
            return;
        }
        g = g.left(aperta) + dentro + g.mid(chiusa + 1);
    }
    // A leading "-" was set aside above and returns as the sign of the first number; otherwise a
    // blank takes its place, which keeps a mark from standing at index 0.
    g = segnoIniziale + g;
    CalcolaParentesi(g, r);
    // Clears the value that operations before the failure left in r.
    if (g == Errore)
        r = 0.0;
}

QString TestoRisultato(double valore, const QString& formato)
{
    // Only an exact zero is shortened to "0"; 0.001 with format "0.00" gives "0.00".
    if (valore == 0.0)
        return QStringLiteral("0");
    QString testo;
    if (formato.contains(QLatin1Char('>'))) {
        // Every decimal the number has: fifteen significant digits, as the general format.
        testo = QString::number(valore, 'g', 15).toUpper();
    } else {
        const qsizetype punto = formato.indexOf(QLatin1Char('.'));
        const int decimali = punto < 0 ? 0 : int(formato.size() - punto - 1);
        const double arrotondato = ArrotondaLontano(valore, decimali);
        // A small negative value such as -0.001 can round to negative zero; replacing it avoids
        // "-0.00".
        testo = QString::number(arrotondato == 0.0 ? 0.0 : arrotondato, 'f', decimali);
    }
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    if (testo.endsWith(QLatin1Char('.')))
        testo.chop(1);
    return testo;
}

} // namespace Calcolatrice
