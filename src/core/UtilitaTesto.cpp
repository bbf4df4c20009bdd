/*
 * Helpers for text that comes from fields, the clipboard and files: splitting, filtering, line
 * break conversion, number fitting and the list of base units. The overloads of FiltraTesto for a
 * temporary and for a typed key, like FiltraTestoIncollato, all go through the one that works in
 * place, so typed and pasted text obey the same rules. Several functions change their argument and
 * also return it, so a caller that needs the old value must copy it first.
 */
#include "core/UtilitaTesto.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/Percorsi.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"

#include <QFileInfo>
#include <algorithm>

// An empty text gives no pieces at all, while two separators in a row give an empty piece between
// them.
QStringList DivideStringa(const QString& testo, const QString& separatore, bool mantieni)
{
    QStringList pezzi;
    if (testo.isEmpty())
        return pezzi;
    if (separatore.isEmpty()) {
        pezzi << (mantieni ? testo : TrimSpazi(testo));
        return pezzi;
    }
    QString resto = testo;
    // A closing separator lets the loop cut the last piece like the others: "a;b" and "a;b;" both
    // give "a" and "b".
    if (!resto.endsWith(separatore))
        resto += separatore;
    for (;;) {
        const qsizetype pos = resto.indexOf(separatore);
        if (pos < 0)
            break;
        const QString pezzo = resto.left(pos);
        pezzi << (mantieni ? pezzo : TrimSpazi(pezzo));
        resto = resto.mid(pos + separatore.size());
        if (!mantieni)
            resto = TrimSpaziSinistra(resto);
    }
    return pezzi;
}

const QString CaratteriRiservati = QStringLiteral("¶") + Segno::Marcatore + Segno::FineTitolo + Segno::Corpo
    + Segno::Prezzo + QStringLiteral("·¿´");

namespace {

const QChar CR(u'\r');
const QChar LF(u'\n');

bool Guillemet(QChar c)
{
    return c == Marcatori::ApreIncidenze || c == Marcatori::ChiudeIncidenze;
}

} // namespace

// Rewrites testo in place in a fixed order: leading line feed, runs of blanks, substitutions, then
// the character by character test. The refused set is applied last and therefore sees the text
// after the substitutions.
QString FiltraTesto(QString& testo, const QString& extra)
{
    if (testo.isEmpty())
        return testo;
    QString rifiutati = extra + CaratteriRiservati;
    QString t = testo;
    if (t.startsWith(LF))
        t = TrimSpazi(t.mid(1));
    // Two blanks in extra are an instruction, not characters to refuse: they ask for runs of
    // blanks to shrink to one. The pair then leaves the set, or every single blank would be
    // refused too.
    if (rifiutati.contains(QLatin1String("  "))) {
        QString compatto;
        compatto.reserve(t.size());
        for (QChar c : t) {
            if (c == u' ' && compatto.endsWith(QLatin1Char(' ')))
                continue;
            compatto.append(c);
        }
        t = compatto;
        rifiutati.remove(rifiutati.indexOf(QLatin1String("  ")), 2);
    }
    // Done before the refused characters go: with an apostrophe in extra, "citta'" still becomes
    // "città" and does not just lose its sign. A backslash is judged as the slash it turns into.
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    t.replace(QLatin1String("a'"), QStringLiteral("à"));
    t.replace(QLatin1String("e'"), QStringLiteral("è"));
    t.replace(QLatin1String("o'"), QStringLiteral("ò"));
    t.replace(QLatin1String("u'"), QStringLiteral("ù"));

    QString filtrato;
    filtrato.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (rifiutati.contains(c)) {
            // A refused guillemet leaves a double quote in its place; any other refused character
            // disappears.
            if (Guillemet(c))
                filtrato.append(QLatin1Char('"'));
            continue;
        }
        // A line break passes only as a CR LF pair; a lone CR or LF falls to the control character
        // test below. A CR in extra therefore removes whole line breaks, because the LF is left
        // alone.
        if (c == CR && i + 1 < t.size() && t.at(i + 1) == LF) {
            filtrato.append(CR).append(LF);
            ++i;
            continue;
        }
        if (c.unicode() < 32 || !RappresentabileCp1252(c))
            continue;
        filtrato.append(c);
    }
    testo = filtrato;
    return testo;
}

QString FiltraTesto(QString&& testo, const QString& extra)
{
    // Inside the function testo is a named variable, so this picks the overload that takes a
    // reference and does not call itself.
    return FiltraTesto(testo, extra);
}

QChar FiltraTesto(QChar tasto, const QString& extra)
{
    // Backspace arrives as character 8 and would be dropped with the control characters, leaving
    // the key dead.
    if (tasto == QChar(8))
        return tasto;
    QString t(tasto);
    FiltraTesto(t, extra);
    // A typed guillemet becomes a double quote as a pasted one does.
    return t.size() == 1 ? t.at(0) : QChar();
}

void FiltraTestoIncollato(QString& testo, int& cursore, const QString& extra)
{
    FiltraTesto(testo, extra);
    // The cursor is not shifted by what the filter removed, only kept inside the text: 12 in a
    // text now 9 long becomes 9.
    cursore = std::clamp(cursore, 0, int(testo.size()));
}

// An empty result may be an empty file or a failure; only an entry added to messaggi tells them
// apart.
QString LeggeFile(const QString& percorso, Messaggi& messaggi)
{
    const QString trovato = TrovaPercorso(NormalizzaPercorso(percorso));
    if (trovato.isEmpty() || !QFileInfo(trovato).isFile()) {
        messaggi.append({TipoMessaggio::Semplice, QStringLiteral("FILE ") + percorso + QStringLiteral(" NON TROVATO")});
        return QString();
    }
    QString testo;
    QString errore;
    if (!LeggeFileTesto(trovato, testo, &errore)) {
        messaggi.append({TipoMessaggio::Errore, errore});
        return QString();
    }
    return testo;
}

// The folder keeps its final separator, of either kind: "/a/b.txt" gives "/a/". A path without
// separators gives "".
QString EstraeCartella(const QString& percorso, const QString& percorsoCorrente)
{
    const QString& p = percorso.isEmpty() ? percorsoCorrente : percorso;
    const qsizetype ultimo = std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    return ultimo < 0 ? QString() : p.left(ultimo + 1);
}

QString ConverteAcapo(QString& valore, int verso)
{
    if (valore.isEmpty())
        return valore;
    const QString doppioUno = QString(2, Segno::Separatore1);
    if (verso != 0) {
        valore.replace(QLatin1String("\r\n"), doppioUno);
        return valore;
    }
    // This direction expects a value with one enclosing character at each end and removes both
    // unseen, then halves the doubled quotes inside. The other direction adds neither, so the two
    // are not exact inverses.
    valore = valore.mid(1, valore.size() - 2);
    valore.replace(QLatin1String("\"\""), QLatin1String("\""));
    valore.replace(doppioUno, QLatin1String("\r\n"));
    return valore;
}

QString FormattaNumeroCampo(int larghezza, QString& testo, const QString& formato)
{
    QString numero = testo;
    QString risultato = FormatN(ValNumero(MettePunto(numero)), formato);
    // The test is on the formatted text, so a value that the format rounds to zero also leaves the
    // field empty. A number too long is not cut but marked with a final "#".
    if (ValNumero(risultato) == 0)
        risultato.clear();
    else if (risultato.size() > larghezza)
        risultato += QLatin1Char('#');
    testo = risultato;
    return testo;
}

// Lowers the decimals until the number fits: 1234.5678 in 7 characters with 4 decimals is tried as
// 1234.5678 and 1234.568 and stays at 1234.57.
QString AdattaNumeroLarghezza(QString& testo, int& decimali, int larghezza, int minDecimali)
{
    // -1 asks for at least two decimals and for the last pass through FormattaNumeroCampo.
    const bool riformatta = minDecimali == -1;
    if (riformatta)
        minDecimali = 2;
    if (testo.isEmpty())
        return testo;
    QString numero = testo;
    const double valore = ValNumero(MettePunto(numero));
    for (;;) {
        if (decimali <= 0) {
            testo = FormatN(valore, QStringLiteral("0"));
            break;
        }
        testo = FormatN(valore, QStringLiteral("0.") + QString(decimali, QLatin1Char('0')));
        if (testo.size() <= larghezza)
            break;
        // When even one decimal is too long the whole number is taken, whatever its length, so the
        // result may still exceed larghezza.
        if (decimali == 1) {
            testo = FormatN(valore, QStringLiteral("0"));
            break;
        }
        --decimali;
    }
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    decimali = int(punto + 1);
    if (punto >= 0 && testo.size() <= larghezza) {
        // Zeros go only down to minDecimali: with 2, "12.5000" becomes "12.50"; with 0, "12.000"
        // loses its zeros and then its point.
        while (testo.size() - punto - 1 > minDecimali && testo.endsWith(QLatin1Char('0')))
            testo.chop(1);
        if (testo.endsWith(QLatin1Char('.')))
            testo.chop(1);
    }
    if (riformatta) {
        const qsizetype p = testo.indexOf(QLatin1Char('.'));
        const int tenuti = p < 0 ? 0 : int(testo.size() - p - 1);
        // This pass has its own width of 8, empties a zero and marks a longer number with "#".
        FormattaNumeroCampo(8, testo, QStringLiteral("0.") + QString(tenuti, QLatin1Char('0')));
    }
    return testo;
}

// Each entry is the abbreviation, a tab and the description; the list is built once, at the first
// call.
const QStringList& UnitaBase()
{
    static const QStringList unita = [] {
        const char* const voci[][2] = {
            {"1/2ql", "Per ogni mezzo quintale"},
            {"Cm", "Per ogni centimetro"},
            {"Cmc", "Per ogni centimetro cubo"},
            {"Cmq", "Per ogni centimetro quadro"},
            {"Coppie", "Per ogni coppia"},
            {"Dm", "Per ogni decimentro"},
            {"Dmc", "Per ogni decimentro cubo"},
            {"F.te", "Per ogni fermata"},
            {"G.nate", "Per ogni giornata"},
            {"Giunti", "Per ogni giunto"},
            {"Kca/h", "Per ogni chilocaloria per ora"},
            {"Kg", "Per ogni chilogrammo"},
            {"Lt", "Per ogni litro"},
            {"Mc", "Per ogni metro cubo"},
            {"Mc/km", "Per ogni metro cubo per chilometro"},
            {"Mc/vp", "Per ogni metro cubo vuoto per pieno"},
            {"Ml", "Per ogni metro lineare"},
            {"Ml/cm", "Per ogni metro lineare per centimetro"},
            {"Mq", "Per ogni metro quadrato"},
            {"Mq/cm", "Per ogni metro quadrato per centimetro"},
            {"N", "Per ogni unità"},
            {"Ore", "Per ogni ora o frazione"},
            {"Q.li", "Per ogni quintale"},
            {"T", "Per ogni tonnellata"},
            {"W", "Per ogni watt di emissione termica"},
            {"Mc/mes", "Per ogni metro cubo per mese o frazione"},
            {"Mq/mes", "Per ogni metro quadrato per mese o frazione"},
            {"Ml/mes", "Per ogni metro lineare per mese o frazione"},
            {"N/mes", "Per ogni unità per mese o frazione"},
        };
        QStringList lista;
        for (const auto& voce : voci)
            lista << QString::fromUtf8(voce[0]) + QLatin1Char('\t') + QString::fromUtf8(voce[1]);
        return lista;
    }();
    return unita;
}

void AggiungeUnitaBase(QStringList& lista)
{
    // The first base entry stands for the whole list: if a line begins with it, abbreviation and
    // description alike, nothing is added, so calling this twice does not double the units.
    const QString& prima = UnitaBase().first();
    for (const QString& voce : lista) {
        if (voce.startsWith(prima, Qt::CaseInsensitive))
            return;
    }
    lista << UnitaBase();
}

// The sign of larghezza chooses the rules: above 0 it limits the whole digits and drops a minus,
// below 0 it limits them to its absolute value and keeps the minus, and 0 sets no limit and
// returns the bare number without Formatta.
QString RipulisceNumeroIncollato(const QString& testo, int larghezza, const QString& valutaLavoro, int decimaliImporti)
{
    // The later of the two signs is taken as the decimal one: "1.234,56" splits into 1234 and 56.
    qsizetype separatore = std::max(testo.lastIndexOf(QLatin1Char('.')), testo.lastIndexOf(QLatin1Char(',')));
    // A sign that occurs more than once groups thousands ("1.500.000"): no decimals then.
    if (separatore >= 0 && testo.count(testo.at(separatore)) > 1)
        separatore = -1;
    const QString parteIntera = separatore < 0 ? testo : testo.left(separatore);
    const QString parteDecimale = separatore < 0 ? QString() : testo.mid(separatore + 1);
    auto cifre = [](const QString& t) {
        QString c;
        for (QChar ch : t) {
            if (ch >= u'0' && ch <= u'9')
                c.append(ch);
        }
        return c;
    };
    QString intero = cifre(parteIntera);
    const QString decimali = cifre(parteDecimale);
    QString segno;
    if (larghezza <= 0) {
        const qsizetype primaCifra =
            std::find_if(parteIntera.begin(), parteIntera.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
            - parteIntera.begin();
        // The minus counts only right before the first whole digit: "€ -12" is negative, "- 12" is
        // not.
        if (primaCifra > 0 && primaCifra < parteIntera.size() && parteIntera.at(primaCifra - 1) == u'-')
            segno = QStringLiteral("-");
    }
    if (larghezza == 0) {
        if (!intero.isEmpty() && !decimali.isEmpty())
            return segno + intero + QLatin1Char('.') + decimali;
        if (!intero.isEmpty())
            return segno + intero;
        // Without whole digits ",5" becomes "0.5", and a text with no digits at all gives "".
        return decimali.isEmpty() ? segno : segno + QStringLiteral("0.") + decimali;
    }
    // The sign is not a digit: the field's digits all stay for the number.
    intero.truncate(std::abs(larghezza));
    // Here a text without digits counts as 0 and is formatted like any other number.
    const QString numero = segno + (intero.isEmpty() ? QStringLiteral("0") : intero)
        + (decimali.isEmpty() ? QString() : QLatin1Char('.') + decimali);
    return Formatta(ValNumero(numero), QString(), valutaLavoro, decimaliImporti);
}
