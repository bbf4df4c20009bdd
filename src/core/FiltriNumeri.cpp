/*
 * Decides key by key what a number box or an amount box holds, working on a StatoCasella that the
 * caller passes in and keeps. Number boxes go straight through EventiNumero, which reads the mask,
 * tests the key against it and tries the change on a copy. Amount boxes go through EventiPrezzo,
 * which normalises the mask, lets DecimaliPrezzo judge the key and then, for keys in the integer
 * part, rebuilds the text from its value so that the thousands points regroup. Nothing is
 * remembered between calls: the mask is read again at each event.
 */
#include "core/FiltriNumeri.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/UtilitaTesto.h"

#include <algorithm>
#include <cmath>

namespace {

// Tests the ten ASCII digits alone; QChar::isDigit would also let through the decimal digits of
// other scripts.
bool Cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Points and signs are left out of the count, so the limits of a mask apply to digits alone.
int ContaCifre(const QString& testo)
{
    return int(std::count_if(testo.begin(), testo.end(), Cifra));
}

// A minus only as the first character, and only one.
bool SegnoAlPosto(const QString& testo)
{
    return testo.lastIndexOf(QLatin1Char('-')) <= 0;
}

// An amount mask taken apart. With "+14##,##.00" and two decimals, totale is 14 and
// caratteriInteri is 14 - 2 - 1 = 11, the one being the comma: room for "000.000.000".
struct MascheraImportoLetta {
    bool negativi = false;
    int totale = 0;
    QString modello;
    int decimali = 0;
    int caratteriInteri = 0; // integer characters with the points
};

// Tells the normalised form from a plain mask by its second character: a length begins with 1 to
// 9, so "+14#" passes while "+000.000.000" fails on its first 0.
bool Normalizzata(const QString& maschera)
{
    return maschera.size() >= 4 && (maschera.at(0) == u'+' || maschera.at(0) == u'-') && maschera.at(1) >= u'1'
        && maschera.at(1) <= u'9' && (Cifra(maschera.at(2)) || maschera.at(2) == u' ') && maschera.at(3) == u'#';
}

// Takes the positions for granted: sign at 0, length at 1 and 2, pattern from 3. A mask must pass
// through FormatImportoCompone first.
MascheraImportoLetta LeggeMascheraImporto(const QString& normalizzata)
{
    MascheraImportoLetta m;
    m.negativi = normalizzata.startsWith(QLatin1Char('-'));
    m.totale = normalizzata.mid(1, 2).trimmed().toInt();
    m.modello = normalizzata.mid(3);
    m.decimali = DecimaliModello(m.modello);
    m.caratteriInteri = m.totale - m.decimali - 1;
    return m;
}

// The caret before the same characters that followed it; in "1," and the like it waits
// before the final comma, so the next digit still goes into the integer part.
int CursoreDopoRidisegno(const QString& testo, int caratteriDopo)
{
    // Counted from the end, because regrouping adds or drops points ahead of the caret and a count
    // from the start would drift.
    int cursore = std::max(0, int(testo.size()) - caratteriDopo);
    if (testo.endsWith(QLatin1Char(',')) && std::fabs(ValNumero(testo)) < 10)
        cursore = int(testo.size()) - 1;
    // A lone minus keeps the caret after it, so that the next digit follows the sign.
    if (testo == QLatin1String("-"))
        cursore = 1;
    return cursore;
}

// After a selection was replaced: the integer part cut to the characters allowed, the
// decimals to the currency's, shown again in the typing form.
void Ridisegna(StatoCasella& c, const MascheraImportoLetta& m)
{
    // Taken before the text is rewritten: the caret is put back by the number of characters that
    // followed it.
    const int caratteriDopo = int(c.testo.size()) - c.inizio;
    const qsizetype virgola = c.testo.indexOf(QLatin1Char(','));
    // QString::left gives back the whole string for a negative count, hence the floor at zero.
    const QString intera = (virgola < 0 ? c.testo : c.testo.left(virgola)).left(std::max(0, m.caratteriInteri));
    const QString decimali = virgola < 0 ? QString() : c.testo.mid(virgola + 1).left(m.decimali);
    const double valore = ValNumero(CompattaLire(QString(intera + QLatin1Char(',') + decimali)));
    c.testo = fValuta(0, valore, m.modello);
    c.inizio = CursoreDopoRidisegno(c.testo, caratteriDopo);
    c.lunghezza = 0;
}

void Incolla(StatoCasella& c, const QString& testo)
{
    c.testo = testo;
    c.inizio = int(testo.size());
    c.lunghezza = 0;
}

// The value is written with the most decimals the mask allows, then trailing zeros are cut down to
// the decimals shown. With "000.006", 1.5 is formatted as "0.000000" and loses three zeros to give
// "1.500", while 1.23456 keeps its five decimals.
QString RiformattaNumero(const QString& testo, const MascheraNumeroLetta& m)
{
    double valore = ValNumero(testo);
    // A mask without "-" drops the sign and keeps the amount; the text is not refused.
    if (!m.negativi)
        valore = std::fabs(valore);
    QString formato = m.mantieneIntero && !m.parteIntera.isEmpty() ? m.parteIntera : QStringLiteral("0");
    if (m.decimaliMassimi > 0)
        formato += QLatin1Char('.') + QString(m.decimaliMassimi, QLatin1Char('0'));
    QString risultato = FormatN(valore, formato);
    // Zero is judged after rounding to the mask's decimals, so a value too small to show also
    // empties the box unless the mask has "/".
    if (ValNumero(risultato) == 0 && !m.zeroVisibile)
        return QString();
    const qsizetype punto = risultato.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        while (risultato.size() - punto - 1 > m.decimaliMostrati && risultato.endsWith(QLatin1Char('0')))
            risultato.chop(1);
        if (risultato.endsWith(QLatin1Char('.')))
            risultato.chop(1);
    }
    return risultato;
}

} // namespace

void InserisceNelTesto(StatoCasella& c, QChar tasto)
{
    // The start is brought into the text first, since the longest selection allowed depends on it.
    // Backspace at the start of the text with nothing selected changes nothing.
    c.inizio = std::clamp(c.inizio, 0, int(c.testo.size()));
    c.lunghezza = std::clamp(c.lunghezza, 0, int(c.testo.size()) - c.inizio);
    if (tasto == TastoIndietro) {
        if (c.lunghezza > 0)
            c.testo.remove(c.inizio, c.lunghezza);
        else if (c.inizio > 0)
            c.testo.remove(--c.inizio, 1);
    } else {
        c.testo.replace(c.inizio, c.lunghezza, tasto);
        ++c.inizio;
    }
    c.lunghezza = 0;
}

// Signs and options are looked for anywhere in the mask, the digits from its first "0" on.
// "-/0000.000" gives negatives, a visible zero, four integer digits and three decimals, both typed
// and shown.
MascheraNumeroLetta LeggeMascheraNumero(const QString& maschera)
{
    MascheraNumeroLetta m;
    m.negativi = maschera.contains(QLatin1Char('-'));
    m.zeroVisibile = maschera.contains(QLatin1Char('/'));
    m.mantieneIntero = maschera.contains(QLatin1Char('>'));
    const qsizetype zero = maschera.indexOf(QLatin1Char('0'));
    // Without a "0" the limits stay at zero, so a digit typed with nothing selected is refused.
    if (zero < 0)
        return m;
    const QString numero = maschera.mid(zero);
    const qsizetype punto = numero.indexOf(QLatin1Char('.'));
    m.parteIntera = punto < 0 ? numero : numero.left(punto);
    m.cifreIntere = int(m.parteIntera.size());
    if (punto >= 0) {
        const QString decimali = numero.mid(punto + 1);
        // The decimals are read as a number too: "006" is 6, more than its three characters, so up
        // to six are typed and at least three shown; "00" is 0, so its length, two, sets both.
        const int n = decimali.toInt();
        m.decimaliMostrati = int(decimali.size());
        m.decimaliMassimi = n > decimali.size() ? n : int(decimali.size());
    }
    return m;
}

// The limits are checked against the text as it stands, then the key is tried on a copy. A refused
// key returns false and leaves the box as it was.
bool EventiNumero(int evento, StatoCasella& c, QChar tasto, const QString& maschera)
{
    const MascheraNumeroLetta m = LeggeMascheraNumero(maschera);
    if (evento == EventoIncolla) {
        Incolla(c, RiformattaNumero(RipulisceNumeroIncollato(c.testo, 0), m));
        return true;
    }
    if (evento == EventoRiformatta) {
        Incolla(c, RiformattaNumero(c.testo, m));
        return true;
    }
    if (evento != EventoTasto)
        return false;

    if (tasto == TastoIndietro) {
        InserisceNelTesto(c, tasto);
        return true;
    }
    // Comma and point both give the decimal point, the separator this text is held with.
    if (tasto == u',')
        tasto = u'.';
    const bool ammesso = Cifra(tasto) || (tasto == u'.' && m.decimaliMassimi > 0) || (tasto == u'-' && m.negativi);
    if (!ammesso)
        return false;

    const QString& t = c.testo;
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const bool selezione = c.lunghezza > 0;
    // A sign is not a digit: "-000" takes -999.
    if (punto < 0) {
        if (tasto != u'.' && ContaCifre(t) >= m.cifreIntere && !selezione)
            return false;
    } else {
        if (tasto == u'.')
            return false;
        // The caret says which limit applies. With "00.00" and "12.3", a digit typed after the
        // point finds one decimal of two and goes in; typed before it, it finds two integer digits
        // of two and is refused. A selection skips these counts, since the key replaces
        // characters.
        if (!selezione) {
            if (c.inizio > punto) {
                if (t.size() - punto - 1 >= m.decimaliMassimi)
                    return false;
            } else if (ContaCifre(t.left(punto)) >= m.cifreIntere) {
                return false;
            }
        }
    }
    // The sign's place can be judged only with the key in the text, so c is replaced once the
    // trial has passed.
    StatoCasella prova = c;
    InserisceNelTesto(prova, tasto);
    if (!SegnoAlPosto(prova.testo))
        return false;
    c = prova;
    return true;
}

// "000.000.000" with a pattern of two decimals gives 11 + 1 + 2 = 14 and so "+14" before the
// pattern. A mask already in that form is returned at once, which lets callers normalise twice
// without harm.
QString FormatImportoCompone(const QString& maschera, const QString& valutaLavoro, int decimaliImporti)
{
    if (Normalizzata(maschera))
        return maschera;
    const qsizetype cancelletto = maschera.indexOf(QLatin1Char('#'));
    QString intera = cancelletto < 0 ? maschera : maschera.left(cancelletto);
    const QString modello = cancelletto < 0 ? fMoneta(ValutaInUso(QString(), valutaLavoro), decimaliImporti)
                                            : maschera.mid(cancelletto);
    const QChar segno = intera.contains(QLatin1Char('-')) ? u'-' : u'+';
    intera.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    // The length must fit the two characters set aside for it: it is held within 1 to 99, and
    // below 10 a blank fills the second place.
    const int totale = std::clamp(int(intera.size()) + 1 + DecimaliModello(modello), 1, 99);
    const QString lunghezza = totale < 10 ? QString::number(totale) + QLatin1Char(' ') : QString::number(totale);
    return segno + lunghezza + modello;
}

int FormatImportoEsplode(const QString& mascheraNormalizzata)
{
    const MascheraImportoLetta m = LeggeMascheraImporto(mascheraNormalizzata);
    const int n = m.caratteriInteri;
    // In a grouped number one character in four is a point: 11 characters give 11 - 2 = 9 digits,
    // 7 give 6, and 3 give 3.
    const int cifre = std::max(0, n - n / 4);
    return m.negativi ? -cifre : cifre;
}

// Judges the key by the caret's side of the comma. Integer-part keys go back as Filtro because the
// points must regroup; keys among the decimals go back as Casella and leave the rest of the text
// alone.
DecisioneTasto DecimaliPrezzo(StatoCasella& c, QChar& tasto, const QString& mascheraNormalizzata)
{
    const MascheraImportoLetta m = LeggeMascheraImporto(mascheraNormalizzata);
    c.inizio = std::clamp(c.inizio, 0, int(c.testo.size()));
    c.lunghezza = std::clamp(c.lunghezza, 0, int(c.testo.size()) - c.inizio);
    if (tasto == u'.')
        tasto = u',';

    if (c.lunghezza > 0) {
        const QString selezionato = c.testo.mid(c.inizio, c.lunghezza);
        if (selezionato == QLatin1String(","))
            return DecisioneTasto::Casella;
        if (tasto == TastoIndietro) {
            InserisceNelTesto(c, tasto);
            Ridisegna(c, m);
            return DecisioneTasto::Fatto;
        }
        if (tasto == u',' && selezionato.contains(QLatin1Char(','))) {
            Incolla(c, QStringLiteral(","));
            return DecisioneTasto::Fatto;
        }
        // Once the selection is gone the minus is not finished: it goes on to the checks below,
        // which then see the shortened text.
        if (tasto == u'-' && c.inizio == 0 && m.negativi) {
            c.testo.remove(c.inizio, c.lunghezza);
            c.lunghezza = 0;
        } else if (Cifra(tasto)) {
            InserisceNelTesto(c, tasto);
            Ridisegna(c, m);
            return DecisioneTasto::Fatto;
        } else {
            return DecisioneTasto::Rifiutato;
        }
    }

    const QString& t = c.testo;
    const int s = c.inizio;
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    // In "12,34" b is 3, the caret position just after the comma; in "12" it is also 3, one past
    // the last caret position. So s < b means the integer part with or without a comma.
    const int b = virgola < 0 ? int(t.size()) + 1 : int(virgola) + 1; // counted from 1

    if (tasto == TastoIndietro) {
        if (s == b) {
            c.inizio = s - 1; // over the comma, which stays
            return DecisioneTasto::Fatto;
        }
        return s < b ? DecisioneTasto::Filtro : DecisioneTasto::Casella;
    }
    if (tasto == u',') {
        if (m.decimali == 0 || s != t.size() || virgola >= 0 || t.size() >= m.totale)
            return DecisioneTasto::Rifiutato;
        return DecisioneTasto::Casella;
    }
    if (tasto == u'-') {
        if (t.size() >= m.totale || s > 1 || t.contains(QLatin1Char('-')) || !m.negativi)
            return DecisioneTasto::Rifiutato;
        return DecisioneTasto::Filtro;
    }
    if (Cifra(tasto)) {
        // For "12,3" the decimals are 4 - 3 = 1, so with two allowed one more fits.
        if (s >= b)
            return t.size() - b >= m.decimali ? DecisioneTasto::Rifiutato : DecisioneTasto::Casella;
        // A sign is not a digit: "-000.000.000" takes nine digits as the unsigned mask does.
        QString intera = t.left(b - 1);
        intera.remove(QLatin1Char('-'));
        // The length includes the points: with 11 characters allowed, "12.345.678" has 10 and
        // takes a ninth digit, and "123.456.789" takes no more.
        return intera.size() < m.caratteriInteri ? DecisioneTasto::Filtro : DecisioneTasto::Rifiutato;
    }
    return DecisioneTasto::Rifiutato;
}

// DecimaliPrezzo may finish the key itself, refuse it or leave it to the box. Only its Filtro
// answer reaches the lower half, where the text is changed, read as a value and written again with
// its points.
bool EventiPrezzo(int evento, StatoCasella& c, QChar tasto, const QString& maschera, const QString& valutaLavoro,
                  int decimaliImporti)
{
    const QString normalizzata = FormatImportoCompone(maschera, valutaLavoro, decimaliImporti);
    if (evento == EventoIncolla) {
        Incolla(c,
                RipulisceNumeroIncollato(c.testo, FormatImportoEsplode(normalizzata), valutaLavoro, decimaliImporti));
        return true;
    }
    if (evento != EventoTasto)
        return false;

    // Both separators enter as a point, and DecimaliPrezzo turns it into the comma that is then
    // inserted through the same variable.
    if (tasto == u',')
        tasto = u'.';
    switch (DecimaliPrezzo(c, tasto, normalizzata)) {
    case DecisioneTasto::Rifiutato: return false;
    case DecisioneTasto::Fatto: return true;
    case DecisioneTasto::Casella: InserisceNelTesto(c, tasto); return true;
    case DecisioneTasto::Filtro: break;
    }

    const MascheraImportoLetta m = LeggeMascheraImporto(normalizzata);
    QString& t = c.testo;
    int& s = c.inizio;
    c.lunghezza = 0;
    if (tasto == TastoIndietro) {
        if (s == 0)
            return false;
        if (t.at(s - 1) == u'.') {
            --s; // over the thousands point, which the display puts back anyway
            return true;
        }
        t.remove(--s, 1);
    } else {
        t.insert(s++, tasto);
    }
    // Deleting the 1 of "1.234" leaves ".234"; the point goes, and the caret moves back with the
    // text.
    if (t.startsWith(QLatin1Char('.'))) {
        t.remove(0, 1);
        s = std::max(0, s - 1);
    }
    if (t == QLatin1String(".")) {
        Incolla(c, QString());
        return true;
    }
    const double valore = ValNumero(CompattaLire(QString(t)));
    // With decimals in the mask, a text worth zero stays as typed, so that a beginning such as "-"
    // is not rewritten under the user's hands.
    if (m.decimali == 0 || valore != 0) {
        const int caratteriDopo = int(t.size()) - s;
        t = fValuta(0, valore, m.modello);
        s = CursoreDopoRidisegno(t, caratteriDopo);
    } else if (t == QLatin1String("-")) {
        s = 1;
    }
    return true;
}
