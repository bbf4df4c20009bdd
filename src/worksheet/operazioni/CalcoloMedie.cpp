/*
 * Turns the text of a typed sum into a count, a value or a list of addends, and from these builds
 * a result with either a shown number or the reason there is none. NormalizzaSomma comes first,
 * since the functions after it look just for digits, points, signs and multiplication marks.
 * RisultatoSemplice divides the value from ValoreSomma by the count from ContaAddendi;
 * RisultatoPonderato needs the single addends and takes them from EspandeAddendi. No state is kept
 * between calls, so a result depends on its arguments alone.
 */
#include "worksheet/operazioni/CalcoloMedie.h"

#include "core/Espressione.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"

#include <cmath>

namespace {

const QString TipoLineare = QStringLiteral("Sviluppo lineare");
const QString TipoSemplice = QStringLiteral("Media semplice");
const QString TipoPonderata = QStringLiteral("Media ponderata");

bool SegnoAddendo(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Repeats until no pair is left, since one pass over "+++" still leaves "++". The replacement must
// not contain the text searched for, or the loop would never end.
void Sostituisce(QString& t, const QString& da, const QString& a)
{
    while (t.contains(da))
        t.replace(da, a);
}

// An addend to at most `decimali` decimals, trailing zeros dropped.
QString Addendo(double v, int decimali)
{
    QString t =
        FormatN(v, decimali > 0 ? QStringLiteral("0.") + QString(decimali, QLatin1Char('0')) : QStringLiteral("0"));
    // Zeros are dropped only after a point: 2.5 at four decimals goes from "2.5000" to "2.5",
    // while 100 at no decimals keeps its zeros.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

// The n of a term n x v, held within what a count can show: a larger n is one more than
// the most, so that its sum is refused and nothing is made n times.
qint64 VolteTermine(const QString& numero)
{
    const double n = std::round(ValNumero(numero));
    if (!std::isfinite(n) || n < 0)
        return 0;
    // The comparison is made on the double, because casting a value beyond the range of qint64 is
    // undefined.
    return n > double(MassimoAddendi) ? MassimoAddendi + 1 : qint64(n);
}

} // namespace

bool RisultatoMedia::Inutilizzabile() const
{
    // The two refusal texts set as a value here are caught by their "n" or by "cifre", so a new
    // one must carry one of these marks too. An empty value is not caught.
    return valore.contains(QLatin1Char('#')) || valore.contains(QLatin1Char('n'))
        || valore.contains(QLatin1String("cifre"));
}

QChar FiltraTastoMedie(QChar c, int campo)
{
    if (c == QLatin1Char('*') || c == QLatin1Char('X'))
        return QLatin1Char('x');
    if (c == QLatin1Char('-'))
        return campo == CampoMedie::Lineare ? c : QChar();
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    if (c.isDigit() && c.unicode() < 128)
        return c;
    if (c == QLatin1Char('.') || c == QLatin1Char('x') || c == QLatin1Char('+'))
        return c;
    return QChar();
}

QString NormalizzaSomma(const QString& testo)
{
    // Stray characters go first: one dropped later would leave a sign or an "x" at an end.
    QString t;
    for (QChar c : TrimSpazi(testo)) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('*') || SegnoAddendo(c) || c == QLatin1Char('.')
            || c == QLatin1Char('x'))
            t.append(c);
    }
    // The whole opening run of signs and "x" goes, and one minus anywhere in it makes the first
    // addend negative: "+-3" gives "-3".
    bool meno = false;
    qsizetype i = 0;
    while (i < t.size() && (SegnoAddendo(t.at(i)) || t.at(i) == QLatin1Char('x'))) {
        meno = meno || t.at(i) == QLatin1Char('-');
        ++i;
    }
    t = t.mid(i);
    if (meno)
        t.prepend(QLatin1Char('-'));
    // This runs after the minus is put back, so a text of signs alone, such as "-", ends up empty.
    while (!t.isEmpty() && (SegnoAddendo(t.back()) || t.back() == QLatin1Char('x')))
        t.chop(1);
    Sostituisce(t, QStringLiteral("xx"), QStringLiteral("x"));
    // An "x" beside a sign lacks one of its factors, so the sign wins: "3x+4" becomes "3+4".
    t.replace(QLatin1String("+x"), QLatin1String("+"));
    t.replace(QLatin1String("-x"), QLatin1String("-"));
    t.replace(QLatin1String("x+"), QLatin1String("+"));
    t.replace(QLatin1String("x-"), QLatin1String("-"));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Must follow the removal of "x", which can bring two signs together: "3+x+4" is "3++4" by now
    // and becomes "3+4".
    Sostituisce(t, QStringLiteral("++"), QStringLiteral("+"));
    QString pulito;
    pulito.reserve(t.size());
    for (QChar c : std::as_const(t))
        if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('*') || SegnoAddendo(c) || c == QLatin1Char('.')
            || c == QLatin1Char('x'))
            pulito.append(c);
    return pulito;
}

int ContaAddendi(const QString& somma)
{
    if (somma.isEmpty())
        return 0;
    // A sum written "-3+2" has two addends: the leading sign is its first one's.
    const QString t = SegnoAddendo(somma.front()) ? somma : QLatin1Char('+') + somma;
    qint64 n = 0;
    qsizetype ultimoSegno = 0;
    // Stopping once the count passes the maximum keeps a long run of large terms from adding up
    // without bound.
    for (qsizetype i = 0; i < t.size() && n <= MassimoAddendi; ++i) {
        const QChar c = t.at(i);
        if (SegnoAddendo(c)) {
            ++n;
            ultimoSegno = i;
        } else if (c == QLatin1Char('x') || c == QLatin1Char('*')) {
            // The sign has already counted this term once, so n - 1 is added. In "3x2.5+4" the
            // first sign gives 1, the "x" brings it to 3 and the second sign to 4. A term "0x5"
            // takes its own 1 back.
            n += VolteTermine(t.mid(ultimoSegno + 1, i - ultimoSegno - 1)) - 1;
        }
    }
    return int(std::min(n, MassimoAddendi + 1));
}

double ValoreSomma(const QString& somma, bool* valido)
{
    // Both an empty sum and a failed calculation return 0; valido is what tells them from a sum
    // that is really worth 0.
    if (valido)
        *valido = !somma.isEmpty();
    if (somma.isEmpty())
        return 0;
    QString t = somma;
    VerificaEspressione(t);
    double v = 0;
    int modo = 0;
    const bool ok = CalcolaEspressione(t, v, modo);
    if (valido)
        *valido = ok;
    return ok ? v : 0;
}

QList<double> EspandeAddendi(const QString& somma, int massimo)
{
    QList<double> valori;
    if (somma.isEmpty())
        return valori;
    // Only "+" separates terms and empty ones are skipped, so "2x1.5+4" gives 1.5, 1.5 and 4.
    const QStringList termini = somma.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString& termine : termini) {
        if (valori.size() >= massimo)
            break;
        const qsizetype x = termine.indexOf(QLatin1Char('x'));
        if (x < 0) {
            valori.append(ValNumero(termine));
            continue;
        }
        // The copies are cut to the room left, so a huge n costs no more than massimo entries.
        const qint64 volte = std::min<qint64>(VolteTermine(termine.left(x)), massimo - valori.size());
        const double v = ValNumero(termine.mid(x + 1));
        for (qint64 k = 0; k < volte; ++k)
            valori.append(v);
    }
    return valori;
}

QString TestoRisultato(double valore, int decimali)
{
    QString testo = QString::number(valore, 'f', 10);
    int d = std::clamp(decimali, 1, 4);
    AdattaNumeroLarghezza(testo, d, 8, 0);
    if (testo.size() > 8)
        return MessaggiMedie::TroppeCifre;
    return testo;
}

QString FormaSemisomma(const QString& somma)
{
    // Asking for three addends is enough to learn that there are more than two, without expanding
    // a long sum.
    const QList<double> valori = EspandeAddendi(somma, 3);
    if (valori.isEmpty() || valori.size() > 2)
        return {};
    const double va = valori.at(0);
    const bool soloA = valori.size() == 1;
    const double vb = soloA ? 0 : valori.at(1);
    QString a = Addendo(va, 4);
    QString b = soloA ? QString() : Addendo(vb, 4);
    // Eleven characters and the "+" make the twelve that SemisommaLunga names.
    if (a.size() + b.size() <= 11)
        return a + QLatin1Char('+') + b;
    // Each pass shortens the first addend, tries the fit, then the second, always from the full
    // value so that roundings do not pile up. For 1234.5678 and 12.3456 two decimals give 7 + 5
    // characters, still too many; one decimal on the first gives "1234.6+12.35".
    for (int decimali = 2; decimali >= 0; --decimali) {
        a = Addendo(va, decimali);
        if (a.size() + b.size() <= 11)
            return a + QLatin1Char('+') + b;
        if (!soloA)
            b = Addendo(vb, decimali);
        if (a.size() + b.size() <= 11)
            return a + QLatin1Char('+') + b;
    }
    return {};
}

RisultatoMedia RisultatoSemplice(const QString& somma, int campo, TipoMedia tipo, int decimali)
{
    RisultatoMedia r;
    const bool lineare = campo == CampoMedie::Lineare || tipo == TipoMedia::Sviluppo;
    r.tipo = lineare ? TipoLineare : TipoSemplice;
    r.addendi = ContaAddendi(somma);
    // An empty sum is no error: the value stays empty and calcolato false.
    if (somma.isEmpty())
        return r;
    if (r.addendi > MassimoAddendi) {
        r.valore = MessaggiMedie::TroppeCifre;
        return r;
    }
    bool valido = false;
    const double totale = ValoreSomma(somma, &valido);
    int divisore = lineare ? 1 : r.addendi;
    if (!lineare && r.addendi == 1)
        divisore = 2; // a single width is averaged with zero
    // A count of 0, as from "0x5", is stopped here before the division.
    if (!valido || divisore <= 0) {
        r.valore = MessaggiMedie::NonPossibile;
        return r;
    }
    r.numero = totale / divisore;
    r.valore = TestoRisultato(r.numero, decimali);
    r.calcolato = !r.Inutilizzabile();
    // A mean of one or two addends is usable only if its semisum fits, so a failure here overrides
    // a value already computed.
    if (!lineare && r.addendi <= 2) {
        r.semisomma = FormaSemisomma(somma);
        if (r.semisomma.isEmpty()) {
            r.valore = MessaggiMedie::SemisommaLunga;
            r.calcolato = false;
        }
    }
    return r;
}

RisultatoMedia RisultatoPonderato(const QString& lineare, const QString& campo, int decimali, Messaggi& messaggi)
{
    RisultatoMedia r;
    r.tipo = TipoPonderata;
    // Set in advance, so that each early return below already reads as not possible.
    r.valore = MessaggiMedie::NonPossibile;
    auto rifiuta = [&](const QString& testo) {
        messaggi.append({TipoMessaggio::Errore, testo});
        return r;
    };
    if (lineare.contains(QLatin1Char('-')) || campo.contains(QLatin1Char('-')))
        return rifiuta(MessaggiMedie::SoloSomme);
    if (lineare.contains(QLatin1Char('x')) || campo.contains(QLatin1Char('x')) || lineare.contains(QLatin1Char('*'))
        || campo.contains(QLatin1Char('*')))
        return rifiuta(MessaggiMedie::SenzaX);
    if (lineare.isEmpty() || campo.isEmpty())
        return rifiuta(MessaggiMedie::SenzaLineari);
    const int n = ContaAddendi(lineare);
    const int m = ContaAddendi(campo);
    r.addendi = m;
    // With equal counts each segment has its own measure; with one more, the measures stand at the
    // ends of the segments.
    if (n != m && n != m - 1)
        return rifiuta(MessaggiMedie::Conteggio);
    const QList<double> l = EspandeAddendi(lineare);
    QList<double> b = EspandeAddendi(campo);
    // The count goes by signs while the expansion skips empty terms, so "3++4" counts 3 but lists
    // 2. Unequal lengths would break the indexing below.
    if (l.size() != n || b.size() != m)
        return r;
    // Each segment gets the mean of its two ends. Going upwards is essential, as b[i + 1] must
    // still be the original. Segments 2 and 4 with measures 1, 3 and 5 get 2 and 4, hence (4 + 16)
    // / 6 = 3.33.
    if (n < m)
        for (int i = 0; i + 1 < m; ++i)
            b[i] = (b[i] + b[i + 1]) / 2;
    double somma = 0;
    double lunghezza = 0;
    for (int i = 0; i < n; ++i) {
        somma += l[i] * b[i];
        lunghezza += l[i];
    }
    // Segments that are all zero would divide by zero; this refusal adds no message.
    if (lunghezza == 0)
        return r;
    r.numero = somma / lunghezza;
    r.valore = TestoRisultato(r.numero, decimali);
    r.calcolato = !r.Inutilizzabile();
    return r;
}
