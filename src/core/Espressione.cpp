/*
 * Evaluates an arithmetic expression typed as text, with percentages, powers, roots and
 * trigonometric functions in degrees. CalcolaEspressione rewrites the text until an operation is
 * one symbol, then replaces parentheses from the innermost outwards by their value, and evaluates
 * what is left. CalcolaParentesi does the reducing in the text itself, one pass per symbol, with
 * Calcola for the arithmetic. Failures pass through Fallisce, which sets the result to 0, the text
 * to "errore" and adds a message if a list was given. VerificaEspressione is a separate clean-up
 * of the typed text.
 */
#include "core/Espressione.h"

#include "core/Numeri.h"

#include <algorithm>
#include <cmath>

const QString MessaggioEspressioneErrata = QStringLiteral(
    "L'espressione digitata non è corretta. Controllare parentesi, divisioni per zero, funzioni e quant'altro.");

namespace {

// π as the measurement books have always taken it: eight decimals, not the full constant.
constexpr double PiGreco = 3.14159265;

// A sum gets its own symbol, as do "+%" and "-%", so that an operation is a single character.
// There is none for subtraction, because "-" is read as part of a number.
const QChar Somma(u'@');
const QChar PiuPercento(u'#');
const QChar MenoPercento(QChar(0xA7)); // "§"

// The operation symbols in the order of the passes: the order is the precedence.
const QString& Simboli()
{
    // Division comes before multiplication, so 8/2x4 is 4x4 = 16. Equal symbols are taken from
    // left to right.
    static const QString simboli = QStringLiteral("scta^r/x%#") + MenoPercento + Somma;
    return simboli;
}

bool Funzione(QChar c)
{
    return c == u's' || c == u'c' || c == u't' || c == u'a';
}

bool CarattereNumero(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

bool HaSimboli(const QString& testo)
{
    for (QChar c : testo) {
        if (Simboli().contains(c))
            return true;
    }
    return false;
}

// Digits, point, minus, parentheses and the symbols: anything else is a slip of the
// keyboard, never a silent zero.
bool SoloCaratteriNoti(const QString& testo)
{
    for (QChar c : testo) {
        if (!CarattereNumero(c) && c != u'(' && c != u')' && !Simboli().contains(c))
            return false;
    }
    return true;
}

bool ParentesiBilanciate(const QString& testo)
{
    int livello = 0;
    for (QChar c : testo) {
        if (c == u'(')
            ++livello;
        else if (c == u')' && --livello < 0)
            return false;
    }
    return livello == 0;
}

// The number an operand begins with; false when it is too large for a double (a non-zero
// integer part that reads as 0).
bool LeggeOperando(const QString& testo, double& valore)
{
    valore = ValNumero(testo);
    if (valore != 0)
        return true;
    for (QChar c : testo) {
        if (c == u'.')
            break;
        if (c >= u'1' && c <= u'9')
            return false;
    }
    return true;
}

bool Calcola(QChar simbolo, double a, double b, bool negaFunzione, double& valore)
{
    switch (simbolo.unicode()) {
    case u'@': valore = a + b; break;
    case u'x': valore = a * b; break;
    case u'/':
        if (b == 0)
            return false;
        valore = a / b;
        break;
    case u'%': valore = a * b / 100; break;
    // The percentage is taken of the left operand: 200#10 is 200 + 20 = 220, and the "§" case
    // below gives 180.
    case u'#': valore = std::fabs(a) + std::fabs(a) * b / 100; break;
    case u'^':
    case u'r': {
        if (simbolo == u'r' && b == 0)
            return false;
        // 8r3 is 8 to the power 1/3, that is 2. The sign of a is set aside and put back, so -8r3
        // gives -2 where pow would return NaN.
        const double esponente = simbolo == u'r' ? 1 / b : b;
        valore = std::pow(std::fabs(a), esponente);
        if (a < 0)
            valore = -valore;
        break;
    }
    case u's': valore = std::sin(b * PiGreco / 180); break;
    case u'c': valore = std::cos(b * PiGreco / 180); break;
    case u't': valore = std::tan(b * PiGreco / 180); break;
    case u'a': valore = std::atan(b) * 180 / PiGreco; break;
    default:
        if (simbolo == MenoPercento) {
            valore = std::fabs(a) - std::fabs(a) * b / 100;
            break;
        }
        return false;
    }
    // In "-s30" the minus is all the left operand holds, so it negates the sine: about -0.5.
    if (Funzione(simbolo) && negaFunzione)
        valore = -valore;
    return std::isfinite(valore);
}

// One parenthesis-free piece, reduced in place pass by pass. operato tells whether any
// operation took place (risultato then holds the last value computed).
bool CalcolaParentesi(QString& pezzo, double& risultato, bool& operato)
{
    operato = false;
    // The search below starts at index 1 to leave room for a left operand; the blank moves a
    // leading function letter there.
    if (!pezzo.isEmpty() && Funzione(pezzo.at(0)))
        pezzo.prepend(QLatin1Char(' '));
    for (QChar simbolo : Simboli()) {
        for (;;) {
            const qsizetype pos = pezzo.indexOf(simbolo, 1);
            if (pos < 0)
                break;
            qsizetype inizio = pos - 1;
            while (inizio > 0 && CarattereNumero(pezzo.at(inizio)))
                --inizio;
            // The first character of the piece always belongs to the left operand.
            if (inizio > 0)
                ++inizio;
            qsizetype fine = pos + 1;
            while (fine < pezzo.size() && CarattereNumero(pezzo.at(fine)))
                ++fine;
            const QString sinistro = pezzo.mid(inizio, pos - inizio);
            const QString destro = pezzo.mid(pos + 1, fine - pos - 1);
            // A number straight before a function letter ("2s30") has no meaning to give.
            if (Funzione(simbolo)
                && std::any_of(sinistro.begin(), sinistro.end(), [](QChar c) { return c.isDigit(); })) {
                pezzo = QStringLiteral("errore");
                return false;
            }
            double a = 0;
            double b = 0;
            double valore = 0;
            if (!LeggeOperando(sinistro, a) || !LeggeOperando(destro, b)
                || !Calcola(simbolo, a, b, sinistro.startsWith(QLatin1Char('-')), valore)) {
                pezzo = QStringLiteral("errore");
                return false;
            }
            // Fixed notation keeps the result made of number characters, which the next scan can
            // read; an exponent letter would cut it short. Later operations use this text, rounded
            // to 11 decimals.
            pezzo.replace(inizio, fine - inizio, QString::asprintf("%.11f", valore));
            risultato = valore;
            operato = true;
        }
    }
    return true;
}

bool Fallisce(QString& testo, double& risultato, Messaggi* messaggi)
{
    risultato = 0;
    testo = QStringLiteral("errore");
    if (messaggi)
        messaggi->append({TipoMessaggio::Semplice, MessaggioEspressioneErrata});
    return false;
}

} // namespace

QString VerificaEspressione(QString& testo)
{
    if (testo.isEmpty())
        return testo;
    testo = TrimSpazi(testo).toLower();
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    static const char* const doppi[] = {"..", "xx", "--", "++", "//", "ss", "cc", "tt", "aa", "^^", "rr"};
    for (const char* doppio : doppi) {
        const QString coppia = QString::fromLatin1(doppio);
        // Repeated because one replacement can leave a pair: "+++" becomes "++", then "+".
        while (testo.contains(coppia))
            testo.replace(coppia, coppia.left(1));
    }
    return testo;
}

QString VerificaEspressione(QString&& testo)
{
    return VerificaEspressione(testo);
}

// On return modo is 0 for a plain number and 1 when a check alone found an operation; a full
// calculation or a failure leaves it unchanged.
bool CalcolaEspressione(QString& testo, double& risultato, int& modo, Messaggi* messaggi)
{
    QString t = TrimSpazi(testo).toLower();
    t.replace(QLatin1Char(','), QLatin1Char('.'));

    // The worksheet writes -1 as a lone "-".
    if (t == QLatin1String("-")) {
        risultato = -1;
        modo = 0;
        return true;
    }

    // The 1 lets the implied product below apply the sign: 5-(2+1) becomes 5@-1x(2@1), and the
    // result is 2.
    t.replace(QLatin1String("-("), QLatin1String("-1("));
    QString segno = QStringLiteral(" ");
    // The leading sign is held back and put in front again for the last pass; a blank takes its
    // place when there is none.
    if (t.startsWith(QLatin1Char('-'))) {
        segno = QStringLiteral("-");
        t.remove(0, 1);
    }
    // Must come before the minus and plus are rewritten, which would split these pairs: 200+%10
    // becomes 200#10.
    t.replace(QLatin1String("+%"), QString(PiuPercento));
    t.replace(QLatin1String("-%"), QString(MenoPercento));

    // a - b is computed as a + (-b); a minus after an operator or "(" is the sign of the number.
    {
        // 5-3 becomes 5+-3, while 2x-3 stays as it is. "+" is in the list so that 5+-3 does not
        // get a second one.
        static const QString dopoOperatore = QStringLiteral("(*x/:^r%+#scta") + MenoPercento;
        QString riscritto;
        riscritto.reserve(t.size() + 8);
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (i > 0 && t.at(i) == u'-') {
                qsizetype p = i - 1;
                while (p >= 0 && t.at(p) == u' ')
                    --p;
                if (p >= 0 && !dopoOperatore.contains(t.at(p)))
                    riscritto.append(QLatin1Char('+'));
            }
            riscritto.append(t.at(i));
        }
        t = riscritto;
    }
    t.replace(QLatin1Char('+'), Somma);
    t.replace(QLatin1Char('*'), QLatin1Char('x'));
    t.replace(QLatin1Char(':'), QLatin1Char('/'));
    t.remove(QLatin1Char(' '));

    // Implicit products: 2(3+1), (2+1)(3+1), (2+1)3.
    {
        QString riscritto;
        riscritto.reserve(t.size() + 8);
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (i > 0) {
                const QChar prima = t.at(i - 1);
                const bool numeroPrima = prima.isDigit() || prima == u'.';
                const bool numeroOra = c.isDigit() || c == u'.';
                // A function letter gets no product sign, so "2s30" is refused later by
                // CalcolaParentesi.
                if ((c == u'(' && (numeroPrima || prima == u')')) || (prima == u')' && numeroOra))
                    riscritto.append(QLatin1Char('x'));
            }
            riscritto.append(c);
        }
        t = riscritto;
    }

    if (modo != ModoSoloVerifica && !SoloCaratteriNoti(t))
        return Fallisce(testo, risultato, messaggi);

    // "((5))" is accepted as 5. Implied products already carry an "x", so "(2)(3)" does not come
    // here.
    if (!HaSimboli(t)) {
        if (!ParentesiBilanciate(t))
            return Fallisce(testo, risultato, messaggi);
        QString numero = t;
        numero.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        if (!LeggeOperando(segno + numero, risultato))
            return Fallisce(testo, risultato, messaggi);
        modo = 0;
        testo = t;
        return true;
    }
    // Checking stops before the parentheses and operands are examined, so 1 means an operation was
    // found, not that it can be calculated.
    if (modo == ModoSoloVerifica) {
        modo = 1;
        return true;
    }

    double valore = 0;
    bool operato = false;
    for (;;) {
        const qsizetype chiusa = t.indexOf(QLatin1Char(')'));
        if (chiusa < 0)
            break;
        // The first ")" and the nearest "(" before it enclose a piece without parentheses. No "("
        // before it means one ")" too many.
        const qsizetype aperta = t.lastIndexOf(QLatin1Char('('), chiusa);
        if (aperta < 0)
            return Fallisce(testo, risultato, messaggi);
        QString pezzo = t.mid(aperta + 1, chiusa - aperta - 1);
        if (!CalcolaParentesi(pezzo, valore, operato))
            return Fallisce(testo, risultato, messaggi);
        t.replace(aperta, chiusa - aperta + 1, pezzo);
    }
    if (t.contains(QLatin1Char('(')))
        return Fallisce(testo, risultato, messaggi);

    t.prepend(segno);
    if (!CalcolaParentesi(t, valore, operato))
        return Fallisce(testo, risultato, messaggi);
    // With no operation left in the last pass the value is the number the text now holds.
    risultato = operato ? valore : ValNumero(t);
    // For "2+3*4" the caller gets the text "14.00000000000".
    testo = t;
    return true;
}
